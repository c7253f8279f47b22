#pragma once
// Creating a new database of the module, as the host does on first use and karvo_admin init does
// for a site: the schema, the password of the module's role (kept in the installation settings,
// written when there are none), and on request the demo data with its sample weighing files.

#include "db/database.h"
#include "server/connection.h"
#include "server/schema.h"

#include <QString>
#include <QStringList>

namespace karvo::session {

struct NewDatabase {
    QString alias; // the database as the installation settings name it (a folder, or pg:...)
    QString user; // the installation's user, when its settings are written now
    QString company; // its default company, likewise
    bool demo = false;
};

struct NewDatabaseResult {
    QString installationWritten; // the settings file written now; empty when one was there
    QStringList sampleFiles; // the demo's weighing files beside an embedded database
};

// Creates the schema (reporting each step) on a database that has none, then the role password
// and, with `demo`, the demo data for today.
NewDatabaseResult createDatabase(Database& db, const server::ConnectionSpec& spec, const NewDatabase& what,
                                 const server::StepDone& done = {});

} // namespace karvo::session
