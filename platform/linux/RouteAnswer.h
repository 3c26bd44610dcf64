// The kernel's answer to "which route would a packet to this address take":
// a route request for one /32 destination without the dump flag, answered by
// one route message and then the acknowledgement, or by an error alone.
#pragma once

#include "platform/linux/Netlink.h"
#include "protocol/VeskNetTables.h"

#include <linux/rtnetlink.h>

namespace Vesk::Netlink {

// A route message as a row: destination and mask, next hop (the first path's
// of a route over several), interface, type, protocol and priority.
void ReadRoute(const rtmsg& msg, const TAttrs& attrs, TRouteRow& row);

// The acknowledged question for the IPv4 route towards dest.
TRequest RouteQuestion(u32 dest);

class TRouteAnswer {
public:
    // Takes each data message of the answer; the first route message counts.
    void Take(const TMessage& message);
    // The outcome of an exchange that ended with the errno value error:
    // kNetOk with the route in row, kNetNoRoute, or another error code.
    int Result(int error, TRouteRow& row) const;

private:
    enum class TState { kNone, kRoute, kNoRoute, kMalformed };
    TState m_State = TState::kNone;
    TRouteRow m_Row;
};

} // namespace Vesk::Netlink
