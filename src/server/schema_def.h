#pragma once
// Inside of the schema module: the one definition of the module's tables, from which the DDL of
// both engines is generated, and the stepwise migration machinery. Only schema.cpp, demo.cpp and
// the schema tests include this; everyone else uses schema.h.

#include "db/database.h"
#include "db/dialect.h"
#include "server/schema.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <vector>

namespace karvo::server::schema {

enum class ColumnKind { Number, Text, Date, Blob };

struct Column {
    QString name;
    ColumnKind kind = ColumnKind::Number;
    int length = 0; // text columns only
    bool notNull = false;
    int since = 1; // schema version that brought the column
};

// A foreign key to a table of the same schema (SQLite cannot enforce one across attached files),
// always referring to that table's primary key.
struct ForeignKey {
    QStringList columns;
    QString refTable;
    bool cascadeDelete = false;
};

struct Index {
    QString name;
    QStringList columns;
    bool unique = false;
    int since = 1;
};

struct Table {
    QString schema;
    QString name;
    QVector<Column> columns;
    QStringList primaryKey;
    QVector<ForeignKey> foreignKeys;
    QVector<Index> indexes;
    QString sequence; // sequence of the same schema that feeds the key, e.g. "SQ_LOTE_ABATE"
    int since = 1;

    QString qualified() const { return schema + QChar(u'.') + name; }
    const Column* column(const QString& name) const;
};

// A trigger; its text differs too much between the engines to be generated, so it is written
// per dialect by a function.
struct Trigger {
    QString schema;
    QString name;
    QString table;
    int since = 1;
    std::function<QStringList(Dialect)> ddl;
};

struct Definition {
    QVector<Table> tables; // parents before the tables that refer to them
    QVector<Trigger> triggers;
    const Table* table(const QString& qualifiedName) const;
};

// Builds a table from a compact column list: "NAME N, NAME T60, NAME D, NAME B", where N is a
// number, T<n> a text of n characters, D a date-time and B a blob; a trailing "!" makes the
// column NOT NULL. Key columns are NOT NULL anyway.
class TableBuilder {
public:
    TableBuilder(const QString& schema, const QString& name, const QString& columns);
    TableBuilder& key(const QString& columns);
    TableBuilder& sequence(const QString& name);
    TableBuilder& references(const QString& columns, const QString& refTable, bool cascadeDelete = false);
    TableBuilder& index(const QString& name, const QString& columns, int since = 1);
    TableBuilder& uniqueIndex(const QString& name, const QString& columns, int since = 1);
    // Columns that a later version adds to the table.
    TableBuilder& added(int since, const QString& columns);
    TableBuilder& since(int version);
    operator Table() const { return m_table; }
    const Table& table() const { return m_table; }

private:
    Table m_table;
};

// The module's definition (tables of the suite and of our own server, and the triggers).
const Definition& definition();

// DDL for one table (without its indexes), and for its indexes of a given version.
QString columnType(Dialect d, const Column& c);
QString createTableSql(Dialect d, const Table& t, const Definition& def);
QString createIndexSql(Dialect d, const Table& t, const Index& ix);
// Name of a sequence as its PostgreSQL object and as its SQLite row ("KARVO_PEC.SQ_X").
QString sequenceName(const Table& t);

// Creates what the definition brings in one version: new tables with their indexes and
// sequences, columns and indexes added to older tables, and the triggers of that version.
void createObjects(Database& db, const Definition& def, int version);

// The version that brings the workstation's scale: the frame format of its parameters and the
// record of how each half weight came in.
constexpr int kVersaoBalanca = 4;
// The version that brings each workstation's label printing setting.
constexpr int kVersaoEtiqueta = 5;
// The version whose server triggers make a statement's slaughter records, address counts and lot
// totals at once in a transaction marked as writing many weighings (PostgreSQL; nothing changes
// on SQLite).
constexpr int kVersaoGatilhosPorComando = 6;
// The version that brings the cold weights of the halves, weighed again in the cold store.
constexpr int kVersaoPesagemFria = 7;

// One step of the migration: it brings a database from version-1 to version.
struct Step {
    int version;
    std::function<void(Database&)> apply;
    const char* what = ""; // what it brings, in words for the operator (translated at use)
};
const std::vector<Step>& steps();

// Runs the steps that are newer than the installed version, each in its own transaction that
// also records its version. Refuses a database newer than the last step.
void migrateWith(Database& db, const std::vector<Step>& steps, const StepDone& done = {});

// Moves every key sequence past the highest key of its table (after rows were written with
// explicit keys, as the demo does).
void advanceSequences(Database& db, const Definition& def);

} // namespace karvo::server::schema
