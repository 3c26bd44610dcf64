#include "ModuleCallback.h"

namespace {
TModuleCallback* g_ModuleCallback = nullptr;
}

void SetModuleCallback(TModuleCallback* callback) { g_ModuleCallback = callback; }

TModuleCallback* GetModuleCallback() { return g_ModuleCallback; }
