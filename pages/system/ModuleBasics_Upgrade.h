// "Upgrade": a firmware image into every selected device.
#pragma once

#include "pages/system/UploadPage.h"

class TModuleBasicsUpgrade final
    : public Pages::TUploadPage<Vesk::TSessionBasicsUpgradeBuildin, Vesk::TSessionBasicsUpgradeTftp> {
public:
    explicit TModuleBasicsUpgrade(const TPageContext& context);
    void EventOnUpgradeClick() { EventOnStartClick(); }
};
