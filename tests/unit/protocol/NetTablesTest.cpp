/*
 * Tests the network-table functions against TFakeTables, an in-memory TNetworkTables whose rows
 * and error codes each test sets directly. The fixture installs the fake with SetNetworkTables
 * before each test and removes it afterwards, so every call reads and deletes in the fake's
 * vectors. The tests cover the route table and default route, local addresses ordered by the
 * default-route interface, the interface table, and ARP flushing, including how read and delete
 * errors reach the caller.
 */
#include "protocol/VeskNetTables.h"
#include "tests/fixtures/Ipv4.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace Vesk;

using VeskTest::Ip;

// Fixed tables; a deletion removes the row unless deleteError is set.
class TFakeTables : public TNetworkTables {
public:
    // Each read appends the fake's rows to the caller's vector through Copy, which applies
    // readError.
    int ReadRoutes(std::vector<TRouteRow>& rows) override { return Copy(routes, rows); }
    int ReadAddresses(std::vector<TAddressRow>& rows) override { return Copy(addresses, rows); }
    int ReadInterfaces(std::vector<TInterfaceRow>& rows) override { return Copy(interfaces, rows); }
    int ReadNeighbours(std::vector<TNeighbourRow>& rows) override { return Copy(neighbours, rows); }
    // Logs the IP before checking deleteError, so failed attempts show up in deleted too. On
    // success it removes the rows matching both IP and interface index.
    int DeleteNeighbour(const TNeighbourRow& row) override
    {
        deleted.push_back(row.ip);
        if (deleteError != kNetOk)
            return deleteError;
        std::erase_if(neighbours, [&](const TNeighbourRow& n) { return n.ip == row.ip && n.ifIndex == row.ifIndex; });
        return kNetOk;
    }

    std::vector<TRouteRow> routes;
    std::vector<TAddressRow> addresses;
    std::vector<TInterfaceRow> interfaces;
    std::vector<TNeighbourRow> neighbours;
    int readError = kNetOk; // returned by every read, after a partial copy
    int deleteError = kNetOk;
    // IPs passed to DeleteNeighbour, in call order, whether or not the deletion succeeded.
    std::vector<u32> deleted;

private:
    // Appends rather than replaces. With readError set it appends at most the first row and then
    // fails; for three routes, one row is appended and the error returned. A caller that kept or
    // acted on partial data would show up in the tests.
    template <typename Row>
    int Copy(const std::vector<Row>& from, std::vector<Row>& to)
    {
        if (readError != kNetOk) {
            to.insert(to.end(), from.begin(), from.begin() + std::min<std::ptrdiff_t>(1, std::ssize(from)));
            return readError;
        }
        to.insert(to.end(), from.begin(), from.end());
        return kNetOk;
    }
};

TRouteRow Route(u32 dest, u32 ifIndex)
{
    TRouteRow r;
    r.dest = dest;
    r.ifIndex = ifIndex;
    return r;
}

TNeighbourRow Neighbour(u32 ip, u32 ifIndex, u32 type)
{
    TNeighbourRow n;
    n.ip = ip;
    n.ifIndex = ifIndex;
    n.type = type;
    return n;
}

class NetTables : public ::testing::Test {
protected:
    // SetUp hands over the address of this fixture's member, and TearDown clears it before the
    // fixture is destroyed, so a later test does not reach a destroyed object.
    void SetUp() override { SetNetworkTables(&tables); }
    void TearDown() override { SetNetworkTables(nullptr); }

    // Checks GetLocalAddresses' return code against the expected one and returns whatever list it
    // produced.
    std::vector<TIpMask> LocalAddresses(int expectedError = kNetOk)
    {
        std::vector<TIpMask> list;
        EXPECT_EQ(GetLocalAddresses(list), expectedError);
        return list;
    }

    TFakeTables tables;
};

