// The line never stops: the weighing screen's connection lost while rows are typed (a real
// PostgreSQL server stopped and started again, the session's backend ended between two posts and
// during one, the embedded database's folder gone and back) is told on the screen without a box,
// got back by itself with the session as it was, and every row typed meanwhile is written once.

#include "db/query.h"
#include "framework/dataset_model.h"
#include "framework/numedit.h"
#include "framework/widgets.h"
#include "operator_answers.h"
#include "screen_session.h"
#include "server/connection.h"
#include "server/routines.h"
#include "server/schema.h"
#include "session/conexao.h"
#include "testdb.h"
#include "weighing/carcaca_pesagem.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QSqlQuery>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <thread>

using namespace karvo;

namespace {

// Types a first-half weight into a row with the keys and leaves the row, as the operator does.
void typeWeight(TF_CarcacaPesagem& screen, int row, const QString& peso)
{
    screen.DBGrid1->setFocus();
    screen.DBGrid1->setCurrentIndex(screen.DS_MainTable->index(row, TF_CarcacaPesagem::ColPeso1));
    QTest::keyClick(screen.DBGrid1, Qt::Key_F2);
    QTest::keyClicks(QApplication::focusWidget(), peso);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    screen.DBGrid1->setCurrentIndex(screen.DS_MainTable->index(row + 1, TF_CarcacaPesagem::ColPeso1));
    QApplication::processEvents();
}

// The weights typed into the first half of a row, and what was written of them.
class ConnectionTest : public test::ScreenSessionTest {
protected:
    ConnectionTest() : ScreenSessionTest(ui::Answer::Ok) {}

    void quickKeeper(Database& db)
    {
        auto& k = session::ConnectionKeeper::of(db);
        k.firstPauseMs = 50;
        k.longestPauseMs = 300;
    }
    void typeRow(int row, const QString& peso) { typeWeight(*screen, row, peso); }
    double idAt(int row)
    {
        return screen->MainTable->valueAt(row, screen->MainTable->fieldIndex(QStringLiteral("ID_CARCACA_PESAGEM")))
            .toNumber();
    }
    // Waits until the screen has its connection back and nothing is left to write.
    ::testing::AssertionResult backAndWritten(Database& db)
    {
        auto& keeper = session::ConnectionKeeper::of(db);
        if (QTest::qWaitFor([&] { return !keeper.lost() && screen->pendentes().isEmpty(); }, 30000))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
            << "lost " << keeper.lost() << ", rows waiting " << screen->pendentes().size() << ", status "
            << qPrintable(screen->lblConexao->text()) << ", boxes " << qPrintable(messages.join(QChar(u'|')));
    }
    // PESO1 of a weighing, and how many records of its first half's weight there are.
    static double peso1(Database& db, double id)
    {
        Query q(db);
        q.setSql(QStringLiteral("SELECT PESO1 FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_CARCACA_PESAGEM = :ID"));
        q.bindNumber(QStringLiteral("ID"), id);
        q.open();
        return q.value(0).toNumber();
    }
    static double registros(Database& db, double id)
    {
        Query q(db);
        q.setSql(QStringLiteral("SELECT COUNT(*) FROM KARVO_PEC.CAPTURA_PESO WHERE ID_CARCACA_PESAGEM = :ID AND "
                                "CAMPO = 'PESO1'"));
        q.bindNumber(QStringLiteral("ID"), id);
        q.open();
        return q.value(0).toNumber();
    }
    static qint64 backend(Database& db)
    {
        Query q(db);
        q.setSql(QStringLiteral("SELECT pg_backend_pid()"));
        q.open();
        return q.value(0).toInteger();
    }
};

// The session's backend ended by the server (an administrator, a crash of that one process)
// between two posts, and while a post waits for a lock: the rows are written once, the session is
// back as it was, and no box was shown.
TEST_P(ConnectionTest, ABackendEndedBetweenAndDuringPostsLosesNoRow)
{
    if (!isPg())
        GTEST_SKIP() << "a server backend; the embedded database has its own case";
    quickKeeper(db());
    showScreen();
    pickLot(1002);
    server::setEmpresa(db(), 1);
    session::ConnectionKeeper::of(db()).rememberSession();
    const QString outra = tdb().openAnother(QStringLiteral("admin"));
    Database admin(outra);
    admin.adoptHandle(outra);
    const auto termina = [&admin](qint64 pid) {
        Query q(admin);
        q.setSql(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid));
        q.open();
    };

