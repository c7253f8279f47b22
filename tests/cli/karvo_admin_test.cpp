// karvo_admin as a real process: upgrades from a database made by each earlier schema version
// (tests/fixtures/schema/vN, made by that version's own code), upgrades killed inside each step
// and a step that fails, a server database made in one command and the refusals of one that
// cannot be, and the embedded database's backup taken while another connection writes and its
// restore with its refusals.

#include "db/errors.h"
#include "db/query.h"
#include "server/connection.h"
#include "server/demo.h"
#include "server/schema.h"
#include "testdb.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace karvo;
using karvo::test::EngineTest;

namespace {

// Runs the karvo_admin, importer and upgrade-cutting programs as child processes and judges them
// by exit code, printed text and what a separate database connection reads before and after. A
// test usually gets a connection spec from a schema fixture or an init, turns it into command-line
// arguments, runs the program, then compares record lists, derived counts or folder hashes.
// Connections are mostly held in inner blocks so that they are closed before a command that needs
// the database to itself. The same tests run on an embedded folder and on a PostgreSQL server,
// where roles and the lack of a folder to hash make them branch. A writer thread supplies
// concurrent load for the backup test.
struct Saida {
    // Stays -1 for a process that did not end by itself, a value the programs' own exit codes 0, 1
    // and 2 cannot be mistaken for.
    int codigo = -1;
    QString out;
    QString err;
    QString texto() const { return out + err; }
};

// Blocks until the program ends, so when it returns both output streams are complete and the
// database can be inspected.
Saida rodar(const QString& programa, const QStringList& args, const QProcessEnvironment& env = {})
{
    QProcess p;
    // Setting an environment replaces the whole inherited one, so callers that need one extra
    // variable start from systemEnvironment() and add to it. An empty one leaves the child with
    // the test's own.
    if (!env.isEmpty())
        p.setProcessEnvironment(env);
    p.start(programa, args);
    // Two minutes is the limit for one command. A program that cannot be started also returns
    // false here, and the message names it.
    EXPECT_TRUE(p.waitForFinished(120000)) << qPrintable(programa);
    Saida s;
    // A killed process reports CrashExit and becomes -1, which is how the test of an upgrade cut
    // short knows that the helper really died instead of exiting with an error.
    s.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    s.out = QString::fromUtf8(p.readAllStandardOutput());
    s.err = QString::fromUtf8(p.readAllStandardError());
    return s;
}

Saida admin(const QStringList& args)
{
    return rodar(QStringLiteral(KARVO_ADMIN_PATH), args);
}

// Gives the two arguments that name a database, to be joined to a command: --pg with the conninfo
// or --db with the folder. The importer is given them in the same form.
QStringList bancoArgs(const server::ConnectionSpec& spec)
{
    return spec.dialect == Dialect::PostgreSQL ? QStringList{QStringLiteral("--pg"), spec.pgConninfo}
                                               : QStringList{QStringLiteral("--db"), spec.sqliteFolder};
}

QString fixtures()
{
    return QStringLiteral(KARVO_FIXTURES_DIR "/schema");
}

// Runs statements on a connection of its own, opened and closed around them, as another program would.
class Conexao {
public:
    // The counter gives each object a connection name of its own, so several may be open at once,
    // on the same database or on different ones. The name is declared before the Database and so
    // exists before it.
    explicit Conexao(const server::ConnectionSpec& spec)
        : m_name(QStringLiteral("karvo_admin_test_%1").arg(++s_count)), m_db(QStringLiteral("Data_Base"))
    {
        server::openConnection(spec, m_name);
        m_db.adoptHandle(m_name);
    }
    ~Conexao()
    {
        // The Database gives up the handle before the named connection is closed, the reverse of
        // the order in the constructor.
        m_db.releaseHandle();
        server::closeConnection(m_name);
    }
    Database& db() { return m_db; }
    // Every row of a statement, each as its values joined by "|".
    QStringList linhas(const QString& sql)
    {
        // The whole result is read into memory as text, so lists from before and after a command
        // can be compared with == once the connection that read them is gone.
        Query q(m_db);
        q.setSql(sql);
        q.open();
        QStringList rows;
        for (q.first(); !q.eof(); q.next()) {
            QStringList cols;
            for (int i = 0; i < q.fieldCount(); ++i)
                cols << q.value(i).toText();
            rows << cols.join(QChar(u'|'));
        }
        return rows;
    }
    // Reads the first row as a number and is meant for one-column statements. No row at all gives
    // 0, the same as a count of zero, because value(0) of an empty list is an empty string.
    double numero(const QString& sql) { return linhas(sql).value(0).toDouble(); }
    // A statement that the server refuses throws DbError, which the workstation test relies on.
    // Callers that need several statements to stand or fall together open a Transaction around
    // them.
    void exec(const QString& sql)
    {
        Query q(m_db);
        q.setSql(sql);
        q.execSql();
    }
    int versao() { return server::installedSchemaVersion(m_db); }

private:
    // Atomic because Escritor builds its Conexao on another thread while the test may be building
    // one on its own, and two connections must not get the same name.
    static inline std::atomic<int> s_count{0}; // the writer's thread opens its own
    QString m_name;
    Database m_db;
};

// What an upgrade must keep: every weighing, lot and slaughter record as it was.
QMap<QString, QStringList> dados(Conexao& c)
{
    // The columns are named one by one and are read from version 1 onwards, so the same statements
    // run before and after an upgrade and a column added by a step does not upset the comparison.
    // ORDER BY 1 fixes the row order, since the lists are compared position by position.
    QMap<QString, QStringList> d;
    d[QStringLiteral("pesagens")] = c.linhas(QStringLiteral(
        "SELECT ID_CARCACA_PESAGEM, ID_LOTE_ABATE, CARCACA1, PESO1, CARCACA2, PESO2, ID_ESPECIE_GADO, "
        "ID_CLASSIFICACAO_PESAGEM, ID_ENDERECO_ALMOXARIFADO, ID_ENDERECO_ALMOXARIFADO_B, ORIGEM, LIBERADO_ENTRADA "
        "FROM KARVO_PEC.CARCACA_PESAGEM ORDER BY 1"));
    d[QStringLiteral("lotes")] = c.linhas(
        QStringLiteral("SELECT ID_LOTE_ABATE, DATA, ID_ORDEM_COMPRA_GADO, NUMERO_LOTE, SEQUENCIA, DATA_ENCERRAMENTO, "
                       "PESAGENS_IMPORTADAS FROM KARVO_PEC.LOTE_ABATE ORDER BY 1"));
    d[QStringLiteral("registros")] = c.linhas(QStringLiteral(
        "SELECT ID_CARCACA_PESAGEM, ID_LOTE_ABATE, ID_ENDERECO_ALMOXARIFADO, DATA_ABATE FROM KARVO_PEC.REGISTRO_ABATE "
        "ORDER BY 1"));
    return d;
}

// The address counts and lot totals as the database keeps them, and as its weighings make them.
QStringList contagens(Conexao& c)
{
    // Zero rows are left out because the count made from the weighings has no row for an address
    // without carcasses, and the two lists must be equal.
    return c.linhas(QStringLiteral("SELECT ID_ENDERECO_ALMOXARIFADO, QUANTIDADE FROM KARVO_PEC.CONTAGEM_ENDERECO "
                                   "WHERE QUANTIDADE <> 0 ORDER BY 1"));
}
QStringList contagensDasPesagens(Conexao& c)
{
    // UNION, not UNION ALL, drops the repeated pair when both halves hang at the same address. A
    // weighing with addresses 1 and 1 counts once at address 1, while one with 1 and 2 counts once
    // at each.
    return c.linhas(
        QStringLiteral("SELECT E.ID, COUNT(*) FROM (SELECT ID_CARCACA_PESAGEM, ID_ENDERECO_ALMOXARIFADO ID "
                       "FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_ENDERECO_ALMOXARIFADO IS NOT NULL UNION "
                       "SELECT ID_CARCACA_PESAGEM, ID_ENDERECO_ALMOXARIFADO_B FROM KARVO_PEC.CARCACA_PESAGEM "
                       "WHERE ID_ENDERECO_ALMOXARIFADO_B IS NOT NULL) E GROUP BY E.ID ORDER BY 1"));
}
QStringList totais(Conexao& c)
{
    // Lots with no weighings are left out, as the grouped statement below has no row for them. The
    // weight is rounded to two decimals on both sides so that differences in floating-point
    // summing do not show.
    return c.linhas(QStringLiteral("SELECT ID_LOTE_ABATE, QUANTIDADE, QUANTIDADE_PESADA, ROUND(PESO_TOTAL, 2) "
                                   "FROM KARVO_PEC.TOTAL_LOTE WHERE QUANTIDADE <> 0 ORDER BY 1"));
}
QStringList totaisDasPesagens(Conexao& c)
{
    // PESO1 + PESO2 is null when either half has no weight, so such a carcass counts in COUNT(*)
    // but not as weighed, nor in the sum. Halves of 100.5 and 99.25 add 199.75 and one weighed,
    // while 100.5 and null add only to the quantity. COALESCE gives 0 for a lot with nothing
    // weighed.
    return c.linhas(QStringLiteral("SELECT ID_LOTE_ABATE, COUNT(*), COUNT(PESO1 + PESO2), "
                                   "ROUND(COALESCE(SUM(PESO1 + PESO2), 0), 2) FROM KARVO_PEC.CARCACA_PESAGEM "
                                   "GROUP BY ID_LOTE_ABATE ORDER BY 1"));
}

// Hash of every file of a folder (names and contents), to tell that nothing in it changed.
QByteArray impressao(const QString& folder)
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    const QDir dir(folder);
    // Sorted by name, since the hash depends on the order in which the files are fed to it.
    // Subfolders are not entered.
    for (const QString& f : dir.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        // The lock file is passed over so that its coming, going or changing does not count as a
        // change to the data.
        if (f == QLatin1String("em_uso.lock"))
            continue;
        h.addData(f.toUtf8());
        QFile file(dir.filePath(f));
        // A subfolder cannot be opened as a file, so it adds its name alone. A new or missing
        // subfolder changes the hash, but a change inside it does not.
        if (file.open(QIODevice::ReadOnly))
            h.addData(file.readAll());
    }
    return h.result();
}

