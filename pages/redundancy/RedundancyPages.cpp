/*
 * Registers the eight redundancy page classes with the page registry, each under its class name as
 * a string, so that a page tree naming that string can build the page.
 */
#include "pages/redundancy/RedundancyPages.h"

#include "pages/redundancy/ModuleRedundancy_CRing.h"
#include "pages/redundancy/ModuleRedundancy_FastRecovery.h"
#include "pages/redundancy/ModuleRedundancy_Ring.h"
#include "pages/redundancy/ModuleRedundancy_Ring2.h"
#include "pages/redundancy/ModuleRedundancy_Rstp.h"
#include "pages/redundancy/ModuleRedundancy_Rstp2.h"
#include "pages/redundancy/ModuleRedundancy_Rstp_Info.h"
#include "pages/redundancy/ModuleRedundancy_Tarnspan.h"

#include "app/api/PageRegistry.h"

void RegisterRedundancyPages()
{
    RegisterPage<TModuleRedundancyRing>("TModuleRedundancyRing");
    RegisterPage<TModuleRedundancyRstp>("TModuleRedundancyRstp");
    RegisterPage<TModuleRedundancyRstpInfo>("TModuleRedundancyRstpInfo");
    RegisterPage<TModuleRedundancyFastRecovery>("TModuleRedundancyFastRecovery");
    RegisterPage<TModuleRedundancyCRing>("TModuleRedundancyCRing");
    RegisterPage<TModuleTarnspan>("TModuleTarnspan");
    RegisterPage<TModuleRedundancyRing2>("TModuleRedundancyRing2");
    RegisterPage<TModuleRedundancyRstp2>("TModuleRedundancyRstp2");
}
