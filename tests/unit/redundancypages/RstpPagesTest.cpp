// The RSTP settings pages of both forms and the RSTP information page: the
// fill, the ring lock, the bridge checks, the per-port editing, what every
// selected switch receives, and the information page's list and sorting.
#include "tests/unit/redundancypages/PageFixture.h"

#include <QTest>

#include <array>
#include <functional>
#include <ostream>
#include <utility>

#include "tests/sim/SimRedundancy.h"
#include "tests/sim/SimSwitching.h"

#include "pages/common/SelectedSend.h"
#include "protocol/VeskAddress.h"
#include "protocol/VeskTypes.h"
#include "protocol/features/VeskRedundancyRstp.h"

namespace RedundancyPagesTest {
namespace {

using VeskSim::TSimCRingState;
using VeskSim::TSimRingState;
using VeskSim::TSimRstpPort;
using VeskSim::TSimRstpState;

class RstpPageTest : public PageTest {
protected:
    int Value(const char* name)
    {
        auto* box = Get<QSpinBox>(name);
        return box ? box->value() : -1;
    }
    QString Mode()
    {
        auto* combo = Get<QComboBox>("m_Mode");
        return combo ? combo->currentText() : QString();
    }
};

TEST_F(RstpPageTest, ShowsTheFirstSwitchsSettingsAndEveryPort)
{
    TSimSwitch& sw = AddSwitch(1);
    TSimRstpState& rstp = sw.State<TSimRstpState>();
    rstp.enabled = 1;
    rstp.bridgePriority = 8192;
    rstp.maxAge = 24;
    rstp.ports[2] = {20000, 64, 1, 1, 0};
    ASSERT_TRUE(Open(sw, "Protocol/RSTP Settings"));
    EXPECT_EQ(Mode(), "Enable");
    EXPECT_EQ(Value("m_BridgePriority"), 8192);
    EXPECT_EQ(Value("m_BridgeAge"), 24);
    EXPECT_EQ(Get<QLabel>("m_BridgePriorityLimit")->text(), "(0 - 61440)");
    ASSERT_EQ(Rows("m_ListView"), 18);
    EXPECT_EQ((QStringList{Cell("m_ListView", 2, 0), Cell("m_ListView", 2, 1), Cell("m_ListView", 2, 2),
                           Cell("m_ListView", 2, 3), Cell("m_ListView", 2, 4), Cell("m_ListView", 2, 5)}),
              (QStringList{"Port.03", "20000", "64", "True", "True", "False"}));
    EXPECT_TRUE(Enabled("m_BridgeAge") && Enabled("m_ListView"));
    EXPECT_FALSE(Enabled("m_PortCost")) << "no row is selected yet";
}

// The page tree builder's interlock reaches the page: a switch whose ring is
// on shows RSTP off with the defaults. Those are not the switch's values, so
// Apply stays off: neither the button nor Return overwrites them.
TEST_F(RstpPageTest, ShowsRstpOffWhileTheRingRuns)
{
    TSimSwitch& sw = AddSwitch(0);
    sw.State<TSimRstpState>().enabled = 1;
    sw.State<TSimRstpState>().maxAge = 30;
    sw.State<TSimRstpState>().ports[0].pathCost = 4;
    sw.State<TSimRingState>().bytes[0] = 1;
    ASSERT_TRUE(Open(sw, "Redundancy/RSTP Settings"));
    EXPECT_EQ(Mode(), "Disable");
    EXPECT_EQ(Value("m_BridgeAge"), 20);
    EXPECT_TRUE(Enabled("m_Mode"));
    EXPECT_FALSE(Enabled("m_Apply"));
    QTest::keyClick(Get<QComboBox>("m_Mode"), Qt::Key_Return);
    w.Settle();
    EXPECT_EQ(sw.State<TSimRstpState>().enabled, 1);
    EXPECT_EQ(sw.State<TSimRstpState>().maxAge, 30);
    EXPECT_EQ(sw.State<TSimRstpState>().ports[0].pathCost, 4u);
}

// On the other page sets the ring is the page set's own: the first form on
// 1, the central ring on 4.
class RstpOwnRingShown : public RstpPageTest, public testing::WithParamInterface<int> {};

TEST_P(RstpOwnRingShown, ShowsRstpOffWhileTheSwitchsOwnRingRuns)
{
    const int pageSet = GetParam();
    TSimSwitch& sw = AddSwitch(pageSet);
    sw.State<TSimRstpState>().enabled = 1;
    if (pageSet == 4)
        sw.State<TSimCRingState>().head[0] = 1;
    else
        sw.State<TSimRingState>().bytes[0] = 1;
    ASSERT_TRUE(Open(sw, "Protocol/RSTP Settings"));
    EXPECT_EQ(Mode(), "Disable");
    EXPECT_FALSE(Enabled("m_BridgeAge"));
    EXPECT_FALSE(Enabled("m_Apply"));
}

INSTANTIATE_TEST_SUITE_P(PageSets, RstpOwnRingShown, testing::Values(1, 4));

// The bridge values that can be chosen but do not fit together.
TEST_F(RstpPageTest, ChecksTheBridgeTimesBeforeSending)
{
    struct TCase {
        int age, hello, delay;
        const char* message; // null: sent
    };
    const TCase cases[] = {
        {30, 2, 15, "2*(Forward Delay Time-1) should greater than or queal to Max Age"},
        {30, 2, 16, nullptr},
        {6, 3, 4, "Max Age should be greater than or equal to 2*(Hello Time + 1)"},
        {6, 2, 4, nullptr},
    };
    TSimSwitch& sw = AddSwitch(0);
    sw.State<TSimRstpState>().enabled = 1;
    ASSERT_TRUE(Open(sw, "Redundancy/RSTP Settings"));
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.age << " / " << c.hello << " / " << c.delay);
        sw.State<TSimRstpState>().maxAge = 20;
        SetNumber("m_BridgeAge", c.age);
        SetNumber("m_BridgeHello", c.hello);
        SetNumber("m_BridgeDelay", c.delay);
        Click("m_Apply");
        if (c.message) {
            EXPECT_EQ(TakeBoxes(), std::vector<QString>{c.message});
            EXPECT_EQ(sw.State<TSimRstpState>().maxAge, 20) << "sent despite the check";
        } else {
            EXPECT_TRUE(TakeBoxes().empty());
            EXPECT_EQ(sw.State<TSimRstpState>().maxAge, c.age);
        }
    }
}

