/*
 * Turns the virtual methods of the one installed TNetworkTables into the free functions of the
 * header. The pointer is stored as given and never deleted here, so whoever installs it must keep
 * the object alive while it is set. Reads go through ReadTable, and through AppendTable where the
 * caller's list must keep its earlier rows on failure.
 */
#include "protocol/VeskNetTables.h"

#include <algorithm>

namespace Vesk {

namespace {

TNetworkTables* g_tables = nullptr;

// Reads one table into a scratch list so that a failed read leaves the
// caller's list as it was.
template <typename Row>
int ReadTable(int (TNetworkTables::*read)(std::vector<Row>&), std::vector<Row>& rows)
{
    if (!g_tables)
        return kNetNotSupported;
    // Clearing here means a reader that appends some rows before failing still leaves rows empty.
    rows.clear();
    const int error = (g_tables->*read)(rows);
    if (error != kNetOk)
        rows.clear();
    return error;
}

template <typename Row>
int AppendTable(int (TNetworkTables::*read)(std::vector<Row>&), std::vector<Row>& out)
{
    std::vector<Row> rows;
    const int error = ReadTable(read, rows);
    // On an error rows is empty, so out gains nothing.
    out.insert(out.end(), rows.begin(), rows.end());
    return error;
}

} // namespace

int TNetworkTables::RouteTo(u32, TRouteRow&) { return kNetNotSupported; }

void SetNetworkTables(TNetworkTables* tables) { g_tables = tables; }

TNetworkTables* GetNetworkTables() { return g_tables; }

int GetRouteTable(std::vector<TRouteRow>& rows) { return AppendTable(&TNetworkTables::ReadRoutes, rows); }

int GetRouteTo(u32 dest, TRouteRow& row)
{
    if (!g_tables)
        return kNetNotSupported;
    TRouteRow found;
    const int error = g_tables->RouteTo(dest, found);
    if (error == kNetOk)
        row = found;
    return error;
}

bool GetDefaultRoute(TRouteRow& row)
{
    std::vector<TRouteRow> rows;
    if (ReadTable(&TNetworkTables::ReadRoutes, rows) != kNetOk)
        return false;
    const auto found = std::find_if(rows.begin(), rows.end(), [](const TRouteRow& r) { return r.dest == 0; });
    if (found == rows.end())
        return false;
    row = *found;
    return true;
}

int GetLocalAddresses(std::vector<TIpMask>& list)
{
    TRouteRow route;
    // Without a default route every valid address is appended in system order. The list is never
    // cleared, so earlier entries stay.
    const bool hasDefault = GetDefaultRoute(route);
    std::vector<TAddressRow> rows;
    if (const int error = ReadTable(&TNetworkTables::ReadAddresses, rows); error != kNetOk)
        return error;
    for (const TAddressRow& row : rows) {
        if (!IsValidHostIp(row.address))
            continue;
        const TIpMask entry{row.address, row.mask};
        // Each such address goes to the very front, so several addresses on the default-route
        // interface end up in the reverse of system order.
        if (hasDefault && row.ifIndex == route.ifIndex)
            list.insert(list.begin(), entry);
        else
            list.push_back(entry);
    }
    return kNetOk;
}

int GetInterfaceTable(std::vector<TInterfaceRow>& rows)
{
    return AppendTable(&TNetworkTables::ReadInterfaces, rows);
}

int FlushArpEntries(const std::vector<u32>& ips, bool includeStatic)
{
    std::vector<TNeighbourRow> rows;
    if (const int error = ReadTable(&TNetworkTables::ReadNeighbours, rows); error != kNetOk)
        return error;
    int result = kNetOk;
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        if (std::find(ips.begin(), ips.end(), it->ip) == ips.end())
            continue;
        if (it->type == kNeighbourStatic && !includeStatic)
            continue;
        // ReadTable succeeded, so g_tables is non-null here.
        const int error = g_tables->DeleteNeighbour(*it);
        // Only the first error met in this reverse walk is kept; later deletions are still tried.
        if (result == kNetOk)
            result = error;
    }
    return result;
}

} // namespace Vesk
