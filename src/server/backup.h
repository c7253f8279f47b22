#pragma once
// Copies of the embedded database: one file that holds every file of the database folder, taken
// while workstations may be writing, and put back only after it has been checked. (A server
// database is copied with the server's own tools.)

#include <QString>
#include <QStringList>

namespace karvo::server {

// The files of an embedded database folder: the connection's main file, then one per schema.
QStringList embeddedDatabaseFiles();
// Whether the folder holds an embedded database (any of its schema files).
bool hasEmbeddedDatabase(const QString& folder);
// Refuses a folder without one, before anything opens it (opening makes a new database).
void requireEmbeddedDatabase(const QString& folder);

struct BackupSummary {
    int schemaVersion = 0;
    qint64 bytes = 0;
};
// Writes a copy of the folder's database into `target`, a tar archive of its files. Every file is
// copied with SQLite's online backup inside one read transaction across all of them, so a
// transaction that spans files is in the copy whole or not at all. The target appears only once
// it is complete; nothing is left behind when the copy fails.
BackupSummary backupEmbedded(const QString& folder, const QString& target);

struct RestoreSummary {
    int schemaVersion = 0;
    QString setAside; // folder the replaced files were moved into; empty when there were none
};
// Puts a copy back into `folder` after checking it: a copy of this module's database, complete,
// undamaged, of a schema version this build knows. Refuses a folder that a connection has open.
// The files it replaces are moved into a subfolder, never deleted.
RestoreSummary restoreEmbedded(const QString& backup, const QString& folder);

} // namespace karvo::server
