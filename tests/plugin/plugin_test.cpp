// End to end: the real host program loads the real plug-in, and the plug-in loaded into a
// process that holds an open connection runs on it through its three entry points; a host-like
// process ends in every order the host may choose.

#include "db/query.h"
#include "host/module.h"
#include "modal.h"
#include "server/demo.h"
#include "testdb.h"

#include <QApplication>
#include <QImage>
#include <QLibrary>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

using namespace karvo;
using karvo::test::EngineTest;
using karvo::test::ModalWatcher;
using karvo::test::TestDatabase;

namespace {

// Finds the module's screen by object name alone, because the entry points hand back no pointer to
// it. This works when the plug-in runs inside this process and so shares its QApplication. A
// hidden window is passed over, so nullptr means not on view, which is weaker than destroyed.
QWidget* visibleScreen()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("F_CarcacaPesagem") && w->isVisible())
            return w;
    return nullptr;
}

// What a modal window of the module says: the error dialog's text, or the window's name.
QString modalText(QWidget* w)
{
    // findChild searches the whole widget tree, so the memo is found however deeply the dialog
    // nests it. A window without one is reported by its title, so an unforeseen dialog still shows
    // up legibly in a failed check.
    if (auto* memo = w->findChild<QPlainTextEdit*>(QStringLiteral("Memo1")))
        return w->objectName() + QStringLiteral(": ") + memo->toPlainText();
    return w->objectName() + QStringLiteral(": ") + w->windowTitle();
}

struct HostRun {
    // Starts at a value the host tests don't expect: they look for 0 or 1.
    int exitCode = -1;
    QString output;
};

class HostTest : public EngineTest {
protected:
    bool wantsSchema() const override { return false; } // the host creates it

    // Starts the host as a separate process on the database that tdb() uses, so a test can damage
    // or inspect that database between two runs. The extra options follow the connection option.
    HostRun runHost(const QStringList& extra)
    {
        QProcess p;
        // Starts from the system environment so the child keeps its search paths. The offscreen
        // platform lets it draw without a display, and the settings path inside work keeps the run
        // away from any real installation on the machine.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("KARVO_INSTALACAO"), work.filePath(QStringLiteral("instalacao.ini")));
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(work.path());
        QStringList args;
        if (isPg())
            args << QStringLiteral("--pg") << tdb().spec().pgConninfo;
        else
            args << QStringLiteral("--db") << tdb().spec().sqliteFolder;
        p.start(QStringLiteral(KARVO_HOST_PATH), args + extra);
        if (!p.waitForFinished(60000)) {
            p.kill();
            ADD_FAILURE() << "host did not finish";
        }
        // A crash is turned into -1, since exitCode() means something only after a normal exit.
        // Standard output comes first and standard error after it, so the text doesn't show how
        // the two interleaved; the tests only search it.
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError())};
    }
    // Lives as long as the test object, so consecutive runs within one test share the settings
    // file and the pictures, while the next test starts with an empty folder.
    QTemporaryDir work;
};

TEST_P(HostTest, CreatesTheDemoDatabaseAndShowsTheScreen)
{
    const QString shot = work.filePath(QStringLiteral("tela.png"));
    const HostRun first = runHost({QStringLiteral("--screenshot"), shot});
    ASSERT_EQ(first.exitCode, 0) << first.output.toStdString();
    EXPECT_TRUE(first.output.contains(QStringLiteral("Banco de demonstração criado"))) << first.output.toStdString();
    // Loading the picture proves more than finding the file: an empty or truncated PNG would give
    // a null image.
    const QImage img(shot);
    ASSERT_FALSE(img.isNull()) << first.output.toStdString();
    EXPECT_GT(img.width(), 100);

    // Second run: the database is there already; the screen opens modally again, in Spanish.
    QFile::remove(shot);
    const HostRun second
        = runHost({QStringLiteral("--screenshot"), shot, QStringLiteral("--language"), QStringLiteral("2")});
    ASSERT_EQ(second.exitCode, 0) << second.output.toStdString();
    // The creation message must be absent this time, which shows that the second run recognised
    // the database left by the first.
    EXPECT_FALSE(second.output.contains(QStringLiteral("criado")));
    EXPECT_TRUE(QFileInfo::exists(shot));
}

