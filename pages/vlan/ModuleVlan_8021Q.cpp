#include "pages/vlan/ModuleVlan_8021Q.h"

#include "pages/common/KeptChoice.h"
#include "pages/vlan/VlanPorts.h"

#include "protocol/features/VeskVlan8021q.h"

#include <QGridLayout>
#include <QLabel>

#include <algorithm>

TModuleVlan8021q::TModuleVlan8021q(const TPageContext& context) : TPage(context, "TModuleVlan8021q", "802.1Q VLAN")
{
    m_Gvrp = new QComboBox(this);
    m_Gvrp->setObjectName("m_Gvrp");
    m_Gvrp->addItems({"Disable", "Enable"});
    m_Vid = new QSpinBox(this);
    m_Vid->setObjectName("m_Vid");
    m_Vid->setRange(0, 4094);
    QLabel* l1 = NewLabel("m_Label1", "&GVRP Mode:", m_Gvrp);
    QLabel* l2 = NewLabel("m_Label2", "&Management VLAN ID:", m_Vid);
    QLabel* l3 = NewLabel("m_Label3", ", 0 for disable", nullptr);
    m_Apply = NewButton("m_Apply", "&Apply", "RC_BITMAP_16X16_ACCEPT");
    auto* grid = new QGridLayout(this);
    grid->addWidget(l1, 0, 0);
    grid->addWidget(m_Gvrp, 0, 1);
    grid->addWidget(l2, 1, 0);
    grid->addWidget(m_Vid, 1, 1);
    grid->addWidget(l3, 1, 2);
    grid->addWidget(m_Apply, 2, 1, Qt::AlignLeft);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(3, 1);
    AddInputs({l1, m_Gvrp, l2, m_Vid, l3});
    AddWriteInputs({m_Apply});
    AddGet<Vesk::TSessionVlan8021qGet>(Vesk::kCmdVlan8021qGet);
    connect(m_Vid, &QSpinBox::valueChanged, this, [this] { m_VidEdited = true; });
    connect(m_Apply, &QPushButton::clicked, this, [this] { EventOnApplyClick(); });
}

int TModuleVlan8021q::Refresh(bool flag)
{
    // On entering the page the VLAN mode comes first; its reply asks for the
    // settings of each device whose mode became known.
    return flag ? QuerySelected<Vesk::TSessionVlanGet>() : QuerySelected<Vesk::TSessionVlan8021qGet>();
}

bool TModuleVlan8021q::Passes(Vesk::TDevice* device, Vesk::u16 code)
{
    if (code == Vesk::kCmdVlanGet) {
        if (Pages::SendToDevice<Vesk::TSessionVlan8021qGet, Vesk::TPropertyVlan>(device, ReportStatus()))
            return false;
        return IsTargetDevice(device);
    }
    return TPage::Passes(device, code);
}

void TModuleVlan8021q::Fill(Vesk::TDevice* target)
{
    const int mode = Pages::VlanMode(target);
    const bool enabled = target && (mode < 0 || mode == static_cast<int>(Vesk::kVlan8021q));
    EnableInputs(enabled);
    m_Gvrp->setCurrentIndex(0);
    m_Vid->setValue(0);
    // The settings are read after the VLAN mode: without the mode, this
    // read did not take place and what the device holds is an earlier one.
    const auto* settings = enabled && mode >= 0 ? Pages::ValidProperty<Vesk::TPropertyVlan8021q>(target) : nullptr;
    m_Read = settings ? *settings : Vesk::TPropertyVlan8021q{};
    if (settings) {
        m_Gvrp->setCurrentIndex(settings->gvrp ? 1 : 0);
        m_Vid->setValue(static_cast<int>(std::min(settings->managementVlan, static_cast<Vesk::u32>(m_Vid->maximum()))));
    }
    m_VidEdited = false;
    SetReadComplete(settings != nullptr);
}

void TModuleVlan8021q::EventOnApplyClick()
{
    if (!WriteAllowed())
        return;
    // What the page shows, to every switch alike; a management VLAN the box
    // cannot show goes back as read until the operator sets one.
    Vesk::TVlan8021qRecord record;
    record.gvrp = Pages::KeptFlag(m_Gvrp->currentIndex() == 1, m_Read.gvrp);
    record.managementVlan =
        static_cast<Vesk::u16>(m_VidEdited ? static_cast<Vesk::u32>(m_Vid->value()) : m_Read.managementVlan);
    SendToSelected<Vesk::TSessionVlan8021qSet>(record);
}
