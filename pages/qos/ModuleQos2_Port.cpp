#include "pages/qos/ModuleQos2_Port.h"

#include "pages/common/ValidProperty.h"

#include "protocol/VeskProperty.h"
#include "protocol/features/VeskPortName.h"
#include "protocol/features/VeskQos2.h"

#include <algorithm>

TModuleQos2Port::TModuleQos2Port(const TPageContext& context)
    : TQosListPage(
          context, "TModuleQos2Port", "Default Ingress Port Priority Mapping",
          Qos::PortShape("m_ListView", 116, "m_PriorityLabel", "m_Priority", QStringList{"OFF"} + Qos::PriorityNames()))
{
    AddGet<Vesk::TSessionQos2PortGet>(Vesk::kCmdQos2PortGet);
}

int TModuleQos2Port::Refresh(bool flag)
{
    QuerySelected<Vesk::TSessionPortNameGet>();
    return TQosListPage::Refresh(flag);
}

// The page shows whatever port names the device holds when the priorities
// arrive; without valid names every port has a row.
std::vector<Vesk::u32> TModuleQos2Port::Values(Vesk::TDevice* target)
{
    const int ports = std::max(0, target->GetPortNum());
    const auto* names = Vesk::PeekProperty<Vesk::TPropertyPortName>(target);
    m_PortRows.Build(ports, names && names->valid ? &names->entries : nullptr);
    const std::vector<Vesk::u32> byPort =
        Qos::ValuesOf(Vesk::PeekProperty<Vesk::TPropertyQos2Port>(target), &Vesk::TPropertyQos2Port::entries,
                      static_cast<std::size_t>(ports));
    std::vector<Vesk::u32> byRow(static_cast<std::size_t>(m_PortRows.m_RowCount));
    for (int port = 0; port < Pages::kMaxPorts; ++port)
        if (const int row = m_PortRows.m_PortRows[static_cast<std::size_t>(port)]; row >= 0)
            byRow[static_cast<std::size_t>(row)] = byPort[static_cast<std::size_t>(port)];
    return byRow;
}

bool TModuleQos2Port::ReadIn(Vesk::TDevice* target)
{
    const auto* priorities = Pages::ValidProperty<Vesk::TPropertyQos2Port>(target);
    return priorities && priorities->entries.size() >= static_cast<std::size_t>(std::max(0, target->GetPortNum()));
}

// One byte per port: the row's priority; a port the page does not show, or
// that the switch itself names "Port.XX", goes to each selected switch as
// that switch read it (a switch whose priorities were not read gets nothing,
// nor does one of another port count).
void TModuleQos2Port::Send(const std::vector<Vesk::u8>& values)
{
    const int ports = TargetDevice()->GetPortNum();
    const auto count = static_cast<std::size_t>(m_PortRows.m_RowCount + m_PortRows.m_HiddenPorts);
    SendOwnOfPorts<Vesk::TPropertyQos2Port>(
        ports, [&](const Vesk::TPropertyQos2Port& own, Vesk::TDevice* device) -> Pages::TWriteFor {
            // Fewer records than the block: the switch holds another port count.
            if (own.entries.size() < count)
                return Pages::LeaveOut(Pages::kLeftOtherPortCount);
            Pages::TPortRows ownRows;
            ownRows.Build(ports, Pages::PortNames(device));
            std::vector<Vesk::u8> bytes(count, 0);
            for (std::size_t port = 0; port < count; ++port) {
                const int row = m_PortRows.m_PortRows[port];
                const bool shown =
                    row >= 0 && static_cast<std::size_t>(row) < values.size() && ownRows.m_PortRows[port] >= 0;
                bytes[port] = shown ? values[static_cast<std::size_t>(row)] : static_cast<Vesk::u8>(own.entries[port]);
            }
            return Pages::WriteOf<Vesk::TSessionQos2PortSet>(bytes.data(), static_cast<int>(count));
        });
}
