#include "pages/ports/ModulePortTrunk2.h"

#include "pages/common/PageMessages.h"
#include "pages/common/PortLists.h"
#include "pages/ports/TrunkMerge.h"
#include "pages/ports/TrunkRules.h"

#include "protocol/VeskProperty.h"
#include "protocol/features/VeskPortName.h"
#include "protocol/features/VeskPortTrunk.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

TModulePortTrunk2::TModulePortTrunk2(const TPageContext& context)
    : TTrunkStripPage(context, "TModulePortTrunk2", "Port Trunk", "m_Headers",
                      {"Trunk No.", "LACP", "Work Ports", "Member Ports"}, {74, 126, 66}, "m_ScrollBox")
{
    m_Headers = m_Area.header;
    m_ScrollBox = m_Area.scrollBox;
    m_Rows = m_Area.rows;
    m_RowLayout = m_Area.rowLayout;
    m_Panel1 = m_Area.panel;
    AddInputs({m_Headers, m_ScrollBox, m_Panel1});
}

void TModulePortTrunk2::AddStrip()
{
    TStrip strip = PortPages::NewStrip(m_Rows, static_cast<int>(m_Strips.size()), PortPages::kDisableEnable);
    m_RowLayout->insertWidget(static_cast<int>(m_Strips.size()), strip.panel);
    connect(strip.ports, &QListWidget::itemChanged, this,
            [this, ports = strip.ports](QListWidgetItem* item) { _Click(ports, ports->row(item)); });
    connect(strip.work, &QLineEdit::textEdited, this, [this] { UpdateApply(); });
    m_Strips.push_back(strip);
}

void TModulePortTrunk2::SetStripCount(int rows, int ports)
{
    while (static_cast<int>(m_Strips.size()) > rows) {
        delete m_Strips.back().panel; // takes its controls with it
        m_Strips.pop_back();
    }
    while (static_cast<int>(m_Strips.size()) < rows)
        AddStrip();
    for (const TStrip& strip : m_Strips)
        PortPages::SetPortItems(strip.ports, ports);
}

void TModulePortTrunk2::Fill(Vesk::TDevice* target)
{
    hide();
    if (!target)
        return;
    const auto* trunk = Vesk::PeekProperty<Vesk::TPropertyPortTrunk2>(target);
    m_MemberLimit = target->GetTrunkMemberNum();
    m_PortRows.Build(target->GetPortNum(), PortPages::PortNames(target));
    SetStripCount(std::max(0, target->GetTrunkGroupNum()), m_PortRows.m_RowCount);
    const bool valid = trunk && trunk->valid && trunk->entries.size() > m_Strips.size();
    Vesk::u32 shown = 0;
    for (int item = 0; item < m_PortRows.m_RowCount; ++item)
        if (const int port = m_PortRows.PortOfRow(item); port >= 0)
            shown |= Vesk::u32{1} << port;
    m_HiddenMembers.assign(m_Strips.size(), 0);
    for (std::size_t g = 0; g < m_Strips.size(); ++g) {
        const TStrip& strip = m_Strips[g];
        const QSignalBlocker quiet(strip.ports);
        const Vesk::TPropertyPortTrunk2Entry* record = valid ? &trunk->entries[g] : nullptr;
        if (record)
            m_HiddenMembers[g] = record->members & ~shown;
        strip.lacp->setCurrentIndex(record && record->type ? 1 : 0);
        strip.work->setText(QString::number(record ? record->workPorts : 0));
        for (int item = 0; item < strip.ports->count(); ++item) {
            const int port = m_PortRows.PortOfRow(item);
            const bool member = record && port >= 0 && (record->members & (Vesk::u32{1} << port));
            strip.ports->item(item)->setCheckState(member ? Qt::Checked : Qt::Unchecked);
        }
    }
    // The empty static groups shown without a read are never sent.
    SetReadComplete(valid);
    UpdateApply();
    if (!valid)
        Message(Pages::kRetrieveFailed);
}

Vesk::u32 TModulePortTrunk2::MaskOf(const TStrip& strip) const
{
    const auto index = static_cast<std::size_t>(&strip - m_Strips.data());
    Vesk::u32 mask = index < m_HiddenMembers.size() ? m_HiddenMembers[index] : 0;
    for (int item = 0; item < strip.ports->count(); ++item)
        if (const int port = m_PortRows.PortOfRow(item);
            port >= 0 && strip.ports->item(item)->checkState() == Qt::Checked)
            mask |= Vesk::u32{1} << port;
    return mask;
}

