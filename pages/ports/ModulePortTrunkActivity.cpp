#include "pages/ports/ModulePortTrunkActivity.h"

#include "pages/common/PageMessages.h"
#include "pages/common/PortLists.h"
#include "pages/ports/TrunkStrip.h"

#include "protocol/VeskProperty.h"
#include "protocol/features/VeskPortName.h"
#include "protocol/features/VeskPortTrunk.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kPortRowHeight = 25;

} // namespace

TModulePortTrunkActivity::TModulePortTrunkActivity(const TPageContext& context)
    : TTrunkStripPage(context, "TModulePortTrunkActivity", "LACP State Activity ", "HeaderControl1",
                      {"Port No.", "LACP State Activity"}, {120}, "ScrollBox2")
{
    HeaderControl1 = m_Area.header;
    HeaderControl1->setEnabled(false);
    ScrollBox2 = m_Area.scrollBox;
    m_Rows = m_Area.rows;
    m_RowLayout = m_Area.rowLayout;
    m_Panel1 = m_Area.panel;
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
    m_PortRows.Build(target->GetPortNum(), PortPages::PortNames(target));
    SetStrip2Count(m_PortRows.m_RowCount);
    const Vesk::TPropertyPortTrunk2* trunk = PortPages::ReadTrunk2(target);
    const PortPages::TReadActivity read =
        trunk ? PortPages::ReadActivity(*trunk, target->GetTrunkGroupNum()) : PortPages::TReadActivity{};
    m_ShownLacp = 0;
    for (int row = 0; row < static_cast<int>(m_Strips2.size()); ++row) {
        QCheckBox* check = m_Strips2[static_cast<std::size_t>(row)].active;
        const Vesk::u32 bit = Vesk::u32{1} << m_PortRows.PortOfRow(row);
        const bool lacp = (read.lacpPorts & bit) != 0;
        const bool active = lacp && (read.active & bit);
        check->setEnabled(lacp);
        check->setChecked(active);
        if (lacp)
            m_ShownLacp |= bit;
        check->setText(!lacp ? "N/A" : active ? "Active" : "Passive");
    }
    // Apply sends the groups back with the modes: groups that were never read
    // would go out empty and clear every selected switch's trunks.
    SetReadComplete(trunk != nullptr);
    if (!trunk)
        Message(Pages::kRetrieveFailed);
}

// Each selected switch gets its own groups back as it read them (this page
// does not show them), with the modes the page shows: every shown LACP port
// takes its tick where the switch runs LACP on it. The modes of the other
// ports (not LACP here, not shown, or named "Port.XX" on that switch) stay
// as that switch read them.
void TModulePortTrunkActivity::EventOnApplyClick()
{
    if (!WriteAllowed())
        return;
    Vesk::u32 ticked = 0;
    for (int row = 0; row < static_cast<int>(m_Strips2.size()); ++row)
        if (m_Strips2[static_cast<std::size_t>(row)].active->isChecked())
            ticked |= Vesk::u32{1} << m_PortRows.PortOfRow(row);
    SendTrunk2([&](const Vesk::TPropertyPortTrunk2& read, Vesk::TDevice* device,
                   std::vector<Vesk::TPropertyPortTrunk2Entry>& block) -> QString {
        const int groups = device->GetTrunkGroupNum();
        const Vesk::u32 set = m_ShownLacp & ~PortPages::NamedHidden(device);
        block.assign(read.entries.begin(), read.entries.begin() + groups + 1);
        const PortPages::TReadActivity activity = PortPages::ReadActivity(read, groups);
        block.back().members = (activity.active & ~set) | (ticked & set & activity.lacpPorts);
        return {};
    });
}
