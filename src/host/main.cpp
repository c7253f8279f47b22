// Host program standing in for the suite's desktop host: opens (or creates) the database, writes
// its session settings, loads the weighing module at run time and calls its three entry points.

#include "db/database.h"
#include "db/errors.h"
#include "host/module.h"
#include "server/connection.h"
#include "server/demo.h"
#include "server/routines.h"
#include "server/schema.h"
#include "session/core/database_setup.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPixmap>
#include <QStandardPaths>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace {

const char* const kHostConnection = "KarvoHost";
// Without a display nobody answers a window: whatever is still open after this is closed.
constexpr int kOffscreenTimeLimitMs = 30000;

QTextStream& out()
{
    static QTextStream s(stdout);
    return s;
}

QTextStream& err()
{
    static QTextStream s(stderr);
    return s;
}

QString defaultDataFolder()
{
    return karvo::server::defaultDataFolder();
}

// The scale simulator for --scale-sim: beside the host, or where the build put it.
QString scaleSimulator()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("karvo_balanca_sim"));
}

// Starts the simulator on a free loopback port, settling at 245,50 kg after two seconds of swing;
// the host's standard input goes to it (a line with a weight hangs the next carcass). Returns its
// port ("tcp:127.0.0.1:PORT"), empty when it did not start.
QString startScaleSimulator(QProcess& sim)
{
    sim.setInputChannelMode(QProcess::ForwardedInputChannel);
    sim.setProcessChannelMode(QProcess::SeparateChannels);
    sim.start(scaleSimulator(),
              {QStringLiteral("--tcp"), QStringLiteral("0"), QStringLiteral("--format"), QStringLiteral("ascii"),
               QStringLiteral("--weight"), QStringLiteral("245.50"), QStringLiteral("--swing"), QStringLiteral("2")});
    if (!sim.waitForStarted(5000))
        return {};
    QElapsedTimer t;
    t.start();
    while (!sim.canReadLine() && t.elapsed() < 5000)
        sim.waitForReadyRead(200);
    return QString::fromLatin1(sim.readLine()).trimmed();
}

QString defaultPlugin()
{
    const QDir programs(QCoreApplication::applicationDirPath());
    const QString beside = programs.filePath(QStringLiteral("libkarvo_carcaca.so"));
    if (QFileInfo::exists(beside))
        return beside;
    // Installed: the programs in .../bin, the plug-in in .../lib/karvo (relative, so that a package
    // unpacked under another root runs as it is).
    const QString installed = programs.filePath(QStringLiteral("../lib/karvo/libkarvo_carcaca.so"));
    if (QFileInfo::exists(installed))
        return QFileInfo(installed).canonicalFilePath();
#ifdef KARVO_PLUGIN_BUILD_PATH
    return QStringLiteral(KARVO_PLUGIN_BUILD_PATH);
#else
    return beside;
#endif
}

bool isWeighingScreen(const QWidget* w)
{
    // The weighing screen, or the cold-weighing window a cold-store workstation opens instead.
    return w
        && (w->objectName() == QLatin1String("F_CarcacaPesagem") || w->objectName() == QLatin1String("F_PesagemFria"));
}

// What a window says: a message box's text, or the texts shown in its labels and text boxes.
QString windowText(QWidget* w)
{
    if (auto* box = qobject_cast<QMessageBox*>(w))
        return box->text();
    QStringList parts;
    for (QPlainTextEdit* e : w->findChildren<QPlainTextEdit*>())
        if (!e->toPlainText().trimmed().isEmpty())
            parts << e->toPlainText().trimmed();
    for (QLabel* l : w->findChildren<QLabel*>())
        if (l->isVisibleTo(w) && !l->text().trimmed().isEmpty())
            parts << l->text().trimmed();
    return parts.join(QChar(u' '));
}

// Runs the module without a display: the weighing screen is saved as a picture and closed; any
// other modal window (a message, the error dialog) is reported, saved beside it and closed, so
// that nothing waits for an operator who is not there. After the time limit every window still
// open is closed.
class OffscreenRun {
public:
    OffscreenRun(const QString& shot, bool screenIsModal) : m_shot(shot), m_screenIsModal(screenIsModal)
    {
        QObject::connect(&m_poll, &QTimer::timeout, [this] { poll(); });
        m_clock.start();
        m_poll.start(200);
    }
    ~OffscreenRun() { m_poll.stop(); }

    bool timedOut() const { return m_timedOut; }

    // Saves the (non-modal) screen once it is up.
    void saveScreen()
    {
        QApplication::processEvents();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && isWeighingScreen(w)) {
                save(w);
                return;
            }
    }

