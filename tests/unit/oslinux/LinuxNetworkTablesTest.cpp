/*
 * Tests the Linux network table reader in two places: first on the running machine, where it only
 * reads, then inside throwaway network namespaces built with the `ip` tool. RunInNamespace
 * unshares a namespace on a thread of its own, so the test's thread keeps its namespace. It builds
 * a fixed set of links, addresses, routes and neighbours and runs the test body there. A failure
 * to set up the namespace becomes a skip, not a failure. The namespace tests run only as root.
 * Their fixture registers its TLinuxNetworkTables with SetNetworkTables for each test and clears
 * it in TearDown.
 */
#include "platform/linux/LinuxNetworkTables.h"

#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sched.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <thread>

namespace {

using namespace Vesk;

// Packs four octets into one host-order value, most significant first: Ip(10, 9, 8, 1) is
// 0x0A090801.
constexpr u32 Ip(u32 a, u32 b, u32 c, u32 d) { return (a << 24) | (b << 16) | (c << 8) | d; }

template <typename Row, typename Pred>
const Row* FindRow(const std::vector<Row>& rows, Pred pred)
{
    const auto it = std::find_if(rows.begin(), rows.end(), pred);
    // The pointer points into `rows`, so it stays valid only while that vector is unchanged.
    return it == rows.end() ? nullptr : &*it;
}

const TInterfaceRow* FindInterface(const std::vector<TInterfaceRow>& rows, const std::string& name)
{
    return FindRow(rows, [&](const TInterfaceRow& r) { return r.name == name; });
}

// No root is needed here. Only loopback facts are checked, because the rest of the tables differs
// from machine to machine.
TEST(LinuxNetworkTables, ReadsThisMachinesTablesWithoutChangingThem)
{
    TLinuxNetworkTables tables;
    std::vector<TInterfaceRow> interfaces;
    ASSERT_EQ(tables.ReadInterfaces(interfaces), kNetOk);
    const TInterfaceRow* lo = FindInterface(interfaces, "lo");
    ASSERT_NE(lo, nullptr);
    EXPECT_GT(lo->index, 0u);
    EXPECT_EQ(lo->type, kIfTypeLoopback);
    EXPECT_EQ(lo->physAddrLen, 0u); // its all-zero address must never match a device

    std::vector<TAddressRow> addresses;
    ASSERT_EQ(tables.ReadAddresses(addresses), kNetOk);
    const auto loopback = [&](const TAddressRow& r) { return r.address == Ip(127, 0, 0, 1) && r.ifIndex == lo->index; };
    EXPECT_NE(FindRow(addresses, loopback), nullptr);

    std::vector<TRouteRow> routes;
    std::vector<TNeighbourRow> neighbours;
    // Routes and neighbours only have to read without error; what they hold depends on the
    // machine.
    EXPECT_EQ(tables.ReadRoutes(routes), kNetOk);
    EXPECT_EQ(tables.ReadNeighbours(neighbours), kNetOk);

    // The kernel's own route to 127.0.1.1: the local table's on lo, whatever
    // the main table holds.
    TRouteRow route;
    ASSERT_EQ(tables.RouteTo(Ip(127, 0, 1, 1), route), kNetOk);
    EXPECT_EQ(route.ifIndex, lo->index);
    EXPECT_EQ(route.nextHop, 0u);
    EXPECT_EQ(route.type, kRouteDirect);
}

// Runs `ip` with the given arguments, never through a shell.
bool RunIp(std::vector<const char*> args)
{
    // execvp takes the program name first and a null entry last; it searches PATH for `ip`.
    args.insert(args.begin(), "ip");
    args.push_back(nullptr);
    const pid_t pid = fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        execvp("ip", const_cast<char* const*>(args.data()));
        // Reached only if exec failed. _exit leaves the child without running the test's code or
        // exit handlers, and 127 reads as a failure in the parent.
        _exit(127);
    }
    int status = 0;
    // True only for a normal exit with status 0; death by a signal or any other status is false.
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Sets or clears CAP_NET_ADMIN in this thread's effective set.
bool SetNetAdmin(bool on)
{
    // Version 3 takes two data structs, 32 capability bits each; pid 0 means the calling thread.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (syscall(SYS_capget, &header, data) != 0)
        return false;
    // CAP_NET_ADMIN is below 32, so its bit lies in the first data struct.
    const u32 bit = 1u << CAP_NET_ADMIN;
    // Only the effective set changes. The bit stays in the permitted set, so it can be raised
    // again afterwards.
    data[0].effective = on ? (data[0].effective | bit) : (data[0].effective & ~bit);
    return syscall(SYS_capset, &header, data) == 0;
}

// Runs body on a thread of its own inside a new network namespace (which goes
// away with the thread): lo up, a veth pair v0 10.9.8.1/24 and v1 10.9.7.1/24,
// the default route over v1, and three neighbours on v0: 10.9.8.2 permanent,
// 10.9.8.3 and 10.9.8.4 dynamic; then the test's own `ip` commands. Returns
// why it could not, or "".
using TIpCommands = std::vector<std::vector<const char*>>;
// `failure` is captured by reference; join() keeps it alive until the thread ends.
std::string RunInNamespace(const std::function<void()>& body, const TIpCommands& more = {})
{
    std::string failure;
    std::thread([&] {
        // unshare moves only the calling thread, and each `ip` forked from it inherits the new
        // namespace.
        if (unshare(CLONE_NEWNET) != 0) {
            failure = std::string("unshare(CLONE_NEWNET) failed: ") + std::strerror(errno);
            return;
        }
        TIpCommands setup = {
            {"link", "set", "lo", "up"},
            {"link", "add", "v0", "type", "veth", "peer", "name", "v1"},
            {"addr", "add", "10.9.8.1/24", "dev", "v0"},
            {"addr", "add", "10.9.7.1/24", "dev", "v1"},
            {"link", "set", "v0", "up"},
            {"link", "set", "v1", "up"},
            {"route", "add", "default", "via", "10.9.7.254", "dev", "v1"},
            {"neigh", "add", "10.9.8.2", "lladdr", "02:00:00:00:00:02", "nud", "permanent", "dev", "v0"},
            {"neigh", "add", "10.9.8.3", "lladdr", "02:00:00:00:00:03", "nud", "stale", "dev", "v0"},
            {"neigh", "add", "10.9.8.4", "lladdr", "02:00:00:00:00:04", "nud", "stale", "dev", "v0"},
        };
        // The test's own commands run after the base setup, so they can use v0, v1 and their
        // addresses.
        setup.insert(setup.end(), more.begin(), more.end());
        for (const auto& args : setup)
            if (!RunIp(args)) {
                // The message names only the first two arguments, e.g. "ip neigh add".
                failure = "could not set up the namespace with ip " + std::string(args[0]) + " " + args[1];
                return;
            }
        // A fatal assertion in the body returns only from the body's lambda; the thread still ends
        // and is joined.
        body();
    }).join();
    return failure;
}

class LinuxNamespace : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Without root, SetNetworkTables is never reached and the test body does not run.
        if (geteuid() != 0)
            GTEST_SKIP() << "creating a network namespace needs root";
        SetNetworkTables(&tables);
    }
    void TearDown() override { SetNetworkTables(nullptr); }

    std::vector<u32> NeighbourIps()
    {
        std::vector<TNeighbourRow> rows;
        EXPECT_EQ(tables.ReadNeighbours(rows), kNetOk);
        std::vector<u32> ips;
        for (const TNeighbourRow& r : rows)
            ips.push_back(r.ip);
        // Sorted so comparisons do not depend on the order the kernel lists entries in.
        std::sort(ips.begin(), ips.end());
        return ips;
    }

    TLinuxNetworkTables tables;
};

