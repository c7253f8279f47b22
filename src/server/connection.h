#pragma once
// Opening a database of the module: an embedded SQLite folder (one file per schema, attached to
// the connection) or a PostgreSQL server named by a libpq connection string or service.

#include "db/dialect.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace karvo::server {

// Schemas of the suite, in the order their files are attached.
const QStringList& schemaNames();

struct ConnectionSpec {
    Dialect dialect = Dialect::SQLite;
    QString sqliteFolder; // embedded database folder
    QString pgConninfo; // libpq connection string, e.g. "service=karvo" or "host=... dbname=..."

    // "pg:<conninfo>", "postgresql://...", or a text with "=" is a server; anything else a folder.
    static ConnectionSpec parse(const QString& alias);
    QString describe() const; // for messages: never includes a password
};

// Opens a connection under the given Qt connection name and prepares what belongs to one
// connection: attached schema files, pragmas, and the per-connection session tables. Throws
// DbError with the engine's message when it cannot be opened. The schema itself is not created.
QSqlDatabase openConnection(const ConnectionSpec& spec, const QString& connectionName, const QString& user = {},
                            const QString& password = {});

// Refuses a connection handed over by a host that the module cannot write through: an embedded
// database opened on one of the schemas' own files as its main file, as hosts written before the
// folder had a principal.db did. Attached again under its schema's name, that file is twice in the
// connection and every write transaction waits for itself ("database is locked"). The message
// names the file to open instead.
void checkHandedOverConnection(const QSqlDatabase& db);

// Opens again, under the same Qt connection name and with the same parameters, a connection that
// was lost (the server restarted or the network dropped; the embedded folder went away and came
// back) and prepares it as openConnection does, its per-connection tables empty. Throws DbError
// while it cannot be opened; the connection is then left closed.
void reopenConnection(const QString& connectionName);

// Creates the per-connection tables: the host's session settings (karvo_session) and the server
// package state (karvo_pkg_state). Both are temporary, so workstations sharing a server never see
// each other's rows; statements name them unqualified.
void prepareSession(QSqlDatabase& db);

// The embedded database folder used when none is named: KARVO_DATA, or karvo/demo in the user's
// data folder. The host and the command-line tools share it.
QString defaultDataFolder();
// The folder of the embedded database a connection runs on (empty for a server database).
QString embeddedFolder(const QSqlDatabase& db);

// Removes a connection from Qt's registry after closing it.
void closeConnection(const QString& connectionName);

} // namespace karvo::server
