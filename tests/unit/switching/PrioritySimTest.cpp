// QoS of every form, IGMP snooping and LLDP against the simulated switch.
#include "tests/unit/switching/SwitchingSimFixture.h"
#include "protocol/features/VeskIgmp.h"
#include "protocol/features/VeskLldp.h"
#include "protocol/features/VeskQos2.h"

namespace VeskTest {
namespace {

using PrioritySim = SwitchingSim;

// First-form QoS on page-set 0: mode, CoS map with port priorities, per-port queues and the ToS
// map, each set and read back.
TEST_F(PrioritySim, FirstFormQos)
{
    TDevice* d = Ready(pageSet0);
    ASSERT_EQ(RunGet<TSessionQosGet>(d), kStatusOk);
    auto* mode = new TSessionQosSet();
    // The second value is the priority type, read back as 4.
    mode->SetData({1, 4});
    EXPECT_EQ(RunFor(kCmdQosSet, mode, d), kStatusOk);
    EXPECT_EQ(GetProperty<TPropertyQos>(d)->priorityType, 4u);

    ASSERT_EQ(RunGet<TSessionQosCosGet>(d), kStatusOk);
    // The first eight bytes fill the priority map and the next eight the port priorities. With a
    // count of 8, byte 0 (3) lands in priorityMap[0] and byte 8 (7) in portPriorities[0].
    const u8 cos[16] = {3, 3, 2, 2, 1, 1, 0, 0, 7, 6, 5, 4, 3, 2, 1, 0};
    auto* cosSet = new TSessionQosCosSet();
    cosSet->SetData(cos, 8);
    EXPECT_EQ(RunFor(kCmdQosCosSet, cosSet, d), kStatusOk);
    EXPECT_EQ(GetProperty<TPropertyQosCos>(d)->priorityMap[0], 3u);
    EXPECT_EQ(GetProperty<TPropertyQosCos>(d)->portPriorities.at(0), 7u);

    // One queue per port for all eight ports. The property reads back as a u32 vector in port
    // order.
    const u8 queues[8] = {0, 1, 2, 3, 0, 1, 2, 3};
    auto* portSet = new TSessionQosPortSet();
    portSet->SetData(queues, 8);
    EXPECT_EQ(RunFor(kCmdQosPortSet, portSet, d), kStatusOk);
    EXPECT_EQ(GetProperty<TPropertyQosPort>(d)->entries, (std::vector<u32>{0, 1, 2, 3, 0, 1, 2, 3}));

    // Only ToS entry 63 is set. The rest keep the record's initial values.
    TQosTosRecord tos;
    tos.map[63] = 1;
    auto* tosSet = new TSessionQosTosSet();
    tosSet->SetData(tos);
    EXPECT_EQ(RunFor(kCmdQosTosSet, tosSet, d), kStatusOk);
    EXPECT_EQ(GetProperty<TPropertyQosTos>(d)->map[63], 1u);
}

// Page-set 3 (twelve ports) takes the second QoS form for mode, CoS, port and ToS, and a third
// form for CoS.
TEST_F(PrioritySim, SecondFormQosAndThirdFormCos)
{
    TDevice* d = Ready(pageSet3);
    auto* mode = new TSessionQos2Set();
    // Mode 3 with the second part value-initialised.
    mode->SetData({3, {}});
    EXPECT_EQ(RunFor(kCmdQos2Set, mode, d), kStatusOk);
    EXPECT_EQ(GetProperty<TPropertyQos2>(d)->mode, 3u);

    auto* cos2 = new TSessionQos2CosSet();
    // Eight CoS values. Entry 0 reads back as 3.
    cos2->SetData({{3, 2, 1, 0, 3, 2, 1, 0}});
    EXPECT_EQ(RunFor(kCmdQos2CosSet, cos2, d), kStatusOk);
    EXPECT_EQ(GetProperty<TPropertyQos2Cos>(d)->map[0], 3u);

    // Twelve port priorities, all 8 except port 0. The last one, index 11, is checked.
    std::vector<u8> priorities(12, 8);
    priorities[0] = 0;
    auto* port2 = new TSessionQos2PortSet();
    port2->SetData(priorities.data(), 12);
    EXPECT_EQ(RunFor(kCmdQos2PortSet, port2, d), kStatusOk);
    EXPECT_EQ(GetProperty<TPropertyQos2Port>(d)->entries.at(11), 8u);

    TQosTosRecord tos;
    tos.map[0] = 7;
    auto* tos2 = new TSessionQos2TosSet();
    tos2->SetData(tos);
    EXPECT_EQ(RunFor(kCmdQos2TosSet, tos2, d), kStatusOk);
    EXPECT_EQ(GetProperty<TPropertyQos2Tos>(d)->map[0], 7u);

    // The page-set 3 model answers the CoS codes with the map alone.
    ASSERT_EQ(RunGet<TSessionQos3CosGet>(d), kStatusOk);
    // The third-form set reports under kCmdQosCosSet, the first form's code, which RunFor looks
    // for below.
    auto* cos3 = new TSessionQos3CosSet();
    // Entries 4 to 7 become 3, so map[7], the last of the eight, reads back as 3.
    cos3->SetData({{0, 0, 0, 0, 3, 3, 3, 3}});
    EXPECT_EQ(RunFor(kCmdQosCosSet, cos3, d), kStatusOk);
    EXPECT_EQ(GetProperty<TPropertyQos3Cos>(d)->valid, 1);
    EXPECT_EQ(GetProperty<TPropertyQos3Cos>(d)->map[7], 3);
}

// Page-set 1 runs both IGMP forms, both IGMP group tables and LLDP, each set followed by a
// read-back.
TEST_F(PrioritySim, IgmpAndLldp)
{
    TDevice* d = Ready(pageSet1);
    ASSERT_EQ(RunGet<TSessionIgmpGet>(d), kStatusOk);
    auto* set = new TSessionIgmpSet();
    // Snooping goes off and query mode goes to 1, in that order.
    set->SetData({0, 1});
    EXPECT_EQ(RunFor(kCmdIgmpSet, set, d), kStatusOk);
    EXPECT_EQ(GetProperty<TPropertyIgmp>(d)->snooping, 0);
    EXPECT_EQ(GetProperty<TPropertyIgmp>(d)->queryMode, 1);

    auto* set2 = new TSessionIgmp2Set();
    // The third value is the last-member interval, read back as 25.
    set2->SetData({1, 0, 25, 1});
    EXPECT_EQ(RunFor(kCmdIgmp2Set, set2, d), kStatusOk);
    EXPECT_EQ(GetProperty<TPropertyIgmp2>(d)->lastMemberInterval, 25);

    // 70 groups: a full page of 64 and a short one, for both tables.
    ASSERT_EQ(RunGet<TSessionIgmpTable>(d), kStatusOk);
    // The full 70 entries are kept together after the paged read.
    EXPECT_EQ(GetProperty<TPropertyIgmpTable>(d)->entries.size(), 70u);
    ASSERT_EQ(RunGet<TSessionIgmp2Table>(d), kStatusOk);
    // Groups are numbered from 0xEF000001, so entry 69 is 0xEF000046, the last of the short page.
    EXPECT_EQ(GetProperty<TPropertyIgmp2Table>(d)->entries.at(69).group, 0xEF000001u + 69);

    ASSERT_EQ(RunGet<TSessionLldpGet>(d), kStatusOk);
    // The simulated switch starts with an interval of 30.
    EXPECT_EQ(GetProperty<TPropertyLldp>(d)->interval, 30);
    auto* lldp = new TSessionLldpSet();
    // LLDP is turned off and the interval set to 300, and both read back.
    lldp->SetData({0, 300});
    EXPECT_EQ(RunFor(kCmdLldpSet, lldp, d), kStatusOk);
    EXPECT_EQ(GetProperty<TPropertyLldp>(d)->enabled, 0);
    EXPECT_EQ(GetProperty<TPropertyLldp>(d)->interval, 300);
}

} // namespace
} // namespace VeskTest
