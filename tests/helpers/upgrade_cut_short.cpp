// Test program: upgrades a database with the real migration steps and kills its own process with
// SIGKILL inside the given step, after the step's work and before its commit, as a power cut or
// a killed upgrade would leave it.
//
// Usage: karvo_upgrade_cut_short <database folder | PostgreSQL connection string> <step>
// Exit codes when it is not killed: 2 bad arguments or database, 3 the step never ran.

#include "db/database.h"
#include "server/connection.h"
#include "server/schema_def.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: karvo_upgrade_cut_short <database> <step>\n");
        return 2;
    }
    const int cut = args.at(2).toInt();
    using namespace karvo;
    try {
        server::openConnection(server::ConnectionSpec::parse(args.at(1)), QStringLiteral("cut_short"));
        Database db(QStringLiteral("Data_Base"));
        db.adoptHandle(QStringLiteral("cut_short"));
        std::vector<server::schema::Step> steps = server::schema::steps();
        for (server::schema::Step& s : steps) {
            if (s.version != cut)
                continue;
            s.apply = [apply = s.apply](Database& d) {
                apply(d);
                std::printf("passo feito, antes do commit\n");
                std::fflush(stdout);
                std::raise(SIGKILL);
            };
        }
        server::schema::migrateWith(db, steps);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
    return 3;
}
