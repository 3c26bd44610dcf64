/*
 * Registers the thirteen SNMP and VLAN page classes, each keyed by its class name.
 */
#include "pages/management/SnmpVlanPages.h"

#include "pages/management/ModuleSnmp.h"
#include "pages/management/ModuleSnmp_Access.h"
#include "pages/management/ModuleSnmp_Community.h"
#include "pages/management/ModuleSnmp_Context.h"
#include "pages/management/ModuleSnmp_Group.h"
#include "pages/management/ModuleSnmp_Mibview.h"
#include "pages/management/ModuleSnmp_Trap.h"
#include "pages/management/ModuleSnmp_User.h"
#include "pages/management/ModuleVlan.h"
#include "pages/management/ModuleVlan_8021Q.h"
#include "pages/management/ModuleVlan_8021Q_Port.h"
#include "pages/management/ModuleVlan_PortBased.h"
#include "pages/management/ModuleVlan_Table.h"

#include "app/api/PageRegistry.h"

// Each key matches the className its page gives TPage, as TModuleSnmpTrap's constructor does with
// "TModuleSnmpTrap". Keys follow the class spelling, such as "TModuleVlan8021q" from
// ModuleVlan_8021Q.h.
void RegisterSnmpVlanPages()
{
    RegisterPage<TModuleVlan>("TModuleVlan");
    RegisterPage<TModuleVlan8021q>("TModuleVlan8021q");
    RegisterPage<TModuleVlan8021qPort>("TModuleVlan8021qPort");
    RegisterPage<TModuleVlanPortBased>("TModuleVlanPortBased");
    RegisterPage<TModuleVlanTable>("TModuleVlanTable");
    RegisterPage<TModuleSnmp>("TModuleSnmp");
    RegisterPage<TModuleSnmpCommunity>("TModuleSnmpCommunity");
    RegisterPage<TModuleSnmpTrap>("TModuleSnmpTrap");
    RegisterPage<TModuleSnmpContext>("TModuleSnmpContext");
    RegisterPage<TModuleSnmpUser>("TModuleSnmpUser");
    RegisterPage<TModuleSnmpGroup>("TModuleSnmpGroup");
    RegisterPage<TModuleSnmpAccess>("TModuleSnmpAccess");
    RegisterPage<TModuleSnmpMibview>("TModuleSnmpMibview");
}
