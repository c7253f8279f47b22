// The module's schema on both engines: versions and stepwise migration, the trigger that makes a
// weighing's slaughter record, the indexes the screens' statements need, and the demo data with
// its sample weighing files.

#include "db/errors.h"
#include "db/query.h"
#include "server/demo.h"
#include "server/routines.h"
#include "server/schema.h"
#include "server/schema_def.h"
#include "../support/testdb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

namespace karvo {
namespace {

using namespace karvo::server;
using Binds = std::initializer_list<std::pair<const char*, Value>>;

// Holds the helpers the tests below share. They work on the connection db() gives and take
// parameters as pairs of name and value. MigrationStepsTest and DemoTest derive from it, so a
// change to a helper reaches the tests of all three.
class SchemaTest : public test::EngineTest {
protected:
    // Returns the first column of the first row, or NULL when no row matches, so a caller can't
    // tell a missing row from a stored NULL. A statement the engine refuses comes out as a
    // DbError, which some tests expect as proof that a table or column does not exist.
    Value scalar(const QString& sql, Binds binds = {})
    {
        Query q(db());
        q.setSql(sql);
        // The names are written without the colon that marks them in the SQL, so {"V", 5} fills
        // :V.
        for (const auto& [name, v] : binds)
            q.bind(QString::fromLatin1(name), v);
        q.open();
        return q.isEmpty() ? Value::null() : q.value(0);
    }
    // Executes a statement that returns no rows. It starts no transaction of its own, so a caller
    // that holds a Transaction decides whether the write is kept.
    void run(const QString& sql, Binds binds = {})
    {
        Query q(db());
        q.setSql(sql);
        for (const auto& [name, v] : binds)
            q.bind(QString::fromLatin1(name), v);
        q.execSql();
    }
    // The figure comes back as a double, which holds whole numbers of the size used here exactly,
    // so comparing it with an integer is exact. It also serves for aggregates such as MAX.
    double count(const QString& sql, Binds binds = {}) { return scalar(sql, binds).toNumber(); }
};

// ---- versions ----

TEST_P(SchemaTest, MigrateRecordsTheVersionAndASecondRunChangesNothing)
{
    EXPECT_EQ(installedSchemaVersion(db()), currentSchemaVersion());
    const double rows = count(QStringLiteral("SELECT COUNT(*) FROM KARVO.SCHEMA_VERSION"));
    // The version table keeps a row for each step run, and steps are numbered from 1 without gaps,
    // so its row count equals the version number: after step 3 it holds three rows.
    EXPECT_EQ(rows, currentSchemaVersion());
    // The fixture's database is already migrated, so this run must find nothing to do. A step run
    // again would show as an extra row in the version table or as an error from creating objects
    // that exist.
    migrate(db());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KARVO.SCHEMA_VERSION")), rows);
    EXPECT_EQ(installedSchemaVersion(db()), currentSchemaVersion());
}

TEST_P(SchemaTest, ADatabaseOfANewerProgramIsRefused)
{
    const int newer = currentSchemaVersion() + 1;
    // One more row with the next number is enough to make the database look newer, because the
    // installed version is read from this table. No schema object changes, so a refusal can come
    // only from comparing the numbers.
    run(QStringLiteral("INSERT INTO KARVO.SCHEMA_VERSION (VERSAO, DATA) VALUES (:V, :D)"),
        {{"V", newer}, {"D", QDateTime::currentDateTime()}});
    try {
        migrate(db());
        FAIL() << "a newer schema was accepted";
    } catch (const DbError& e) {
        // This handler stands before the one for Error so that a failure raised by the engine is
        // told apart from the refusal by the version check. Only the latter is the behaviour
        // wanted here.
        FAIL() << "refused by the engine, not by the version check: " << e.message().toStdString();
    } catch (const Error& e) {
        // The message has to name both versions, the database's and the program's, so that the
        // reader can see which of the two is behind.
        EXPECT_TRUE(e.message().contains(QString::number(newer))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QString::number(currentSchemaVersion()))) << e.message().toStdString();
    }
    // The refusal must leave the version table as it was, with the newer row still in it.
    EXPECT_EQ(installedSchemaVersion(db()), newer);
}

// Later versions: a column and an index added to an existing table by step 2, and a step that fails
// half-way, on an empty database.
// A schema whose file is gone (or emptied) must not be created again empty: the module would then
// write half of its data. The database is refused with what is missing, and nothing is written.
TEST_P(SchemaTest, AnIncompleteDatabaseIsRefusedNamingWhatIsMissing)
{
    // On PostgreSQL the schemas live inside one database, so the damage is a dropped schema, and
    // the check has to fire when another connection to that same database is opened.
    if (isPg()) {
        run(QStringLiteral("DROP SCHEMA KARVO_VEN CASCADE"));
        try {
            tdb().openAnother(QStringLiteral("incompleto"));
            ADD_FAILURE() << "a database without KARVO_VEN was opened";
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("o esquema KARVO_VEN não tem as tabelas")))
                << e.message().toStdString();
        }
        // What follows deals with the files of the embedded database, one for each schema, which
        // the server database does not have.
        return;
    }
    const QDir installed(tdb().spec().sqliteFolder);
    struct Case {
        QString file;
        // The two kinds of damage give different messages. A file that is missing is reported by
        // its name and schema, while a zero-byte file is a valid empty SQLite database that opens
        // without error and can be recognised only by the tables it lacks.
        bool emptied; // replaced by an empty file instead of removed
        QString named;
    };
    std::vector<Case> cases;
    // Each schema's file is its name in lower case with .db added, so KARVO_VEN gives karvo_ven.db
    // and the text "(esquema KARVO_VEN)".
    for (const QString& schema : schemaNames())
        cases.push_back({schema.toLower() + QStringLiteral(".db"), false, QStringLiteral("(esquema %1)").arg(schema)});
    cases.push_back({QStringLiteral("karvo_pec.db"), true, QStringLiteral("(esquema KARVO_PEC) não tem as tabelas")});
    cases.push_back({QStringLiteral("karvo.db"), true, QStringLiteral("(esquema KARVO) não tem as tabelas")});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString() + (c.emptied ? " emptied" : " removed"));
        // Each case damages a fresh copy, so one case's damage does not carry over into the next
        // and the fixture's own files stay whole. The copy is deleted at the end of the round.
        QTemporaryDir copy;
        for (const QString& f : installed.entryList({QStringLiteral("*.db")}, QDir::Files))
            ASSERT_TRUE(QFile::copy(installed.filePath(f), QDir(copy.path()).filePath(f)));
        const QString target = QDir(copy.path()).filePath(c.file);
        ASSERT_TRUE(QFile::remove(target));
        if (c.emptied) {
            // Opening for writing creates the file with no content, and the destructor closes it
            // before the database is opened.
            QFile empty(target);
            ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
        }
        ConnectionSpec spec;
        spec.sqliteFolder = copy.path();
        try {
            openConnection(spec, QStringLiteral("incompleto"));
            ADD_FAILURE() << "the database was opened";
            // Reached only when the refusal failed to happen. The connection is closed so that its
            // name is free again for the next case.
            closeConnection(QStringLiteral("incompleto"));
        } catch (const Error& e) {
            // The file name and the reason must stand next to each other with one space between,
            // as in "karvo_pec.db (esquema KARVO_PEC) não tem as tabelas".
            EXPECT_TRUE(e.message().contains(c.file + QChar(u' ') + c.named)) << e.message().toStdString();
        }
        // A refused connection must not stay registered with Qt, and the next case uses the same
        // name again.
        EXPECT_FALSE(QSqlDatabase::contains(QStringLiteral("incompleto")));
        // SQLite creates a missing file when it opens one for writing, which would leave an empty
        // schema behind. So a removed file must still be absent and an emptied one still present.
        EXPECT_EQ(QFileInfo::exists(target), c.emptied);
        // QFileInfo gives size 0 for a file that does not exist too, so the one check holds for
        // both kinds of damage.
        EXPECT_EQ(QFileInfo(target).size(), 0);
    }
}

