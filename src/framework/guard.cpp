/*
 * Routes failures caught at the edge of the event loop to the operator. runGuarded runs a callable
 * and sorts what it throws: Abort ends silently, a Refusal becomes its own message box, and the
 * rest is turned into an ErrorReport by reportOf and passed to reportError. There the registered
 * watchers are asked first, then the installed handler, and a plain error box is the last resort.
 * The watcher list and the handler are process-wide and have no locking.
 */
#include "framework/guard.h"

#include "db/errors.h"
#include "framework/messages.h"
#include "server/routines.h"

#include <QCoreApplication>

#include <algorithm>
#include <vector>

namespace karvo::ui {

namespace {
ErrorHandler& handler()
{
    static ErrorHandler h;
    return h;
}

std::vector<FaultWatch*>& watches()
{
    static std::vector<FaultWatch*> w;
    return w;
}
} // namespace

FaultWatch::FaultWatch(std::function<bool(const ErrorReport&)> watch) : m_watch(std::move(watch))
{
    watches().push_back(this);
}

FaultWatch::~FaultWatch()
{
    auto& w = watches();
    // Entries are matched by address, so watchers may be destroyed in any order, not just newest
    // first.
    w.erase(std::remove(w.begin(), w.end(), this), w.end());
}

ErrorHandler setErrorHandler(ErrorHandler h)
{
    // Handing the previous handler back lets a caller install one temporarily and restore it. An
    // empty handler is valid: reportError then goes straight to the plain box.
    ErrorHandler old = std::move(handler());
    handler() = std::move(h);
    return old;
}

void reportError(const QString& message, const QString& details)
{
    ErrorReport r;
    r.message = message;
    r.details = details;
    reportError(r);
}

void reportError(const ErrorReport& report)
{
    for (auto it = watches().rbegin(); it != watches().rend(); ++it) {
        // A watcher that throws counts as one that declined, so the next older one is still asked.
        try {
            if ((*it)->dealsWith(report))
                return;
        } catch (...) {
        }
    }
    if (handler()) {
        // A failing handler must not take the event loop down with it.
        try {
            handler()(report);
            return;
        } catch (const Abort&) {
            // Abort from the handler counts as dealt with. Any other exception falls through to
            // the plain box, so the original error is still shown.
            return;
        } catch (...) {
        }
    }
    showMessage(MessageKind::Error, report.message);
}

ErrorReport reportOf(std::exception_ptr e)
{
    ErrorReport r;
    r.message = exceptionText(e);
    r.details = exceptionDetails(e);
    try {
        // Rethrowing is how the type behind an exception_ptr is found. The first matching clause
        // wins: an accounting inconsistency sets kind and leaves fault at None.
        std::rethrow_exception(e);
    } catch (const server::InconsistenciaContabil&) {
        r.kind = ErrorReport::Kind::AccountingInconsistency;
    } catch (const DbError& err) {
        r.fault = err.fault();
    } catch (...) {
    }
    return r;
}

void showRefusal(const Refusal& r)
{
    MessageKind kind = MessageKind::Warning;
    if (r.kind() == Refusal::Kind::Error)
        kind = MessageKind::Error;
    else if (r.kind() == Refusal::Kind::Information)
        kind = MessageKind::Information;
    showMessage(kind, r.message(), Buttons::Ok, nullptr, r.title());
}

QString exceptionText(std::exception_ptr e)
{
    try {
        std::rethrow_exception(e);
    } catch (const Error& err) {
        return err.message();
    } catch (const std::exception& err) {
        return QString::fromLocal8Bit(err.what());
    } catch (...) {
        return QCoreApplication::translate("karvo::ui::Mensagens", "Erro desconhecido");
    }
}

QString exceptionDetails(std::exception_ptr e)
{
    try {
        std::rethrow_exception(e);
    } catch (const DbError& err) {
        return err.details();
    } catch (...) {
        return {};
    }
}

bool runGuarded(const std::function<void()>& fn)
{
    try {
        fn();
        return true;
    } catch (const Abort&) {
        return false;
    } catch (const Refusal& r) {
        showRefusal(r);
        return false;
    } catch (...) {
        reportError(reportOf(std::current_exception()));
        return false;
    }
}

} // namespace karvo::ui
