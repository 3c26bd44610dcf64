/*
 * Reads the kernel's IPv4 routes, addresses, interfaces and neighbour entries over rtnetlink,
 * converts them into the portable row types, and deletes single neighbour entries. Each table read
 * goes through Dump, which builds a request from the table's fixed header with only the family
 * set, sends it as a dump and filters the replies through a per-table parser. Netlink errors are
 * turned into network errors by ToNetError before they are returned. InstallLinuxNetworkTables
 * registers one static instance as the process's network tables.
 */
#include "platform/linux/LinuxNetworkTables.h"

#include "platform/linux/Netlink.h"
#include "platform/linux/RouteAnswer.h"

#include <linux/if.h>
#include <linux/if_arp.h>
#include <linux/neighbour.h>
#include <linux/rtnetlink.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>

namespace Vesk {

namespace {

using Netlink::PrefixToMask;
using Netlink::TAttrs;
using Netlink::TMessage;

// Dumps one kernel table of the given address family: sends the dump request
// `get` and converts every `reply` message with parse, which returns false for
// the entries that do not belong in the table.
template <typename Fixed, typename Row, typename Parse>
int Dump(u16 get, u16 reply, unsigned char Fixed::*family, unsigned char familyValue, std::vector<Row>& rows,
         Parse parse)
{
    // The fixed header is zeroed so only the family selects entries; the family field comes as a
    // pointer-to-member since each header names it differently.
    Fixed request{};
    request.*family = familyValue;
    const int error = Netlink::Exchange(Netlink::TRequest(get, NLM_F_DUMP, request), [&](const TMessage& message) {
        Fixed fixed;
        Row row;
        // Messages of another type, with a short fixed header, or rejected by parse are skipped;
        // row is fresh for each message so no field carries over.
        if (message.type == reply && message.ReadFixed(fixed) && parse(fixed, message.Attributes<Fixed>(), row))
            rows.push_back(row);
    });
    return Netlink::ToNetError(error);
}

bool ParseRoute(const rtmsg& msg, const TAttrs& attrs, TRouteRow& row)
{
    u32 table = msg.rtm_table;
    // RTA_TABLE, when present, overrides the 8-bit rtm_table, since table ids above 255 fit only
    // in the attribute.
    attrs.GetU32(RTA_TABLE, table);
    // Only IPv4 unicast routes of the main table are kept; local, broadcast and other tables'
    // routes are dropped.
    if (msg.rtm_family != AF_INET || table != RT_TABLE_MAIN || msg.rtm_type != RTN_UNICAST)
        return false;
    Netlink::ReadRoute(msg, attrs, row);
    return true;
}

bool ParseAddress(const ifaddrmsg& msg, const TAttrs& attrs, TAddressRow& row)
{
    // On a point-to-point link IFA_ADDRESS is the peer and IFA_LOCAL our own.
    if (msg.ifa_family != AF_INET || !(attrs.GetIp(IFA_LOCAL, row.address) || attrs.GetIp(IFA_ADDRESS, row.address)))
        return false;
    row.mask = PrefixToMask(msg.ifa_prefixlen);
    row.ifIndex = msg.ifa_index;
    return true;
}

u32 InterfaceType(unsigned short arpType)
{
    // Only Ethernet and loopback are told apart; every other hardware type is reported as other.
    switch (arpType) {
    case ARPHRD_ETHER:
        return kIfTypeEthernet;
    case ARPHRD_LOOPBACK:
        return kIfTypeLoopback;
    default:
        return kIfTypeOther;
    }
}

// The kernel's operational states are the interface MIB's, numbered differently.
u32 OperStatus(u8 state)
{
    switch (state) {
    case IF_OPER_UP:
        return 1;
    case IF_OPER_DOWN:
        return 2;
    case IF_OPER_TESTING:
        return 3;
    case IF_OPER_DORMANT:
        return 5;
    case IF_OPER_NOTPRESENT:
        return 6;
    case IF_OPER_LOWERLAYERDOWN:
        return 7;
    // IF_OPER_UNKNOWN and any unlisted state land here.
    default:
        return 4; // unknown
    }
}

bool ParseLink(const ifinfomsg& msg, const TAttrs& attrs, TInterfaceRow& row)
{
    row.index = static_cast<u32>(msg.ifi_index);
    row.type = InterfaceType(msg.ifi_type);
    // Administrative status follows the IFF_UP flag alone.
    row.adminStatus = (msg.ifi_flags & IFF_UP) ? kIfStatusUp : kIfStatusDown;
    if (const Netlink::TAttr* name = attrs.Find(IFLA_IFNAME)) {
        const char* text = reinterpret_cast<const char*>(name->data);
        // The name is cut at its first NUL or at the attribute length, whichever comes first.
        row.name.assign(text, strnlen(text, name->len));
    }
    attrs.GetU32(IFLA_MTU, row.mtu);
    // Without an IFLA_OPERSTATE attribute the state stays unknown and maps to 4.
    u8 state = IF_OPER_UNKNOWN;
    attrs.GetU8(IFLA_OPERSTATE, state);
    row.operStatus = OperStatus(state);
    // An all-zero hardware address (loopback, tunnels) is no address at all:
    // it must never match a device's reported MAC.
    if (const Netlink::TAttr* mac = attrs.Find(IFLA_ADDRESS);
        mac && std::any_of(mac->data, mac->data + mac->len, [](u8 b) { return b != 0; })) {
        // The copy is capped at physAddr's size, so a longer link address is truncated; an absent
        // or zero address leaves the row's address fields untouched.
        row.physAddrLen = static_cast<u32>(std::min(mac->len, sizeof row.physAddr));
        std::memcpy(row.physAddr, mac->data, row.physAddrLen);
    }
    return true;
}

u32 NeighbourType(u16 state)
{
    // Flags are tested in priority order: permanent first, then incomplete or failed as invalid,
    // then no-ARP; any other state counts as dynamic.
    if (state & NUD_PERMANENT)
        return kNeighbourStatic;
    if (state & (NUD_INCOMPLETE | NUD_FAILED))
        return kNeighbourInvalid;
    if (state & NUD_NOARP)
        return kNeighbourOther;
    return kNeighbourDynamic;
}

bool ParseNeighbour(const ndmsg& msg, const TAttrs& attrs, TNeighbourRow& row)
{
    // Entries without an IPv4 destination are skipped.
    if (msg.ndm_family != AF_INET || !attrs.GetIp(NDA_DST, row.ip))
        return false;
    row.ifIndex = static_cast<u32>(msg.ndm_ifindex);
    row.type = NeighbourType(msg.ndm_state);
    // A link-layer address of any other length is ignored, leaving row.mac as it was.
    if (const Netlink::TAttr* mac = attrs.Find(NDA_LLADDR); mac && mac->len == sizeof row.mac)
        std::memcpy(row.mac, mac->data, sizeof row.mac);
    return true;
}

} // namespace

int TLinuxNetworkTables::ReadRoutes(std::vector<TRouteRow>& rows)
{
    // Route, address and neighbour dumps ask for IPv4 only; the link dump asks for AF_UNSPEC.
    return Dump(RTM_GETROUTE, RTM_NEWROUTE, &rtmsg::rtm_family, AF_INET, rows, ParseRoute);
}

int TLinuxNetworkTables::RouteTo(u32 dest, TRouteRow& row)
{
    // The kernel is asked which route it would use for dest; TRouteAnswer collects the reply and
    // Result combines it with the exchange error.
    Netlink::TRouteAnswer answer;
    const int error =
        Netlink::Exchange(Netlink::RouteQuestion(dest), [&](const TMessage& message) { answer.Take(message); });
    return answer.Result(error, row);
}

int TLinuxNetworkTables::ReadAddresses(std::vector<TAddressRow>& rows)
{
    return Dump(RTM_GETADDR, RTM_NEWADDR, &ifaddrmsg::ifa_family, AF_INET, rows, ParseAddress);
}

int TLinuxNetworkTables::ReadInterfaces(std::vector<TInterfaceRow>& rows)
{
    return Dump(RTM_GETLINK, RTM_NEWLINK, &ifinfomsg::ifi_family, AF_UNSPEC, rows, ParseLink);
}

int TLinuxNetworkTables::ReadNeighbours(std::vector<TNeighbourRow>& rows)
{
    return Dump(RTM_GETNEIGH, RTM_NEWNEIGH, &ndmsg::ndm_family, AF_INET, rows, ParseNeighbour);
}

int TLinuxNetworkTables::DeleteNeighbour(const TNeighbourRow& row)
{
    // An entry is named by interface index and IPv4 destination; NLM_F_ACK asks the kernel to
    // confirm, so a failure comes back as an error.
    ndmsg request{};
    request.ndm_family = AF_INET;
    request.ndm_ifindex = static_cast<int>(row.ifIndex);
    Netlink::TRequest del(RTM_DELNEIGH, NLM_F_ACK, request);
    u8 dest[4];
    // The destination goes into the attribute in network byte order.
    PutBE32(dest, row.ip);
    del.AddAttr(NDA_DST, dest, sizeof dest);
    const int error = Netlink::Exchange(del, [](const TMessage&) {});
    // An entry that went away meanwhile is as good as deleted.
    return Netlink::ToNetError(error == ENOENT ? 0 : error);
}

void InstallLinuxNetworkTables()
{
    // A function-local static gives one instance, alive until the process exits, for the
    // registration to point to.
    static TLinuxNetworkTables tables;
    SetNetworkTables(&tables);
}

} // namespace Vesk
