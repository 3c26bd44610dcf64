// "Redundant Ring": switches the ring of the selected switches on or off and
// sets its ports, the coupling ring and dual homing. While a switch runs
// RSTP its ring is shown off, with the ports and options it holds, so that
// the page never offers both at once; Apply then sends the ring off as
// shown and those as held.
#pragma once

#include "app/api/PageTreeSetup.h"
#include "pages/redundancy/RingPage.h"

class TModuleRedundancyRing final : public Pages::TRingPage, public TPageTreeSetup {
public:
    explicit TModuleRedundancyRing(const TPageContext& context);

    void Notify(Vesk::TDevice* device, Vesk::u16 code, Vesk::u16 status) override;
    void OnTreeBuild(const TPageTreeSettings& settings) override { SetRstpInterlock(settings.rstpInterlock); }
    void SetRstpInterlock(bool on) { m_RstpInterlock = on; }

    void EventOnApplyClick() override;

protected:
    void Fill(Vesk::TDevice* target) override;
    bool RstpLocks() const override { return m_RstpInterlock; }

private:
    QString m_Caption;
    bool m_RstpInterlock = false;
};
