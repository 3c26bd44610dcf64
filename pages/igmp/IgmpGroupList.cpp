/*
 * Shows a device's IGMP group table as a numbered list. Fill turns each group entry into a row,
 * and MemberPorts turns its port mask into port numbers taken from port rows built out of the
 * device's port names. Refresh asks the selected devices for their port names and then runs the
 * base refresh. The table get registered in the constructor reaches the device through the
 * subclass's QueryTable. Deactivate empties the list.
 */
#include "pages/igmp/IgmpGroupList.h"

#include "pages/common/GridLines.h"
#include "pages/common/AddressText.h"

#include "protocol/VeskProperty.h"
#include "protocol/features/VeskPortName.h"

#include <QVBoxLayout>

namespace Pages {

namespace {

using TRow = TIgmpGroupRow;

std::vector<RecordList::TRecordColumn<TRow>> Columns()
{
    using RecordList::TextColumn;
    return {
        RecordList::NumberColumn<TRow>("", 32, &TRow::number),
        TextColumn<TRow>(
            "IP Address", 128, [](const TRow& r) { return Pages::DottedIp(r.group); }, &TRow::group),
        RecordList::RightAligned(RecordList::NumberColumn<TRow>("VLAN ID", 56, &TRow::vlan)),
        TextColumn<TRow>(
            "Member Port", 0, [](const TRow& r) { return r.memberText; }, &TRow::members),
    };
}

} // namespace

// Example: members 0b101, portNum 4 and rows {0, -1, 1, 2}. Bit 0 maps to row 0 and gives "1". Bit
// 2 maps to row 1 and gives "2". The result is "1, 2".
QString MemberPorts(Vesk::u32 members, int portNum, const TPortRows& ports)
{
    QStringList numbers;
    // Only bits below both portNum and kMaxPorts are read, so mask bits past the port count never
    // appear.
    for (int j = 0; j < std::min(portNum, kMaxPorts); ++j) {
        const int row = ports.m_PortRows[static_cast<std::size_t>(j)];
        // A hidden port has no number to list.
        if (((members >> j) & 1u) && row >= 0)
            numbers << QString::number(row + 1);
    }
    // An empty mask, or one with only hidden ports, gives an empty string.
    return numbers.join(", ");
}

TIgmpGroupPage::TIgmpGroupPage(const TPageContext& context, const QString& className, Vesk::u16 tableCode)
    : TPage(context, className, "IGMP Snooping Table")
{
    m_List = new RecordList::TRecordListView(this, "m_List");
    Pages::ShowGridLines(m_List);
    m_Rows = new RecordList::TRecordListModel<TRow>(m_List, Columns(), RecordList::TSortRule::PerColumn);
    m_List->SetModel(m_Rows);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_List);
    AddInputs({m_List});
    // The get goes through the virtual QueryTable, so each form sends its own session for the same
    // page code.
    AddGetQuery(tableCode, [this] { return QueryTable(); });
}

// The names first: they number the member ports.
int TIgmpGroupPage::Refresh(bool flag)
{
    QuerySelected<Vesk::TSessionPortNameGet>();
    return TPage::Refresh(flag);
}

bool TIgmpGroupPage::Deactivate(bool force)
{
    m_Rows->Clear();
    return TPage::Deactivate(force);
}

void TIgmpGroupPage::Fill(Vesk::TDevice* target)
{
    const std::vector<Vesk::TPropertyIgmpTableEntry>* groups = target ? Groups(target) : nullptr;
    // With no target or no valid table the list is emptied, so no earlier device's groups stay on
    // screen.
    if (!groups) {
        m_Rows->Clear();
        return;
    }
    const auto* names = Vesk::PeekProperty<Vesk::TPropertyPortName>(target);
    const int portNum = target->GetPortNum();
    // Names that are missing or not yet valid go to Build as null.
    m_PortRows.Build(portNum, names && names->valid ? &names->entries : nullptr);
    std::vector<TRow> rows;
    rows.reserve(groups->size());
    for (const Vesk::TPropertyIgmpTableEntry& g : *groups)
        rows.push_back({static_cast<int>(rows.size()) + 1, g.group, g.vlan, g.members,
                        MemberPorts(g.members, portNum, m_PortRows)});
    m_Rows->SetRows(std::move(rows));
}

} // namespace Pages