TEST_P(HostTest, AColdStoreWorkstationOpensOnlyTheColdWeighingWindow)
{
    const QString fria = work.filePath(QStringLiteral("fria.png"));
    const HostRun run = runHost({QStringLiteral("--screenshot"), fria, QStringLiteral("--pesagem-fria")});
    ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
    const QImage janela(fria);
    ASSERT_FALSE(janela.isNull()) << run.output.toStdString();
    // The weighing screen, drawn the same way, is another window altogether.
    const QString tela = work.filePath(QStringLiteral("tela.png"));
    ASSERT_EQ(runHost({QStringLiteral("--screenshot"), tela}).exitCode, 0);
    // Comparing sizes tells the two windows apart without depending on fonts or pixels. The next
    // check then pins the cold window's own size, so a change to its layout has to be repeated
    // here.
    EXPECT_NE(QImage(tela).size(), janela.size());
    EXPECT_EQ(janela.size(), QSize(820, 560));
}

TEST_P(HostTest, ClockTooFarFromTheServerGivesTheWarningAndNoScreen)
{
    const QString shot = work.filePath(QStringLiteral("tela.png"));
    const HostRun run
        = runHost({QStringLiteral("--screenshot"), shot, QStringLiteral("--clock-offset"), QStringLiteral("11000")});
    // Refusing to open the screen counts as a normal end, so the exit code can't reveal it. The
    // warning in the output and the absence of a picture do.
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(QStringLiteral("Data/hora do servidor é muito diferente do computador local.")))
        << run.output.toStdString();
    EXPECT_FALSE(QFileInfo::exists(shot));
}

TEST_P(HostTest, NonModalScreenAndTheModuleConnectingByItself)
{
    const QString shot = work.filePath(QStringLiteral("tela.png"));
    HostRun run = runHost({QStringLiteral("--screenshot"), shot, QStringLiteral("--non-modal")});
    ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_TRUE(QFileInfo::exists(shot));
    // The old picture has to go first, or the last check would pass on the file left by the
    // non-modal run.
    QFile::remove(shot);
    // The first run wrote the installation settings; without DBSync the module uses them.
    run = runHost({QStringLiteral("--screenshot"), shot, QStringLiteral("--no-sync")});
    ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_TRUE(QFileInfo::exists(shot)) << run.output.toStdString();
}

TEST_P(HostTest, ScreenshotModeReportsAndClosesTheErrorDialogOverTheScreen)
{
    // The fixture asks for no schema, so this first run has to create the tables before one of
    // them can be altered below.
    ASSERT_EQ(runHost({QStringLiteral("--init-only")}).exitCode, 0);
    // The company list cannot be read: the screen opens on the error dialog.
    tdb().exec(QStringLiteral("ALTER TABLE KARVO_FIS.EMPRESA RENAME COLUMN RAZAO_SOCIAL TO NOME_EMPRESA"));
    const QString shot = work.filePath(QStringLiteral("tela.png"));
    // The empty list is the default modal opening. Both pictures are deleted at the start of each
    // pass, so the second can't succeed on files from the first.
    for (const QStringList& mode : {QStringList(), QStringList{QStringLiteral("--non-modal")}}) {
        SCOPED_TRACE(mode.join(QChar(u' ')).toStdString());
        QFile::remove(shot);
        QFile::remove(work.filePath(QStringLiteral("tela-F_Erro.png")));
        const HostRun run = runHost(QStringList{QStringLiteral("--screenshot"), shot} + mode);
        EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
        EXPECT_TRUE(run.output.contains(QStringLiteral("Janela F_Erro: "))) << run.output.toStdString();
        // Case is ignored because PostgreSQL folds unquoted identifiers to lower case and reports
        // razao_social.
        EXPECT_TRUE(run.output.contains(QStringLiteral("RAZAO_SOCIAL"), Qt::CaseInsensitive))
            << run.output.toStdString();
        EXPECT_FALSE(QImage(work.filePath(QStringLiteral("tela-F_Erro.png"))).isNull());
        EXPECT_TRUE(QFileInfo::exists(shot)); // the screen behind it still gets its picture
    }
}

TEST_P(HostTest, AFailingEntryPointIsShownAndTheHostEndsNormally)
{
    ASSERT_EQ(runHost({QStringLiteral("--init-only")}).exitCode, 0);
    // Without DBSync and without installation settings the module has nothing to connect with.
    ASSERT_TRUE(QFile::remove(work.filePath(QStringLiteral("instalacao.ini"))));
    const QString shot = work.filePath(QStringLiteral("tela.png"));
    const HostRun run = runHost({QStringLiteral("--screenshot"), shot, QStringLiteral("--no-sync")});
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(QStringLiteral("Mensagem: Pasta do banco de dados não informada")))
        << run.output.toStdString();
    // The failure must arrive as a message shown by the module, not as an error of the host
    // itself, hence one prefix is required and the other forbidden.
    EXPECT_FALSE(run.output.contains(QStringLiteral("Erro:"))) << run.output.toStdString();
    EXPECT_FALSE(QFileInfo::exists(shot));
}