// Values the editors cannot hold stay as the switch gave them: a bridge
// priority off its step of 4096, a port priority off its step of 16, an
// admin P2P value the list has no item for; clicking their row changes none.
TEST_F(RstpPageTest, KeepsValuesOffTheEditorsSteps)
{
    TSimSwitch& sw = AddSwitch(0);
    TSimRstpState& s = sw.State<TSimRstpState>();
    s.enabled = 1;
    s.bridgePriority = 4100;
    s.ports[1].priority = 100;
    s.ports[2].adminP2P = 3;
    ASSERT_TRUE(Open(sw, "Redundancy/RSTP Settings"));
    EXPECT_EQ(Value("m_BridgePriority"), 4100) << "the switch's own priority, off its step";
    EXPECT_EQ(Cell("m_ListView", 2, 3), "3");
    ClickRow("m_ListView", 1);
    EXPECT_EQ(Value("m_PortPriority"), 100);
    ClickRow("m_ListView", 2);
    EXPECT_EQ((QStringList{Cell("m_ListView", 1, 2), Cell("m_ListView", 2, 3)}), (QStringList{"100", "3"}));
    Click("m_Apply");
    EXPECT_TRUE(TakeBoxes().empty()) << "a priority left as read is not checked";
    EXPECT_EQ(s.bridgePriority, 4100);
    EXPECT_EQ((std::array<Vesk::u8, 2>{s.ports[1].priority, s.ports[2].adminP2P}), (std::array<Vesk::u8, 2>{100, 3}));

    // Stepped by the operator, the priorities keep to their steps.
    ClickRow("m_ListView", 1);
    SetNumber("m_PortPriority", 120);
    EXPECT_EQ(Value("m_PortPriority"), 100) << "off the step: the last accepted value stands";
    SetNumber("m_PortPriority", 112);
    EXPECT_EQ(Cell("m_ListView", 1, 2), "112");
}

