/*
 * Shows the target switch's VLANs as a read-only list, in the form its VLAN mode gives them.
 * Refresh asks for the port names and port configuration and, with the flag set, the VLAN mode.
 * Passes turns a mode report into a read of that mode's table. Fill then builds one row per group
 * or VLAN and turns each port mask into port names.
 */
#include "pages/vlan/ModuleVlan_Table.h"

#include "pages/common/GridLines.h"

#include "pages/vlan/VlanPorts.h"

#include "protocol/features/VeskVlan8021qPort.h"
#include "protocol/features/VeskVlanPort.h"

#include <QVBoxLayout>

namespace {

using TRow = TModuleVlanTable::TRow;

} // namespace

TModuleVlanTable::TModuleVlanTable(const TPageContext& context) : TPage(context, "TModuleVlanTable", "VLAN Table")
{
    m_List = new RecordList::TRecordListView(this, "m_List");
    Pages::ShowGridLines(m_List);
    using RecordList::TextColumn;
    m_Rows = new RecordList::TRecordListModel<TRow>(
        m_List,
        {RecordList::NumberColumn<TRow>("", 24, &TRow::number),
         RecordList::NumberColumn<TRow>("VLAN ID", 64, &TRow::vid),
         TextColumn<TRow>("Untagged Ports", 240, [](const TRow& r) { return r.untagged; }),
         TextColumn<TRow>("Tagged Ports", 0, [](const TRow& r) { return r.tagged; })},
        RecordList::TSortRule::PerColumn);
    m_List->SetModel(m_Rows);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_List);
    AddInputs({m_List});
    AddGet<Vesk::TSessionVlanPortGet>(Vesk::kCmdVlanPortGet);
    AddGet<Vesk::TSessionVlan8021qPortGet>(Vesk::kCmdVlan8021qPortGet);
}

bool TModuleVlanTable::Deactivate(bool force)
{
    m_Rows->Clear();
    return TPage::Deactivate(force);
}

int TModuleVlanTable::Refresh(bool flag)
{
    // The page uses the port names as they stand when its table arrives.
    QuerySelected<Vesk::TSessionPortNameGet>();
    QuerySelected<Vesk::TSessionPortConfigGet>();
    // Without the flag no mode read is sent, so Passes starts no table read and the rows are not
    // rebuilt from a new table.
    return flag ? QuerySelected<Vesk::TSessionVlanGet>() : 0;
}

bool TModuleVlanTable::Passes(Vesk::TDevice* device, Vesk::u16 code)
{
    if (code != Vesk::kCmdVlanGet)
        return TPage::Passes(device, code);
    // The mode read chains the table of that mode; a mode read that failed
    // ends the chain (the mode held is an earlier read's).
    switch (Pages::VlanMode(device)) {
    case Vesk::kVlanPortBased:
        // Once the table read is sent, the mode report itself does not pass; the table's own
        // report comes after it.
        if (Pages::SendToDevice<Vesk::TSessionVlanPortGet, Vesk::TPropertyVlan>(device, ReportStatus()))
            return false;
        break;
    case Vesk::kVlan8021q:
        if (Pages::SendToDevice<Vesk::TSessionVlan8021qPortGet, Vesk::TPropertyVlan>(device, ReportStatus()))
            return false;
        break;
    default: break;
    }
    // A mode with no table of its own, or a table read that was not sent, lets the mode report
    // through for the target alone.
    return IsTargetDevice(device);
}

void TModuleVlanTable::Fill(Vesk::TDevice* target)
{
    m_Rows->Clear();
    const int mode = Pages::VlanMode(target);
    // A switch with VLANs off shows the message and an empty list.
    if (mode == static_cast<int>(Vesk::kVlanDisabled)) {
        Message("VLAN Not Enabled!");
        return;
    }
    const auto* names = Pages::ValidProperty<Vesk::TPropertyPortName>(target);
    const int limit = names ? static_cast<int>(names->entries.size()) : 0;
    // Bit n of a mask is named by port name n, below the count of names: mask 0x5 names ports 0
    // and 2. Without names both port columns stay empty.
    const auto portText = [&](Vesk::u32 mask) {
        return names ? Pages::MaskToNames(mask, limit, [&](int bit) { return Pages::PortNameText(*names, bit); })
                     : QString();
    };
    std::vector<TRow> rows;
    // A port-based group has member ports only; they fill the untagged column and leave tagged
    // empty.
    if (mode == static_cast<int>(Vesk::kVlanPortBased)) {
        if (const auto* table = Pages::ValidProperty<Vesk::TPropertyVlanPort>(target))
            for (const Vesk::TPropertyVlanPortEntry& entry : table->entries)
                rows.push_back({static_cast<int>(rows.size()) + 1, entry.vlan, portText(entry.members), QString()});
    } else if (mode == static_cast<int>(Vesk::kVlan8021q)) {
        if (const auto* table = Pages::ValidProperty<Vesk::TPropertyVlan8021qPort>(target)) {
            rows.reserve(table->entries.size());
            for (const Vesk::TPropertyVlan8021qPortEntry& entry : table->entries)
                rows.push_back(
                    {static_cast<int>(rows.size()) + 1, entry.vlan, portText(entry.untagged), portText(entry.tagged)});
        }
    }
    // Any other mode, or a table not yet read, leaves the list empty.
    m_Rows->SetRows(std::move(rows));
}