TEST_P(HostTest, AnIncompleteDatabaseIsNamedNotCreatedAgain)
{
    ASSERT_EQ(runHost({QStringLiteral("--init-only")}).exitCode, 0);
    QString named;
    // Takes away one schema and leaves the others. In PostgreSQL that is a DROP with its tables;
    // in SQLite each schema is a file of its own, so deleting karvo.db does the same.
    if (isPg()) {
        tdb().exec(QStringLiteral("DROP SCHEMA KARVO CASCADE"));
        named = QStringLiteral("o esquema KARVO não tem as tabelas");
    } else {
        ASSERT_TRUE(QFile::remove(QDir(tdb().spec().sqliteFolder).filePath(QStringLiteral("karvo.db"))));
        named = QStringLiteral("karvo.db (esquema KARVO)");
    }
    const HostRun run = runHost({QStringLiteral("--screenshot"), work.filePath(QStringLiteral("tela.png"))});
    EXPECT_EQ(run.exitCode, 1) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(named)) << run.output.toStdString();
    // This text would betray an attempt to create the whole database again over the schemas that
    // are still there.
    EXPECT_FALSE(run.output.contains(QStringLiteral("already exists"))) << run.output.toStdString();
    // SQLite creates a missing file when it opens one for writing, so merely looking at the
    // database could leave an empty karvo.db behind. The host has to notice the gap before that.
    if (!isPg())
        EXPECT_FALSE(QFileInfo::exists(QDir(tdb().spec().sqliteFolder).filePath(QStringLiteral("karvo.db"))));
}

// TEST_P only defines the tests; this line supplies the engines they run on, the parameter behind
// isPg().
KARVO_INSTANTIATE_ENGINES(HostTest);

// A host-like process ends in every order a host may choose; each must end normally.
class UnloadOrderTest : public EngineTest {};

TEST_P(UnloadOrderTest, EveryOrderOfEndingExitsCleanly)
{
    server::DemoOptions o;
    o.slaughterDate = QDate::currentDate();
    server::seedDemo(db(), o);
    // The steps go to the probe's command line unchanged and run in the order listed. An empty
    // list is a case too: the library is loaded and main simply ends. With app-gone, the steps
    // after it run without a QApplication.
    const struct {
        const char* what;
        QStringList steps;
    } cases[] = {
        {"all three calls, then unload", {"sync", "screen", "libexit", "unload"}},
        {"loaded only, the process ends", {}},
        {"no LibExit, the application goes first", {"sync", "screen"}},
        {"no LibExit, unloaded while the application lives", {"sync", "screen", "unload"}},
        {"LibExit after the application is gone", {"sync", "screen", "app-gone", "libexit"}},
        {"no LibExit, unloaded after the application is gone", {"sync", "screen", "app-gone", "unload"}},
        {"the process ends with the application alive", {"sync", "screen", "exit"}},
        {"LibExit without DBSync", {"libexit", "unload"}},
        {"without DBSync, the application goes first", {"app-gone", "unload"}},
    };
    const QStringList where = isPg() ? QStringList{QStringLiteral("--pg"), tdb().spec().pgConninfo}
                                     : QStringList{QStringLiteral("--db"), tdb().spec().sqliteFolder};
    // Each case gets its own process, because a crash during unloading or static destruction would
    // otherwise take the test program down and hide the remaining cases.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        // The order is fixed by the probe: the connection option and its value, then the plug-in's
        // path, then the steps from the fourth argument on.
        p.start(QStringLiteral(KARVO_LIFECYCLE_PROBE_PATH),
                where + QStringList{QStringLiteral(KARVO_PLUGIN_PATH)} + c.steps);
        if (!p.waitForFinished(60000)) {
            p.kill();
            // Waits for the killed process to be gone before p is destroyed; the loop then goes
            // on, so one hanging order doesn't hide the others.
            p.waitForFinished();
            ADD_FAILURE() << "did not end";
            continue;
        }
        const QByteArray all = p.readAllStandardOutput() + p.readAllStandardError();
        const std::string output = all.toStdString();
        // Both checks are needed: a crash after the last step shows in the status, while a
        // connection or library that failed to open gives a normal exit with code 2. The probe
        // prints each step before running it, so the last step printed tells where it stopped.
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << output;
        EXPECT_EQ(p.exitCode(), 0) << output;
    }
}

