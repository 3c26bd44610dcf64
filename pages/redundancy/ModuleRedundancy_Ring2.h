// "Tarnloop" (third form): the ring page with a working dual ring and the
// state of every ring port. While the switch runs RSTP the ring is shown
// off and cannot be switched on here.
#pragma once

#include "pages/redundancy/RingPage.h"

class TModuleRedundancyRing2 final : public Pages::TRingPage {
public:
    explicit TModuleRedundancyRing2(const TPageContext& context);

    void Notify(Vesk::TDevice* device, Vesk::u16 code, Vesk::u16 status) override;
    void EventOnApplyClick() override;

protected:
    void Fill(Vesk::TDevice* target) override;
};
