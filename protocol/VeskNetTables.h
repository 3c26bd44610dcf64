// The computer's own network tables: routes, local addresses, adapters and
// the ARP cache. The algorithms live here; the operating system is reached
// through TNetworkTables, which the platform layer implements (and tests
// replace with fixed tables).
#pragma once

#include "protocol/VeskAddress.h"

#include <string>
#include <vector>

namespace Vesk {

// Route types: a route to a directly attached network, or through a gateway.
inline constexpr u32 kRouteDirect = 3;
inline constexpr u32 kRouteIndirect = 4;

// Addresses in host order.
struct TRouteRow {
    u32 dest = 0;
    u32 mask = 0;
    u32 policy = 0;
    u32 nextHop = 0;
    u32 ifIndex = 0;
    u32 type = 0;
    u32 proto = 0;
    u32 age = 0;
    u32 nextHopAs = 0;
    i32 metric1 = 0;
    i32 metric2 = -1;
    i32 metric3 = -1;
    i32 metric4 = -1;
    i32 metric5 = -1;
};

// Interface types and states use the standard interface MIB numbers.
inline constexpr u32 kIfTypeOther = 1;
inline constexpr u32 kIfTypeEthernet = 6;
inline constexpr u32 kIfTypeLoopback = 24;
inline constexpr u32 kIfStatusUp = 1;
inline constexpr u32 kIfStatusDown = 2;

struct TInterfaceRow {
    std::string name;
    u32 index = 0;
    u32 type = 0;
    u32 mtu = 0;
    u32 speed = 0;
    u32 physAddrLen = 0; // 0 when the adapter has no hardware address
    u8 physAddr[8] = {};
    u32 adminStatus = 0;
    u32 operStatus = 0;
};

struct TAddressRow {
    u32 address = 0;
    u32 mask = 0;
    u32 ifIndex = 0;
};

// Neighbour (ARP) entry types, as in the standard address translation table.
inline constexpr u32 kNeighbourOther = 1;
inline constexpr u32 kNeighbourInvalid = 2;
inline constexpr u32 kNeighbourDynamic = 3;
inline constexpr u32 kNeighbourStatic = 4;

struct TNeighbourRow {
    u32 ip = 0;
    u32 ifIndex = 0;
    u8 mac[6] = {};
    u32 type = 0; // kNeighbourStatic for a permanent entry
};

// Error codes of the table functions.
enum : int {
    kNetOk = 0,
    kNetAccessDenied = 5,
    kNetNotSupported = 50,
    kNetFailed = 31,
    kNetNoRoute = 65, // the system has no route to the address asked for
};

// Each Read appends the table's rows in the operating system's order and
// returns kNetOk or an error code; DeleteNeighbour removes one entry.
// RouteTo gives the route the system would take towards one address, after
// its policy rules and all its tables, or kNetNoRoute; tables that cannot
// answer that keep the default, kNetNotSupported.
class TNetworkTables {
public:
    virtual ~TNetworkTables() = default;
    virtual int ReadRoutes(std::vector<TRouteRow>& rows) = 0;
    virtual int RouteTo(u32 dest, TRouteRow& row);
    virtual int ReadAddresses(std::vector<TAddressRow>& rows) = 0;
    virtual int ReadInterfaces(std::vector<TInterfaceRow>& rows) = 0;
    virtual int ReadNeighbours(std::vector<TNeighbourRow>& rows) = 0;
    virtual int DeleteNeighbour(const TNeighbourRow& row) = 0;
};

// Installs the platform's tables; without any, every read fails.
void SetNetworkTables(TNetworkTables* tables);
TNetworkTables* GetNetworkTables();

// The functions below return kNetOk or an error code (kNetNotSupported when no
// tables are installed); on an error the output holds what came before.

// Appends the IPv4 routes in the system's order.
int GetRouteTable(std::vector<TRouteRow>& rows);
// The route a packet to dest would take (nextHop 0 when dest is on a directly
// attached network or is this computer's own): kNetOk, kNetNoRoute or an
// error; on anything but kNetOk row is left as it was.
int GetRouteTo(u32 dest, TRouteRow& row);
// The first route whose destination is 0.0.0.0; false when there is none.
bool GetDefaultRoute(TRouteRow& row);
// Adds the valid local addresses with their masks, those of the default-route
// interface at the front.
int GetLocalAddresses(std::vector<TIpMask>& list);
// Appends one row per network adapter.
int GetInterfaceTable(std::vector<TInterfaceRow>& rows);
// Removes the ARP entries of the given addresses; static entries only when
// includeStatic is true. Every matching entry is tried; the first failure is
// returned.
int FlushArpEntries(const std::vector<u32>& ips, bool includeStatic);

} // namespace Vesk
