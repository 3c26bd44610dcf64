#include "pages/ports/ModulePortTrunkActivity.h"

#include "pages/common/PageMessages.h"
#include "pages/common/PortLists.h"
#include "pages/ports/TrunkStrip.h"

#include "protocol/VeskProperty.h"
#include "protocol/features/VeskPortName.h"
#include "protocol/features/VeskPortTrunk.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kPortRowHeight = 25;

} // namespace

TModulePortTrunkActivity::TModulePortTrunkActivity(const TPageContext& context)
    : TPage(context, "TModulePortTrunkActivity", "LACP State Activity ")
{
    const PortPages::TStripArea area = PortPages::NewStripArea(
        this, "HeaderControl1", {"Port No.", "LACP State Activity"}, {120}, "ScrollBox2");
    HeaderControl1 = area.header;
    HeaderControl1->setEnabled(false);
    ScrollBox2 = area.scrollBox;
    m_Rows = area.rows;
    m_RowLayout = area.rowLayout;
    m_Panel1 = area.panel;
    m_Apply = NewButton("m_Apply", "&Apply", "RC_BITMAP_16X16_ACCEPT", m_Panel1);
    MakeDefaultButton(m_Apply);
    area.panelLayout->addWidget(m_Apply);

    AddInputs({m_Apply});
    AddGet<Vesk::TSessionPortNameGet>(Vesk::kCmdPortNameGet);
    AddGet<Vesk::TSessionPortTrunkGet2>(Vesk::kCmdPortTrunkGet);
    connect(m_Apply, &QPushButton::clicked, this, [this] { EventOnApplyClick(); });
}

bool TModulePortTrunkActivity::Passes(Vesk::TDevice* device, Vesk::u16 code)
{
    return code != Vesk::kCmdPortNameGet && TPage::Passes(device, code);
}

void TModulePortTrunkActivity::AddStrip2()
{
    TStrip2 strip;
    strip.panel = new QWidget(m_Rows);
    strip.panel->setObjectName(QString("m_PortRow%1").arg(m_Strips2.size() + 1));
    strip.panel->setFixedHeight(kPortRowHeight);
    strip.label = new QLabel(Pages::PortCaption(static_cast<int>(m_Strips2.size()) + 1), strip.panel);
    strip.label->setObjectName("m_Port");
    strip.active = new QCheckBox(strip.panel);
    strip.active->setObjectName("m_Active");
    strip.active->setFixedWidth(100);
    auto* layout = new QHBoxLayout(strip.panel);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->addWidget(strip.label, 1);
    layout->addWidget(strip.active);
    m_RowLayout->insertWidget(static_cast<int>(m_Strips2.size()), strip.panel);
    m_Strips2.push_back(strip);
}

void TModulePortTrunkActivity::SetStrip2Count(int count)
{
    while (static_cast<int>(m_Strips2.size()) > count) {
        delete m_Strips2.back().panel;
        m_Strips2.pop_back();
    }
    while (static_cast<int>(m_Strips2.size()) < count)
        AddStrip2();
}

void TModulePortTrunkActivity::Fill(Vesk::TDevice* target)
{
    hide();
    if (!target)
        return;
    const auto* trunk = Vesk::PeekProperty<Vesk::TPropertyPortTrunk2>(target);
    m_PortRows.Build(target->GetPortNum(), PortPages::PortNames(target));
    SetStrip2Count(m_PortRows.m_RowCount);
    const auto groups = static_cast<std::size_t>(std::max(0, target->GetTrunkGroupNum()));
    const bool valid = trunk && trunk->valid && trunk->entries.size() > groups;
    // Ports that are not shown lose their bits, as on the group rows.
    const Vesk::u32 shown = [&] {
        Vesk::u32 mask = 0;
        for (int row = 0; row < m_PortRows.m_RowCount; ++row)
            mask |= Vesk::u32{1} << m_PortRows.PortOfRow(row);
        return mask;
    }();
    m_Groups.assign(groups, PortPages::TGroupEdit{0, 0, "0"});
    Vesk::u32 lacpPorts = 0, activeMask = 0;
    m_ActivityWork = 0;
    if (valid) {
        for (std::size_t g = 0; g < groups; ++g) {
            const Vesk::TPropertyPortTrunk2Entry& e = trunk->entries[g];
            m_Groups[g] = {e.type ? 1 : 0, e.members & shown, QString::number(e.workPorts)};
            if (e.type)
                lacpPorts |= e.members & shown;
        }
        activeMask = trunk->entries[groups].members;
        m_ActivityWork = trunk->entries[groups].workPorts;
    }
    for (int row = 0; row < static_cast<int>(m_Strips2.size()); ++row) {
        QCheckBox* check = m_Strips2[static_cast<std::size_t>(row)].active;
        const Vesk::u32 bit = Vesk::u32{1} << m_PortRows.PortOfRow(row);
        const bool lacp = (lacpPorts & bit) != 0;
        const bool active = lacp && (activeMask & bit);
        check->setEnabled(lacp);
        check->setChecked(active);
        check->setText(!lacp ? "N/A" : active ? "Active" : "Passive");
    }
    // Apply sends the groups back with the modes: groups that were never read
    // would go out empty and clear every selected switch's trunks.
    m_Apply->setEnabled(valid);
    if (!valid)
        Message(Pages::kRetrieveFailed);
}

// The groups go back as read; of the LACP member ports those ticked are active.
void TModulePortTrunkActivity::EventOnApplyClick()
{
    Vesk::u32 lacpPorts = 0, active = 0;
    for (const PortPages::TGroupEdit& g : m_Groups)
        if (g.lacp)
            lacpPorts |= g.mask;
    for (int row = 0; row < static_cast<int>(m_Strips2.size()); ++row)
        if (m_Strips2[static_cast<std::size_t>(row)].active->isChecked())
            active |= Vesk::u32{1} << m_PortRows.PortOfRow(row);
    std::vector<Vesk::TPropertyPortTrunk2Entry> block;
    QString message;
    if (!PortPages::BuildTrunk2Block(m_Groups, active & lacpPorts, m_ActivityWork, block, message)) {
        Message(message);
        return;
    }
    SendToSelected<Vesk::TSessionPortTrunkSet2>(block.data(), static_cast<int>(block.size()));
}