TEST_F(RstpPageTest, EditsPortsRowByRowAndSendsThemToEverySelectedSwitch)
{
    TSimSwitch& first = AddSwitch(0);
    TSimSwitch& second = AddSwitch(0);
    first.State<TSimRstpState>().enabled = 1;
    ASSERT_TRUE(Open({&first, &second}, "Redundancy/RSTP Settings"));
    ClickRow("m_ListView", 3);
    ASSERT_TRUE(Enabled("m_PortCost"));
    SetNumber("m_PortCost", 4000);
    Choose("m_PortP2p", 1);
    Choose("m_PortEdge", 1);
    EXPECT_EQ(Cell("m_ListView", 3, 1), "4000");
    EXPECT_EQ(Cell("m_ListView", 3, 3), "True");
    // Every port's priority steps from the first row's, wrapping after 240.
    ClickHeader("m_ListView", 2);
    EXPECT_EQ(Cell("m_ListView", 7, 2), "144");
    for (int i = 0; i < 7; ++i)
        ClickHeader("m_ListView", 2);
    EXPECT_EQ(Cell("m_ListView", 0, 2), "0");
    ClickHeader("m_ListView", 5);
    EXPECT_EQ(Cell("m_ListView", 4, 5), "True");
    Click("m_Apply");
    for (TSimSwitch* sw : {&first, &second}) {
        const TSimRstpState& s = sw->State<TSimRstpState>();
        // The mode as shown, though the operator left it alone.
        EXPECT_EQ(s.enabled, 1);
        EXPECT_EQ(s.ports[3].pathCost, 4000u);
        EXPECT_EQ((std::array<Vesk::u8, 4>{s.ports[3].priority, s.ports[3].adminP2P, s.ports[3].adminEdge,
                                           s.ports[3].adminNonStp}),
                  (std::array<Vesk::u8, 4>{0, 1, 1, 1}));
        EXPECT_EQ(s.ports[6].pathCost, 200000u);
    }
    // The page shows what the first switch reports after the change: here a
    // switch that keeps a path cost of its own on port 1.
    first.OverrideCommand({Vesk::kCmdRedundancyRstpSet,
                           [](TSimSwitch& sw, const VeskSim::TSimRequest&, VeskSim::TSimReplySink& out) {
                               sw.State<TSimRstpState>().ports[0].pathCost = 77;
                               out.Ack();
                           },
                           VeskSim::kSimNeedsLogin});
    Click("m_Apply");
    EXPECT_EQ(Cell("m_ListView", 0, 1), "77");
}

// Without a selected row the port editors are off and show no values: not
// those of the row chosen before, nor those of a row of the last fill.
TEST_F(RstpPageTest, PortEditorsShowNothingWithoutARow)
{
    TSimSwitch& sw = AddSwitch(1);
    sw.State<TSimRstpState>().enabled = 1;
    sw.State<TSimRstpState>().ports[2] = {20000, 64, 1, 1, 0};
    ASSERT_TRUE(Open(sw, "Protocol/RSTP Settings"));
    const auto editorsEmpty = [this] {
        EXPECT_FALSE(Enabled("m_PortCost") || Enabled("m_PortPriority") || Enabled("m_PortP2p"));
        EXPECT_EQ(Get<QSpinBox>("m_PortCost")->text(), "");
        EXPECT_EQ(Get<QSpinBox>("m_PortPriority")->text(), "");
        for (const char* list : {"m_PortP2p", "m_PortEdge", "m_PortStp"})
            EXPECT_EQ(Get<QComboBox>(list)->currentIndex(), -1) << list;
    };
    editorsEmpty();
    const std::pair<const char*, std::function<void()>> deselections[] = {
        {"the mode switched off and on",
         [this] {
             Choose("m_Mode", 0);
             Choose("m_Mode", 1);
         }},
        {"the page filled again", [this] { Reopen(); }},
    };
    for (const auto& [what, deselect] : deselections) {
        SCOPED_TRACE(what);
        ClickRow("m_ListView", 2);
        ASSERT_EQ(Get<QSpinBox>("m_PortCost")->text(), "20000");
        ASSERT_EQ(Get<QComboBox>("m_PortEdge")->currentText(), "True");
        deselect();
        editorsEmpty();
    }
    // A row chosen again shows its values.
    ClickRow("m_ListView", 2);
    EXPECT_EQ(Get<QSpinBox>("m_PortCost")->text(), "20000");
    EXPECT_EQ(Get<QSpinBox>("m_PortPriority")->text(), "64");
}

