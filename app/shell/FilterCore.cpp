/*
 * Answers the discovery filter's questions from the committed settings. An address is accepted
 * when it lies in the begin..end range or is a unicast entry. The targets are either the local
 * subnets or the one committed subnet, followed by every unicast entry. Unicast lookups go through
 * a hash index that is rebuilt lazily after Settings() marks it stale. The free functions read
 * this computer's subnets and the route to an address from the platform's network tables.
 */
#include "app/shell/FilterCore.h"

#include "protocol/VeskNetTables.h"

namespace Filter {

TFilterCore::TFilterCore(TLocalReader reader) : m_Reader(std::move(reader)) { ReadLocalSubnets(); }

bool TFilterCore::IsAcceptedIp(Vesk::u32 address)
{
    // Zero is refused before the range test, so a range that starts at 0 never accepts it.
    if (address == 0)
        return false;
    if (m_Settings.begin <= address && address <= m_Settings.end)
        return true;
    return IsUnicast(address);
}

bool TFilterCore::IsUnicast(Vesk::u32 address)
{
    // The index is rebuilt only on the first lookup after Settings() gave write access; reads
    // through GetSettings leave it current.
    if (m_IndexStale) {
        m_UnicastIndex.clear();
        for (const Vesk::TIpMask& entry : m_Settings.unicast)
            m_UnicastIndex.insert(entry.ip);
        m_IndexStale = false;
    }
    return m_UnicastIndex.count(address) != 0;
}

void TFilterCore::GetTargets(TIpMaskList& out)
{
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
    std::vector<Vesk::TIpMask> list;
    if (Vesk::GetLocalAddresses(list) != Vesk::kNetOk)
        return {};
    // A failed read gives an empty list, which the form shows as no networking and answers by
    // disabling the subnet and gateway choices.
    return TIpMaskVector(list.begin(), list.end());
}

bool LookupRoute(Vesk::u32 address, Vesk::u32& nextHop, Vesk::u32& ifIndex, std::string& ifName)
{
    // The system's own answer: its policy rules and every table (the local
    // one for this computer's addresses among them) decide, not the main
    // table alone.
    Vesk::TRouteRow route;
    if (Vesk::GetRouteTo(address, route) != Vesk::kNetOk)
        return false;
    std::vector<Vesk::TInterfaceRow> interfaces;
    if (Vesk::GetInterfaceTable(interfaces) != Vesk::kNetOk)
        return false;
    for (const Vesk::TInterfaceRow& itf : interfaces) {
        // The route's interface index is matched in the interface table to get its name; a route
        // whose interface is not listed gives false.
        if (itf.index == route.ifIndex) {
            nextHop = route.nextHop;
            ifIndex = route.ifIndex;
            ifName = itf.name;
            return true;
        }
    }
    return false;
}

} // namespace Filter
