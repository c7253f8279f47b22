#pragma once
// The server role of a site's workstations: a group role of its own per database
// (<database>_workstation), allowed to read and write the module's tables and nothing else. Each
// workstation logs in with a login role that is a member of it; the schema's owner upgrades.

#include "db/database.h"

#include <QString>

namespace karvo::server {

// The role's name for the database the connection is on.
QString workstationRoleName(Database& db);
// Creates the role when it is missing (grantWorkstationRole then gives it the tables). A server
// that refuses to create it (the user is neither a superuser nor allowed to create roles) is
// reported with what to do. PostgreSQL only; the embedded database has no roles.
void createWorkstationRole(Database& db);
// Grants the role what the module's tables are now (after an upgrade added some); nothing when the
// database has no such role.
void grantWorkstationRole(Database& db);

} // namespace karvo::server
