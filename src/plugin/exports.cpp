// The plug-in's three entry points. Everything else in the library is hidden.

#include "session/library.h"

#include <QCoreApplication>

#define KARVO_EXPORT extern "C" __attribute__((visibility("default")))

// The first argument of each call is the host's own and is not used.
KARVO_EXPORT void DBSync(void* /*unused*/, const char* hostConnection)
{
    karvo::library::dbSync(QString::fromUtf8(hostConnection ? hostConnection : ""));
}

KARVO_EXPORT void Ex_F_CarcacaPesagem(void* /*unused*/, int modal)
{
    karvo::library::exCarcacaPesagem(modal != 0);
}

KARVO_EXPORT void LibExit()
{
    karvo::library::libExit();
}

namespace {
// Library load and unload.
__attribute__((constructor)) void onLoad()
{
    // The host creates its application before loading the module; without one the objects are
    // created by the first call instead.
    try {
        if (QCoreApplication::instance())
            karvo::library::load();
    } catch (...) {
    }
}

__attribute__((destructor)) void onUnload()
{
    if (karvo::library::state() == karvo::library::State::Loaded
        || karvo::library::state() == karvo::library::State::Synchronised)
        karvo::library::libExit();
}
} // namespace
