#pragma once
// The module's named connection object. It either runs on a connection that the host opened
// (adopted by its Qt connection name, released by dropping our copy, never closed here) or, when
// nothing was adopted before the first statement, connects by itself with its own parameter list
// and then runs its after-connect steps.

#include "db/dialect.h"

#include <QHash>
#include <QObject>
#include <QSqlDatabase>
#include <QStringList>

#include <functional>

namespace karvo {

class Query;
struct BoundStatement;
} // namespace karvo
class QSqlQuery;
struct pg_conn;
namespace karvo {

class Database : public QObject {
    Q_OBJECT
public:
    explicit Database(const QString& name, QObject* parent = nullptr);
    ~Database() override;

    const QString& name() const { return m_name; }

    // Parameter list as "NAME=value" lines. It can only be replaced while no handle is held.
    const QStringList& params() const { return m_params; }
    void setParams(const QStringList& lines);
    // Value of the first "NAME=" line (names compared without regard to case); empty when absent.
    QString paramValue(const QString& name) const;
    bool hasParam(const QString& name) const;

    // Runs on the host's open connection, known by its Qt connection name.
    void adoptHandle(const QString& connectionName);
    // Lets go of the adopted connection without closing it (or closes our own connection).
    void releaseHandle();
    bool hasHandle() const { return m_adopted; }
    bool isConnected() const;
    bool isSelfConnected() const { return m_selfConnected; }
    // The Qt connection name in use (the host's, or our own); empty before the first statement.
    const QString& connectionName() const { return m_connectionName; }

    // How this object connects by itself: returns an open connection made under the given Qt
    // connection name from the parameter list. Installed by the session layer.
    using Connector = std::function<QSqlDatabase(Database&, const QString& connectionName)>;
    void setConnector(Connector c) { m_connector = std::move(c); }
    // Steps run after connecting by itself (never after adopting a handle).
    std::function<void(Database&)> afterConnect;
    // Told of every statement a dataset or query runs here, bound, just before it runs: how the
    // plans of what the operator's work runs are looked at.
    std::function<void(const BoundStatement&)> statementRunning;

    // The connection to run statements on; connects by itself when nothing is held.
    QSqlDatabase connection();
    Dialect dialect();

    // Explicit transactions. Outside one, every statement commits on its own.
    bool inTransaction() const { return m_transactionDepth > 0; }
    void startTransaction(bool sessionOnly = false);
    void commit();
    void rollback();
    // Undoes the work since the transaction level `depth` was entered (a savepoint), keeping the
    // outer work; level 0 rolls back everything.
    void rollbackTo(int depth);
    int transactionDepth() const { return m_transactionDepth; }
    // The commit that ends a server block: commits whatever is pending on the connection.
    void commitPending();

    // Runs one statement without parameters and without a result (DDL, session setup).
    void execDirect(const QString& sql);

    // A statement prepared once on this connection and reused while the connection stays the
    // same (parameters are bound anew on every run). Null when it cannot be prepared here.
    QSqlQuery* preparedStatement(const QString& sql);
    // PostgreSQL: the name under which a statement (with $n parameters of the given types) is
    // prepared on the connection in use, preparing it the first time.
    QByteArray serverStatement(const QString& sql, const QVector<unsigned>& types);
    void clearStatements();
    // The connection was opened again after it was lost: what the lost one held (its prepared
    // statements, an open transaction) went with it.
    void forgetConnectionState();

    // Closes every dataset opened on this connection.
    void closeDatasets();
    void registerQuery(Query* q);
    void unregisterQuery(Query* q);

private:
    QString ownConnectionName() const;

    QString m_name;
    QStringList m_params;
    QString m_connectionName; // Qt connection currently in use
    bool m_adopted = false;
    bool m_selfConnected = false;
    int m_transactionDepth = 0;
    // A savepoint that could not be undone leaves the outer transaction unusable: it may only
    // roll back, never commit as if the inner work had been undone.
    bool m_transactionBroken = false;
    Connector m_connector;
    QList<Query*> m_queries;
    QHash<QString, QSqlQuery*> m_statements;
    QHash<QString, QByteArray> m_serverStatements;
    pg_conn* m_serverConnection = nullptr; // the handle those names belong to
    QByteArray m_statementTag;
    quint64 m_statementCount = 0;
};

// RAII transaction: rolls back unless commit() was called, so leaving the scope by an exception,
// an early return or a silent cancel never writes half a job. Inside another transaction it is a
// savepoint: undoing it keeps the caller's work. The destructor never throws; a failed commit
// throws from commit(), where the caller can report it.
class Transaction {
public:
    // What a transaction writes: the shared tables, or only the connection's own session tables
    // (its state, rights, company), which need no lock on what other workstations share.
    enum class Writes { Shared, SessionOnly };
    explicit Transaction(Database& db, Writes writes = Writes::Shared);
    ~Transaction();
    void commit();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    Database& m_db;
    int m_level = 0;
    bool m_done = false;
};

} // namespace karvo
