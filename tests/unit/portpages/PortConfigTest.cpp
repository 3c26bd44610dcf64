// Port Configuration and Port Status in the real main window.
#include "tests/unit/portpages/PortPageTest.h"

#include "pages/ports/ModulePortConfigOstix.h"

#include "app/api/PageRegistry.h"
#include "protocol/features/VeskPortConfig.h"
#include "protocol/features/VeskPortName.h"
#include "protocol/features/VeskPortStatus.h"
#include "tests/sim/SimSwitching.h"
#include "tests/window/RowSteps.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QPushButton>

namespace PortPagesTest {
namespace {

// The records of the last configuration Set: {port, state, speed, flow, security}.
std::vector<std::array<u8, 5>> SentConfig(const TSimSwitch& sw)
{
    // Each record is the five bytes {port, state, speed, flow, security}, copied in the order the
    // Set carried them.
    std::vector<std::array<u8, 5>> records;
    // Only the latest Set is read; a switch that got no Set gives an empty list, so a size check
    // then fails rather than crashing.
    const TSimSwitch::TRecord* set = sw.LastRequest(Vesk::kCmdPortConfigSet);
    if (!set)
        return records;
    // The first four payload bytes are skipped, then every whole five-byte record is taken and a
    // shorter tail is dropped: a 14-byte payload gives records at 4 and 9, and the loop stops at
    // 14.
    for (std::size_t at = 4; at + 5 <= set->PayloadSize(); at += 5) {
        const u8* r = set->Payload() + at;
        records.push_back({r[0], r[1], r[2], r[3], r[4]});
    }
    return records;
}

class PortConfig : public TPortPageTest {};

TEST_F(PortConfig, ListsEveryPortAndGroupByNameAndEditsOnlyTheSelectedRow)
{
    // Ports come first and trunk groups after them, so 28 + 8 gives the 36 rows checked below,
    // with Trunk.08 last at row 35.
    TSimSwitch& sw = Switch(4); // 28 ports, 8 trunk groups
    // Port 3 gets values unlike the defaults, so row 2 shows texts that come from the switch and
    // not from row 0's defaults.
    Ports(sw).config[2] = {1, 0, 3, 1, 1};
    ASSERT_TRUE(Show("Port/Port Configuration", {&sw}));

    ASSERT_EQ(Rows("m_ListView"), 36);
    EXPECT_EQ(Row("m_ListView", 0), (QStringList{"Port.01", "Enable", "Auto Negotiation", "Disable", "Disable"}));
    EXPECT_EQ(Row("m_ListView", 2), (QStringList{"Port.03", "Disable", "100 Full", "Symmetric", "Enable"}));
    EXPECT_EQ(Cell("m_ListView", 35, 0), "Trunk.08");
    EXPECT_FALSE(Get<QComboBox>("m_Duplex")->isEnabled()) << "the editors wait for a row";

    ClickRow("m_ListView", 2);
    ASSERT_TRUE(Get<QComboBox>("m_Duplex")->isEnabled());
    EXPECT_EQ(Get<QComboBox>("m_Duplex")->currentText(), "100 Full");
    EXPECT_EQ(Get<QComboBox>("m_Flow")->currentText(), "Symmetric");
    // Index 6 of the speed combo shows as "10 Half" and index 1 of the state combo as "Enable", as
    // the row check below confirms.
    Choose("m_Duplex", 6);
    Choose("m_State", 1);
    EXPECT_EQ(Row("m_ListView", 2), (QStringList{"Port.03", "Enable", "10 Half", "Symmetric", "Enable"}));
    EXPECT_EQ(Cell("m_ListView", 1, 2), "Auto Negotiation") << "other rows keep their values";
    EXPECT_EQ(sw.RequestCount(Vesk::kCmdPortConfigSet), 0u) << "nothing is sent before Apply";
}

// The editors follow the selection, not the current row: Tab into the list
// makes a row current without choosing it, Ctrl+click takes the chosen row
// back; in both cases no row is edited.
TEST_F(PortConfig, EditorsStayOffWhileNoRowIsSelected)
{
    TSimSwitch& sw = Switch(1);
    ASSERT_TRUE(Show("Port/Port Configuration", {&sw}));
    const QStringList first = Row("m_ListView", 0), third = Row("m_ListView", 2);
    auto* list = Get<QAbstractItemView>("m_ListView");

    // The list gets focus as Tab would give it; Settle lets the page react before the current
    // index is checked.
    WindowTest::FocusList(list);
    Settle();
    ASSERT_TRUE(list->currentIndex().isValid()) << "Tab makes the first row current";
    EXPECT_FALSE(Get<QComboBox>("m_Duplex")->isEnabled());
    // A current row that is not selected must take no edit, so row 0 keeps its texts.
    Choose("m_Duplex", 6);
    EXPECT_EQ(Row("m_ListView", 0), first);

    ClickRow("m_ListView", 2);
    EXPECT_TRUE(Get<QComboBox>("m_Duplex")->isEnabled());
    // Ctrl+click on the selected row deselects it, and the editors turn off again.
    ClickRow("m_ListView", 2, Qt::ControlModifier);
    EXPECT_FALSE(Get<QComboBox>("m_Duplex")->isEnabled());
    Choose("m_Duplex", 6);
    EXPECT_EQ(Row("m_ListView", 2), third) << "the row taken back is not edited";

    // Down moves the current row and selects it, so row 3 becomes editable.
    PressKey("m_ListView", Qt::Key_Down);
    EXPECT_TRUE(Get<QComboBox>("m_Duplex")->isEnabled());
    EXPECT_TRUE(list->selectionModel()->isRowSelected(3, {}));
}

TEST_F(PortConfig, ApplyWritesTheWholeTableToEverySelectedSwitchAndRereads)
{
    TSimSwitch& a = Switch(1);
    TSimSwitch& b = Switch(1);
    // Only the first switch fills the list, so row 0 still shows Auto Negotiation despite b's
    // speed 5.
    Ports(b).config[0].speed = 5; // the second switch's own data are not shown
    ASSERT_TRUE(Show("Port/Port Configuration", {&a, &b}));
    EXPECT_EQ(Cell("m_ListView", 0, 2), "Auto Negotiation");

    ClickRow("m_ListView", 4);
    Choose("m_Duplex", 3);
    Choose("m_Security", 1);
    // The read count is taken just before Apply, so the later comparison counts only reads that
    // Apply started.
    const std::size_t reads = a.RequestCount(Vesk::kCmdPortConfigGet);
    Click("m_Apply");

    for (TSimSwitch* sw : {&a, &b}) {
        const auto& config = Ports(*sw).config;
        // Each switch gets one record per entry of its own config table.
        ASSERT_EQ(SentConfig(*sw).size(), config.size());
        EXPECT_EQ(config[4].speed, 3);
        EXPECT_EQ(config[4].security, 1);
        // b's own speed 5 on port 1 is overwritten with the 0 the page shows.
        EXPECT_EQ(config[0].speed, 0) << "every switch receives the rows the page shows";
        EXPECT_EQ(config[5].speed, 0);
    }
    EXPECT_GT(a.RequestCount(Vesk::kCmdPortConfigGet), reads) << "the answer is followed by a fresh read";
    // After the reread the written speed 3 shows as "100 Full".
    EXPECT_EQ(Cell("m_ListView", 4, 2), "100 Full");
}

TEST_F(PortConfig, HiddenPortsHaveNoRowButApplyStillSendsARecordForEach)
{
    TSimSwitch& sw = Switch(1); // 18 ports, 8 trunk groups
    // Ports named "Port.XX" get no row: 18 ports + 8 groups - 2 hidden = 24 rows.
    Ports(sw).names[1] = "Port.XX";
    Ports(sw).names[5] = "Port.XX";
    Ports(sw).config[0].speed = 4;
    Ports(sw).config[1] = {1, 0, 6, 1, 1};
    Ports(sw).config[5] = {1, 1, 5, 2, 0};
    ASSERT_TRUE(Show("Port/Port Configuration", {&sw}));

    ASSERT_EQ(Rows("m_ListView"), 24);
    EXPECT_FALSE(Column("m_ListView", 0).contains("Port.XX"));
    // Row 1 is port 3, because port 2 is hidden.
    EXPECT_EQ(Cell("m_ListView", 1, 0), "Port.03");
    Click("m_Apply");
    const auto sent = SentConfig(sw);
    // 26 records: the 24 shown rows followed by the 2 hidden ports.
    ASSERT_EQ(sent.size(), 26u);
    // Port.01 goes out as port 0 with the speed 4 set above, so ports are numbered from 0 in the
    // records.
    EXPECT_EQ(sent[0], (std::array<u8, 5>{0, 1, 4, 0, 0}));
    EXPECT_EQ(sent[1][0], 2) << "the rows in list order";
    // Then the ports not shown, as the switch holds them.
    EXPECT_EQ(sent[24], (std::array<u8, 5>{1, 0, 6, 1, 1}));
    // The second hidden port, index 5, comes last with the values the switch holds.
    EXPECT_EQ(sent[25], (std::array<u8, 5>{5, 1, 5, 2, 0}));
}

TEST_F(PortConfig, AValueHeaderStepsEveryRowFromTheFirstRowsValue)
{
    TSimSwitch& sw = Switch(1);
    Ports(sw).config[1].security = 1;
    ASSERT_TRUE(Show("Port/Port Configuration", {&sw}));
    // Row 1 is selected so the editor can be checked against the stepped column.
    ClickRow("m_ListView", 1);

    // The step starts from row 0's Disable, so every row becomes Enable, row 1 included even
    // though it already held 1.
    ClickHeader("m_ListView", 4);
    EXPECT_EQ(Column("m_ListView", 4), QStringList(Rows("m_ListView"), "Enable"));
    EXPECT_EQ(Get<QComboBox>("m_Security")->currentText(), "Enable") << "the editor follows its row";
    // A second step wraps back to Disable, so security has two values.
    ClickHeader("m_ListView", 4);
    EXPECT_EQ(Column("m_ListView", 4), QStringList(Rows("m_ListView"), "Disable"));
    ClickHeader("m_ListView", 3); // flow control: three values
    // Row 0's flow starts as Disable, and one step gives Symmetric in every row.
    EXPECT_EQ(Column("m_ListView", 3), QStringList(Rows("m_ListView"), "Symmetric"));

    const QStringList names = Column("m_ListView", 0);
    ClickHeader("m_ListView", 0);
    EXPECT_EQ(Column("m_ListView", 0), names) << "the port column neither sorts nor steps";
    // Stepping only edits the list and sends no Set.
    EXPECT_EQ(sw.RequestCount(Vesk::kCmdPortConfigSet), 0u);
}

TEST_F(PortConfig, AFailedReadShowsAnEmptyListWithApplyDisabled)
{
    TSimSwitch& sw = Switch(1);
    // The configuration read is made to fail before the page opens.
    sw.ForceStatus(Vesk::kCmdPortConfigGet, 1, 1000);
    ASSERT_TRUE(Show("Port/Port Configuration", {&sw}));
    EXPECT_EQ(Rows("m_ListView"), 0);
    EXPECT_FALSE(Get<QPushButton>("m_Apply")->isEnabled());
    // TakeBoxes also empties the list of boxes, so later checks start clean.
    EXPECT_EQ(TakeBoxes(), QStringList{"Retrieve device info failed!"});
}

// Refresh All reads the configuration once per switch whichever page is
// shown: the port names other pages read do not each start this page's read
// of the configuration again.
TEST_F(PortConfig, RefreshAllReadsTheConfigurationOnlyWithTheOtherPages)
{
    TSimSwitch& sw = Switch(1);
    // The test starts on Port Status, so the first Refresh All measures the configuration reads
    // that other pages cause.
    ASSERT_TRUE(Show("Port/Port Status", {&sw}));
    // The lambda returns how many configuration reads one Refresh All starts.
    const auto refreshAll = [&] {
        const std::size_t before = sw.RequestCount(Vesk::kCmdPortConfigGet);
        Trigger("acRefreshAll");
        return sw.RequestCount(Vesk::kCmdPortConfigGet) - before;
    };
    const std::size_t elsewhere = refreshAll();
    ASSERT_TRUE(w.OpenPage("Port/Port Configuration")) << w.Error();
    // Rows present show the page's own read has finished before the second count.
    ASSERT_GT(Rows("m_ListView"), 0);
    // With this page shown the count is unchanged, so the page adds no read of its own.
    EXPECT_EQ(refreshAll(), elsewhere);
    EXPECT_GT(Rows("m_ListView"), 0);
}

TEST_F(PortConfig, WithoutNamesTheConfigurationIsNotShown)
{
    TSimSwitch& sw = Switch(1);
    // Only the name read fails; the configuration read itself would succeed.
    sw.ForceStatus(Vesk::kCmdPortNameGet, 1, 1000);
    ASSERT_TRUE(Show("Port/Port Configuration", {&sw}));
    EXPECT_EQ(Rows("m_ListView"), 0);
    EXPECT_FALSE(Get<QPushButton>("m_Apply")->isEnabled());
}

TEST_F(PortConfig, ADiscoveryWhileShownLeavesNothingOfTheGoneSwitch)
{
    TSimSwitch& sw = Switch(1);
    ASSERT_TRUE(Show("Port/Port Configuration", {&sw}));
    // A selected row gives the page a selection that the discovery must clear.
    ClickRow("m_ListView", 3);
    QWidget* page = Page();
    Rediscover();
    // Discovery may hide the page, so the list is checked only while it is still visible.
    if (page->isVisible()) {
        EXPECT_EQ(Rows("m_ListView"), 0);
        EXPECT_FALSE(Get<QPushButton>("m_Apply")->isEnabled());
    }
    // No Set goes out whether or not the page stays.
    EXPECT_EQ(sw.RequestCount(Vesk::kCmdPortConfigSet), 0u);
}

// The other form of the page: the same table under other texts.
TEST_F(PortConfig, TheOtherFormNamesFlowControlAndSecurityItsOwnWay)
{
    // The Ostix page is registered under the base page's name, so Show opens it in its place, as
    // the objectName check confirms.
    RegisterPage<TModulePortConfigOstix>("TModulePortConfig");
    TSimSwitch& sw = Switch(1);
    Ports(sw).config[0] = {1, 1, 0, 1, 1};
    ASSERT_TRUE(Show("Port/Port Configuration", {&sw}));
    EXPECT_EQ(Page()->objectName(), "TModulePortConfigOstix");
    // In this form flow 1 shows as "Enable" and security 1 as "On".
    EXPECT_EQ(Row("m_ListView", 0), (QStringList{"Port.01", "Enable", "Auto Negotiation", "Enable", "On"}));
    EXPECT_EQ(Cell("m_ListView", 1, 4), "Off");
    // The flow combo holds two items here.
    EXPECT_EQ(Get<QComboBox>("m_Flow")->count(), 2);
}

} // namespace
} // namespace PortPagesTest
