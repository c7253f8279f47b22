/*
 * Keeps one PostgreSQL group role per database in step with the schema, in two separate calls. The
 * first creates the role when pg_roles has none of that name; the second grants it rights on the
 * tables and sequences. Both derive the name from the current database, return at once on another
 * dialect and end their Transaction with a commit.
 */
#include "server/workstation_role.h"

#include "db/errors.h"
#include "db/query.h"
#include "server/connection.h"

#include <QCoreApplication>

namespace karvo::server {

namespace {

struct Textos {
    Q_DECLARE_TR_FUNCTIONS(karvo::server::Banco)
};

bool roleExists(Database& db, const QString& role)
{
    Query q(db);
    q.add(QStringLiteral("SELECT COUNT(*) FROM pg_catalog.pg_roles WHERE rolname = :ROLE"));
    q.bindText(QStringLiteral("ROLE"), role);
    q.open();
    return q.value(0).toNumber() > 0;
}

// A name made of the database's name is quoted: a database may be named in capitals or with a dash.
QString quoted(QString name)
{
    // A quote inside the name is doubled, so a"b becomes "a""b" and does not end the identifier
    // early.
    return QChar(u'"') + name.replace(QChar(u'"'), QStringLiteral("\"\"")) + QChar(u'"');
}

} // namespace

QString workstationRoleName(Database& db)
{
    Query q(db);
    q.add(QStringLiteral("SELECT current_database()"));
    q.open();
    return q.value(0).toText() + QStringLiteral("_workstation");
}

void createWorkstationRole(Database& db)
{
    if (db.dialect() != Dialect::PostgreSQL)
        return;
    const QString role = workstationRoleName(db);
    Transaction tx(db);
    if (!roleExists(db, role)) {
        try {
            db.execDirect(QStringLiteral("CREATE ROLE %1 NOLOGIN").arg(quoted(role)));
        } catch (const DbError& e) {
            // Both texts go in through one arg call, so a %1 inside the server's message is not
            // taken for a placeholder.
            throw DbError(Textos::tr("O servidor recusou a criação do papel %1: %2. Crie o banco com um usuário que "
                                     "possa criar papéis (superusuário, ou com CREATEROLE).")
                              .arg(role, e.message().trimmed()),
                          e.statement(), e.operation());
        }
    }
    tx.commit();
}

void grantWorkstationRole(Database& db)
{
    if (db.dialect() != Dialect::PostgreSQL)
        return;
    const QString role = workstationRoleName(db);
    if (!roleExists(db, role))
        return;
    const QString schemas = schemaNames().join(QStringLiteral(", "));
    Transaction tx(db);
    db.execDirect(QStringLiteral("GRANT USAGE ON SCHEMA %1 TO %2").arg(schemas, quoted(role)));
    // ALL TABLES covers the tables that exist when the statement runs, not later ones, so the
    // grant has to be repeated after the schema grows.
    db.execDirect(QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA %1 TO %2")
                      .arg(schemas, quoted(role)));
    db.execDirect(
        QStringLiteral("GRANT USAGE, SELECT, UPDATE ON ALL SEQUENCES IN SCHEMA %1 TO %2").arg(schemas, quoted(role)));
    tx.commit();
}

} // namespace karvo::server
