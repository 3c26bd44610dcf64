#include "pages/system/SystemPages.h"

#include "pages/system/ModuleBasics.h"
#include "pages/system/ModuleBasics_Default.h"
#include "pages/system/ModuleBasics_Password.h"
#include "pages/system/ModuleBasics_Reboot.h"
#include "pages/system/ModuleBasics_Backup.h"
#include "pages/system/ModuleBasics_IPConf.h"
#include "pages/system/ModuleBasics_Restore.h"
#include "pages/system/ModuleBasics_Upgrade.h"
#include "pages/system/ModuleBanners.h"
#include "pages/system/ModuleSave.h"

#include "app/api/PageRegistry.h"

void RegisterSystemPages()
{
    RegisterPage<TModuleBasics>("TModuleBasics");
    RegisterPage<TModuleBasicsPassword>("TModuleBasicsPassword");
    RegisterPage<TModuleBasicsReboot>("TModuleBasicsReboot");
    RegisterPage<TModuleBasicsDefault>("TModuleBasicsDefault");
    RegisterPage<TModuleSave>("TModuleSave");
    RegisterPage<TModuleBasicsIPConf>("TModuleBasicsIPConf");
    RegisterPage<TModuleBasicsBackup>("TModuleBasicsBackup");
    RegisterPage<TModuleBasicsRestore>("TModuleBasicsRestore");
    RegisterPage<TModuleBasicsUpgrade>("TModuleBasicsUpgrade");
    RegisterPage<TModuleBannerKelvoA>("TModuleBannerKelvoA");
    RegisterPage<TModuleBannerKelvoB>("TModuleBannerKelvoB");
    RegisterPage<TModuleBannerKelvoC>("TModuleBannerKelvoC");
    RegisterPage<TModuleBannerKelvoD>("TModuleBannerKelvoD");
    RegisterPage<TModuleBanner10port>("TModuleBanner10port");
    RegisterPage<TModuleBannerGeneral>("TModuleBannerGeneral");
}
