// The redundancy features against the simulated switch: read, change, and
// the fresh read that shows the change.
#include "tests/unit/redsec/RedsecFixture.h"
#include "tests/sim/SimRedundancy.h"
#include "protocol/features/VeskRedundancyCRing.h"
#include "protocol/features/VeskRedundancyFastRecovery.h"
#include "protocol/features/VeskRedundancyRstp.h"
#include "protocol/features/VeskRedundancyTarnspan.h"

namespace VeskTest {
namespace {

using RedundancySimTest = RedsecFixture;

TEST_F(RedundancySimTest, ReadChangeReadAgain)
{
    // Each case gets a new simulated switch of a new 8-port model with the case's page set, so no
    // case sees another's settings.
    CheckRoundTrips({
        {"ring", kCmdRedundancyRingGet, [this](TDevice* d) { return RunOn<TSessionRedundancyRingGet>(d); },
         [](TDevice* d) {
             const auto* p = GetProperty<TPropertyRedundancyRing>(d);
             // A fresh simulated switch starts with the ring off and port 1 as second ring port.
             EXPECT_EQ(p->enabled, 0);
             EXPECT_EQ(p->secondRingPort, 1u);
         },
         kCmdRedundancyRingSet,
         [this](TDevice* d) {
             // Ring on, master, ring ports 4 and 5, no coupling, homing mode 1 on port 6.
             return RunOn<TSessionRedundancyRingSet>(d, TRedundancyRingRecord{{1, 1, 4, 5, 0, 0, 0, 1, 6}});
         },
         [](TDevice* d) {
             const auto* p = GetProperty<TPropertyRedundancyRing>(d);
             EXPECT_EQ((std::vector<u32>{p->enabled, p->master, p->firstRingPort, p->secondRingPort, p->homingMode,
                                         p->homingPort}),
                       (std::vector<u32>{1, 1, 4, 5, 1, 6}));
         }},
        {"ring, second form", kCmdRedundancyRingGet,
         [this](TDevice* d) { return RunOn<TSessionRedundancyRing2Get>(d); },
         [](TDevice* d) { EXPECT_EQ(GetProperty<TPropertyRedundancyRing2>(d)->portStates, 0u); },
         kCmdRedundancyRingSet,
         [this](TDevice* d) {
             // The same nine-byte ring record, plus dual ring mode 1 on ports 5 and 6 and a state
             // word of 0. The second form uses the same Get and Set codes as the first, on a model
             // of its own page set.
             return RunOn<TSessionRedundancyRing2Set>(
                 d, TRedundancyRing2Record{{1, 1, 0, 1, 0, 2, 3, 0, 4}, 1, 5, 6, 0});
         },
         [](TDevice* d) {
             const auto* p = GetProperty<TPropertyRedundancyRing2>(d);
             EXPECT_EQ(p->dualRingMode, 1);
             EXPECT_EQ(p->dualRingSecondPort, 6u);
             // The master blocks its second ring port; the rest of the ring forwards.
             EXPECT_EQ(RingPortState(p->portStates, TRingPort::FirstRing), kRingPortForwarding);
             EXPECT_EQ(RingPortState(p->portStates, TRingPort::SecondRing), kRingPortBlocking);
             EXPECT_EQ(RingPortState(p->portStates, TRingPort::DualRingFirst), kRingPortForwarding);
             EXPECT_EQ(RingPortState(p->portStates, TRingPort::Coupling), kRingPortLinkDown);
         },
         VeskSim::kSimRing2PageSet},
        {"RSTP", kCmdRedundancyRstpGet, [this](TDevice* d) { return RunOn<TSessionRedundancyRstpGet>(d); },
         [](TDevice* d) {
             const auto* p = GetProperty<TPropertyRedundancyRstp>(d);
             EXPECT_EQ(p->bridgePriority, 32768u);
             EXPECT_EQ(p->entries.size(), std::size_t(kPorts));
         },
         kCmdRedundancyRstpSet,
         [this](TDevice* d) {
             // Every port gets path cost 20000, priority 128 and P2P 2. Only port 2 differs: cost
             // 200000, priority 64, P2P 1 and edge on.
             std::vector<TRedundancyRstpPortRecord> ports(kPorts, {20000, 128, 2, 0, 0});
             ports[2] = {200000, 64, 1, 1, 0};
             // Bridge priority 4096, max age 30, hello time 1, forward delay 10.
             return RunOn<TSessionRedundancyRstpSet>(d, TRedundancyRstpRecord{1, 4096, 30, 1, 10}, ports.data(),
                                                     kPorts);
         },
         [this](TDevice* d) {
             const auto* p = GetProperty<TPropertyRedundancyRstp>(d);
             EXPECT_EQ(p->bridgePriority, 4096u);
             EXPECT_EQ((std::vector<u32>{p->maxAge, p->helloTime, p->forwardDelay}), (std::vector<u32>{30, 1, 10}));
             EXPECT_EQ(p->entries[2].pathCost, 200000u);
             EXPECT_EQ(p->entries[2].adminEdge, 1);
             // Port 1 keeps the common row, so port 2's row did not spread to the others.
             EXPECT_EQ(p->entries[1].pathCost, 20000u);
             // The information view follows the settings.
             Forget();
             ASSERT_TRUE(RunOn<TSessionRedundancyRstpInfoGet>(d));
             EXPECT_EQ(Reports(), (TReports{{kCmdRedundancyRstpInfoGet, 0}}));
             const auto* info = GetProperty<TPropertyRedundancyRstpInfo>(d);
             // The simulated switch stands alone, so it names itself root with its new priority
             // 4096.
             EXPECT_EQ(info->rootPriority, 4096u);
             EXPECT_EQ(info->rootPort, kRstpThisIsRoot);
             // Port 2's priority of 64 from the change shows in this view too.
             EXPECT_EQ(info->entries.at(2).priority, 64u);
             EXPECT_EQ(info->entries.at(2).state, kRstpStateForwarding);
         }},
        {"fast recovery", kCmdRedundancyFastRecoveryGet,
         [this](TDevice* d) { return RunOn<TSessionRedundancyFastRecoveryGet>(d); },
         [](TDevice* d) { EXPECT_EQ(GetProperty<TPropertyRedundancyFastRecovery>(d)->active, 0); },
         kCmdRedundancyFastRecoverySet,
         [this](TDevice* d) {
             // One priority per port; the read-back lists them in the same order.
             const u8 priorities[kPorts] = {1, 2, 0, 0, 0, 0, 0, 3};
             return RunOn<TSessionRedundancyFastRecoverySet>(d, TRedundancyFastRecoveryRecord{1}, priorities,
                                                             kPorts);
         },
         [](TDevice* d) {
             const auto* p = GetProperty<TPropertyRedundancyFastRecovery>(d);
             EXPECT_EQ(p->active, 1);
             EXPECT_EQ(p->entries, (std::vector<u32>{1, 2, 0, 0, 0, 0, 0, 3}));
         }},
        {"CRing", kCmdRedundancyCRingGet, [this](TDevice* d) { return RunOn<TSessionRedundancyCRingGet>(d); },
         [](TDevice* d) { EXPECT_EQ(GetProperty<TPropertyRedundancyCRing>(d)->ringPortMask, 0xFFu); },
         kCmdRedundancyCRingSet,
         [this](TDevice* d) {
             // Ring on, not master, ring ports 2 and 3; every other field is zero, the ring port
             // mask included.
             TRedundancyCRingRecord r{{1, 0, 2, 3}};
             r.centralRingEnabled[1] = 1;
             r.centralRingFirstPort[1] = 6;
             r.centralRingSecondPort[1] = 7;
             const u8 states[kPorts] = {};
             return RunOn<TSessionRedundancyCRingSet>(d, r, states, kPorts);
         },
         [](TDevice* d) {
             const auto* p = GetProperty<TPropertyRedundancyCRing>(d);
             EXPECT_EQ(p->enabled, 1);
             EXPECT_EQ(p->centralRingEnabled[1], 1);
             EXPECT_EQ(p->centralRingSecondPort[1], 7u);
             EXPECT_EQ(p->ringPortMask, 0xFFu); // the switch's own
             // Ports 2 and 3, the ring ports set above, read state 1, although every state sent
             // was 0.
             EXPECT_EQ(p->entries, (std::vector<u32>{0, 0, 1, 1, 0, 0, 0, 0}));
         },
         4},
        {"Tarnspan", kCmdRedundancyTarnspanGet,
         [this](TDevice* d) { return RunOn<TSessionRedundancyTarnspanGet>(d); },
         [](TDevice* d) { EXPECT_EQ(GetProperty<TPropertyRedundancyTarnspan>(d)->portEnableMask, 0u); },
         kCmdRedundancyTarnspanSet,
         [this](TDevice* d) {
             const u8 states[kPorts] = {};
             // Enable mask 5 sets bits 0 and 2.
             return RunOn<TSessionRedundancyTarnspanSet>(d, TRedundancyTarnspanRecord{kTarnspanRootBackup, 0x05},
                                                         states, kPorts);
         },
         [](TDevice* d) {
             const auto* p = GetProperty<TPropertyRedundancyTarnspan>(d);
             EXPECT_EQ(p->root, kTarnspanRootBackup);
             EXPECT_EQ(p->portEnableMask, 5u);
             // Ports 0 and 2, the bits of mask 5, read state 2; the zero states that were sent do
             // not come back.
             EXPECT_EQ(p->entries, (std::vector<u32>{2, 0, 2, 0, 0, 0, 0, 0}));
         },
         4},
    });
}

} // namespace
} // namespace VeskTest
