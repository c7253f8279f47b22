/*
 * Sets up a database in a fixed order: installation settings first, then the schema, then the role
 * password's hash and, on request, demo data. The password in the settings and the hash in the
 * database come from the same Installation object, so the two match.
 */
#include "session/core/database_setup.h"

#include "server/demo.h"
#include "server/routines.h"
#include "session/core/installation.h"

#include <QDate>
#include <QRandomGenerator>

namespace karvo::session {

namespace {

QString randomSecret()
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString s;
    // The alphabet has 36 characters and bounded(36) gives 0 to 35, so the index never reaches the
    // closing zero.
    for (int i = 0; i < 29; ++i)
        s += QLatin1Char(alphabet[QRandomGenerator::system()->bounded(36)]);
    return s;
}

} // namespace

NewDatabaseResult createDatabase(Database& db, const server::ConnectionSpec& spec, const NewDatabase& what,
                                 const server::StepDone& done)
{
    NewDatabaseResult result;
    Installation inst = readInstallation();
    if (!inst.found) {
        // Settings that already exist are kept whole, and their role password is the one hashed
        // below.
        inst.servidor = what.alias;
        inst.usuario = what.user;
        inst.senhaPapel = randomSecret();
        inst.empresaPadrao = what.company;
        writeInstallation(inst);
        result.installationWritten = installationFilePath();
    }
    server::migrate(db, done);
    const QString hash = server::rolePasswordHash(inst.senhaPapel);
    if (what.demo) {
        server::DemoOptions demo;
        demo.rolePasswordHash = hash;
        server::seedDemo(db, demo);
        if (spec.dialect == Dialect::SQLite)
            result.sampleFiles = server::writeSampleFiles(db, spec.sqliteFolder, QDate::currentDate());
    } else {
        server::storeRolePassword(db, QStringLiteral("KARVO_USER"), hash);
    }
    return result;
}

} // namespace karvo::session
