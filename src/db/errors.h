#pragma once
// Error types of the module. An operation that fails throws; the slot guard at the event-loop
// boundary hands the error to the current error handler. `Refusal` is a rule's no, shown as its
// message box; `Abort` is the silent cancel.

#include "db/dialect.h"

#include <QString>

#include <optional>

class QSqlError;
#include <stdexcept>

namespace karvo {

class Error : public std::runtime_error {
public:
    explicit Error(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const noexcept { return m_message; }

private:
    QString m_message;
};

// A fault of the engine itself rather than of the data: what the operator can do something about.
enum class EngineFault {
    None,
    Busy, // another connection holds the lock
    Deadlock, // two writers waited on each other; one was stopped
    DiskFull,
    ReadOnly, // the files or the user may not be written
    Io, // the files cannot be read or written at all
    ConnectionLost, // the server or the connection to it went away
    UndefinedObject, // a table, sequence or function that is not there
};

// The engine's own code for an error: SQLSTATE on PostgreSQL, the result code on SQLite.
struct EngineCode {
    Dialect dialect = Dialect::SQLite;
    QString code;
};

// A statement the database refused; message() carries the engine's own text. The statement and
// the operation that ran it travel along for the maintainer (never the bound values).
class DbError : public Error {
public:
    using Error::Error;
    DbError(const QString& message, const QString& statement, const QString& operation)
        : Error(message), m_statement(statement), m_operation(operation)
    {
    }
    DbError(const QString& message, EngineCode code) : Error(message), m_code(std::move(code)) {}
    // The module's own error for a fault it found itself (a connection that is gone, say).
    DbError(const QString& message, EngineFault fault) : Error(message), m_fault(fault) {}

    const QString& statement() const noexcept { return m_statement; }
    const QString& operation() const noexcept { return m_operation; }
    bool hasContext() const noexcept { return !m_statement.isEmpty() || !m_operation.isEmpty(); }
    // The same error with the statement and the operation that ran it.
    DbError withContext(const QString& statement, const QString& operation) const;
    // "Operação: ..." and "Instrução: ..." lines, with anything that looks like a password masked.
    QString details() const;

    const std::optional<EngineCode>& code() const noexcept { return m_code; }
    // What kind of engine fault this is, by the engine's code; by the engine's words only for an
    // error that came without a code (the drivers' own messages about a lost connection).
    EngineFault fault() const;

private:
    QString m_statement;
    QString m_operation;
    std::optional<EngineCode> m_code;
    std::optional<EngineFault> m_fault;
};

// An error Qt's SQL layer reported, with the engine's text and code.
DbError engineError(const QSqlError& e, Dialect d);

// A value that cannot be read as the kind asked for (number, date).
class ConversionError : public Error {
public:
    using Error::Error;
};

// A rule refused the operation: the operator is told with a message box of its kind (a warning
// unless said otherwise, with its own title when it has one) and nothing else happens. The guards
// at the boundaries show it; the code that meets it only needs to let it pass.
class Refusal : public Error {
public:
    enum class Kind { Warning, Error, Information };
    explicit Refusal(const QString& message, Kind kind = Kind::Warning, const QString& title = {})
        : Error(message), m_kind(kind), m_title(title)
    {
    }
    Kind kind() const noexcept { return m_kind; }
    const QString& title() const noexcept { return m_title; }

private:
    Kind m_kind;
    QString m_title;
};

// Silent cancel: a check has already told the operator, nothing more is shown.
class Abort : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

} // namespace karvo
