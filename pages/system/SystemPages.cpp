#include "SystemPages.h"

#include "ModuleBasics.h"
#include "ModuleBasics_Default.h"
#include "ModuleBasics_Password.h"
#include "ModuleBasics_Reboot.h"
#include "ModuleBasics_Backup.h"
#include "ModuleBasics_IPConf.h"
#include "ModuleBasics_Restore.h"
#include "ModuleBasics_Upgrade.h"
#include "ModuleBanners.h"
#include "ModuleSave.h"

#include "ModuleFrame.h"
#include "ModuleTree.h"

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