private:
    void poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (m_clock.elapsed() > kOffscreenTimeLimitMs) {
            m_timedOut = true;
            closeAll();
            return;
        }
        if (!modal)
            return;
        if (isWeighingScreen(modal)) {
            if (m_screenIsModal)
                save(modal);
            return;
        }
        report(modal);
    }

    void save(QWidget* screen)
    {
        QApplication::processEvents();
        if (screen->grab().save(m_shot))
            out() << "Tela salva em " << QDir::toNativeSeparators(QFileInfo(m_shot).absoluteFilePath()) << Qt::endl;
        else
            err() << "Não foi possível salvar a imagem em " << m_shot << Qt::endl;
        screen->close();
    }

    void report(QWidget* w)
    {
        const QString text = windowText(w);
        if (qobject_cast<QMessageBox*>(w)) {
            out() << "Mensagem: " << text << Qt::endl;
        } else {
            const QString name = w->objectName().isEmpty() ? QStringLiteral("janela") : w->objectName();
            out() << "Janela " << name << ": " << text << Qt::endl;
            const QFileInfo shot(m_shot);
            const QString path
                = shot.dir().filePath(shot.completeBaseName() + QChar(u'-') + name + QStringLiteral(".png"));
            if (w->grab().save(path))
                out() << "Janela salva em " << QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()) << Qt::endl;
        }
        dismiss(w);
    }

    static void dismiss(QWidget* w)
    {
        // Hiding a dialog ends its own event loop even when it would refuse to close.
        if (auto* d = qobject_cast<QDialog*>(w))
            d->reject();
        w->hide();
    }

    void closeAll()
    {
        while (QWidget* modal = QApplication::activeModalWidget())
            dismiss(modal);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                dismiss(w);
    }

    QString m_shot;
    bool m_screenIsModal;
    QTimer m_poll;
    QElapsedTimer m_clock;
    bool m_timedOut = false;
};

} // namespace