// Write transactions on the embedded database start by taking the write lock at once; that must
// work across the schema files, and commit them together.
TEST_P(SchemaTest, AWriteTransactionTakesTheLockAtOnceAcrossSchemaFiles)
{
    // A plain BEGIN in SQLite takes no write lock until the first write, while BEGIN IMMEDIATE
    // takes it at the start. PostgreSQL has no such form and locks as it writes, so it gets the
    // plain one.
    const QString begin = isPg() ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE");
    // The statements go straight to the driver, so that the transaction starts and ends with
    // exactly the SQL given here.
    QSqlQuery q(tdb().connection());
    ASSERT_TRUE(q.exec(begin)) << q.lastError().text().toStdString();
    // The two inserts go to different schemas, which are two files on the embedded engine, and the
    // COMMIT at the end of the list must cover both.
    for (const QString& sql :
         {QStringLiteral("INSERT INTO KARVO_PEC.QUALIDADE_CARCACA (ID_QUALIDADE_CARCACA, DESCRICAO) VALUES (1, 'A')"),
          QStringLiteral("INSERT INTO KARVO.LOG_KARVO (USUARIO, ACTION) VALUES ('A', 'B')"), QStringLiteral("COMMIT")})
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KARVO.LOG_KARVO")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KARVO_PEC.QUALIDADE_CARCACA")), 1);
}

// Starts from a database without the module's schema, so that the tests can choose which steps to
// run and stop between them.
class MigrationStepsTest : public SchemaTest {
protected:
    bool wantsSchema() const override { return false; }
};

