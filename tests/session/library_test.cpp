// The module's lifecycle inside a host: load, session synchronisation on the host's connection,
// the weighing screen's modal and non-modal calls with the clock check, exit, and connecting by
// itself when no connection was handed over.

#include "db/errors.h"
#include "db/query.h"
#include "framework/language.h"
#include "framework/messages.h"
#include "modal.h"
#include "server/routines.h"
#include "server/connection.h"
#include "session/core/installation.h"
#include "session/datamodule.h"
#include "framework/shared_dialogs.h"
#include "plugin/library.h"
#include "testdb.h"
#include "weighing/carcaca_pesagem.h"

#include <QTemporaryDir>
#include <QDir>
#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace karvo;
using karvo::test::EngineTest;
using karvo::test::ModalWatcher;

namespace {

class LibraryTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (HasFatalFailure())
            return;
        old = ui::setResponder([this](const ui::MessageRecord& m) {
            messages << m.text;
            return ui::Answer::Ok;
        });
        library::load();
    }
    void TearDown() override
    {
        if (library::state() == library::State::Loaded || library::state() == library::State::Synchronised)
            library::libExit();
        ui::setResponder(old);
        EngineTest::TearDown();
    }
    void hostRow(const QString& name, const QString& value, int order)
    {
        Query q(db());
        q.add(QStringLiteral("insert into karvo_session (name, c_value, n_value) values (:n, :v, :o)"));
        q.bindText(QStringLiteral("n"), name);
        q.bindText(QStringLiteral("v"), value);
        q.bindNumber(QStringLiteral("o"), order);
        q.execSql();
    }
    void clockOffset(qint64 seconds)
    {
        Query q(db());
        q.add(QStringLiteral("insert into karvo_pkg_state (name, n_value) values ('CLOCK_OFFSET', :s)"));
        q.bindNumber(QStringLiteral("s"), double(seconds));
        q.execSql();
    }
    // Opens the screen modally; returns how many screens showed up (each is closed at once).
    int openModal()
    {
        int screens = 0;
        ModalWatcher w([&](QWidget* modal) {
            if (modal->objectName() == QLatin1String("F_CarcacaPesagem")) {
                ++screens;
                EXPECT_EQ(modal->windowTitle(), QStringLiteral("Carcaça Pesagem"));
                EXPECT_EQ(F_CarcacaPesagem.data(), modal);
            }
            modal->close();
        });
        library::exCarcacaPesagem(true);
        EXPECT_FALSE(w.timedOut());
        return screens;
    }

    ui::Responder old;
    QStringList messages;
};

TEST_P(LibraryTest, SyncReadsTheHostSettingsAndRunsOnItsConnection)
{
    hostRow(QStringLiteral("*BDE*USER NAME"), QStringLiteral("OPERADOR"), 2);
    hostRow(QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("2"), 1);
    hostRow(QStringLiteral("*BDE*DEFAULT COMPANY"), QStringLiteral("2"), 3);
    library::dbSync(tdb().connectionName());

    Database& d = DataModule_Library->Database1;
    EXPECT_EQ(d.params(),
              QStringList({QStringLiteral("LANGUAGE=2"), QStringLiteral("USER NAME=OPERADOR"),
                           QStringLiteral("DEFAULT COMPANY=2")}));
    EXPECT_TRUE(d.hasHandle());
    EXPECT_FALSE(d.isSelfConnected());
    EXPECT_EQ(ui::LanguageDispatcher::instance().activeLanguage(), 2);
    EXPECT_EQ(ui::kindCaption(ui::MessageKind::Warning), QStringLiteral("Advertencia"));
    EXPECT_EQ(tdb().scalar(QStringLiteral("select count(*) from karvo_session where name like '*BDE*%'")).toNumber(),
              0);
    // The module's statements run on the host's own session (its temporary tables included).
    server::setEmpresa(db(), 7);
    EXPECT_EQ(server::getEmpresa(d), Value(7.0));
}

TEST_P(LibraryTest, SyncWithoutSettingsEmptiesTheListAndFallsBackToPortuguese)
{
    hostRow(QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("3"), 1);
    library::dbSync(tdb().connectionName());
    ASSERT_EQ(ui::LanguageDispatcher::instance().activeLanguage(), 3);
    // A later synchronisation reads only what the host wrote since.
    library::dbSync(tdb().connectionName());
    EXPECT_TRUE(DataModule_Library->Database1.params().isEmpty());
    EXPECT_EQ(ui::LanguageDispatcher::instance().activeLanguage(), 1);

    hostRow(QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("dois"), 1);
    library::dbSync(tdb().connectionName());
    EXPECT_EQ(ui::LanguageDispatcher::instance().activeLanguage(), 1);
    EXPECT_EQ(DataModule_Library->Database1.params(), QStringList{QStringLiteral("LANGUAGE=dois")});
}

TEST_P(LibraryTest, ModalScreenOpensWithinThreeHoursOfTheServerClock)
{
    library::dbSync(tdb().connectionName());
    clockOffset(3 * 3600 - 2); // the two clocks are read a moment apart
    EXPECT_EQ(openModal(), 1);
    EXPECT_TRUE(F_CarcacaPesagem.isNull()); // destroyed before the call returned
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(openModal(), 1); // a second call makes its own screen
}