    // Between two posts.
    typeRow(0, QStringLiteral("151"));
    termina(backend(db()));
    typeRow(1, QStringLiteral("152"));
    EXPECT_TRUE(messages.isEmpty()) << qPrintable(messages.join(QChar(u'|')));
    ASSERT_TRUE(backAndWritten(db()));

    // During a post: the lot row is held by another workstation, and the backend is ended while
    // the post waits for it.
    const QString bloqueio = tdb().openAnother(QStringLiteral("lock"));
    Database b(bloqueio);
    b.adoptHandle(bloqueio);
    b.startTransaction();
    Query lock(b);
    lock.setSql(QStringLiteral("SELECT ID_LOTE_ABATE FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = 1002 FOR UPDATE"));
    lock.open();
    const qint64 pid = backend(db());
    // From a connection of its own thread: Qt's connections belong to the thread that made them.
    std::thread fim([spec = tdb().spec(), pid] {
        QThread::msleep(700);
        const QString nome = QStringLiteral("karvo_termina");
        try {
            QSqlQuery q(server::openConnection(spec, nome));
            q.exec(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid));
        } catch (const std::exception&) {
        }
        server::closeConnection(nome);
    });
    typeRow(2, QStringLiteral("153"));
    fim.join();
    b.rollback();
    EXPECT_TRUE(messages.isEmpty()) << qPrintable(messages.join(QChar(u'|')));
    ASSERT_TRUE(backAndWritten(db()));

    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(peso1(db(), idAt(row)), 151 + row) << row;
        EXPECT_EQ(registros(db(), idAt(row)), 1) << row; // written once
    }
    EXPECT_EQ(server::getEmpresa(db()).toNumber(), 1); // the session as it was
    EXPECT_EQ(screen->lote(), 1002);
    EXPECT_EQ(screen->lblConexao->text(), QStringLiteral("conexão com o servidor restabelecida"));
}

// The embedded database's folder gone for a while under the open screen (a share that dropped):
// the rows typed meanwhile wait on the list and are written once the folder is back.
TEST_P(ConnectionTest, AnEmbeddedFolderGoneAndBackLosesNoRow)
{
    if (isPg())
        GTEST_SKIP() << "the embedded database's folder";
    quickKeeper(db());
    showScreen();
    pickLot(1002);
    typeRow(0, QStringLiteral("151"));
    const QString pasta = tdb().spec().sqliteFolder;
    const QString longe = pasta + QStringLiteral("_fora");
    // The connection stays open, as on a share that went away: its files cannot be written.
    ASSERT_TRUE(QDir().rename(pasta, longe));
    typeRow(1, QStringLiteral("152"));
    typeRow(2, QStringLiteral("153"));
    EXPECT_TRUE(messages.isEmpty()) << qPrintable(messages.join(QChar(u'|')));
    EXPECT_TRUE(session::ConnectionKeeper::of(db()).lost());
    EXPECT_EQ(screen->lblConexao->text(),
              QStringLiteral("sem acesso aos arquivos do banco de dados — tentando de novo"));
    EXPECT_EQ(screen->pendentes().size(), 2);
    // An operation that cannot wait is refused meanwhile.
    screen->SpeedButton3->runHandler();
    ASSERT_EQ(messages.size(), 1) << qPrintable(messages.join(QChar(u'|')));
    EXPECT_TRUE(messages.first().startsWith(QStringLiteral("Sem conexão com o banco de dados")))
        << qPrintable(messages.first());
    messages.clear();
    QTest::qWait(400); // a few tries fail while the folder is away
    ASSERT_TRUE(QDir().rename(longe, pasta));
    ASSERT_TRUE(backAndWritten(db()));
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(peso1(db(), idAt(row)), 151 + row) << row;
        EXPECT_EQ(registros(db(), idAt(row)), 1) << row;
    }
    EXPECT_TRUE(messages.isEmpty()) << qPrintable(messages.join(QChar(u'|')));
}

