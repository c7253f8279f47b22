// Host program standing in for the suite's desktop host: opens (or creates) the database, writes
// its session settings, loads the weighing module at run time and calls its three entry points.

#include "db/database.h"
#include "db/errors.h"
#include "db/query.h"
#include "server/connection.h"
#include "server/demo.h"
#include "server/routines.h"
#include "server/schema.h"
#include "session/core/installation.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLibrary>
#include <QLocale>
#include <QMessageBox>
#include <QPixmap>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

using DBSyncFn = void (*)(void*, const char*);
using ExFn = void (*)(void*, int);
using LibExitFn = void (*)();

const char* const kHostConnection = "KarvoHost";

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
    const QString env = qEnvironmentVariable("KARVO_DATA");
    if (!env.isEmpty())
        return env;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).filePath(QStringLiteral("karvo/demo"));
}

QString randomSecret()
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString s;
    for (int i = 0; i < 29; ++i)
        s += QLatin1Char(alphabet[QRandomGenerator::system()->bounded(36)]);
    return s;
}

QString defaultPlugin()
{
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("libkarvo_carcaca.so"));
    if (QFileInfo::exists(beside))
        return beside;
#ifdef KARVO_PLUGIN_BUILD_PATH
    return QStringLiteral(KARVO_PLUGIN_BUILD_PATH);
#else
    return beside;
#endif
}

