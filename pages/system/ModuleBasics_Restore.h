// "Restore": a configuration file into every selected device.
#pragma once

#include "pages/system/UploadPage.h"

class TModuleBasicsRestore final
    : public Pages::TUploadPage<Vesk::TSessionBasicsRestoreBuildin, Vesk::TSessionBasicsRestoreTftp> {
public:
    explicit TModuleBasicsRestore(const TPageContext& context);
    void EventOnRestoreClick() { EventOnStartClick(); }
};
