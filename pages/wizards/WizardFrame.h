// "Wizards": the start page that offers the two group wizards.
#pragma once

#include "pages/common/Page.h"

class QPushButton;

class TWizardFrame final : public Pages::TPage {
public:
    explicit TWizardFrame(const TPageContext& context);

    void Notify(Vesk::TDevice*, Vesk::u16, Vesk::u16) override { show(); }
    int Refresh(bool) override { return 0; }

    void EventOnGroupIpClick();
    void EventOnGroupFwClick();

protected:
    void Fill(Vesk::TDevice*) override {}

private:
    QPushButton* m_GroupIp;
    QPushButton* m_GroupFw;
};
