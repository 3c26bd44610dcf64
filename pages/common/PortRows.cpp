/*
 * Maps ports to list rows, skipping ports named with the hidden marker, and hands out the device's
 * port names only while that property is valid.
 */
#include "pages/common/PortRows.h"

#include "protocol/VeskProperty.h"
#include "protocol/features/VeskPortName.h"

#include <algorithm>

namespace Pages {

QString PortCaption(int port) { return QString::asprintf("Port.%02d", port); }

const std::vector<std::string>* PortNames(Vesk::TDevice* device)
{
    const auto* names = device ? Vesk::PeekProperty<Vesk::TPropertyPortName>(device) : nullptr;
    return names && names->valid ? &names->entries : nullptr;
}

void TPortRows::Build(int portNum, const std::vector<std::string>* names)
{
    m_PortRows.fill(-1);
    m_HiddenPorts = 0;
    m_RowCount = 0;
    const int ports = std::clamp(portNum, 0, kMaxPorts);
    for (int i = 0; i < ports; ++i) {
        const auto index = static_cast<std::size_t>(i);
        // With 4 ports and names[1] == "Port.XX", m_PortRows starts {0, -1, 1, 2}, m_HiddenPorts
        // is 1 and m_RowCount is 3; ports past the end of the name list stay shown.
        if (names && index < names->size() && (*names)[index] == kHiddenPortName) {
            ++m_HiddenPorts;
            continue;
        }
        m_PortRows[index] = m_RowCount++;
    }
}

int TPortRows::PortOfRow(int row) const
{
    const auto it = std::find(m_PortRows.begin(), m_PortRows.end(), row);
    // The row < 0 check keeps -1 from matching the entry of a port that has no row.
    return row < 0 || it == m_PortRows.end() ? -1 : static_cast<int>(it - m_PortRows.begin());
}

} // namespace Pages
