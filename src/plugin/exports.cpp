// The plug-in's three entry points. Everything else in the library is hidden.

#include "db/errors.h"
#include "framework/guard.h"
#include "plugin/library.h"

#include <QApplication>

#include <cstdio>

#define KARVO_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Tells the operator about a failure that reached an entry point. Without a widget application
// there is nobody to show a window to, so the text goes to the error output instead.
void reportFailure(std::exception_ptr e) noexcept
{
    try {
        if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
            try {
                std::rethrow_exception(e);
            } catch (const karvo::Refusal& r) {
                karvo::ui::showRefusal(r);
                return;
            } catch (...) {
            }
            karvo::ui::reportError(karvo::ui::reportOf(e));
            return;
        }
        std::fprintf(stderr, "%s\n", karvo::ui::exceptionText(e).toLocal8Bit().constData());
    } catch (...) {
        std::fputs("karvo: falha ao mostrar uma mensagem de erro\n", stderr);
    }
}

// Nothing may leave an entry point: a host written in another language, or built by another
// compiler, cannot catch a C++ exception. The failure is shown (by the error dialog once the
// session is synchronised) and the host's process and connection go on.
template <typename F>
void atBoundary(F&& fn) noexcept
{
    try {
        fn();
    } catch (const karvo::Abort&) {
        // The operator has been told already.
    } catch (...) {
        reportFailure(std::current_exception());
    }
}

} // namespace

// The first argument of each call is the host's own and is not used.
KARVO_EXPORT void DBSync(void* /*unused*/, const char* hostConnection)
{
    atBoundary([&] { karvo::library::dbSync(QString::fromUtf8(hostConnection ? hostConnection : "")); });
}

KARVO_EXPORT void Ex_F_CarcacaPesagem(void* /*unused*/, int modal)
{
    atBoundary([&] { karvo::library::exCarcacaPesagem(modal != 0); });
}

KARVO_EXPORT void LibExit()
{
    atBoundary([] { karvo::library::libExit(); });
}

namespace {
// Library load and unload.
__attribute__((constructor)) void onLoad()
{
    // The host creates its application before loading the module; without one the objects are
    // created by the first call instead. A failure here is met again, and shown, by that call.
    try {
        if (QCoreApplication::instance())
            karvo::library::load();
    } catch (...) {
    }
}

__attribute__((destructor)) void onUnload()
{
    // The host may unload without LibExit, after its application object is gone, or not at all
    // (the process ends): the library's release knows what is still safe to destroy.
    try {
        karvo::library::unload();
    } catch (...) {
    }
}
} // namespace
