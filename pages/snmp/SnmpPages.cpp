/*
 * Registers each SNMP page class under a name string equal to its class name, so the page registry
 * can build it from that name.
 */
#include "pages/snmp/SnmpPages.h"

#include "pages/snmp/ModuleSnmp.h"
#include "pages/snmp/ModuleSnmp_Access.h"
#include "pages/snmp/ModuleSnmp_Community.h"
#include "pages/snmp/ModuleSnmp_Context.h"
#include "pages/snmp/ModuleSnmp_Group.h"
#include "pages/snmp/ModuleSnmp_Mibview.h"
#include "pages/snmp/ModuleSnmp_Trap.h"
#include "pages/snmp/ModuleSnmp_User.h"

#include "app/api/PageRegistry.h"

void RegisterSnmpPages()
{
    // The string is the name the page is registered under, so renaming a class means changing its
    // string here as well.
    RegisterPage<TModuleSnmp>("TModuleSnmp");
    RegisterPage<TModuleSnmpCommunity>("TModuleSnmpCommunity");
    RegisterPage<TModuleSnmpTrap>("TModuleSnmpTrap");
    RegisterPage<TModuleSnmpContext>("TModuleSnmpContext");
    RegisterPage<TModuleSnmpUser>("TModuleSnmpUser");
    RegisterPage<TModuleSnmpGroup>("TModuleSnmpGroup");
    RegisterPage<TModuleSnmpAccess>("TModuleSnmpAccess");
    RegisterPage<TModuleSnmpMibview>("TModuleSnmpMibview");
}