// Saves the first visible window of the module to a PNG, then closes it.
bool grabScreen(const QString& path)
{
    QWidget* target = QApplication::activeModalWidget();
    if (auto* box = qobject_cast<QMessageBox*>(target)) {
        // A message instead of the screen: say what it was and answer it.
        out() << "Mensagem: " << box->text() << Qt::endl;
        box->close();
        return false;
    }
    if (target && target->objectName() != QLatin1String("F_CarcacaPesagem"))
        target = nullptr;
    if (!target) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->objectName() == QLatin1String("F_CarcacaPesagem"))
                target = w;
    }
    if (!target)
        return false;
    QApplication::processEvents();
    const bool saved = target->grab().save(path);
    if (saved)
        out() << "Tela salva em " << QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()) << Qt::endl;
    else
        err() << "Não foi possível salvar a imagem em " << path << Qt::endl;
    target->close();
    return true;
}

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
    QCommandLineOption dbOpt(QStringLiteral("db"), QStringLiteral("Pasta do banco embutido (SQLite)."), QStringLiteral("pasta"),
                             defaultDataFolder());
    QCommandLineOption pgOpt(QStringLiteral("pg"), QStringLiteral("Servidor PostgreSQL: string de conexão libpq ou service=nome."),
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
    QCommandLineOption noSync(QStringLiteral("no-sync"),
                              QStringLiteral("Não chama DBSync: o módulo conecta sozinho com as configurações de instalação."));
    QCommandLineOption shotOpt(QStringLiteral("screenshot"), QStringLiteral("Salva a tela em PNG e fecha."), QStringLiteral("arquivo"));
    QCommandLineOption clockOpt(QStringLiteral("clock-offset"),
                                QStringLiteral("Simula o relógio do servidor adiantado (ou atrasado) em segundos."),
                                QStringLiteral("segundos"));
    QCommandLineOption pluginOpt(QStringLiteral("plugin"), QStringLiteral("Caminho do módulo."), QStringLiteral("arquivo"),
                                 defaultPlugin());
    QCommandLineOption initOnly(QStringLiteral("init-only"), QStringLiteral("Só cria o banco (com dados de demonstração) e sai."));
    p.addOptions({dbOpt, pgOpt, langOpt, companyOpt, userOpt, noInsert, noUpdate, noDelete, nonModal, noSync, shotOpt,
                  clockOpt, pluginOpt, initOnly});
    p.process(app);

    QString shot = p.value(shotOpt);
    if (shot.isEmpty() && QGuiApplication::platformName() == QLatin1String("offscreen"))
        shot = QDir::current().filePath(QStringLiteral("karvo-carcaca-pesagem.png"));

    const QString alias = p.isSet(pgOpt) ? QStringLiteral("pg:") + p.value(pgOpt) : p.value(dbOpt);
    const karvo::server::ConnectionSpec spec = karvo::server::ConnectionSpec::parse(alias);
    int rc = 0;
    try {
        karvo::server::openConnection(spec, QString::fromLatin1(kHostConnection));
        {
            karvo::Database host(QStringLiteral("host"));
            host.adoptHandle(QString::fromLatin1(kHostConnection));
            if (karvo::server::installedSchemaVersion(host) == 0) {
                // First run: the schema, demo data and the installation settings of this database.
                karvo::session::Installation inst = karvo::session::readInstallation();
                if (!inst.found) {
                    inst.servidor = alias;
                    inst.usuario = p.value(userOpt);
                    inst.senhaPapel = randomSecret();
                    inst.empresaPadrao = p.value(companyOpt);
                    karvo::session::writeInstallation(inst);
                    out() << "Configurações de instalação gravadas em "
                          << QDir::toNativeSeparators(karvo::session::installationFilePath()) << Qt::endl;
                }
                karvo::server::migrate(host);
                karvo::server::DemoOptions demo;
                demo.rolePasswordHash = karvo::server::rolePasswordHash(inst.senhaPapel);
                karvo::server::seedDemo(host, demo);
                out() << "Banco de demonstração criado: " << spec.describe() << Qt::endl;
            } else {
                karvo::server::migrate(host);
            }
            if (p.isSet(initOnly))
                return 0;

            // The host's session: its settings for the module and the server's package state.
            const QStringList names = {QStringLiteral("LANGUAGE"), QStringLiteral("USER NAME"),
                                       QStringLiteral("DEFAULT COMPANY"), QStringLiteral("SERVER NAME")};
            const QStringList values = {p.value(langOpt), p.value(userOpt), p.value(companyOpt), alias};
            for (int i = 0; i < names.size(); ++i) {
                karvo::Query q(host);
                q.add(QStringLiteral("insert into karvo_session (name, c_value, n_value) values (:name, :valor, :ordem)"));
                q.bindText(QStringLiteral("name"), QStringLiteral("*BDE*") + names.at(i));
                q.bindText(QStringLiteral("valor"), values.at(i));
                q.bindNumber(QStringLiteral("ordem"), i + 1);
                q.execSql();
            }
            karvo::server::setUser(host, p.value(userOpt).toUpper());
            karvo::server::setEmpresa(host, p.value(companyOpt).toDouble());
            karvo::server::setNlsParameters(host);
            karvo::server::setScreenRights(host, p.isSet(noInsert) ? karvo::Value(1.0) : karvo::Value(0.0),
                                           p.isSet(noUpdate) ? karvo::Value(1.0) : karvo::Value(0.0),
                                           p.isSet(noDelete) ? karvo::Value(1.0) : karvo::Value(0.0));
            if (p.isSet(clockOpt)) {
                karvo::Query q(host);
                q.add(QStringLiteral("insert into karvo_pkg_state (name, n_value) values ('CLOCK_OFFSET', :s)"));
                q.bindNumber(QStringLiteral("s"), p.value(clockOpt).toDouble());
                q.execSql();
            }
            host.releaseHandle();
        }

        QLibrary lib(p.value(pluginOpt));
        if (!lib.load())
            throw karvo::Error(QStringLiteral("Não foi possível carregar o módulo: ") + lib.errorString());
        auto dbSync = reinterpret_cast<DBSyncFn>(lib.resolve("DBSync"));
        auto exScreen = reinterpret_cast<ExFn>(lib.resolve("Ex_F_CarcacaPesagem"));
        auto libExit = reinterpret_cast<LibExitFn>(lib.resolve("LibExit"));
        if (!dbSync || !exScreen || !libExit)
            throw karvo::Error(QStringLiteral("O módulo não exporta DBSync, Ex_F_CarcacaPesagem e LibExit"));

        if (!p.isSet(noSync))
            dbSync(nullptr, kHostConnection);

        const bool modal = !p.isSet(nonModal);
        QTimer poll;
        QElapsedTimer waited;
        if (!shot.isEmpty() && modal) {
            waited.start();
            QObject::connect(&poll, &QTimer::timeout, [&] {
                if (grabScreen(shot) || waited.elapsed() > 15000)
                    poll.stop();
            });
            poll.start(200);
        }
        exScreen(nullptr, modal ? 1 : 0);
        if (!modal) {
            if (!shot.isEmpty()) {
                QApplication::processEvents();
                grabScreen(shot);
            } else {
                rc = app.exec();
            }
        }
        poll.stop();
        libExit();
        lib.unload();
    } catch (const std::exception& e) {
        err() << "Erro: " << QString::fromLocal8Bit(e.what()) << Qt::endl;
        rc = 1;
    }
    karvo::server::closeConnection(QString::fromLatin1(kHostConnection));
    return rc;
}