class AdminTest : public EngineTest {
protected:
    // The database must start without the schema, because daVersao loads a dump that creates it.
    bool wantsSchema() const override { return false; }

    // A database made by schema version `versao`'s own code: the folder's files copied, or the
    // server's dump loaded into the test's empty database.
    server::ConnectionSpec daVersao(int versao)
    {
        const QDir origem(fixtures() + QStringLiteral("/v%1").arg(versao));
        // A server test has one database, so this branch can run once between SetUp and TearDown.
        // Tests that loop over versions rebuild the fixture by hand for that reason.
        if (isPg()) {
            QFile dump(origem.filePath(QStringLiteral("postgresql.sql")));
            EXPECT_TRUE(dump.open(QIODevice::ReadOnly)) << qPrintable(dump.fileName());
            QSqlDatabase c = tdb().connection();
            QSqlQuery q(c);
            // The dump goes over as one text holding many statements, without placeholders, and
            // any failure among them fails the call.
            EXPECT_TRUE(q.exec(QString::fromUtf8(dump.readAll()))) << qPrintable(q.lastError().text());
            // A dump may set search_path for the session, and this is the test's own connection,
            // which lives on. The reset brings back the default for whatever runs on it next.
            q.exec(QStringLiteral("RESET search_path"));
            return tdb().spec();
        }
        const QDir sqlite(origem.filePath(QStringLiteral("sqlite")));
        // The running number keeps copies of the same version apart within a test: the first copy
        // of version 1 goes to v1_1 and the next to v1_2. QFile::copy does not overwrite, so a
        // reused folder would fail.
        const QString pasta = m_dir.filePath(QStringLiteral("v%1_%2").arg(versao).arg(++m_copias));
        QDir().mkpath(pasta);
        for (const QString& f : sqlite.entryList({QStringLiteral("*.db")}, QDir::Files))
            EXPECT_TRUE(QFile::copy(sqlite.filePath(f), QDir(pasta).filePath(f)));
        server::ConnectionSpec spec;
        spec.sqliteFolder = pasta;
        return spec;
    }

    // Belongs to the fixture object, so it and the counter survive the TearDown and SetUp calls
    // made inside the loops, and the folder is deleted with the object.
    QTemporaryDir m_dir;
    int m_copias = 0;
};

