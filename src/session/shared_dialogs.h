#pragma once
// The shared lookup dialogs created when the module is loaded; they live in the framework.

#include "framework/pesquisa_global.h"
