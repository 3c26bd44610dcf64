/*
 * A list page with one row per port, where each row's value is one of the four queue names. Rows
 * come from the port property's entries. The read counts as done only when that property is valid
 * and has an entry for every port. Apply sends one byte per row.
 */
#include "pages/qos/ModuleQos_Port.h"

#include "pages/common/ValidProperty.h"

#include "protocol/VeskProperty.h"
#include "protocol/features/VeskQos.h"

#include <algorithm>

TModuleQosPort::TModuleQosPort(const TPageContext& context)
    : TQosListPage(context, "TModuleQosPort", "Port Based Priority",
                   Qos::PortShape("m_ListView", 116, "m_PriorityLabel", "m_Priority", Qos::QueueNames()))
{
    AddGet<Vesk::TSessionQosPortGet>(Vesk::kCmdQosPortGet);
}

std::vector<Vesk::u32> TModuleQosPort::Values(Vesk::TDevice* target)
{
    // A missing or invalid property gives a zero for every port. A negative port count gives no
    // rows.
    return Qos::ValuesOf(Vesk::PeekProperty<Vesk::TPropertyQosPort>(target), &Vesk::TPropertyQosPort::entries,
                         static_cast<std::size_t>(std::max(0, target->GetPortNum())));
}

bool TModuleQosPort::ReadIn(Vesk::TDevice* target)
{
    const auto* priorities = Pages::ValidProperty<Vesk::TPropertyQosPort>(target);
    // A table shorter than the port count counts as not read. Apply then stays off even though the
    // rows past the table's end show 0.
    return priorities && priorities->entries.size() >= static_cast<std::size_t>(std::max(0, target->GetPortNum()));
}

// Only switches with exactly one port per byte take the block; the others
// are named.
void TModuleQosPort::Send(const std::vector<Vesk::u8>& values)
{
    // The row count serves as both the required port count and the byte count. For example, 10
    // rows send 10 bytes, only to switches with 10 ports.
    const int count = static_cast<int>(values.size());
    SendToSelectedOfPorts<Vesk::TSessionQosPortSet>(count, values.data(), count);
}