TEST_P(MigrationStepsTest, StepsRunInOrderEachInItsOwnTransaction)
{
    // The rest counts on starting from nothing. A database with the schema already in it would be
    // newer than step 1 and be refused.
    ASSERT_EQ(installedSchemaVersion(db()), 0);
    // One definition describes the table at both versions: ID and NOME belong to version 1, while
    // OBS and its index are marked with version 2. The steps hold it by reference, so it must live
    // as long as they are used.
    schema::Definition def;
    def.tables.append(schema::TableBuilder(QStringLiteral("KARVO"), QStringLiteral("TESTE_MIGRACAO"),
                                           QStringLiteral("ID N, NOME T20"))
                          .key(QStringLiteral("ID"))
                          .added(2, QStringLiteral("OBS T40"))
                          .index(QStringLiteral("IX_TESTE_MIGRACAO_OBS"), QStringLiteral("OBS"), 2));
    // The last argument picks the version whose objects are made, so step 1 creates the table
    // without OBS and step 2 adds the column and the index to it.
    const schema::Step step1{1, [&def](Database& d) { schema::createObjects(d, def, 1); }};
    const schema::Step step2{2, [&def](Database& d) { schema::createObjects(d, def, 2); }};
    // Creates a table and then throws, so the step has something to undo. Were it not in a
    // transaction of its own, TESTE_PARCIAL would remain after the failure.
    const schema::Step failing{3, [](Database& d) {
                                   d.execDirect(QStringLiteral("CREATE TABLE KARVO.TESTE_PARCIAL (X NUMERIC)"));
                                   throw Error(QStringLiteral("falha no meio do passo"));
                               }};

    schema::migrateWith(db(), {step1});
    EXPECT_EQ(installedSchemaVersion(db()), 1);
    // This row is written before the upgrade, so step 2 has to change the table in place. Dropping
    // and creating it again would lose the row.
    run(QStringLiteral("INSERT INTO KARVO.TESTE_MIGRACAO (ID, NOME) VALUES (:ID, :NOME)"),
        {{"ID", 1}, {"NOME", QStringLiteral("antes")}});
    EXPECT_THROW(scalar(QStringLiteral("SELECT OBS FROM KARVO.TESTE_MIGRACAO")), DbError);

    // Step 1 is in the list again but already installed, so only step 2 may run. Running step 1 a
    // second time would meet the existing table.
    schema::migrateWith(db(), {step1, step2});
    EXPECT_EQ(installedSchemaVersion(db()), 2);
    run(QStringLiteral("UPDATE KARVO.TESTE_MIGRACAO SET OBS = :OBS WHERE ID = :ID"),
        {{"OBS", QStringLiteral("depois")}, {"ID", 1}});
    // Joining with || gives NULL when either side is NULL, so the text "antes/depois" proves in
    // one go that the old value survived and the new column holds its own.
    EXPECT_EQ(scalar(QStringLiteral("SELECT NOME || '/' || OBS FROM KARVO.TESTE_MIGRACAO")).toText(),
              QStringLiteral("antes/depois"));

    EXPECT_THROW(schema::migrateWith(db(), {step1, step2, failing}), Error);
    // The failed step leaves no version row, so the database stands at 2 and the step can be tried
    // again later. Steps 1 and 2 are not undone with it.
    EXPECT_EQ(installedSchemaVersion(db()), 2);
    EXPECT_THROW(scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO.TESTE_PARCIAL")), DbError);

    // This database is now newer than a program that knows only step 1.
    EXPECT_THROW(schema::migrateWith(db(), {step1}), Error);
    EXPECT_EQ(installedSchemaVersion(db()), 2);
}

TEST_P(MigrationStepsTest, TheScaleStepAddsTheFrameFormatAsNoScaleAndTheCaptureRecord)
{
    const std::vector<schema::Step>& all = schema::steps();
    // Step n stands at position n - 1, so this range ends just before the step numbered
    // kVersaoBalanca. The slice depends on the list staying in order without gaps.
    const std::vector<schema::Step> before(all.begin(), all.begin() + (schema::kVersaoBalanca - 1));
    schema::migrateWith(db(), before);
    // A workstation as it is stored before the step, with no frame format, since that column does
    // not exist yet.
    run(QStringLiteral(
            "INSERT INTO KARVO_PCP.PARAMETRO_BALANCA (CODIGO_EMPRESA, ESTACAO, PORTA, VELOCIDADE, CASAS_DECIMAIS) "
            "VALUES (:E, :S, :P, 9600, 2)"),
        {{"E", 1}, {"S", QStringLiteral("LINHA1")}, {"P", QStringLiteral("COM1")}});
    // Confirms that the slice stopped early enough. If the capture table were here already, the
    // checks after the upgrade would prove nothing about the step.
    EXPECT_THROW(scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_PEC.CAPTURA_PESO")), DbError);

    // The full list goes on from where the slice ended, so the steps from kVersaoBalanca to the
    // last one run over a database that already holds data.
    schema::migrateWith(db(), all);
    EXPECT_EQ(installedSchemaVersion(db()), currentSchemaVersion());
    // An installed workstation keeps its port and has no scale until its format is set.
    EXPECT_TRUE(
        scalar(QStringLiteral("SELECT FORMATO_QUADRO FROM KARVO_PCP.PARAMETRO_BALANCA WHERE ESTACAO = 'LINHA1'"))
            .isNull());
    EXPECT_EQ(scalar(QStringLiteral("SELECT PORTA FROM KARVO_PCP.PARAMETRO_BALANCA WHERE ESTACAO = 'LINHA1'")).toText(),
              QStringLiteral("COM1"));
    // The step must bring the sequence along with the table, as the key of the new record is drawn
    // from it.
    const double id = nextval(db(), QStringLiteral("KARVO_PEC.SQ_CAPTURA_PESO"));
    run(QStringLiteral(
            "INSERT INTO KARVO_PEC.CAPTURA_PESO (ID_CAPTURA_PESO, ID_CARCACA_PESAGEM, CAMPO, ORIGEM, PESO, QUADRO) "
            "VALUES (:I, 7, 'PESO1', 'B', 245.5, '<STX>')"),
        {{"I", id}});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KARVO_PEC.CAPTURA_PESO WHERE ID_CARCACA_PESAGEM = 7")), 1);
}

// ---- trigger ----

TEST_P(SchemaTest, AWeighingGetsItsSlaughterRecordWithTheLotsDateAndTakesItAlongWhenDeleted)
{
    // The insert of the weighing gives no date, so this value can reach the slaughter record only
    // by being looked up in the lot.
    const QDateTime dataLote(QDate(2024, 5, 20), QTime(0, 0));
    run(QStringLiteral("INSERT INTO KARVO_PEC.LOTE_ABATE (ID_LOTE_ABATE, DATA) VALUES (:L, :D)"),
        {{"L", 77}, {"D", dataLote}});
    // The ids that are copied differ from one another, so a trigger that mixes up two columns,
    // such as the addresses of halves A and B, fails the comparison below.
    run(QStringLiteral("INSERT INTO KARVO_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_LOTE_ABATE, ID_ESPECIE_GADO,"
                       " ID_QUALIDADE_CARCACA, ID_TIPIFICACAO_GADO, ID_TIPIFICACAO_GADO_B, ID_ENDERECO_ALMOXARIFADO,"
                       " ID_ENDERECO_ALMOXARIFADO_B, PESO1, PESO2)"
                       " VALUES (:ID, :L, :E, :Q, :T, :TB, :A, :B, :P1, :P2)"),
        {{"ID", 9001},
         {"L", 77},
         {"E", 3},
         {"Q", 2},
         {"T", 5},
         {"TB", 6},
         {"A", 41},
         {"B", 42},
         {"P1", 120.5},
         {"P2", 119.25}});

    Query r(db());
    r.setSql(QStringLiteral("SELECT * FROM KARVO_PEC.REGISTRO_ABATE WHERE ID_CARCACA_PESAGEM = :ID"));
    r.bindNumber(QStringLiteral("ID"), 9001);
    r.open();
    // The values are read from the current row further down, so the test stops here unless there
    // is exactly one.
    ASSERT_EQ(r.recordCount(), 1);
    EXPECT_EQ(r.value(QStringLiteral("DATA_ABATE")).toDateTime(), dataLote);
    // Several columns change name on the way: ID_ESPECIE_GADO is kept as ID_ESPECIE,
    // ID_QUALIDADE_CARCACA as ID_QUALIDADE and ID_TIPIFICACAO_GADO as ID_TIPIFICACAO. The lot and
    // the addresses keep theirs.
    const std::pair<const char*, double> expected[] = {
        {"ID_LOTE_ABATE", 77},
        {"ID_ESPECIE", 3},
        {"ID_QUALIDADE", 2},
        {"ID_TIPIFICACAO", 5},
        {"ID_TIPIFICACAO_B", 6},
        {"ID_ENDERECO_ALMOXARIFADO", 41},
        {"ID_ENDERECO_ALMOXARIFADO_B", 42},
    };
    for (const auto& [column, value] : expected)
        EXPECT_EQ(r.value(QLatin1String(column)).toNumber(), value) << column;
    r.close();

    run(QStringLiteral("DELETE FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_CARCACA_PESAGEM = :ID"), {{"ID", 9001}});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KARVO_PEC.REGISTRO_ABATE")), 0);
}

// ---- each lot's totals ----

// Per lot: what the database keeps and what a count over the lot's weighings gives, where they
// differ. A weighing's weight counts when both halves have one. Weights are compared to the
// millionth they are kept to: an embedded sum over floating point weights carries binary rounding
// in its last digits, which the kept total, rounded at each step, does not.
QString totaisDivergentes(Database& db)
{
    Query q(db);
    // Columns 1 to 3 are the kept figures and 4 to 6 the counted ones, in the same order. A sum
    // with a NULL half is NULL and COUNT skips it, while 0 + 0 counts as weighed. The outer join
    // with COALESCE lets a lot without a row of totals pass as zeros.
    q.setSql(QStringLiteral(
        "SELECT L.ID_LOTE_ABATE, COALESCE(T.QUANTIDADE, 0), COALESCE(T.QUANTIDADE_PESADA, 0), COALESCE(T.PESO_TOTAL, "
        "0),"
        "       (SELECT COUNT(*) FROM KARVO_PEC.CARCACA_PESAGEM C WHERE C.ID_LOTE_ABATE = L.ID_LOTE_ABATE),"
        "       (SELECT COUNT(C.PESO1 + C.PESO2) FROM KARVO_PEC.CARCACA_PESAGEM C WHERE C.ID_LOTE_ABATE = "
        "L.ID_LOTE_ABATE),"
        "       (SELECT COALESCE(SUM(C.PESO1 + C.PESO2), 0) FROM KARVO_PEC.CARCACA_PESAGEM C WHERE C.ID_LOTE_ABATE = "
        "L.ID_LOTE_ABATE)"
        "  FROM KARVO_PEC.LOTE_ABATE L LEFT JOIN KARVO_PEC.TOTAL_LOTE T ON T.ID_LOTE_ABATE = L.ID_LOTE_ABATE ORDER BY "
        "1"));
    q.open();
    QStringList out;
    // Column i is compared with column i + 3 after scaling to whole millionths, so 239.75 is
    // compared as 239750000. The message prints 17 significant digits, enough to show a difference
    // that shorter output would round away.
    for (q.first(); !q.eof(); q.next())
        for (int i = 1; i <= 3; ++i)
            if (std::llround(q.value(i).toNumber() * 1e6) != std::llround(q.value(i + 3).toNumber() * 1e6))
                out << QStringLiteral("lot %1 column %2: %3 kept, %4 counted")
                           .arg(q.value(0).toText())
                           .arg(i)
                           .arg(q.value(i).toNumber(), 0, 'g', 17)
                           .arg(q.value(i + 3).toNumber(), 0, 'g', 17);
    // The result is empty when the figures agree. Tests compare it with an empty string, so a
    // failure prints the lots and columns that differ.
    return out.join(QStringLiteral("; "));
}

TEST_P(SchemaTest, EachLotsTotalsFollowEveryWriteOfItsWeighings)
{
    for (int lote : {1, 2})
        run(QStringLiteral("INSERT INTO KARVO_PEC.LOTE_ABATE (ID_LOTE_ABATE, DATA) VALUES (:L, :D)"),
            {{"L", lote}, {"D", QDateTime(QDate(2024, 5, 20), QTime(8, 0))}});
    // Weights are put into the SQL as text, so that NULL can be given like a number and 120.1
    // reaches the engine as written, without passing through a double in the program.
    const auto pesagem = [](int id, int lote, const char* p1, const char* p2) {
        return QStringLiteral("INSERT INTO KARVO_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_LOTE_ABATE, PESO1, PESO2)"
                              " VALUES (%1, %2, %3, %4)")
            .arg(id)
            .arg(lote)
            .arg(QLatin1String(p1), QLatin1String(p2));
    };
    // Weights without an exact binary form: a running sum that drifts shows up as a difference.
    const struct {
        // Names the step in the failure message. The steps build on one another, so their order
        // matters: later ones change rows that earlier ones inserted.
        const char* passo;
        QString sql;
    } passos[] = {
        {"generated, not yet weighed", pesagem(1, 1, "0", "0")},
        {"halves not typed", pesagem(2, 1, "NULL", "NULL")},
        {"one half typed", pesagem(3, 1, "120.1", "NULL")},
        {"imported weights", pesagem(4, 1, "120.3", "119.7")},
        {"another lot", pesagem(5, 2, "99.9", "100.1")},
        {"type half A",
         QStringLiteral("UPDATE KARVO_PEC.CARCACA_PESAGEM SET PESO1 = 130.7 WHERE ID_CARCACA_PESAGEM = 1")},
        {"type half B",
         QStringLiteral("UPDATE KARVO_PEC.CARCACA_PESAGEM SET PESO2 = 131.1 WHERE ID_CARCACA_PESAGEM = 1")},
        {"complete a half-typed weighing",
         QStringLiteral("UPDATE KARVO_PEC.CARCACA_PESAGEM SET PESO2 = 0.3 WHERE ID_CARCACA_PESAGEM = 3")},
        {"clear a half",
         QStringLiteral("UPDATE KARVO_PEC.CARCACA_PESAGEM SET PESO1 = NULL WHERE ID_CARCACA_PESAGEM = 4")},
        {"retype the same weights",
         QStringLiteral("UPDATE KARVO_PEC.CARCACA_PESAGEM SET PESO1 = PESO1, PESO2 = PESO2")},
        {"every weight of a lot at once",
         QStringLiteral("UPDATE KARVO_PEC.CARCACA_PESAGEM SET PESO1 = PESO1 + 0.1 WHERE ID_LOTE_ABATE = 1")},
        {"moved to another lot",
         QStringLiteral("UPDATE KARVO_PEC.CARCACA_PESAGEM SET ID_LOTE_ABATE = 2 WHERE ID_CARCACA_PESAGEM = 3")},
        {"delete one", QStringLiteral("DELETE FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_CARCACA_PESAGEM = 1")},
        {"undo a lot's import", QStringLiteral("DELETE FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = 2")},
        {"weigh again in the emptied lot", pesagem(6, 2, "88.8", "77.7")},
    };
    // Checks after each statement, so the first step that breaks the totals is named. After
    // "complete a half-typed weighing", lot 1 has four weighings, three of them weighed: 261.8 +
    // 120.4 + 240 = 622.2. Clearing a half of weighing 4 then takes off its whole 240 and leaves
    // two weighed, with 382.2.
    for (const auto& p : passos) {
        run(p.sql);
        EXPECT_EQ(totaisDivergentes(db()), QString()) << p.passo;
    }
    // A write undone with its transaction undoes its totals too.
    {
        // The transaction is never committed, so it is undone when t goes out of scope. The inner
        // braces are needed to make that happen before the totals are compared.
        Transaction t(db());
        run(pesagem(7, 1, "150.2", "150.3"));
    }
    EXPECT_EQ(totaisDivergentes(db()), QString()) << "rolled back";
}

TEST_P(SchemaTest, AWriterOfManyWeighingsAtOnceKeepsRecordsCountsAndTotalsWhole)
{
    for (int lote : {1, 2})
        run(QStringLiteral("INSERT INTO KARVO_PEC.LOTE_ABATE (ID_LOTE_ABATE, DATA) VALUES (:L, :D)"),
            {{"L", lote}, {"D", QDateTime(QDate(2024, 5, 20), QTime(8, 0))}});
    // Row by row, then in a transaction marked as writing many at once (a server database then
    // works per statement): several weighings in one statement, one of them deleted again.
    for (const bool emBloco : {false, true}) {
        Transaction t(db());
        // The mark is set inside the transaction and before the first write, so that both the
        // insert and the delete below are handled in that way.
        if (emBloco)
            server::marcarEscritaEmBloco(db());
        // Keeps the keys of the two rounds apart: 1 to 5 in the first, 101 to 105 in the second.
        const int b = emBloco ? 100 : 0;
        // The five rows cover the cases that can go wrong together: both halves at one address, a
        // missing half, zero weights, an address on one side only, and a row with neither weight
        // nor address. They span two lots, so a handler for the whole statement has to group by
        // lot.
        run(QStringLiteral("INSERT INTO KARVO_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_LOTE_ABATE, PESO1, PESO2, "
                           "ID_ENDERECO_ALMOXARIFADO, ID_ENDERECO_ALMOXARIFADO_B) VALUES "
                           "(%1, 1, 120.1, 119.9, 501, 501), (%2, 1, 100.3, NULL, 501, 502), "
                           "(%3, 2, 0, 0, NULL, 503), (%4, 2, 99.7, 98.6, 502, NULL), (%5, 1, NULL, NULL, NULL, NULL)")
                .arg(b + 1)
                .arg(b + 2)
                .arg(b + 3)
                .arg(b + 4)
                .arg(b + 5));
        // Leaves three of the five weighings in each round. The rows removed are one with a single
        // half weighed and one with nothing filled in, so counts have to go down without any
        // change in weight.
        run(QStringLiteral("DELETE FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_CARCACA_PESAGEM IN (%1, %2)")
                .arg(b + 2)
                .arg(b + 5));
        t.commit();
    }
    EXPECT_EQ(totaisDivergentes(db()), QString());
    // Every weighing has its slaughter record with its lot's date, and no record outlives its weighing.
    EXPECT_EQ(
        tdb()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_PEC.CARCACA_PESAGEM C JOIN KARVO_PEC.REGISTRO_ABATE R "
                                   "ON R.ID_CARCACA_PESAGEM = C.ID_CARCACA_PESAGEM AND R.DATA_ABATE IS NOT NULL"))
            .toNumber(),
        6);
    // The count above joins records to weighings and this one does not. Six in both, from two
    // rounds of three, means no record is left from a deleted weighing.
    EXPECT_EQ(tdb().scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_PEC.REGISTRO_ABATE")).toNumber(), 6);
    // Each address holds what a count over the weighings gives (a weighing once per address).
    const auto lista = [&](const QString& sql) {
        // Turns a query of two columns into text such as "501:2 502:2", so that whole results can
        // be compared and a failure shows both in full.
        Query q(db());
        q.setSql(sql);
        q.open();
        QStringList out;
        for (q.first(); !q.eof(); q.next())
            out << q.value(0).toText() + QLatin1Char(':') + q.value(1).toText();
        return out.join(QLatin1Char(' '));
    };
    // UNION drops equal pairs of weighing and address, so a weighing with both halves at 501
    // counts once there. Rows with a count of zero are left out on the kept side, as an address
    // whose weighings were all deleted may still have one.
    EXPECT_EQ(
        lista(QStringLiteral("SELECT ID_ENDERECO_ALMOXARIFADO, QUANTIDADE FROM KARVO_PEC.CONTAGEM_ENDERECO "
                             "WHERE QUANTIDADE <> 0 ORDER BY 1")),
        lista(QStringLiteral("SELECT E, COUNT(*) FROM ("
                             " SELECT ID_CARCACA_PESAGEM, ID_ENDERECO_ALMOXARIFADO E FROM KARVO_PEC.CARCACA_PESAGEM"
                             "  WHERE ID_ENDERECO_ALMOXARIFADO IS NOT NULL UNION"
                             " SELECT ID_CARCACA_PESAGEM, ID_ENDERECO_ALMOXARIFADO_B FROM KARVO_PEC.CARCACA_PESAGEM"
                             "  WHERE ID_ENDERECO_ALMOXARIFADO_B IS NOT NULL) X GROUP BY E ORDER BY 1")));
    // Fixed figures guard against both queries being wrong in the same way. Address 501 has
    // weighings 1 and 101, 502 has 4 and 104 since 2 and 102 were deleted, and 503 has 3 and 103.
    EXPECT_EQ(lista(QStringLiteral("SELECT ID_ENDERECO_ALMOXARIFADO, QUANTIDADE FROM KARVO_PEC.CONTAGEM_ENDERECO "
                                   "WHERE QUANTIDADE <> 0 ORDER BY 1")),
              QStringLiteral("501:2 502:2 503:2"));
}

TEST_P(SchemaTest, AnUpgradedDatabaseTotalsWhatItsLotsAlreadyHold)
{
    // Lot 3 gets no weighings, to show that the upgrade writes totals only for lots that hold
    // some.
    for (int lote : {1, 2, 3})
        run(QStringLiteral("INSERT INTO KARVO_PEC.LOTE_ABATE (ID_LOTE_ABATE, DATA) VALUES (:L, :D)"),
            {{"L", lote}, {"D", QDateTime(QDate(2024, 5, 20), QTime(8, 0))}});
    // Covers what an existing database can hold: both halves weighed, one half missing, zeros, and
    // nothing typed at all.
    const struct {
        int id, lote;
        Value p1, p2;
    } pesagens[] = {
        {1, 1, 120.5, 119.25}, {2, 1, 100, Value::null()},           {3, 1, 0, 0},
        {4, 2, 99.9, 100.1},   {5, 2, Value::null(), Value::null()},
    };
    for (const auto& w : pesagens)
        run(QStringLiteral("INSERT INTO KARVO_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_LOTE_ABATE, PESO1, PESO2)"
                           " VALUES (:ID, :L, :P1, :P2)"),
            {{"ID", w.id}, {"L", w.lote}, {"P1", w.p1}, {"P2", w.p2}});
    // Back to the database before it kept the totals, weighings and all.
    run(QStringLiteral("DELETE FROM KARVO.SCHEMA_VERSION WHERE VERSAO >= 3"));
    // Step 3 is run again below and creates these indexes, so they have to go first, along with
    // the totals table and its triggers.
    for (const char* ix : {"IX_CARCACA_PESAGEM_LOTE_CARCACA1", "IX_CARCACA_PESAGEM_LOTE_CARCACA2"})
        tdb().exec(QStringLiteral("DROP INDEX KARVO_PEC.%1").arg(QLatin1String(ix)));
    // On PostgreSQL the triggers go with their function through CASCADE. SQLite has no such
    // functions, and its triggers hang on the weighings table, so dropping TOTAL_LOTE would leave
    // them behind and each is dropped by name.
    if (isPg()) {
        tdb().exec(QStringLiteral("DROP TABLE KARVO_PEC.TOTAL_LOTE CASCADE"));
        tdb().exec(QStringLiteral("DROP FUNCTION KARVO_PEC.FN_TOTAL_LOTE() CASCADE"));
    } else {
        for (const char* t : {"TG_TOTAL_LOTE_INS", "TG_TOTAL_LOTE_DEL", "TG_TOTAL_LOTE_UPD"})
            tdb().exec(QStringLiteral("DROP TRIGGER KARVO_PEC.%1").arg(QLatin1String(t)));
        tdb().exec(QStringLiteral("DROP TABLE KARVO_PEC.TOTAL_LOTE"));
    }
    // With the version rows from 3 up deleted, the database counts as version 2, which is what
    // makes step 3 due again.
    ASSERT_EQ(installedSchemaVersion(db()), 2);
    // Only the step that brought the totals runs again: the objects of later steps are still there.
    const auto& steps = schema::steps();
    // The first three steps are passed, and 1 and 2 are already installed, so only 3 runs. The
    // full list would also run the later steps, which would meet objects that were not dropped.
    schema::migrateWith(db(), std::vector<schema::Step>(steps.begin(), steps.begin() + 3));
    EXPECT_EQ(installedSchemaVersion(db()), 3);
    Query q(db());
    q.setSql(QStringLiteral(
        "SELECT ID_LOTE_ABATE, QUANTIDADE, QUANTIDADE_PESADA, PESO_TOTAL FROM KARVO_PEC.TOTAL_LOTE ORDER BY 1"));
    q.open();
    QStringList rows;
    for (q.first(); !q.eof(); q.next())
        rows << QStringLiteral("%1: %2 %3 %4")
                    .arg(q.value(0).toNumber())
                    .arg(q.value(1).toNumber())
                    .arg(q.value(2).toNumber())
                    .arg(q.value(3).toNumber());
    // Lot 1 has three weighings, two with both halves: 120.5 + 119.25 and 0 + 0, giving 239.75.
    // The one with only 100 adds to the number of weighings but not to the weight. Lot 2 has two,
    // one of them weighed: 99.9 + 100.1 = 200.
    EXPECT_EQ(rows, QStringList({QStringLiteral("1: 3 2 239.75"), QStringLiteral("2: 2 1 200")}));
    // And keeps them from there on.
    run(QStringLiteral("UPDATE KARVO_PEC.CARCACA_PESAGEM SET PESO2 = 101 WHERE ID_CARCACA_PESAGEM = 2"));
    // The update completes weighing 2 with 100 + 101 = 201, so lot 1 moves to three weighed and
    // 440.75. This shows that the triggers are back and not just the table.
    EXPECT_EQ(totaisDivergentes(db()), QString());
}

// ---- indexes ----

// The plan of a statement as the module runs it: parameters typed as bound (N a number, T a
// date), DAY(x) the date part of x as the statements compare it.
QString planOf(test::TestDatabase& t, QString select, const QString& types)
{
    const Dialect d = t.engine() == test::Engine::SQLite ? Dialect::SQLite : Dialect::PostgreSQL;
    // The argument runs up to the first closing parenthesis, so DAY may hold a column or a
    // parameter but no nested call.
    static const QRegularExpression day(QStringLiteral("DAY\\(([^)]+)\\)"));
    // The search starts over after each replacement, as the text changes length and old positions
    // no longer fit. "DAY(L.DATA) = DAY(?)" takes two rounds, and the question mark stays in place
    // for the numbering below.
    for (auto m = day.match(select); m.hasMatch(); m = day.match(select))
        select.replace(m.capturedStart(), m.capturedLength(), sql::datePart(d, m.captured(1)));

    QSqlDatabase c = t.connection();
    QSqlQuery q(c);
    QStringList lines;
    // Errors are returned as text in place of a plan. The caller then does not find its index in
    // it and prints the engine's message with the failure.
    auto fail = [&q](const char* what) -> QString { return what + q.lastError().text(); };
    if (d == Dialect::SQLite) {
        if (!q.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + select))
            return fail("prepare: ");
        // Only the number of letters in types matters here: each parameter gets a typed null,
        // whatever its letter, since the statement is explained and not run.
        for (int i = 0; i < types.size(); ++i)
            q.addBindValue(QVariant(QMetaType::fromType<double>()));
        if (!q.exec())
            return fail("exec: ");
        // The fourth column of EXPLAIN QUERY PLAN holds the readable description, which names the
        // index used.
        while (q.next())
            lines << q.value(3).toString();
        return lines.join(QChar(u'\n'));
    }
    // A generic plan, as for a statement prepared once and run with any value; tiny test tables
    // would otherwise be read whole whatever their indexes.
    QStringList pgTypes, nulls;
    for (int i = 0; i < types.size(); ++i) {
        // Each round replaces the first question mark left, so they are numbered from left to
        // right. For types "NT" the text gets $1 and $2, declared as NUMERIC and TIMESTAMP. There
        // must be one letter for each question mark.
        select.replace(select.indexOf(QChar(u'?')), 1, QStringLiteral("$%1").arg(i + 1));
        pgTypes << (types.at(i) == QChar(u'T') ? QStringLiteral("TIMESTAMP") : QStringLiteral("NUMERIC"));
        nulls << QStringLiteral("NULL");
    }
    // The settings must be in place before the statement is explained. Turning sequential scans
    // off does not forbid them but makes them look very costly, so one still appears in the plan
    // when no index fits.
    for (const QString& s :
         {QStringLiteral("SET enable_seqscan = off"), QStringLiteral("SET plan_cache_mode = force_generic_plan"),
          QStringLiteral("PREPARE karvo_plan (%1) AS %2").arg(pgTypes.join(QChar(u',')), select)})
        if (!q.exec(s))
            return fail("setup: ");
    // The generic plan does not look at the values, so nulls will do as arguments.
    if (!q.exec(QStringLiteral("EXPLAIN EXECUTE karvo_plan (%1)").arg(nulls.join(QChar(u',')))))
        return fail("explain: ");
    while (q.next())
        lines << q.value(0).toString();
    // Prepared statements and settings last for the whole session, and the next call on this
    // connection prepares the same name again.
    q.exec(QStringLiteral("DEALLOCATE karvo_plan"));
    q.exec(QStringLiteral("RESET enable_seqscan"));
    q.exec(QStringLiteral("RESET plan_cache_mode"));
    return lines.join(QChar(u'\n'));
}