int main(int argc, char** argv)
{
    // Without a display the screen is shown offscreen and saved as a picture.
    const bool noDisplay = qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
    if (noDisplay)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("karvo-host"));
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));

    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Carcaça Pesagem: sistema principal de demonstração"));
    p.addHelpOption();
    QCommandLineOption dbOpt(QStringLiteral("db"), QStringLiteral("Pasta do banco embutido (SQLite)."),
                             QStringLiteral("pasta"), defaultDataFolder());
    QCommandLineOption pgOpt(QStringLiteral("pg"),
                             QStringLiteral("Servidor PostgreSQL: string de conexão libpq ou service=nome."),
                             QStringLiteral("conexao"));
    QCommandLineOption langOpt(QStringLiteral("language"), QStringLiteral("Idioma: 1 português, 2 espanhol, 3 inglês."),
                               QStringLiteral("n"), QStringLiteral("1"));
    QCommandLineOption companyOpt(QStringLiteral("company"), QStringLiteral("Empresa atual."), QStringLiteral("codigo"),
                                  QStringLiteral("1"));
    QCommandLineOption userOpt(QStringLiteral("user"), QStringLiteral("Usuário da sessão."), QStringLiteral("nome"),
                               QStringLiteral("OPERADOR"));
    QCommandLineOption noInsert(QStringLiteral("no-insert"), QStringLiteral("Nega o direito de inclusão na tela."));
    QCommandLineOption noUpdate(QStringLiteral("no-update"), QStringLiteral("Nega o direito de alteração na tela."));
    QCommandLineOption noDelete(QStringLiteral("no-delete"), QStringLiteral("Nega o direito de exclusão na tela."));
    QCommandLineOption nonModal(QStringLiteral("non-modal"), QStringLiteral("Abre a tela sem esperar (não modal)."));
    QCommandLineOption noSync(
        QStringLiteral("no-sync"),
        QStringLiteral("Não chama DBSync: o módulo conecta sozinho com as configurações de instalação."));
    QCommandLineOption shotOpt(QStringLiteral("screenshot"), QStringLiteral("Salva a tela em PNG e fecha."),
                               QStringLiteral("arquivo"));
    QCommandLineOption clockOpt(QStringLiteral("clock-offset"),
                                QStringLiteral("Simula o relógio do servidor adiantado (ou atrasado) em segundos."),
                                QStringLiteral("segundos"));
    QCommandLineOption pluginOpt(QStringLiteral("plugin"), QStringLiteral("Caminho do módulo."),
                                 QStringLiteral("arquivo"), defaultPlugin());
    QCommandLineOption initOnly(QStringLiteral("init-only"),
                                QStringLiteral("Só cria o banco (com dados de demonstração) e sai."));
    QCommandLineOption scaleSimOpt(
        QStringLiteral("scale-sim"),
        QStringLiteral("Liga a balança desta estação ao simulador karvo_balanca_sim (pesos digitados "
                       "na entrada padrão)."));
    QCommandLineOption coldOpt(
        QStringLiteral("pesagem-fria"),
        QStringLiteral("Abre só a pesagem fria (estação da câmara fria): etiqueta lida, meia carcaça pesada de novo."));
    p.addOptions({dbOpt, pgOpt, langOpt, companyOpt, userOpt, noInsert, noUpdate, noDelete, nonModal, noSync, shotOpt,
                  clockOpt, pluginOpt, initOnly, scaleSimOpt, coldOpt});
    p.process(app);

    QString shot = p.value(shotOpt);
    if (shot.isEmpty() && QGuiApplication::platformName() == QLatin1String("offscreen"))
        shot = QDir::current().filePath(QStringLiteral("karvo-carcaca-pesagem.png"));

    QProcess scaleSim;
    QString scalePort;
    if (p.isSet(scaleSimOpt)) {
        scalePort = startScaleSimulator(scaleSim);
        if (scalePort.isEmpty()) {
            err() << "Erro: o simulador de balança não iniciou (" << scaleSimulator() << ")" << Qt::endl;
            return 1;
        }
        out() << "Simulador de balança em " << scalePort << Qt::endl;
    }

    const QString alias = p.isSet(pgOpt) ? QStringLiteral("pg:") + p.value(pgOpt) : p.value(dbOpt);
    const karvo::server::ConnectionSpec spec = karvo::server::ConnectionSpec::parse(alias);
    // The host's own work: opening (or creating) the database and preparing its session.
    try {
        karvo::server::openConnection(spec, QString::fromLatin1(kHostConnection));
        karvo::Database host(QStringLiteral("host"));
        host.adoptHandle(QString::fromLatin1(kHostConnection));
        if (karvo::server::installedSchemaVersion(host) == 0) {
            // First run: the schema, demo data and the installation settings of this database.
            karvo::session::NewDatabase what;
            what.alias = alias;
            what.user = p.value(userOpt);
            what.company = p.value(companyOpt);
            what.demo = true;
            const karvo::session::NewDatabaseResult made = karvo::session::createDatabase(host, spec, what);
            if (!made.installationWritten.isEmpty())
                out() << "Configurações de instalação gravadas em "
                      << QDir::toNativeSeparators(made.installationWritten) << Qt::endl;
            out() << "Banco de demonstração criado: " << spec.describe() << Qt::endl;
            // The sample weighing files of the demo layouts, beside the embedded database.
            for (const QString& f : made.sampleFiles)
                out() << "Arquivo de pesagem de exemplo: " << QDir::toNativeSeparators(f) << Qt::endl;
        } else {
            karvo::server::migrate(host);
        }
        if (!scalePort.isEmpty())
            karvo::server::pointDemoScaleAt(host, QString(), scalePort, QStringLiteral("ascii"));
        if (!p.isSet(initOnly)) {
            karvo::host::SessionSettings session;
            session.language = p.value(langOpt);
            session.user = p.value(userOpt);
            session.company = p.value(companyOpt);
            session.serverName = alias;
            session.noInsert = p.isSet(noInsert);
            session.noUpdate = p.isSet(noUpdate);
            session.noDelete = p.isSet(noDelete);
            if (p.isSet(coldOpt))
                session.screen = QStringLiteral("PESAGEM_FRIA");
            if (p.isSet(clockOpt))
                session.clockOffsetSeconds = p.value(clockOpt).toDouble();
            karvo::host::prepareSession(host, session);
        }
        host.releaseHandle();
    } catch (const std::exception& e) {
        err() << "Erro: " << QString::fromLocal8Bit(e.what()) << Qt::endl;
        karvo::server::closeConnection(QString::fromLatin1(kHostConnection));
        return 1;
    }
    if (p.isSet(initOnly)) {
        karvo::server::closeConnection(QString::fromLatin1(kHostConnection));
        return 0;
    }

    karvo::host::Module module(p.value(pluginOpt));
    if (!module.load()) {
        err() << "Erro: " << module.errorString() << Qt::endl;
        karvo::server::closeConnection(QString::fromLatin1(kHostConnection));
        return 1;
    }
    // The entry points never throw: the module shows its own failures and returns.
    const bool modal = !p.isSet(nonModal);
    int rc = 0;
    {
        std::unique_ptr<OffscreenRun> offscreen;
        if (!shot.isEmpty())
            offscreen = std::make_unique<OffscreenRun>(shot, modal);
        if (!p.isSet(noSync))
            module.dbSync(QString::fromLatin1(kHostConnection));
        module.openScreen(modal);
        if (!modal) {
            if (offscreen)
                offscreen->saveScreen();
            else
                rc = app.exec();
        }
        if (offscreen && offscreen->timedOut()) {
            err() << "Erro: tempo esgotado esperando as janelas do módulo; as que ficaram abertas foram fechadas."
                  << Qt::endl;
            rc = 1;
        }
    }
    module.exit();
    module.unload();
    karvo::server::closeConnection(QString::fromLatin1(kHostConnection));
    if (scaleSim.state() != QProcess::NotRunning) {
        scaleSim.kill();
        scaleSim.waitForFinished(2000);
    }
    return rc;
}
