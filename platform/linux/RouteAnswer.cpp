#include "platform/linux/RouteAnswer.h"

#include <linux/rtnetlink.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace Vesk::Netlink {

namespace {

// Route types the kernel resolves to "no way there".
bool IsNoRouteType(unsigned char type)
{
    return type == RTN_UNREACHABLE || type == RTN_PROHIBIT || type == RTN_BLACKHOLE || type == RTN_THROW;
}

// The errors a route question gets when the lookup ends at no route: none at
// all, or an unreachable, prohibit or blackhole route. Reading routes needs no
// privilege and the question is well formed, so EACCES and EINVAL come from
// those routes and not from the request.
bool IsNoRouteError(int error)
{
    return error == ENETUNREACH || error == EHOSTUNREACH || error == EACCES || error == EINVAL;
}

} // namespace

void ReadRoute(const rtmsg& msg, const TAttrs& attrs, TRouteRow& row)
{
    attrs.GetIp(RTA_DST, row.dest);
    row.mask = PrefixToMask(msg.rtm_dst_len);
    attrs.GetIp(RTA_GATEWAY, row.nextHop);
    attrs.GetU32(RTA_OIF, row.ifIndex);
    // A route over several paths: the first path stands for it.
    if (const TAttr* paths = attrs.Find(RTA_MULTIPATH); paths && paths->len >= sizeof(rtnexthop)) {
        rtnexthop hop;
        std::memcpy(&hop, paths->data, sizeof hop);
        if (!row.ifIndex)
            row.ifIndex = static_cast<u32>(hop.rtnh_ifindex);
        const std::size_t hopLen = std::min<std::size_t>(hop.rtnh_len, paths->len);
        const std::size_t skip = TMessage::Align(sizeof hop);
        if (!row.nextHop && hopLen > skip)
            TAttrs(paths->data + skip, hopLen - skip).GetIp(RTA_GATEWAY, row.nextHop);
    }
    row.type = row.nextHop ? kRouteIndirect : kRouteDirect;
    row.proto = msg.rtm_protocol;
    u32 priority = 0;
    attrs.GetU32(RTA_PRIORITY, priority);
    row.metric1 = static_cast<i32>(priority);
}

TRequest RouteQuestion(u32 dest)
{
    rtmsg fixed{};
    fixed.rtm_family = AF_INET;
    fixed.rtm_dst_len = 32;
    TRequest request(RTM_GETROUTE, NLM_F_ACK, fixed);
    u8 address[4];
    PutBE32(address, dest);
    request.AddAttr(RTA_DST, address, sizeof address);
    return request;
}

void TRouteAnswer::Take(const TMessage& message)
{
    if (m_State != TState::kNone || message.type != RTM_NEWROUTE)
        return;
    rtmsg fixed;
    if (!message.ReadFixed(fixed) || fixed.rtm_family != AF_INET) {
        m_State = TState::kMalformed;
        return;
    }
    if (IsNoRouteType(fixed.rtm_type)) {
        m_State = TState::kNoRoute;
        return;
    }
    const TAttrs attrs = message.Attributes<rtmsg>();
    // The interface is what the dialog shows; a gateway attribute present
    // but cut short must not pass for a direct route.
    u32 ifIndex = 0, gateway = 0;
    if (!attrs.GetU32(RTA_OIF, ifIndex) || ifIndex == 0 ||
        (attrs.Find(RTA_GATEWAY) && !attrs.GetIp(RTA_GATEWAY, gateway))) {
        m_State = TState::kMalformed;
        return;
    }
    TRouteRow row;
    ReadRoute(fixed, attrs, row);
    m_Row = row;
    m_State = TState::kRoute;
}

int TRouteAnswer::Result(int error, TRouteRow& row) const
{
    if (error != 0)
        return IsNoRouteError(error) ? kNetNoRoute : ToNetError(error);
    switch (m_State) {
    case TState::kRoute: row = m_Row; return kNetOk;
    case TState::kNoRoute: return kNetNoRoute;
    default: return kNetFailed; // acknowledged without a usable route message
    }
}

} // namespace Vesk::Netlink