// ---- upgrades ----

TEST_P(AdminTest, ADatabaseOfEachEarlierVersionUpgradesWithItsDataWhole)
{
    const int atual = server::currentSchemaVersion();
    // The current version is left out, as there is nothing to upgrade from it.
    for (int versao = 1; versao < atual; ++versao) {
        SCOPED_TRACE("version " + std::to_string(versao));
        if (versao > 1 && isPg()) {
            // One server database per test: the next version's dump goes into a fresh one.
            TearDown();
            // Calling the fixture's own hooks in the middle of a test gives a new empty database.
            // The embedded engine does not need this, since daVersao makes a new folder each time.
            SetUp();
        }
        const server::ConnectionSpec spec = daVersao(versao);
        QMap<QString, QStringList> antes;
        QStringList contagensAntes, totaisAntes;
        {
            // The block closes this connection before the upgrade runs in another process.
            Conexao c(spec);
            ASSERT_EQ(c.versao(), versao);
            antes = dados(c);
            // The counts are read from version 2 and the totals from version 3, the steps that
            // bring their tables. Asking an older database would fail on a missing table.
            if (versao >= 2)
                contagensAntes = contagens(c);
            if (versao >= 3)
                totaisAntes = totais(c);
        }
        // Guards the comparisons further down, which would also pass if the fixture were empty or
        // its rows had not been read.
        ASSERT_GT(antes[QStringLiteral("pesagens")].size(), 10);

        const Saida s = admin(QStringList{QStringLiteral("upgrade")} + bancoArgs(spec));
        ASSERT_EQ(s.codigo, 0) << qPrintable(s.texto());
        // The program prints one line for each step it runs. Starting at version 2, the lines from
        // 3 to the current version must be there, and the line for 2 must not, since that step was
        // already in the database.
        for (int passo = versao + 1; passo <= atual; ++passo)
            EXPECT_TRUE(s.out.contains(QStringLiteral("Versão %1 do esquema: ").arg(passo))) << qPrintable(s.out);
        EXPECT_FALSE(s.out.contains(QStringLiteral("Versão %1 do esquema: ").arg(versao))) << qPrintable(s.out);

        Conexao c(spec);
        EXPECT_EQ(c.versao(), atual);
        EXPECT_EQ(dados(c), antes);
        // Counts and totals the old version kept are kept as they were; those it did not keep are
        // made from its weighings.
        EXPECT_EQ(contagens(c), versao >= 2 ? contagensAntes : contagensDasPesagens(c));
        // Repeated for all versions, so that counts carried over from an old database are also
        // held against its weighings and not just against themselves.
        EXPECT_EQ(contagens(c), contagensDasPesagens(c));
        EXPECT_EQ(totais(c), versao >= 3 ? totaisAntes : totaisDasPesagens(c));
        EXPECT_EQ(totais(c), totaisDasPesagens(c));

        // Runs while c is still open, so the check has to work beside another connection.
        const Saida conferido = admin(QStringList{QStringLiteral("check")} + bancoArgs(spec));
        EXPECT_EQ(conferido.codigo, 0) << qPrintable(conferido.texto());
        EXPECT_TRUE(conferido.out.contains(QStringLiteral("completo e na versão %1").arg(atual)));

        // And the upgraded database takes a day's work: the demo's scale file imported into its lot.
        QTemporaryDir arquivos;
        Query data(c.db());
        data.setSql(QStringLiteral("SELECT DATA FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = 1001"));
        data.open();
        // The lot's own date is used for the sample file and for --date, so that file, argument
        // and lot agree whatever day the fixture was made.
        const QDate dia = data.value(0).toDateTime().date();
        // Closed so that this connection has no unfinished read when the importer, another
        // process, writes.
        data.close();
        ASSERT_TRUE(dia.isValid());
        const QStringList amostras = server::writeSampleFiles(c.db(), arquivos.path(), dia);
        const Saida importado
            = rodar(QStringLiteral(KARVO_IMPORT_PATH),
                    bancoArgs(spec)
                        + QStringList{QStringLiteral("--company"), QStringLiteral("1"), QStringLiteral("--date"),
                                      dia.toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("--lot"),
                                      QStringLiteral("1001"), amostras.constFirst()});
        EXPECT_EQ(importado.codigo, 0) << qPrintable(importado.texto());
        // Read again after the import: the derived tables must follow new weighings too, not only
        // have been filled once by the upgrade.
        EXPECT_EQ(contagens(c), contagensDasPesagens(c));
        EXPECT_EQ(totais(c), totaisDasPesagens(c));
        // The sample file brings 15 carcasses, so the list grows by exactly that many.
        EXPECT_EQ(dados(c)[QStringLiteral("pesagens")].size(), antes[QStringLiteral("pesagens")].size() + 15);
    }
}