TEST_F(RstpPageTest, LeavesOutPortsTheSwitchDoesNotHave)
{
    TSimSwitch& sw = AddSwitch(0);
    sw.State<TSimRstpState>().enabled = 1;
    sw.State<VeskSim::TSimPortsState>().names[2] = "Port.XX";
    sw.State<TSimRstpState>().ports[2].pathCost = 5;
    ASSERT_TRUE(Open(sw, "Redundancy/RSTP Settings"));
    ASSERT_EQ(Rows("m_ListView"), 7);
    EXPECT_EQ(Cell("m_ListView", 2, 0), "Port.03");
    EXPECT_EQ(Cell("m_ListView", 2, 1), "200000") << "port 4's values on the third row";
    Click("m_Apply");
    EXPECT_EQ(sw.State<TSimRstpState>().ports[2].pathCost, 5u) << "a port without a row keeps its values";
    EXPECT_EQ(sw.State<TSimRstpState>().ports[3].pathCost, 200000u);
}

// The third form: every port, no checks, and a lock while the ring runs.
TEST_F(RstpPageTest, ThirdFormSendsUncheckedAndLocksWhileTheRingRuns)
{
    TSimSwitch& sw = AddSwitch(3);
    sw.State<TSimRstpState>().enabled = 1;
    sw.State<VeskSim::TSimPortsState>().names[2] = "Port.XX";
    ASSERT_TRUE(Open(sw, "Protocol/RSTP"));
    EXPECT_EQ(Rows("m_ListView"), 10) << "no port is left out";
    SetNumber("m_BridgeAge", 30);
    SetNumber("m_BridgeDelay", 15);
    Click("m_Apply");
    EXPECT_TRUE(TakeBoxes().empty());
    EXPECT_EQ(sw.State<TSimRstpState>().maxAge, 30);

    sw.State<TSimRingState>().bytes[0] = 1;
    Reopen();
    EXPECT_EQ(TakeBoxes(), std::vector<QString>{" Please disable Tarnloop first"});
    EXPECT_EQ(Mode(), "Disable");
    EXPECT_EQ(Value("m_BridgeAge"), 20);
    EXPECT_FALSE(Enabled("m_Mode") || Enabled("m_Apply") || Enabled("m_ListView"));
}

TEST_F(RstpPageTest, EmptiesWhenDiscoveryRemovesTheSwitch)
{
    TSimSwitch& sw = AddSwitch(1);
    sw.State<TSimRstpState>().enabled = 1;
    ASSERT_TRUE(Open(sw, "Protocol/RSTP Settings"));
    ASSERT_GT(Rows("m_ListView"), 0);
    Rediscover();
    EXPECT_EQ(Rows("m_ListView"), 0);
    EXPECT_FALSE(Enabled("m_Mode") || Enabled("m_Apply") || Enabled("m_BridgeAge"));
}

// Neither protocol is switched on over the other, on both forms: RSTP on
// leaves out, named, a selected switch whose ring runs, and one whose ring
// settings could not be read; the others get RSTP. A ring read that the
// switch's page set has no page for locks nothing when it fails.
struct TRstpForm {
    const char* name;
    int pageSetType;
    const char* path;
    // The ring of the switch's page set, switched on or off, and its read.
    void (*setRing)(TSimSwitch& sw, Vesk::u8 on);
    Vesk::u16 ringGet;
    // The ring read the page starts that the page set has no page for (0:
    // none); a model of the page set need not answer it.
    Vesk::u16 otherRingGet;
};

void PrintTo(const TRstpForm& form, std::ostream* out) { *out << form.name; }

void SetRing(TSimSwitch& sw, Vesk::u8 on) { sw.State<TSimRingState>().bytes[0] = on; }
void SetCRing(TSimSwitch& sw, Vesk::u8 on) { sw.State<TSimCRingState>().head[0] = on; }

// Each page set's own ring locks; a switch need not answer the read of a
// ring its page set has no page for.
const TRstpForm kRstpForms[] = {
    {"RstpSettings", 0, "Redundancy/RSTP Settings", &SetRing, Vesk::kCmdRedundancyRingGet,
     Vesk::kCmdRedundancyCRingGet},
    {"RstpSettingsOfPageSetOne", 1, "Protocol/RSTP Settings", &SetRing, Vesk::kCmdRedundancyRingGet,
     Vesk::kCmdRedundancyCRingGet},
    {"RstpSettingsOfTheCentralRing", 4, "Protocol/RSTP Settings", &SetCRing, Vesk::kCmdRedundancyCRingGet,
     Vesk::kCmdRedundancyRingGet},
    {"RstpOfTheThirdForm", 3, "Protocol/RSTP", &SetRing, Vesk::kCmdRedundancyRingGet, 0},
};

