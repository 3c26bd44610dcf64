/*
 * Registers the four warning pages through RegisterPage, each keyed by a string equal to its class
 * name, the same string the syslog page gives TPage as its name.
 */
#include "pages/warning/WarningPages.h"

#include "pages/warning/ModuleWarning_Event.h"
#include "pages/warning/ModuleWarning_Fault.h"
#include "pages/warning/ModuleWarning_Smtp.h"
#include "pages/warning/ModuleWarning_Syslog.h"

#include "app/api/PageRegistry.h"

void RegisterWarningPages()
{
    RegisterPage<TModuleWarningEvent>("TModuleWarningEvent");
    RegisterPage<TModuleWarningFault>("TModuleWarningFault");
    RegisterPage<TModuleWarningSmtp>("TModuleWarningSmtp");
    RegisterPage<TModuleWarningSyslog>("TModuleWarningSyslog");
}
