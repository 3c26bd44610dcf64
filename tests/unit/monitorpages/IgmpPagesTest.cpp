// IGMP snooping in both forms: the settings from the switch and their
// fallback, Apply to every selected switch, the second form's interval check;
// the group tables with member ports numbered as the port rows, their sorts
// and their paging.
#include "tests/unit/monitorpages/MonitorWindow.h"

#include "tests/sim/SimSwitching.h"

#include "protocol/features/VeskIgmp.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace MonitorTest {
namespace {

using VeskSim::TSimIgmpGroup;
using VeskSim::TSimPortsState;
using VeskSim::TSimPriorityState;

// The fixture adds nothing to MonitorWindow; it only groups the tests of both settings forms.
class IgmpPages : public MonitorWindow {};

TEST_F(IgmpPages, FirstFormShowsTheSwitchsSettingsAndAppliesToEverySelectedSwitch)
{
    TSimSwitch& first = AddSwitch(3);
    TSimSwitch& second = AddSwitch(3);
    // Snooping 1 and query mode 2 must show as "Enable" and "Auto"; only the first switch holds
    // them, and the second switch still gets whatever Apply sends.
    first.State<TSimPriorityState>().igmpSnooping = 1;
    first.State<TSimPriorityState>().igmpQueryMode = 2;
    ASSERT_TRUE(OpenPage("Protocol/IGMP Snooping", "TModuleIgmp")) << w.Error();
    EXPECT_EQ(Find<QComboBox>("m_Snooping")->currentText(), "Enable");
    EXPECT_EQ(Find<QComboBox>("m_QueryMode")->currentText(), "Auto");

    // Item 0 of each combo and item 1 of the query mode arrive as values 0 and 1 on both switches.
    Choose("m_Snooping", 0);
    Choose("m_QueryMode", 1);
    Click("m_Apply");
    for (TSimSwitch* sw : {&first, &second}) {
        EXPECT_EQ(sw->State<TSimPriorityState>().igmpSnooping, 0);
        EXPECT_EQ(sw->State<TSimPriorityState>().igmpQueryMode, 1);
    }
    // Query mode 1 reads back as "Enable", and this text comes from the read made after Apply.
    EXPECT_EQ(Find<QComboBox>("m_QueryMode")->currentText(), "Enable") << "the fresh read";
}

TEST_F(IgmpPages, SettingsThatFailedShowDisableInBothForms)
{
    TSimSwitch& sw = AddSwitch(1);
    // Every IGMP2 read fails with status 1, so the second form falls back to Disable, count "1"
    // and an empty interval.
    sw.ForceStatus(Vesk::kCmdIgmp2Get, 1, VeskSim::kForever);
    ASSERT_TRUE(OpenPage("Protocol/IGMP Snooping", "TModuleIgmp2")) << w.Error();
    EXPECT_EQ(Find<QComboBox>("m_Snooping")->currentText(), "Disable");
    EXPECT_EQ(Find<QComboBox>("m_QueryMode")->currentText(), "Disable");
    EXPECT_EQ(Find<QComboBox>("m_QueryCount")->currentText(), "1");
    EXPECT_TRUE(Find<QLineEdit>("m_QueryInterval")->text().isEmpty());
    EXPECT_FALSE(Find<QPushButton>("m_Apply")->isEnabled()) << "no interval to send";
}

TEST_F(IgmpPages, SecondFormShowsTheCountAndIntervalAndSendsOnlyAnIntervalThatFitsItsByte)
{
    TSimSwitch& first = AddSwitch(1);
    TSimSwitch& second = AddSwitch(1);
    auto& s = first.State<TSimPriorityState>();
    s.igmp2Interval = 25;
    s.igmp2Count = 3; // neither 1 nor 2: shown by its number
    ASSERT_TRUE(OpenPage("Protocol/IGMP Snooping", "TModuleIgmp2")) << w.Error();
    auto* interval = Find<QLineEdit>("m_QueryInterval");
    auto* apply = Find<QPushButton>("m_Apply");
    EXPECT_EQ(interval->text(), "25");
    EXPECT_EQ(Find<QComboBox>("m_QueryCount")->currentText(), "3");
    Click("m_Apply");
    // A count outside the combo's own items is sent back unchanged, and so is the interval.
    EXPECT_EQ(s.igmp2Count, 3) << "sent back as read";
    EXPECT_EQ(s.igmp2Interval, 25);

    struct TCase {
        const char* typed;
        bool sendable;
    };
    // An interval is sendable only as a whole number from 0 to 255: "300" is too large for its
    // byte, and "abc", "" and "-1" are refused.
    for (const TCase& c : {TCase{"300", false}, TCase{"abc", false}, TCase{"", false}, TCase{"-1", false},
                           TCase{"0", true}, TCase{"255", true}}) {
        SCOPED_TRACE(c.typed);
        // The field is emptied first so that each case is typed alone; the last case leaves "255"
        // in it for the Apply below.
        interval->clear();
        QTest::keyClicks(interval, c.typed);
        EXPECT_EQ(apply->isEnabled(), c.sendable);
    }
    // Count item 0 arrives as 1 and snooping item 1 as 1; the interval sent is the "255" left from
    // the last case.
    Choose("m_QueryCount", 0);
    Choose("m_Snooping", 1);
    Click("m_Apply");
    for (TSimSwitch* sw : {&first, &second}) {
        const auto& state = sw->State<TSimPriorityState>();
        EXPECT_EQ(state.igmp2Interval, 255);
        EXPECT_EQ(state.igmp2Count, 1);
        EXPECT_EQ(state.igmp2Snooping, 1);
    }
}

class IgmpTablePage : public MonitorWindow {
protected:
    // The switch's whole group list is replaced; each test then reads it back through the page.
    static void Groups(TSimSwitch& sw, std::vector<TSimIgmpGroup> groups)
    {
        sw.State<TSimPriorityState>().igmpGroups = std::move(groups);
    }
};

TEST_F(IgmpTablePage, MemberPortsAreNumberedAsTheShownPortRows)
{
    TSimSwitch& sw = AddSwitch(3); // 10 ports
    // Port index 1 gets no row, so every later port moves up one row number.
    sw.State<TSimPortsState>().names[1] = "Port.XX";
    Groups(sw, {{0x5, 0xEF010203, 7}, {0, 0xE0000001, 1}, {0xFFFFFC01u, 0xEF000001, 4000}});
    ASSERT_TRUE(OpenPage("Protocol/IGMP Snooping/IGMP Snooping Table", "TModuleIgmpTable")) << w.Error();
    // Mask 0x5 is port indexes 0 and 2; with index 1 hidden, index 2 is shown row 2, so the
    // members read "1, 2".
    const std::vector<QStringList> wanted = {
        {"1", "239.1.2.3", "7", "1, 2"}, // port index 2 is the second shown port
        {"2", "224.0.0.1", "1", ""},     // no member
        {"3", "239.0.0.1", "4000", "1"}, // bits at or above the port count are not listed
    };
    EXPECT_EQ(Cells("m_List"), wanted);
}

TEST_F(IgmpTablePage, HeadersSortByAddressAndVlanAndLeavingEmptiesTheList)
{
    TSimSwitch& sw = AddSwitch(1);
    Groups(sw, {{0x1, 0xEF000002, 3}, {0x2, 0xE0000005, 1}, {0x4, 0xEF000001, 2}});
    ASSERT_TRUE(OpenPage("Protocol/IGMP Snooping/IGMP Snooping Table", "TModuleIgmp2Table")) << w.Error();
    // Before any header click the rows keep the order the switch sent them in.
    EXPECT_EQ(Column("m_List", 1), (QStringList{"239.0.0.2", "224.0.0.5", "239.0.0.1"})) << "the device's order";
    ClickHeader("m_List", 1);
    ClickHeader("m_List", 1);
    EXPECT_EQ(Column("m_List", 1), (QStringList{"239.0.0.2", "239.0.0.1", "224.0.0.5"}));
    // Clicking a new column starts it ascending, here by VLAN.
    ClickHeader("m_List", 2);
    EXPECT_EQ(Column("m_List", 2), (QStringList{"1", "2", "3"}));

    // The count is taken before leaving, so coming back can be shown to cost exactly one more
    // table read.
    const std::size_t reads = sw.RequestCount(Vesk::kCmdIgmp2Table);
    ASSERT_TRUE(w.OpenPage("Protocol/IGMP Snooping")) << w.Error();
    EXPECT_TRUE(Cells("m_List").empty());
    ASSERT_TRUE(w.OpenPage("Protocol/IGMP Snooping/IGMP Snooping Table")) << w.Error();
    EXPECT_EQ(sw.RequestCount(Vesk::kCmdIgmp2Table), reads + 1);
    EXPECT_EQ(Cells("m_List").size(), 3u);
}

// 70 groups travel in two replies of 64 and 6: shown only with the second.
TEST_F(IgmpTablePage, ATableCutShortIsNeverShownAndAFullOneIsShownWhole)
{
    TSimSwitch& sw = AddSwitch(1);
    // The default simulated switch holds 70 groups, which, as the comment above says, travel as 64
    // and then 6.
    ASSERT_EQ(sw.State<TSimPriorityState>().igmpGroups.size(), 70u);
    // Pages count from 0, so the error takes the place of the second reply and only the first 64
    // groups arrive.
    sw.State<TSimPriorityState>().igmpPaging.errorOnPage = 1;
    ASSERT_TRUE(OpenPage("Protocol/IGMP Snooping/IGMP Snooping Table", "TModuleIgmp2Table")) << w.Error();
    EXPECT_TRUE(Cells("m_List").empty());

    // -1 turns the error off, so the next Refresh All brings both replies.
    sw.State<TSimPriorityState>().igmpPaging.errorOnPage = -1;
    Trigger("acRefreshAll");
    EXPECT_EQ(Cells("m_List").size(), 70u);
    Trigger("acDiscovery");
    EXPECT_TRUE(Cells("m_List").empty());
    // A Discovery empties the table and also disables it.
    EXPECT_FALSE(Find<QTreeView>("m_List")->isEnabled());
}

} // namespace
} // namespace MonitorTest
