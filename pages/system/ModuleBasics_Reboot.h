// "Reboot": restarts every selected device, without asking.
#pragma once

#include "pages/common/Page.h"

#include <QPushButton>

class TModuleBasicsReboot final : public Pages::TPage {
public:
    explicit TModuleBasicsReboot(const TPageContext& context);
    void EventOnRebootClick();

protected:
    void Fill(Vesk::TDevice*) override {}

private:
    QPushButton* m_Reboot;
};
