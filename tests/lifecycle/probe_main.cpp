// A small host for the unload tests: opens a connection, loads the real plug-in with the host's
// own loading code and then runs the steps named on its command line, in that order:
//   sync     DBSync on the connection
//   screen   Ex_F_CarcacaPesagem, non-modal
//   libexit  LibExit
//   unload   unloads the library
//   app-gone destroys the application object
//   exit     ends the process at once (std::exit), whatever is still alive
// Whatever was not done by then is left to the end of main and of the process.
//   karvo_lifecycle_probe (--db <folder> | --pg <conninfo>) <plugin> step...

#include "host/module.h"
#include "server/connection.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <memory>

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fputs("uso: karvo_lifecycle_probe (--db <pasta> | --pg <conexao>) <modulo> passo...\n", stderr);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    auto app = std::make_unique<QApplication>(argc, argv);
    const QString connection = QStringLiteral("KarvoProbe");
    const bool pg = qstrcmp(argv[1], "--pg") == 0;
    const QString where = QString::fromLocal8Bit(argv[2]);
    try {
        karvo::server::openConnection(karvo::server::ConnectionSpec::parse(pg ? QStringLiteral("pg:") + where : where),
                                      connection);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "conexão: %s\n", e.what());
        return 2;
    }
    // Nobody answers here: a window the module shows modally is named and closed.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            QString text;
            for (QPlainTextEdit* e : modal->findChildren<QPlainTextEdit*>())
                text += e->toPlainText();
            std::printf("janela %s: %s\n", modal->objectName().toLocal8Bit().constData(),
                        text.toLocal8Bit().constData());
            std::fflush(stdout);
            modal->close();
        }
    });
    answer.start(50);
    karvo::host::Module module(QString::fromLocal8Bit(argv[3]));
    if (!module.load()) {
        std::fprintf(stderr, "%s\n", module.errorString().toLocal8Bit().constData());
        return 2;
    }
    for (int i = 4; i < argc; ++i) {
        const QByteArray step = argv[i];
        std::printf("%s\n", step.constData());
        std::fflush(stdout);
        if (step == "sync") {
            module.dbSync(connection);
        } else if (step == "screen") {
            module.openScreen(false);
            QApplication::processEvents();
        } else if (step == "libexit") {
            module.exit();
        } else if (step == "unload") {
            if (!module.unload())
                std::fputs("o módulo não foi descarregado\n", stderr);
        } else if (step == "app-gone") {
            answer.stop();
            app.reset();
        } else if (step == "exit") {
            std::exit(0);
        } else {
            std::fprintf(stderr, "passo desconhecido: %s\n", step.constData());
            return 2;
        }
    }
    karvo::server::closeConnection(connection);
    return 0;
}