// The weighing committed, and the lot's totals read right after it failed (the connection lost at
// that instant on a server; another program holding the embedded database's files): the operator
// is never told that the row was not written, and it is written once.
TEST_P(ConnectionTest, ARowCommittedBeforeAFailingReadIsNeverReportedAsNotWritten)
{
    quickKeeper(db());
    showScreen();
    pickLot(1002);
    session::ConnectionKeeper::of(db()).rememberSession();
    const QString outra = tdb().openAnother(QStringLiteral("admin"));
    Database admin(outra);
    admin.adoptHandle(outra);
    if (!isPg())
        tdb().exec(QStringLiteral("PRAGMA busy_timeout = 100"));
    bool falhou = false;
    screen->Q_Total->beforeOpen = [&](Query&) {
        if (falhou)
            return;
        falhou = true;
        if (isPg()) {
            Query q(admin);
            q.setSql(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(backend(db())));
            q.open();
        } else {
            admin.execDirect(QStringLiteral("BEGIN EXCLUSIVE"));
        }
    };
    typeRow(0, QStringLiteral("151"));
    ASSERT_TRUE(falhou);
    if (isPg()) {
        // Said on the status line, not in a box, and the connection comes back.
        EXPECT_TRUE(messages.isEmpty()) << qPrintable(messages.join(QChar(u'|')));
        ASSERT_TRUE(backAndWritten(db()));
    } else {
        // Each box says that the weighing is stored (the totals, and the label printed at posting,
        // could not be read meanwhile).
        ASSERT_FALSE(messages.isEmpty());
        EXPECT_TRUE(messages.first().startsWith(
            QStringLiteral("O peso foi gravado, mas os totais do lote não puderam ser lidos:\n")))
            << qPrintable(messages.first());
        for (const QString& m : messages)
            EXPECT_TRUE(m.contains(QLatin1String(" gravad"))) << qPrintable(m);
        admin.execDirect(QStringLiteral("ROLLBACK"));
    }
    for (const QString& m : messages)
        EXPECT_FALSE(m.contains(QLatin1String("não foi concluída"))) << qPrintable(m);
    EXPECT_EQ(peso1(db(), idAt(0)), 151);
    EXPECT_EQ(registros(db(), idAt(0)), 1);
    EXPECT_TRUE(screen->pendentes().isEmpty());
}

// Another workstation writing holds the embedded database: the row typed meanwhile waits to be
// written again, and the next row posted takes it along with the records of what was typed in
// both; nothing is then left waiting, the status line goes, and the retry writes nothing twice.
TEST_P(ConnectionTest, ARowPostedWhileAnotherWaitsWritesBothWithTheirRecords)
{
    if (isPg())
        GTEST_SKIP() << "a busy refusal is the embedded database's";
    showScreen();
    pickLot(1002);
    const QString outra = tdb().openAnother(QStringLiteral("outra_estacao"));
    Database outraEstacao(outra);
    outraEstacao.adoptHandle(outra);
    tdb().exec(QStringLiteral("PRAGMA busy_timeout = 100"));
    outraEstacao.execDirect(QStringLiteral("BEGIN IMMEDIATE")); // writing, readers still served
    typeRow(0, QStringLiteral("151"));
    ASSERT_EQ(screen->pendentes().size(), 1) << qPrintable(messages.join(QChar(u'|')));
    EXPECT_FALSE(screen->lblConexao->isHidden());
    EXPECT_EQ(registros(db(), idAt(0)), 0);
    outraEstacao.execDirect(QStringLiteral("ROLLBACK"));

    typeRow(1, QStringLiteral("152"));
    EXPECT_TRUE(screen->pendentes().isEmpty());
    EXPECT_TRUE(screen->lblConexao->isHidden()) << qPrintable(screen->lblConexao->text());
    QTest::qWait(600); // past the pause of the retry that was due
    for (int row = 0; row < 2; ++row) {
        EXPECT_EQ(peso1(db(), idAt(row)), 151 + row) << row;
        EXPECT_EQ(registros(db(), idAt(row)), 1) << row;
    }
    EXPECT_TRUE(messages.isEmpty()) << qPrintable(messages.join(QChar(u'|')));
}

KARVO_INSTANTIATE_ENGINES(ConnectionTest);

// A PostgreSQL server of its own, stopped and started again while an operator types: the screen
// says so on its status line, gets the connection back by itself, and every row typed is written
// exactly once. The test's own cluster, so that the others' go on.
class ServerRestartTest : public ::testing::Test, protected test::OperatorAnswers {
protected:
    ServerRestartTest() : OperatorAnswers(ui::Answer::Ok) {}
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("KARVO_TEST_PG"))
            GTEST_SKIP() << "no PostgreSQL server here";
        ASSERT_TRUE(dir.isValid());
        port = 40000 + int(QRandomGenerator::global()->bounded(9000));
        conninfo = start(false);
        ASSERT_FALSE(conninfo.isEmpty());
    }
    void TearDown() override
    {
        screen.reset();
        db.reset();
        if (!name.isEmpty())
            server::closeConnection(name);
        QProcess::execute(QStringLiteral(KARVO_SCRIPTS_DIR "/pg-stop"), {dir.path()});
    }
    QString start(bool keep)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PG_KEEP_DATA"), keep ? QStringLiteral("1") : QStringLiteral("0"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(KARVO_SCRIPTS_DIR "/pg-start"), {dir.path(), QString::number(port)});
        p.waitForFinished(60000);
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }
    void stop()
    {
        const QString bin = QStringLiteral("for d in /usr/lib/postgresql/*/bin; do b=$d; done; "
                                           "cmd=\"$b/pg_ctl -D %1/data -m fast -w stop\"; "
                                           "if [ $(id -u) = 0 ]; then runuser -u postgres -- $cmd; else $cmd; fi")
                                .arg(dir.path());
        ASSERT_EQ(QProcess::execute(QStringLiteral("bash"), {QStringLiteral("-c"), bin}), 0);
    }

    QTemporaryDir dir;
    int port = 0;
    QString conninfo, name;
    std::unique_ptr<Database> db;
    std::unique_ptr<TF_CarcacaPesagem> screen;
};

