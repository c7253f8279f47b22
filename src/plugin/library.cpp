#include "plugin/library.h"

#include "db/errors.h"
#include "framework/guard.h"
#include "framework/language.h"
#include "framework/messages.h"
#include "server/connection.h"
#include "session/core/karvo_routines.h"
#include "session/datamodule.h"
#include "session/erro.h"
#include "framework/pesquisa_global.h"
#include "framework/shared_dialogs.h"
#include "weighing/carcaca_pesagem.h"
#include "weighing/pesagem_fria.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QList>
#include <QWidget>

#include <cstdlib>
#include <initializer_list>

namespace karvo {

QPointer<TF_CarcacaPesagem> F_CarcacaPesagem;

namespace library {

namespace {
State g_state = State::Unloaded;
// Screens left open by non-modal calls: they live until the module exits.
QList<QPointer<TF_CarcacaPesagem>> g_screens;
// Cold-weighing windows left open by non-modal calls.
QList<QPointer<TF_PesagemFria>> g_coldScreens;
// The hidden window that message boxes and modal screens hang from.
QPointer<QWidget> g_appWindow;
// The host's application object the module's windows were made under.
QPointer<QCoreApplication> g_application;
// Set once the process has begun to end (a plain flag: it outlives every destructor).
bool g_processEnding = false;

void markProcessEnding()
{
    g_processEnding = true;
}

// A window can only be destroyed while the application it was made under is still there.
bool windowsCanBeDestroyed()
{
    return g_application && QCoreApplication::instance() == g_application.data()
        && qobject_cast<QApplication*>(QCoreApplication::instance());
}

template <typename T>
void destroy(T*& ref)
{
    T* obj = ref;
    ref = nullptr;
    delete obj;
}
} // namespace

State state()
{
    return g_state;
}

QString clockWarning()
{
    return QCoreApplication::translate("karvo::library",
                                       "Data/hora do servidor é muito diferente do computador local.");
}

void load()
{
    if (g_state == State::Loaded || g_state == State::Synchronised)
        return;
    if (!QApplication::instance())
        throw Error(
            QCoreApplication::translate("karvo::library", "O módulo precisa da aplicação do sistema principal"));
    // Handlers registered here run when the process ends, before the library's own unload
    // handler; when the library is unloaded earlier they run after it. Registered once.
    static const bool registered = std::atexit(markProcessEnding) == 0;
    Q_UNUSED(registered);
    g_application = QCoreApplication::instance();
    F_PesquisaGlobal = new TF_PesquisaGlobal;
    F_PesquisaGlobal2 = new TF_PesquisaGlobal2;
    F_PesquisaGlobal5 = new TF_PesquisaGlobal5;
    F_PesquisaGlobal5Report = new TF_PesquisaGlobal5Report;
    F_Erro = new TF_Erro;
    DataModule_Library = new TDataModule_Library;
    // The shared lookups run on the module's connection unless a screen hands them its own.
    const std::initializer_list<ui::LookupDialog*> compartilhadas
        = {F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5, F_PesquisaGlobal5Report};
    for (ui::LookupDialog* d : compartilhadas)
        d->setDatabase(&dataBase());
    ui::LanguageDispatcher::instance().setActiveLanguage(1);
    g_state = State::Loaded;
}

void dbSync(const QString& hostConnection)
{
    if (g_state != State::Loaded && g_state != State::Synchronised)
        load();
    // 1. A hidden application window for the module's boxes and modal screens.
    if (!g_appWindow) {
        g_appWindow = new QWidget;
        g_appWindow->setObjectName(QStringLiteral("KarvoApplicationWindow"));
    }
    // 2. From now on errors escaping a screen go to the error dialog.
    ui::setErrorHandler([](const ui::ErrorReport& report) {
        if (F_Erro && DataModule_Library)
            F_Erro->Translate(report);
        else
            ui::showMessage(ui::MessageKind::Error, report.message);
    });
    Database& db = DataModule_Library->Database1;
    // A connection the module cannot write through is refused before anything runs on it.
    server::checkHandedOverConnection(QSqlDatabase::database(hostConnection, false));
    // 3.-4. Close what is open and run on the host's connection (no after-connect steps).
    db.closeDatasets();
    db.releaseHandle();
    db.adoptHandle(hostConnection);
    // 5. The host's settings, read and deleted.
    const QString lines = session::LeParametrosBDE(db);
    // 6.-8. The list can only be replaced without a handle; the defaults go even when it is empty.
    db.releaseHandle();
    db.setParams(lines.isEmpty() ? QStringList() : lines.split(QChar(u'\n')));
    db.adoptHandle(hostConnection);
    // 9. Language, 1 when missing or not a number.
    bool ok = false;
    int language = db.paramValue(QStringLiteral("LANGUAGE")).trimmed().toInt(&ok);
    if (!ok)
        language = 1;
    ui::LanguageDispatcher::instance().setActiveLanguage(language);
    g_state = State::Synchronised;
}

void exCarcacaPesagem(bool modal)
{
    if (g_state == State::Unloaded || g_state == State::Released)
        load();
    // A cold-store workstation's host asks for the cold-weighing window only.
    if (dataBase().paramValue(QStringLiteral("TELA")).trimmed().toUpper() == QLatin1String("PESAGEM_FRIA")) {
        auto* fria = new TF_PesagemFria(dataBase());
        if (modal) {
            std::unique_ptr<TF_PesagemFria> owner(fria);
            fria->setWindowModality(Qt::ApplicationModal);
            fria->exec();
            return;
        }
        g_coldScreens.append(fria);
        fria->show();
        return;
    }
    auto* screen = new TF_CarcacaPesagem(dataBase());
    F_CarcacaPesagem = screen;
    if (modal) {
        std::unique_ptr<TF_CarcacaPesagem> owner(screen);
        const QDateTime server = session::DataHoraServidor(dataBase());
        const QDateTime local = QDateTime::currentDateTime();
        if (session::RelogiosDivergentes(server, local)) {
            ui::showMessage(ui::MessageKind::Warning, clockWarning());
            return;
        }
        screen->setWindowModality(Qt::ApplicationModal);
        screen->exec();
        return;
    }
    screen->setAttribute(Qt::WA_DeleteOnClose, false);
    g_screens.append(screen);
    screen->show();
}

void libExit()
{
    // Once the process is ending, the module's own globals may be destroyed already (the runtime
    // destroys them before it runs the library's unload handler): nothing is touched, the
    // operating system takes everything back.
    if (g_processEnding) {
        g_state = State::Released;
        return;
    }
    ui::setErrorHandler({});
    if (windowsCanBeDestroyed()) {
        for (const QPointer<TF_CarcacaPesagem>& s : std::as_const(g_screens))
            delete s.data();
        g_screens.clear();
        for (const QPointer<TF_PesagemFria>& s : std::as_const(g_coldScreens))
            delete s.data();
        g_coldScreens.clear();
        destroy(F_PesquisaGlobal);
        destroy(F_PesquisaGlobal2);
        destroy(F_PesquisaGlobal5);
        destroy(F_PesquisaGlobal5Report);
        destroy(F_Erro);
        destroy(DataModule_Library);
        delete g_appWindow.data();
    } else {
        // The application is gone: destroying a window now would run into what the application
        // already took down, and closing the data module's datasets would redraw the screens'
        // lists. Everything is only let go (a connection the module made by itself stays open
        // until the process ends; the host's is never ours to close).
        g_screens.clear();
        g_coldScreens.clear();
        F_PesquisaGlobal = nullptr;
        F_PesquisaGlobal2 = nullptr;
        F_PesquisaGlobal5 = nullptr;
        F_PesquisaGlobal5Report = nullptr;
        F_Erro = nullptr;
        DataModule_Library = nullptr;
        g_appWindow.clear();
    }
    F_CarcacaPesagem.clear();
    g_application.clear();
    g_state = State::Released;
}

void unload()
{
    if (g_state == State::Loaded || g_state == State::Synchronised)
        libExit();
}

} // namespace library
} // namespace karvo