class RstpOverRingTest : public PageTest, public testing::WithParamInterface<TRstpForm> {};

TEST_P(RstpOverRingTest, LeavesOutASwitchRunningTheRingOrNotRead)
{
    const TRstpForm& form = GetParam();
    TSimSwitch& a = AddSwitch(form.pageSetType);
    TSimSwitch& b = AddSwitch(form.pageSetType);
    TSimSwitch& c = AddSwitch(form.pageSetType);
    a.State<TSimRstpState>().enabled = 1;
    form.setRing(b, 1);
    // The third never answers the ring read its page set has no page for.
    if (form.otherRingGet != 0)
        c.OverrideCommand({form.otherRingGet, nullptr, VeskSim::kSimNeedsLogin});
    ASSERT_TRUE(Open({&a, &b, &c}, form.path));
    ASSERT_EQ(Get<QComboBox>("m_Mode")->currentText(), "Enable");
    Click("m_Apply");
    EXPECT_TRUE(OnlyLeftOut(TakeBoxes(), b, kLeftRingOn));
    EXPECT_EQ(b.RequestCount(Vesk::kCmdRedundancyRstpSet), 0u);
    EXPECT_EQ(b.State<TSimRstpState>().enabled, 0);
    EXPECT_EQ(c.State<TSimRstpState>().enabled, 1);

    // Each switch's own read decides: the second, its ring now off, gets
    // RSTP; the third, whose ring settings were refused, gets nothing.
    form.setRing(b, 0);
    form.setRing(c, 1);
    c.State<TSimRstpState>().enabled = 0;
    c.ForceStatus(form.ringGet, 1);
    Reopen();
    Click("m_Apply");
    EXPECT_TRUE(OnlyLeftOut(TakeBoxes(), c, Pages::kLeftNotRead));
    EXPECT_EQ(c.State<TSimRstpState>().enabled, 0);
    EXPECT_EQ(b.State<TSimRstpState>().enabled, 1);
    if (form.otherRingGet == 0)
        return;

    // The shown switch refuses the ring read its page set has no page for;
    // the operator switches RSTP on, and it reaches all three.
    form.setRing(c, 0);
    for (TSimSwitch* sw : {&a, &b, &c})
        sw->State<TSimRstpState>().enabled = 0;
    a.ForceStatus(form.otherRingGet, 1, VeskSim::kForever);
    Reopen();
    ASSERT_EQ(Get<QComboBox>("m_Mode")->currentText(), "Disable");
    Choose("m_Mode", 1);
    Click("m_Apply");
    EXPECT_EQ(TakeBoxes(), std::vector<QString>{});
    for (TSimSwitch* sw : {&a, &b, &c})
        EXPECT_EQ(sw->State<TSimRstpState>().enabled, 1) << Vesk::IpToString(sw->Ip());
}

INSTANTIATE_TEST_SUITE_P(Forms, RstpOverRingTest, testing::ValuesIn(kRstpForms),
                         [](const testing::TestParamInfo<TRstpForm>& named) { return std::string(named.param.name); });

// Switches of other page sets selected with the shown one, of its port
// count: each is weighed by the ring of its own page set, read in that page
// set's form (the first form on 0 and 1, the third on 3, the central ring on
// 4), whichever RSTP page is shown.
struct TRstpMixCase {
    const char* name;
    int shownType;
    const char* path;
    int ports;
    std::array<int, 2> otherTypes;
};

void PrintTo(const TRstpMixCase& c, std::ostream* out) { *out << c.name; }

void SetOwnRing(TSimSwitch& sw, int pageSetType, Vesk::u8 on)
{
    if (pageSetType == 4)
        SetCRing(sw, on);
    else
        SetRing(sw, on);
}

class RstpMixedPageSets : public PageTest, public testing::WithParamInterface<TRstpMixCase> {};