TEST_P(AdminTest, AnUpgradeKilledInsideAStepStaysAtTheStepBeforeAndASecondRunFinishesIt)
{
    const int atual = server::currentSchemaVersion();
    // Starts at 2 because the fixture is already at version 1. Each round starts over from version
    // 1, so a round for step 4 commits steps 2 and 3 and dies in step 4.
    for (int passo = 2; passo <= atual; ++passo) {
        SCOPED_TRACE("killed in step " + std::to_string(passo));
        if (passo > 2) {
            TearDown();
            SetUp();
        }
        const server::ConnectionSpec spec = daVersao(1);
        QMap<QString, QStringList> antes;
        {
            Conexao c(spec);
            antes = dados(c);
        }
        // The helper takes one argument for the database, with a pg: prefix for a server and a
        // bare folder path otherwise, unlike the --pg and --db pair of karvo_admin.
        const QString alvo = isPg() ? QStringLiteral("pg:") + spec.pgConninfo : spec.sqliteFolder;
        const Saida morto = rodar(QStringLiteral(KARVO_UPGRADE_CUT_SHORT_PATH), {alvo, QString::number(passo)});
        // An exit code of any kind would mean that the helper finished or gave up by itself, and
        // the rest of the round would prove nothing.
        ASSERT_EQ(morto.codigo, -1) << "not killed: " << qPrintable(morto.texto());
        // The helper prints this just before the commit, so the kill came with the step's work
        // done but not committed, the point where the most has to be undone.
        ASSERT_TRUE(morto.out.contains(QStringLiteral("antes do commit")));
        {
            Conexao c(spec);
            // Each step commits by itself. Killed in step 3, the database must be at version 2,
            // with step 2 kept and nothing of step 3.
            EXPECT_EQ(c.versao(), passo - 1);
            EXPECT_EQ(dados(c), antes);
        }
        const Saida antigo = admin(QStringList{QStringLiteral("check")} + bancoArgs(spec));
        // check reports a database that is whole but too old as a refusal with code 1, and its
        // message names the version found.
        EXPECT_EQ(antigo.codigo, 1);
        EXPECT_TRUE(antigo.err.contains(QStringLiteral("versão %1 do esquema, mais antiga").arg(passo - 1)))
            << qPrintable(antigo.err);

        const Saida s = admin(QStringList{QStringLiteral("upgrade")} + bancoArgs(spec));
        ASSERT_EQ(s.codigo, 0) << qPrintable(s.texto());
        EXPECT_TRUE(s.out.contains(QStringLiteral("Versão %1 do esquema: ").arg(passo))) << qPrintable(s.out);
        // The second run must resume and not start over: after a kill in step 3 it prints step 3
        // and does not print step 2 again.
        EXPECT_FALSE(s.out.contains(QStringLiteral("Versão %1 do esquema: ").arg(passo - 1))) << qPrintable(s.out);
        Conexao c(spec);
        EXPECT_EQ(c.versao(), atual);
        EXPECT_EQ(dados(c), antes);
        EXPECT_EQ(contagens(c), contagensDasPesagens(c));
        EXPECT_EQ(totais(c), totaisDasPesagens(c));
    }
}

TEST_P(AdminTest, AStepThatFailsIsNamedAndUndoneAndTheStepsBeforeItStay)
{
    const server::ConnectionSpec spec = daVersao(1);
    {
        // Something of the site's own in the way of step 3's table.
        Conexao c(spec);
        // Step 3 creates a table with this name, so it fails there with a plain database error
        // after step 2 has been committed.
        c.exec(QStringLiteral("CREATE TABLE KARVO_PEC.TOTAL_LOTE (OBS VARCHAR(20))"));
        c.exec(QStringLiteral("INSERT INTO KARVO_PEC.TOTAL_LOTE (OBS) VALUES ('da planta')"));
    }
    const Saida s = admin(QStringList{QStringLiteral("upgrade")} + bancoArgs(spec));
    EXPECT_EQ(s.codigo, 1);
    EXPECT_TRUE(s.out.contains(QStringLiteral("Versão 2 do esquema: "))) << qPrintable(s.out);
    EXPECT_TRUE(s.err.contains(QStringLiteral("A atualização para a versão 3 do esquema falhou e foi desfeita; o banco "
                                              "continua na versão 2.")))
        << qPrintable(s.err);
    {
        // Shows both sides of the failure: the version stays at 2, the table that was in the way
        // still has its row, and the counts made by step 2 are there and right.
        Conexao c(spec);
        EXPECT_EQ(c.versao(), 2);
        EXPECT_EQ(c.linhas(QStringLiteral("SELECT OBS FROM KARVO_PEC.TOTAL_LOTE")),
                  QStringList{QStringLiteral("da planta")});
        EXPECT_EQ(contagens(c), contagensDasPesagens(c));
        // With the obstacle gone the same command must finish from version 2, which the second run
        // checks.
        c.exec(QStringLiteral("DROP TABLE KARVO_PEC.TOTAL_LOTE"));
    }
    const Saida deNovo = admin(QStringList{QStringLiteral("upgrade")} + bancoArgs(spec));
    EXPECT_EQ(deNovo.codigo, 0) << qPrintable(deNovo.texto());
    Conexao c(spec);
    EXPECT_EQ(c.versao(), server::currentSchemaVersion());
    EXPECT_EQ(totais(c), totaisDasPesagens(c));
}

TEST_P(AdminTest, ADatabaseOfANewerProgramIsNeverTouched)
{
    const server::ConnectionSpec spec = daVersao(server::currentSchemaVersion() - 1);
    // The fixture is one version behind and the row added is one ahead, so the version read back
    // is the highest in the table although the current one is missing from it.
    const int nova = server::currentSchemaVersion() + 1;
    {
        Conexao c(spec);
        c.exec(QStringLiteral("INSERT INTO KARVO.SCHEMA_VERSION (VERSAO) VALUES (%1)").arg(nova));
    }
    // Taken after the block has closed its connection, so the insert is part of the hash. A server
    // has no folder to hash, and there the version and the row count stand in for it.
    const QByteArray antes = isPg() ? QByteArray() : impressao(spec.sqliteFolder);
    for (const char* comando : {"upgrade", "check"}) {
        SCOPED_TRACE(comando);
        const Saida s = admin(QStringList{QString::fromLatin1(comando)} + bancoArgs(spec));
        EXPECT_EQ(s.codigo, 1);
        EXPECT_TRUE(s.err.contains(QStringLiteral("versão %1 do esquema, mais nova que a versão %2")
                                       .arg(nova)
                                       .arg(server::currentSchemaVersion())))
            << qPrintable(s.err);
    }
    Conexao c(spec);
    EXPECT_EQ(c.versao(), nova);
    // One row for each version of the fixture plus the one inserted. If the current version were
    // 5, rows 1 to 4 and 6 make 5, and an upgrade that ran its step would make 6.
    EXPECT_EQ(c.numero(QStringLiteral("SELECT COUNT(*) FROM KARVO.SCHEMA_VERSION")), server::currentSchemaVersion());
    if (!isPg()) {
        EXPECT_EQ(impressao(spec.sqliteFolder), antes);
    }
}

// ---- init ----

