/*
 * Registers each security page type with the page registry under a string equal to its class name.
 * The page tree builder finds and creates pages by that string.
 */
#include "pages/security/SecurityPages.h"

#include "pages/security/ModuleSecurity_8021X.h"
#include "pages/security/ModuleSecurity_8021X_Port.h"
#include "pages/security/ModuleSecurity_Acl.h"
#include "pages/security/ModuleSecurity_IP.h"
#include "pages/security/ModuleSecurity_IP2.h"
#include "pages/security/ModuleSecurity_Mac.h"
#include "pages/security/ModuleSecurity_Mac2Filter.h"
#include "pages/security/ModuleSecurity_Mac2Static.h"
#include "pages/security/ModuleSecurity_MacAging.h"
#include "pages/security/ModuleSecurity_MultiFilter.h"
#include "pages/security/ModuleSecurity_MultiFilter2.h"
#include "pages/security/ModuleSecurity_Port.h"

#include "app/api/PageRegistry.h"

// Must run before the page tree is built, so that every security page name the tree asks for is
// already registered.
void RegisterSecurityPages()
{
    RegisterPage<TModuleSecurity8021x>("TModuleSecurity8021x");
    RegisterPage<TModuleSecurity8021xPort>("TModuleSecurity8021xPort");
    RegisterPage<TModuleSecurityAcl>("TModuleSecurityAcl");
    RegisterPage<TModuleSecurityIP>("TModuleSecurityIP");
    RegisterPage<TModuleSecurityIP2>("TModuleSecurityIP2");
    RegisterPage<TModuleSecurityMac>("TModuleSecurityMac");
    RegisterPage<TModuleSecurityMacAging>("TModuleSecurityMacAging");
    RegisterPage<TModuleSecurityPort>("TModuleSecurityPort");
    RegisterPage<TModuleSecurityMac2Filter>("TModuleSecurityMac2Filter");
    RegisterPage<TModuleSecurityMac2Static>("TModuleSecurityMac2Static");
    RegisterPage<TModuleSecurityMultiFilter>("TModuleSecurityMultiFilter");
    RegisterPage<TModuleSecurityMultiFilter2>("TModuleSecurityMultiFilter2");
}
