// "SNMP": the agent version of every selected switch.
#pragma once

#include "pages/common/ChoicePage.h"

class TModuleSnmp final : public Pages::TChoicePage {
public:
    explicit TModuleSnmp(const TPageContext& context);

    void Notify(Vesk::TDevice* device, Vesk::u16 code, Vesk::u16 status) override;
    void EventOnApplyClick() override;

protected:
    void Fill(Vesk::TDevice* target) override;

private:
    QComboBox* m_Version;
};
