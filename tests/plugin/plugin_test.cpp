// End to end: the real host program loads the real plug-in, and the plug-in loaded into a
// process that holds an open connection runs on it through its three entry points.

#include "db/query.h"
#include "testdb.h"

#include <QApplication>
#include <QImage>
#include <QLibrary>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

using namespace karvo;
using karvo::test::EngineTest;
using karvo::test::TestDatabase;

namespace {

struct HostRun {
    int exitCode = -1;
    QString output;
};

class HostTest : public EngineTest {
protected:
    bool wantsSchema() const override { return false; } // the host creates it

    HostRun runHost(const QStringList& extra)
    {
        QProcess p;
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
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError())};
    }
    QTemporaryDir work;
};

TEST_P(HostTest, CreatesTheDemoDatabaseAndShowsTheScreen)
{
    const QString shot = work.filePath(QStringLiteral("tela.png"));
    const HostRun first = runHost({QStringLiteral("--screenshot"), shot});
    ASSERT_EQ(first.exitCode, 0) << first.output.toStdString();
    EXPECT_TRUE(first.output.contains(QStringLiteral("Banco de demonstração criado"))) << first.output.toStdString();
    const QImage img(shot);
    ASSERT_FALSE(img.isNull()) << first.output.toStdString();
    EXPECT_GT(img.width(), 100);

    // Second run: the database is there already; the screen opens modally again, in Spanish.
    QFile::remove(shot);
    const HostRun second = runHost({QStringLiteral("--screenshot"), shot, QStringLiteral("--language"), QStringLiteral("2")});
    ASSERT_EQ(second.exitCode, 0) << second.output.toStdString();
    EXPECT_FALSE(second.output.contains(QStringLiteral("criado")));
    EXPECT_TRUE(QFileInfo::exists(shot));
}

TEST_P(HostTest, ClockTooFarFromTheServerGivesTheWarningAndNoScreen)
{
    const QString shot = work.filePath(QStringLiteral("tela.png"));
    const HostRun run = runHost({QStringLiteral("--screenshot"), shot, QStringLiteral("--clock-offset"), QStringLiteral("11000")});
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
    QFile::remove(shot);
    // The first run wrote the installation settings; without DBSync the module uses them.
    run = runHost({QStringLiteral("--screenshot"), shot, QStringLiteral("--no-sync")});
    ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_TRUE(QFileInfo::exists(shot)) << run.output.toStdString();
}

KARVO_INSTANTIATE_ENGINES(HostTest);

TEST(HostProgram, ADatabaseThatCannotBeOpenedIsReportedNotACrash)
{
    QTemporaryDir work;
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
    auto dbSync = reinterpret_cast<DBSyncFn>(lib.resolve("DBSync"));
    auto ex = reinterpret_cast<ExFn>(lib.resolve("Ex_F_CarcacaPesagem"));
    auto libExit = reinterpret_cast<LibExitFn>(lib.resolve("LibExit"));
    ASSERT_TRUE(dbSync && ex && libExit);
    EXPECT_FALSE(lib.resolve("_ZN5karvo7library4loadEv")); // nothing else is exported

    tdb().exec(QStringLiteral("insert into karvo_session (name, c_value, n_value) values ('*BDE*LANGUAGE', '3', 1)"));
    const QByteArray handle = tdb().connectionName().toUtf8();
    dbSync(nullptr, handle.constData());
    EXPECT_EQ(tdb().scalar(QStringLiteral("select count(*) from karvo_session")).toNumber(), 0);

    ex(nullptr, 0);
    QWidget* screen = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("F_CarcacaPesagem") && w->isVisible())
            screen = w;
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Carcass Weighing")); // LANGUAGE 3 from the host

    libExit();
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_NE(w->objectName(), QStringLiteral("F_CarcacaPesagem"));
    ASSERT_TRUE(tdb().connection().isOpen());
    EXPECT_EQ(tdb().scalar(QStringLiteral("select count(*) from KARVO.CONFIG_KARVO")).toNumber(), 0);
    EXPECT_TRUE(lib.unload());
}

KARVO_INSTANTIATE_ENGINES(PluginInProcessTest);

} // namespace