// A PostgreSQL database of its own, made and dropped by the test's superuser.
class BancoServidor {
public:
    // The process id keeps test runs at the same time on one server apart, and the counter keeps
    // databases within a run apart. A given owner must already exist as a role.
    explicit BancoServidor(const QString& dono = {})
        : m_nome(QStringLiteral("karvo_adm_%1_%2").arg(QCoreApplication::applicationPid()).arg(++s_count))
    {
        superusuario(QStringLiteral("CREATE DATABASE %1%2")
                         .arg(m_nome, dono.isEmpty() ? QString() : QStringLiteral(" OWNER ") + dono));
    }
    // FORCE ends sessions still connected, without which PostgreSQL refuses to drop the database.
    ~BancoServidor() { superusuario(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_nome)); }
    const QString& nome() const { return m_nome; }
    // The database and user are appended to the test server's own settings. Without a user the
    // connection is the one of KARVO_TEST_PG.
    QString conexao(const QString& usuario = {}) const
    {
        return qEnvironmentVariable("KARVO_TEST_PG") + QStringLiteral(" dbname=") + m_nome
            + (usuario.isEmpty() ? QString() : QStringLiteral(" user=") + usuario);
    }
    // Opens a connection for a single statement outside any transaction, since CREATE DATABASE and
    // DROP DATABASE cannot run inside one.
    static void superusuario(const QString& sql)
    {
        const QString nome = QStringLiteral("karvo_admin_su");
        {
            // The inner block destroys the handle and the query before removeDatabase, which Qt
            // requires: removing a connection still referred to leaves those objects unusable and
            // prints a warning.
            QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nome);
            c.setConnectOptions(qEnvironmentVariable("KARVO_TEST_PG"));
            ASSERT_TRUE(c.open()) << qPrintable(c.lastError().text());
            QSqlQuery q(c);
            EXPECT_TRUE(q.exec(sql)) << qPrintable(sql) << ": " << qPrintable(q.lastError().text());
            c.close();
        }
        QSqlDatabase::removeDatabase(nome);
    }

private:
    static inline int s_count = 0;
    QString m_nome;
};

TEST_P(AdminTest, InitMakesADatabaseTheWorkstationsUseAndNeverASecondTime)
{
    QTemporaryDir casa;
    auto ambiente = QProcessEnvironment::systemEnvironment();
    // Sends the installation file that init writes into a temporary folder, so the test does not
    // leave one in the place where the machine's programs would look.
    ambiente.insert(QStringLiteral("KARVO_INSTALACAO"), casa.filePath(QStringLiteral("instalacao.ini")));
    // A pointer because the embedded engine needs no server database, and because the server's
    // must be dropped at a chosen point, before the roles at the end.
    std::unique_ptr<BancoServidor> servidor;
    server::ConnectionSpec spec;
    if (isPg()) {
        servidor = std::make_unique<BancoServidor>();
        spec.dialect = Dialect::PostgreSQL;
        spec.pgConninfo = servidor->conexao();
    } else {
        // The folder does not exist yet, so init has to make it.
        spec.sqliteFolder = m_dir.filePath(QStringLiteral("novo"));
    }
    const Saida s = rodar(QStringLiteral(KARVO_ADMIN_PATH),
                          QStringList{QStringLiteral("init"), QStringLiteral("--demo")} + bancoArgs(spec), ambiente);
    ASSERT_EQ(s.codigo, 0) << qPrintable(s.texto());
    // Counts from 1, since a new database goes through all the steps, unlike an upgraded one.
    for (int passo = 1; passo <= server::currentSchemaVersion(); ++passo)
        EXPECT_TRUE(s.out.contains(QStringLiteral("Versão %1 do esquema: ").arg(passo))) << qPrintable(s.out);
    EXPECT_TRUE(QFile::exists(casa.filePath(QStringLiteral("instalacao.ini"))));
    EXPECT_EQ(admin(QStringList{QStringLiteral("check")} + bancoArgs(spec)).codigo, 0);

    const Saida deNovo
        = rodar(QStringLiteral(KARVO_ADMIN_PATH), QStringList{QStringLiteral("init")} + bancoArgs(spec), ambiente);
    // The second run has no --demo and is refused for the schema alone, with code 1 as for the
    // other refusals about the state of a database.
    EXPECT_EQ(deNovo.codigo, 1);
    EXPECT_TRUE(deNovo.err.contains(QStringLiteral("já tem o esquema do sistema"))) << qPrintable(deNovo.err);

    if (!isPg())
        return;
    // A workstation logs in as itself, a member of the database's workstation role, and works.
    const QString papel = servidor->nome() + QStringLiteral("_workstation");
    // init must print the role's name, which is what an administrator needs to make a login for a
    // workstation.
    EXPECT_TRUE(s.out.contains(papel)) << qPrintable(s.out);
    const QString estacao = QStringLiteral("estacao_%1").arg(QCoreApplication::applicationPid());
    // The login gets nothing but its membership, so whatever it can do below comes from the role
    // that init made. Roles belong to the whole server, hence the process id in the name.
    BancoServidor::superusuario(QStringLiteral("CREATE ROLE %1 LOGIN IN ROLE %2").arg(estacao, papel));
    server::ConnectionSpec daEstacao = spec;
    daEstacao.pgConninfo = servidor->conexao(estacao);
    QString amostra;
    {
        // The sample file is written over the first connection. The workstation's login is used
        // for the import and the checks after it.
        Conexao c(spec);
        amostra = server::writeSampleFiles(c.db(), casa.path(), QDate::currentDate()).constFirst();
    }
    const Saida importado
        = rodar(QStringLiteral(KARVO_IMPORT_PATH),
                bancoArgs(daEstacao)
                    + QStringList{QStringLiteral("--company"), QStringLiteral("1"), QStringLiteral("--date"),
                                  QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("--lot"),
                                  QStringLiteral("1001"), amostra});
    EXPECT_EQ(importado.codigo, 0) << qPrintable(importado.texto());
    // Upgrading is the owner's: the workstation may not change the schema.
    {
        Conexao c(daEstacao);
        EXPECT_THROW(c.exec(QStringLiteral("CREATE TABLE KARVO.DA_ESTACAO (X NUMERIC)")), DbError);
        // Read with the workstation's login: it sees the 15 carcasses it imported, and they are
        // all that the lot holds.
        EXPECT_EQ(c.numero(QStringLiteral("SELECT COUNT(*) FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = 1001")),
                  15);
    }
    // The database goes first, because PostgreSQL refuses to drop a role that still has rights on
    // objects in it. The block above has already closed the workstation's connection.
    servidor.reset();
    BancoServidor::superusuario(QStringLiteral("DROP ROLE %1").arg(estacao));
    BancoServidor::superusuario(QStringLiteral("DROP ROLE %1").arg(papel));
}

