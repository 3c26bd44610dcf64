// "Factory Default": resets every selected device, keeping its address
// settings and/or its login as chosen, optionally followed by a reboot.
#pragma once

#include "pages/common/Page.h"

#include <QCheckBox>
#include <QPushButton>

class TModuleBasicsDefault final : public Pages::TPage {
public:
    explicit TModuleBasicsDefault(const TPageContext& context);
    void EventOnApplyClick();

protected:
    void Fill(Vesk::TDevice* target) override;

private:
    QCheckBox* m_KeepNet;
    QCheckBox* m_KeepAuth;
    QCheckBox* m_Reboot;
    QPushButton* m_Apply;
};
