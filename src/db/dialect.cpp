#include "db/dialect.h"

#include <QDateTime>
#include <QSqlDatabase>

namespace karvo {

Dialect dialectOf(const QSqlDatabase& db)
{
    return db.driverName() == QLatin1String("QPSQL") ? Dialect::PostgreSQL : Dialect::SQLite;
}

namespace sql {

QString now(Dialect d)
{
    return d == Dialect::PostgreSQL ? QStringLiteral("LOCALTIMESTAMP(0)")
                                    : QStringLiteral("datetime('now','localtime')");
}

QString datePart(Dialect d, const QString& expr)
{
    return d == Dialect::PostgreSQL ? QStringLiteral("CAST(%1 AS DATE)").arg(expr)
                                    : QStringLiteral("date(%1)").arg(expr);
}

QString numberPlaceholder(Dialect d)
{
    return d == Dialect::PostgreSQL ? QStringLiteral("CAST(? AS NUMERIC)") : QStringLiteral("?");
}

QString datePlaceholder(Dialect d)
{
    return d == Dialect::PostgreSQL ? QStringLiteral("CAST(? AS TIMESTAMP)") : QStringLiteral("?");
}

QString beginTransaction(Dialect d, bool sessionOnly)
{
    // The embedded database's write lock is taken at once, so that a transaction never fails half
    // way on another workstation's; one that writes only temporary tables takes none, and its
    // commit then touches (and syncs) none of the shared files.
    if (d == Dialect::PostgreSQL || sessionOnly)
        return QStringLiteral("BEGIN");
    return QStringLiteral("BEGIN IMMEDIATE");
}

QString forUpdate(Dialect d)
{
    return d == Dialect::PostgreSQL ? QStringLiteral(" FOR UPDATE") : QString();
}

QString likeWithoutEscape(Dialect d)
{
    return d == Dialect::PostgreSQL ? QStringLiteral(" ESCAPE ''") : QString();
}

QString indexedBy(Dialect d, const QString& index)
{
    return d == Dialect::SQLite ? QStringLiteral(" INDEXED BY ") + index : QString();
}

QString dateParameterText(const QDateTime& dt)
{
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace sql
} // namespace karvo
