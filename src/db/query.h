#pragma once
// A statement kept as a list of lines with named, typed parameters, and the dataset it opens:
// buffered rows with a cursor, browse/edit/insert states, old and new values, the events the
// screens hook, and cached updates applied through an update object inside a transaction.

#include "db/dialect.h"
#include "db/errors.h"
#include "db/value.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QVector>

#include <functional>
#include <memory>
#include <optional>

namespace karvo {

class Database;

enum class ParamType { Unknown, Number, Text, DateTime };

struct Param {
    QString name;
    Value value;
    ParamType type = ParamType::Unknown;
};

// Ordered parameter list; names are compared without regard to case, as the server does.
class ParamList {
public:
    Param* find(const QString& name);
    const Param* find(const QString& name) const;
    Param& byName(const QString& name); // creates it when missing
    void set(const QString& name, const Value& v); // type follows the value
    void setNull(const QString& name, ParamType type);
    void append(const Param& p); // a name already there keeps its first entry for lookups
    void clear()
    {
        m_items.clear();
        m_index.clear();
    }
    const QVector<Param>& items() const { return m_items; }

private:
    QVector<Param> m_items;
    // Position of each name, case folded: a statement that writes a block of rows has hundreds
    // of parameters, each looked up once per placeholder.
    QHash<QString, int> m_index;
};

enum class FieldKind { Number, Text, DateTime, Blob };

struct Field {
    QString name;
    FieldKind kind = FieldKind::Text;
    bool readOnly = false;
    QString displayFormat; // "##,###,##0.00", "000", or empty
};

// The three statements that write a dataset's cached changes back. Parameters :NAME take the
// record's new values, :OLD_NAME its values as they were read.
struct UpdateSql {
    QStringList modifySql;
    QStringList insertSql;
    QStringList deleteSql;
    // When set, the modify and delete statements touch the row only as it was read (their
    // condition says so, see sql::sameAsRead): one that touches no row throws RowChanged with
    // this message, and nothing of the change is applied.
    QString conflictMessage;
};

// Replaces the named parameters of a statement by positional ones (typed for the engine) and
// returns the values in order. Quoted text, quoted names and comments are left alone.
struct BoundStatement {
    QString sql;
    QVector<Value> values;
    QVector<ParamType> types;
    QVector<int> positions; // where the "?" of each value stands in sql
};

// The engine's plan for a bound statement, a line per step, as its EXPLAIN tells it (nothing is
// run). On PostgreSQL, ForValues is the plan made for these very values and Generic the one a kept
// statement may be given once for any value; SQLite makes one kind only.
enum class PlanKind { ForValues, Generic };
QStringList explainPlan(Database& db, const BoundStatement& b, PlanKind kind = PlanKind::ForValues);

// Rows of a statement that ran, read one at a time (engine specific).
class RowSource;

class Query : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };
    enum class RowStatus { Unmodified, Modified, Inserted };

    explicit Query(Database& db, QObject* parent = nullptr);
    Query(Database& db, const QStringList& sql, QObject* parent = nullptr);
    ~Query() override;

    Database* database() const { return m_db; }
    void detachDatabase();

    // Statement
    QStringList& sql() { return m_sql; }
    const QStringList& sql() const { return m_sql; }
    void setSql(const QStringList& lines);
    void setSql(const QString& text);
    void add(const QString& line) { m_sql.append(line); }
    QString text() const { return m_sql.join(QChar(u'\n')); }

    // Parameters
    ParamList& params() { return m_params; }
    const ParamList& params() const { return m_params; }
    Query& bind(const QString& name, const Value& v);
    Query& bindNumber(const QString& name, double v);
    Query& bindText(const QString& name, const QString& v);
    Query& bindDateTime(const QString& name, const QDateTime& v);
    Query& bindNull(const QString& name, ParamType type);

    // Running
    void open(); // a SELECT: reads the rows
    void execSql(); // any other statement; rowsAffected() afterwards
    void close();
    void reopen()
    {
        close();
        open();
    }
    bool isActive() const { return m_state != State::Inactive; }
    int rowsAffected() const { return m_rowsAffected; }
    // Rows are fetched from the server only as the cursor reaches them.
    void setFetchOnDemand(bool on) { m_fetchOnDemand = on; }

    // Fields
    int fieldCount() const { return m_fields.size(); }
    const QVector<Field>& fields() const { return m_fields; }
    Field& field(const QString& name);
    const Field& field(int index) const { return m_fields.at(index); }
    int fieldIndex(const QString& name) const; // -1 when absent
    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }

    // Cursor
    int recordCount();
    bool isEmpty();
    int recNo() const { return m_cursor; } // 0-based, -1 when empty
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    void first();
    void next();
    void prior();
    void last();
    void moveTo(int row);

    // Current record
    Value value(const QString& name) const;
    Value value(int index) const;
    Value oldValue(const QString& name) const;
    Value valueAt(int row, int index);
    void setValue(const QString& name, const Value& v);
    // Same, bypassing the field's read-only flag (code that owns the field).
    void forceValue(const QString& name, const Value& v);
    RowStatus rowStatus() const;

    // Editing
    State state() const { return m_state; }
    bool isEditing() const { return m_state == State::Edit || m_state == State::Insert; }
    void edit();
    void insert();
    void append();
    void post();
    void cancel();
    void remove();
    // Whether the current record's values differ from what they were when the edit began.
    bool modifiedSinceEdit() const;

    // Cached updates
    bool cachedUpdates() const { return m_cached; }
    void setCachedUpdates(bool on) { m_cached = on; }
    void setUpdateSql(std::shared_ptr<UpdateSql> u) { m_update = std::move(u); }
    std::shared_ptr<UpdateSql> updateSql() const { return m_update; }
    bool updatesPending() const;
    void applyUpdates(); // runs the update statements; the caller owns the transaction
    void commitUpdates(); // forgets the applied changes
    void cancelUpdates(); // puts every row back as it was read
    // One row's change is in the database already (written by a commit whose answer was lost):
    // it is no longer pending, and its values are what the row was read as from now on.
    void commitRow(int row);
    RowStatus rowStatusAt(int row) const;

    // Events. Throwing Abort from a "before" event cancels the operation silently.
    std::function<void(Query&)> beforeOpen, afterOpen, afterClose, beforeInsert, afterInsert, beforeEdit, beforePost,
        afterPost, afterCancel, beforeDelete, afterDelete, afterScroll;

    // Statement binding, exposed for the lookup and filter dialogs and for tests.
    static BoundStatement bindStatement(const QString& sql, const ParamList& params, Dialect d);
    static Value parameterValue(const Param& p);

