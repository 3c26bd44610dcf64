/*
 * Registers thirteen port page classes with the page registry, each keyed by its own class name.
 * The pages cover port configuration, status, rate limits, trunks, trunk activity, LLDP and PoE.
 * RegisterPortPages keeps no state: each call only adds one type-to-name entry, so it has to run
 * before a page tree looks these names up.
 */
#include "pages/switching/PortPages.h"

#include "pages/switching/ModuleLldp.h"
#include "pages/switching/ModulePOE.h"
#include "pages/switching/ModulePOETable.h"
#include "pages/switching/ModulePortConfig.h"
#include "pages/switching/ModulePortLimit.h"
#include "pages/switching/ModulePortLimit2.h"
#include "pages/switching/ModulePortStatus.h"
#include "pages/switching/ModulePortStatus2.h"
#include "pages/switching/ModulePortTrunk.h"
#include "pages/switching/ModulePortTrunk2.h"
#include "pages/switching/ModulePortTrunkActivity.h"
#include "pages/switching/ModulePortTrunkStatus.h"
#include "pages/switching/ModulePortTrunkStatus2.h"

#include "app/api/PageRegistry.h"

// The configuration page with the other flow control and security texts
// (TModulePortConfigOstix) is in no page set, so it is not registered: the
// trees could never show it.
void RegisterPortPages()
{
    // The key string must repeat the type name exactly. A new port page that a page set should
    // show needs both a line here and an identical name in that set.
    RegisterPage<TModulePortConfig>("TModulePortConfig");
    RegisterPage<TModulePortStatus>("TModulePortStatus");
    RegisterPage<TModulePortStatus2>("TModulePortStatus2");
    RegisterPage<TModulePortLimit>("TModulePortLimit");
    RegisterPage<TModulePortLimit2>("TModulePortLimit2");
    RegisterPage<TModulePortTrunk>("TModulePortTrunk");
    RegisterPage<TModulePortTrunkStatus>("TModulePortTrunkStatus");
    RegisterPage<TModulePortTrunk2>("TModulePortTrunk2");
    RegisterPage<TModulePortTrunkActivity>("TModulePortTrunkActivity");
    RegisterPage<TModulePortTrunkStatus2>("TModulePortTrunkStatus2");
    RegisterPage<TModuleLldp>("TModuleLldp");
    RegisterPage<TModulePOE>("TModulePOE");
    RegisterPage<TModulePOETable>("TModulePOETable");
}
