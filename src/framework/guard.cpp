#include "framework/guard.h"

#include "db/errors.h"
#include "framework/messages.h"

#include <QCoreApplication>

namespace karvo::ui {

namespace {
ErrorHandler& handler()
{
    static ErrorHandler h;
    return h;
}
} // namespace

ErrorHandler setErrorHandler(ErrorHandler h)
{
    ErrorHandler old = std::move(handler());
    handler() = std::move(h);
    return old;
}

void reportError(const QString& message, const QString& details)
{
    if (handler()) {
        // A failing handler must not take the event loop down with it.
        try {
            handler()(ErrorReport{message, details});
            return;
        } catch (const Abort&) {
            return;
        } catch (...) {
        }
    }
    showMessage(MessageKind::Error, message);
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
    } catch (...) {
        reportError(exceptionText(std::current_exception()), exceptionDetails(std::current_exception()));
        return false;
    }
}

} // namespace karvo::ui
