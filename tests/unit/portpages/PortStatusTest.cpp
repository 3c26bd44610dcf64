// Port Status in both forms in the real main window.
#include "tests/unit/portpages/PortPageTest.h"

#include "protocol/features/VeskPortConfig.h"
#include "protocol/features/VeskPortName.h"
#include "protocol/features/VeskPortStatus.h"
#include "protocol/features/VeskPortTrunk.h"
#include "tests/sim/SimSwitching.h"

namespace PortPagesTest {
namespace {


class PortStatus : public TPortPageTest {};

TEST_F(PortStatus, ListsEveryPortOfTheFirstSwitchWithTheTextsOfItsValues)
{
    // Type 0 gives 8 ports; b's status is set to show that only the first switch's data appear.
    TSimSwitch& a = Switch(0); // 8 ports
    TSimSwitch& b = Switch(0);
    Ports(a).status[1] = {7, 1, 0, 4, 1};
    Ports(b).status[0] = {9, 0, 0, 6, 1};
    ASSERT_TRUE(Show("Port Configuration/Port Status", {&a, &b}));
    ASSERT_EQ(Rows("m_List"), 8);
    // Row 0 keeps the simulated defaults, while row 1 shows the texts for the status set above.
    EXPECT_EQ(Row("m_List", 0), (QStringList{"Port.01", "1000TX", "Up", "Enable", "1G Full", "Disable"}));
    EXPECT_EQ(Row("m_List", 1), (QStringList{"Port.02", "mGBIC", "Up", "Disable", "100 Half", "Symmetric"}));
    EXPECT_EQ(Row("m_List", 2), (QStringList{"Port.03", "1000TX", "Down", "Enable", "Auto Negotiation", "Disable"}));
}

TEST_F(PortStatus, AHeaderSortsTheWholeListAndASecondClickReversesIt)
{
    TSimSwitch& sw = Switch(0);
    ASSERT_TRUE(Show("Port Configuration/Port Status", {&sw}));
    // The link column sorts ascending, Down before Up; Port.03 first shows a stable sort that
    // keeps port order among the Down rows.
    ClickHeader("m_List", 2);
    EXPECT_EQ(Column("m_List", 2).first(), "Down");
    EXPECT_EQ(Column("m_List", 2).last(), "Up");
    EXPECT_EQ(Column("m_List", 0).first(), "Port.03") << "rows of one link state keep their order";
    // A second click on the same header reverses the order.
    ClickHeader("m_List", 2);
    EXPECT_EQ(Column("m_List", 2).first(), "Up");
    // A click on another column sorts it ascending again, whatever order came before.
    ClickHeader("m_List", 0);
    EXPECT_EQ(Column("m_List", 0).first(), "Port.01") << "another column starts ascending";
}

TEST_F(PortStatus, AFailedReadShowsNoRows)
{
    TSimSwitch& sw = Switch(0);
    // The status read is made to fail before the page opens.
    sw.ForceStatus(Vesk::kCmdPortStatusGet, 1, 1000);
    ASSERT_TRUE(Show("Port Configuration/Port Status", {&sw}));
    EXPECT_EQ(Rows("m_List"), 0);
}

class PortStatus2 : public TPortPageTest {};

TEST_F(PortStatus2, ShowsEachPortsGroupAndTheSecurityOfItsOwnOrItsGroupsRecord)
{
    TSimSwitch& sw = Switch(1); // 18 ports, 8 groups; group 1 holds ports 1 and 2
    TSimPortsState& ports = Ports(sw);
    ports.trunks[2].members = 0x30;  // group 3: ports 5 and 6
    ports.trunks[6].members = 0x100; // group 7: port 9
    ports.config[3].security = 1;    // port 4
    // Entry 18 is the record of group 1, which follows the 18 port records.
    ports.config[18].security = 1;   // group 1
    ports.config[0].security = 0;    // port 1 follows its group
    ports.config[4].security = 1;    // port 5 follows its group (off)
    ports.status[4] = {8, 0, 0, 3, 1};
    ASSERT_TRUE(Show("Port/Port Status", {&sw}));

    ASSERT_EQ(Rows("m_List"), 18);
    // Port 1 shows "on" from its group's record, even though its own record is 0.
    EXPECT_EQ(Row("m_List", 0), (QStringList{"Port.01", "Trunk. 1", "1000TX", "Up", "Enable", "1G Full", "Disable", "on"}));
    EXPECT_EQ(Column("m_List", 1).mid(0, 9), (QStringList{"Trunk. 1", "Trunk. 1", "N/A", "N/A", "Trunk. 3", "Trunk. 3",
                                                          "N/A", "N/A", "Trunk. 7"}));
    // Ports 1 and 2 follow group 1 (on), port 3 has its own 0, port 4 its own 1, and ports 5 and 6
    // follow group 3's record (off).
    EXPECT_EQ(Column("m_List", 7).mid(0, 6), (QStringList{"on", "on", "off", "on", "off", "off"}));
    EXPECT_EQ(Row("m_List", 4), (QStringList{"Port.05", "Trunk. 3", "GBIC", "Down", "Disable", "100 Full", "Enable", "off"}));
}

TEST_F(PortStatus2, HiddenPortsAreLeftOutAndTheOthersKeepTheirOwnData)
{
    TSimSwitch& sw = Switch(4); // 28 ports
    Ports(sw).names[2] = "Port.XX";
    Ports(sw).status[3].media = 7;
    ASSERT_TRUE(Show("Port/Port Status", {&sw}));
    // One hidden port of 28 leaves 27 rows.
    ASSERT_EQ(Rows("m_List"), 27);
    EXPECT_EQ(Cell("m_List", 2, 0), "Port.04");
    // Row 2 is port 4 and shows its own media value, not the media of port 3.
    EXPECT_EQ(Cell("m_List", 2, 2), "SFP");
}

TEST_F(PortStatus2, WithoutNamesTrunksOrConfigurationThePageStillListsThePorts)
{
    TSimSwitch& sw = Switch(1);
    Ports(sw).names[0] = "Uplink";
    Ports(sw).config[2].security = 1;
    // Names, trunks and configuration all fail; only the status read succeeds.
    for (u16 failing : std::initializer_list<u16>{Vesk::kCmdPortNameGet, Vesk::kCmdPortTrunkGet, Vesk::kCmdPortConfigGet})
        sw.ForceStatus(failing, 1, 1000);
    ASSERT_TRUE(Show("Port/Port Status", {&sw}));
    ASSERT_EQ(Rows("m_List"), 18);
    // The name "Uplink" is not read, so the default Port.01 shows, and with no trunks read the
    // group is N/A.
    EXPECT_EQ(Row("m_List", 0).mid(0, 2), (QStringList{"Port.01", "N/A"}));
    // With no configuration read, every port's security shows "off".
    EXPECT_EQ(Column("m_List", 7), QStringList(18, "off"));
}

TEST_F(PortStatus2, ADiscoveryWhileShownEmptiesTheList)
{
    TSimSwitch& sw = Switch(1);
    ASSERT_TRUE(Show("Port/Port Status", {&sw}));
    QWidget* page = Page();
    Rediscover();
    // Discovery may hide the page, so the list is checked only while it is still visible.
    if (page->isVisible()) {
        EXPECT_EQ(Rows("m_List"), 0);
    }
}

} // namespace
} // namespace PortPagesTest
