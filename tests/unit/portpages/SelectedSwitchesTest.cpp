// The port pages with two switches chosen (the first by a click, the second
// by Ctrl+click): what the page shows reaches both, what it does not show
// (ports named "Port.XX", trunk groups, LACP modes) stays each switch's own,
// and a switch that cannot take the block is named and left as it was.
#include "tests/unit/portpages/PortPageTest.h"

#include "pages/common/SelectedSend.h"
#include "pages/ports/TrunkRules.h"

#include "protocol/VeskDevice.h"
#include "protocol/features/VeskPoe.h"
#include "protocol/features/VeskPortConfig.h"
#include "protocol/features/VeskPortLimit.h"
#include "protocol/features/VeskPortName.h"
#include "protocol/features/VeskPortTrunk.h"
#include "tests/sim/SimSwitching.h"

#include <QCheckBox>
#include <QListWidget>

#include <functional>
#include <tuple>

namespace PortPagesTest {
namespace {

using VeskSim::TSimPortConfig;
using VeskSim::TSimTrunkGroup;

auto Values(const TSimPortConfig& c) { return std::tuple(c.state, c.speed, c.flowControl, c.security); }
auto Values(const TSimTrunkGroup& g) { return std::tuple(g.members, g.type, g.workPorts); }

// The box that names a switch left out.
QString LeftOut(const TSimSwitch& sw, const QString& cause)
{
    return "Nothing was sent to " + Pages::SwitchName(Vesk::FindDevice(sw.Mac(), false)) + ": " + cause + ".";
}

class SelectedSwitches;

struct TSharedCase {
    const char* name;
    const char* path;
    // Both switches before the window opens: `a` is the one shown.
    std::function<void(TSimPortsState& a, TSimPortsState& b)> prepare;
    // The operator's edits on the page, Apply last.
    std::function<void(SelectedSwitches& page)> edit;
    std::function<void(const TSimPortsState& a, const TSimPortsState& b, const TSimPortsState& bBefore)> check;
};

class SelectedSwitches : public TPortPageTest, public ::testing::WithParamInterface<TSharedCase> {
public:
    using TPortPageTest::Click;
    using TPortPageTest::ClickHeader;
    using TPortPageTest::ClickRow;
    using TPortPageTest::Get;
    using TPortPageTest::Settle;
    using TPortPageTest::Type;
};

// Port 4 is "Port.XX" on both switches; the Port Configuration and Rate
// Limiting cases also name port 7 "Port.XX" on the second switch only.
void HidePorts(TSimPortsState& a, TSimPortsState& b, bool bOwnToo)
{
    a.names[3] = b.names[3] = "Port.XX";
    if (bOwnToo)
        b.names[6] = "Port.XX";
}

const TSharedCase kSharedCases[] = {
    {"PortConfiguration", "Port/Port Configuration",
     [](TSimPortsState& a, TSimPortsState& b) {
         HidePorts(a, b, true);
         a.config[3] = {1, 0, 4, 0, 0};
         b.config[3] = {1, 0, 6, 2, 1};
         b.config[6] = {1, 0, 5, 1, 1};
         b.config[0].speed = 5;
         b.config[10].security = 1;
     },
     [](SelectedSwitches& page) {
         page.ClickHeader("m_ListView", 2); // every row: "1G Full"
         page.Click("m_Apply");
     },
     [](const TSimPortsState& a, const TSimPortsState& b, const TSimPortsState& bBefore) {
         ASSERT_EQ(b.config.size(), a.config.size());
         for (std::size_t i = 0; i < b.config.size(); ++i) {
             SCOPED_TRACE(i);
             EXPECT_EQ(Values(b.config[i]), Values(i == 3 || i == 6 ? bBefore.config[i] : a.config[i]));
         }
         EXPECT_EQ(a.config[0].speed, 1);
         EXPECT_EQ(a.config[3].speed, 4) << "the shown switch keeps its own hidden port too";
     }},
    {"RateLimiting", "Port/Rate Limiting",
     [](TSimPortsState& a, TSimPortsState& b) {
         HidePorts(a, b, true);
         for (std::size_t i = 0; i < a.limits2.size(); ++i) {
             a.limits2[i] = {static_cast<u16>(10 * i), static_cast<u16>(10 * i + 1)};
             b.limits2[i] = {static_cast<u16>(1000 + i), static_cast<u16>(2000 + i)};
         }
     },
     [](SelectedSwitches& page) {
         page.ClickRow("m_ListView", 0);
         page.Type("m_InRateEdit", "700");
         page.Click("m_Apply");
     },
     [](const TSimPortsState& a, const TSimPortsState& b, const TSimPortsState& bBefore) {
         ASSERT_EQ(b.limits2.size(), a.limits2.size());
         for (std::size_t i = 0; i < b.limits2.size(); ++i)
             EXPECT_EQ(b.limits2[i], i == 3 || i == 6 ? bBefore.limits2[i] : a.limits2[i]) << i;
         EXPECT_EQ(a.limits2[0][0], 700);
         EXPECT_EQ(a.limits2[3], (std::array<u16, 2>{30, 31}));
     }},
    // The second switch's port 4 is an active LACP member of its group 2:
    // it stays in the group and active. Its other ports follow the page; the
    // ports that join an LACP group there are active.
    {"PortTrunk", "Port/Port Trunk",
     [](TSimPortsState& a, TSimPortsState& b) {
         HidePorts(a, b, false);
         a.trunks[0] = {0x3, 0, 2};
         a.trunks[1] = {0x30, 1, 2};
         a.lacpActive = 0x10;
         b.trunks[0] = {0, 0, 0};
         b.trunks[1] = {0x88, 1, 1};
         b.trunks[3] = {0x300, 1, 2};
         b.lacpActive = 0x208;
     },
     [](SelectedSwitches& page) {
         // Port 7, the sixth shown port, into group 2.
         page.Get<QWidget>("m_Strip2")->findChild<QListWidget*>("m_Ports")->item(5)->setCheckState(Qt::Checked);
         page.Settle();
         page.Click("m_Apply");
     },
     [](const TSimPortsState& a, const TSimPortsState& b, const TSimPortsState&) {
         EXPECT_EQ(Values(a.trunks[1]), std::tuple(0x70u, u8{1}, u8{3}));
         EXPECT_EQ(a.lacpActive, 0x50u);
         EXPECT_EQ(Values(b.trunks[0]), std::tuple(0x3u, u8{0}, u8{2}));
         EXPECT_EQ(Values(b.trunks[1]), std::tuple(0x78u, u8{1}, u8{3}));
         EXPECT_EQ(Values(b.trunks[3]), std::tuple(0u, u8{0}, u8{0}));
         EXPECT_EQ(b.lacpActive, 0x78u);
     }},
    // The activity page sends each switch's own groups; the second switch's
    // shown LACP ports 5 and 6 take the page's modes, its hidden port 4
    // keeps its own.
    {"LacpStateActivity", "Port/Port Trunk/LACP State Activity ",
     [](TSimPortsState& a, TSimPortsState& b) {
         HidePorts(a, b, false);
         a.trunks[1] = {0x30, 1, 2};
         a.lacpActive = 0x10;
         b.trunks[1] = {0x38, 1, 2};
         b.lacpActive = 0x28;
     },
     [](SelectedSwitches& page) {
         page.Get<QWidget>("m_PortRow5")->findChild<QCheckBox*>("m_Active")->click(); // port 6
         page.Click("m_Apply");
     },
     [](const TSimPortsState& a, const TSimPortsState& b, const TSimPortsState& bBefore) {
         EXPECT_EQ(a.lacpActive, 0x30u);
         EXPECT_EQ(b.lacpActive, 0x38u);
         ASSERT_EQ(b.trunks.size(), bBefore.trunks.size());
         for (std::size_t g = 0; g < b.trunks.size(); ++g)
             EXPECT_EQ(Values(b.trunks[g]), Values(bBefore.trunks[g])) << "group " << g + 1;
     }},
};

TEST_P(SelectedSwitches, TheSecondSwitchTakesWhatThePageShowsAndKeepsWhatItDoesNot)
{
    const TSharedCase& c = GetParam();
    TSimSwitch& a = Switch(1);
    TSimSwitch& b = Switch(1);
    c.prepare(Ports(a), Ports(b));
    const TSimPortsState bBefore = Ports(b);
    ASSERT_TRUE(Show(c.path, {&a, &b}));
    c.edit(*this);
    EXPECT_TRUE(TakeBoxes().isEmpty());
    c.check(Ports(a), Ports(b), bBefore);
}

INSTANTIATE_TEST_SUITE_P(PortPages, SelectedSwitches, ::testing::ValuesIn(kSharedCases),
                         [](const auto& c) { return std::string(c.param.name); });

// A switch that cannot take the page's block gets none and is named; the
// shown switch is written.
struct TLeftOutCase {
    const char* name;
    const char* path;
    int shownType, otherType;
    u16 setCode;
    u16 failedGet; // 0: the other switch's reads succeed
    QString cause;
};

const TLeftOutCase kLeftOutCases[] = {
    {"PortConfigurationOtherModel", "Port/Port Configuration", 1, 4, Vesk::kCmdPortConfigSet, 0,
     Pages::kLeftOtherPortCount},
    {"RateLimitOtherModel", "Port Configuration/Rate Limit", 0, 3, Vesk::kCmdPortLimitSet, 0,
     Pages::kLeftOtherPortCount},
    {"RateLimitingOtherModel", "Port/Rate Limiting", 1, 4, Vesk::kCmdPortLimit2Set, 0, Pages::kLeftOtherPortCount},
    {"PortTrunkOtherGroupCount", "Port Configuration/Port Trunk", 0, 3, Vesk::kCmdPortTrunkSet, 0,
     PortPages::kLeftOtherTrunkCount},
    {"PortTrunk2OtherModel", "Port/Port Trunk", 1, 4, Vesk::kCmdPortTrunkSet, 0, Pages::kLeftOtherPortCount},
    {"LacpActivityOtherModel", "Port/Port Trunk/LACP State Activity ", 1, 4, Vesk::kCmdPortTrunkSet, 0,
     Pages::kLeftOtherPortCount},
    {"PortConfigurationNamesNotRead", "Port/Port Configuration", 1, 1, Vesk::kCmdPortConfigSet, Vesk::kCmdPortNameGet,
     Pages::kLeftNotRead},
    {"RateLimitingNotRead", "Port/Rate Limiting", 1, 1, Vesk::kCmdPortLimit2Set, Vesk::kCmdPortLimit2Get,
     Pages::kLeftNotRead},
    {"PortTrunk2NotRead", "Port/Port Trunk", 1, 1, Vesk::kCmdPortTrunkSet, Vesk::kCmdPortTrunkGet, Pages::kLeftNotRead},
    {"PoeTableNotRead", "POE/POE Table", 0, 0, Vesk::kCmdPOETableSet, Vesk::kCmdPOETableGet, Pages::kLeftNotRead},
    // Another model is named as such, its read failed or not: a Refresh would not help it.
    {"PortConfigurationOtherModelNotRead", "Port/Port Configuration", 1, 4, Vesk::kCmdPortConfigSet,
     Vesk::kCmdPortNameGet, Pages::kLeftOtherPortCount},
    {"RateLimitingOtherModelNotRead", "Port/Rate Limiting", 1, 4, Vesk::kCmdPortLimit2Set, Vesk::kCmdPortLimit2Get,
     Pages::kLeftOtherPortCount},
};

class LeftOutSwitch : public TPortPageTest, public ::testing::WithParamInterface<TLeftOutCase> {};

TEST_P(LeftOutSwitch, IsNamedAndGetsNothingWhileTheShownSwitchIsWritten)
{
    const TLeftOutCase& c = GetParam();
    TSimSwitch& a = Switch(c.shownType);
    TSimSwitch& b = Switch(c.otherType);
    if (c.failedGet)
        b.ForceStatus(c.failedGet, 1, VeskSim::kForever);
    ASSERT_TRUE(Show(c.path, {&a, &b}));
    TakeBoxes();
    Click("m_Apply");
    EXPECT_EQ(TakeBoxes(), QStringList{LeftOut(b, c.cause)});
    EXPECT_EQ(a.RequestCount(c.setCode), 1u);
    EXPECT_EQ(b.RequestCount(c.setCode), 0u);
}

INSTANTIATE_TEST_SUITE_P(PortPages, LeftOutSwitch, ::testing::ValuesIn(kLeftOutCases),
                         [](const auto& c) { return std::string(c.param.name); });

// A group that the page shows as sound may not be on another switch, whose
// own member ports the page does not show: that switch is named with the
// clash and left as it was. A group a switch keeps as it read it is no new
// clash, even where it breaks a rule.
class TrunkClash : public TPortPageTest {};

TEST_F(TrunkClash, AGroupBrokenOnlyByASwitchsOwnHiddenMembersLeavesThatSwitchOut)
{
    TSimSwitch& a = Switch(1);
    TSimSwitch& b = Switch(1);
    TSimSwitch& c = Switch(1);
    for (TSimSwitch* sw : {&a, &b, &c})
        Ports(*sw).names[3] = "Port.XX";
    Ports(b).trunks[0] = {0xB, 0, 3}; // ports 1, 2 and the hidden 4
    Ports(c).trunks[3] = {0x8, 0, 0}; // the hidden 4 alone, as the switch gave it
    ASSERT_TRUE(Show("Port/Port Trunk", {&a, &b, &c}));
    Click("m_Apply");
    EXPECT_EQ(TakeBoxes(), QStringList{LeftOut(b, "with its own member ports not shown here, work ports must be the "
                                                  "same as group ports in Static Trunking Group")});
    EXPECT_EQ(a.RequestCount(Vesk::kCmdPortTrunkSet), 1u);
    EXPECT_EQ(b.RequestCount(Vesk::kCmdPortTrunkSet), 0u);
    EXPECT_EQ(Values(Ports(b).trunks[0]), std::tuple(0xBu, u8{0}, u8{3}));
    EXPECT_EQ(c.RequestCount(Vesk::kCmdPortTrunkSet), 1u);
    EXPECT_EQ(Values(Ports(c).trunks[3]), std::tuple(0x8u, u8{0}, u8{0}));
}

} // namespace
} // namespace PortPagesTest
