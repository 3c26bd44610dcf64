/*
 * Keeps the port indexes a block names sorted and without duplicates, and finds the lowest one a
 * switch's model lacks.
 */
#include "pages/common/NamedPorts.h"

#include "pages/common/SelectedSend.h"

#include "protocol/VeskDevice.h"

#include <algorithm>

namespace Pages {

Vesk::u32 FirstPorts(int count)
{
    if (count <= 0)
        return 0;
    // Shifting a 32-bit value by 32 is undefined, so 32 and more give all bits; count 3 gives
    // 0b111.
    return count >= 32 ? ~Vesk::u32{0} : (Vesk::u32{1} << count) - 1;
}

void TNamedPorts::AddMask(Vesk::u32 mask)
{
    for (int port = 0; port < 32; ++port)
        if (mask & (Vesk::u32{1} << port))
            Add(port);
}

void TNamedPorts::Add(int port)
{
    const auto at = std::lower_bound(m_Ports.begin(), m_Ports.end(), port);
    if (at == m_Ports.end() || *at != port)
        m_Ports.insert(at, port);
}

int TNamedPorts::FirstLacking(const std::function<bool(int port)>& has) const
{
    for (const int port : m_Ports)
        if (!has(port))
            return port;
    return -1;
}

QString TNamedPorts::LackedBy(const Vesk::TDevice* device) const
{
    const int ports = device ? device->GetPortNum() : 0;
    const int lacking = FirstLacking([ports](int port) { return port >= 0 && port < ports; });
    // LeftNoPort gets the port's 1-based number: a missing index 4 is reported as port 5.
    return lacking < 0 ? QString() : LeftNoPort(lacking + 1);
}

} // namespace Pages
