#pragma once
// The module's database: one schema definition, created for SQLite (one attached file per schema)
// and for PostgreSQL (schemas), with a version row and stepwise migrations.

#include "db/database.h"
#include "db/value.h"

#include <QHash>
#include <QStringList>

#include <memory>

namespace karvo {
class Query;
}

#include <QString>

#include <functional>

namespace karvo::server {

// Version this build creates and upgrades to.
int currentSchemaVersion();
// Version recorded in the database; 0 when the database holds no schema of the module.
int installedSchemaVersion(Database& db);
// Refuses a database that holds the module's tables only in part (a schema's file lost or replaced
// by an empty one, a schema dropped), with a message that names what is missing. A database with
// none of the module's tables passes: it is a new one.
void checkComplete(Database& db);
// Refuses a database whose schema is not the one this build works on: an older one (it must be
// upgraded first) or a newer one (never downgraded), each with its own message.
void checkCurrent(Database& db);
// Told after each step of an upgrade has committed: the version now installed and what it brought.
using StepDone = std::function<void(int version, const QString& what)>;
// Creates the schema in an empty database, or upgrades an older one step by step, each step in
// its own transaction. A database newer than this build is refused with a clear message; a step
// that fails is undone whole and named in the message, the steps before it stay.
void migrate(Database& db, const StepDone& done = {});
// Gives the planner fresh figures of every table. SQLite plans from figures only ANALYZE makes, so
// a database is analysed when its schema is made or upgraded and after bulk loads.
void refreshStatistics(Database& db);

// An INSERT of one or more rows into a table of the module's definition, built from it: the
// columns are checked against the definition and every value is bound with its column's type (a
// null as a typed null of that type). Columns of `common` take one value for every row, those of
// `perRow` a value per row. The statement is made once and may be bound and run again.
class RowInsert {
public:
    RowInsert(Database& db, const QString& table, const QStringList& perRow, const QStringList& common, int rows);
    ~RowInsert();
    RowInsert(const RowInsert&) = delete;
    RowInsert& operator=(const RowInsert&) = delete;

    int rows() const { return m_rows; }
    void set(int row, const QString& column, const Value& v);
    void setCommon(const QString& column, const Value& v);
    void exec();

private:
    void bindTyped(const QString& column, const QString& param, const Value& v);

    std::unique_ptr<Query> m_query;
    int m_rows;
    QHash<QString, int> m_kinds; // column (upper case) -> the kind its definition gives it
    QHash<QString, bool> m_perRow; // column (upper case) -> whether it takes a value per row
    QHash<QString, QStringList> m_rowParams; // column (upper case) -> its parameter in each row
};

} // namespace karvo::server
