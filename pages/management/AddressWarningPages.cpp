/*
 * Registers the eleven warning and address-list page classes in one call. Each class is keyed by
 * its own class name, which can differ in spelling from its header path.
 */
#include "pages/management/AddressWarningPages.h"

#include "pages/management/ModuleSecurity_Mac.h"
#include "pages/management/ModuleSecurity_Mac2Filter.h"
#include "pages/management/ModuleSecurity_Mac2Static.h"
#include "pages/management/ModuleSecurity_MacAging.h"
#include "pages/management/ModuleSecurity_MultiFilter.h"
#include "pages/management/ModuleSecurity_MultiFilter2.h"
#include "pages/management/ModuleSecurity_Port.h"
#include "pages/management/ModuleWarning_Event.h"
#include "pages/management/ModuleWarning_Fault.h"
#include "pages/management/ModuleWarning_Smtp.h"
#include "pages/management/ModuleWarning_Syslog.h"

#include "app/api/PageRegistry.h"

// The keys follow the class names exactly, for example "TModuleSecurityMultiFilter2" for the class
// declared in ModuleSecurity_MultiFilter2.h. A key that differs from the name the page tree asks
// for leaves that page unfound.
void RegisterAddressWarningPages()
{
    RegisterPage<TModuleWarningEvent>("TModuleWarningEvent");
    RegisterPage<TModuleWarningFault>("TModuleWarningFault");
    RegisterPage<TModuleWarningSmtp>("TModuleWarningSmtp");
    RegisterPage<TModuleWarningSyslog>("TModuleWarningSyslog");
    RegisterPage<TModuleSecurityMac>("TModuleSecurityMac");
    RegisterPage<TModuleSecurityMacAging>("TModuleSecurityMacAging");
    RegisterPage<TModuleSecurityPort>("TModuleSecurityPort");
    RegisterPage<TModuleSecurityMac2Filter>("TModuleSecurityMac2Filter");
    RegisterPage<TModuleSecurityMac2Static>("TModuleSecurityMac2Static");
    RegisterPage<TModuleSecurityMultiFilter>("TModuleSecurityMultiFilter");
    RegisterPage<TModuleSecurityMultiFilter2>("TModuleSecurityMultiFilter2");
}
