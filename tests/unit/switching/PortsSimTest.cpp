// Ports, rate limits and trunks against the simulated switch: read, change,
// fresh read.
#include "tests/unit/switching/SwitchingSimFixture.h"
#include "protocol/features/VeskPortConfig.h"
#include "protocol/features/VeskPortLimit.h"
#include "protocol/features/VeskPortName.h"
#include "protocol/features/VeskPortTrunk.h"

namespace VeskTest {
namespace {

using PortsSim = SwitchingSim;

// Page-set 0 gives ten names: eight ports then two trunks, as the checks on names[0] ("Port.01")
// and names[9] ("Trunk.02") show. Port status has only the eight port rows.
TEST_F(PortsSim, NamesStatusAndConfiguration)
{
    // Ready fills sw with the simulated switch behind the device it returns.
    VeskSim::TSimSwitch* sw = nullptr;
    TDevice* d = Ready(pageSet0, &sw);
    ASSERT_EQ(RunGet<TSessionPortNameGet>(d), kStatusOk);
    // names is a reference into the device's stored property, not a copy.
    const auto& names = GetProperty<TPropertyPortName>(d)->entries;
    ASSERT_EQ(names.size(), 10u);
    EXPECT_EQ(names[0], "Port.01");
    EXPECT_EQ(names[9], "Trunk.02");
    ASSERT_EQ(RunGet<TSessionPortStatusGet>(d), kStatusOk);
    EXPECT_EQ(GetProperty<TPropertyPortStatus>(d)->entries.size(), 8u);

    ASSERT_EQ(RunGet<TSessionPortConfigGet>(d), kStatusOk);
    // The checks after the set read through this same pointer, so they see what the fresh read
    // after the set wrote into the property.
    const TPropertyPortConfig* config = GetProperty<TPropertyPortConfig>(d);
    EXPECT_EQ(config->count, 10);
    // Each row names its entry first. The checks below read entry 3 back as state 0, speed 5 and
    // security 1, and entry 9 with flow control 2.
    const TPortConfigRow change[] = {{3, 0, 5, 1, 1}, {9, 1, 2, 2, 0}};
    auto* set = new TSessionPortConfigSet();
    set->SetData(change, 2);
    // RunFor clears the reports, runs the session to its end and returns the status of the last
    // report under kCmdPortConfigSet.
    EXPECT_EQ(RunFor(kCmdPortConfigSet, set, d), kStatusOk);
    // The last report is a config read, so the set was followed by a read that refreshed the
    // property.
    ASSERT_EQ(callback.reports.back().command, kCmdPortConfigGet); // the fresh read came after
    EXPECT_EQ(config->valid, 1);
    EXPECT_EQ(config->entries[3].state, 0);
    EXPECT_EQ(config->entries[3].speed, 5);
    EXPECT_EQ(config->entries[3].security, 1);
    EXPECT_EQ(config->entries[9].flowControl, 2);

    // The switch refuses a speed it does not know; the fresh read still comes.
    const TPortConfigRow bad[] = {{1, 1, 9, 0, 0}};
    auto* refused = new TSessionPortConfigSet();
    refused->SetData(bad, 1);
    // Speed 9 is refused, so the set's report carries status 1 instead of kStatusOk.
    EXPECT_EQ(RunFor(kCmdPortConfigSet, refused, d), 1);
    EXPECT_EQ(callback.reports.back().command, kCmdPortConfigGet);
    // Entry 1 keeps speed 0 because the refused row was not applied.
    EXPECT_EQ(config->entries[1].speed, 0);
}

// Tests both rate-limit tables: the first form's eight frame-type/ingress/egress rows, and the
// second form's eight in/out rate pairs.
TEST_F(PortsSim, RateLimitsOfBothForms)
{
    TDevice* d = Ready(pageSet0);
    ASSERT_EQ(RunGet<TSessionPortLimitGet>(d), kStatusOk);
    // This copies the table, so the set sends all eight rows back with only row 2 changed.
    std::vector<TPropertyPortLimitEntry> rows = GetProperty<TPropertyPortLimit>(d)->entries;
    ASSERT_EQ(rows.size(), 8u);
    // Row 2 becomes frame type 3, ingress 102400 and egress 256000, which the read-back checks
    // below.
    rows[2] = {3, 102400, 256000};
    auto* set = new TSessionPortLimitSet();
    set->SetData(rows.data(), 8);
    EXPECT_EQ(RunFor(kCmdPortLimitSet, set, d), kStatusOk);
    // Entry 2 is copied by value after the set's fresh read has replaced the table.
    const TPropertyPortLimitEntry now = GetProperty<TPropertyPortLimit>(d)->entries.at(2);
    EXPECT_EQ(now.frameType, 3);
    EXPECT_EQ(now.ingress, 102400u);
    EXPECT_EQ(now.egress, 256000u);

    // The second form is read first, then overwritten in full with eight identical rows.
    ASSERT_EQ(RunGet<TSessionPortLimit2Get>(d), kStatusOk);
    // Every port gets inRate 1000 and outRate 0xFFFF. Entry 7, the last port, is checked.
    std::vector<TPortLimit2Row> rows2(8, TPortLimit2Row{1000, 0xFFFF});
    auto* set2 = new TSessionPortLimit2Set();
    set2->SetData(rows2.data(), 8);
    EXPECT_EQ(RunFor(kCmdPortLimit2Set, set2, d), kStatusOk);
    EXPECT_EQ(GetProperty<TPropertyPortLimit2>(d)->entries.at(7).inRate, 1000u);
    EXPECT_EQ(GetProperty<TPropertyPortLimit2>(d)->entries.at(7).outRate, 0xFFFFu);
}

// Trunk members are port bitmasks with bit n-1 for port n. For example, 0x3 is ports 1 and 2, and
// 0x300 is ports 9 and 10.
TEST_F(PortsSim, TrunksInTheFormOfTheModel)
{
    TDevice* first = Ready(pageSet0);
    ASSERT_EQ(RunGet<TSessionPortTrunkGet>(first), kStatusOk);
    EXPECT_EQ(GetProperty<TPropertyPortTrunk>(first)->entries.at(0).members, 0x3u);
    // Each group is a member mask and a type: {0x0C, 1} puts ports 3 and 4 in group 0 with type 1,
    // and {0x30, 0} puts ports 5 and 6 in group 1.
    const TPropertyPortTrunkEntry groups[] = {{0x0C, 1}, {0x30, 0}};
    auto* set = new TSessionPortTrunkSet();
    set->SetData(groups, 2);
    EXPECT_EQ(RunFor(kCmdPortTrunkSet, set, first), kStatusOk);
    EXPECT_EQ(GetProperty<TPropertyPortTrunk>(first)->entries.at(1).members, 0x30u);
    EXPECT_EQ(GetProperty<TPropertyPortTrunk>(first)->entries.at(0).type, 1);

    // Second form: four groups and the activity row on a page-set 1 model.
    TDevice* second = Ready(pageSet1);
    ASSERT_EQ(RunGet<TSessionPortTrunkGet2>(second), kStatusOk);
    std::vector<TPropertyPortTrunk2Entry> rows = GetProperty<TPropertyPortTrunk2>(second)->entries;
    // The second form reads back as five rows on this model.
    ASSERT_EQ(rows.size(), 5u);
    rows[1].members = 0x300; // ports 9 and 10
    rows[1].type = 1;
    // workPorts 2 matches the two member bits in 0x300.
    rows[1].workPorts = 2;
    rows[4].members = 0x100;
    auto* set2 = new TSessionPortTrunkSet2();
    set2->SetData(rows.data(), 5);
    EXPECT_EQ(RunFor(kCmdPortTrunkSet, set2, second), kStatusOk);
    const TPropertyPortTrunk2* now = GetProperty<TPropertyPortTrunk2>(second);
    EXPECT_EQ(now->valid, 1);
    EXPECT_EQ(now->entries[1].members, 0x300u);
    // The group's first actor port is 9, the lower of its two members, and the second member is
    // marked selected.
    EXPECT_EQ(now->entries[1].actorPorts[0], 9);
    EXPECT_EQ(now->entries[1].selected[1], 1);
    EXPECT_NE(now->entries[1].partnerGroupPriority, 0);
    EXPECT_EQ(now->entries[4].members, 0x100u);

    // Overlapping groups are refused by the switch and the groups stay.
    rows[2].members = 0x200;
    auto* overlap = new TSessionPortTrunkSet2();
    overlap->SetData(rows.data(), 5);
    EXPECT_EQ(RunFor(kCmdPortTrunkSet, overlap, second), 1);
    // The refused set leaves group 2 empty. now still points at the property, so this reads the
    // state after the fresh read.
    EXPECT_EQ(now->entries[2].members, 0u);
}

} // namespace
} // namespace VeskTest
