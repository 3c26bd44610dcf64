/*
 * Registers the five VLAN page classes with the page registry, each under its own class name, so
 * the page tree can create them by that name.
 */
#include "pages/vlan/VlanPages.h"

#include "pages/vlan/ModuleVlan.h"
#include "pages/vlan/ModuleVlan_8021Q.h"
#include "pages/vlan/ModuleVlan_8021Q_Port.h"
#include "pages/vlan/ModuleVlan_PortBased.h"
#include "pages/vlan/ModuleVlan_Table.h"

#include "app/api/PageRegistry.h"

void RegisterVlanPages()
{
    RegisterPage<TModuleVlan>("TModuleVlan");
    RegisterPage<TModuleVlan8021q>("TModuleVlan8021q");
    RegisterPage<TModuleVlan8021qPort>("TModuleVlan8021qPort");
    RegisterPage<TModuleVlanPortBased>("TModuleVlanPortBased");
    RegisterPage<TModuleVlanTable>("TModuleVlanTable");
}
