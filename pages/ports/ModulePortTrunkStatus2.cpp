/*
 * Shows the second-form trunk groups of the target device as read-only rows. Refresh always asks
 * for the port names and asks for the trunk groups only when `flag` is set. Passes takes the trunk
 * reply only from the target device. Fill numbers the ports by their place among the shown ports.
 * It then turns each group into one row for a static group, or two rows (actor and partner) for an
 * LACP group. The rows are emptied when the page is filled again or left.
 */
#include "pages/ports/ModulePortTrunkStatus2.h"

#include "pages/common/GridLines.h"
#include "pages/common/PageMessages.h"
#include "pages/common/PortRows.h"
#include "pages/common/PortLists.h"

#include "protocol/VeskProperty.h"
#include "protocol/features/VeskPortName.h"
#include "protocol/features/VeskPortTrunk.h"

#include <QVBoxLayout>

using TRow = TModulePortTrunkStatus2::TRow;

namespace {

// The number a port carries among the shown ports; a port that is not shown
// keeps its own number.
int ShownNumber(const Pages::TPortRows& rows, int port)
{
    // `m_PortRows` holds a port's 0-based row among the shown ports, or a negative value when it
    // is hidden. For example, if `m_PortRows[4]` is 2, port 5 shows as 3. Port 0 and ports beyond
    // kMaxPorts come back unchanged.
    const int index = port - 1;
    return index >= 0 && index < Pages::kMaxPorts && rows.m_PortRows[static_cast<std::size_t>(index)] >= 0
               ? rows.m_PortRows[static_cast<std::size_t>(index)] + 1
               : port;
}

// The text stops at the first NUL of the string and is cut to 13 characters.
QString MacText(const std::string& mac) { return QString::fromLatin1(mac.c_str()).left(13); }

// The members that are filled in: up to the first slot with a zero field.
int FilledSlots(const Vesk::TPropertyPortTrunk2Entry& e)
{
    // Counting stops at the first slot where any of the six fields is zero, so filled slots after
    // such a gap are not shown. For example, if slots 0 and 1 are full and slot 2 has a zero actor
    // key, the count is 2.
    int filled = 0;
    while (filled < static_cast<int>(Vesk::TPropertyPortTrunk2Entry::kSlots)) {
        const auto i = static_cast<std::size_t>(filled);
        if (!e.actorPorts[i] || !e.actorPortPriorities[i] || !e.actorKeys[i] || !e.partnerPorts[i] ||
            !e.partnerKeys[i] || !e.partnerPortPriorities[i])
            break;
        ++filled;
    }
    return filled;
}

void AddLacpRows(std::vector<TRow>& rows, int group, const Vesk::TPropertyPortTrunk2Entry& e,
                 const Pages::TPortRows& shown)
{
    QStringList actor, partner;
    // An actor member reads "port-key-priority-selected/standby", with the port renumbered among
    // the shown ports. For example, "2-1-32768-selected". The partner port stays as the device
    // reports it.
    for (int s = 0; s < FilledSlots(e); ++s) {
        const auto i = static_cast<std::size_t>(s);
        actor << QString("%1-%2-%3-%4")
                     .arg(ShownNumber(shown, e.actorPorts[i]))
                     .arg(int{e.actorKeys[i]})
                     .arg(int{e.actorPortPriorities[i]})
                     .arg(QString(e.selected[i] ? "selected" : "standby"));
        partner << QString("%1-%2-%3")
                       .arg(int{e.partnerPorts[i]})
                       .arg(int{e.partnerKeys[i]})
                       .arg(int{e.partnerPortPriorities[i]});
    }
    // Every LACP group gives two rows, the actor first, each with its own group priority and MAC.
    rows.push_back({QString("LACP Group%1-Actor").arg(group), QString::number(e.actorGroupPriority), MacText(e.actorMac),
                    actor.join(", ")});
    rows.push_back({QString("LACP Group%1-Partner").arg(group), QString::number(e.partnerGroupPriority),
                    MacText(e.partnerMac), partner.join(", ")});
}

// Bit `b` of `mask` stands for port `b+1`. For example, mask 0b101 lists ports 1 and 3, each
// renumbered by ShownNumber. The priority and MAC columns stay empty.
void AddStaticRow(std::vector<TRow>& rows, int group, Vesk::u32 mask, const Pages::TPortRows& shown)
{
    QStringList ports;
    for (int bit = 0; bit < Pages::kMaxPorts; ++bit)
        if (mask & (Vesk::u32{1} << bit))
            ports << QString::number(ShownNumber(shown, bit + 1));
    rows.push_back({QString("Static Trunking Group%1").arg(group), {}, {}, ports.join(", ")});
}

} // namespace