TEST_P(SchemaTest, TheScreensLookupsUseAnIndex)
{
    struct Case {
        const char* select;
        // One letter for each question mark in the statement, in order, as planOf reads them.
        const char* types;
        const char* index;
    };
    const Case cases[] = {
        {"SELECT * FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = ?", "N", "IX_CARCACA_PESAGEM_LOTE"},
        {"SELECT COUNT(*) FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_ENDERECO_ALMOXARIFADO_B = ?", "N",
         "IX_CARCACA_PESAGEM_ENDERECO_B"},
        {"SELECT COUNT(*) FROM KARVO_PEC.REGISTRO_ABATE R WHERE R.ID_ENDERECO_ALMOXARIFADO = ?"
         " AND DAY(R.DATA_ABATE) = DAY(?)",
         "NT", "IX_REGISTRO_ABATE_ENDERECO"},
        {"SELECT * FROM KARVO_PEC.REGISTRO_ABATE WHERE ID_LOTE_ABATE = ?", "N", "IX_REGISTRO_ABATE_LOTE"},
        {"SELECT ID_LOTE_ABATE FROM KARVO_PEC.LOTE_ABATE L WHERE DAY(L.DATA) = DAY(?)", "T", "IX_LOTE_ABATE_DIA"},
        {"SELECT ID_CLASSIFICACAO_PESAGEM FROM KARVO_PEC.CLASSIFICACAO_PESAGEM WHERE ID_ESPECIE_GADO = ?"
         " AND CODIGO_EMPRESA = ? AND ATIVO = 1",
         "NN", "IX_CLASSIF_PESAGEM_ESPECIE"},
        {"SELECT * FROM KARVO_PEC.LOTE_ABATE_CURRAL WHERE ID_LOTE_ABATE = ?", "N", "IX_LOTE_ABATE_CURRAL_LOTE"},
        {"SELECT * FROM KARVO_PEC.LOTE_ABATE_CURRAL WHERE ID_ITEM_RECEBIMENTO_GADO = ?", "N",
         "IX_LOTE_ABATE_CURRAL_ITEM"},
        {"SELECT * FROM KARVO_PEC.RECEBIMENTO_GADO WHERE ID_ORDEM_COMPRA_GADO = ?", "N", "IX_RECEBIMENTO_GADO_ORDEM"},
        {"SELECT * FROM KARVO_MAT.ENDERECO_ALMOXARIFADO WHERE ID_CAMARA = ?", "N", "IX_ENDERECO_ALMOX_CAMARA"},
        {"SELECT * FROM KARVO_MAT.HISTORICO_BLOQUEIO_ENDERECO WHERE ID_ENDERECO_ALMOXARIFADO = ?", "N",
         "IX_HIST_BLOQUEIO_ENDERECO"},
        {"SELECT * FROM KARVO_PEC.HISTORICO_ABERTURA_CAMARA WHERE ID_CAMARA = ?", "N", "IX_HIST_ABERTURA_CAMARA"},
        {"SELECT ID_TIPIFICACAO_GADO FROM KARVO_PEC.TIPIFICACAO_GADO_INTEGRA WHERE ID_FORNECEDOR_INTEGRACAO = ?"
         " AND ID_TIPIFICACAO_GADO_ORIGEM = ?",
         "NN", "IX_TIPIFICACAO_GADO_INTEGRA"},
    };
    for (const Case& c : cases) {
        const QString plan = planOf(tdb(), QString::fromLatin1(c.select), QString::fromLatin1(c.types));
        // Compared without regard to case because PostgreSQL folds unquoted names to lower case,
        // while SQLite reports them as they were created.
        EXPECT_TRUE(plan.contains(QLatin1String(c.index), Qt::CaseInsensitive)) << c.select << "\n"
                                                                                << plan.toStdString();
    }
}