TEST_P(AdminTest, AServerThatRefusesTheRoleGetsNothingAtAll)
{
    if (!isPg())
        GTEST_SKIP() << "roles are the server's";
    const QString dono = QStringLiteral("karvo_dono_%1").arg(QCoreApplication::applicationPid());
    // The role may own a database and create schemas in it but may not create roles, which is the
    // one thing init needs beyond ownership.
    BancoServidor::superusuario(QStringLiteral("CREATE ROLE %1 LOGIN NOSUPERUSER NOCREATEROLE").arg(dono));
    {
        // The inner block drops the database before the role at the end, since a role that owns a
        // database cannot be dropped.
        BancoServidor servidor(dono);
        QTemporaryDir casa;
        auto ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("KARVO_INSTALACAO"), casa.filePath(QStringLiteral("instalacao.ini")));
        const Saida s = rodar(QStringLiteral(KARVO_ADMIN_PATH),
                              {QStringLiteral("init"), QStringLiteral("--pg"), servidor.conexao(dono)}, ambiente);
        EXPECT_EQ(s.codigo, 1);
        EXPECT_TRUE(
            s.err.contains(QStringLiteral("O servidor recusou a criação do papel %1_workstation").arg(servidor.nome())))
            << qPrintable(s.err);
        EXPECT_TRUE(s.err.contains(QStringLiteral("CREATEROLE"))) << qPrintable(s.err);
        server::ConnectionSpec spec;
        spec.dialect = Dialect::PostgreSQL;
        // Looks with the test server's own user and not the owner's, so the result does not depend
        // on what the refused role may see.
        spec.pgConninfo = servidor.conexao();
        Conexao c(spec);
        // No schema may be left: the refusal has to come before anything is created, or undo it.
        EXPECT_EQ(c.numero(QStringLiteral("SELECT COUNT(*) FROM pg_catalog.pg_namespace WHERE nspname LIKE 'karvo%'")),
                  0);
    }
    BancoServidor::superusuario(QStringLiteral("DROP ROLE %1").arg(dono));
}

// ---- backup and restore ----