// With nothing installed, every call returns kNetNotSupported, GetDefaultRoute returns false, and
// the output vectors stay empty.
TEST_F(NetTables, EveryFunctionFailsWithoutInstalledTables)
{
    SetNetworkTables(nullptr);
    std::vector<TRouteRow> routes;
    std::vector<TIpMask> addresses;
    std::vector<TInterfaceRow> interfaces;
    TRouteRow route;
    EXPECT_EQ(GetRouteTable(routes), kNetNotSupported);
    EXPECT_EQ(GetRouteTo(Ip(10, 0, 0, 1), route), kNetNotSupported);
    EXPECT_FALSE(GetDefaultRoute(route));
    EXPECT_EQ(GetLocalAddresses(addresses), kNetNotSupported);
    EXPECT_EQ(GetInterfaceTable(interfaces), kNetNotSupported);
    EXPECT_EQ(FlushArpEntries({Ip(10, 0, 0, 1)}, true), kNetNotSupported);
    EXPECT_TRUE(routes.empty());
    EXPECT_TRUE(addresses.empty());
    EXPECT_TRUE(interfaces.empty());
}

TEST_F(NetTables, RouteTableKeepsSystemOrderAndDefaultIsFirstZeroDestination)
{
    tables.routes = {Route(Ip(10, 0, 0, 0), 1), Route(0, 2), Route(0, 3)};
    std::vector<TRouteRow> rows{Route(Ip(1, 1, 1, 1), 9)};
    ASSERT_EQ(GetRouteTable(rows), kNetOk);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].ifIndex, 9u); // appended after what was there
    EXPECT_EQ(rows[1].dest, Ip(10, 0, 0, 0));
    EXPECT_EQ(rows[3].ifIndex, 3u);

    TRouteRow route;
    ASSERT_TRUE(GetDefaultRoute(route));
    EXPECT_EQ(route.ifIndex, 2u);

    tables.routes.resize(1);
    EXPECT_FALSE(GetDefaultRoute(route));
}

// The fake appends one row before failing, yet every output must stay empty, so callers see a
// table only when it was read whole.
TEST_F(NetTables, FailedReadsReturnTheErrorAndAddNothing)
{
    tables.routes = {Route(0, 1)};
    tables.addresses = {{Ip(10, 0, 0, 1), Ip(255, 0, 0, 0), 1}};
    tables.interfaces = {TInterfaceRow{}};
    tables.readError = kNetFailed;

    std::vector<TRouteRow> routes;
    std::vector<TInterfaceRow> interfaces;
    TRouteRow route;
    EXPECT_EQ(GetRouteTable(routes), kNetFailed);
    EXPECT_EQ(GetInterfaceTable(interfaces), kNetFailed);
    EXPECT_FALSE(GetDefaultRoute(route));
    EXPECT_TRUE(LocalAddresses(kNetFailed).empty());
    EXPECT_TRUE(routes.empty());
    EXPECT_TRUE(interfaces.empty());
}

TEST_F(NetTables, LocalAddressesPutTheDefaultRouteInterfaceFirst)
{
    const u32 mask = Ip(255, 255, 255, 0);
    const TIpMask a{Ip(10, 0, 1, 1), mask}, b{Ip(10, 0, 2, 1), Ip(255, 255, 0, 0)}, c{Ip(10, 0, 2, 2), mask},
        d{Ip(10, 0, 1, 2), mask};
    tables.addresses = {{a.ip, a.mask, 1}, {Ip(127, 0, 0, 1), Ip(255, 0, 0, 0), 2},
                        {b.ip, b.mask, 2}, {0, 0, 2},
                        {c.ip, c.mask, 2}, {0xFFFFFFFFu, mask, 1},
                        {d.ip, d.mask, 1}};

    // Several addresses on the default-route interface: the last of them first.
    tables.routes = {Route(Ip(10, 0, 1, 0), 1), Route(0, 2), Route(0, 1)};
    EXPECT_EQ(LocalAddresses(), (std::vector<TIpMask>{c, b, a, d}));

    // Without a default route: table order, invalid addresses still left out.
    tables.routes.resize(1);
    EXPECT_EQ(LocalAddresses(), (std::vector<TIpMask>{a, b, c, d}));

    // A default route over an interface without addresses changes nothing.
    tables.routes = {Route(0, 7)};
    EXPECT_EQ(LocalAddresses(), (std::vector<TIpMask>{a, b, c, d}));
}

