/*
 * Builds database errors from what the Qt drivers report and sorts them into a few kinds of fault
 * that do not depend on the engine. engineError keeps the message together with the code and the
 * dialect it belongs to, and withContext adds the statement and operation for details() to show.
 * fault() works out the kind on demand, going from the most certain source to the least: a fault
 * set explicitly, then the engine's code, then known words in the message.
 */
#include "db/errors.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSqlError>
#include <QStringList>

namespace karvo {

// Returns a copy and leaves this error unchanged, so it can be used directly in a throw. Message
// and code are kept, while both context fields are replaced.
DbError DbError::withContext(const QString& statement, const QString& operation) const
{
    DbError e(*this);
    e.m_statement = statement;
    e.m_operation = operation;
    return e;
}

// Gives only the context, not the message itself. Parts that are empty are left out, so an error
// without context gives an empty text.
QString DbError::details() const
{
    QStringList lines;
    if (!m_operation.isEmpty())
        lines << QCoreApplication::translate("karvo::DbError", "Operação: ") + m_operation;
    if (!m_statement.isEmpty())
        lines << QCoreApplication::translate("karvo::DbError", "Instrução:") << m_statement.trimmed();
    // Values are bound, so a statement carries no password of its own; a connection string or a
    // role statement typed by hand still might, and this text ends up on the clipboard.
    static const QRegularExpression secret(QStringLiteral(R"((password|senha|pwd)(\s*=\s*|\s+)('[^']*'|"[^"]*"|\S+))"),
                                           QRegularExpression::CaseInsensitiveOption);
    QString text = lines.join(QChar(u'\n'));
    // Keeps the keyword and its separator and masks the value: "password='abc' host=x" becomes
    // "password=**** host=x", and "senha 123" becomes "senha ****".
    text.replace(secret, QStringLiteral("\\1\\2****"));
    return text;
}

// The database's own text is preferred; Qt's combined text serves only when that is empty. The
// dialect goes with the code because the two engines number their errors differently.
DbError engineError(const QSqlError& e, Dialect d)
{
    QString msg = e.databaseText().trimmed();
    if (msg.isEmpty())
        msg = e.text().trimmed();
    return DbError(msg, EngineCode{d, e.nativeErrorCode()});
}

namespace {

// Exact states are tried first, then the whole class 08 by its prefix, so "08006" is a lost
// connection. A state such as "23505" gives None, and fault() goes on to the message.
EngineFault faultOfSqlState(const QString& state)
{
    static const struct {
        const char* state;
        EngineFault fault;
    } exact[] = {
        {"40P01", EngineFault::Deadlock},
        {"40001", EngineFault::Busy},
        {"55P03", EngineFault::Busy},
        {"53100", EngineFault::DiskFull},
        {"25006", EngineFault::ReadOnly},
        {"58030", EngineFault::Io},
        {"57P01", EngineFault::ConnectionLost},
        {"57P02", EngineFault::ConnectionLost},
        {"57P03", EngineFault::ConnectionLost},
        {"42P01", EngineFault::UndefinedObject},
        {"42883", EngineFault::UndefinedObject},
        {"42704", EngineFault::UndefinedObject},
    };
    for (const auto& e : exact)
        if (state == QLatin1String(e.state))
            return e.fault;
    if (state.startsWith(QLatin1String("08"))) // connection exceptions
        return EngineFault::ConnectionLost;
    return EngineFault::None;
}

EngineFault faultOfSqliteCode(const QString& code)
{
    bool ok = false;
    const int extended = code.toInt(&ok);
    // Example: 261 is 5 + 256, so its low byte is 5 and it counts as busy, like the plain code.
    const int primary = extended & 0xff; // an extended code carries the primary one below
    if (!ok)
        return EngineFault::None;
    // SQLITE_READONLY_DBMOVED: the file was moved or removed under the open connection (a share
    // that went away); not a database that takes no writes.
    if (extended == (8 | (4 << 8)))
        return EngineFault::Io;
    switch (primary) {
    case 5: // SQLITE_BUSY
    case 6: // SQLITE_LOCKED
        return EngineFault::Busy;
    case 8: // SQLITE_READONLY
        return EngineFault::ReadOnly;
    case 10: // SQLITE_IOERR
    case 14: // SQLITE_CANTOPEN
        return EngineFault::Io;
    case 13: // SQLITE_FULL
        return EngineFault::DiskFull;
    default:
        return EngineFault::None;
    }
}

// The words of the drivers' messages that come without a code.
EngineFault faultOfText(const QString& text)
{
    static const struct {
        const char* mark;
        EngineFault fault;
    } marks[] = {
        {"database is locked", EngineFault::Busy},
        {"database table is locked", EngineFault::Busy},
        {"database schema is locked", EngineFault::Busy},
        {"could not obtain lock", EngineFault::Busy},
        {"lock timeout", EngineFault::Busy},
        {"could not serialize access", EngineFault::Busy},
        {"deadlock detected", EngineFault::Deadlock},
        {"database or disk is full", EngineFault::DiskFull},
        {"no space left on device", EngineFault::DiskFull},
        {"could not extend file", EngineFault::DiskFull},
        {"attempt to write a readonly database", EngineFault::ReadOnly},
        {"in a read-only transaction", EngineFault::ReadOnly},
        {"disk i/o error", EngineFault::Io},
        {"unable to open database file", EngineFault::Io},
        {"server closed the connection unexpectedly", EngineFault::ConnectionLost},
        {"terminating connection due to", EngineFault::ConnectionLost},
        {"no connection to the server", EngineFault::ConnectionLost},
        {"could not receive data from server", EngineFault::ConnectionLost},
        {"could not send data to server", EngineFault::ConnectionLost},
        {"connection has been closed unexpectedly", EngineFault::ConnectionLost},
        {"the database system is shutting down", EngineFault::ConnectionLost},
    };
    // Looks for each mark anywhere in the text, ignoring case, and the first in table order wins.
    // The marks are English, so a message in another language gives None unless it contains one of
    // them.
    for (const auto& m : marks)
        if (text.contains(QLatin1String(m.mark), Qt::CaseInsensitive))
            return m.fault;
    return EngineFault::None;
}

} // namespace

EngineFault DbError::fault() const
{
    // A fault set explicitly is final, even when it is None.
    if (m_fault)
        return *m_fault;
    if (m_code && !m_code->code.isEmpty()) {
        const EngineFault f
            = m_code->dialect == Dialect::PostgreSQL ? faultOfSqlState(m_code->code) : faultOfSqliteCode(m_code->code);
        // A code that says nothing definite does not end the search. SQLite's general code 1 gives
        // None, yet the text "database schema is locked" still makes the error Busy.
        if (f != EngineFault::None)
            return f;
    }
    return faultOfText(message());
}

} // namespace karvo
