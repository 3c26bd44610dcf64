#include "pages/switching/PortPages.h"

#include "pages/switching/ModuleLldp.h"
#include "pages/switching/ModulePOE.h"
#include "pages/switching/ModulePOETable.h"
#include "pages/switching/ModulePortConfig.h"
#include "pages/switching/ModulePortConfigOstix.h"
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

void RegisterPortPages()
{
    RegisterPage<TModulePortConfig>("TModulePortConfig");
    // Created with the others, though no page set places it.
    RegisterPage<TModulePortConfigOstix>("TModulePortConfigOstix");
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
