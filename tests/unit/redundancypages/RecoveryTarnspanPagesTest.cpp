// The fast recovery and Tarnspan pages: the fill, the per-row editing, the
// duplicate priority test and what every selected switch receives.
#include "tests/unit/redundancypages/PageFixture.h"

#include <QTest>

#include "tests/sim/SimRedundancy.h"

#include "pages/common/SelectedSend.h"
#include "protocol/features/VeskRedundancyFastRecovery.h"
#include "protocol/features/VeskRedundancyTarnspan.h"

#include <QCheckBox>

namespace RedundancyPagesTest {
namespace {

using Vesk::u8;
using VeskSim::TSimFastRecoveryState;
using VeskSim::TSimTarnspanState;

class FastRecoveryPageTest : public PageTest {};

TEST_F(FastRecoveryPageTest, ShowsEveryPortsPriority)
{
    TSimSwitch& sw = AddSwitch(0);
    TSimFastRecoveryState& fr = sw.State<TSimFastRecoveryState>();
    fr.active = 1;
    fr.priorities[1] = 3;
    ASSERT_TRUE(Open(sw, "Redundancy/Fast Recovery Mode"));
    EXPECT_TRUE(Get<QCheckBox>("m_Active")->isChecked());
    ASSERT_EQ(Rows("m_List"), 8);
    EXPECT_EQ(Cell("m_List", 0, 1), "Not Included");
    EXPECT_EQ(Cell("m_List", 1, 1), "Priority.03");
    EXPECT_EQ(Get<QComboBox>("m_Priority")->count(), 9);
    // After another refresh the priority list still holds one item per value.
    Reopen();
    EXPECT_EQ(Get<QComboBox>("m_Priority")->count(), 9);
    EXPECT_FALSE(Enabled("m_Priority")) << "no row is selected";

    // Switched off, the list cannot be edited; Apply still sends the rows.
    Click("m_Active");
    EXPECT_FALSE(Enabled("m_List"));
    Click("m_Apply");
    EXPECT_EQ(fr.active, 0);
    EXPECT_EQ(fr.priorities[1], 3);
}

TEST_F(FastRecoveryPageTest, RefusesAPriorityTwoPortsShare)
{
    TSimSwitch& first = AddSwitch(0);
    TSimSwitch& second = AddSwitch(0);
    ASSERT_TRUE(Open({&first, &second}, "Redundancy/Fast Recovery Mode"));
    Click("m_Active");
    ClickRow("m_List", 1);
    Choose("m_Priority", 3);
    ClickRow("m_List", 4);
    Choose("m_Priority", 3);
    Click("m_Apply");
    EXPECT_EQ(TakeBoxes(), std::vector<QString>{"Duplicated priority 3"});
    EXPECT_EQ(first.State<TSimFastRecoveryState>().active, 0);
    EXPECT_EQ(Cell("m_List", 4, 1), "Priority.03") << "the operator's values stay";

    // Not included twice is fine.
    Choose("m_Priority", 0);
    ClickRow("m_List", 1);
    Choose("m_Priority", 0);
    ClickRow("m_List", 2);
    Choose("m_Priority", 8);
    Click("m_Apply");
    EXPECT_TRUE(TakeBoxes().empty());
    for (TSimSwitch* sw : {&first, &second}) {
        const TSimFastRecoveryState& fr = sw->State<TSimFastRecoveryState>();
        EXPECT_EQ(fr.active, 1);
        EXPECT_EQ(fr.priorities, (std::vector<u8>{0, 0, 8, 0, 0, 0, 0, 0}));
    }
}

// Every selected switch gets the priorities and the on/off as the page shows
// the first: a priority that only the second switch's old settings would
// share is no clash. A switch of another port count gets nothing and is
// named.
TEST_F(FastRecoveryPageTest, EverySelectedSwitchGetsThePrioritiesAsShown)
{
    const int larger = VeskSim::TSimModel::FromText("RECOVERY-10", 10, 0, 0).Register();
    ASSERT_GE(larger, 0);
    TSimSwitch& first = AddSwitch(0);
    TSimSwitch& second = AddSwitch(0);
    TSimSwitch& other = w.AddSwitch(larger);
    first.State<TSimFastRecoveryState>().active = 1;
    first.State<TSimFastRecoveryState>().priorities = {1, 0, 0, 0, 0, 0, 0, 8};
    second.State<TSimFastRecoveryState>().priorities = {0, 0, 4, 0, 5, 0, 0, 0};
    other.State<TSimFastRecoveryState>().priorities[9] = 2;
    ASSERT_TRUE(Open({&first, &second, &other}, "Redundancy/Fast Recovery Mode"));
    ClickRow("m_List", 3);
    Choose("m_Priority", 5); // port 5 of the second switch has it
    Click("m_Apply");
    EXPECT_TRUE(OnlyLeftOut(TakeBoxes(), other, Pages::kLeftOtherPortCount));
    for (TSimSwitch* sw : {&first, &second}) {
        EXPECT_EQ(sw->State<TSimFastRecoveryState>().priorities, (std::vector<u8>{1, 0, 0, 5, 0, 0, 0, 8}));
        EXPECT_EQ(sw->State<TSimFastRecoveryState>().active, 1);
    }
    EXPECT_EQ(other.RequestCount(Vesk::kCmdRedundancyFastRecoverySet), 0u);
    EXPECT_EQ(other.State<TSimFastRecoveryState>().priorities[9], 2);

    // Switched off on both, with the priorities as shown.
    Click("m_Active");
    Click("m_Apply");
    EXPECT_EQ(TakeBoxes().size(), 1u);
    for (TSimSwitch* sw : {&first, &second}) {
        EXPECT_EQ(sw->State<TSimFastRecoveryState>().active, 0);
        EXPECT_EQ(sw->State<TSimFastRecoveryState>().priorities, (std::vector<u8>{1, 0, 0, 5, 0, 0, 0, 8}));
    }
}

TEST_F(FastRecoveryPageTest, HeaderClicksStepEveryPortTogether)
{
    TSimSwitch& sw = AddSwitch(0);
    ASSERT_TRUE(Open(sw, "Redundancy/Fast Recovery Mode"));
    Click("m_Active");
    ClickHeader("m_List", 1);
    EXPECT_EQ(Cell("m_List", 7, 1), "Priority.01");
    for (int i = 0; i < 8; ++i)
        ClickHeader("m_List", 1);
    EXPECT_EQ(Cell("m_List", 0, 1), "Not Included");
}

TEST_F(FastRecoveryPageTest, ShowsEveryPortOutWhenTheSettingsCouldNotBeRead)
{
    TSimSwitch& sw = AddSwitch(0);
    sw.State<TSimFastRecoveryState>().active = 1;
    sw.State<TSimFastRecoveryState>().priorities[0] = 2;
    sw.ForceStatus(Vesk::kCmdRedundancyFastRecoveryGet, 1);
    ASSERT_TRUE(Open(sw, "Redundancy/Fast Recovery Mode"));
    EXPECT_FALSE(Get<QCheckBox>("m_Active")->isChecked());
    EXPECT_EQ(Cell("m_List", 0, 1), "Not Included");
}

class TarnspanPageTest : public PageTest {};

TEST_F(TarnspanPageTest, ListsTheMemberPortsAndSendsTheirFlags)
{
    TSimSwitch& first = AddSwitch(4);
    TSimSwitch& second = AddSwitch(4);
    TSimTarnspanState& ts = first.State<TSimTarnspanState>();
    ts.root = 2;
    ts.portMask = 1u << 2 | 1u << 3 | 1u << 6;
    ts.enableMask = 1u << 3;
    ts.states[3] = 2;
    ts.states[6] = 7;
    ASSERT_TRUE(Open({&first, &second}, "Protocol/Tarnspan"));
    EXPECT_EQ(Get<QComboBox>("m_RootComboBox")->currentText(), "Backup");
    ASSERT_EQ(Rows("m_ListView"), 3);
    EXPECT_EQ((QStringList{Cell("m_ListView", 1, 1), Cell("m_ListView", 1, 2), Cell("m_ListView", 1, 3)}),
              (QStringList{"Enable", "Port.02", "FORWARDING"}));
    EXPECT_EQ(Cell("m_ListView", 2, 3), "INACTIVE");

    // The third row enabled; another row visited; the first row still off.
    ClickRow("m_ListView", 2);
    EXPECT_EQ(Get<QLabel>("m_PortLabel")->text(), "Port.03");
    Choose("m_PortComboBox", 1);
    ClickRow("m_ListView", 0);
    ClickRow("m_ListView", 2);
    EXPECT_EQ(Get<QComboBox>("m_PortComboBox")->currentText(), "Enable");
    Click("m_Apply");
    // The root and the member ports' flags as shown on both.
    for (TSimSwitch* sw : {&first, &second}) {
        EXPECT_EQ(sw->State<TSimTarnspanState>().root, 2);
        EXPECT_EQ(sw->State<TSimTarnspanState>().enableMask, 1u << 3 | 1u << 6);
    }
    EXPECT_EQ(Cell("m_ListView", 2, 3), "FORWARDING") << "the fresh read";
}

TEST_F(TarnspanPageTest, EmptyListAndNothingSentWhenTheSettingsCouldNotBeRead)
{
    TSimSwitch& sw = AddSwitch(4);
    sw.State<TSimTarnspanState>().enableMask = 1;
    sw.ForceStatus(Vesk::kCmdRedundancyTarnspanGet, 1);
    ASSERT_TRUE(Open(sw, "Protocol/Tarnspan"));
    EXPECT_EQ(Rows("m_ListView"), 0);
    Choose("m_RootComboBox", 1);
    EXPECT_FALSE(Enabled("m_Apply"));
    QTest::keyClick(Get<QComboBox>("m_RootComboBox"), Qt::Key_Return);
    w.Settle();
    EXPECT_EQ(sw.State<TSimTarnspanState>().root, 0);
}

// The flags of the ports without a row are each switch's own: a switch
// whose settings could not be read gets nothing and is named.
TEST_F(TarnspanPageTest, LeavesOutASwitchWhoseSettingsWereNotRead)
{
    TSimSwitch& first = AddSwitch(4);
    TSimSwitch& second = AddSwitch(4);
    first.State<TSimTarnspanState>().root = 1;
    second.ForceStatus(Vesk::kCmdRedundancyTarnspanGet, 1, 100);
    ASSERT_TRUE(Open({&first, &second}, "Protocol/Tarnspan"));
    ASSERT_EQ(Get<QComboBox>("m_RootComboBox")->currentText(), "Enable");
    Choose("m_RootComboBox", 2);
    Click("m_Apply");
    EXPECT_TRUE(OnlyLeftOut(TakeBoxes(), second, Pages::kLeftNotRead));
    EXPECT_EQ(first.State<TSimTarnspanState>().root, 2);
    EXPECT_EQ(second.RequestCount(Vesk::kCmdRedundancyTarnspanSet), 0u);
}

} // namespace
} // namespace RedundancyPagesTest
