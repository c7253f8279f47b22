#pragma once
// Statements on a PostgreSQL connection through the server's client library, on the handle under
// the Qt connection. Values travel as parameters of the extended protocol, never as text of the
// statement (Qt's driver writes them into the statement as quoted literals). Results are read as
// Qt's driver reads them, so that both paths deliver the same values.

#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QVector>

#include <memory>

struct pg_conn;
struct pg_result;
class QSqlDatabase;

namespace karvo::pg {

// Parameter types sent with a statement; 0 lets the server infer the type from the context.
constexpr unsigned kInferredType = 0;
constexpr unsigned kNumericType = 1700;
constexpr unsigned kTimestampType = 1114;

// The client library handle of an open PostgreSQL connection; DbError when there is none.
pg_conn* handleOf(const QSqlDatabase& db);

// The values of one run, encoded before anything is sent: null, a number, a text or bytes, as
// QVariant. DbError for a text holding a NUL (a PostgreSQL text cannot hold one).
class Parameters {
public:
    explicit Parameters(const QVector<QVariant>& values);
    int size() const { return int(m_data.size()); }

private:
    friend class Session;
    QVector<QByteArray> m_data;
    QVector<const char*> m_values;
    QVector<int> m_lengths;
    QVector<int> m_formats;
};

class Result {
public:
    explicit Result(pg_result* r) : m_res(r) {}
    ~Result();
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;

    int rowCount() const;
    int columnCount() const;
    QString columnName(int column) const;
    // The column's type as Qt's driver reports it (integers, double, date, time, date-time, bool,
    // bytes, else text).
    QMetaType columnType(int column) const;
    // A value as Qt's driver gives it (invalid for null).
    QVariant value(int row, int column) const;
    int rowsAffected() const;

private:
    pg_result* m_res;
};

// Runs statements on one connection; every call leaves no result pending on it.
class Session {
public:
    explicit Session(pg_conn* conn) : m_conn(conn) {}
    // A statement without parameters, as it stands.
    std::unique_ptr<Result> exec(const QString& sql);
    // Prepares a statement under a name that stays valid while the connection lives.
    void prepare(const QByteArray& name, const QString& sql, const QVector<unsigned>& types);
    std::unique_ptr<Result> execPrepared(const QByteArray& name, const Parameters& p);
    // A statement with parameters run once, without keeping it.
    std::unique_ptr<Result> execParams(const QString& sql, const QVector<unsigned>& types, const Parameters& p);
    // Forgets a prepared statement when the connection can still take a command.
    void deallocate(const QByteArray& name);

private:
    std::unique_ptr<Result> checked(pg_result* r);
    pg_conn* m_conn;
};

} // namespace karvo::pg
