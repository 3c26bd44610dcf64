/*
 * Registers the thirteen redundancy and access security page classes, keying each by a string
 * equal to its own class name.
 */
#include "pages/management/RedundancyAccessPages.h"

#include "pages/management/ModuleRedundancy_CRing.h"
#include "pages/management/ModuleRedundancy_FastRecovery.h"
#include "pages/management/ModuleRedundancy_Ring.h"
#include "pages/management/ModuleRedundancy_Ring2.h"
#include "pages/management/ModuleRedundancy_Rstp.h"
#include "pages/management/ModuleRedundancy_Rstp2.h"
#include "pages/management/ModuleRedundancy_Rstp_Info.h"
#include "pages/management/ModuleRedundancy_Tarnspan.h"
#include "pages/management/ModuleSecurity_8021X.h"
#include "pages/management/ModuleSecurity_8021X_Port.h"
#include "pages/management/ModuleSecurity_Acl.h"
#include "pages/management/ModuleSecurity_IP.h"
#include "pages/management/ModuleSecurity_IP2.h"

#include "app/api/PageRegistry.h"

// Keys follow the class spelling rather than the header path. TModuleTarnspan comes from
// ModuleRedundancy_Tarnspan.h, and "TModuleSecurity8021x" uses a lowercase x where its header uses
// 8021X.
void RegisterRedundancyAccessPages()
{
    RegisterPage<TModuleRedundancyRing>("TModuleRedundancyRing");
    RegisterPage<TModuleRedundancyRstp>("TModuleRedundancyRstp");
    RegisterPage<TModuleRedundancyRstpInfo>("TModuleRedundancyRstpInfo");
    RegisterPage<TModuleRedundancyFastRecovery>("TModuleRedundancyFastRecovery");
    RegisterPage<TModuleRedundancyCRing>("TModuleRedundancyCRing");
    RegisterPage<TModuleTarnspan>("TModuleTarnspan");
    RegisterPage<TModuleRedundancyRing2>("TModuleRedundancyRing2");
    RegisterPage<TModuleRedundancyRstp2>("TModuleRedundancyRstp2");
    RegisterPage<TModuleSecurity8021x>("TModuleSecurity8021x");
    RegisterPage<TModuleSecurity8021xPort>("TModuleSecurity8021xPort");
    RegisterPage<TModuleSecurityAcl>("TModuleSecurityAcl");
    RegisterPage<TModuleSecurityIP>("TModuleSecurityIP");
    RegisterPage<TModuleSecurityIP2>("TModuleSecurityIP2");
}
