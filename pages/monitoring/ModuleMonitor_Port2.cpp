/*
 * Second port statistics page: the same counter-page flow as the first, with nine counter columns,
 * the second form's counter sessions, and a port-name read sent before every refresh.
 */
#include "pages/monitoring/ModuleMonitor_Port2.h"

#include "pages/common/PortRows.h"
#include "pages/common/PortLists.h"

#include "protocol/VeskProperty.h"
#include "protocol/features/VeskMonitorPort.h"
#include "protocol/features/VeskPortName.h"
#include "protocol/features/VeskPortStatus.h"

#include <algorithm>

namespace {

std::vector<RecordList::TRecordColumn<Pages::TCounterRow>> Columns()
{
    auto columns = Pages::StatusColumns();
    std::size_t counter = 0;
    // Counter indexes run from 0 for TX Good to 8 for RX Mcast.
    for (const char* caption :
         {"TX Good", "TX Bad", "RX Good", "RX Bad", "TX Abort", "Collision", "Dropped", "RX Bcast", "RX Mcast"})
        columns.push_back(RecordList::RightAligned(Pages::CounterColumn(caption, counter++)));
    return columns;
}

} // namespace

TModuleMonitorPort2::TModuleMonitorPort2(const TPageContext& context)
    : TCounterPage(context, "TModuleMonitorPort2", "Port Statistics", Columns(), RecordList::TSortRule::PerColumn,
                   {Vesk::kCmdMonitorPortGet})
{
}

// The names first; then entering reads the port status (the counters follow
// per device) and Refresh All only the counters.
int TModuleMonitorPort2::Refresh(bool flag)
{
    // Sent whatever the flag; its count is dropped, and only the second query's count is returned.
    QuerySelected<Vesk::TSessionPortNameGet>();
    return flag ? QuerySelected<Vesk::TSessionPortStatusGet>() : QuerySelected<Vesk::TSessionMonitorPort2Get>();
}

bool TModuleMonitorPort2::StartCounters(Vesk::TDevice* device, Vesk::u16 status)
{
    // As in the first form, only a return of 1 counts as started, here with the second form's
    // counter read.
    return Pages::SendToDevice<Vesk::TSessionMonitorPort2Get, Vesk::TPropertyPortStatus>(device, status) == 1;
}

std::vector<Pages::TCounterRow> TModuleMonitorPort2::Rows(Vesk::TDevice* target) const
{
    // Passes true where the first form passes false, and kMediaTypes2 instead of kMediaTypes.
    return Pages::StatisticsRows(target, Vesk::PeekProperty<Vesk::TPropertyMonitorPort2>(target), true,
                                 PortPages::kMediaTypes2);
}

void TModuleMonitorPort2::EventOnClearClick() { SendToSelected<Vesk::TSessionMonitorPort2Clear>(); }