// Writes weighings into lot 1003 and, in the same transaction, a line of the log (another schema,
// so another file) until told to stop: a consistent copy holds as many of one as of the other.
class Escritor {
public:
    explicit Escritor(const server::ConnectionSpec& spec)
    {
        // The spec is captured by value because the thread goes on after the constructor's
        // argument may be gone. Starting it in the body means the flag and counter, declared after
        // m_thread, are already initialised.
        m_thread = std::thread([this, spec] { escrever(spec); });
    }
    ~Escritor() { parar(); }
    // May be called twice, as the backup test does by stopping the writer before its destructor
    // runs; joinable() makes the second call do nothing.
    void parar()
    {
        m_parar = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    int feitas() const { return m_feitas; }
    QString erro() const { return m_erro; }

private:
    void escrever(const server::ConnectionSpec& spec)
    {
        // An exception that left a thread's function would end the whole test program, so it is
        // kept as text for the test to look at after parar().
        try {
            Conexao c(spec);
            // The upper limit ends the thread even if nobody asks it to stop.
            for (int i = 1; !m_parar && i < 100000; ++i) {
                Transaction tx(c.db());
                // Round 1 writes weighing 500001 with carcasses 1 and 2, round 2 writes 500002
                // with 3 and 4, so no number repeats. The ids above 500000 let the test tell these
                // rows from the fixture's.
                c.exec(QStringLiteral("INSERT INTO KARVO_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_LOTE_ABATE, "
                                      "CARCACA1, PESO1, CARCACA2, PESO2, ID_ENDERECO_ALMOXARIFADO) "
                                      "VALUES (%1, 1003, %2, 100.5, %3, 99.25, 1)")
                           .arg(500000 + i)
                           .arg(2 * i - 1)
                           .arg(2 * i));
                c.exec(
                    QStringLiteral("INSERT INTO KARVO.LOG_KARVO (USUARIO, ACTION) VALUES ('ESCRITOR', '%1')").arg(i));
                tx.commit();
                // Raised after the commit, so the figure never counts a weighing that is not yet
                // in the database.
                ++m_feitas;
            }
        } catch (const Error& e) {
            m_erro = e.message();
        }
    }
    std::thread m_thread;
    std::atomic<bool> m_parar{false};
    std::atomic<int> m_feitas{0};
    QString m_erro;
};

class BackupTest : public AdminTest {
protected:
    void SetUp() override
    {
        // Skipping here leaves the test body unrun, and the base SetUp is not reached, so no
        // server database is made for it.
        if (GetParam() == test::Engine::PostgreSQL)
            GTEST_SKIP() << "a server is copied with pg_dump";
        AdminTest::SetUp();
    }
    // An embedded database of the current version, with the demo and its own weighings.
    server::ConnectionSpec atual()
    {
        // There is no fixture for the current version, so the one before it is upgraded by the
        // program itself.
        server::ConnectionSpec spec = daVersao(server::currentSchemaVersion() - 1);
        EXPECT_EQ(admin(QStringList{QStringLiteral("upgrade")} + bancoArgs(spec)).codigo, 0);
        return spec;
    }
};

TEST_P(BackupTest, ACopyTakenWhileAnotherConnectionWritesOpensWholeAndRestores)
{
    const server::ConnectionSpec spec = atual();
    const QString copia = m_dir.filePath(QStringLiteral("copia.tar"));
    int antes = 0, depois = 0;
    {
        Escritor escritor(spec);
        // Waits until 20 transactions are committed, so the backup starts with the writer in full
        // run. A writer that has failed ends the wait too, instead of hanging it.
        while (escritor.feitas() < 20 && escritor.erro().isEmpty())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // The two readings bracket the copy: what was committed before it started must be in it,
        // and nothing later than its end can be.
        antes = escritor.feitas();
        const Saida s = admin(
            {QStringLiteral("backup"), QStringLiteral("--db"), spec.sqliteFolder, QStringLiteral("--to"), copia});
        depois = escritor.feitas();
        escritor.parar();
        ASSERT_EQ(escritor.erro(), QString());
        ASSERT_EQ(s.codigo, 0) << qPrintable(s.texto());
        EXPECT_TRUE(s.out.contains(QStringLiteral("versão %1 do esquema").arg(server::currentSchemaVersion())));
    }
    // If the figure had not moved, the copy would have been taken at rest and the checks on
    // consistency would show nothing.
    EXPECT_GT(depois, antes) << "nothing was written while the copy was taken";

    const QString restaurado = m_dir.filePath(QStringLiteral("restaurado"));
    const Saida r
        = admin({QStringLiteral("restore"), QStringLiteral("--db"), restaurado, QStringLiteral("--from"), copia});
    ASSERT_EQ(r.codigo, 0) << qPrintable(r.texto());
    EXPECT_EQ(admin({QStringLiteral("check"), QStringLiteral("--db"), restaurado}).codigo, 0);
    server::ConnectionSpec daCopia;
    daCopia.sqliteFolder = restaurado;
    Conexao c(daCopia);
    const double pesagens
        = c.numero(QStringLiteral("SELECT COUNT(*) FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_CARCACA_PESAGEM > 500000"));
    const double registros
        = c.numero(QStringLiteral("SELECT COUNT(*) FROM KARVO.LOG_KARVO WHERE USUARIO = 'ESCRITOR'"));
    // With 20 commits before and 90 after, any number from 20 to 90 is a right moment to have
    // copied. The log must then hold exactly as many lines, although it lies in another file.
    EXPECT_GE(pesagens, antes);
    EXPECT_LE(pesagens, depois);
    EXPECT_EQ(registros, pesagens) << "a transaction across two files is in the copy by halves";
    EXPECT_EQ(totais(c), totaisDasPesagens(c));
    EXPECT_EQ(contagens(c), contagensDasPesagens(c));
}

TEST_P(BackupTest, ACopyThatCannotBeWrittenLeavesNothingBehind)
{
    const server::ConnectionSpec spec = atual();
    // A regular file is used as if it were a folder, so a path below it cannot be created on any
    // system or with any user's rights.
    QFile arquivo(m_dir.filePath(QStringLiteral("um_arquivo")));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    // Covers the folder where a partial or temporary copy could be left, so one remaining file
    // changes the hash.
    const QByteArray antes = impressao(m_dir.path());
    const Saida s = admin({QStringLiteral("backup"), QStringLiteral("--db"), spec.sqliteFolder, QStringLiteral("--to"),
                           arquivo.fileName() + QStringLiteral("/copia.tar")});
    EXPECT_EQ(s.codigo, 1);
    EXPECT_TRUE(s.err.contains(QStringLiteral("Não foi possível gravar a cópia de segurança em"))) << qPrintable(s.err);
    EXPECT_EQ(impressao(m_dir.path()), antes);
}

TEST_P(BackupTest, ARestoreRefusesWhatIsNotACopyOfTheModulesDatabaseAndAFolderInUse)
{
    const server::ConnectionSpec spec = atual();
    const QString boa = m_dir.filePath(QStringLiteral("boa.tar"));
    ASSERT_EQ(admin({QStringLiteral("backup"), QStringLiteral("--db"), spec.sqliteFolder, QStringLiteral("--to"), boa})
                  .codigo,
              0);
    // A copy of a database that a newer program has upgraded.
    const QString nova = m_dir.filePath(QStringLiteral("nova.tar"));
    const QString versaoNova = QString::number(server::currentSchemaVersion() + 1);
    // The temporary object lives until the end of the statement, so the connection is closed
    // before the backup runs.
    Conexao(spec).exec(QStringLiteral("INSERT INTO KARVO.SCHEMA_VERSION (VERSAO) VALUES (%1)").arg(versaoNova));
    ASSERT_EQ(admin({QStringLiteral("backup"), QStringLiteral("--db"), spec.sqliteFolder, QStringLiteral("--to"), nova})
                  .codigo,
              0);
    // Takes the extra row out again, so the folder that the restores aim at is back at the current
    // version and only the archive is newer.
    Conexao(spec).exec(QStringLiteral("DELETE FROM KARVO.SCHEMA_VERSION WHERE VERSAO = %1").arg(versaoNova));
    // Builds an archive with the system's tar. -C makes the names inside it relative to the
    // folder, as bare file names.
    auto tar = [&](const QString& nome, const QString& pasta, const QStringList& arquivos) {
        const QString caminho = m_dir.filePath(nome);
        const Saida t = rodar(QStringLiteral("tar"),
                              QStringList{QStringLiteral("-cf"), caminho, QStringLiteral("-C"), pasta} + arquivos);
        EXPECT_EQ(t.codigo, 0) << qPrintable(t.texto());
        return caminho;
    };
    // The same files, but not SQLite databases; SQLite databases without the module's tables; one file short.
    const QString falsos = m_dir.filePath(QStringLiteral("falsos"));
    const QString vazios = m_dir.filePath(QStringLiteral("vazios"));
    QDir().mkpath(falsos);
    QDir().mkpath(vazios);
    QStringList nomes{QStringLiteral("principal.db")};
    // One file per schema, named in lower case, besides principal.db. The last name is the one
    // left out for the archive that is a file short.
    for (const QString& s : server::schemaNames())
        nomes << s.toLower() + QStringLiteral(".db");
    for (const QString& n : std::as_const(nomes)) {
        QFile f(QDir(falsos).filePath(n));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("isto não é um banco de dados\n");
        {
            // The connection name is the same in each round, so the handle has to go out of scope
            // and be removed before the next one is added.
            QSqlDatabase outro = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("vazio"));
            outro.setDatabaseName(QDir(vazios).filePath(n));
            ASSERT_TRUE(outro.open());
            QSqlQuery(outro).exec(QStringLiteral("CREATE TABLE T (X)"));
            outro.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("vazio"));
    }
    QFile texto(m_dir.filePath(QStringLiteral("texto.tar")));
    ASSERT_TRUE(texto.open(QIODevice::WriteOnly));
    texto.write(QByteArray(3000, 'x'));
    texto.close();
    const QString copiaDe = m_dir.filePath(QStringLiteral("incompleta"));
    // Unpacks the good copy beside the archives, so that the short one is made of real databases
    // and its missing file is the sole reason to refuse it.
    ASSERT_EQ(rodar(QStringLiteral("tar"), {QStringLiteral("-xf"), boa, QStringLiteral("-C"), m_dir.path()}).codigo, 0);
    QDir().mkpath(copiaDe);
    const struct {
        const char* nome;
        QString arquivo;
        QString motivo;
    } casos[] = {
        {"not an archive", texto.fileName(), QStringLiteral("formato desconhecido")},
        {"files that are not databases", tar(QStringLiteral("falsos.tar"), falsos, nomes),
         QStringLiteral("falsos.tar")},
        {"databases without the module's tables", tar(QStringLiteral("vazios.tar"), vazios, nomes),
         QStringLiteral("O banco de dados está incompleto")},
        {"a file short", tar(QStringLiteral("incompleta.tar"), m_dir.path(), nomes.mid(0, nomes.size() - 1)),
         QStringLiteral("falta o arquivo karvo_pcp.db")},
        {"a newer version", nova, QStringLiteral("versão %1 do esquema, mais nova").arg(versaoNova)},
        {"no such file", m_dir.filePath(QStringLiteral("nenhuma.tar")), QStringLiteral("não existe")},
    };
    // Taken once, after all the preparation, and compared after each refusal, so a restore that
    // touched the folder before finding the fault would show in the case that did it.
    const QByteArray antes = impressao(spec.sqliteFolder);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const Saida s = admin({QStringLiteral("restore"), QStringLiteral("--db"), spec.sqliteFolder,
                               QStringLiteral("--from"), c.arquivo});
        EXPECT_EQ(s.codigo, 1) << qPrintable(s.texto());
        EXPECT_TRUE(s.err.contains(c.motivo)) << qPrintable(s.err);
        // The last case names a file that does not exist, which gets its own message, since there
        // is no content to call a wrong copy. The comparison relies on that case staying last.
        if (c.arquivo != casos[std::size(casos) - 1].arquivo) {
            EXPECT_TRUE(s.err.contains(QStringLiteral("não é uma cópia de segurança de um banco do sistema")))
                << qPrintable(s.err);
        }
        EXPECT_EQ(impressao(spec.sqliteFolder), antes);
    }

    // A good copy over a folder that a workstation has open.
    {
        // Held open while the restore runs in its own process, which must notice the use of the
        // folder although the archive is good.
        Conexao aberta(spec);
        const Saida s = admin(
            {QStringLiteral("restore"), QStringLiteral("--db"), spec.sqliteFolder, QStringLiteral("--from"), boa});
        EXPECT_EQ(s.codigo, 1);
        EXPECT_TRUE(s.err.contains(QStringLiteral("está em uso"))) << qPrintable(s.err);
        EXPECT_EQ(impressao(spec.sqliteFolder), antes);
    }
    // Once it is closed the copy goes back, and what was there is kept aside.
    const Saida s
        = admin({QStringLiteral("restore"), QStringLiteral("--db"), spec.sqliteFolder, QStringLiteral("--from"), boa});
    EXPECT_EQ(s.codigo, 0) << qPrintable(s.texto());
    // The same archive and folder as in the refusal above, so the open connection was the only
    // thing in the way. The replaced files are set aside and the output says where.
    EXPECT_TRUE(s.out.contains(QStringLiteral("foram guardados em"))) << qPrintable(s.out);
    EXPECT_EQ(admin({QStringLiteral("check"), QStringLiteral("--db"), spec.sqliteFolder}).codigo, 0);
}

