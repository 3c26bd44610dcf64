/*
 * Keeps the shell pointer and the syslog viewer in file-level variables. Each setter replaces the
 * stored value; before any set, the getters give null and an empty viewer.
 */
#include "app/api/ModuleCallback.h"
#include "app/api/SyslogServer.h"

namespace {
TModuleCallback* g_ModuleCallback = nullptr;
Syslog::TSyslogViewer g_SyslogViewer;
} // namespace

void SetModuleCallback(TModuleCallback* callback) { g_ModuleCallback = callback; }

TModuleCallback* GetModuleCallback() { return g_ModuleCallback; }

void Syslog::SetSyslogViewer(TSyslogViewer viewer) { g_SyslogViewer = std::move(viewer); }

const Syslog::TSyslogViewer& Syslog::GetSyslogViewer() { return g_SyslogViewer; }