TEST_P(RstpMixedPageSets, EachSwitchIsWeighedByTheRingOfItsOwnPageSet)
{
    const TRstpMixCase& c = GetParam();
    TSimSwitch& shown = AddSwitch(c.shownType);
    std::vector<TSimSwitch*> others;
    for (const int type : c.otherTypes) {
        const std::string id = std::string("MIX-") + c.name + "-" + std::to_string(type);
        const int row = VeskSim::TSimModel::FromText(id, c.ports, 0, type).Register();
        ASSERT_GE(row, 0);
        others.push_back(&w.AddSwitch(row));
    }
    ASSERT_EQ(shown.Model().type.PortNum, c.ports);
    ASSERT_TRUE(Open({&shown, others[0], others[1]}, c.path));
    ASSERT_EQ(Get<QComboBox>("m_Mode")->currentText(), "Disable");
    Choose("m_Mode", 1);
    Click("m_Apply");
    EXPECT_EQ(TakeBoxes(), std::vector<QString>{});
    for (TSimSwitch* sw : {&shown, others[0], others[1]})
        EXPECT_EQ(sw->State<TSimRstpState>().enabled, 1) << Vesk::IpToString(sw->Ip());

    // The second one's ring, in its own form, now runs: it alone is left out.
    for (TSimSwitch* sw : {&shown, others[0], others[1]})
        sw->State<TSimRstpState>().enabled = 0;
    SetOwnRing(*others[1], c.otherTypes[1], 1);
    Reopen();
    Choose("m_Mode", 1);
    Click("m_Apply");
    EXPECT_TRUE(OnlyLeftOut(TakeBoxes(), *others[1], kLeftRingOn));
    EXPECT_EQ(others[1]->State<TSimRstpState>().enabled, 0);
    EXPECT_EQ(others[0]->State<TSimRstpState>().enabled, 1);
    EXPECT_EQ(shown.State<TSimRstpState>().enabled, 1);
}

INSTANTIATE_TEST_SUITE_P(Forms, RstpMixedPageSets,
                         testing::Values(TRstpMixCase{"ThirdFormPage", 3, "Protocol/RSTP", 10, {0, 1}},
                                         TRstpMixCase{"FirstFormPage", 0, "Redundancy/RSTP Settings", 8, {3, 4}}),
                         [](const testing::TestParamInfo<TRstpMixCase>& named) {
                             return std::string(named.param.name);
                         });

class RstpInfoPageTest : public PageTest {};

TEST_F(RstpInfoPageTest, ShowsTheRootBridgeAndEveryPort)
{
    TSimSwitch& sw = AddSwitch(0);
    TSimRstpState& rstp = sw.State<TSimRstpState>();
    rstp.enabled = 1;
    rstp.ports[1].pathCost = 5;
    rstp.ports[3].pathCost = 900000;
    rstp.ports[5].adminNonStp = 1;
    ASSERT_TRUE(Open(sw, "Redundancy/RSTP Settings/RSTP Information"));
    EXPECT_EQ(Get<QLabel>("m_RootPort")->text(), "Root");
    EXPECT_EQ(Get<QLabel>("m_BridgeId")->text(), "8000" + QString::fromStdString(sw.Mac().ToString()).remove(':'));
    ASSERT_EQ(Rows("m_List"), 8);
    EXPECT_EQ(Cell("m_List", 0, 6), "Forwarding");
    EXPECT_EQ(Cell("m_List", 0, 7), "Designated");
    EXPECT_EQ(Cell("m_List", 5, 6), "Non Stp");
    EXPECT_EQ(Cell("m_List", 5, 7), "Non Stp");
    // Path cost as a number: ascending, then descending.
    ClickHeader("m_List", 1);
    EXPECT_EQ(Cell("m_List", 0, 0), "Port.02");
    ClickHeader("m_List", 1);
    EXPECT_EQ(Cell("m_List", 0, 0), "Port.04");
}

TEST_F(RstpInfoPageTest, ShowsNotAvailableWhileRstpIsOff)
{
    TSimSwitch& sw = AddSwitch(3);
    ASSERT_TRUE(Open(sw, "Protocol/RSTP/RSTP Information"));
    EXPECT_EQ(Get<QLabel>("m_RootPort")->text(), "N/A");
    EXPECT_EQ(Rows("m_List"), 0);
    EXPECT_TRUE(Enabled("m_List"));
}

} // namespace
} // namespace RedundancyPagesTest