// ---- arguments ----

TEST_P(AdminTest, WrongArgumentsExitWithTwoAndTouchNothing)
{
    const server::ConnectionSpec spec = daVersao(server::currentSchemaVersion() - 1);
    const QByteArray antes = isPg() ? QByteArray() : impressao(spec.sqliteFolder);
    // Each case carries the piece of the message that tells its cause, since the exit code is the
    // same for all of them.
    const struct {
        const char* nome;
        QStringList args;
        QString erro;
    } casos[] = {
        {"no command", bancoArgs(spec), QStringLiteral("Informe um comando")},
        {"unknown command", QStringList{QStringLiteral("migrate")} + bancoArgs(spec),
         QStringLiteral("Comando desconhecido: migrate")},
        {"both databases",
         {QStringLiteral("check"), QStringLiteral("--db"), m_dir.path(), QStringLiteral("--pg"), QStringLiteral("x=y")},
         QStringLiteral("não os dois")},
        {"demo outside init", QStringList{QStringLiteral("upgrade"), QStringLiteral("--demo")} + bancoArgs(spec),
         QStringLiteral("--demo")},
        {"backup without a file",
         {QStringLiteral("backup"), QStringLiteral("--db"), m_dir.path()},
         QStringLiteral("--to ARQUIVO")},
        {"backup of a server",
         {QStringLiteral("backup"), QStringLiteral("--pg"), QStringLiteral("dbname=x"), QStringLiteral("--to"),
          m_dir.filePath(QStringLiteral("x.tar"))},
         QStringLiteral("pg_dump")},
        {"unknown option", QStringList{QStringLiteral("check"), QStringLiteral("--force")} + bancoArgs(spec),
         QStringLiteral("force")},
        {"in English", QStringList{QStringLiteral("--language"), QStringLiteral("3"), QStringLiteral("migrate")},
         QStringLiteral("Error: Unknown command: migrate")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const Saida s = admin(c.args);
        // Code 2 is for a command line that cannot be understood, apart from code 1 for a good
        // command refused because of the database.
        EXPECT_EQ(s.codigo, 2);
        EXPECT_TRUE(s.err.contains(c.erro)) << qPrintable(s.err);
    }
    if (!isPg()) {
        EXPECT_EQ(impressao(spec.sqliteFolder), antes);
    }
    // A folder with no database is not made one by looking at it.
    const QString vazia = m_dir.filePath(QStringLiteral("vazia"));
    for (const char* comando : {"check", "upgrade"}) {
        const Saida s = admin({QString::fromLatin1(comando), QStringLiteral("--db"), vazia});
        EXPECT_EQ(s.codigo, 1);
        EXPECT_TRUE(s.err.contains(QStringLiteral("não tem um banco de dados do sistema"))) << qPrintable(s.err);
    }
    EXPECT_FALSE(QFileInfo::exists(vazia));
}

// Both suites are instantiated over the engines; the backup tests then skip PostgreSQL in their
// own SetUp.
KARVO_INSTANTIATE_ENGINES(AdminTest);
KARVO_INSTANTIATE_ENGINES(BackupTest);

} // namespace
