// The computer's network tables read from the Linux kernel over routing
// netlink; no shell and no privilege needed to read. Deleting a neighbour
// entry needs CAP_NET_ADMIN, without which it answers kNetAccessDenied.
#pragma once

#include "protocol/VeskNetTables.h"

namespace Vesk {

class TLinuxNetworkTables : public TNetworkTables {
public:
    // IPv4 routes of the main table.
    int ReadRoutes(std::vector<TRouteRow>& rows) override;
    // Asks the kernel as `ip route get` does: rules and every table count.
    int RouteTo(u32 dest, TRouteRow& row) override;
    int ReadAddresses(std::vector<TAddressRow>& rows) override;
    int ReadInterfaces(std::vector<TInterfaceRow>& rows) override;
    int ReadNeighbours(std::vector<TNeighbourRow>& rows) override;
    int DeleteNeighbour(const TNeighbourRow& row) override;
};

// Makes the Linux tables the ones the protocol layer uses; called at start.
void InstallLinuxNetworkTables();

} // namespace Vesk