TEST_P(SchemaTest, TheLotsHighestHalvesAreReadFromTheirIndexesAlone)
{
    // Filled lots with their statistics: the planner has the choice it has at a real site.
    for (int lote : {1, 2, 3, 4})
        run(QStringLiteral("INSERT INTO KARVO_PEC.LOTE_ABATE (ID_LOTE_ABATE, DATA) VALUES (:L, :D)"),
            {{"L", lote}, {"D", QDateTime(QDate(2024, 5, 20), QTime(8, 0))}});
    // Makes 4000 weighings, spread evenly over the four lots at 1000 each. Row 5 goes to lot 2
    // with halves 9 and 10, so each lot's highest numbers stand in its last rows.
    run(QStringLiteral(
        "WITH RECURSIVE N (I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 4000) "
        "INSERT INTO KARVO_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_LOTE_ABATE, CARCACA1, CARCACA2, PESO1, PESO2) "
        "SELECT I, 1 + I % 4, 2 * I - 1, 2 * I, 100, 100 FROM N"));
    // Has to come after the insert, or the planner's figures would not describe the filled table.
    refreshStatistics(db());
    // Each half's maximum is the last entry of the lot in its own index; no row of the lot is read.
    const struct {
        const char* select;
        const char* index;
    } cases[] = {
        {"SELECT MAX(CARCACA1) FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = ?",
         "IX_CARCACA_PESAGEM_LOTE_CARCACA1"},
        {"SELECT MAX(CARCACA2) FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = ?",
         "IX_CARCACA_PESAGEM_LOTE_CARCACA2"},
    };
    for (const auto& c : cases) {
        const QString plan = planOf(tdb(), QString::fromLatin1(c.select), QStringLiteral("N"));
        EXPECT_TRUE(plan.contains(QLatin1String(c.index), Qt::CaseInsensitive)) << c.select << "\n"
                                                                                << plan.toStdString();
        // Naming the index is not enough, as a plan could use it and still fetch rows. Each engine
        // has its own wording for reading the index alone, and on PostgreSQL "Backward" also shows
        // that the scan starts at the highest entry.
        EXPECT_TRUE(plan.contains(QLatin1String(isPg() ? "Index Only Scan Backward" : "COVERING INDEX")))
            << c.select << "\n"
            << plan.toStdString();
    }
}

