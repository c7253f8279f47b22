// The module's tables, written once for both engines. Numbers are NUMERIC everywhere, keys
// included: PostgreSQL gets every bound number as CAST(? AS NUMERIC), and a comparison of an
// integer column with a numeric value would not use the column's index.

#include "server/schema_def.h"

#include <QRegularExpression>

#include <algorithm>
#include <stdexcept>

namespace karvo::server::schema {

namespace {

// Turns compact text specs into tables, indexes, foreign keys and triggers and gathers them in one
// Definition, which definition() builds on first use and shares from then on. A column list passes
// through splitList and parseColumns into a TableBuilder, whose chained calls set keys,
// references, indexes and versions before build() stores a copy of the table. Tables are held as
// plain data; SQL text appears just in the trigger functions, which are stored uncalled and later
// asked for the statements of one dialect. Order matters in build(): parent tables come before the
// tables that refer to them, and key() and since() act on what the builder already holds.
QStringList splitList(const QString& text)
{
    // Empty pieces vanish, so "A, , B" and "A,B," both give A and B, and an empty text gives an
    // empty list. Every comma splits, even one inside parentheses, so an index expression such as
    // DAY(DATA) must not contain one.
    QStringList out;
    for (const QString& part : text.split(QChar(u','), Qt::SkipEmptyParts)) {
        // SkipEmptyParts drops pieces of no length but keeps a piece made of blanks; trimming
        // first lets the test below drop that too.
        const QString p = part.trimmed();
        if (!p.isEmpty())
            out.append(p);
    }
    return out;
}

// Reads each item with one pattern and gives every column the same version. The list order is
// kept, so it becomes the column order of the table. With since = 1, "ID_LOTE_ABATE N!, ORIGEM T1"
// gives a NOT NULL Number and a nullable Text of length 1, both of version 1.
QVector<Column> parseColumns(const QString& text, int since)
{
    // Group 1 is the name, 2 the whole type, 3 the digits of a text type and 4 the "!" or nothing.
    // For "LADO T1!" they are LADO, T1, 1 and "!". The anchors make the whole item match, so a T
    // without a length, or a blank before the "!", is refused.
    static const QRegularExpression re(QStringLiteral("^([A-Za-z_][A-Za-z0-9_]*)\\s+(N|D|B|T(\\d+))(!?)$"));
    QVector<Column> out;
    for (const QString& item : splitList(text)) {
        const auto m = re.match(item);
        // A bad spec is a mistake in the source, not in the data, so it stops the building of the
        // definition instead of leaving out a column unnoticed. The exception reaches whoever
        // calls definition().
        if (!m.hasMatch())
            throw std::logic_error("bad column spec: " + item.toStdString());
        Column c;
        c.name = m.captured(1).toUpper();
        const QString type = m.captured(2);
        if (type == QLatin1String("N"))
            c.kind = ColumnKind::Number;
        else if (type == QLatin1String("D"))
            c.kind = ColumnKind::Date;
        else if (type == QLatin1String("B"))
            c.kind = ColumnKind::Blob;
        else {
            // The pattern leaves T as the one remaining type here, so group 3 is sure to hold
            // digits. For N, D and B the length stays at its default of 0.
            c.kind = ColumnKind::Text;
            c.length = m.captured(3).toInt();
        }
        c.notNull = !m.captured(4).isEmpty();
        // Stored per column, not per table, because added() can bring a column to a table that is
        // older than it.
        c.since = since;
        out.append(c);
    }
    return out;
}

} // namespace

// Finds a column by name whatever its case. The pointer refers into this table's own vector: it
// stays good only while that vector lives unchanged, and it is null for an unknown name, which the
// caller must check.
const Column* Table::column(const QString& n) const
{
    for (const Column& c : columns)
        if (c.name.compare(n, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

// Takes the name with its schema, such as "KARVO_PEC.LOTE_ABATE", in any case; a bare "LOTE_ABATE"
// matches nothing and gives null. The search is linear, and the pointer refers into the vector of
// tables, so appending a table later can leave it dangling.
const Table* Definition::table(const QString& qualifiedName) const
{
    for (const Table& t : tables)
        if (t.qualified().compare(qualifiedName, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

// Names are stored in upper case, so code that builds SQL or compares names can rely on one
// spelling. Columns given here start at version 1; since() raises them when the table itself came
// later.
TableBuilder::TableBuilder(const QString& schema, const QString& name, const QString& columns)
{
    m_table.schema = schema.toUpper();
    m_table.name = name.toUpper();
    m_table.columns = parseColumns(columns, 1);
}

// Marks each named column NOT NULL and records the key in the order given, which can differ from
// the column order. The columns must already be in the builder, so one that comes through added()
// can join the key only if added() was called earlier.
TableBuilder& TableBuilder::key(const QString& columns)
{
    // A second call replaces the key instead of extending it. NOT NULL marks set by the first call
    // stay.
    m_table.primaryKey.clear();
    for (const QString& c : splitList(columns)) {
        bool found = false;
        for (Column& col : m_table.columns) {
            if (col.name.compare(c, Qt::CaseInsensitive) == 0) {
                col.notNull = true;
                found = true;
            }
        }
        // A misspelt key column is caught here, while the definition is built. references() and
        // index() make no such check of their column names.
        if (!found)
            throw std::logic_error("key column not in table: " + c.toStdString());
        m_table.primaryKey.append(c.toUpper());
    }
    return *this;
}

// Just records the name, without its schema: the sequence belongs to the table's own schema. A
// table without this call leaves the field empty, which means that its keys are supplied by the
// writer.
TableBuilder& TableBuilder::sequence(const QString& name)
{
    m_table.sequence = name.toUpper();
    return *this;
}

// Each call adds one foreign key, and several columns in one call form a single composite key. The
// referred table is named without a schema because a key stays within the schema of its table. The
// columns are not made NOT NULL, so a null reference remains possible unless the spec has "!".
TableBuilder& TableBuilder::references(const QString& columns, const QString& refTable, bool cascadeDelete)
{
    ForeignKey fk;
    for (const QString& c : splitList(columns))
        fk.columns.append(c.toUpper());
    fk.refTable = refTable.toUpper();
    fk.cascadeDelete = cascadeDelete;
    m_table.foreignKeys.append(fk);
    return *this;
}

// The columns are split and put in upper case but not looked up in the table. That is what lets an
// expression such as DAY(DATA) stand among them, and also why a misspelt name is not noticed here.
// Their order is kept, and it decides which searches the index can serve.
TableBuilder& TableBuilder::index(const QString& name, const QString& columns, int since)
{
    Index ix;
    ix.name = name.toUpper();
    for (const QString& c : splitList(columns))
        ix.columns.append(c.toUpper());
    ix.since = since;
    m_table.indexes.append(ix);
    return *this;
}

TableBuilder& TableBuilder::uniqueIndex(const QString& name, const QString& columns, int since)
{
    // index() has just appended the new entry, so last() in the next line is sure to be this one.
    index(name, columns, since);
    m_table.indexes.last().unique = true;
    return *this;
}

// Appends the columns behind those already there, with their own version, while the table keeps
// its older one. This tells a column that an existing table gains from one that arrives with the
// table.
TableBuilder& TableBuilder::added(int since, const QString& columns)
{
    m_table.columns += parseColumns(columns, since);
    return *this;
}

// Raises the table and what it holds so far to the given version. It belongs at the end of the
// chain: a column or index added after it would keep its own, lower version and claim to be older
// than its table.
TableBuilder& TableBuilder::since(int version)
{
    m_table.since = version;
    // Taking the larger number keeps a part that came later than the table. In a table of version
    // 4, a column of version 1 becomes 4 while one of version 6 stays 6.
    for (Column& c : m_table.columns)
        c.since = std::max(c.since, version);
    for (Index& ix : m_table.indexes)
        ix.since = std::max(ix.since, version);
    return *this;
}

namespace {

// The slaughter record of a weighing is made by the database, as the suite's server does: the
// module inserts the weighing and then only updates the record.
// Column of REGISTRO_ABATE, and what it takes from the new weighing.
const QVector<QPair<QString, QString>>& registroAbateCopia()
{
    // Both the row trigger and the statement trigger build their column lists from these pairs, so
    // a change here reaches both and they cannot drift apart. The names differ in the last rows
    // because the two tables name these columns differently. A database whose triggers already
    // exist keeps the old list until a later version makes them again.
    static const QVector<QPair<QString, QString>> copy = {
        {QStringLiteral("ID_CARCACA_PESAGEM"), QStringLiteral("ID_CARCACA_PESAGEM")},
        {QStringLiteral("ID_LOTE_ABATE"), QStringLiteral("ID_LOTE_ABATE")},
        {QStringLiteral("ID_ENDERECO_ALMOXARIFADO"), QStringLiteral("ID_ENDERECO_ALMOXARIFADO")},
        {QStringLiteral("ID_ENDERECO_ALMOXARIFADO_B"), QStringLiteral("ID_ENDERECO_ALMOXARIFADO_B")},
        {QStringLiteral("ID_QUALIDADE"), QStringLiteral("ID_QUALIDADE_CARCACA")},
        {QStringLiteral("ID_ESPECIE"), QStringLiteral("ID_ESPECIE_GADO")},
        {QStringLiteral("ID_TIPIFICACAO"), QStringLiteral("ID_TIPIFICACAO_GADO")},
        {QStringLiteral("ID_TIPIFICACAO_B"), QStringLiteral("ID_TIPIFICACAO_GADO_B")},
    };
    return copy;
}

// Builds the INSERT from the shared column pairs and adds the slaughter date, which comes from the
// lot and not from the weighing. The date is read when the weighing is inserted; this trigger does
// not follow later changes of the lot's date.
QStringList registroAbateTrigger(Dialect d)
{
    // targets and sources are filled side by side and must stay in step: the n-th value goes into
    // the n-th column. DATA_ABATE is therefore added last to targets, and each dialect adds its
    // date subquery last to sources.
    const auto& copy = registroAbateCopia();
    QStringList targets, sources;
    for (const auto& [target, source] : copy) {
        targets << target;
        sources << QStringLiteral("NEW.") + source;
    }
    targets << QStringLiteral("DATA_ABATE");

    if (d == Dialect::SQLite) {
        // A trigger of an attached file lives in that file and names its tables unqualified.
        sources << QStringLiteral("(SELECT L.DATA FROM LOTE_ABATE L WHERE L.ID_LOTE_ABATE = NEW.ID_LOTE_ABATE)");
        // SQLite takes the trigger body inline, so one statement is enough. The schema prefix
        // stands before the trigger's name and picks the attached file; the tables in the
        // statement must not carry it.
        return {QStringLiteral("CREATE TRIGGER KARVO_PEC.TG_CARCACA_PESAGEM_REGISTRO AFTER INSERT ON CARCACA_PESAGEM "
                               "FOR EACH ROW BEGIN INSERT INTO REGISTRO_ABATE (%1) VALUES (%2); END")
                    .arg(targets.join(QStringLiteral(", ")), sources.join(QStringLiteral(", ")))};
    }
    sources << QStringLiteral("(SELECT L.DATA FROM KARVO_PEC.LOTE_ABATE L WHERE L.ID_LOTE_ABATE = NEW.ID_LOTE_ABATE)");
    // Two statements, in this order: PostgreSQL refuses a trigger whose function does not exist
    // yet. The trigger's name carries no schema because a trigger there belongs to its table.
    // RETURN NULL is harmless, as the result of an AFTER row trigger is ignored.
    return {
        QStringLiteral(
            "CREATE FUNCTION KARVO_PEC.FN_CARCACA_PESAGEM_REGISTRO() RETURNS trigger LANGUAGE plpgsql AS $fn$\n"
            "BEGIN\n"
            "  INSERT INTO KARVO_PEC.REGISTRO_ABATE (%1)\n"
            "  VALUES (%2);\n"
            "  RETURN NULL;\n"
            "END\n"
            "$fn$")
            .arg(targets.join(QStringLiteral(", ")), sources.join(QStringLiteral(", "))),
        QStringLiteral("CREATE TRIGGER TG_CARCACA_PESAGEM_REGISTRO AFTER INSERT ON KARVO_PEC.CARCACA_PESAGEM "
                       "FOR EACH ROW EXECUTE FUNCTION KARVO_PEC.FN_CARCACA_PESAGEM_REGISTRO()"),
    };
}

// How many weighings each address holds (either half, written-off pieces included), kept by the
// database as weighings are written, so that checking an address costs the same whatever the
// history behind it. A weighing with both halves at one address counts once there.
QStringList contagemEnderecoTriggers(Dialect d)
{
    if (d == Dialect::SQLite) {
        // The count row is made on first use; IN (a, b) touches an address once even when both
        // halves name it, and never a null one.
        const auto soma = [](const QString& row, const QString& delta) {
            // %1 is the row, NEW or OLD, and %2 the change, "+ 1" or "- 1". The same text thus
            // serves insert, delete and both halves of an update. It changes existing rows only,
            // so an addition needs the count row made beforehand.
            return QStringLiteral("UPDATE CONTAGEM_ENDERECO SET QUANTIDADE = QUANTIDADE %2 "
                                  "WHERE ID_ENDERECO_ALMOXARIFADO IN (%1.ID_ENDERECO_ALMOXARIFADO, "
                                  "%1.ID_ENDERECO_ALMOXARIFADO_B);")
                .arg(row, delta);
        };
        // Makes a row of 0 for each address the new weighing names, leaving an existing row and
        // its count alone. The tests for null are needed because a half may have no address, and a
        // null must not become a row.
        const QString cria = QStringLiteral(
            "INSERT OR IGNORE INTO CONTAGEM_ENDERECO (ID_ENDERECO_ALMOXARIFADO, QUANTIDADE) "
            "SELECT NEW.ID_ENDERECO_ALMOXARIFADO, 0 WHERE NEW.ID_ENDERECO_ALMOXARIFADO IS NOT NULL; "
            "INSERT OR IGNORE INTO CONTAGEM_ENDERECO (ID_ENDERECO_ALMOXARIFADO, QUANTIDADE) "
            "SELECT NEW.ID_ENDERECO_ALMOXARIFADO_B, 0 WHERE NEW.ID_ENDERECO_ALMOXARIFADO_B IS NOT NULL;");
        // SQLite allows one event per trigger, hence three of them. An update takes the old
        // addresses away and then adds the new ones: for halves moved from (10, 11) to (10, 12),
        // 10 goes down and up again, 11 loses one and 12 gains one. IS NOT compares nulls as
        // values, so a half that gets its first address is counted; with <> the test would give
        // null and the trigger would not run.
        return {
            QStringLiteral("CREATE TRIGGER KARVO_PEC.TG_CONTAGEM_ENDERECO_INS AFTER INSERT ON CARCACA_PESAGEM "
                           "FOR EACH ROW BEGIN %1 %2 END")
                .arg(cria, soma(QStringLiteral("NEW"), QStringLiteral("+ 1"))),
            QStringLiteral("CREATE TRIGGER KARVO_PEC.TG_CONTAGEM_ENDERECO_DEL AFTER DELETE ON CARCACA_PESAGEM "
                           "FOR EACH ROW BEGIN %1 END")
                .arg(soma(QStringLiteral("OLD"), QStringLiteral("- 1"))),
            QStringLiteral(
                "CREATE TRIGGER KARVO_PEC.TG_CONTAGEM_ENDERECO_UPD AFTER UPDATE OF ID_ENDERECO_ALMOXARIFADO, "
                "ID_ENDERECO_ALMOXARIFADO_B ON CARCACA_PESAGEM FOR EACH ROW "
                "WHEN OLD.ID_ENDERECO_ALMOXARIFADO IS NOT NEW.ID_ENDERECO_ALMOXARIFADO "
                "OR OLD.ID_ENDERECO_ALMOXARIFADO_B IS NOT NEW.ID_ENDERECO_ALMOXARIFADO_B "
                "BEGIN %1 %2 %3 END")
                .arg(soma(QStringLiteral("OLD"), QStringLiteral("- 1")), cria,
                     soma(QStringLiteral("NEW"), QStringLiteral("+ 1"))),
        };
    }
    // One function serves all three events and asks TG_OP which it is; an update runs both parts,
    // the old row first. If both halves name one new address, VALUES gives it twice and ON
    // CONFLICT DO NOTHING skips the second. The update has its own trigger because its WHEN
    // compares OLD with NEW, which an insert or a delete does not have together. Despite its name,
    // TG_CONTAGEM_ENDERECO_INS also fires on delete.
    return {
        QStringLiteral(
            "CREATE FUNCTION KARVO_PEC.FN_CONTAGEM_ENDERECO() RETURNS trigger LANGUAGE plpgsql AS $fn$\n"
            "BEGIN\n"
            "  IF TG_OP IN ('UPDATE', 'DELETE') THEN\n"
            "    UPDATE KARVO_PEC.CONTAGEM_ENDERECO SET QUANTIDADE = QUANTIDADE - 1\n"
            "     WHERE ID_ENDERECO_ALMOXARIFADO IN (OLD.ID_ENDERECO_ALMOXARIFADO, OLD.ID_ENDERECO_ALMOXARIFADO_B);\n"
            "  END IF;\n"
            "  IF TG_OP IN ('UPDATE', 'INSERT') THEN\n"
            "    INSERT INTO KARVO_PEC.CONTAGEM_ENDERECO (ID_ENDERECO_ALMOXARIFADO, QUANTIDADE)\n"
            "    SELECT A, 0 FROM (VALUES (NEW.ID_ENDERECO_ALMOXARIFADO), (NEW.ID_ENDERECO_ALMOXARIFADO_B)) V (A)\n"
            "     WHERE A IS NOT NULL ON CONFLICT DO NOTHING;\n"
            "    UPDATE KARVO_PEC.CONTAGEM_ENDERECO SET QUANTIDADE = QUANTIDADE + 1\n"
            "     WHERE ID_ENDERECO_ALMOXARIFADO IN (NEW.ID_ENDERECO_ALMOXARIFADO, NEW.ID_ENDERECO_ALMOXARIFADO_B);\n"
            "  END IF;\n"
            "  RETURN NULL;\n"
            "END\n"
            "$fn$"),
        QStringLiteral("CREATE TRIGGER TG_CONTAGEM_ENDERECO_INS AFTER INSERT OR DELETE ON KARVO_PEC.CARCACA_PESAGEM "
                       "FOR EACH ROW EXECUTE FUNCTION KARVO_PEC.FN_CONTAGEM_ENDERECO()"),
        QStringLiteral("CREATE TRIGGER TG_CONTAGEM_ENDERECO_UPD AFTER UPDATE OF ID_ENDERECO_ALMOXARIFADO, "
                       "ID_ENDERECO_ALMOXARIFADO_B ON KARVO_PEC.CARCACA_PESAGEM FOR EACH ROW "
                       "WHEN (OLD.ID_ENDERECO_ALMOXARIFADO IS DISTINCT FROM NEW.ID_ENDERECO_ALMOXARIFADO "
                       "OR OLD.ID_ENDERECO_ALMOXARIFADO_B IS DISTINCT FROM NEW.ID_ENDERECO_ALMOXARIFADO_B) "
                       "EXECUTE FUNCTION KARVO_PEC.FN_CONTAGEM_ENDERECO()"),
    };
}

// Each lot's head count and weight, kept by the database as weighings are written, so that the
// weighing screen's totals cost the same whatever the size of the lot. A weighing counts as a head
// whatever its weights; its weight (both halves) counts only when both halves have one, as a sum
// over the weighings would count it. The row is made on first use.
QStringList totalLoteTriggers(Dialect d)
{
    if (d == Dialect::SQLite) {
        // Weights are stored as floating point here: the running sum is rounded to the weights'
        // own precision at every step, so adding and taking away the same weighing leaves no
        // trace of binary rounding.
        const auto soma = [](const QString& row, const QChar sinal) {
            // PESO1 + PESO2 is null as soon as one half is, and in SQLite the IS NOT NULL test
            // gives 1 or 0 to add. Halves of 130.5 and 129.5 add 1 head, 1 weighed head and 260;
            // 130.5 and null add 1, 0 and 0. The blank in "%2 1" is needed, because "%21" would be
            // read as marker 21.
            return QStringLiteral("UPDATE TOTAL_LOTE SET QUANTIDADE = QUANTIDADE %2 1, "
                                  "QUANTIDADE_PESADA = QUANTIDADE_PESADA %2 (%1.PESO1 + %1.PESO2 IS NOT NULL), "
                                  "PESO_TOTAL = ROUND(PESO_TOTAL %2 COALESCE(%1.PESO1 + %1.PESO2, 0), 6) "
                                  "WHERE ID_LOTE_ABATE = %1.ID_LOTE_ABATE;")
                .arg(row, sinal);
        };
        // No test for null as in the address counts: ID_LOTE_ABATE is NOT NULL in CARCACA_PESAGEM.
        // The zeros are needed since the three total columns are NOT NULL too, and the additions
        // below start from them.
        const QString cria = QStringLiteral(
            "INSERT OR IGNORE INTO TOTAL_LOTE (ID_LOTE_ABATE, QUANTIDADE, QUANTIDADE_PESADA, PESO_TOTAL) "
            "VALUES (NEW.ID_LOTE_ABATE, 0, 0, 0);");
        // The insert and update triggers make the lot's row before adding to it. An update removes
        // the old values from the old lot and adds the new ones to the new lot, so one text covers
        // both cases. A weight corrected from 260 to 262 within a lot leaves the head count as it
        // was and raises the total by 2; a move from lot 5 to lot 8 carries head and weight
        // across.
        return {
            QStringLiteral("CREATE TRIGGER KARVO_PEC.TG_TOTAL_LOTE_INS AFTER INSERT ON CARCACA_PESAGEM "
                           "FOR EACH ROW BEGIN %1 %2 END")
                .arg(cria, soma(QStringLiteral("NEW"), QChar(u'+'))),
            QStringLiteral("CREATE TRIGGER KARVO_PEC.TG_TOTAL_LOTE_DEL AFTER DELETE ON CARCACA_PESAGEM "
                           "FOR EACH ROW BEGIN %1 END")
                .arg(soma(QStringLiteral("OLD"), QChar(u'-'))),
            QStringLiteral("CREATE TRIGGER KARVO_PEC.TG_TOTAL_LOTE_UPD AFTER UPDATE OF ID_LOTE_ABATE, PESO1, PESO2 "
                           "ON CARCACA_PESAGEM FOR EACH ROW "
                           "WHEN OLD.ID_LOTE_ABATE IS NOT NEW.ID_LOTE_ABATE OR OLD.PESO1 IS NOT NEW.PESO1 "
                           "OR OLD.PESO2 IS NOT NEW.PESO2 "
                           "BEGIN %1 %2 %3 END")
                .arg(soma(QStringLiteral("OLD"), QChar(u'-')), cria, soma(QStringLiteral("NEW"), QChar(u'+'))),
        };
    }
    // Same rules as in SQLite, in one function for the three events. There is no ROUND here
    // because NUMERIC adds and subtracts exactly. The CASE is needed because PostgreSQL does not
    // add a boolean to a number. Updating the lot's row locks it until the transaction ends, so
    // writers into the same lot wait for one another.
    return {
        QStringLiteral(
            "CREATE FUNCTION KARVO_PEC.FN_TOTAL_LOTE() RETURNS trigger LANGUAGE plpgsql AS $fn$\n"
            "BEGIN\n"
            "  IF TG_OP IN ('UPDATE', 'DELETE') THEN\n"
            "    UPDATE KARVO_PEC.TOTAL_LOTE SET QUANTIDADE = QUANTIDADE - 1,\n"
            "           QUANTIDADE_PESADA = QUANTIDADE_PESADA - CASE WHEN OLD.PESO1 + OLD.PESO2 IS NULL THEN 0 ELSE 1 "
            "END,\n"
            "           PESO_TOTAL = PESO_TOTAL - COALESCE(OLD.PESO1 + OLD.PESO2, 0)\n"
            "     WHERE ID_LOTE_ABATE = OLD.ID_LOTE_ABATE;\n"
            "  END IF;\n"
            "  IF TG_OP IN ('UPDATE', 'INSERT') THEN\n"
            "    INSERT INTO KARVO_PEC.TOTAL_LOTE (ID_LOTE_ABATE, QUANTIDADE, QUANTIDADE_PESADA, PESO_TOTAL)\n"
            "    VALUES (NEW.ID_LOTE_ABATE, 0, 0, 0) ON CONFLICT DO NOTHING;\n"
            "    UPDATE KARVO_PEC.TOTAL_LOTE SET QUANTIDADE = QUANTIDADE + 1,\n"
            "           QUANTIDADE_PESADA = QUANTIDADE_PESADA + CASE WHEN NEW.PESO1 + NEW.PESO2 IS NULL THEN 0 ELSE 1 "
            "END,\n"
            "           PESO_TOTAL = PESO_TOTAL + COALESCE(NEW.PESO1 + NEW.PESO2, 0)\n"
            "     WHERE ID_LOTE_ABATE = NEW.ID_LOTE_ABATE;\n"
            "  END IF;\n"
            "  RETURN NULL;\n"
            "END\n"
            "$fn$"),
        QStringLiteral("CREATE TRIGGER TG_TOTAL_LOTE_INS AFTER INSERT OR DELETE ON KARVO_PEC.CARCACA_PESAGEM "
                       "FOR EACH ROW EXECUTE FUNCTION KARVO_PEC.FN_TOTAL_LOTE()"),
        QStringLiteral(
            "CREATE TRIGGER TG_TOTAL_LOTE_UPD AFTER UPDATE OF ID_LOTE_ABATE, PESO1, PESO2 "
            "ON KARVO_PEC.CARCACA_PESAGEM FOR EACH ROW "
            "WHEN (OLD.ID_LOTE_ABATE IS DISTINCT FROM NEW.ID_LOTE_ABATE OR OLD.PESO1 IS DISTINCT FROM NEW.PESO1 "
            "OR OLD.PESO2 IS DISTINCT FROM NEW.PESO2) "
            "EXECUTE FUNCTION KARVO_PEC.FN_TOTAL_LOTE()"),
    };
}

// On PostgreSQL a writer of many weighings at once (the import: a hundred per statement) marks
// its transaction with the setting karvo.insercao_em_bloco, and the weighing's insert and delete
// triggers then work a whole statement at a time: the slaughter records, address counts and lot
// totals as three set statements instead of five statements per row. Without the mark (typing,
// generating one weighing at a time, each in its savepoint) the row triggers run, which cost less
// per single row. Either set keeps the records, counts and totals whole; the mark only chooses the
// cheaper one. Updates always run row by row. SQLite has no statement triggers; its triggers stay.
QStringList gatilhosPorComando(Dialect d)
{
    // An empty list means no statements to run, so on SQLite the triggers of the earlier versions
    // go on working unchanged.
    if (d == Dialect::SQLite)
        return {};
    QStringList targets, sources;
    // The same pairs as in the row trigger, read from N, the alias of the table of new rows. The
    // date comes from a join with the lots, once for the whole set, instead of a subquery for each
    // row.
    for (const auto& [target, source] : registroAbateCopia()) {
        targets << target;
        sources << QStringLiteral("N.") + source;
    }
    targets << QStringLiteral("DATA_ABATE");
    sources << QStringLiteral("L.DATA");
    // The addresses a set of weighings holds, each weighing once per address (both halves at one
    // address count once), as (E, N) rows.
    const auto porEndereco = [](const QString& linhas) {
        // For weighings with addresses (10, 10) and (10, 11) the result is (10, 2) and (11, 1):
        // the second SELECT leaves out half B where it repeats half A. IS DISTINCT FROM keeps half
        // B when half A has no address, where <> would give null and drop it. The grouping also
        // matters to the insert that uses this, because ON CONFLICT DO UPDATE fails if one
        // statement brings the same key twice.
        return QStringLiteral("SELECT E, COUNT(*) AS N FROM ("
                              " SELECT ID_ENDERECO_ALMOXARIFADO AS E FROM %1 WHERE ID_ENDERECO_ALMOXARIFADO IS NOT NULL"
                              " UNION ALL"
                              " SELECT ID_ENDERECO_ALMOXARIFADO_B FROM %1 WHERE ID_ENDERECO_ALMOXARIFADO_B IS NOT NULL"
                              "  AND ID_ENDERECO_ALMOXARIFADO_B IS DISTINCT FROM ID_ENDERECO_ALMOXARIFADO) X "
                              "GROUP BY E")
            .arg(linhas);
    };
    // Each lot's heads, weighed heads and weight in a set of weighings.
    const auto porLote = [](const QString& linhas) {
        // COUNT of the sum skips the nulls, so it counts weighings with both weights. For halves
        // (130, 129), (131, null) and (128, 127) of one lot it gives Q = 3, QP = 2 and P = 514.
        // Without the COALESCE a lot with no complete weighing would give a null weight, and
        // PESO_TOTAL is NOT NULL.
        return QStringLiteral("SELECT ID_LOTE_ABATE, COUNT(*) AS Q, COUNT(PESO1 + PESO2) AS QP, "
                              "COALESCE(SUM(PESO1 + PESO2), 0) AS P FROM %1 GROUP BY ID_LOTE_ABATE")
            .arg(linhas);
    };
    // Wraps a body in the frame that the statement trigger functions share. The body must end with
    // its own semicolon, since RETURN NULL follows directly; the value returned is ignored.
    const auto funcao = [](const QString& nome, const QString& corpo) {
        return QStringLiteral("CREATE FUNCTION KARVO_PEC.%1() RETURNS trigger LANGUAGE plpgsql AS $fn$\n"
                              "BEGIN\n%2\n  RETURN NULL;\nEND\n$fn$")
            .arg(nome, corpo);
    };
    // The second argument, true, makes PostgreSQL give null instead of an error when the setting
    // is unknown to the session. The comparison is then null as well, and the two kinds of trigger
    // below must treat that as not marked.
    const QString emBloco = QStringLiteral("current_setting('karvo.insercao_em_bloco', true) = '1'");
    const auto gatilho = [&emBloco](const QString& nome, const char* evento, const char* tabela,
                                    const QString& funcao) {
        // A null condition does not fire the trigger, so an unknown setting needs no extra care
        // here. An insert offers only its new rows and a delete only its old ones, hence the
        // choice of NEW or OLD. PostgreSQL does not allow such row tables on a trigger for more
        // than one event, so insert and delete each get their own trigger and function.
        return QStringLiteral("CREATE TRIGGER %1 AFTER %2 ON KARVO_PEC.CARCACA_PESAGEM REFERENCING %3 TABLE AS %4 "
                              "FOR EACH STATEMENT WHEN (%6) EXECUTE FUNCTION KARVO_PEC.%5()")
            .arg(nome, QLatin1String(evento), QLatin1String(qstrcmp(evento, "INSERT") == 0 ? "NEW" : "OLD"),
                 QLatin1String(tabela), funcao, emBloco);
    };
    // The row triggers of versions 1 to 3, made again to stand aside in a marked transaction.
    const auto porLinha = [&emBloco](const QString& nome, const char* eventos, const QString& funcao) {
        // Must be the exact opposite of the condition above, so that one set runs and not both or
        // neither. NOT null would still be null and stop the trigger, so COALESCE first turns an
        // unknown setting into false. If both sets ran, the second slaughter record of a weighing
        // would break the primary key, and counts and totals would be added twice.
        return QStringLiteral("CREATE TRIGGER %1 AFTER %2 ON KARVO_PEC.CARCACA_PESAGEM FOR EACH ROW "
                              "WHEN (NOT COALESCE(%4, false)) EXECUTE FUNCTION KARVO_PEC.%3()")
            .arg(nome, QLatin1String(eventos), funcao, emBloco);
    };
    // The old triggers go first because the new row triggers reuse their names; they also reuse
    // the functions of versions 1 to 3, which must therefore exist. Each new function precedes its
    // trigger. The inserting functions make a missing count or total row, while the deleting ones
    // only change rows. The LEFT JOIN still makes a record, with no date, if a lot is not found. A
    // statement that touches no rows fires these triggers too, but the grouped queries then give
    // no rows and nothing changes.
    return {
        QStringLiteral("DROP TRIGGER IF EXISTS TG_CARCACA_PESAGEM_REGISTRO ON KARVO_PEC.CARCACA_PESAGEM"),
        QStringLiteral("DROP TRIGGER IF EXISTS TG_CONTAGEM_ENDERECO_INS ON KARVO_PEC.CARCACA_PESAGEM"),
        QStringLiteral("DROP TRIGGER IF EXISTS TG_TOTAL_LOTE_INS ON KARVO_PEC.CARCACA_PESAGEM"),
        porLinha(QStringLiteral("TG_CARCACA_PESAGEM_REGISTRO"), "INSERT",
                 QStringLiteral("FN_CARCACA_PESAGEM_REGISTRO")),
        porLinha(QStringLiteral("TG_CONTAGEM_ENDERECO_INS"), "INSERT OR DELETE",
                 QStringLiteral("FN_CONTAGEM_ENDERECO")),
        porLinha(QStringLiteral("TG_TOTAL_LOTE_INS"), "INSERT OR DELETE", QStringLiteral("FN_TOTAL_LOTE")),
        funcao(QStringLiteral("FN_CARCACA_PESAGEM_REGISTRO_CMD"),
               QStringLiteral("  INSERT INTO KARVO_PEC.REGISTRO_ABATE (%1)\n"
                              "  SELECT %2 FROM NOVAS N\n"
                              "    LEFT JOIN KARVO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = N.ID_LOTE_ABATE;")
                   .arg(targets.join(QStringLiteral(", ")), sources.join(QStringLiteral(", ")))),
        gatilho(QStringLiteral("TG_CARCACA_PESAGEM_REGISTRO_CMD"), "INSERT", "NOVAS",
                QStringLiteral("FN_CARCACA_PESAGEM_REGISTRO_CMD")),
        funcao(QStringLiteral("FN_CONTAGEM_ENDERECO_INS"),
               QStringLiteral("  INSERT INTO KARVO_PEC.CONTAGEM_ENDERECO AS C (ID_ENDERECO_ALMOXARIFADO, QUANTIDADE)\n"
                              "  %1\n"
                              "  ON CONFLICT (ID_ENDERECO_ALMOXARIFADO) DO UPDATE SET QUANTIDADE = C.QUANTIDADE + "
                              "EXCLUDED.QUANTIDADE;")
                   .arg(porEndereco(QStringLiteral("NOVAS")))),
        gatilho(QStringLiteral("TG_CONTAGEM_ENDERECO_CMD_INS"), "INSERT", "NOVAS",
                QStringLiteral("FN_CONTAGEM_ENDERECO_INS")),
        funcao(QStringLiteral("FN_CONTAGEM_ENDERECO_DEL"),
               QStringLiteral("  UPDATE KARVO_PEC.CONTAGEM_ENDERECO C SET QUANTIDADE = C.QUANTIDADE - X.N\n"
                              "    FROM (%1) X WHERE C.ID_ENDERECO_ALMOXARIFADO = X.E;")
                   .arg(porEndereco(QStringLiteral("VELHAS")))),
        gatilho(QStringLiteral("TG_CONTAGEM_ENDERECO_CMD_DEL"), "DELETE", "VELHAS",
                QStringLiteral("FN_CONTAGEM_ENDERECO_DEL")),
        funcao(QStringLiteral("FN_TOTAL_LOTE_INS"),
               QStringLiteral(
                   "  INSERT INTO KARVO_PEC.TOTAL_LOTE AS T (ID_LOTE_ABATE, QUANTIDADE, QUANTIDADE_PESADA, "
                   "PESO_TOTAL)\n"
                   "  %1\n"
                   "  ON CONFLICT (ID_LOTE_ABATE) DO UPDATE SET QUANTIDADE = T.QUANTIDADE + EXCLUDED.QUANTIDADE,\n"
                   "    QUANTIDADE_PESADA = T.QUANTIDADE_PESADA + EXCLUDED.QUANTIDADE_PESADA,\n"
                   "    PESO_TOTAL = T.PESO_TOTAL + EXCLUDED.PESO_TOTAL;")
                   .arg(porLote(QStringLiteral("NOVAS")))),
        gatilho(QStringLiteral("TG_TOTAL_LOTE_CMD_INS"), "INSERT", "NOVAS", QStringLiteral("FN_TOTAL_LOTE_INS")),
        funcao(QStringLiteral("FN_TOTAL_LOTE_DEL"),
               QStringLiteral("  UPDATE KARVO_PEC.TOTAL_LOTE T SET QUANTIDADE = T.QUANTIDADE - X.Q,\n"
                              "    QUANTIDADE_PESADA = T.QUANTIDADE_PESADA - X.QP, PESO_TOTAL = T.PESO_TOTAL - X.P\n"
                              "    FROM (%1) X WHERE T.ID_LOTE_ABATE = X.ID_LOTE_ABATE;")
                   .arg(porLote(QStringLiteral("VELHAS")))),
        gatilho(QStringLiteral("TG_TOTAL_LOTE_CMD_DEL"), "DELETE", "VELHAS", QStringLiteral("FN_TOTAL_LOTE_DEL")),
    };
}

// Lists the tables in an order in which they can be created one after the other: a table named in
// references() stands above the table that refers to it. A new table belongs below its parents,
// and a change for databases already in use needs a version of its own, through added(), since()
// or the version of an index or trigger.
Definition build()
{
    Definition def;
    // Copies the finished table. The builder is a temporary that lives until the end of the
    // statement, which is long enough for the chained references to it.
    auto add = [&def](const TableBuilder& b) { def.tables.append(b.table()); };
    const QString K = QStringLiteral("KARVO"), PEC = QStringLiteral("KARVO_PEC"), MAT = QStringLiteral("KARVO_MAT"),
                  VEN = QStringLiteral("KARVO_VEN"), FIS = QStringLiteral("KARVO_FIS"),
                  PCP = QStringLiteral("KARVO_PCP");

    // ---- KARVO: configuration, audit, and our own server's tables ----
    add(TableBuilder(K, QStringLiteral("CONFIG_KARVO"),
                     QStringLiteral("VERSAO_CONTROLE_ESTOQUE N, GERAR_ESTOQUE_ABATE T1, ATIVA_LOG_AUDITORIA N")));
    // A plain list of entries without a key, so equal entries may stand side by side. The index on
    // DATA serves reading by period.
    add(TableBuilder(K, QStringLiteral("LOG_KARVO"),
                     QStringLiteral("USUARIO T60, DATA D, FORM T100, ACTION T60, OBSERVACAO T4000"))
            .index(QStringLiteral("IX_LOG_KARVO_DATA"), QStringLiteral("DATA")));
    add(TableBuilder(K, QStringLiteral("KARVO_ROLE"), QStringLiteral("ROLE_NAME T60, PASSWORD_HASH T200"))
            .key(QStringLiteral("ROLE_NAME")));
    // The pair is the key: a user may have several companies, but each of them once. As key
    // columns both become NOT NULL, although the spec has no "!".
    add(TableBuilder(K, QStringLiteral("USUARIO_EMPRESA"), QStringLiteral("USUARIO T60, CODIGO_EMPRESA N"))
            .key(QStringLiteral("USUARIO, CODIGO_EMPRESA")));

    // ---- KARVO_FIS: companies and accounting inconsistencies ----
    add(TableBuilder(FIS, QStringLiteral("EMPRESA"),
                     QStringLiteral("CODIGO_EMPRESA N, RAZAO_SOCIAL T100, NOME_FANTASIA T60, CNPJ T20, LOGOTIPO B"))
            .key(QStringLiteral("CODIGO_EMPRESA")));
    add(TableBuilder(FIS, QStringLiteral("INCONSISTENCIA_CONTABILIZACAO"),
                     QStringLiteral("CODIGO_EMPRESA N, DATA D, CHAVE T100, ESPECIE T60, DOCUMENTO T60, "
                                    "DESCRICAO_ERRO T4000")));

    // ---- KARVO_VEN: entities, products, integration suppliers ----
    add(TableBuilder(VEN, QStringLiteral("ENTIDADE"), QStringLiteral("ID_ENTIDADE N, NOME T100, CNPJ_CPF T20"))
            .key(QStringLiteral("ID_ENTIDADE"))
            .sequence(QStringLiteral("SQ_ENTIDADE")));
    // No sequence here: whoever writes a product supplies its SEQUENCIAL_PRODUTO.
    add(TableBuilder(VEN, QStringLiteral("PRODUTO"),
                     QStringLiteral("SEQUENCIAL_PRODUTO N, CODIGO_PRODUTO T30, DESCRICAO T100, CONTA_CONTABIL T30"))
            .key(QStringLiteral("SEQUENCIAL_PRODUTO")));
    // The index makes the search by CNPJ quick but is not unique, so a search may find more than
    // one supplier.
    add(TableBuilder(VEN, QStringLiteral("FORNECEDOR_INTEGRACAO"),
                     QStringLiteral("ID_FORNECEDOR_INTEGRACAO N, DESCRICAO T100, CNPJ T20"))
            .key(QStringLiteral("ID_FORNECEDOR_INTEGRACAO"))
            .index(QStringLiteral("IX_FORNECEDOR_INTEGRACAO_CNPJ"), QStringLiteral("CNPJ")));

    // ---- KARVO_MAT: suppliers, warehouses and the cold store ----
    add(TableBuilder(MAT, QStringLiteral("FORNECEDOR"),
                     QStringLiteral("CODIGO_FORNECEDOR N, RAZAO_SOCIAL T100, CGC T20"))
            .key(QStringLiteral("CODIGO_FORNECEDOR"))
            .index(QStringLiteral("IX_FORNECEDOR_CGC"), QStringLiteral("CGC")));
    // Created as a table like the others, whatever its prefix suggests, and placed above
    // ENDERECO_ALMOXARIFADO, which refers to it.
    add(TableBuilder(MAT, QStringLiteral("V_ALMOXARIFADO"),
                     QStringLiteral("CODIGO_ALMOXARIFADO N, CODIGO_EMPRESA N, DESCRICAO T100"))
            .key(QStringLiteral("CODIGO_ALMOXARIFADO"))
            .index(QStringLiteral("IX_V_ALMOXARIFADO_EMPRESA"), QStringLiteral("CODIGO_EMPRESA")));
    add(TableBuilder(MAT, QStringLiteral("CAMARA"),
                     QStringLiteral("ID_CAMARA N, DESCRICAO T100, TIPO_CAMARA T1, ATIVO N, CAPACIDADE N, "
                                    "SEQUENCIA_ARMAZENAGEM N"))
            .key(QStringLiteral("ID_CAMARA")));
    // Both references may be null, as neither column has "!": an address can stand without a
    // warehouse or without a chamber. Each reference column has its own index, which also helps
    // when a parent row is deleted and the engine looks for rows that refer to it.
    add(TableBuilder(MAT, QStringLiteral("ENDERECO_ALMOXARIFADO"),
                     QStringLiteral("ID_ENDERECO_ALMOXARIFADO N, DESCRICAO T100, BUSCA T30, CODIGO_ALMOXARIFADO N, "
                                    "ID_CAMARA N, TIPO_ENDERECO T1, NUMERO_POSICOES N, ALOCADO N, MODO_ARMAZENAGEM T1, "
                                    "PERMITE_MISTURAR_PRODUTOS N, ATIVO N, SITUACAO T1"))
            .key(QStringLiteral("ID_ENDERECO_ALMOXARIFADO"))
            .sequence(QStringLiteral("SQ_ENDERECO_ALMOXARIFADO"))
            .references(QStringLiteral("CODIGO_ALMOXARIFADO"), QStringLiteral("V_ALMOXARIFADO"))
            .references(QStringLiteral("ID_CAMARA"), QStringLiteral("CAMARA"))
            .index(QStringLiteral("IX_ENDERECO_ALMOX_CAMARA"), QStringLiteral("ID_CAMARA"))
            .index(QStringLiteral("IX_ENDERECO_ALMOX_ALMOXARIFADO"), QStringLiteral("CODIGO_ALMOXARIFADO")));
    add(TableBuilder(MAT, QStringLiteral("MOTIVO_BLOQUEIO_ENDERECO"),
                     QStringLiteral("ID_MOTIVO_BLOQUEIO_ENDERECO N, DESCRICAO T100"))
            .key(QStringLiteral("ID_MOTIVO_BLOQUEIO_ENDERECO")));
    // The history has no key, so one address can have many entries. The index leads with the
    // address and continues with the date, which gives the entries of an address in order of time
    // without sorting.
    add(TableBuilder(MAT, QStringLiteral("HISTORICO_BLOQUEIO_ENDERECO"),
                     QStringLiteral("ID_ENDERECO_ALMOXARIFADO N!, ID_MOTIVO_BLOQUEIO_ENDERECO N, TIPO T1, DATA D, "
                                    "USUARIO T60, OBSERVACAO T500"))
            .references(QStringLiteral("ID_ENDERECO_ALMOXARIFADO"), QStringLiteral("ENDERECO_ALMOXARIFADO"))
            .references(QStringLiteral("ID_MOTIVO_BLOQUEIO_ENDERECO"), QStringLiteral("MOTIVO_BLOQUEIO_ENDERECO"))
            .index(QStringLiteral("IX_HIST_BLOQUEIO_ENDERECO"), QStringLiteral("ID_ENDERECO_ALMOXARIFADO, DATA")));

    // ---- KARVO_PCP: production ----
    add(TableBuilder(PCP, QStringLiteral("LINHA_PRODUCAO"),
                     QStringLiteral("ID_LINHA_PRODUCAO N, DESCRICAO T100, CODIGO_ALMOXARIFADO_PRODUCAO N"))
            .key(QStringLiteral("ID_LINHA_PRODUCAO")));
    // Settings belong to a workstation within a company, so the same ESTACAO may appear under two
    // companies. The table is of version 1 and FORMATO_QUADRO of version 4: a new database gets
    // the column in that step too, not with the table.
    add(TableBuilder(PCP, QStringLiteral("PARAMETRO_BALANCA"),
                     QStringLiteral("CODIGO_EMPRESA N, ESTACAO T60, DESCRICAO T100, PORTA T20, VELOCIDADE N, "
                                    "CASAS_DECIMAIS N"))
            .key(QStringLiteral("CODIGO_EMPRESA, ESTACAO"))
            // The frames the scale sends ("ascii", "stx"); null: the workstation has no scale.
            .added(kVersaoBalanca, QStringLiteral("FORMATO_QUADRO T10")));
    // ID_CARCACA_PESAGEM points to a table in KARVO_PEC, and foreign keys stay within one schema,
    // so none is declared. The database therefore does not remove these rows when the weighing
    // goes; code that deletes weighings has to bear that in mind.
    add(TableBuilder(PCP, QStringLiteral("QUARTEIO_CARCACA"),
                     QStringLiteral("ID_QUARTEIO_CARCACA N, ID_CARCACA_PESAGEM N!, BANDA T1, PECA T1, PESO N, "
                                    "SEQUENCIAL_PRODUTO N, VIRTUAL N, DATA D"))
            .key(QStringLiteral("ID_QUARTEIO_CARCACA"))
            .sequence(QStringLiteral("SQ_QUARTEIO_CARCACA"))
            .index(QStringLiteral("IX_QUARTEIO_CARCACA_PESAGEM"), QStringLiteral("ID_CARCACA_PESAGEM")));

    // ---- KARVO_PEC: reference tables ----
    add(TableBuilder(PEC, QStringLiteral("ESPECIE_GADO"),
                     QStringLiteral("ID_ESPECIE_GADO N, DESCRICAO T100, ATIVO N, SEQUENCIAL_PRODUTO N, SEXO T1"))
            .key(QStringLiteral("ID_ESPECIE_GADO")));
    // The index starts with the species and goes on with the company, so it serves a search by
    // species alone or by both, but hardly one by company alone.
    add(TableBuilder(PEC, QStringLiteral("CLASSIFICACAO_PESAGEM"),
                     QStringLiteral("ID_CLASSIFICACAO_PESAGEM N, DESCRICAO T100, ID_ESPECIE_GADO N, PESO_INICIAL N, "
                                    "PESO_FINAL N, ATIVO N, CODIGO_EMPRESA N"))
            .key(QStringLiteral("ID_CLASSIFICACAO_PESAGEM"))
            .sequence(QStringLiteral("SQ_CLASSIFICACAO_PESAGEM"))
            .references(QStringLiteral("ID_ESPECIE_GADO"), QStringLiteral("ESPECIE_GADO"))
            .index(QStringLiteral("IX_CLASSIF_PESAGEM_ESPECIE"), QStringLiteral("ID_ESPECIE_GADO, CODIGO_EMPRESA")));
    add(TableBuilder(PEC, QStringLiteral("TIPIFICACAO_GADO"),
                     QStringLiteral("ID_TIPIFICACAO_GADO N, DESCRICAO T100, SIGLA T10, GERA_QUARTEIO_VIRTUAL N"))
            .key(QStringLiteral("ID_TIPIFICACAO_GADO")));
    add(TableBuilder(PEC, QStringLiteral("TIPIFICACAO_CARCACA"),
                     QStringLiteral("ID_TIPIFICACAO_CARCACA N, DESCRICAO T100"))
            .key(QStringLiteral("ID_TIPIFICACAO_CARCACA")));
    add(TableBuilder(PEC, QStringLiteral("QUALIDADE_CARCACA"), QStringLiteral("ID_QUALIDADE_CARCACA N, DESCRICAO T100"))
            .key(QStringLiteral("ID_QUALIDADE_CARCACA")));
    add(TableBuilder(PEC, QStringLiteral("OCORRENCIA_ABATE"), QStringLiteral("ID_OCORRENCIA_ABATE N, DESCRICAO T100"))
            .key(QStringLiteral("ID_OCORRENCIA_ABATE")));
    // ID_IDADE is the key other tables store, while CODIGO_IDADE is a separate number with an
    // index that does not enforce uniqueness.
    add(TableBuilder(PEC, QStringLiteral("IDADE"),
                     QStringLiteral("ID_IDADE N, CODIGO_IDADE N, DESCRICAO T100, MESES_INICIO N, MESES_FIM N"))
            .key(QStringLiteral("ID_IDADE"))
            .index(QStringLiteral("IX_IDADE_CODIGO"), QStringLiteral("CODIGO_IDADE")));
    // With the company as the key there is at most one row per company. The other columns may be
    // null, so a reader must be ready for a parameter that was not set.
    add(TableBuilder(PEC, QStringLiteral("PARAMETROS"),
                     QStringLiteral("CODIGO_EMPRESA N, CODIGO_ALMOXARIFADO_PADRAO N, CODIGO_TIPO_MOVIMENTACAO N, "
                                    "UTILIZA_END_CLASS_FINAL N, PERC_DESCONTO_ACERTO_PRECO N, "
                                    "UTILIZA_DESCONTO_DEFAULT_PRECO N, INFORMAR_ANIMAIS_MORTOS N, "
                                    "UTILIZA_DESCLASSIFICACAO_BANDA N, TARA_PESAGEM_CARCACA N, TIPIFICACAO_MORTOS N, "
                                    "TIPIFICACAO_SEQUESTRO N"))
            .key(QStringLiteral("CODIGO_EMPRESA")));

    // ---- KARVO_PEC: purchase, receipt, lots and their schedule ----
    add(TableBuilder(PEC, QStringLiteral("ORDEM_COMPRA_GADO"),
                     QStringLiteral("ID_ORDEM_COMPRA_GADO N, CODIGO_EMPRESA N, ID_ENTIDADE_PROPRIETARIO N, "
                                    "ID_LINHA_PRODUCAO N, DATA D, PRECO_KG N"))
            .key(QStringLiteral("ID_ORDEM_COMPRA_GADO"))
            .sequence(QStringLiteral("SQ_ORDEM_COMPRA_GADO"))
            .index(QStringLiteral("IX_ORDEM_COMPRA_GADO_EMPRESA"), QStringLiteral("CODIGO_EMPRESA")));
    // A receipt must name its purchase order, since the column has "!". The order table stands
    // above for the same reason.
    add(TableBuilder(
            PEC, QStringLiteral("RECEBIMENTO_GADO"),
            QStringLiteral("ID_RECEBIMENTO_GADO N, ID_ORDEM_COMPRA_GADO N!, ID_ENTIDADE_PROPRIETARIO N, DATA D"))
            .key(QStringLiteral("ID_RECEBIMENTO_GADO"))
            .sequence(QStringLiteral("SQ_RECEBIMENTO_GADO"))
            .references(QStringLiteral("ID_ORDEM_COMPRA_GADO"), QStringLiteral("ORDEM_COMPRA_GADO"))
            .index(QStringLiteral("IX_RECEBIMENTO_GADO_ORDEM"), QStringLiteral("ID_ORDEM_COMPRA_GADO")));
    add(TableBuilder(
            PEC, QStringLiteral("ITEM_RECEBIMENTO_GADO"),
            QStringLiteral("ID_ITEM_RECEBIMENTO_GADO N, ID_RECEBIMENTO_GADO N!, ID_ESPECIE_GADO N, QUANTIDADE N"))
            .key(QStringLiteral("ID_ITEM_RECEBIMENTO_GADO"))
            .sequence(QStringLiteral("SQ_ITEM_RECEBIMENTO_GADO"))
            .references(QStringLiteral("ID_RECEBIMENTO_GADO"), QStringLiteral("RECEBIMENTO_GADO"))
            .index(QStringLiteral("IX_ITEM_RECEBIMENTO_RECEB"), QStringLiteral("ID_RECEBIMENTO_GADO")));
    // DAY(DATA) is kept as text among the index columns and is an expression, not a column, so
    // looking it up with Table::column() gives null. The order may be null here, unlike in
    // RECEBIMENTO_GADO. The triggers read DATA from this table for the slaughter record.
    add(TableBuilder(PEC, QStringLiteral("LOTE_ABATE"),
                     QStringLiteral("ID_LOTE_ABATE N, ID_ORDEM_COMPRA_GADO N, NUMERO_LOTE N, SEQUENCIA N, DATA D, "
                                    "DATA_ENCERRAMENTO D, USUARIO_ENCERRAMENTO T60, PESAGENS_IMPORTADAS N, "
                                    "DATA_LIBERACAO_FAT D, DATA_INICIO D, DATA_FIM D, QTDE_MORTOS_VIAGEM N, "
                                    "QTDE_MORTOS_SEQUESTRO N"))
            .key(QStringLiteral("ID_LOTE_ABATE"))
            .sequence(QStringLiteral("SQ_LOTE_ABATE"))
            .references(QStringLiteral("ID_ORDEM_COMPRA_GADO"), QStringLiteral("ORDEM_COMPRA_GADO"))
            .index(QStringLiteral("IX_LOTE_ABATE_DATA"), QStringLiteral("DATA"))
            .index(QStringLiteral("IX_LOTE_ABATE_DIA"), QStringLiteral("DAY(DATA)"))
            .index(QStringLiteral("IX_LOTE_ABATE_ORDEM"), QStringLiteral("ID_ORDEM_COMPRA_GADO")));
    // The schedule: heads of a receipt item going into a lot, pen by pen.
    add(TableBuilder(PEC, QStringLiteral("LOTE_ABATE_CURRAL"),
                     QStringLiteral("ID_LOTE_ABATE N!, ID_ITEM_RECEBIMENTO_GADO N!, ID_CURRAL N, QUANTIDADE N, "
                                    "QUANTIDADE_MORTO N"))
            .references(QStringLiteral("ID_LOTE_ABATE"), QStringLiteral("LOTE_ABATE"))
            .references(QStringLiteral("ID_ITEM_RECEBIMENTO_GADO"), QStringLiteral("ITEM_RECEBIMENTO_GADO"))
            .index(QStringLiteral("IX_LOTE_ABATE_CURRAL_LOTE"), QStringLiteral("ID_LOTE_ABATE"))
            .index(QStringLiteral("IX_LOTE_ABATE_CURRAL_ITEM"), QStringLiteral("ID_ITEM_RECEBIMENTO_GADO")));

    // ---- KARVO_PEC: weighings and slaughter records ----
    add(TableBuilder(
            PEC, QStringLiteral("CARCACA_PESAGEM"),
            QStringLiteral("ID_CARCACA_PESAGEM N, ID_LOTE_ABATE N!, CARCACA1 N, PESO1 N, CARCACA2 N, PESO2 N, "
                           "ID_ESPECIE_GADO N, ID_CLASSIFICACAO_PESAGEM N, ID_QUALIDADE_CARCACA N, "
                           "ID_QUALIDADE_CARCACA_B N, ID_TIPIFICACAO_GADO N, ID_TIPIFICACAO_GADO_B N, "
                           "ID_TIPIFICACAO_CARCACA N, ID_ENDERECO_ALMOXARIFADO N, ID_ENDERECO_ALMOXARIFADO_B N, "
                           "ID_OCORRENCIA_ABATE N, ID_IDADE N, ORIGEM T1, MODIFICADO N, TARA N, "
                           "NOME_TERMINAL T60, PERCENTUAL_DESCONTO_PESO N, LIBERADO_ENTRADA N, DATA_BAIXA D"))
            .key(QStringLiteral("ID_CARCACA_PESAGEM"))
            .sequence(QStringLiteral("SQ_CARCACA_PESAGEM"))
            .references(QStringLiteral("ID_LOTE_ABATE"), QStringLiteral("LOTE_ABATE"))
            .index(QStringLiteral("IX_CARCACA_PESAGEM_LOTE"), QStringLiteral("ID_LOTE_ABATE"))
            // The address rules count the weighings at an address, as half A or as half B.
            .index(QStringLiteral("IX_CARCACA_PESAGEM_ENDERECO"), QStringLiteral("ID_ENDERECO_ALMOXARIFADO"))
            .index(QStringLiteral("IX_CARCACA_PESAGEM_ENDERECO_B"), QStringLiteral("ID_ENDERECO_ALMOXARIFADO_B"))
            // Generation numbers a lot's next halves from the highest of each.
            .index(QStringLiteral("IX_CARCACA_PESAGEM_LOTE_CARCACA1"), QStringLiteral("ID_LOTE_ABATE, CARCACA1"), 3)
            .index(QStringLiteral("IX_CARCACA_PESAGEM_LOTE_CARCACA2"), QStringLiteral("ID_LOTE_ABATE, CARCACA2"), 3));
    // How each written half weight came in: from the scale (with the frame it sent) or typed.
    // Kept when the weighing is deleted: it answers disputes over what was paid.
    add(TableBuilder(PEC, QStringLiteral("CAPTURA_PESO"),
                     QStringLiteral("ID_CAPTURA_PESO N, ID_CARCACA_PESAGEM N!, CAMPO T10, ORIGEM T1, PESO N, "
                                    "QUADRO T200, DATA D, ESTACAO T60, USUARIO T60"))
            .key(QStringLiteral("ID_CAPTURA_PESO"))
            .sequence(QStringLiteral("SQ_CAPTURA_PESO"))
            .index(QStringLiteral("IX_CAPTURA_PESO_CARCACA"), QStringLiteral("ID_CARCACA_PESAGEM"), kVersaoBalanca)
            .since(kVersaoBalanca));
    // Cold weights of the halves, weighed again in the cold store after chilling: every reading is
    // kept, the last of each half current (ATUAL = 1). Kept when the weighing is deleted, as the
    // captured hot weights are.
    add(TableBuilder(PEC, QStringLiteral("PESAGEM_FRIA"),
                     QStringLiteral("ID_PESAGEM_FRIA N, ID_CARCACA_PESAGEM N!, ID_LOTE_ABATE N!, LADO T1!, CARCACA N, "
                                    "PESO N!, ORIGEM T1, QUADRO T200, DATA D, ESTACAO T60, USUARIO T60, ATUAL N!"))
            .key(QStringLiteral("ID_PESAGEM_FRIA"))
            .sequence(QStringLiteral("SQ_PESAGEM_FRIA"))
            .index(QStringLiteral("IX_PESAGEM_FRIA_CARCACA"), QStringLiteral("ID_CARCACA_PESAGEM, LADO, ATUAL"),
                   kVersaoPesagemFria)
            .index(QStringLiteral("IX_PESAGEM_FRIA_LOTE"), QStringLiteral("ID_LOTE_ABATE, ATUAL"), kVersaoPesagemFria)
            .since(kVersaoPesagemFria));
    // The key is also the reference to the weighing, so a weighing has at most one record, and the
    // cascade takes the record away with it; that is why no trigger handles its deletion. The two
    // DATA_PESAGEM columns and SEQUENCIA_ABATE are not filled by the triggers and start out null.
    // The table must follow CARCACA_PESAGEM, to which it refers.
    add(TableBuilder(
            PEC, QStringLiteral("REGISTRO_ABATE"),
            QStringLiteral("ID_CARCACA_PESAGEM N, ID_LOTE_ABATE N, DATA_ABATE D, ID_ENDERECO_ALMOXARIFADO N, "
                           "ID_ENDERECO_ALMOXARIFADO_B N, ID_QUALIDADE N, ID_ESPECIE N, ID_TIPIFICACAO N, "
                           "ID_TIPIFICACAO_B N, DATA_PESAGEM_BANDA_A D, DATA_PESAGEM_BANDA_B D, SEQUENCIA_ABATE N"))
            .key(QStringLiteral("ID_CARCACA_PESAGEM"))
            .references(QStringLiteral("ID_CARCACA_PESAGEM"), QStringLiteral("CARCACA_PESAGEM"), true)
            .index(QStringLiteral("IX_REGISTRO_ABATE_ENDERECO"),
                   QStringLiteral("ID_ENDERECO_ALMOXARIFADO, DAY(DATA_ABATE)"))
            .index(QStringLiteral("IX_REGISTRO_ABATE_LOTE"), QStringLiteral("ID_LOTE_ABATE")));
    // Without a key a lot may have several price rows, for instance of different dates, and a
    // reader must choose among them.
    add(TableBuilder(PEC, QStringLiteral("PRECO_LOTE_ABATE"),
                     QStringLiteral("ID_LOTE_ABATE N!, CODIGO_EMPRESA N, QTDE_CABECAS N, PESO_TOTAL N, PRECO_KG N, "
                                    "VALOR_TOTAL N, DATA D"))
            .references(QStringLiteral("ID_LOTE_ABATE"), QStringLiteral("LOTE_ABATE"))
            .index(QStringLiteral("IX_PRECO_LOTE_ABATE_LOTE"), QStringLiteral("ID_LOTE_ABATE")));

    // ---- KARVO_PEC: settlements ----
    add(TableBuilder(PEC, QStringLiteral("ACERTO"),
                     QStringLiteral("ID_ACERTO N, CODIGO_EMPRESA N, ID_ENTIDADE N, DATA D, ENCERRADO N, CANCELADO N"))
            .key(QStringLiteral("ID_ACERTO"))
            .sequence(QStringLiteral("SQ_ACERTO")));
    // A lot enters a settlement once, but the key does not stop it from entering another
    // settlement. The key starts with ID_ACERTO, so finding the settlements of a lot needs the
    // separate index on ID_LOTE_ABATE.
    add(TableBuilder(PEC, QStringLiteral("ACERTO_LOTE"), QStringLiteral("ID_ACERTO N, ID_LOTE_ABATE N"))
            .key(QStringLiteral("ID_ACERTO, ID_LOTE_ABATE"))
            .references(QStringLiteral("ID_ACERTO"), QStringLiteral("ACERTO"))
            .references(QStringLiteral("ID_LOTE_ABATE"), QStringLiteral("LOTE_ABATE"))
            .index(QStringLiteral("IX_ACERTO_LOTE_LOTE"), QStringLiteral("ID_LOTE_ABATE")));

    // ---- KARVO_PEC: chamber openings (the chamber itself is in KARVO_MAT, so no foreign key) ----
    add(TableBuilder(PEC, QStringLiteral("HISTORICO_ABERTURA_CAMARA"),
                     QStringLiteral("ID_CAMARA N!, DATA_ABATE D!, LIBERADA N, DATA_LIBERACAO D, USUARIO T60"))
            .index(QStringLiteral("IX_HIST_ABERTURA_CAMARA"), QStringLiteral("ID_CAMARA, DATA_ABATE")));

    // ---- KARVO_PEC: import layouts, age classes and the suppliers' code mappings ----
    add(TableBuilder(PEC, QStringLiteral("IMPORTACAO_CARCACA"),
                     QStringLiteral("ID_IMPORTACAO_CARCACA N, CODIGO_EMPRESA N, FORMATO_ARQUIVO T1, "
                                    "VALIDAR_QUANTIDADE_CABECAS N, ID_ESPECIE_PADRAO N, ID_TIPIFICACAO_GADO_PADRAO N, "
                                    "ID_TIPIFICACAO_CARCACA_PADRAO N, ID_QUALIDADE_PADRAO N, ID_IDADE_PADRAO N, "
                                    "ID_ENDERECO_PADRAO N, CODIGO_FORNECEDOR N, IDADE_MESES_ABAIXO N, ID_IDADE N, "
                                    "FEMEA_MESES_ACIMA N, ID_ESPECIE_FEMEA_REC_IDADE N, ID_ESPECIE_FEMEA N, "
                                    "MACHO_MESES_ACIMA N, ID_ESPECIE_MACHO_REC_IDADE N, ID_ESPECIE_MACHO N"))
            .key(QStringLiteral("ID_IMPORTACAO_CARCACA"))
            .sequence(QStringLiteral("SQ_IMPORTACAO_CARCACA"))
            .index(QStringLiteral("IX_IMPORTACAO_CARCACA_EMPRESA"), QStringLiteral("CODIGO_EMPRESA")));
    // The fields belong to their layout and are deleted with it through the cascade. The index
    // finds the fields of one layout, as the key is a number of its own.
    add(TableBuilder(PEC, QStringLiteral("IMPORTACAO_CARCACA_CAMPOS"),
                     QStringLiteral("ID_IMPORTACAO_CARCACA_CAMPOS N, ID_IMPORTACAO_CARCACA N!, IMPORTAR N, "
                                    "NOME_CAMPO T60, POSICAO_CSV N, POSICAO_INICIAL N, POSICAO_FINAL N"))
            .key(QStringLiteral("ID_IMPORTACAO_CARCACA_CAMPOS"))
            .sequence(QStringLiteral("SQ_IMPORTACAO_CARCACA_CAMPOS"))
            .references(QStringLiteral("ID_IMPORTACAO_CARCACA"), QStringLiteral("IMPORTACAO_CARCACA"), true)
            .index(QStringLiteral("IX_IMPORTACAO_CAMPOS_LAYOUT"), QStringLiteral("ID_IMPORTACAO_CARCACA")));

    // The suppliers' codes are numbers; the import binds the file's text and the engines compare
    // it as a number, which also makes 7 and 007 the same code.
    struct Mapping {
        // Name without schema; it also forms the name of the index.
        const char* table;
        // Column that holds the supplier's own code.
        const char* origem;
        // Column that holds the matching key of the module; it may be null, unlike the other two
        // columns.
        const char* id;
    };
    static const Mapping mappings[] = {
        {"ESPECIE_GADO_INTEGRA", "ID_ESPECIE_GADO_ORIGEM", "ID_ESPECIE_GADO"},
        {"TIPIFICACAO_GADO_INTEGRA", "ID_TIPIFICACAO_GADO_ORIGEM", "ID_TIPIFICACAO_GADO"},
        {"TIPIFICACAO_CARCACA_INTEGRA", "ID_TIPIFICACAO_CARCACA_ORIGEM", "ID_TIPIFICACAO_CARCACA"},
        {"QUALIDADE_CARCACA_INTEGRA", "ID_QUALIDADE_CARCACA_ORIGEM", "ID_QUALIDADE_CARCACA"},
        {"IDADE_INTEGRA", "ID_IDADE_ORIGEM", "ID_IDADE"},
    };
    // The five tables differ only in names. The first entry gives "ID_FORNECEDOR_INTEGRACAO N!,
    // ID_ESPECIE_GADO_ORIGEM N!, ID_ESPECIE_GADO N" and the index IX_ESPECIE_GADO_INTEGRA. That
    // index holds supplier and foreign code, the two values known when a code is looked up.
    // Another mapping needs just one more entry above.
    for (const Mapping& m : mappings) {
        const QString table = QLatin1String(m.table);
        add(TableBuilder(PEC, table,
                         QStringLiteral("ID_FORNECEDOR_INTEGRACAO N!, %1 N!, %2 N")
                             .arg(QLatin1String(m.origem), QLatin1String(m.id)))
                .index(QStringLiteral("IX_") + table,
                       QStringLiteral("ID_FORNECEDOR_INTEGRACAO, %1").arg(QLatin1String(m.origem))));
    }

    // The function itself is stored, without a call, so its SQL is made when a database of a known
    // dialect needs it. Version 1 matches the two tables the trigger works with.
    def.triggers.append(Trigger{PEC, QStringLiteral("TG_CARCACA_PESAGEM_REGISTRO"), QStringLiteral("CARCACA_PESAGEM"),
                                1, registroAbateTrigger});

    // ---- version 2: what each address holds, kept by the database ----
    add(TableBuilder(PEC, QStringLiteral("CONTAGEM_ENDERECO"),
                     QStringLiteral("ID_ENDERECO_ALMOXARIFADO N, QUANTIDADE N!"))
            .key(QStringLiteral("ID_ENDERECO_ALMOXARIFADO"))
            .since(2));
    // The name stands for a group: the statements create several triggers, whose names add a
    // suffix to it. They count what is written once they exist; weighings already there are not
    // counted by them.
    def.triggers.append(Trigger{PEC, QStringLiteral("TG_CONTAGEM_ENDERECO"), QStringLiteral("CARCACA_PESAGEM"), 2,
                                contagemEnderecoTriggers});

    // ---- version 3: each lot's totals, kept by the database ----
    add(TableBuilder(PEC, QStringLiteral("TOTAL_LOTE"),
                     QStringLiteral("ID_LOTE_ABATE N, QUANTIDADE N!, QUANTIDADE_PESADA N!, PESO_TOTAL N!"))
            .key(QStringLiteral("ID_LOTE_ABATE"))
            .since(3));
    // Of the same version as TOTAL_LOTE, because the triggers write to that table on every insert
    // of a weighing. As with the address counts, they cover only what is written after they were
    // made.
    def.triggers.append(
        Trigger{PEC, QStringLiteral("TG_TOTAL_LOTE"), QStringLiteral("CARCACA_PESAGEM"), 3, totalLoteTriggers});

    // ---- version 5: how each workstation prints the half-carcass labels ----
    add(TableBuilder(PCP, QStringLiteral("PARAMETRO_ETIQUETA"),
                     QStringLiteral("CODIGO_EMPRESA N, ESTACAO T60, SAIDA T1, DESTINO T200, LARGURA N, ALTURA N, "
                                    "IMPRIMIR_AO_PESAR N"))
            .key(QStringLiteral("CODIGO_EMPRESA, ESTACAO"))
            .since(kVersaoEtiqueta));

    // ---- version 6: on a server, a marked writer of many weighings gets statement triggers ----
    def.triggers.append(Trigger{PEC, QStringLiteral("TG_CARCACA_PESAGEM_CMD"), QStringLiteral("CARCACA_PESAGEM"),
                                kVersaoGatilhosPorComando, gatilhosPorComando});
    return def;
}

} // namespace

const Definition& definition()
{
    // Built once, on the first call, and C++ makes that start safe for several threads. Pointers
    // from table() and column() into it stay good for as long as the program runs, since the
    // object is const. If build() throws, nothing is kept and the next call builds again.
    static const Definition def = build();
    return def;
}

} // namespace karvo::server::schema