TEST_F(LinuxNamespace, ReadsInterfacesAddressesAndRoutes)
{
    const std::string skip = RunInNamespace([&] {
        std::vector<TInterfaceRow> interfaces;
        ASSERT_EQ(GetInterfaceTable(interfaces), kNetOk);
        const TInterfaceRow* v0 = FindInterface(interfaces, "v0");
        const TInterfaceRow* v1 = FindInterface(interfaces, "v1");
        ASSERT_TRUE(v0 && v1);
        EXPECT_EQ(v0->type, kIfTypeEthernet);
        EXPECT_EQ(v0->physAddrLen, 6u);
        EXPECT_EQ(v0->mtu, 1500u);
        EXPECT_EQ(v0->adminStatus, kIfStatusUp);

        std::vector<TRouteRow> routes;
        ASSERT_EQ(GetRouteTable(routes), kNetOk);
        const TRouteRow* connected = FindRow(routes, [](const TRouteRow& r) { return r.dest == Ip(10, 9, 8, 0); });
        ASSERT_NE(connected, nullptr);
        EXPECT_EQ(connected->mask, Ip(255, 255, 255, 0));
        EXPECT_EQ(connected->ifIndex, v0->index);
        EXPECT_EQ(connected->type, kRouteDirect);
        TRouteRow def;
        ASSERT_TRUE(GetDefaultRoute(def));
        EXPECT_EQ(def.nextHop, Ip(10, 9, 7, 254));
        EXPECT_EQ(def.ifIndex, v1->index);
        EXPECT_EQ(def.type, kRouteIndirect);

        std::vector<TIpMask> local;
        ASSERT_EQ(GetLocalAddresses(local), kNetOk);
        const u32 mask = Ip(255, 255, 255, 0);
        EXPECT_EQ(local, (std::vector<TIpMask>{{Ip(10, 9, 7, 1), mask}, {Ip(10, 9, 8, 1), mask}}));
    });
    if (!skip.empty())
        GTEST_SKIP() << skip;
}