// ---- demo ----

class DemoTest : public SchemaTest {
protected:
    // A fixed day, so that what is seeded and what is expected do not depend on when the tests
    // run.
    const QDate day{2024, 3, 15};
    void seed()
    {
        DemoOptions o;
        o.slaughterDate = day;
        // Given in lower case on purpose: the seeded workstation is looked up below as
        // BALANCA-TESTE.
        o.workstation = QStringLiteral("balanca-teste");
        seedDemo(db(), o);
    }
};

TEST_P(DemoTest, SeedsWhatTheScreensStartFrom)
{
    // A migrated database without demo rows must count as having no data, since seeding is refused
    // once there is some, as the second seed() shows.
    EXPECT_FALSE(hasData(db()));
    seed();
    EXPECT_TRUE(hasData(db()));
    EXPECT_THROW(seed(), Error);

    // Both companies have open lots scheduled for the day, a parameter row, the workstation and a
    // layout with every field of the catalogue.
    for (int empresa : {1, 2}) {
        SCOPED_TRACE(empresa);
        // DISTINCT is needed because the join gives a row for each pen of a lot. The day is taken
        // as from its start up to but not including the next, so a lot counts whatever its time of
        // day.
        EXPECT_GE(count(QStringLiteral(
                            "SELECT COUNT(DISTINCT L.ID_LOTE_ABATE) FROM KARVO_PEC.LOTE_ABATE L"
                            " JOIN KARVO_PEC.LOTE_ABATE_CURRAL C ON C.ID_LOTE_ABATE = L.ID_LOTE_ABATE"
                            " JOIN KARVO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO"
                            " WHERE O.CODIGO_EMPRESA = :E AND L.DATA >= :D0 AND L.DATA < :D1"
                            " AND L.DATA_ENCERRAMENTO IS NULL"),
                        {{"E", empresa}, {"D0", day}, {"D1", day.addDays(1)}}),
                  2);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KARVO_PEC.PARAMETROS WHERE CODIGO_EMPRESA = :E"),
                        {{"E", empresa}}),
                  1);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KARVO_PCP.PARAMETRO_BALANCA"
                                       " WHERE CODIGO_EMPRESA = :E AND ESTACAO = :S"),
                        {{"E", empresa}, {"S", QStringLiteral("BALANCA-TESTE")}}),
                  1);
        Query campos(db());
        campos.setSql(
            QStringLiteral("SELECT F.NOME_CAMPO FROM KARVO_PEC.IMPORTACAO_CARCACA I"
                           " JOIN KARVO_PEC.IMPORTACAO_CARCACA_CAMPOS F"
                           " ON F.ID_IMPORTACAO_CARCACA = I.ID_IMPORTACAO_CARCACA WHERE I.CODIGO_EMPRESA = :E"));
        campos.bindNumber(QStringLiteral("E"), empresa);
        campos.open();
        QStringList nomes;
        for (campos.first(); !campos.eof(); campos.next())
            nomes << campos.value(0).toText();
        // The query gives no order, so both lists are sorted before they are compared. Comparing
        // whole lists also catches a field that is repeated or not in the catalogue.
        nomes.sort();
        QStringList catalogo = {QStringLiteral("Sequência Abate"),
                                QStringLiteral("Gênero"),
                                QStringLiteral("Destino"),
                                QStringLiteral("Tipificação"),
                                QStringLiteral("Qualidade"),
                                QStringLiteral("Idade"),
                                QStringLiteral("Peso 1"),
                                QStringLiteral("Peso 2"),
                                QStringLiteral("Data Abate"),
                                QStringLiteral("Lote Abate"),
                                QStringLiteral("Animal Selecionado")};
        catalogo.sort();
        EXPECT_EQ(nomes, catalogo);
    }
    // A closed lot that is locked by a closed settlement.
    EXPECT_GE(count(QStringLiteral("SELECT COUNT(*) FROM KARVO_PEC.LOTE_ABATE L"
                                   " JOIN KARVO_PEC.ACERTO_LOTE AL ON AL.ID_LOTE_ABATE = L.ID_LOTE_ABATE"
                                   " JOIN KARVO_PEC.ACERTO A ON A.ID_ACERTO = AL.ID_ACERTO"
                                   " WHERE L.DATA_ENCERRAMENTO IS NOT NULL AND A.ENCERRADO = 1 AND A.CANCELADO = 0")),
              1);
    // Keys drawn from now on come after the demo's own.
    const double maxId = count(QStringLiteral("SELECT MAX(ID_CARCACA_PESAGEM) FROM KARVO_PEC.CARCACA_PESAGEM"));
    // Makes sure that there are demo weighings, without which the comparison of keys below would
    // say nothing.
    EXPECT_GT(maxId, 0);
    // A sequence left behind the demo's rows would hand out a key already in use, and the first
    // weighing entered afterwards would fail on it.
    EXPECT_GT(nextval(db(), QStringLiteral("KARVO_PEC.SQ_CARCACA_PESAGEM")), maxId);
    EXPECT_GT(nextval(db(), QStringLiteral("KARVO_PEC.SQ_LOTE_ABATE")),
              count(QStringLiteral("SELECT MAX(ID_LOTE_ABATE) FROM KARVO_PEC.LOTE_ABATE")));
}