TEST_F(NetTables, InterfaceTableAppendsEveryRow)
{
    TInterfaceRow lo, eth;
    lo.name = "lo";
    lo.index = 1;
    eth.name = "eth0";
    eth.index = 2;
    tables.interfaces = {lo, eth};
    std::vector<TInterfaceRow> rows;
    ASSERT_EQ(GetInterfaceTable(rows), kNetOk);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, "lo");
    EXPECT_EQ(rows[1].index, 2u);
}

// Walking the five rows from last to first: B on interface 2 is deleted although its type is
// invalid, A on interface 2 is deleted, and the unlisted address is passed over. Then B on
// interface 1 is deleted, and static A on interface 1 is deleted only when includeStatic is set.
TEST_F(NetTables, FlushArpEntriesDeletesListedAddressesFromLastToFirst)
{
    const u32 listedA = Ip(10, 0, 0, 5), listedB = Ip(10, 0, 0, 6), other = Ip(10, 0, 0, 7);
    const std::vector<TNeighbourRow> rows = {
        Neighbour(listedA, 1, kNeighbourStatic), Neighbour(listedB, 1, kNeighbourDynamic),
        Neighbour(other, 1, kNeighbourDynamic), Neighbour(listedA, 2, kNeighbourDynamic),
        Neighbour(listedB, 2, kNeighbourInvalid)};
    const struct {
        bool includeStatic;
        std::vector<u32> deleted;
    } cases[] = {
        {false, {listedB, listedA, listedB}},
        {true, {listedB, listedA, listedB, listedA}},
    };
    for (const auto& c : cases) {
        tables.neighbours = rows;
        tables.deleted.clear();
        EXPECT_EQ(FlushArpEntries({listedA, listedB}, c.includeStatic), kNetOk);
        EXPECT_EQ(tables.deleted, c.deleted) << "includeStatic " << c.includeStatic;
        // True when any neighbour still in the fake matches the predicate.
        auto left = [&](auto pred) { return std::ranges::any_of(tables.neighbours, pred); };
        EXPECT_EQ(left([](const TNeighbourRow& n) { return n.type == kNeighbourStatic; }), !c.includeStatic);
        EXPECT_TRUE(left([&](const TNeighbourRow& n) { return n.ip == other; }));
    }
}

TEST_F(NetTables, FlushArpEntriesReportsFailures)
{
    tables.neighbours = {Neighbour(Ip(10, 0, 0, 5), 1, kNeighbourDynamic),
                         Neighbour(Ip(10, 0, 0, 6), 1, kNeighbourDynamic)};

    // Every listed entry is still tried; the failure is not reported as success.
    tables.deleteError = kNetAccessDenied;
    // Both entries are tried, the delete error comes back, and the fake keeps both rows.
    EXPECT_EQ(FlushArpEntries({Ip(10, 0, 0, 5), Ip(10, 0, 0, 6)}, false), kNetAccessDenied);
    EXPECT_EQ(tables.deleted.size(), 2u);
    EXPECT_EQ(tables.neighbours.size(), 2u);

    // A table that cannot be read deletes nothing.
    tables.deleted.clear();
    tables.deleteError = kNetOk;
    tables.readError = kNetFailed;
    EXPECT_EQ(FlushArpEntries({Ip(10, 0, 0, 5)}, true), kNetFailed);
    EXPECT_TRUE(tables.deleted.empty());

    // Nothing listed or an empty cache is no error.
    tables.readError = kNetOk;
    // An empty list and an empty cache both return kNetOk and attempt no deletion.
    EXPECT_EQ(FlushArpEntries({}, true), kNetOk);
    tables.neighbours.clear();
    EXPECT_EQ(FlushArpEntries({Ip(10, 0, 0, 5)}, true), kNetOk);
    EXPECT_TRUE(tables.deleted.empty());
}

} // namespace
