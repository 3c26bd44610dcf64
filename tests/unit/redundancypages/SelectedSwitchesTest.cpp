// Two switches of one model selected (a click on the first, a Ctrl+click on
// the second): Apply on a redundancy page gives both what the page shows of
// the first, touched or not; only what the page does not show (a port named
// "Port.XX", a port outside the member ports, record bytes no control shows)
// stays each switch's own.
#include "tests/unit/redundancypages/PageFixture.h"

#include "tests/sim/SimRedundancy.h"
#include "tests/sim/SimSwitching.h"

#include "protocol/features/VeskRedundancyCRing.h"
#include "protocol/features/VeskRedundancyFastRecovery.h"
#include "protocol/features/VeskRedundancyRing.h"
#include "protocol/features/VeskRedundancyRstp.h"
#include "protocol/features/VeskRedundancyTarnspan.h"

#include <algorithm>
#include <array>
#include <functional>
#include <ostream>
#include <vector>

namespace RedundancyPagesTest::SelectedSwitches {
namespace {

using namespace VeskSim;

using TValues = std::vector<long long>;
using TView = std::function<TValues(TSimSwitch&)>;

struct TCase {
    const char* name;
    int pageSetType;
    const char* path;
    Vesk::u16 set;
    // The first form's ring changes go out a second apart.
    bool paced;
    // Gives the two switches other values in what the page shows, and in
    // what it does not show where the page has such values.
    std::function<void(TSimSwitch& a, TSimSwitch& b)> setUp;
    TView shown;
    TView hidden; // empty when the page shows every value it sends
};

void PrintTo(const TCase& c, std::ostream* out) { *out << c.name; }

template <class Container>
TValues Slice(const Container& values, std::size_t first, std::size_t last)
{
    return TValues(values.begin() + static_cast<std::ptrdiff_t>(first),
                   values.begin() + static_cast<std::ptrdiff_t>(last));
}

void SetRstp(TSimSwitch& sw, u8 enabled, u16 priority, u8 age, u8 hello, u8 delay, u32 cost, u8 portPriority, u8 flags)
{
    TSimRstpState& s = sw.State<TSimRstpState>();
    s.enabled = enabled;
    s.bridgePriority = priority;
    s.maxAge = age;
    s.helloTime = hello;
    s.forwardDelay = delay;
    for (std::size_t i = 0; i < s.ports.size(); ++i)
        s.ports[i] = {cost + static_cast<u32>(i), portPriority, flags, static_cast<u8>(flags & 1),
                      static_cast<u8>(~flags & 1)};
}

// The bridge and every port, but the port the first switch names "Port.XX"
// when `skip` is that port's index.
TValues RstpValues(TSimSwitch& sw, int skip)
{
    const TSimRstpState& s = sw.State<TSimRstpState>();
    TValues values = {s.enabled, s.bridgePriority, s.maxAge, s.helloTime, s.forwardDelay};
    for (std::size_t i = 0; i < s.ports.size(); ++i)
        if (static_cast<int>(i) != skip)
            values.insert(values.end(), {s.ports[i].pathCost, s.ports[i].priority, s.ports[i].adminP2P,
                                         s.ports[i].adminEdge, s.ports[i].adminNonStp});
    return values;
}

// The record's bytes 0 to 24; the ring port mask after them stays.
void Put(std::array<u8, 29>& head, const std::array<u8, 25>& bytes)
{
    std::copy(bytes.begin(), bytes.end(), head.begin());
}

TValues RstpPort(TSimSwitch& sw, std::size_t port)
{
    const TSimRstpPort& p = sw.State<TSimRstpState>().ports.at(port);
    return {p.pathCost, p.priority, p.adminP2P, p.adminEdge, p.adminNonStp};
}

// The first switch's Tarnspan member ports: indexes 1, 2 and 5.
constexpr u32 kMembers = 1u << 1 | 1u << 2 | 1u << 5;

const TCase kCases[] = {
    // The first switch has no control port (0xFF): it goes back as read.
    {"RedundantRing", 0, "Redundancy/Redundant Ring", Vesk::kCmdRedundancyRingSet, true,
     [](TSimSwitch& a, TSimSwitch& b) {
         a.State<TSimRingState>().bytes = {1, 1, 2, 3, 1, 0xFF, 5, 1, 6, 0, 0, 0};
         b.State<TSimRingState>().bytes = {0, 0, 6, 7, 0, 1, 0, 0, 4, 0, 0, 0};
     },
     [](TSimSwitch& sw) { return Slice(sw.State<TSimRingState>().bytes, 0, 9); }, nullptr},
    {"TarnloopOfTheThirdForm", 3, "Protocol/Tarnloop", Vesk::kCmdRedundancyRingSet, false,
     [](TSimSwitch& a, TSimSwitch& b) {
         a.State<TSimRingState>().bytes = {1, 0, 0, 1, 1, 2, 3, 1, 4, 1, 5, 6};
         b.State<TSimRingState>().bytes = {0, 1, 7, 8, 0, 9, 2, 0, 3, 0, 4, 5};
     },
     [](TSimSwitch& sw) { return Slice(sw.State<TSimRingState>().bytes, 0, 12); }, nullptr},
    // Bytes 21 to 24 are shown by no control.
    {"TarnloopWithCentralRings", 4, "Protocol/Tarnloop", Vesk::kCmdRedundancyCRingSet, false,
     [](TSimSwitch& a, TSimSwitch& b) {
         // The ring, coupling and homing; central rings 1 to 4: on or off,
         // first ports, second ports; bytes 21 to 24.
         Put(a.State<TSimCRingState>().head,
             {1, 1, 4, 5, 0, 6, 7, 0, 8, 1, 0, 0, 0, 10, 0, 0, 0, 11, 0, 0, 0, 1, 0x22, 0x33, 0x44});
         Put(b.State<TSimCRingState>().head,
             {0, 0, 1, 2, 0, 3, 9, 0, 12, 0, 1, 0, 0, 0, 13, 0, 0, 0, 14, 0, 0, 0, 0x55, 0x66, 0x77});
     },
     [](TSimSwitch& sw) { return Slice(sw.State<TSimCRingState>().head, 0, 21); },
     [](TSimSwitch& sw) { return Slice(sw.State<TSimCRingState>().head, 21, 25); }},
    {"FastRecovery", 0, "Redundancy/Fast Recovery Mode", Vesk::kCmdRedundancyFastRecoverySet, false,
     [](TSimSwitch& a, TSimSwitch& b) {
         a.State<TSimFastRecoveryState>().active = 1;
         a.State<TSimFastRecoveryState>().priorities = {1, 0, 2, 0, 3, 0, 0, 4};
         b.State<TSimFastRecoveryState>().priorities = {0, 5, 0, 6, 0, 7, 8, 0};
     },
     [](TSimSwitch& sw) {
         const TSimFastRecoveryState& s = sw.State<TSimFastRecoveryState>();
         TValues values = {s.active};
         values.insert(values.end(), s.priorities.begin(), s.priorities.end());
         return values;
     },
     nullptr},
    // The first switch names its third port "Port.XX": it has no row.
    {"RstpSettings", 0, "Redundancy/RSTP Settings", Vesk::kCmdRedundancyRstpSet, false,
     [](TSimSwitch& a, TSimSwitch& b) {
         SetRstp(a, 1, 8192, 22, 3, 16, 1000, 16, 1);
         SetRstp(b, 0, 4096, 30, 2, 20, 5000, 32, 2);
         a.State<TSimPortsState>().names[2] = "Port.XX";
     },
     [](TSimSwitch& sw) { return RstpValues(sw, 2); }, [](TSimSwitch& sw) { return RstpPort(sw, 2); }},
    {"RstpOfTheThirdForm", 3, "Protocol/RSTP", Vesk::kCmdRedundancyRstpSet, false,
     [](TSimSwitch& a, TSimSwitch& b) {
         SetRstp(a, 1, 8192, 22, 3, 16, 1000, 16, 1);
         SetRstp(b, 0, 4096, 30, 2, 20, 5000, 32, 2);
     },
     [](TSimSwitch& sw) { return RstpValues(sw, -1); }, nullptr},
    // Only the first switch's member ports have rows.
    {"Tarnspan", 4, "Protocol/Tarnspan", Vesk::kCmdRedundancyTarnspanSet, false,
     [](TSimSwitch& a, TSimSwitch& b) {
         TSimTarnspanState& ta = a.State<TSimTarnspanState>();
         ta.root = 1;
         ta.portMask = kMembers;
         ta.enableMask = 1u << 2 | 1u << 9;
         TSimTarnspanState& tb = b.State<TSimTarnspanState>();
         tb.root = 2;
         tb.enableMask = 1u << 1 | 1u << 5 | 1u << 7 | 1u << 20;
     },
     [](TSimSwitch& sw) {
         const TSimTarnspanState& s = sw.State<TSimTarnspanState>();
         return TValues{s.root, s.enableMask & kMembers};
     },
     [](TSimSwitch& sw) { return TValues{sw.State<TSimTarnspanState>().enableMask & ~kMembers}; }},
};

class RedundancySelectedSwitches : public PageTest, public testing::WithParamInterface<TCase> {};

TEST_P(RedundancySelectedSwitches, ApplyGivesEveryOneWhatThePageShowsOfTheFirst)
{
    const TCase& c = GetParam();
    TSimSwitch& a = AddSwitch(c.pageSetType);
    TSimSwitch& b = AddSwitch(c.pageSetType);
    c.setUp(a, b);
    const TValues shownA = c.shown(a);
    ASSERT_NE(c.shown(b), shownA);
    const TValues hiddenA = c.hidden ? c.hidden(a) : TValues();
    const TValues hiddenB = c.hidden ? c.hidden(b) : TValues();
    if (c.hidden) {
        ASSERT_NE(hiddenA, hiddenB);
    }
    ASSERT_TRUE(Open({&a, &b}, c.path));

    Click("m_Apply");
    if (c.paced) {
        w.Idle(1200);
        ASSERT_TRUE(w.Settle()) << w.Error();
    }
    EXPECT_EQ(TakeBoxes(), std::vector<QString>{});
    EXPECT_EQ(a.RequestCount(c.set), 1u);
    EXPECT_EQ(b.RequestCount(c.set), 1u);
    EXPECT_EQ(c.shown(b), shownA);
    EXPECT_EQ(c.shown(a), shownA) << "the shown switch gets back what it gave";
    if (c.hidden) {
        EXPECT_EQ(c.hidden(b), hiddenB) << "what the page does not show stays the switch's own";
        EXPECT_EQ(c.hidden(a), hiddenA);
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, RedundancySelectedSwitches, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<TCase>& named) { return std::string(named.param.name); });

} // namespace
} // namespace RedundancyPagesTest::SelectedSwitches
