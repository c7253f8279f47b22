#pragma once
// The module's life inside the host: what loading creates, the three calls the host makes
// (synchronise the session, open the weighing screen, exit) and what each releases.

#include <QPointer>
#include <QString>

#include <memory>

namespace karvo {

class TF_CarcacaPesagem;

// The weighing screen most recently created; cleared when that screen is destroyed.
extern QPointer<TF_CarcacaPesagem> F_CarcacaPesagem;

namespace library {

enum class State { Unloaded, Loaded, Synchronised, Released };
State state();

// Library load: creates the shared dialogs and the data module (needs the host's QApplication).
void load();
// DBSync: runs the module on the host's open connection (its Qt connection name).
void dbSync(const QString& hostConnection);
// Ex_F_CarcacaPesagem.
void exCarcacaPesagem(bool modal);
// LibExit. Safe in any order: before or after DBSync, and after the host's application object
// is gone (the windows are then let go instead of destroyed).
void libExit();
// The library is being unloaded: releases what LibExit would, when the host did not call it.
void unload();

// The clock warning text.
QString clockWarning();

} // namespace library
} // namespace karvo
