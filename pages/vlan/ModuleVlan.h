// "VLAN": the VLAN operation mode (disabled, port based or 802.1Q) of every
// selected switch.
#pragma once

#include "pages/common/ChoicePage.h"

class TModuleVlan final : public Pages::TChoicePage {
public:
    explicit TModuleVlan(const TPageContext& context);

    void EventOnApplyClick() override;

protected:
    void Fill(Vesk::TDevice* target) override;
};
