/*
 * Registers every port page type with the page registry under a string equal to its class name.
 * The page tree builder can then create each page from that name.
 */
#include "pages/ports/PortPages.h"

#include "pages/ports/ModulePortConfig.h"
#include "pages/ports/ModulePortConfigOstix.h"
#include "pages/ports/ModulePortLimit.h"
#include "pages/ports/ModulePortLimit2.h"
#include "pages/ports/ModulePortStatus.h"
#include "pages/ports/ModulePortStatus2.h"
#include "pages/ports/ModulePortTrunk.h"
#include "pages/ports/ModulePortTrunk2.h"
#include "pages/ports/ModulePortTrunkActivity.h"
#include "pages/ports/ModulePortTrunkStatus.h"
#include "pages/ports/ModulePortTrunkStatus2.h"

#include "app/api/PageRegistry.h"

// Each call pairs a type with its own class name. A misspelt string would register the page under
// a name the tree never asks for.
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
}
