/*
 * Defines the shared lookup pointers, null before any dynamic initializer runs; being raw, they
 * free nothing.
 */
#include "framework/shared_dialogs.h"

namespace karvo {

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;
TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;
TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;
TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report = nullptr;

} // namespace karvo