TModulePortTrunkStatus2::TModulePortTrunkStatus2(const TPageContext& context)
    : TPage(context, "TModulePortTrunkStatus2", "Aggregator Information")
{
    using RecordList::TextColumn;
    m_List = new RecordList::TRecordListView(this, "m_List");
    Pages::ShowGridLines(m_List);
    m_Rows = new RecordList::TRecordListModel<TRow>(
        m_List,
        {TextColumn<TRow>("Type", 170, [](const TRow& r) { return r.type; }),
         TextColumn<TRow>("Group Priority", 100, [](const TRow& r) { return r.priority; }),
         TextColumn<TRow>("MAC", 110, [](const TRow& r) { return r.mac; }),
         TextColumn<TRow>("Port Member ( PortNo-Key-Priority-Active )", 0, [](const TRow& r) { return r.members; })},
        RecordList::TSortRule::PerColumn);
    m_List->SetModel(m_Rows);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_List);
    AddInputs({m_List});
}

// The names are read always, the groups only when the page is entered.
int TModulePortTrunkStatus2::Refresh(bool flag)
{
    QuerySelected<Vesk::TSessionPortNameGet>();
    // The return value is that of the trunk query, or 0 when the groups are not asked for.
    return flag ? QuerySelected<Vesk::TSessionPortTrunkGet2>() : 0;
}

bool TModulePortTrunkStatus2::Passes(Vesk::TDevice* device, Vesk::u16 code)
{
    // A trunk reply from any other selected device is refused; every other code follows the base
    // rule.
    if (code == Vesk::kCmdPortTrunkGet)
        return IsTargetDevice(device);
    return TPage::Passes(device, code);
}

bool TModulePortTrunkStatus2::Deactivate(bool force)
{
    // The rows are dropped so a later visit does not show stale groups.
    m_Rows->Clear();
    return TPage::Deactivate(force);
}

void TModulePortTrunkStatus2::Fill(Vesk::TDevice* target)
{
    hide();
    // Every early return below leaves the list empty; rows appear only through the SetRows call at
    // the end.
    m_Rows->Clear();
    if (!target)
        return;
    const auto* trunk = Vesk::PeekProperty<Vesk::TPropertyPortTrunk2>(target);
    // A negative group count from the device is treated as 0.
    const int groups = std::max(0, target->GetTrunkGroupNum());
    // The property must hold at least one entry per group, or nothing is shown except the
    // retrieve-failed message.
    if (!trunk || !trunk->valid || static_cast<int>(trunk->entries.size()) < groups) {
        Message(Pages::kRetrieveFailed);
        return;
    }
    Pages::TPortRows shown;
    shown.Build(target->GetPortNum(), PortPages::PortNames(target));
    std::vector<TRow> rows;
    for (int g = 0; g < groups; ++g) {
        const Vesk::TPropertyPortTrunk2Entry& e = trunk->entries[static_cast<std::size_t>(g)];
        // A group with no members is skipped. An LACP group whose partner group priority is 0 is
        // also skipped.
        if (e.members == 0 || (e.type && e.partnerGroupPriority == 0))
            continue;
        if (e.type)
            AddLacpRows(rows, g + 1, e, shown);
        else
            AddStaticRow(rows, g + 1, e.members, shown);
    }
    m_Rows->SetRows(std::move(rows));
}
