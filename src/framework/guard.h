#pragma once
// Exceptions never cross Qt's event loop: every slot runs through a guard that catches at the
// boundary and hands the error to the current error handler. A rule's Refusal is shown as its
// message box; Abort is the silent cancel.

#include "db/errors.h"

#include <QString>

#include <concepts>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace karvo::ui {

// What reaches the handler: the operator's message and, for a database error, the statement and
// the operation that ran it. It reads as the message where only the message is wanted.
struct ErrorReport {
    enum class Kind {
        Failure,
        // The accounting posting refused a document: the server has recorded why, and the error
        // dialog lists that instead of a message.
        AccountingInconsistency,
    };
    QString message;
    QString details;
    Kind kind = Kind::Failure;
    EngineFault fault = EngineFault::None;
    operator const QString&() const { return message; }
};

using ErrorHandler = std::function<void(const ErrorReport& report)>;

// The handler in force (the error dialog after the session is synchronised, a plain error box
// before). Returns the one it replaced.
ErrorHandler setErrorHandler(ErrorHandler h);
// Reports an error through the handler in force.
void reportError(const QString& message, const QString& details = {});
void reportError(const ErrorReport& report);
// What the handler is told of an exception caught at a boundary.
ErrorReport reportOf(std::exception_ptr e);
// Sees every error report before the handler does, for as long as it exists; one that answers
// true has dealt with the error and no box is shown (the weighing screen takes a lost connection
// this way: it says so on the screen and gets the connection back). The newest watcher asks first.
class FaultWatch {
public:
    explicit FaultWatch(std::function<bool(const ErrorReport&)> watch);
    ~FaultWatch();
    FaultWatch(const FaultWatch&) = delete;
    FaultWatch& operator=(const FaultWatch&) = delete;
    bool dealsWith(const ErrorReport& report) const { return m_watch(report); }

private:
    std::function<bool(const ErrorReport&)> m_watch;
};

// Shows a rule's refusal as its message box.
void showRefusal(const Refusal& r);
// Runs fn; a Refusal is shown, any other exception but Abort is reported. Returns false when fn
// did not finish.
bool runGuarded(const std::function<void()>& fn);
// The text of an exception caught at a boundary.
QString exceptionText(std::exception_ptr e);
// The technical details of an exception (empty when it carries none).
QString exceptionDetails(std::exception_ptr e);

template <typename F>
class Guarded {
public:
    explicit Guarded(F f) : m_f(std::move(f)) {}
    template <typename... Args>
    requires std::is_invocable_v<F&, Args...>
    void operator()(Args&&... args)
    {
        runGuarded([&] { std::invoke(m_f, std::forward<Args>(args)...); });
    }

private:
    F m_f;
};

// connect(button, &QPushButton::clicked, this, guarded([this] { ... }));
template <typename F>
Guarded<std::decay_t<F>> guarded(F&& f)
{
    return Guarded<std::decay_t<F>>(std::forward<F>(f));
}

} // namespace karvo::ui
