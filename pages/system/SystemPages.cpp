/*
 * Registers the system page classes and the six banner page classes with the page registry, each
 * under a key string that repeats its class name.
 */
#include "pages/system/SystemPages.h"

#include "pages/system/ModuleBasics.h"
#include "pages/system/ModuleBasics_AdvConBSF.h"
#include "pages/system/ModuleBasics_AgingTime.h"
#include "pages/system/ModuleBasics_AutoProvision.h"
#include "pages/system/ModuleBasics_Default.h"
#include "pages/system/ModuleBasics_Dhcp.h"
#include "pages/system/ModuleBasics_Dhcp_Entry.h"
#include "pages/system/ModuleBasics_Dhcp_PortIp.h"
#include "pages/system/ModuleBasics_JumboFrame.h"
#include "pages/system/ModuleBasics_Password.h"
#include "pages/system/ModuleBasics_Reboot.h"
#include "pages/system/ModuleBasics_Settings.h"
#include "pages/system/ModuleBasics_Sntp.h"
#include "pages/system/ModuleBasics_Backup.h"
#include "pages/system/ModuleBasics_IPConf.h"
#include "pages/system/ModuleBasics_Restore.h"
#include "pages/system/ModuleBasics_Upgrade.h"
#include "pages/system/ModuleBanners.h"
#include "pages/system/ModuleSave.h"

#include "app/api/PageRegistry.h"

void RegisterSystemPages()
{
    // Each key spells out its class's name exactly. The string is what gets registered, so it must
    // be kept in step with the class when a class is renamed.
    RegisterPage<TModuleBasics>("TModuleBasics");
    RegisterPage<TModuleBasicsPassword>("TModuleBasicsPassword");
    RegisterPage<TModuleBasicsReboot>("TModuleBasicsReboot");
    RegisterPage<TModuleBasicsDefault>("TModuleBasicsDefault");
    // The save page registers like the others, even though it derives from TPage directly and not
    // from a shared basics base.
    RegisterPage<TModuleSave>("TModuleSave");
    RegisterPage<TModuleBasicsIPConf>("TModuleBasicsIPConf");
    RegisterPage<TModuleBasicsBackup>("TModuleBasicsBackup");
    RegisterPage<TModuleBasicsRestore>("TModuleBasicsRestore");
    RegisterPage<TModuleBasicsUpgrade>("TModuleBasicsUpgrade");
    RegisterPage<TModuleBasicsSettings>("TModuleBasicsSettings");
    RegisterPage<TModuleBasicsSntp>("TModuleBasicsSntp");
    RegisterPage<TModuleBasicsDhcp>("TModuleBasicsDhcp");
    RegisterPage<TModuleBasicsDhcpEntry>("TModuleBasicsDhcpEntry");
    RegisterPage<TModuleBasicsDhcpPortIp>("TModuleBasicsDhcpPortIp");
    RegisterPage<TModuleAutoProvision>("TModuleAutoProvision");
    RegisterPage<TModuleAdvConBSF>("TModuleAdvConBSF");
    RegisterPage<TModuleAgingTime>("TModuleAgingTime");
    RegisterPage<TModuleJumboFrame>("TModuleJumboFrame");
    // The banner pages follow, one registration per class, each under its own class name.
    RegisterPage<TModuleBannerKelvoA>("TModuleBannerKelvoA");
    RegisterPage<TModuleBannerKelvoB>("TModuleBannerKelvoB");
    RegisterPage<TModuleBannerKelvoC>("TModuleBannerKelvoC");
    RegisterPage<TModuleBannerKelvoD>("TModuleBannerKelvoD");
    RegisterPage<TModuleBanner10port>("TModuleBanner10port");
    RegisterPage<TModuleBannerGeneral>("TModuleBannerGeneral");
}
