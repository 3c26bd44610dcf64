/*
 * Runs the "Port Counters" page on the shared counter page, showing one row per port with 28
 * counters merged from two counter reads. Entering the page reads only the port status, and the
 * base Notify then starts both counter reads for each device through StartCounters. Refresh All
 * reads the port names and both counter reads directly. Rows maps row positions to ports through
 * m_RowPorts and joins the first read's values with the second's in column order. Clear sends a
 * counter clear for the chosen row's port.
 */
#include "pages/monitoring/ModuleMonitor_Port_Counter.h"

#include "pages/common/RowEditor.h"

#include "protocol/VeskProperty.h"
#include "protocol/features/VeskMonitorPort.h"
#include "protocol/features/VeskPortName.h"
#include "protocol/features/VeskPortStatus.h"

#include <algorithm>

namespace {

std::vector<RecordList::TRecordColumn<Pages::TCounterRow>> Columns()
{
    std::vector<RecordList::TRecordColumn<Pages::TCounterRow>> columns = {RecordList::TextColumn<Pages::TCounterRow>(
        "Port Number", 0, [](const Pages::TCounterRow& r) { return r.caption; })};
    // Counter indexes start at 0 while column indexes start at 1 after the caption column, so
    // "RxOctet" is counter 1 in column 2. The right-aligned columns 4 to 9 are counters 3 to 8,
    // RxFCSErr through RxUnderSizePkt.
    std::size_t counter = 0;
    for (const char* caption :
         {"RxBcastPkt",      "RxOctet",        "RxMcastPkt",      "RxFCSErr",      "RxOverSizePkt", "RxAlignErr",
          "RxJabber",        "RxFragment",     "RxUnderSizePkt",  "RxPkt64",       "RxPkt65to127",  "RxPkt128to255",
          "RxPkt256to511",   "RxPkt512to1023", "RxPkt1024to1522", "TxUcastPkt",    "TxBcastPkt",    "TxOctet",
          "TxSingleCollisn", "TxMultiCollisn", "TxCollisn",       "TxDefferTrans", "DropFwdLkup",   "DropIn",
          "TxMcst",          "TxPause",        "RxPause",         "TxUnderrun"})
        columns.push_back(Pages::CounterColumn(caption, counter++));
    // The error and size counters of the first set line up on the right.
    for (std::size_t column = 4; column <= 9; ++column)
        columns[column].rightAligned = true;
    return columns;
}

} // namespace

// The list keeps port order (no sort rule). The plain counter reply code comes first because
// Notify uses the front code when the counters cannot start.
TModuleMonitorPortCounter::TModuleMonitorPortCounter(const TPageContext& context)
    : TCounterPage(context, "TModuleMonitorPortCounter", "Port Counters", Columns(), RecordList::TSortRule::None,
                   {Vesk::kCmdMonitorPortCounterGet, Vesk::kCmdMonitorPortCounter2Get})
{
}

// Entering reads the port status (both counter reads follow per device);
// Refresh All reads the names and both halves of the counters.
int TModuleMonitorPortCounter::Refresh(bool flag)
{
    if (flag)
        return QuerySelected<Vesk::TSessionPortStatusGet>();
    QuerySelected<Vesk::TSessionPortNameGet>();
    QuerySelected<Vesk::TSessionMonitorPortCounterGet>();
    // Only this last query's result is returned; the results of the name and first counter queries
    // are not checked.
    return QuerySelected<Vesk::TSessionMonitorPortCounter2Get>();
}

bool TModuleMonitorPortCounter::StartCounters(Vesk::TDevice* device, Vesk::u16 status)
{
    using Status = Vesk::TPropertyPortStatus;
    // The second counter read is sent first, and the && stops there if it does not return 1.
    // Either failure returns false, so Notify fills the page at once.
    return Pages::SendToDevice<Vesk::TSessionMonitorPortCounter2Get, Status>(device, status) == 1 &&
           Pages::SendToDevice<Vesk::TSessionMonitorPortCounterGet, Status>(device, status) == 1;
}

std::vector<Pages::TCounterRow> TModuleMonitorPortCounter::Rows(Vesk::TDevice* target) const
{
    const auto* status = Vesk::PeekProperty<Vesk::TPropertyPortStatus>(target);
    const auto* first = Vesk::PeekProperty<Vesk::TPropertyMonitorPortCounter>(target);
    const auto* second = Vesk::PeekProperty<Vesk::TPropertyMonitorPortCounter2>(target);
    const auto* names = Vesk::PeekProperty<Vesk::TPropertyPortName>(target);
    // The row map is rebuilt before the validity check, so it follows the port count and names
    // even when no rows come back; names are passed only when valid.
    m_RowPorts.Build(target->GetPortNum(), names && names->valid ? &names->entries : nullptr);
    std::vector<Pages::TCounterRow> rows;
    // Names are optional, but the status and both counter reads must be valid.
    if (!status || !status->valid || !first || !first->valid || !second || !second->valid)
        return rows;
    for (int row = 0; row < m_RowPorts.m_RowCount; ++row) {
        const auto port = static_cast<std::size_t>(m_RowPorts.PortOfRow(row));
        // Stops at the first port beyond either counter list, so every later row is dropped as
        // well.
        if (port >= first->entries.size() || port >= second->entries.size())
            break;
        Pages::TCounterRow r;
        r.port = static_cast<int>(port);
        // Numbered by row rather than by port, so hidden ports leave no gap: with port index 2
        // hidden, port index 3 gets caption number 3.
        r.caption = Pages::PortCaption(row + 1);
        const auto& a = first->entries[port];
        const auto& b = second->entries[port];
        // The inner copy fills the start of the counters and returns the position after it, where
        // the outer copy appends the second read's values.
        std::copy(b.begin(), b.end(), std::copy(a.begin(), a.end(), r.counters.begin()));
        rows.push_back(std::move(r));
    }
    return rows;
}

// Only the chosen row's port, the same index on every selected device.
void TModuleMonitorPortCounter::EventOnClearClick()
{
    const int row = Pages::SelectedRow(m_List);
    if (row < 0)
        return;
    // Uses the row's stored port rather than its position, because hidden named ports make the two
    // differ.
    SendToSelected<Vesk::TSessionMonitorPortCounterClear>(static_cast<Vesk::u16>(m_Rows->At(row).port));
}
