#pragma once
// Rewriting a list statement's text: the lists carry two marker lines, the filter goes after the
// first and the ordering after the second, so a screen can change either without parsing SQL.
// Column names enter only as quoted identifiers; values never enter the text (they are bound).

#include <QString>
#include <QStringList>

namespace karvo::sql {

inline constexpr const char* kWhereMarker = "/* Clausula WHERE */";
inline constexpr const char* kOrderByMarker = "/* Clausula ORDER BY */";

// A name as a double-quoted identifier (a double quote inside is doubled).
QString quotedIdentifier(const QString& name);

// The last line carrying the marker; a marker on the first line does not count (it is the
// statement's head).
int lastLineWith(const QStringList& lines, const char* marker);

// The ordering by one column: from the last ORDER BY marker on, the lines become the marker and
// "ORDER BY <column>" (both appended when there was no marker).
void replaceOrderBy(QStringList& lines, const QString& column);

// A list statement cut at its markers: what comes before the filter, and the ordering (from its
// marker to the end; empty without one).
struct StatementParts {
    QStringList head;
    QStringList order;
};
StatementParts splitAtMarkers(const QStringList& lines);

// The condition of an update or delete that may only touch the row as it was read: each column
// equal to its :OLD_ value, a null to a null.
QString sameAsRead(const QStringList& columns);

} // namespace karvo::sql
