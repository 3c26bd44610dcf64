/*
 * Registers eleven monitoring page classes with the page registry, each under a string equal to
 * its class name. The monitoring areas are event log, MAC table, mirroring, port statistics and
 * counters, and IGMP snooping. This lets a page tree that names one of these classes create that
 * page.
 */
#include "pages/switching/MonitorPages.h"

#include "pages/switching/ModuleIgmp.h"
#include "pages/switching/ModuleIgmp2.h"
#include "pages/switching/ModuleIgmp2_Table.h"
#include "pages/switching/ModuleIgmp_Table.h"
#include "pages/switching/ModuleMonitor_Event.h"
#include "pages/switching/ModuleMonitor_MAC.h"
#include "pages/switching/ModuleMonitor_Mirror.h"
#include "pages/switching/ModuleMonitor_Mirror2.h"
#include "pages/switching/ModuleMonitor_Port.h"
#include "pages/switching/ModuleMonitor_Port2.h"
#include "pages/switching/ModuleMonitor_Port_Counter.h"

#include "app/api/PageRegistry.h"

void RegisterMonitorPages()
{
    // Each call pairs a type with its key string, and the key repeats the class name exactly. A
    // page that a page tree refers to by name needs a line here with that identical string.
    RegisterPage<TModuleMonitorMac>("TModuleMonitorMac");
    RegisterPage<TModuleMonitorEvent>("TModuleMonitorEvent");
    RegisterPage<TModuleMonitorMirror>("TModuleMonitorMirror");
    RegisterPage<TModuleMonitorMirror2>("TModuleMonitorMirror2");
    RegisterPage<TModuleMonitorPort>("TModuleMonitorPort");
    RegisterPage<TModuleMonitorPort2>("TModuleMonitorPort2");
    RegisterPage<TModuleMonitorPortCounter>("TModuleMonitorPortCounter");
    RegisterPage<TModuleIgmp>("TModuleIgmp");
    RegisterPage<TModuleIgmp2>("TModuleIgmp2");
    RegisterPage<TModuleIgmpTable>("TModuleIgmpTable");
    RegisterPage<TModuleIgmp2Table>("TModuleIgmp2Table");
}
