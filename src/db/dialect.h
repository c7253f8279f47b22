#pragma once
// The two database engines the module runs on, and the few SQL fragments that differ between
// them. Everything else is written once in portable SQL.

#include <QDateTime>
#include <QString>

class QSqlDatabase;

namespace karvo {

enum class Dialect { SQLite, PostgreSQL };

Dialect dialectOf(const QSqlDatabase& db);

namespace sql {
// Server clock, to the second.
QString now(Dialect d);
// Date part of a date-time expression, for comparisons of the day only.
QString datePart(Dialect d, const QString& expr);
// How a bound parameter placeholder is written for a value of the given kind. PostgreSQL infers a
// parameter's type from its context (and rounds a number next to an integer literal), so numbers
// and dates carry an explicit type there.
QString numberPlaceholder(Dialect d);
QString datePlaceholder(Dialect d);
// Statement that opens a write transaction. SQLite must take its write lock at the start: a
// transaction that reads first cannot wait for the lock later and fails as "database is locked".
// The start of a transaction; `sessionOnly`: it writes only the connection's own (temporary)
// tables, so the embedded database need not lock its shared files for it.
QString beginTransaction(Dialect d, bool sessionOnly = false);
// Ending of a SELECT that locks the rows it reads until the transaction ends. SQLite needs none:
// a write transaction there already holds the database's only write lock from its start.
QString forUpdate(Dialect d);
// What follows a LIKE pattern so that no character of it is an escape: PostgreSQL's LIKE takes a
// backslash as one unless told otherwise, SQLite's has none. A backslash the operator types is an
// ordinary character on both.
QString likeWithoutEscape(Dialect d);
// What follows a table's name (and alias) in FROM or UPDATE so that the table is read through the
// given index (a primary key's index is named sqlite_autoindex_<TABLE>_1 there).
// SQLite weighs an index against reading the whole table from the figures ANALYZE left, and figures
// made while the table was tiny have it read a year's table whole for one lot; PostgreSQL weighs
// from the table's real size, and needs nothing.
QString indexedBy(Dialect d, const QString& index);
// Text of a date-time parameter as the engine stores it.
QString dateParameterText(const QDateTime& dt);
} // namespace sql

} // namespace karvo
