// "RSTP" of the third form: the RSTP settings of every port, sent as they
// stand. While the switch's ring is on the page shows RSTP off and stays
// locked until the ring is switched off.
#pragma once

#include "pages/redundancy/RstpSettingsPage.h"

class TModuleRedundancyRstp2 final : public Pages::TRstpSettingsPage {
public:
    explicit TModuleRedundancyRstp2(const TPageContext& context);

    int Refresh(bool flag) override;
    void EventOnApplyClick() override { SendSettings(); }

protected:
    bool ShowsValues(Vesk::TDevice* target) override;
    Pages::TOwnRead RingLock(Vesk::TDevice* device) override { return Pages::RingLock(device); }
    void BuildPortRows(Vesk::TDevice* target) override;
    void AfterFill(Vesk::TDevice* target) override;
};