// A tick beyond the model's member limit is taken back; otherwise a port
// ticked into a group that then has more members than work ports leaves
// every other group, and each work-port edit shows its group's member count.
void TModulePortTrunk2::_Click(QListWidget* ports, int ticked)
{
    const bool tick =
        ports && ticked >= 0 && ticked < ports->count() && ports->item(ticked)->checkState() == Qt::Checked;
    TStrip* grown = nullptr;
    for (TStrip& strip : m_Strips) {
        int work = 0;
        if (!PortPages::ParseInt(strip.work->text(), work)) {
            Message(PortPages::NotAnInteger(strip.work->text()));
            return;
        }
        const int count = PortPages::MemberCount(MaskOf(strip));
        if (tick && strip.ports == ports && m_MemberLimit > 0 && count > m_MemberLimit) {
            const QSignalBlocker quiet(strip.ports);
            strip.ports->item(ticked)->setCheckState(Qt::Unchecked);
            Message(QString::asprintf("port number must be <=%d", m_MemberLimit));
            UpdateApply();
            return;
        }
        if (tick && strip.ports == ports && count > work)
            grown = &strip;
        strip.work->setText(QString::number(count));
    }
    if (grown) {
        for (TStrip& strip : m_Strips) {
            if (&strip == grown || strip.ports->item(ticked)->checkState() != Qt::Checked)
                continue;
            const QSignalBlocker quiet(strip.ports);
            strip.ports->item(ticked)->setCheckState(Qt::Unchecked);
            strip.work->setText(QString::number(strip.work->text().toInt() - 1));
        }
    }
    UpdateApply();
}

// Two groups sharing a port would be refused by the device.
void TModulePortTrunk2::UpdateApply()
{
    std::vector<Vesk::u32> masks;
    for (const TStrip& strip : m_Strips)
        masks.push_back(MaskOf(strip));
    m_Apply->setEnabled(WriteAllowed() && PortPages::GroupsFit(masks, m_MemberLimit));
}

// The groups as the page shows them go to every selected switch: their kind,
// work ports and member ports among the ports shown. A member port the page
// does not show, or that the switch itself names "Port.XX", stays as that
// switch read it; so does its activity record: its LACP ports keep their
// active or passive mode, a port that joins an LACP group is active. On
// another switch, a group left with none of the ports the page sets there is
// that switch's own record, its kind and work ports included: the page
// showed nothing of that trunk. The shown switch's groups go out as shown
// even then: the page shows their kind and work ports and counts their
// members named "Port.XX". The checks run on the groups as shown; a switch
// whose own members not shown here make a group it changes break one is left
// out.
void TModulePortTrunk2::EventOnApplyClick()
{
    if (!WriteAllowed())
        return;
    std::vector<PortPages::TGroupEdit> groups;
    for (const TStrip& strip : m_Strips)
        groups.push_back({strip.lacp->currentIndex() == 1 ? 1 : 0, MaskOf(strip), strip.work->text()});
    std::vector<Vesk::TPropertyPortTrunk2Entry> shownBlock;
    QString message;
    if (!PortPages::BuildTrunk2Block(groups, 0, 0, shownBlock, message)) {
        Message(message);
        return;
    }
    Vesk::u32 shown = 0;
    for (int item = 0; item < m_PortRows.m_RowCount; ++item)
        shown |= Vesk::u32{1} << m_PortRows.PortOfRow(item);
    const int count = static_cast<int>(groups.size());
    const Vesk::TDevice* target = TargetDevice();
    SendTrunk2(
        [&](const Vesk::TPropertyPortTrunk2& read, Vesk::TDevice* device,
            std::vector<Vesk::TPropertyPortTrunk2Entry>& block) -> QString {
            const Vesk::u32 set = shown & ~PortPages::NamedHidden(device);
            const int limit = device->GetTrunkMemberNum();
            block = shownBlock;
            Vesk::u32 lacpPorts = 0;
            // A group the switch keeps as it read it is no new fault of its own.
            std::vector<PortPages::TGroupEdit> changed;
            bool tooLarge = false;
            for (std::size_t g = 0; g < groups.size(); ++g) {
                Vesk::TPropertyPortTrunk2Entry& r = block[g];
                const Vesk::TPropertyPortTrunk2Entry& was = read.entries[g];
                r.members = (r.members & set) | (was.members & ~set);
                if (device != target && PortPages::OwnGroup(r.members, set)) {
                    const Vesk::u32 members = r.members;
                    r = was;
                    r.members = members;
                }
                if (r.type)
                    lacpPorts |= r.members;
                if (r.members == was.members && r.type == was.type && r.workPorts == was.workPorts)
                    continue;
                changed.push_back({r.type, r.members, QString::number(r.workPorts)});
                tooLarge = tooLarge || (limit > 0 && PortPages::MemberCount(r.members) > limit);
            }
            std::vector<Vesk::TPropertyPortTrunk2Entry> checked;
            QString clash = QString::asprintf("port number must be <=%d", limit);
            if (tooLarge || !PortPages::BuildTrunk2Block(changed, 0, 0, checked, clash))
                return QString("with its own member ports not shown here, %1").arg(clash);
            const PortPages::TReadActivity activity = PortPages::ReadActivity(read, count);
            block.back().members = PortPages::KeptActivity(activity, lacpPorts);
            block.back().workPorts = activity.work;
            return {};
        },
        [count](const Vesk::TDevice* device) { return PortPages::OtherTrunkCount(device, count); });
}