TEST_F(ServerRestartTest, TheServerStoppedAndStartedAgainUnderTheScreenLosesNoRow)
{
    server::ConnectionSpec spec;
    spec.dialect = Dialect::PostgreSQL;
    spec.pgConninfo = conninfo;
    name = QStringLiteral("karvo_restart");
    server::openConnection(spec, name);
    db = std::make_unique<Database>(QStringLiteral("Data_Base"));
    db->adoptHandle(name);
    server::migrate(*db);
    test::seedDemoSession(*db, 1);
    auto& keeper = session::ConnectionKeeper::of(*db);
    keeper.firstPauseMs = 100;
    keeper.longestPauseMs = 500;

    screen = std::make_unique<TF_CarcacaPesagem>(*db);
    screen->show();
    QApplication::setActiveWindow(screen.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    screen->NumEdit1->setFocus();
    screen->NumEdit1->setValue(1002);
    screen->DBGrid1->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(screen->MainTable->recordCount(), 4);
    const auto id = [&](int row) {
        return screen->MainTable->valueAt(row, screen->MainTable->fieldIndex(QStringLiteral("ID_CARCACA_PESAGEM")))
            .toNumber();
    };
    const auto type = [&](int row, const QString& peso) { typeWeight(*screen, row, peso); };

    type(0, QStringLiteral("151"));
    stop();
    type(1, QStringLiteral("152"));
    type(2, QStringLiteral("153"));
    EXPECT_TRUE(messages.isEmpty()) << qPrintable(messages.join(QChar(u'|')));
    EXPECT_TRUE(keeper.lost());
    EXPECT_TRUE(screen->lblConexao->isVisible());
    EXPECT_EQ(screen->lblConexao->text(), QStringLiteral("sem conexão com o servidor — tentando de novo"));
    EXPECT_EQ(screen->MainTable->valueAt(1, screen->MainTable->fieldIndex(QStringLiteral("PESO1"))).toNumber(), 152);

    ASSERT_EQ(start(true), conninfo);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !keeper.lost() && screen->pendentes().isEmpty(); }, 30000));
    EXPECT_TRUE(messages.isEmpty()) << qPrintable(messages.join(QChar(u'|')));
    for (int row = 0; row < 3; ++row) {
        Query q(*db);
        q.setSql(QStringLiteral("SELECT PESO1, (SELECT COUNT(*) FROM KARVO_PEC.CAPTURA_PESO R WHERE "
                                "R.ID_CARCACA_PESAGEM = C.ID_CARCACA_PESAGEM AND R.CAMPO = 'PESO1') FROM "
                                "KARVO_PEC.CARCACA_PESAGEM C WHERE C.ID_CARCACA_PESAGEM = :ID"));
        q.bindNumber(QStringLiteral("ID"), id(row));
        q.open();
        EXPECT_EQ(q.value(0).toNumber(), 151 + row) << row;
        EXPECT_EQ(q.value(1).toNumber(), 1) << row; // exactly once
    }
    // The session is back as it was: the company and the operator.
    EXPECT_EQ(server::getEmpresa(*db).toNumber(), 1);
    EXPECT_EQ(server::currentUser(*db), QStringLiteral("OPERADOR"));
    EXPECT_EQ(screen->lote(), 1002);
    EXPECT_EQ(screen->MainTable->recordCount(), 4);
    EXPECT_EQ(screen->lblConexao->text(), QStringLiteral("conexão com o servidor restabelecida"));
    // And the line goes on.
    type(3, QStringLiteral("154"));
    EXPECT_EQ(screen->MainTable->valueAt(3, screen->MainTable->fieldIndex(QStringLiteral("PESO1"))).toNumber(), 154);
    EXPECT_TRUE(messages.isEmpty()) << qPrintable(messages.join(QChar(u'|')));
}

} // namespace