// The route a packet would take, as the kernel decides it: a policy rule
// sends 10.50.0.0/16 to a table of its own although the main table holds a
// more specific route, local addresses go over lo, and unreachable,
// prohibit and blackhole routes are no route at all.
TEST_F(LinuxNamespace, RouteToFollowsRulesAndEveryTable)
{
    const TIpCommands routes = {
        {"route", "add", "10.50.1.0/24", "via", "10.9.7.253", "dev", "v1"},
        {"route", "add", "10.50.0.0/16", "via", "10.9.8.254", "dev", "v0", "table", "100"},
        {"rule", "add", "to", "10.50.0.0/16", "lookup", "100"},
        {"route", "add", "unreachable", "10.66.0.0/16"},
        {"route", "add", "prohibit", "10.67.0.0/16"},
        {"route", "add", "blackhole", "10.68.0.0/16"},
    };
    const std::string skip = RunInNamespace(
        [&] {
            std::vector<TInterfaceRow> interfaces;
            ASSERT_EQ(GetInterfaceTable(interfaces), kNetOk);
            const TInterfaceRow* lo = FindInterface(interfaces, "lo");
            const TInterfaceRow* v0 = FindInterface(interfaces, "v0");
            const TInterfaceRow* v1 = FindInterface(interfaces, "v1");
            ASSERT_TRUE(lo && v0 && v1);
            const struct {
                u32 dest;
                int result;
                const TInterfaceRow* itf;
                u32 nextHop;
            } cases[] = {
                {Ip(127, 0, 1, 1), kNetOk, lo, 0},
                {Ip(10, 9, 8, 1), kNetOk, lo, 0}, // this computer's own address
                {Ip(10, 9, 8, 77), kNetOk, v0, 0},
                {Ip(198, 51, 100, 9), kNetOk, v1, Ip(10, 9, 7, 254)},
                {Ip(10, 50, 1, 9), kNetOk, v0, Ip(10, 9, 8, 254)},
                {Ip(10, 66, 1, 1), kNetNoRoute, nullptr, 0},
                {Ip(10, 67, 1, 1), kNetNoRoute, nullptr, 0},
                {Ip(10, 68, 1, 1), kNetNoRoute, nullptr, 0},
            };
            for (const auto& c : cases) {
                TRouteRow route;
                // Preset so the no-route cases prove the row is left untouched; they expect 999.
                route.ifIndex = 999;
                EXPECT_EQ(GetRouteTo(c.dest, route), c.result) << IpToString(c.dest);
                EXPECT_EQ(route.ifIndex, c.itf ? c.itf->index : 999u) << IpToString(c.dest);
                EXPECT_EQ(route.nextHop, c.nextHop) << IpToString(c.dest);
            }
            // Without the default route the rest of the world is unreachable.
            ASSERT_TRUE(RunIp({"route", "del", "default"}));
            TRouteRow route;
            EXPECT_EQ(GetRouteTo(Ip(198, 51, 100, 9), route), kNetNoRoute);
        },
        routes);
    if (!skip.empty())
        GTEST_SKIP() << skip;
}

TEST_F(LinuxNamespace, FlushArpEntriesRemovesListedEntriesAndKeepsStaticOnes)
{
    // The three neighbours built by RunInNamespace's setup.
    const u32 permanent = Ip(10, 9, 8, 2), dynamic = Ip(10, 9, 8, 3), unlisted = Ip(10, 9, 8, 4);
    const std::string skip = RunInNamespace([&] {
        std::vector<TNeighbourRow> rows;
        ASSERT_EQ(tables.ReadNeighbours(rows), kNetOk);
        const TNeighbourRow* row = FindRow(rows, [&](const TNeighbourRow& r) { return r.ip == permanent; });
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->type, kNeighbourStatic);
        // The last byte of 02:00:00:00:00:02.
        EXPECT_EQ(row->mac[5], 0x02);
        row = FindRow(rows, [&](const TNeighbourRow& r) { return r.ip == dynamic; });
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->type, kNeighbourDynamic);

        // Without the right to change the cache: an error and nothing removed.
        ASSERT_TRUE(SetNetAdmin(false));
        EXPECT_EQ(FlushArpEntries({permanent, dynamic}, true), kNetAccessDenied);
        ASSERT_TRUE(SetNetAdmin(true));
        // All three are still present after the denied call.
        EXPECT_EQ(NeighbourIps(), (std::vector<u32>{permanent, dynamic, unlisted}));

        EXPECT_EQ(FlushArpEntries({permanent, dynamic}, false), kNetOk);
        EXPECT_EQ(NeighbourIps(), (std::vector<u32>{permanent, unlisted}));
        // With true, the listed permanent entry is removed too.
        EXPECT_EQ(FlushArpEntries({permanent, dynamic}, true), kNetOk);
        EXPECT_EQ(NeighbourIps(), (std::vector<u32>{unlisted}));
    });
    if (!skip.empty())
        GTEST_SKIP() << skip;
}

} // namespace
