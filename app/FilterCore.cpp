/*
 * Makes the discovery filter's decisions. The constructor keeps the reader and runs
 * ReadLocalSubnets once. IsAcceptedIp tests an answering address against the range and unicast
 * entries of m_Settings, and GetTargets lists the addresses discovery asks.
 * ReadLocalSubnetsFromSystem collects this computer's IPv4 addresses and masks from Qt's interface
 * list.
 */
#include "FilterCore.h"

#include <QNetworkInterface>

namespace Filter {

TFilterCore::TFilterCore(TLocalReader reader) : m_Reader(std::move(reader)) { ReadLocalSubnets(); }

bool TFilterCore::IsAcceptedIp(Vesk::u32 address)
{
    // Zero is refused before the range test, because the default range 0..0xFFFFFFFF would
    // otherwise take it; with the defaults every other address passes.
    if (address == 0)
        return false;
    if (m_Settings.begin <= address && address <= m_Settings.end)
        return true;
    for (const Vesk::TIpMask& entry : m_Settings.unicast)
        if (entry.ip == address)
            return true;
    return false;
}

void TFilterCore::GetTargets(TIpMaskList& out)
{
    // In customize mode the targets are the local subnets, otherwise the one configured address
    // and mask; the unicast entries are appended in both cases.
    if (m_Settings.method == kMethodCustomize) {
        if (m_Settings.unicast.empty())
            ReadLocalSubnets();
        out.insert(out.end(), m_Settings.localSubnets.begin(), m_Settings.localSubnets.end());
    } else {
        out.push_back({m_Settings.address, m_Settings.mask});
    }
    out.insert(out.end(), m_Settings.unicast.begin(), m_Settings.unicast.end());
}

TIpMaskVector ReadLocalSubnetsFromSystem()
{
    TIpMaskVector list;
    for (const QNetworkInterface& itf : QNetworkInterface::allInterfaces()) {
        // Interfaces that are down or loopback are skipped, as are entries without a valid IPv4
        // host address and netmask.
        if (!(itf.flags() & QNetworkInterface::IsUp) || (itf.flags() & QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry& entry : itf.addressEntries()) {
            bool ok = false;
            const Vesk::u32 ip = entry.ip().toIPv4Address(&ok);
            const Vesk::u32 mask = entry.netmask().toIPv4Address();
            if (ok && Vesk::IsValidHostIp(ip) && Vesk::IsValidNetmask(mask))
                list.push_back({ip, mask});
        }
    }
    return list;
}

} // namespace Filter