signals:
    void opened();
    void closed();
    void rowsReset();
    void rowChanged(int row);
    void rowInserted(int row);
    void rowRemoved(int row);
    void currentChanged(int row);
    void stateChanged();

private:
    struct Row {
        QVector<Value> cur;
        QVector<Value> old;
        RowStatus status = RowStatus::Unmodified;
        int originalIndex = -1;
    };

    // Runs a bound statement and hands back its rows. With mayKeep it may run on a statement the
    // connection keeps prepared, so its rows must be read to the end before another one runs.
    // verb names what the dataset was doing ("Abertura", "Gravação", ...) for the error details.
    std::unique_ptr<RowSource> run(const BoundStatement& b, bool mayKeep, const QString& verb);
    std::unique_ptr<RowSource> runStatement(const BoundStatement& b, bool mayKeep);
    DbError withContext(const DbError& e, const QString& statement, const QString& verb) const;
    bool fetchMore(int upTo); // fetch until row upTo is available (or -1 for all)
    void finishFetch();
    void setState(State s);
    void insertAt(bool atEnd);
    void requireActive() const;
    Row& currentRow();
    const Row& currentRow() const;
    // Returns the rows the statement touched.
    int applyRow(const QStringList& sql, const Row& row, bool useOld);
    int checkField(const QString& name) const;
    void scrolled();

    Database* m_db;
    QStringList m_sql;
    ParamList m_params;
    QVector<Field> m_fields;
    QVector<Row> m_rows;
    QVector<Row> m_deleted;
    std::unique_ptr<RowSource> m_source; // while rows are being fetched
    bool m_allFetched = true;
    bool m_fetchOnDemand = false;
    int m_cursor = -1;
    bool m_eof = true;
    bool m_bof = true;
    State m_state = State::Inactive;
    std::optional<Row> m_editBackup;
    int m_rowsAffected = 0;
    bool m_cached = false;
    std::shared_ptr<UpdateSql> m_update;
};

} // namespace karvo