TEST_P(DemoTest, TheSeededDatabaseGivesThePlannerItsFigures)
{
    // SQLite plans from the figures ANALYZE leaves; without them the lot search starts from every
    // purchase order of the company instead of the lot date's index.
    seed();
    // On PostgreSQL last_analyze is set by an explicit ANALYZE and not by the automatic one, so
    // background work can't make this pass. On SQLite the table sqlite_stat1 exists in a schema
    // only once ANALYZE has run there, and it can hold several rows for one table.
    const QString sql = isPg()
        ? QStringLiteral("SELECT COUNT(*) FROM pg_stat_user_tables WHERE schemaname = 'karvo_pec' "
                         "AND relname IN ('carcaca_pesagem', 'lote_abate') AND last_analyze IS NOT NULL")
        : QStringLiteral("SELECT COUNT(*) FROM KARVO_PEC.sqlite_stat1 WHERE tbl IN ('CARCACA_PESAGEM', 'LOTE_ABATE')");
    EXPECT_GE(scalar(sql).toNumber(), 2);
}

TEST_P(DemoTest, WeightClassesCoverZeroToSixHundredWithoutGapOrOverlap)
{
    seed();
    struct Range {
        double from, to;
    };
    QMap<QPair<double, double>, QVector<Range>> pairs; // (species, company) -> active ranges by start
    Query q(db());
    // The cross join lists each species with each company, and the outer join keeps the pairs that
    // have no class. The conditions on company and ATIVO belong in ON: in WHERE they would drop
    // those pairs, and a species without classes would go unnoticed.
    q.setSql(QStringLiteral("SELECT E.ID_ESPECIE_GADO, P.CODIGO_EMPRESA, C.PESO_INICIAL, C.PESO_FINAL"
                            "  FROM KARVO_PEC.ESPECIE_GADO E CROSS JOIN KARVO_PEC.PARAMETROS P"
                            "  LEFT JOIN KARVO_PEC.CLASSIFICACAO_PESAGEM C ON C.ID_ESPECIE_GADO = E.ID_ESPECIE_GADO"
                            "   AND C.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND C.ATIVO = 1"
                            " ORDER BY 1, 2, 3"));
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        // Indexing the map creates the entry even when the row carries no range, so a pair without
        // classes is kept with an empty list and fails below.
        auto& ranges = pairs[{q.value(0).toNumber(), q.value(1).toNumber()}];
        if (!q.value(2).isNull())
            ranges.append({q.value(2).toNumber(), q.value(3).toNumber()});
    }
    q.close();
    // Seven species for two companies, 14 pairs in all.
    ASSERT_EQ(pairs.size(), 7 * 2);
    for (auto it = pairs.cbegin(); it != pairs.cend(); ++it) {
        SCOPED_TRACE(QStringLiteral("species %1, company %2").arg(it.key().first).arg(it.key().second).toStdString());
        const auto& r = it.value();
        // Has to stop the test here, because first() and last() below need at least one element.
        ASSERT_FALSE(r.isEmpty());
        EXPECT_EQ(r.first().from, 0);
        EXPECT_EQ(r.last().to, 600);
        // Classes are laid out for weights in hundredths: one that ends at 150.00 must be followed
        // by one that starts at 150.01. The small tolerance allows for the binary form of such
        // numbers.
        for (int i = 1; i < r.size(); ++i)
            EXPECT_NEAR(r[i].from, r[i - 1].to + 0.01, 1e-9);

        // And the engines agree at the edges, with the weight bound as the screens bind it.
        for (double peso : {0.0, 0.01, 150.0, 150.01, 180.0, 180.01, 300.0, 300.01, 599.99, 600.0}) {
            // BETWEEN includes both ends, so a weight on an edge must fall in exactly one class. A
            // count of 0 means a gap and 2 an overlap, which could also arise if an engine
            // compared the bound double differently from the stored number.
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KARVO_PEC.CLASSIFICACAO_PESAGEM"
                                           " WHERE ID_ESPECIE_GADO = :ID_ESPECIE_GADO"
                                           " AND :PESO BETWEEN PESO_INICIAL AND PESO_FINAL AND ATIVO = 1"
                                           " AND CODIGO_EMPRESA = :CODIGO_EMPRESA"),
                            {{"ID_ESPECIE_GADO", it.key().first}, {"PESO", peso}, {"CODIGO_EMPRESA", it.key().second}}),
                      1)
                << peso;
        }
    }
}

