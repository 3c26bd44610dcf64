// "802.1Q VLAN": GVRP and the management VLAN of every selected switch. The
// page serves switches in 802.1Q mode: it reads the VLAN mode first and stays
// disabled for a switch known to run another mode.
#pragma once

#include "pages/common/Page.h"

#include "protocol/features/VeskVlan8021q.h"

#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>

class TModuleVlan8021q final : public Pages::TPage {
public:
    explicit TModuleVlan8021q(const TPageContext& context);

    int Refresh(bool flag) override;
    void EventOnApplyClick();

protected:
    bool Passes(Vesk::TDevice* device, Vesk::u16 code) override;
    void Fill(Vesk::TDevice* target) override;

private:
    QComboBox* m_Gvrp;
    QSpinBox* m_Vid;
    QPushButton* m_Apply;
    // The target's settings as read, and whether the operator set the VLAN
    // since: what the controls cannot show goes back as read.
    Vesk::TPropertyVlan8021q m_Read;
    bool m_VidEdited = false;
};
