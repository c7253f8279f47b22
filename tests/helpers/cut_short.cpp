// Test program: closes or reopens a lot on the weighing screen as the operator does (the button
// decides which, from the lot's state) and kills its own process with SIGKILL right after the
// given number of quartering calls have committed. Nothing is cleaned up: the database is left as
// a crash in the middle of the pass would leave it.
//
// Usage: karvo_cut_short <database folder | PostgreSQL connection string> <lot> <calls>
// Exit codes when it is not killed: 2 bad arguments or database, 3 the pass ended before the
// given call.

#include "db/database.h"
#include "framework/guard.h"
#include "framework/messages.h"
#include "framework/numedit.h"
#include "framework/widgets.h"
#include "server/connection.h"
#include "server/routines.h"
#include "weighing/carcaca_pesagem.h"

#include <QApplication>
#include <QLocale>

#include <csignal>
#include <cstdio>
#include <exception>

namespace {

int g_callsLeft = 0;

void countCall(double idCarcacaPesagem)
{
    std::printf("quarteio %.0f\n", idCarcacaPesagem);
    std::fflush(stdout);
    if (--g_callsLeft == 0)
        std::raise(SIGKILL);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const QStringList args = QApplication::arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: karvo_cut_short <database> <lot> <calls>\n");
        return 2;
    }
    const double lote = args.at(2).toDouble();
    g_callsLeft = args.at(3).toInt();
    using namespace karvo;
    try {
        server::openConnection(server::ConnectionSpec::parse(args.at(1)), QStringLiteral("cut_short"));
        Database db(QStringLiteral("Data_Base"));
        db.adoptHandle(QStringLiteral("cut_short"));
        server::setUser(db, QStringLiteral("OPERADOR"));
        server::setEmpresa(db, 1);
        server::setScreenRights(db, Value(0.0), Value(0.0), Value(0.0));
        server::setQuarteioHook(countCall);
        ui::setResponder([](const ui::MessageRecord& m) {
            std::fprintf(stderr, "%s\n", m.text.toUtf8().constData());
            return ui::Answer::Yes;
        });
        ui::setErrorHandler(
            [](const QString& message) { std::fprintf(stderr, "erro: %s\n", message.toUtf8().constData()); });

        TF_CarcacaPesagem screen(db);
        screen.show();
        QApplication::processEvents();
        screen.NumEdit1->setValue(lote);
        if (!ui::runGuarded([&] { screen.NumEdit1Exit(); }))
            return 2;
        screen.SpeedButton3->runHandler();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
    return 3;
}
