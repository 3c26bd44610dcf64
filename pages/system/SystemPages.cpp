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

#include "app/shell/ModuleFrame.h"
#include "app/shell/ModuleTree.h"

namespace {

template <class P>
void Register(const char* key)
{
    RegisterPageClass(key, [](TModuleFrame* host) -> TModule* { return new P(host); });
}

} // namespace

void RegisterSystemPages()
{
    Register<TModuleBasics>("TModuleBasics");
    Register<TModuleBasicsPassword>("TModuleBasicsPassword");
    Register<TModuleBasicsReboot>("TModuleBasicsReboot");
    Register<TModuleBasicsDefault>("TModuleBasicsDefault");
    Register<TModuleSave>("TModuleSave");
    Register<TModuleBasicsIPConf>("TModuleBasicsIPConf");
    Register<TModuleBasicsBackup>("TModuleBasicsBackup");
    Register<TModuleBasicsRestore>("TModuleBasicsRestore");
    Register<TModuleBasicsUpgrade>("TModuleBasicsUpgrade");
    Register<TModuleBannerKelvoA>("TModuleBannerKelvoA");
    Register<TModuleBannerKelvoB>("TModuleBannerKelvoB");
    Register<TModuleBannerKelvoC>("TModuleBannerKelvoC");
    Register<TModuleBannerKelvoD>("TModuleBannerKelvoD");
    Register<TModuleBanner10port>("TModuleBanner10port");
    Register<TModuleBannerGeneral>("TModuleBannerGeneral");
}
