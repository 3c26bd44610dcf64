// Rate Limit and Rate Limiting in the real main window.
#include "tests/unit/portpages/PortPageTest.h"

#include "protocol/features/VeskPortLimit.h"
#include "tests/sim/SimSwitching.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace PortPagesTest {
namespace {

class RateLimit : public TPortPageTest {};

TEST_F(RateLimit, EditsTheSelectedPortAndWritesEveryPortToEverySelectedSwitch)
{
    TSimSwitch& a = Switch(0); // 8 ports
    TSimSwitch& b = Switch(0);
    // Port 2 gets type 1, ingress 500 and egress 2000, in the field order checked after Apply.
    Ports(a).limits[1] = {1, 500, 2000};
    ASSERT_TRUE(Show("Port Configuration/Rate Limit", {&a, &b}));
    ASSERT_EQ(Rows("m_ListView"), 8);
    EXPECT_EQ(Row("m_ListView", 1), (QStringList{"Port.02", "Broadcast/Multicast/Flooded Unicast", "500", "2000"}));
    EXPECT_FALSE(Get<QSpinBox>("m_Ingress")->isEnabled()) << "the editors wait for a row";

    ClickRow("m_ListView", 1);
    EXPECT_EQ(Get<QSpinBox>("m_Ingress")->value(), 500);
    // Setting the spin box is enough for the row to change; nothing is sent before Apply.
    Get<QSpinBox>("m_Egress")->setValue(4096);
    // Index 2 shows "Broadcast/Multicast" and is written as frame type 2.
    Choose("m_Type", 2);
    EXPECT_EQ(Row("m_ListView", 1), (QStringList{"Port.02", "Broadcast/Multicast", "500", "4096"}));
    // Moving to row 3 keeps row 1's edits in the list.
    ClickRow("m_ListView", 3);
    Get<QSpinBox>("m_Ingress")->setValue(100);
    Click("m_Apply");

    for (TSimSwitch* sw : {&a, &b}) {
        const auto& limits = Ports(*sw).limits;
        EXPECT_EQ(limits[1].frameType, 2);
        EXPECT_EQ(limits[1].ingress, 500u);
        EXPECT_EQ(limits[1].egress, 4096u);
        EXPECT_EQ(limits[3].ingress, 100u);
        // Port 1 was never edited and goes out as 0 on both switches.
        EXPECT_EQ(limits[0].ingress, 0u);
    }
    EXPECT_EQ(Cell("m_ListView", 3, 2), "100") << "refilled from the fresh read";
}

TEST_F(RateLimit, TheTypeHeaderStepsEveryRowAndFourClicksComeBack)
{
    TSimSwitch& sw = Switch(0);
    Ports(sw).limits[0].frameType = 3;
    Ports(sw).limits[1].frameType = 1;
    ASSERT_TRUE(Show("Port Configuration/Rate Limit", {&sw}));
    ClickHeader("m_ListView", 1);
    // Stepping starts from row 0's type 3 and wraps to 0, shown as All, in every row.
    EXPECT_EQ(Column("m_ListView", 1), QStringList(8, "All")) << "3 is followed by 0";
    // Three more steps go 1, 2, 3, so four in all bring back row 0's starting type.
    for (int click = 0; click < 3; ++click)
        ClickHeader("m_ListView", 1);
    EXPECT_EQ(Column("m_ListView", 1), QStringList(8, "Broadcast Only"));
    ClickHeader("m_ListView", 2);
    EXPECT_EQ(Column("m_ListView", 1), QStringList(8, "Broadcast Only")) << "the rate headers do nothing";
}

// The defaults shown for a failed read are never written: Apply stays off,
// Return sends nothing, until a read comes in.
TEST_F(RateLimit, AFailedReadListsEveryPortWithTheDefaultsThatNothingSends)
{
    TSimSwitch& sw = Switch(3); // shows the page as the last port page
    Ports(sw).limits[2] = {1, 500, 700};
    sw.ForceStatus(Vesk::kCmdPortLimitGet, 1, 1000);
    ASSERT_TRUE(Show("Port/Rate Limit", {&sw}));
    // Even with the read failed, each port of the model gets a row.
    ASSERT_EQ(Rows("m_ListView"), sw.Model().type.PortNum);
    EXPECT_EQ(Row("m_ListView", 0), (QStringList{"Port.01", "Broadcast Only", "8192", "0"}));
    EXPECT_FALSE(Get<QPushButton>("m_Apply")->isEnabled());
    ClickRow("m_ListView", 0);
    // Return in the ingress editor sends nothing while no read has come in.
    PressReturn(Get<QWidget>("m_Ingress"));
    EXPECT_EQ(sw.RequestCount(Vesk::kCmdPortLimitSet), 0u);
    EXPECT_EQ(Ports(sw).limits[2].ingress, 500u);

    // With the fault lifted, Refresh reads again and enables Apply.
    sw.ClearFaults();
    Trigger("acRefresh");
    EXPECT_TRUE(Get<QPushButton>("m_Apply")->isEnabled());
    EXPECT_EQ(Row("m_ListView", 2), (QStringList{"Port.03", "Broadcast/Multicast/Flooded Unicast", "500", "700"}));
}

class RateLimiting : public TPortPageTest {};

TEST_F(RateLimiting, TypedRatesChangeTheFirstSelectedRowOnly)
{
    TSimSwitch& sw = Switch(1);
    // Port 3 gets in-rate 300 and out-rate 400.
    Ports(sw).limits2[2] = {300, 400};
    ASSERT_TRUE(Show("Port/Rate Limiting", {&sw}));
    ASSERT_EQ(Rows("m_ListView"), 18);
    EXPECT_EQ(Row("m_ListView", 2), (QStringList{"Port.03", "300", "400", ""}));

    ClickRow("m_ListView", 2);
    // Ctrl+click adds row 5, but the editors show the first selected row's value.
    ClickRow("m_ListView", 5, Qt::ControlModifier);
    EXPECT_EQ(Get<QLineEdit>("m_InRateEdit")->text(), "300");
    Type("m_InRateEdit", "12a0");
    EXPECT_EQ(Cell("m_ListView", 2, 1), "300") << "a text with a letter changes nothing";
    Type("m_InRateEdit", "1200");
    Type("m_OutRateEdit", "70");
    EXPECT_EQ(Row("m_ListView", 2).mid(1, 2), (QStringList{"1200", "70"}));
    // The second selected row, row 5, is not changed by the typing.
    EXPECT_EQ(Row("m_ListView", 5).mid(1, 2), (QStringList{"0", "0"}));

    // An empty text raises a box and leaves the cell as it was.
    Type("m_InRateEdit", "");
    EXPECT_EQ(TakeBoxes(), QStringList{"'' is not a valid integer value"});
    EXPECT_EQ(Cell("m_ListView", 2, 1), "1200");
    // A number too large for an integer is refused with a box, like the empty text.
    Type("m_InRateEdit", "99999999999");
    EXPECT_EQ(TakeBoxes(), QStringList{"'99999999999' is not a valid integer value"});
    EXPECT_EQ(Cell("m_ListView", 2, 1), "1200");
}

TEST_F(RateLimiting, ARateBeyondSixteenBitsStaysInItsRowButKeepsApplyDisabled)
{
    TSimSwitch& sw = Switch(1);
    ASSERT_TRUE(Show("Port/Rate Limiting", {&sw}));
    ClickRow("m_ListView", 0);
    // 70000 is over 65535, so the row takes it but Apply turns off.
    Type("m_InRateEdit", "70000");
    EXPECT_EQ(Cell("m_ListView", 0, 1), "70000");
    EXPECT_FALSE(Get<QPushButton>("m_Apply")->isEnabled());
    Type("m_InRateEdit", "65535");
    EXPECT_TRUE(Get<QPushButton>("m_Apply")->isEnabled());
    Click("m_Apply");
    // Entry [0] of port 1's pair is its in-rate, now the highest value allowed.
    EXPECT_EQ(Ports(sw).limits2[0][0], 65535);
}

// A port left out is not shown: each switch keeps its own rates of it.
TEST_F(RateLimiting, HiddenPortsAreNumberedWithoutGapsAndKeepEachSwitchsRates)
{
    TSimSwitch& a = Switch(1); // 18 ports
    TSimSwitch& b = Switch(1);
    // Ports 4 and 18 are hidden on the first switch only.
    for (std::size_t hidden : {3u, 17u})
        Ports(a).names[hidden] = "Port.XX";
    Ports(a).limits2[3] = {33, 44};
    Ports(b).limits2[3] = {55, 66};
    Ports(a).limits2[17] = {77, 88};
    ASSERT_TRUE(Show("Port/Rate Limiting", {&a, &b}));
    // 18 ports less 2 hidden leaves 16 rows.
    ASSERT_EQ(Rows("m_ListView"), 16);
    // The last row is port 17, yet it is named Port.16, so the shown ports are numbered without
    // gaps.
    EXPECT_EQ(Cell("m_ListView", 15, 0), "Port.16");
    ClickRow("m_ListView", 3); // port 5
    Type("m_InRateEdit", "500");
    Click("m_Apply");

    for (TSimSwitch* sw : {&a, &b}) {
        const auto& limits = Ports(*sw).limits2;
        ASSERT_EQ(limits.size(), 18u);
        // Port 5 is entry 4 on both switches.
        EXPECT_EQ(limits[4][0], 500);
    }
    // The hidden ports keep each switch's own rates, b's port 4 included.
    EXPECT_EQ(Ports(a).limits2[3], (std::array<u16, 2>{33, 44}));
    EXPECT_EQ(Ports(b).limits2[3], (std::array<u16, 2>{55, 66}));
    EXPECT_EQ(Ports(a).limits2[17], (std::array<u16, 2>{77, 88}));
}

} // namespace
} // namespace PortPagesTest
