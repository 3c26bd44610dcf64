// The trunk groups a page sends to a switch with ports beyond those shown:
// the page's groups never take in that switch's own members out of sight,
// unless the switch already holds exactly that group.
#include "pages/ports/TrunkMerge.h"

#include <gtest/gtest.h>

namespace PortPagesTest {
namespace {

using Vesk::u32;

constexpr u32 kShown = 0xFF; // ports 1 to 8

struct TMergeCase {
    const char* name;
    std::vector<u32> block;
    std::vector<u32> own;
    std::vector<u32> groups;   // what the switch gets; empty when it gets nothing
    int clashGroup, clashPort; // 0-based
};

class TrunkMerge : public ::testing::TestWithParam<TMergeCase> {};

TEST_P(TrunkMerge, NeverJoinsShownPortsWithASwitchsOwnUnshownOnes)
{
    const TMergeCase& c = GetParam();
    const PortPages::TTrunkMerge merge = PortPages::MergeTrunkGroups(c.block, c.own, kShown);
    EXPECT_EQ(merge.groups, c.groups);
    EXPECT_EQ(merge.clashGroup, c.clashGroup);
    EXPECT_EQ(merge.clashPort, c.clashPort);
}

INSTANTIATE_TEST_SUITE_P(
    PortPages, TrunkMerge,
    ::testing::Values(
        // The page's group 1 (ports 1, 2) meets the switch's group 1 (ports 9, 10).
        TMergeCase{"SameGroupNumber", {0x3, 0x8, 0, 0}, {0x300, 0x400, 0, 0}, {}, 0, 8},
        TMergeCase{"UnshownGroupsWhereThePageHasNone",
                   {0x3, 0x8, 0, 0},
                   {0x30, 0, 0x300, 0x400},
                   {0x3, 0x8, 0x300, 0x400},
                   -1,
                   -1},
        // Ports 1, 2, 9 and 10 as the switch holds them, the page sending ports 1 and 2.
        TMergeCase{"TheGroupAsTheSwitchHoldsIt", {0x3, 0x8, 0, 0}, {0x303, 0, 0, 0}, {0x303, 0x8, 0, 0}, -1, -1},
        TMergeCase{"AHeldGroupWithAnotherShownPart", {0x7, 0, 0, 0}, {0x303, 0, 0, 0}, {}, 0, 8},
        // Port 1 leaves the switch's group 1; port 9 stays in it alone.
        TMergeCase{"AHeldGroupThePageEmpties", {0, 0x1, 0, 0}, {0x101, 0, 0, 0}, {0x100, 0x1, 0, 0}, -1, -1},
        // Groups 2 and 3 clash: the first, at its lowest unshown port.
        TMergeCase{"FirstClashAtItsLowestPort", {0x1, 0x2, 0x4, 0}, {0x1, 0x600, 0x800, 0}, {}, 1, 9},
        TMergeCase{"NoGroupsRead", {0x3, 0x8, 0, 0}, {}, {0x3, 0x8, 0, 0}, -1, -1}),
    [](const auto& c) { return std::string(c.param.name); });

} // namespace
} // namespace PortPagesTest
