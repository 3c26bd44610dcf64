// The ring page of the Tarnloop models: the ring, coupling and dual homing
// plus up to four central rings, offering only the ports the switch reports
// as ring-capable, with the state of every port in use.
#pragma once

#include "pages/redundancy/RingPage.h"

#include "protocol/features/VeskRedundancyCRing.h"

#include <array>

class TModuleRedundancyCRing final : public Pages::TRingPage {
public:
    explicit TModuleRedundancyCRing(const TPageContext& context);

    void Notify(Vesk::TDevice* device, Vesk::u16 code, Vesk::u16 status) override;
    void EventOnCentralRingClick(int ring);
    void EventOnApplyClick() override;

    // List positions and port indexes under the ring-capable port mask.
    static int PositionOfPort(Vesk::u32 mask, int portCount, int port);
    static int PortOfPosition(Vesk::u32 mask, int portCount, int position);

protected:
    void Fill(Vesk::TDevice* target) override;
    void MoreEnableRules(bool on) override;
    // Port indexes are those of the shown switch's model.
    QString ModelCause(Vesk::TDevice* device) const override { return Pages::OtherPortCount(device, m_PortCount); }

private:
    struct TCentralRing {
        QCheckBox* mode;
        QLabel* label1;
        QComboBox* first;
        QLabel* label2;
        QComboBox* second;
    };
    std::array<TCentralRing, Vesk::kCentralRings> m_Central{};
    // Label8 ... Label15: the central ring ports' states.
    std::vector<QLabel*> m_CentralStates;
    Vesk::u32 m_Mask = 0;
    int m_PortCount = 0;
};
