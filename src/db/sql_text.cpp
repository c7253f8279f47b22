/*
 * Edits list statements line by line around their marker comments, and builds quoted names and the
 * unchanged-row condition. Both functions that cut at a marker find it through lastLineWith.
 */
#include "db/sql_text.h"

namespace karvo::sql {

QString quotedIdentifier(const QString& name)
{
    QString n = name;
    n.replace(QChar(u'"'), QStringLiteral("\"\""));
    return QChar(u'"') + n + QChar(u'"');
}

int lastLineWith(const QStringList& lines, const char* marker)
{
    const QLatin1String m(marker);
    // Index 0 is not looked at, so a hit is at least 1 and -1 means no marker.
    for (int i = lines.size() - 1; i > 0; --i)
        if (lines.at(i).contains(m))
            return i;
    return -1;
}

void replaceOrderBy(QStringList& lines, const QString& column)
{
    const int order = lastLineWith(lines, kOrderByMarker);
    if (order > 0)
        lines.erase(lines.begin() + order, lines.end());
    lines.append(QLatin1String(kOrderByMarker));
    lines.append(QStringLiteral("ORDER BY ") + quotedIdentifier(column));
}

StatementParts splitAtMarkers(const QStringList& lines)
{
    StatementParts p;
    p.head = lines;
    const int order = lastLineWith(p.head, kOrderByMarker);
    if (order >= 0) {
        p.order = p.head.mid(order);
        p.head = p.head.mid(0, order);
    }
    // Searched after the ordering is cut off; the WHERE marker and any filter lines below it are
    // dropped from the head.
    const int where = lastLineWith(p.head, kWhereMarker);
    if (where >= 0)
        p.head = p.head.mid(0, where);
    return p;
}

QString sameAsRead(const QStringList& columns)
{
    QStringList parts;
    // In SQL a comparison with null is not true, hence the IS NULL pair beside the equality.
    for (const QString& c : columns)
        parts << QStringLiteral("(%1 = :OLD_%1 OR (%1 IS NULL AND :OLD_%1 IS NULL))").arg(c);
    return parts.join(QStringLiteral(" AND "));
}

} // namespace karvo::sql
