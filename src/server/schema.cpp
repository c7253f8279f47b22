/*
 * Builds the module's database schema and brings an existing database up to the version this
 * program knows, on SQLite and PostgreSQL from one definition. A migration walks the numbered
 * steps, and each missing one runs in its own transaction together with the row that records its
 * version. The installed version is the highest recorded row, so the checks at the end and the
 * migration read the same state. The SQL builders only return text, while the functions that take
 * a connection run it. RowInsert uses the same definition to write many rows with one statement,
 * choosing each parameter's type from the column.
 */
#include "server/schema.h"

#include "db/errors.h"
#include "db/query.h"
#include "server/connection.h"
#include "server/schema_def.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

#include <stdexcept>

namespace karvo::server {

namespace schema {

namespace {

// Tables the migration itself needs before any step runs.
const Table& versionTable()
{
    static const Table t
        = TableBuilder(QStringLiteral("KARVO"), QStringLiteral("SCHEMA_VERSION"), QStringLiteral("VERSAO N, DATA D"))
              .key(QStringLiteral("VERSAO"));
    return t;
}

// SQLite has no sequences: a row per sequence, advanced with UPDATE ... RETURNING.
const Table& sqliteSequenceTable()
{
    static const Table t = TableBuilder(QStringLiteral("KARVO"), QStringLiteral("KARVO_SEQUENCE"),
                                        QStringLiteral("SEQUENCE_NAME T100, LAST_VALUE N!"))
                               .key(QStringLiteral("SEQUENCE_NAME"));
    return t;
}

// Names are compared in upper case on SQLite and in lower case on PostgreSQL, which folds unquoted
// names to lower case. On SQLite each schema is an attached database with its own sqlite_master,
// so the schema must be attached before this is called.
bool tableExists(Database& db, const QString& schemaName, const QString& tableName)
{
    Query q(db);
    if (db.dialect() == Dialect::SQLite) {
        q.add(QStringLiteral("SELECT COUNT(*) FROM %1.sqlite_master").arg(schemaName));
        q.add(QStringLiteral(" WHERE type = :TYPE AND UPPER(name) = :NAME"));
        q.bindText(QStringLiteral("TYPE"), QStringLiteral("table"));
        q.bindText(QStringLiteral("NAME"), tableName.toUpper());
    } else {
        q.add(QStringLiteral("SELECT COUNT(*) FROM information_schema.tables"));
        q.add(QStringLiteral(" WHERE table_schema = :SCHEMA AND table_name = :NAME"));
        q.bindText(QStringLiteral("SCHEMA"), schemaName.toLower());
        q.bindText(QStringLiteral("NAME"), tableName.toLower());
    }
    // COUNT(*) gives exactly one row even when nothing matches, so the value is read without
    // testing for the end.
    q.open();
    return q.value(0).toNumber() > 0;
}

// Used both for CREATE TABLE and for ALTER TABLE ADD COLUMN, so a column gets the same type
// whichever way it reaches the database.
QString columnDefinition(Dialect d, const Column& c)
{
    QString s = c.name + QChar(u' ') + columnType(d, c);
    if (c.notNull)
        s += QStringLiteral(" NOT NULL");
    return s;
}

QString qualifiedFor(Dialect d, const Table& t, const QString& tableName)
{
    // SQLite resolves a foreign key's parent in the child's own file and takes no schema there.
    return d == Dialect::SQLite ? tableName : t.schema + QChar(u'.') + tableName;
}

// Creates the table, its indexes and its sequence as they stood at the given version. The primary
// key and foreign keys are taken whole from the definition, so the columns they name must exist
// from the table's first version on.
void createTable(Database& db, const Definition& def, const Table& t, int version)
{
    const Dialect d = db.dialect();
    // Columns that later versions add are added by their own step.
    Table asOfVersion = t;
    // A column with since = 3 in a table with since = 1 is left out here while step 1 runs, and
    // createObjects adds it with ALTER TABLE in step 3. Creating it here as well would make that
    // later step fail on a duplicate column.
    asOfVersion.columns.clear();
    for (const Column& c : t.columns)
        if (c.since <= version)
            asOfVersion.columns.append(c);
    db.execDirect(createTableSql(d, asOfVersion, def));
    for (const Index& ix : t.indexes)
        if (ix.since <= version)
            db.execDirect(createIndexSql(d, t, ix));
    if (!t.sequence.isEmpty()) {
        if (d == Dialect::PostgreSQL) {
            db.execDirect(QStringLiteral("CREATE SEQUENCE %1").arg(sequenceName(t)));
        } else {
            // The row goes into KARVO_SEQUENCE, so createBootstrap must have run first. LAST_VALUE
            // 0 means that nothing has been drawn yet, which matches a new PostgreSQL sequence,
            // whose first value is 1.
            Query q(db);
            q.add(QStringLiteral("INSERT INTO KARVO.KARVO_SEQUENCE (SEQUENCE_NAME, LAST_VALUE) VALUES (:NAME, 0)"));
            q.bindText(QStringLiteral("NAME"), sequenceName(t));
            q.execSql();
        }
    }
}

// Runs inside the transaction of the first step applied to a database without a version table. The
// version table is created without IF NOT EXISTS, so the caller must have checked that it is
// absent.
void createBootstrap(Database& db)
{
    const Dialect d = db.dialect();
    if (d == Dialect::PostgreSQL)
        for (const QString& s : schemaNames())
            db.execDirect(QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1").arg(s));
    // An empty definition is enough because it is only consulted to find the parents of foreign
    // keys, and these two tables have none.
    static const Definition none;
    db.execDirect(createTableSql(d, versionTable(), none));
    if (d == Dialect::SQLite)
        db.execDirect(createTableSql(d, sqliteSequenceTable(), none));
}

// Keeps two workstations that open a new PostgreSQL database at the same moment from running the
// same step twice; the lock ends with the step's transaction.
void lockForMigration(Database& db)
{
    if (db.dialect() != Dialect::PostgreSQL)
        return;
    Query q(db);
    q.add(QStringLiteral("SELECT pg_advisory_xact_lock(CAST(:KEY AS BIGINT))"));
    // Every program that migrates this database must use this same key: sessions with different
    // keys would not wait for each other.
    q.bindNumber(QStringLiteral("KEY"), 57412061);
    q.open();
}

// Adds one row per step instead of updating a single one. It must run in the step's own
// transaction, so that the objects and the version are kept or undone together; VERSAO is the key,
// so recording a step twice fails.
void recordVersion(Database& db, int version)
{
    Query q(db);
    q.add(QStringLiteral("INSERT INTO KARVO.SCHEMA_VERSION (VERSAO, DATA) VALUES (:VERSAO, %1)")
              .arg(sql::now(db.dialect())));
    q.bindNumber(QStringLiteral("VERSAO"), version);
    q.execSql();
}

Error newerDatabase(int installed, int known)
{
    return Error(QCoreApplication::translate("karvo::server::Banco",
                                             "O banco de dados está na versão %1 do esquema, mais nova que a "
                                             "versão %2 que este programa conhece. Atualize o programa antes de usar "
                                             "este banco de dados.")
                     .arg(installed)
                     .arg(known));
}

// A step that failed: its transaction was rolled back, so the database is at the step before it.
QString stepFailed(int version, const QString& reason)
{
    // Steps have no gaps, so version - 1 is the version the database is left at: a failure in step
    // 4 reports 3. The reason is put in last because it may contain a percent sign with a digit,
    // which a later arg call would replace.
    return QCoreApplication::translate("karvo::server::Banco",
                                       "A atualização para a versão %1 do esquema falhou e foi desfeita; o banco "
                                       "continua na versão %2. Causa: %3")
        .arg(version)
        .arg(version - 1)
        .arg(reason);
}

} // namespace

QString columnType(Dialect d, const Column& c)
{
    switch (c.kind) {
    case ColumnKind::Number:
        return QStringLiteral("NUMERIC");
    case ColumnKind::Text:
        return QStringLiteral("VARCHAR(%1)").arg(c.length);
    case ColumnKind::Date:
        return QStringLiteral("TIMESTAMP");
    case ColumnKind::Blob:
        return d == Dialect::PostgreSQL ? QStringLiteral("BYTEA") : QStringLiteral("BLOB");
    }
    // Reached only by a value outside the enumeration. The switch has no default, so a compiler
    // can warn when a new kind is not handled.
    return {};
}

// Foreign keys look for their parent in the child's own schema and always refer to its whole
// primary key. The definition must therefore contain the parent, with as many key columns as the
// foreign key has; otherwise a logic_error stops the migration.
QString createTableSql(Dialect d, const Table& t, const Definition& def)
{
    QStringList parts;
    for (const Column& c : t.columns)
        parts << QStringLiteral("  ") + columnDefinition(d, c);
    if (!t.primaryKey.isEmpty())
        parts << QStringLiteral("  CONSTRAINT PK_%1 PRIMARY KEY (%2)")
                     .arg(t.name, t.primaryKey.join(QStringLiteral(", ")));
    int n = 0;
    for (const ForeignKey& fk : t.foreignKeys) {
        const Table* parent = def.table(t.schema + QChar(u'.') + fk.refTable);
        if (!parent || parent->primaryKey.size() != fk.columns.size())
            throw std::logic_error("foreign key to an unknown table or key: " + t.qualified().toStdString() + " -> "
                                   + fk.refTable.toStdString());
        // The constraint's number is the foreign key's position in the list: the second one of a
        // table T is FK_T_2. Inserting or reordering entries gives new databases different names
        // from those already in existing ones.
        parts << QStringLiteral("  CONSTRAINT FK_%1_%2 FOREIGN KEY (%3) REFERENCES %4 (%5)%6")
                     .arg(t.name)
                     .arg(++n)
                     .arg(fk.columns.join(QStringLiteral(", ")), qualifiedFor(d, t, fk.refTable),
                          parent->primaryKey.join(QStringLiteral(", ")),
                          fk.cascadeDelete ? QStringLiteral(" ON DELETE CASCADE") : QString());
    }
    return QStringLiteral("CREATE TABLE %1 (\n%2\n)").arg(t.qualified(), parts.join(QStringLiteral(",\n")));
}

QString createIndexSql(Dialect d, const Table& t, const Index& ix)
{
    const QString unique = ix.unique ? QStringLiteral("UNIQUE ") : QString();
    // DAY(COLUMN) indexes the date part the way the statements compare it (sql::datePart).
    static const QRegularExpression day(QStringLiteral("^DAY\\(([A-Z0-9_]+)\\)$"));
    // An index on an expression only helps statements that write the same expression, so the index
    // and the queries must both take it from sql::datePart. The pattern accepts upper case only;
    // an entry that does not match is used as it stands.
    QStringList parts;
    for (const QString& c : ix.columns) {
        const auto m = day.match(c);
        parts << (m.hasMatch() ? sql::datePart(d, m.captured(1)) : c);
    }
    const QString cols = parts.join(QStringLiteral(", "));
    // SQLite puts the schema on the index name and takes the table unqualified.
    if (d == Dialect::SQLite)
        return QStringLiteral("CREATE %1INDEX %2.%3 ON %4 (%5)").arg(unique, t.schema, ix.name, t.name, cols);
    return QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)").arg(unique, ix.name, t.qualified(), cols);
}

// This exact text is also the key of the sequence's row in KARVO_SEQUENCE, so renaming a sequence
// or its schema in the definition loses the link to the stored value.
QString sequenceName(const Table& t)
{
    return t.sequence.isEmpty() ? QString() : t.schema + QChar(u'.') + t.sequence;
}

// Applies the part of the definition that belongs to one version. A table new in that version is
// created whole, a later one is skipped, and an older one receives only the columns and indexes
// marked with that version.
void createObjects(Database& db, const Definition& def, int version)
{
    const Dialect d = db.dialect();
    // Tables are created in the order of the definition. On PostgreSQL a parent must come before
    // the tables that refer to it, because REFERENCES needs an existing table.
    for (const Table& t : def.tables) {
        if (t.since == version) {
            createTable(db, def, t, version);
            // createTable has already made this table's columns and indexes of this version; going
            // on would create them twice.
            continue;
        }
        if (t.since > version)
            continue;
        for (const Column& c : t.columns) {
            if (c.since != version)
                continue;
            // Rows already exist, and SQLite adds no NOT NULL column without a default.
            if (c.notNull)
                throw std::logic_error("a column added to an existing table must allow nulls: " + c.name.toStdString());
            db.execDirect(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(t.qualified(), columnDefinition(d, c)));
        }
        // Indexes come after the new columns because an index of this version may cover one of
        // them.
        for (const Index& ix : t.indexes)
            if (ix.since == version)
                db.execDirect(createIndexSql(d, t, ix));
    }
    // Triggers come last, when the tables and columns of this version that they may name exist.
    for (const Trigger& tr : def.triggers)
        if (tr.since == version)
            for (const QString& stmt : tr.ddl(d))
                db.execDirect(stmt);
}

// Steps run in list order and the kVersao constants must continue the numbering as 4, 5, 6 and 7,
// or migrateWith refuses the list. A step already applied to a database is not run there again, so
// changing its body only affects databases that have not reached it.
const std::vector<Step>& steps()
{
    // Version 1 is the whole schema. A later version adds its objects to the definition with
    // since = N (tables, columns, indexes, triggers) and appends a step here; data changes that
    // go with it belong in the same step.
    static const std::vector<Step> list = {
        {1, [](Database& db) { createObjects(db, definition(), 1); },
         QT_TRANSLATE_NOOP("karvo::server::Banco", "as tabelas do sistema")},
        {2,
         [](Database& db) {
             // The table must exist before it is filled. UNION drops equal rows: weighing 7 with
             // both halves at address 3 gives one row and counts 1 there, while halves at
             // addresses 3 and 5 count 1 at each. UNION ALL would count the first case twice.
             createObjects(db, definition(), 2);
             // What the addresses already hold: a weighing with both halves at one address once.
             db.execDirect(
                 QStringLiteral("INSERT INTO KARVO_PEC.CONTAGEM_ENDERECO (ID_ENDERECO_ALMOXARIFADO, QUANTIDADE) "
                                "SELECT E.ID_ENDERECO_ALMOXARIFADO, COUNT(*) FROM ("
                                " SELECT ID_CARCACA_PESAGEM, ID_ENDERECO_ALMOXARIFADO FROM KARVO_PEC.CARCACA_PESAGEM"
                                "  WHERE ID_ENDERECO_ALMOXARIFADO IS NOT NULL"
                                " UNION"
                                " SELECT ID_CARCACA_PESAGEM, ID_ENDERECO_ALMOXARIFADO_B FROM KARVO_PEC.CARCACA_PESAGEM"
                                "  WHERE ID_ENDERECO_ALMOXARIFADO_B IS NOT NULL) E "
                                "GROUP BY E.ID_ENDERECO_ALMOXARIFADO"));
         },
         QT_TRANSLATE_NOOP("karvo::server::Banco", "a contagem de carcaças de cada endereço")},
        {3,
         [](Database& db) {
             // A sum with a null is null and COUNT skips it, so only weighings with both weights
             // count as weighed. A lot with 100 + 98, 95 + null and null + null gets QUANTIDADE 3,
             // QUANTIDADE_PESADA 1 and PESO_TOTAL 198; a lot with no complete weighing gets 0
             // through COALESCE.
             createObjects(db, definition(), 3);
             // What the lots already hold, counted as the weighing screen counted it.
             db.execDirect(QStringLiteral(
                 "INSERT INTO KARVO_PEC.TOTAL_LOTE (ID_LOTE_ABATE, QUANTIDADE, QUANTIDADE_PESADA, PESO_TOTAL) "
                 "SELECT ID_LOTE_ABATE, COUNT(*), COUNT(PESO1 + PESO2), COALESCE(SUM(PESO1 + PESO2), 0)"
                 "  FROM KARVO_PEC.CARCACA_PESAGEM GROUP BY ID_LOTE_ABATE"));
         },
         QT_TRANSLATE_NOOP("karvo::server::Banco", "os totais de cada lote")},
        {kVersaoBalanca, [](Database& db) { createObjects(db, definition(), kVersaoBalanca); },
         QT_TRANSLATE_NOOP("karvo::server::Banco", "a balança de cada estação e o registro dos pesos capturados")},
        // The label printing setting of each workstation.
        {kVersaoEtiqueta, [](Database& db) { createObjects(db, definition(), kVersaoEtiqueta); },
         QT_TRANSLATE_NOOP("karvo::server::Banco", "a impressão de etiquetas de cada estação")},
        // Statement triggers for the weighings' inserts and deletes on a server database.
        {kVersaoGatilhosPorComando, [](Database& db) { createObjects(db, definition(), kVersaoGatilhosPorComando); },
         QT_TRANSLATE_NOOP("karvo::server::Banco", "a gravação de pesagens em bloco no servidor")},
        {kVersaoPesagemFria, [](Database& db) { createObjects(db, definition(), kVersaoPesagemFria); },
         QT_TRANSLATE_NOOP("karvo::server::Banco", "a pesagem a frio das meias carcaças")},
    };
    return list;
}

// Runs the missing steps in order, each committed before the next begins. If step 5 fails, steps
// up to 4 stay in place and the next call resumes at 5. The callback is optional and hears only of
// steps that this call applied.
void migrateWith(Database& db, const std::vector<Step>& stepList, const StepDone& done)
{
    // Several parts rest on this numbering: the last entry gives the target, the highest recorded
    // version tells which steps are done, and stepFailed names the version before.
    for (size_t i = 0; i < stepList.size(); ++i)
        if (stepList[i].version != int(i) + 1)
            throw std::logic_error("migration steps must be numbered 1, 2, 3, ...");
    const int target = stepList.empty() ? 0 : stepList.back().version;
    const int installed = installedSchemaVersion(db);
    // Refused before any transaction starts, so nothing is written to a database whose schema this
    // program does not know.
    if (installed > target)
        throw newerDatabase(installed, target);
    bool changed = false;

    for (const Step& step : stepList) {
        if (step.version <= installed)
            continue;
        // Holds the version found under the lock, before the step runs. It lives outside the try
        // block because the decisions after the commit need it.
        int now = 0;
        try {
            // Declared inside the try block, so the transaction has already ended when a handler
            // below builds its message.
            Transaction tx(db);
            // The lock must come before the version is read again. In the other order two
            // workstations could both read the old version and then run the same step one after
            // the other.
            lockForMigration(db);
            // Another workstation may have run this step while we waited for the lock.
            const bool hasVersionTable = tableExists(db, QStringLiteral("KARVO"), QStringLiteral("SCHEMA_VERSION"));
            // Example: two workstations open an empty database and both find version 0. The second
            // waits at the lock while the first commits step 1, then reads 1 here and leaves that
            // step alone.
            now = hasVersionTable ? installedSchemaVersion(db) : 0;
            if (now < step.version && now <= target) {
                if (!hasVersionTable)
                    createBootstrap(db);
                step.apply(db);
                recordVersion(db, step.version);
            }
            // Also reached when the step was found done; the commit then only ends the transaction
            // and releases the lock.
            tx.commit();
        } catch (const DbError& e) {
            // The step's transaction is rolled back: the database stays at the step before.
            throw DbError(stepFailed(step.version, e.message()), e.statement(), e.operation());
        } catch (const Error& e) {
            // Only Error and its kinds are given the step's message. A std::logic_error about the
            // definition itself passes through unchanged.
            throw Error(stepFailed(step.version, e.message()));
        }
        // While this call waited, a newer program may have taken the database beyond what this one
        // knows.
        if (now > target)
            throw newerDatabase(now, target);
        // The step was already there under the lock, so it was not applied here and is not
        // reported.
        if (now >= step.version)
            continue;
        changed = true;
        // Called after the commit: an exception thrown by the callback stops the remaining steps
        // but does not undo this one.
        if (done)
            done(step.version, QCoreApplication::translate("karvo::server::Banco", step.what));
    }
    // Done once after the last step, outside the steps' transactions, and skipped when nothing
    // changed.
    if (changed)
        refreshStatistics(db);
}

// Brings each sequence up to the highest key in its table, for rows that were written with keys of
// their own. With a highest key of 120 and a last value of 100 the next value drawn is 121. Tables
// without a sequence or with a key of several columns are passed over, and the key must be
// numeric.
void advanceSequences(Database& db, const Definition& def)
{
    const Dialect d = db.dialect();
    for (const Table& t : def.tables) {
        if (t.sequence.isEmpty() || t.primaryKey.size() != 1)
            continue;
        const QString key = t.primaryKey.first();
        Query q(db);
        // A PostgreSQL sequence that was never used shows last_value 1 with is_called false, so it
        // counts as 0 here; otherwise a table whose highest key is 1 would be missed and 1 drawn
        // again. An empty table has a null maximum, the comparison is not true, and setval is not
        // called.
        if (d == Dialect::PostgreSQL) {
            // Only forward: values already drawn are never handed out again.
            q.add(QStringLiteral("SELECT setval('%1', m.v) FROM (SELECT CAST(MAX(%2) AS BIGINT) v FROM %3) m")
                      .arg(sequenceName(t).toLower(), key, t.qualified()));
            q.add(QStringLiteral(
                      " WHERE m.v > (SELECT CASE WHEN is_called THEN last_value ELSE last_value - 1 END FROM %1)")
                      .arg(sequenceName(t)));
            q.open();
        } else {
            // The same rule for the SQLite row: it changes only when the table's maximum is
            // greater, and a null maximum from an empty table leaves it as it is.
            q.add(QStringLiteral("UPDATE KARVO.KARVO_SEQUENCE SET LAST_VALUE = (SELECT MAX(%1) FROM %2)")
                      .arg(key, t.qualified()));
            q.add(QStringLiteral(" WHERE SEQUENCE_NAME = :NAME AND (SELECT MAX(%1) FROM %2) > LAST_VALUE")
                      .arg(key, t.qualified()));
            q.bindText(QStringLiteral("NAME"), sequenceName(t));
            q.execSql();
        }
    }
}

} // namespace schema

// Steps are in ascending order, so the last one is the highest. Appending a step is what raises
// the program's schema version.
int currentSchemaVersion()
{
    return schema::steps().back().version;
}

// Gives 0 both for a database without a version table and for an empty version table. The table is
// looked up first because a failed SELECT would abort the surrounding transaction on PostgreSQL,
// and migrateWith calls this inside one.
int installedSchemaVersion(Database& db)
{
    if (!schema::tableExists(db, QStringLiteral("KARVO"), QStringLiteral("SCHEMA_VERSION")))
        return 0;
    Query q(db);
    q.add(QStringLiteral("SELECT MAX(VERSAO) FROM KARVO.SCHEMA_VERSION"));
    q.open();
    const Value v = q.value(0);
    return v.isEmpty() ? 0 : int(v.toInteger());
}

// Call it outside a transaction on PostgreSQL: the error is swallowed here, but a failed statement
// would still leave an open transaction unusable.
void refreshStatistics(Database& db)
{
    // Only a help to the planner: a database that cannot be analysed now still works.
    try {
        db.execDirect(QStringLiteral("ANALYZE"));
    } catch (const DbError&) {
    }
}

// Refuses a database that has lost some of its tables, for example when one schema's file is gone.
// It should run before migrate, which takes a missing version table for version 0 and would start
// again at step 1. Only the presence of tables is checked, not their columns, indexes or triggers.
void checkComplete(Database& db)
{
    const Dialect d = db.dialect();
    // Every table of the module, by schema, in one statement.
    Query q(db);
    // SQLite keeps one catalogue per attached file, so one SELECT per schema is joined with UNION
    // ALL. The schema name is returned as schemaNames gives it and must be upper case to match the
    // names compared below.
    if (d == Dialect::SQLite) {
        QStringList parts;
        for (const QString& s : schemaNames())
            parts << QStringLiteral("SELECT '%1', UPPER(name) FROM %1.sqlite_master WHERE type = 'table'").arg(s);
        q.setSql(parts.join(QStringLiteral(" UNION ALL ")));
    } else {
        QStringList names;
        for (const QString& s : schemaNames())
            names << QStringLiteral("'%1'").arg(s.toLower());
        q.add(QStringLiteral("SELECT UPPER(schemaname), UPPER(tablename) FROM pg_catalog.pg_tables"));
        q.add(QStringLiteral(" WHERE schemaname IN (%1)").arg(names.join(QStringLiteral(", "))));
    }
    q.open();
    QSet<QString> present;
    for (q.first(); !q.eof(); q.next())
        present.insert(q.value(0).toText() + QChar(u'.') + q.value(1).toText());
    if (present.isEmpty())
        return; // a new database

    QMap<QString, QStringList> missing; // by schema
    const QString versionTable = QStringLiteral("KARVO.SCHEMA_VERSION");
    if (!present.contains(versionTable)) {
        // Without the version table nobody can tell which tables should exist, so it alone is
        // reported.
        missing[QStringLiteral("KARVO")] << QStringLiteral("SCHEMA_VERSION");
    } else {
        const int installed = installedSchemaVersion(db);
        // A newer program's database is refused as newer, whatever tables its schema keeps.
        if (installed > currentSchemaVersion())
            return;
        const int version = installed;
        // Tables of later versions are not missing yet: at version 3 a table with since = 4 is
        // ignored, because the migration will create it.
        for (const schema::Table& t : schema::definition().tables)
            if (t.since <= version && !present.contains(t.qualified().toUpper()))
                missing[t.schema] << t.name;
    }
    if (missing.isEmpty())
        return;

    // Where each schema lives: on the embedded database, its file.
    QHash<QString, QString> files;
    // Schema names become upper case to match the keys of the missing tables. On PostgreSQL the
    // map stays empty, so the message names the schema instead of a file.
    if (d == Dialect::SQLite) {
        Query list(db);
        list.setSql(QStringLiteral("PRAGMA database_list"));
        list.open();
        for (list.first(); !list.eof(); list.next())
            files.insert(list.value(QStringLiteral("name")).toText().toUpper(),
                         list.value(QStringLiteral("file")).toText());
    }
    QStringList parts;
    for (auto it = missing.cbegin(); it != missing.cend(); ++it) {
        QStringList tables = it.value();
        // The message names at most three tables per schema: with five missing it shows three
        // names and then the count 2.
        const int more = int(tables.size()) - 3;
        if (more > 0)
            tables = tables.mid(0, 3) << QCoreApplication::translate("karvo::server::Banco", "mais %1").arg(more);
        const QString where = files.contains(it.key())
            ? QCoreApplication::translate("karvo::server::Banco", "o arquivo %1 (esquema %2)")
                  .arg(QDir::toNativeSeparators(files.value(it.key())), it.key())
            : QCoreApplication::translate("karvo::server::Banco", "o esquema %1").arg(it.key());
        parts << QCoreApplication::translate("karvo::server::Banco", "%1 não tem as tabelas do sistema (faltam %2)")
                     .arg(where, tables.join(QStringLiteral(", ")));
    }
    throw Error(QCoreApplication::translate("karvo::server::Banco",
                                            "O banco de dados está incompleto: %1. Restaure o banco de uma cópia "
                                            "de segurança; ele não foi aberto para não gravar dados pela metade.")
                    .arg(parts.join(QStringLiteral("; "))));
}

// For opening a database without changing it: it passes only when the installed version equals the
// program's. A database with no version table counts as version 0 and is refused as older.
void checkCurrent(Database& db)
{
    const int installed = installedSchemaVersion(db);
    const int current = currentSchemaVersion();
    if (installed > current)
        throw schema::newerDatabase(installed, current);
    if (installed < current)
        throw Error(QCoreApplication::translate("karvo::server::Banco",
                                                "O banco de dados está na versão %1 do esquema, mais antiga que a "
                                                "versão %2 deste programa. Atualize o banco antes de usá-lo.")
                        .arg(installed)
                        .arg(current));
}

void migrate(Database& db, const StepDone& done)
{
    schema::migrateWith(db, schema::steps(), done);
}

// ---- rows written from the definition ----

RowInsert::RowInsert(Database& db, const QString& table, const QStringList& perRow, const QStringList& common, int rows)
    : m_query(std::make_unique<Query>(db)), m_rows(rows)
{
    // Builds one INSERT with a group of values for each row. With PESO1 per row, ID_LOTE_ABATE
    // common and two rows, the values are (:PESO1_0, :ID_LOTE_ABATE), (:PESO1_1, :ID_LOTE_ABATE).
    // Checking names against the definition first means that only known tables and columns enter
    // the SQL text.
    const schema::Table* t = schema::definition().table(table);
    if (!t)
        throw Error(QStringLiteral("Tabela desconhecida: %1").arg(table));
    // With no rows the statement would end after VALUES, which is not valid SQL.
    if (rows < 1)
        throw Error(QStringLiteral("Inserção sem linhas em %1").arg(table));
    QStringList columns;
    const auto add = [&](const QString& name, bool porLinha) {
        const schema::Column* c = t->column(name);
        if (!c)
            throw Error(QStringLiteral("Coluna desconhecida: %1.%2").arg(table, name));
        columns << c->name;
        // Maps are keyed by the upper-case name, so set and setCommon accept a column in any case.
        m_kinds.insert(c->name.toUpper(), int(c->kind));
        m_perRow.insert(c->name.toUpper(), porLinha);
        // A block of rows is bound again and again: each value's parameter is named once, here.
        if (porLinha)
            for (int k = 0; k < rows; ++k)
                m_rowParams[c->name.toUpper()] << QStringLiteral("%1_%2").arg(c->name.toUpper()).arg(k);
    };
    for (const QString& c : perRow)
        add(c, true);
    for (const QString& c : common)
        add(c, false);
    m_query->add(QStringLiteral("INSERT INTO %1 (%2)").arg(t->qualified(), columns.join(QStringLiteral(", "))));
    m_query->add(QStringLiteral("VALUES"));
    // A common column repeats the same parameter in each group, so one bind serves the whole
    // block.
    for (int k = 0; k < rows; ++k) {
        QStringList values;
        for (const QString& c : columns)
            values << (m_perRow.value(c.toUpper()) ? QStringLiteral(":%1_%2").arg(c).arg(k) : QStringLiteral(":") + c);
        m_query->add(QStringLiteral("  (%1)%2")
                         .arg(values.join(QStringLiteral(", ")), k + 1 < rows ? QStringLiteral(",") : QString()));
    }
}

// Defined here, where Query is a complete type, because destroying the unique_ptr needs it.
RowInsert::~RowInsert() = default;

// The column's kind decides how the value is bound, not the value's own type. An empty value
// becomes a null of the column's type, except for a Blob, which is bound as a plain null value.
void RowInsert::bindTyped(const QString& column, const QString& param, const Value& v)
{
    const auto kind = m_kinds.find(column.toUpper());
    if (kind == m_kinds.end())
        throw Error(QStringLiteral("Coluna fora da inserção: %1").arg(column));
    switch (schema::ColumnKind(kind.value())) {
    case schema::ColumnKind::Number:
        if (v.isEmpty())
            m_query->bindNull(param, ParamType::Number);
        else
            m_query->bindNumber(param, v.toNumber());
        break;
    case schema::ColumnKind::Date:
        if (v.isEmpty())
            m_query->bindNull(param, ParamType::DateTime);
        else
            m_query->bindDateTime(param, v.toDateTime());
        break;
    case schema::ColumnKind::Text:
        if (v.isEmpty())
            m_query->bindNull(param, ParamType::Text);
        else
            m_query->bindText(param, v.toText());
        break;
    case schema::ColumnKind::Blob:
        m_query->bind(param, v.isEmpty() ? Value::null() : v);
        break;
    }
}

// Rows count from 0 to rows - 1. Only per-row columns have an entry in m_rowParams, so a common or
// unknown column is refused here.
void RowInsert::set(int row, const QString& column, const Value& v)
{
    const auto names = m_rowParams.constFind(column.toUpper());
    if (names == m_rowParams.constEnd())
        throw Error(QStringLiteral("Coluna sem valor por linha: %1").arg(column));
    // Must come before names->at(row), which does not check the index in a way a caller could
    // recover from.
    if (row < 0 || row >= m_rows)
        throw Error(QStringLiteral("Linha fora da inserção: %1").arg(row));
    bindTyped(column, names->at(row), v);
}

void RowInsert::setCommon(const QString& column, const Value& v)
{
    // The default of true makes a column outside the insert fail this test too, along with the
    // per-row ones.
    if (m_perRow.value(column.toUpper(), true))
        throw Error(QStringLiteral("Coluna sem valor comum: %1").arg(column));
    bindTyped(column, column.toUpper(), v);
}

// All rows go in one statement, so a row that breaks a constraint rejects the whole block. The
// object can be filled with new values and run again for the next block of the same size.
void RowInsert::exec()
{
    m_query->execSql();
}

} // namespace karvo::server