KARVO_INSTANTIATE_ENGINES(UnloadOrderTest);

TEST(HostProgram, ADatabaseThatCannotBeOpenedIsReportedNotACrash)
{
    QTemporaryDir work;
    // No folder can be created beneath a plain file, whatever rights the user has, so the opening
    // fails on any machine.
    QFile blocker(work.filePath(QStringLiteral("arquivo")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("KARVO_INSTALACAO"), work.filePath(QStringLiteral("instalacao.ini")));
    p.setProcessEnvironment(env);
    // A plain file where the database folder should be.
    p.start(QStringLiteral(KARVO_HOST_PATH), {QStringLiteral("--db"), blocker.fileName() + QStringLiteral("/sub")});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 1);
    // Only standard error is read, so the message also has to arrive on that channel.
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardError()).contains(QStringLiteral("Erro:")));
}

// The plug-in loaded into this process: it runs on the connection this process opened.
class PluginInProcessTest : public EngineTest {};

TEST_P(PluginInProcessTest, ThreeEntryPointsOnTheHostConnection)
{
    using DBSyncFn = void (*)(void*, const char*);
    using ExFn = void (*)(void*, int);
    using LibExitFn = void (*)();
    QLibrary lib(QStringLiteral(KARVO_PLUGIN_PATH));
    ASSERT_TRUE(lib.load()) << lib.errorString().toStdString();
    // The names are looked up as plain C symbols and cast by hand. The compiler can't compare
    // these signatures with the plug-in's, so a changed parameter there has to be changed here
    // too.
    auto dbSync = reinterpret_cast<DBSyncFn>(lib.resolve("DBSync"));
    auto ex = reinterpret_cast<ExFn>(lib.resolve("Ex_F_CarcacaPesagem"));
    auto libExit = reinterpret_cast<LibExitFn>(lib.resolve("LibExit"));
    ASSERT_TRUE(dbSync && ex && libExit);
    EXPECT_FALSE(lib.resolve("_ZN5karvo7library4loadEv")); // nothing else is exported

    tdb().exec(QStringLiteral("insert into karvo_session (name, c_value, n_value) values ('*BDE*LANGUAGE', '3', 1)"));
    // Held in a variable because constData() points into it and the bytes must outlive the call.
    const QByteArray handle = tdb().connectionName().toUtf8();
    dbSync(nullptr, handle.constData());
    // The row inserted above is gone, so DBSync consumed the session; the window title further
    // down shows that its value was also used.
    EXPECT_EQ(tdb().scalar(QStringLiteral("select count(*) from karvo_session")).toNumber(), 0);

    // With 0 the call returns while the screen stays open, which lets the test go on and look for
    // it.
    ex(nullptr, 0);
    QWidget* screen = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("F_CarcacaPesagem") && w->isVisible())
            screen = w;
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Carcass Weighing")); // LANGUAGE 3 from the host

    libExit();
    // Stricter than looking for a visible screen: a merely hidden one would fail too. Its code
    // lives in the library, so it must be gone before the unload below.
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_NE(w->objectName(), QStringLiteral("F_CarcacaPesagem"));
    // LibExit must leave the host's connection alone; the query after it shows that the connection
    // still works, not just that it is flagged open.
    ASSERT_TRUE(tdb().connection().isOpen());
    EXPECT_EQ(tdb().scalar(QStringLiteral("select count(*) from KARVO.CONFIG_KARVO")).toNumber(), 0);
    EXPECT_TRUE(lib.unload());
}

TEST_P(PluginInProcessTest, AFailureInsideAnEntryPointIsShownNeverThrownAtTheHost)
{
    host::Module module(QStringLiteral(KARVO_PLUGIN_PATH));
    ASSERT_TRUE(module.load()) << module.errorString().toStdString();
    QStringList shown;
    // Has to be in place before dbSync: the error dialog is modal and holds the call until
    // somebody closes it.
    ModalWatcher w([&](QWidget* modal) {
        shown << modalText(modal);
        modal->close();
    });
    module.dbSync(QStringLiteral("conexao_que_nao_existe")); // a handle this process never opened
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().startsWith(QStringLiteral("F_Erro: "))) << shown.first().toStdString();
    EXPECT_TRUE(shown.first().contains(QStringLiteral("conexao_que_nao_existe"))) << shown.first().toStdString();
    // The host's connection and the module go on: a proper synchronisation still works.
    ASSERT_TRUE(tdb().connection().isOpen());
    tdb().exec(QStringLiteral("insert into karvo_session (name, c_value, n_value) values ('*BDE*LANGUAGE', '1', 1)"));
    module.dbSync(tdb().connectionName());
    EXPECT_EQ(tdb().scalar(QStringLiteral("select count(*) from karvo_session")).toNumber(), 0);
    // Still the one dialog from the failed call, so the second synchronisation raised none.
    EXPECT_EQ(shown.size(), 1);
    module.exit();
    EXPECT_TRUE(module.unload());
}

