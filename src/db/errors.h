#pragma once
// Error types of the module. An operation that fails throws; the slot guard at the event-loop
// boundary hands the error to the current error handler. `Abort` is the silent cancel.

#include <QString>

#include <stdexcept>

namespace karvo {

class Error : public std::runtime_error {
public:
    explicit Error(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const noexcept { return m_message; }

private:
    QString m_message;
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

    const QString& statement() const noexcept { return m_statement; }
    const QString& operation() const noexcept { return m_operation; }
    bool hasContext() const noexcept { return !m_statement.isEmpty() || !m_operation.isEmpty(); }
    // "Operação: ..." and "Instrução: ..." lines, with anything that looks like a password masked.
    QString details() const;

private:
    QString m_statement;
    QString m_operation;
};

// A value that cannot be read as the kind asked for (number, date).
class ConversionError : public Error {
public:
    using Error::Error;
};

// Silent cancel: a check has already told the operator, nothing more is shown.
class Abort : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

} // namespace karvo
