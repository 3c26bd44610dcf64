// "RSTP Settings": the spanning tree settings of the selected switches,
// checked before they are sent. While a switch's ring is on its RSTP is
// shown off with the default values, so the page never offers both at once.
#pragma once

#include "app/api/PageTreeSetup.h"
#include "pages/redundancy/RstpSettingsPage.h"

class TModuleRedundancyRstp final : public Pages::TRstpSettingsPage, public TPageTreeSetup {
public:
    explicit TModuleRedundancyRstp(const TPageContext& context);

    int Refresh(bool flag) override;
    void OnTreeBuild(const TPageTreeSettings& settings) override { SetRingInterlock(settings.ringInterlock); }
    void SetRingInterlock(bool on) { m_RingInterlock = on; }

    void m_BridgePriorityChange();
    void EventOnApplyClick() override;

protected:
    bool ShowsValues(Vesk::TDevice* target) override;
    Pages::TOwnRead RingLock(Vesk::TDevice* device) override;
    void BuildPortRows(Vesk::TDevice* target) override;
    int AcceptPortPriority(int value) override;
    void PortPriorityShown(int value) override { m_LastPortPriority = value; }
    void AfterFill(Vesk::TDevice* target) override;

private:
    // The first failed check's message, or empty.
    QString Check() const;

    bool m_RingInterlock = false;
    // The last accepted priorities, for the step rules of the two spin edits.
    int m_LastBridgePriority = 32768;
    int m_LastPortPriority = 128;
};