TEST_P(LibraryTest, ModalScreenIsRefusedWhenTheClocksAreTooFarApart)
{
    library::dbSync(tdb().connectionName());
    for (qint64 offset : {qint64(3 * 3600 + 60), qint64(-3 * 3600 - 60)}) {
        tdb().exec(QStringLiteral("delete from karvo_pkg_state where name = 'CLOCK_OFFSET'"));
        clockOffset(offset);
        messages.clear();
        EXPECT_EQ(openModal(), 0);
        EXPECT_EQ(messages, QStringList{library::clockWarning()});
        EXPECT_TRUE(F_CarcacaPesagem.isNull());
    }
}

TEST_P(LibraryTest, NonModalScreenReturnsAtOnceWithoutTheClockCheck)
{
    library::dbSync(tdb().connectionName());
    clockOffset(10 * 3600);
    library::exCarcacaPesagem(false);
    ASSERT_FALSE(F_CarcacaPesagem.isNull());
    EXPECT_TRUE(F_CarcacaPesagem->isVisible());
    EXPECT_TRUE(messages.isEmpty());
    QPointer<TF_CarcacaPesagem> first = F_CarcacaPesagem;
    first->close(); // closing only hides it
    EXPECT_FALSE(first.isNull());
    library::exCarcacaPesagem(false);
    EXPECT_NE(F_CarcacaPesagem.data(), first.data());
    library::libExit();
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(F_CarcacaPesagem.isNull());
}

TEST_P(LibraryTest, ExitReleasesEverythingButNeverClosesTheHostConnection)
{
    library::dbSync(tdb().connectionName());
    library::libExit();
    EXPECT_EQ(DataModule_Library, nullptr);
    EXPECT_EQ(F_PesquisaGlobal5, nullptr);
    EXPECT_EQ(library::state(), library::State::Released);
    ASSERT_TRUE(tdb().connection().isOpen());
    EXPECT_EQ(tdb().scalar(QStringLiteral("select count(*) from KARVO.CONFIG_KARVO")).toNumber(), 0);
}

TEST_P(LibraryTest, WithoutSyncTheModuleConnectsByItselfAndRunsItsAfterConnectSteps)
{
    QTemporaryDir dir;
    const QString inst = dir.filePath(QStringLiteral("instalacao.ini"));
    qputenv("KARVO_INSTALACAO", inst.toUtf8());
    session::Installation i;
    i.servidor = isPg() ? QStringLiteral("pg:") + tdb().spec().pgConninfo : tdb().spec().sqliteFolder;
    i.usuario = QStringLiteral("OPERADOR");
    i.senhaPapel = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ012");
    i.empresaPadrao = QStringLiteral("2");
    session::writeInstallation(i);
    {
        Query q(db());
        q.add(QStringLiteral("insert into KARVO.KARVO_ROLE (ROLE_NAME, PASSWORD_HASH) values ('KARVO_USER', :h)"));
        q.bindText(QStringLiteral("h"), server::rolePasswordHash(i.senhaPapel));
        q.execSql();
    }
    // A fresh data module reads the installation settings it starts with.
    library::libExit();
    library::load();
    EXPECT_EQ(openModal(), 1);
    Database& d = DataModule_Library->Database1;
    EXPECT_TRUE(d.isSelfConnected());
    EXPECT_EQ(server::getEmpresa(d), Value(2.0));
    EXPECT_EQ(server::currentUser(d), QStringLiteral("OPERADOR"));
    EXPECT_EQ(ui::LanguageDispatcher::instance().activeLanguage(), 1);

    // A wrong role password stops the connection attempt before anything is shown.
    i.senhaPapel = QStringLiteral("ZZZZZZZZZZZZZZZZZZZZZZZZZZZZZ");
    session::writeInstallation(i);
    library::libExit();
    library::load();
    try {
        library::exCarcacaPesagem(true);
        ADD_FAILURE() << "the screen opened with a wrong role password";
    } catch (const Error& e) {
        EXPECT_FALSE(e.message().contains(i.senhaPapel));
    }
    EXPECT_FALSE(DataModule_Library->Database1.isConnected());
    qunsetenv("KARVO_INSTALACAO");
}

// A host written before the folder had a principal.db opens a schema's file as its main file and
// attaches every schema to it. Writing through such a connection would wait for itself, so the
// handover is refused with a message that names the file to open.
TEST_P(LibraryTest, AHostThatOpensASchemaFileAsItsMainFileIsToldWhichFileToOpen)
{
    if (isPg())
        GTEST_SKIP() << "a server database has no files";
    const QDir pasta(tdb().spec().sqliteFolder);
    const QString nome = QStringLiteral("host_antigo");
    {
        QSqlDatabase antigo = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
        antigo.setDatabaseName(pasta.filePath(QStringLiteral("karvo.db")));
        ASSERT_TRUE(antigo.open());
        for (const QString& schema : server::schemaNames()) {
            QSqlQuery q(antigo);
            ASSERT_TRUE(q.exec(QStringLiteral("ATTACH DATABASE '%1' AS %2")
                                   .arg(pasta.filePath(schema.toLower() + QStringLiteral(".db")), schema)));
        }
    }
    try {
        library::dbSync(nome);
        ADD_FAILURE() << "the connection was taken";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("principal.db"))) << qPrintable(e.message());
        EXPECT_TRUE(e.message().contains(QLatin1String("karvo.db"))) << qPrintable(e.message());
    }
    // The module does not run on it: nothing of the host's connection was adopted.
    EXPECT_NE(library::state(), library::State::Synchronised);
    EXPECT_FALSE(dataBase().hasHandle());
    server::closeConnection(nome);

    // A host that opens principal.db, as the module's own host does, is taken.
    library::dbSync(tdb().connectionName());
    EXPECT_EQ(library::state(), library::State::Synchronised);
}

KARVO_INSTANTIATE_ENGINES(LibraryTest);

} // namespace
