// MAC Address Table: the port list from the port names and configuration,
// one port's learnt addresses at a time with its counts, the header sorts,
// a table shown only once all of its replies are in, Clear on every selected
// switch, Refresh All, and the devices deleted by a Discovery.
#include "tests/unit/monitorpages/MonitorWindow.h"

#include "tests/sim/SimSwitching.h"

#include "protocol/features/VeskMonitorMac.h"
#include "protocol/features/VeskPortConfig.h"
#include "protocol/features/VeskPortName.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace MonitorTest {
namespace {

using VeskSim::TSimMonitorState;
using VeskSim::TSimPortsState;

// The tree path of the MAC page; the page class kMacPage is what OpenPage checks once it is open.
const QString kMacPath = "Monitor And Diagnostic/MAC Address Table";
constexpr const char* kMacPage = "TModuleMonitorMac";

// The switch's entries of one port in its table order: MAC text, type.
std::vector<QStringList> EntriesOf(TSimSwitch& sw, int port)
{
    // Rows are numbered from 1 in the order of the simulated table, keeping only the records of
    // one port index; the columns are the number, the MAC text and Static or Dynamic.
    std::vector<QStringList> rows;
    for (const VeskSim::TSimMacRecord& r : sw.State<TSimMonitorState>().macTable)
        if (r.port == port)
            rows.push_back({QString::number(rows.size() + 1), QString::fromStdString(r.mac.ToString()),
                            r.isStatic ? "Static" : "Dynamic"});
    return rows;
}

// The number of rows whose third column is type, as text, to compare with the count labels.
QString Count(const std::vector<QStringList>& rows, const char* type)
{
    return QString::number(std::count_if(rows.begin(), rows.end(), [&](const QStringList& r) { return r[2] == type; }));
}

class MacTablePage : public MonitorWindow {
protected:
    // Checks the rows and both count labels against the simulated table for the given port index.
    void ExpectPort(TSimSwitch& sw, int port)
    {
        const std::vector<QStringList> wanted = EntriesOf(sw, port);
        EXPECT_EQ(Cells("m_List"), wanted) << "port index " << port;
        EXPECT_EQ(Find<QLabel>("m_Dynamic")->text(), Count(wanted, "Dynamic"));
        EXPECT_EQ(Find<QLabel>("m_Static")->text(), Count(wanted, "Static"));
    }
};

TEST_F(MacTablePage, ListsTheConfiguredPortsByNameAndShowsTheFirstPortsEntries)
{
    TSimSwitch& sw = AddSwitch(0);
    // Port index 1 is named Port.XX so it drops out of the port combo, and later items then sit
    // one below their port index.
    auto& names = sw.State<TSimPortsState>().names;
    names[1] = "Port.XX";
    ASSERT_TRUE(OpenPage(kMacPath, kMacPage)) << w.Error();
    ASSERT_TRUE(Page()->isVisible());

    QStringList shown;
    for (const std::string& name : names)
        if (name != "Port.XX")
            shown << QString::fromStdString(name);
    EXPECT_EQ(Items("m_Port"), shown) << "every configured port but the one named Port.XX";
    ExpectPort(sw, 0);
    EXPECT_GT(Cells("m_List").size(), 0u);

    Choose("m_Port", 1); // port index 2: index 1 has no item
    ExpectPort(sw, 2);
}

TEST_F(MacTablePage, APortWithoutAddressesShowsNoRowsAndZeroCounts)
{
    TSimSwitch& sw = AddSwitch(0);
    auto& table = sw.State<TSimMonitorState>().macTable;
    // The records of port index 0 are removed, so the port the page shows first has none.
    table.erase(std::remove_if(table.begin(), table.end(), [](const auto& r) { return r.port == 0; }), table.end());
    ASSERT_TRUE(OpenPage(kMacPath, kMacPage)) << w.Error();
    EXPECT_TRUE(Cells("m_List").empty());
    EXPECT_EQ(Find<QLabel>("m_Dynamic")->text(), "0");
    EXPECT_EQ(Find<QLabel>("m_Static")->text(), "0");
}

TEST_F(MacTablePage, HeadersSortEachColumnOneWayThenTheOtherAndTheChoiceOutlivesAPortChange)
{
    TSimSwitch& sw = AddSwitch(0);
    ASSERT_TRUE(OpenPage(kMacPath, kMacPage)) << w.Error();
    // More than two addresses are needed so that reversing the table is sure to change their
    // order.
    QStringList macs = Column("m_List", 1);
    ASSERT_GT(macs.size(), 2);
    // The switch hands out its addresses in rising order: reverse them so
    // that the sort has work to do.
    auto& table = sw.State<TSimMonitorState>().macTable;
    std::reverse(table.begin(), table.end());
    Trigger("acRefreshAll");
    macs = Column("m_List", 1);
    QStringList ascending = macs;
    std::sort(ascending.begin(), ascending.end());
    // This guards that the list is really unsorted before the header click.
    ASSERT_NE(macs, ascending);

    // The first click sorts the MAC texts ascending and the second reverses them.
    ClickHeader("m_List", 1);
    EXPECT_EQ(Column("m_List", 1), ascending);
    ClickHeader("m_List", 1);
    QStringList descending = ascending;
    std::reverse(descending.begin(), descending.end());
    EXPECT_EQ(Column("m_List", 1), descending);

    // After a port change the new rows come sorted by the last choice, column 1 descending.
    Choose("m_Port", 2);
    QStringList other = Column("m_List", 1);
    QStringList otherDescending = other;
    std::sort(otherDescending.begin(), otherDescending.end(), std::greater<>());
    EXPECT_EQ(other, otherDescending) << "a new port is sorted by the last choice";

    // A click on the number column starts it ascending, so it reads 1 to n again.
    ClickHeader("m_List", 0);
    QStringList numbers;
    for (int i = 1; i <= static_cast<int>(other.size()); ++i)
        numbers << QString::number(i);
    EXPECT_EQ(Column("m_List", 0), numbers) << "the running numbers, ascending";
}

// The table of 300 entries travels in three replies (128, 128, 44). It is
// shown only once the last is in; one cut short by an error, or still
// missing its last reply, never appears.
struct TPartialCase {
    // Names the case; PrintTo and the instance names use it.
    const char* what;
    // With -1 the switch sends every reply; 2 makes it fall silent after two.
    int stopAfterPages;
    // With -1 no reply fails; pages count from 0, so 2 is the third reply.
    int errorOnPage;
    // When true, the three replies are held and then let through.
    bool heldThenReleased;
};
// Lets gtest print a case by its name rather than by its bytes.
void PrintTo(const TPartialCase& c, std::ostream* os) { *os << c.what; }

// Reuses ExpectPort from MacTablePage and takes one TPartialCase per run.
class MacTableReplies : public MacTablePage, public ::testing::WithParamInterface<TPartialCase> {};

TEST_P(MacTableReplies, ATableAppearsOnlyWhenItsLastReplyIsIn)
{
    const TPartialCase& c = GetParam();
    TSimSwitch& sw = AddSwitch(0);
    // The default simulated table has 300 entries, which makes three replies.
    ASSERT_EQ(sw.State<TSimMonitorState>().macTable.size(), 300u);
    auto& paging = sw.State<TSimMonitorState>().macPaging;
    paging.stopAfterPages = c.stopAfterPages;
    paging.errorOnPage = c.errorOnPage;
    if (c.heldThenReleased)
        sw.HoldReplies(3, Vesk::kCmdMonitorMacGet);
    ASSERT_TRUE(OpenPage(kMacPath, kMacPage)) << w.Error();

    EXPECT_TRUE(Cells("m_List").empty()) << "no entry of an incomplete table";
    EXPECT_EQ(Find<QLabel>("m_Dynamic")->text(), "0");
    EXPECT_EQ(Find<QLabel>("m_Static")->text(), "0");
    // The other two cases never finish their table, so nothing more appears.
    if (!c.heldThenReleased)
        return;
    EXPECT_EQ(sw.HeldCount(), 3u);
    // Settle lets the released replies arrive and be handled before the page is checked.
    w.net.ReleaseHeld();
    ASSERT_TRUE(w.Settle());
    EXPECT_TRUE(Page()->isVisible());
    ExpectPort(sw, 0);
    EXPECT_FALSE(Cells("m_List").empty());
}

// Three cases: all held then released, an error on page 2 (the third reply), and silence after
// two; the last argument names each instance by its what.
INSTANTIATE_TEST_SUITE_P(Cases, MacTableReplies,
                         ::testing::Values(TPartialCase{"AllThreeHeldThenReleased", -1, -1, true},
                                           TPartialCase{"AnErrorInPlaceOfTheThird", -1, 2, false},
                                           TPartialCase{"SilenceAfterTwo", 2, -1, false}),
                         [](const ::testing::TestParamInfo<TPartialCase>& c) { return std::string(c.param.what); });

TEST_F(MacTablePage, ClearEmptiesTheTableOfEverySelectedSwitchAndReturnsToTheFirstPort)
{
    TSimSwitch& first = AddSwitch(0);
    TSimSwitch& second = AddSwitch(0);
    ASSERT_TRUE(OpenPage(kMacPath, kMacPage)) << w.Error();
    // Item 3 is chosen so that the return to item 0 after Clear can be seen.
    Choose("m_Port", 3);
    Click("m_Clear");

    for (TSimSwitch* sw : {&first, &second}) {
        EXPECT_EQ(sw->RequestCount(Vesk::kCmdMonitorMacClear), 1u);
        for (const auto& r : sw->State<TSimMonitorState>().macTable)
            EXPECT_EQ(r.isStatic, 1) << "the switch keeps only its static addresses";
    }
    EXPECT_EQ(Find<QComboBox>("m_Port")->currentIndex(), 0);
    ExpectPort(first, 0);
    // Only static records are left, so the dynamic count is 0.
    EXPECT_EQ(Find<QLabel>("m_Dynamic")->text(), "0");
}

TEST_F(MacTablePage, EachSwitchRunsItsOwnChainAndOnlyTheFirstSwitchsTableIsShown)
{
    TSimSwitch& first = AddSwitch(0);
    TSimSwitch& second = AddSwitch(0);
    // The second switch gets a different table, so ExpectPort(first, 0) fails if its rows are ever
    // shown.
    second.State<TSimMonitorState>().FillMacTable(40, 8);
    ASSERT_TRUE(OpenPage(kMacPath, kMacPage)) << w.Error();
    ExpectPort(first, 0);
    for (TSimSwitch* sw : {&first, &second}) {
        // Each switch runs its own chain once: one names read, one configuration read and one
        // table read.
        EXPECT_EQ(sw->RequestCount(Vesk::kCmdPortNameGet), 1u);
        EXPECT_EQ(sw->RequestCount(Vesk::kCmdPortConfigGet), 1u);
        EXPECT_EQ(sw->RequestCount(Vesk::kCmdMonitorMacGet), 1u);
    }

    // Refresh All (which other pages of the tree join) reads the table again,
    // once per switch: the names and configurations the other pages read
    // start no chain of this page.
    first.State<TSimMonitorState>().FillMacTable(20, 8);
    Trigger("acRefreshAll");
    for (TSimSwitch* sw : {&first, &second}) {
        EXPECT_GT(sw->RequestCount(Vesk::kCmdPortNameGet), 1u) << "other pages read the names";
        EXPECT_EQ(sw->RequestCount(Vesk::kCmdMonitorMacGet), 2u);
    }
    // No name here is Port.XX, so the combo holds one item per port name.
    EXPECT_EQ(Find<QComboBox>("m_Port")->count(), static_cast<int>(first.State<TSimPortsState>().names.size()));
    ExpectPort(first, 0);
}

TEST_F(MacTablePage, LeavingEmptiesThePageAndADiscoveryLeavesNoEntryOfADeletedDevice)
{
    AddSwitch(0);
    ASSERT_TRUE(OpenPage(kMacPath, kMacPage)) << w.Error();
    ASSERT_FALSE(Cells("m_List").empty());
    // After the move to Port Statistics the test expects the MAC list and the port combo to be
    // empty.
    ASSERT_TRUE(w.OpenPage("Monitor And Diagnostic/Port Statistics")) << w.Error();
    EXPECT_TRUE(Cells("m_List").empty());
    EXPECT_TRUE(Items("m_Port").isEmpty());
    ASSERT_TRUE(w.OpenPage(kMacPath)) << w.Error();
    ASSERT_FALSE(Cells("m_List").empty()) << "coming back runs the chain again";

    Trigger("acDiscovery");
    EXPECT_TRUE(Cells("m_List").empty());
    EXPECT_TRUE(Items("m_Port").isEmpty());
    EXPECT_FALSE(Find<QPushButton>("m_Clear")->isEnabled());
    Click("m_Clear"); // disabled: nothing happens, nothing breaks
}

} // namespace
} // namespace MonitorTest