// The sample files fit the demo: the layout's widths, the day, a lot of the company with room for
// every animal, mapped codes and weights inside the classes.
TEST_P(DemoTest, SampleFilesMatchTheLayoutsLotsAndCodeMappings)
{
    // The files are written from the seeded lots, layouts and mappings, so the database has to be
    // filled first.
    seed();
    QTemporaryDir dir;
    const QStringList files = writeSampleFiles(db(), dir.filePath(QStringLiteral("amostras")), day);
    ASSERT_EQ(files.size(), 2);

    struct Mapping {
        // These names contain accents and are stored in the source as UTF-8, so they are converted
        // with fromUtf8 below. The table and column names are plain ASCII.
        const char* campo;
        const char* table;
        const char* origem;
    };
    const Mapping mappings[] = {
        {"Gênero", "ESPECIE_GADO_INTEGRA", "ID_ESPECIE_GADO_ORIGEM"},
        {"Destino", "TIPIFICACAO_GADO_INTEGRA", "ID_TIPIFICACAO_GADO_ORIGEM"},
        {"Tipificação", "TIPIFICACAO_CARCACA_INTEGRA", "ID_TIPIFICACAO_CARCACA_ORIGEM"},
        {"Qualidade", "QUALIDADE_CARCACA_INTEGRA", "ID_QUALIDADE_CARCACA_ORIGEM"},
        {"Idade", "IDADE_INTEGRA", "ID_IDADE_ORIGEM"},
    };

    for (int empresa : {1, 2}) {
        SCOPED_TRACE(empresa);
        // If no file name matches, value(0) gives an empty path and the open below fails with a
        // clear stop.
        const QString path = files.filter(QStringLiteral("empresa%1").arg(empresa)).value(0);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        // The files are read as Latin-1, where one byte is one character, so an accented letter
        // does not shift the positions of a fixed-width line. The pattern accepts the three usual
        // line endings.
        const QStringList lines = QString::fromLatin1(f.readAll())
                                      .split(QRegularExpression(QStringLiteral("\r\n|\r|\n")), Qt::SkipEmptyParts);
        ASSERT_FALSE(lines.isEmpty());

        Query layout(db());
        layout.setSql(QStringLiteral(
            "SELECT I.FORMATO_ARQUIVO, I.CODIGO_FORNECEDOR, F.NOME_CAMPO, F.POSICAO_CSV,"
            " F.POSICAO_INICIAL, F.POSICAO_FINAL FROM KARVO_PEC.IMPORTACAO_CARCACA I"
            " JOIN KARVO_PEC.IMPORTACAO_CARCACA_CAMPOS F ON F.ID_IMPORTACAO_CARCACA = I.ID_IMPORTACAO_CARCACA"
            " WHERE I.CODIGO_EMPRESA = :E AND F.IMPORTAR = 1"));
        layout.bindNumber(QStringLiteral("E"), empresa);
        layout.open();
        // Format and supplier are read from the first row right after this, and without fields the
        // loop over the lines would check nothing.
        ASSERT_FALSE(layout.isEmpty());
        // The code C means fields separated by semicolons. Any other value is read here as a
        // fixed-width layout.
        const bool csv = layout.value(0).toText() == QLatin1String("C");
        const double fornecedor = layout.value(1).toNumber();

        QMap<QString, double> pesoPorAnimal;
        QString lote;
        for (const QString& line : lines) {
            QMap<QString, QString> field;
            // The layout query is rewound for each line, so its rows serve the whole file without
            // being read from the database anew by this test.
            for (layout.first(); !layout.eof(); layout.next()) {
                const QString nome = layout.value(2).toText();
                if (csv) {
                    // Positions count from 1, so position 3 needs at least two semicolons in the
                    // line and is element 2 of the split.
                    const int pos = int(layout.value(3).toInteger());
                    ASSERT_GE(line.count(QChar(u';')) + 1, pos) << line.toStdString();
                    field[nome] = line.split(QChar(u';')).at(pos - 1);
                } else {
                    // Both ends count from 1 and are included: a field from 5 to 8 is mid(4, 4),
                    // four characters, and needs a line of at least 8.
                    const int from = int(layout.value(4).toInteger()), to = int(layout.value(5).toInteger());
                    ASSERT_GE(line.size(), to) << line.toStdString();
                    field[nome] = line.mid(from - 1, to - from + 1);
                }
            }
            EXPECT_EQ(field.value(QStringLiteral("Data Abate")), day.toString(QStringLiteral("dd/MM/yyyy")));
            // Overwritten on each line, so the lot looked up after the loop is the one on the last
            // line.
            lote = field.value(QStringLiteral("Lote Abate"));
            for (const Mapping& m : mappings) {
                // A layout may leave out some of the mapped fields, and those have no code to look
                // up.
                if (!field.contains(QString::fromUtf8(m.campo)))
                    continue;
                // The path goes from the supplier's code to its CGC, from there to the integration
                // record with the same CNPJ, and then to the code's mapping. Exactly one row is
                // needed: with none the code can't be translated, and with two the result is
                // ambiguous. Table and column names can't be bound, so they are put into the text.
                EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KARVO_PEC.%1 T"
                                               " JOIN KARVO_VEN.FORNECEDOR_INTEGRACAO FI"
                                               " ON FI.ID_FORNECEDOR_INTEGRACAO = T.ID_FORNECEDOR_INTEGRACAO"
                                               " JOIN KARVO_MAT.FORNECEDOR F ON F.CGC = FI.CNPJ"
                                               " WHERE F.CODIGO_FORNECEDOR = :F AND T.%2 = :CODIGO")
                                    .arg(QLatin1String(m.table), QLatin1String(m.origem)),
                                {{"F", fornecedor}, {"CODIGO", field.value(QString::fromUtf8(m.campo))}}),
                          1)
                    << m.campo << " " << field.value(QString::fromUtf8(m.campo)).toStdString();
            }
            // One line per animal with both halves, or one line per half.
            double peso = 0;
            for (const QString& name : {QStringLiteral("Peso 1"), QStringLiteral("Peso 2")})
                if (field.contains(name))
                    peso += field.value(name).replace(QChar(u','), QChar(u'.')).toDouble();
            // Going through toInt drops leading zeros, so "0007" and "7" are the same animal. An
            // entry starts at 0 and adds up, so an animal whose halves are on two lines ends with
            // the sum of both.
            pesoPorAnimal[QString::number(field.value(QStringLiteral("Sequência Abate")).toInt())] += peso;
        }
        // 600 is where the last weight class ends, so a heavier animal would have no class.
        for (double peso : pesoPorAnimal)
            EXPECT_TRUE(peso > 0 && peso <= 600) << peso;

        // The lot the file names: the company's lot of the day with that slaughter sequence, with
        // no weighings yet and heads for every animal of the file.
        Query lot(db());
        lot.setSql(QStringLiteral(
            "SELECT L.ID_LOTE_ABATE,"
            " (SELECT SUM(C.QUANTIDADE) FROM KARVO_PEC.LOTE_ABATE_CURRAL C WHERE C.ID_LOTE_ABATE = L.ID_LOTE_ABATE),"
            " (SELECT COUNT(*) FROM KARVO_PEC.CARCACA_PESAGEM P WHERE P.ID_LOTE_ABATE = L.ID_LOTE_ABATE)"
            " FROM KARVO_PEC.LOTE_ABATE L JOIN KARVO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = "
            "L.ID_ORDEM_COMPRA_GADO"
            " WHERE O.CODIGO_EMPRESA = :E AND L.SEQUENCIA = :S AND L.DATA >= :D0 AND L.DATA < :D1"));
        lot.bindNumber(QStringLiteral("E"), empresa);
        // As with the animals, the number is converted so that padding in the file does not
        // matter.
        lot.bindNumber(QStringLiteral("S"), lote.toInt());
        // The bounds run from midnight to the next midnight, and the second is excluded in the
        // SQL, so lots at any hour of the day are found.
        lot.bindDateTime(QStringLiteral("D0"), day.startOfDay());
        lot.bindDateTime(QStringLiteral("D1"), day.addDays(1).startOfDay());
        lot.open();
        // The file carries only the lot's sequence number, so it must point to a single lot for
        // that company and day. The reads below also need the row.
        ASSERT_EQ(lot.recordCount(), 1) << "lot " << lote.toStdString();
        // The heads are summed over the lot's pens and compared with the number of different
        // animals in the file, not with its lines, as one animal may take two.
        EXPECT_GE(lot.value(1).toNumber(), pesoPorAnimal.size());
        EXPECT_EQ(lot.value(2).toNumber(), 0);
    }
}

// Tests written with TEST_P run only for the fixture they are instantiated for, so each of the
// three classes needs its own line. Deriving from SchemaTest does not make its tests run again for
// the other two.
KARVO_INSTANTIATE_ENGINES(SchemaTest);
KARVO_INSTANTIATE_ENGINES(MigrationStepsTest);
KARVO_INSTANTIATE_ENGINES(DemoTest);

} // namespace
} // namespace karvo