// The operator's road through the real plug-in: the host's session, the screen found by its
// name, a lot typed in, the two half weights typed into the list, and the row in the database.
TEST_P(PluginInProcessTest, TypingAWeighingThroughThePlugInWritesTheRow)
{
    server::DemoOptions o;
    o.slaughterDate = QDate::currentDate();
    server::seedDemo(db(), o);
    // The session comes from the host's own code here, not from a row inserted by hand as in the
    // tests above.
    host::SessionSettings session;
    session.serverName = tdb().connectionName();
    host::prepareSession(db(), session);

    host::Module module(QStringLiteral(KARVO_PLUGIN_PATH));
    ASSERT_TRUE(module.load()) << module.errorString().toStdString();
    QStringList unexpected;
    // Closing whatever appears keeps a surprise dialog from blocking the test, and its text is
    // kept to explain the failure.
    ModalWatcher w([&](QWidget* modal) {
        unexpected << modalText(modal);
        modal->close();
    });
    module.dbSync(tdb().connectionName());
    module.openScreen(false);
    QWidget* screen = visibleScreen();
    ASSERT_NE(screen, nullptr);
    QApplication::setActiveWindow(screen);
    // Keys are sent to the focus widget later on, and Qt reports one only while a window of the
    // application is active, so activation is awaited first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
    // Looked up by object name and as plain Qt types, since the module's own classes are not known
    // to this test.
    auto* lote = screen->findChild<QLineEdit*>(QStringLiteral("NumEdit1"));
    auto* grid = screen->findChild<QTableView*>(QStringLiteral("DBGrid1"));
    ASSERT_TRUE(lote && grid);

    lote->setFocus();
    QTest::keyClicks(lote, QStringLiteral("1002"));
    QTest::keyClick(lote, Qt::Key_Return); // Enter leaves the field, as Tab does
    ASSERT_EQ(grid->model()->rowCount(), 4) << unexpected.join(QChar(u'|')).toStdString();
    // The carcass number is read from the first row instead of being assumed, so the query below
    // finds the very row that was typed into.
    const int carcaca = grid->model()->index(0, 1).data().toString().toInt();
    grid->setFocus();
    // Only the first weight's cell is chosen. Return after 123,5 has to move on to the second
    // weight by itself, or 118 would not reach PESO2.
    grid->setCurrentIndex(grid->model()->index(0, 2));
    // Each key goes to whatever has the focus then: the cell's editor opens on the first digit.
    for (const QString& peso : {QStringLiteral("123,5"), QStringLiteral("118")}) {
        for (const QChar ch : peso)
            QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    EXPECT_TRUE(unexpected.isEmpty()) << unexpected.join(QChar(u'|')).toStdString();
    Query q(db());
    q.add(QStringLiteral(
        "SELECT PESO1, PESO2 FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = 1002 AND CARCACA1 = :C"));
    q.bindNumber(QStringLiteral("C"), carcaca);
    q.open();
    ASSERT_FALSE(q.isEmpty());
    // Typed with a decimal comma and stored as a number. 123.5 has an exact binary form, so
    // comparing for equality is sound.
    EXPECT_EQ(q.value(QStringLiteral("PESO1")).toNumber(), 123.5);
    EXPECT_EQ(q.value(QStringLiteral("PESO2")).toNumber(), 118);
    // The total column: 123.5 + 118 = 241.5, displayed with a comma and two decimals.
    EXPECT_EQ(grid->model()->index(0, 5).data().toString(), QStringLiteral("241,50"));

    // The screen is closed before the library is unloaded, because its widgets run code that lives
    // in the library.
    module.exit();
    EXPECT_EQ(visibleScreen(), nullptr);
    EXPECT_TRUE(module.unload());
}

KARVO_INSTANTIATE_ENGINES(PluginInProcessTest);

} // namespace
