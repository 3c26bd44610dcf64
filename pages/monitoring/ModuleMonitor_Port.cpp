/*
 * Port statistics page built on TCounterPage: the status columns followed by six right-aligned
 * counter columns, sortable per column. Entering reads each device's port status first, and
 * StartCounters turns that reply into the counter read. Rows builds the list from the stored
 * counters, and Clear zeroes them on the selected devices.
 */
#include "pages/monitoring/ModuleMonitor_Port.h"

#include "pages/common/PortRows.h"
#include "pages/common/PortLists.h"

#include "protocol/VeskProperty.h"
#include "protocol/features/VeskMonitorPort.h"
#include "protocol/features/VeskPortStatus.h"

#include <algorithm>

namespace {

std::vector<RecordList::TRecordColumn<Pages::TCounterRow>> Columns()
{
    auto columns = Pages::StatusColumns();
    std::size_t counter = 0;
    // Each caption takes the next counter index, from 0 for TX Good up to 5 for Collision.
    for (const char* caption : {"TX Good", "TX Bad", "RX Good", "RX Bad", "TX Abort", "Collision"})
        columns.push_back(RecordList::RightAligned(Pages::CounterColumn(caption, counter++)));
    return columns;
}

} // namespace

TModuleMonitorPort::TModuleMonitorPort(const TPageContext& context)
    : TCounterPage(context, "TModuleMonitorPort", "Port Statistics", Columns(), RecordList::TSortRule::PerColumn,
                   {Vesk::kCmdMonitorPortGet})
{
}

// Entering reads the port status first (the counters follow per device);
// Refresh All reads only the counters.
int TModuleMonitorPort::Refresh(bool flag)
{
    return flag ? QuerySelected<Vesk::TSessionPortStatusGet>() : QuerySelected<Vesk::TSessionMonitorPortGet>();
}

bool TModuleMonitorPort::StartCounters(Vesk::TDevice* device, Vesk::u16 status)
{
    // The counter read counts as started only when SendToDevice returns 1.
    return Pages::SendToDevice<Vesk::TSessionMonitorPortGet, Vesk::TPropertyPortStatus>(device, status) == 1;
}

std::vector<Pages::TCounterRow> TModuleMonitorPort::Rows(Vesk::TDevice* target) const
{
    return Pages::StatisticsRows(target, Vesk::PeekProperty<Vesk::TPropertyMonitorPort>(target), false,
                                 PortPages::kMediaTypes);
}

void TModuleMonitorPort::EventOnClearClick() { SendToSelected<Vesk::TSessionMonitorPortClear>(); }
