/*
 * Registers each monitoring page with the page registry under a string name.
 */
#include "pages/monitoring/MonitorPages.h"

#include "pages/monitoring/ModuleLldp.h"
#include "pages/monitoring/ModuleMonitor_Event.h"
#include "pages/monitoring/ModuleMonitor_MAC.h"
#include "pages/monitoring/ModuleMonitor_Mirror.h"
#include "pages/monitoring/ModuleMonitor_Mirror2.h"
#include "pages/monitoring/ModuleMonitor_Port.h"
#include "pages/monitoring/ModuleMonitor_Port2.h"
#include "pages/monitoring/ModuleMonitor_Port_Counter.h"

#include "app/api/PageRegistry.h"

void RegisterMonitorPages()
{
    // Each name is the page's class name; for TModuleMonitorPortCounter it is the same string its
    // constructor gives TCounterPage.
    RegisterPage<TModuleMonitorMac>("TModuleMonitorMac");
    RegisterPage<TModuleMonitorEvent>("TModuleMonitorEvent");
    RegisterPage<TModuleMonitorMirror>("TModuleMonitorMirror");
    RegisterPage<TModuleMonitorMirror2>("TModuleMonitorMirror2");
    RegisterPage<TModuleMonitorPort>("TModuleMonitorPort");
    RegisterPage<TModuleMonitorPort2>("TModuleMonitorPort2");
    RegisterPage<TModuleMonitorPortCounter>("TModuleMonitorPortCounter");
    RegisterPage<TModuleLldp>("TModuleLldp");
}
