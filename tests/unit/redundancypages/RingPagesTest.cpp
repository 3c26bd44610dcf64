// The ring pages of all three forms and their lock against RSTP: filled from
// the first selected switch, the fallback of a switch whose ring settings
// could not be read, the duplicate-port test, what reaches every selected
// switch, and the fresh read after a change.
#include "tests/unit/redundancypages/PageFixture.h"

#include "tests/sim/SimRedundancy.h"

#include "pages/common/SelectedSend.h"
#include "pages/redundancy/RingPage.h"
#include "protocol/VeskTypes.h"
#include "protocol/features/VeskRedundancyCRing.h"
#include "protocol/features/VeskRedundancyRing.h"
#include "protocol/features/VeskRedundancyRstp.h"

#include <QCheckBox>
#include <QTest>

#include <ostream>

namespace RedundancyPagesTest {
namespace {

using Vesk::u8;
using VeskSim::TSimCRingState;
using VeskSim::TSimRingState;
using VeskSim::TSimRstpState;

// Ring on, master, ring ports 3 and 4, coupling on with control port 5 and
// coupling port 6, dual homing on with homing port 7.
const std::array<u8, 12> kRingOn = {1, 1, 2, 3, 1, 4, 5, 1, 6, 0, 0, 0};

bool Checked(PageTest& t, const char* name)
{
    auto* check = t.Get<QCheckBox>(name);
    return check && check->isChecked();
}

QString Shown(PageTest& t, const char* name)
{
    auto* combo = t.Get<QComboBox>(name);
    return combo ? combo->currentText() : QString();
}

class RingPageTest : public PageTest {};

TEST_F(RingPageTest, ShowsTheFirstSwitchsRingAndHidesAMissingControlPort)
{
    TSimSwitch& sw = AddSwitch(0);
    sw.State<TSimRingState>().bytes = kRingOn;
    ASSERT_TRUE(Open(sw, "Redundancy/Redundant Ring"));
    EXPECT_EQ(Get<QCheckBox>("m_LegacyMode")->text(), "Redundant Ring");
    EXPECT_TRUE(Checked(*this, "m_LegacyMode") && Checked(*this, "m_Master") && Checked(*this, "m_CoupleMode") &&
                Checked(*this, "m_HomingMode"));
    EXPECT_EQ(Get<QComboBox>("m_1stPort")->count(), 8);
    EXPECT_EQ(Shown(*this, "m_1stPort"), "Port.03");
    EXPECT_EQ(Shown(*this, "m_2ndPort"), "Port.04");
    EXPECT_EQ(Shown(*this, "m_ControlPort"), "Port.05");
    EXPECT_EQ(Shown(*this, "m_CouplingPort"), "Port.06");
    EXPECT_EQ(Shown(*this, "m_HomingPort"), "Port.07");
    EXPECT_TRUE(Enabled("m_CouplingPort") && Enabled("m_HomingPort"));
    EXPECT_FALSE(Get<QCheckBox>("m_DoulRingMode")->isVisibleTo(w.ShownPage()));

    // A switch without a control port: its list and label go.
    sw.State<TSimRingState>().bytes[5] = 0xFF;
    Reopen();
    EXPECT_FALSE(Get<QComboBox>("m_ControlPort")->isVisibleTo(w.ShownPage()));
    EXPECT_FALSE(Get<QLabel>("m_Label5")->isVisibleTo(w.ShownPage()));
    // Applied so, the missing port goes back as it came.
    Click("m_Apply");
    EXPECT_EQ(sw.State<TSimRingState>().bytes[5], 0xFF);
    EXPECT_TRUE(TakeBoxes().empty());
}

// A failed read shows the fallback and never becomes a write: Apply waits
// for a read of the switch.
TEST_F(RingPageTest, ShowsTheRingOffWhenItCouldNotBeRead)
{
    TSimSwitch& sw = AddSwitch(1);
    sw.State<TSimRingState>().bytes = kRingOn;
    ASSERT_TRUE(Open(sw, "Protocol/Redundant Ring"));
    ASSERT_TRUE(Checked(*this, "m_LegacyMode"));
    sw.ForceStatus(Vesk::kCmdRedundancyRingGet, 1);
    Reopen();
    EXPECT_FALSE(Checked(*this, "m_LegacyMode") || Checked(*this, "m_Master") || Checked(*this, "m_CoupleMode"));
    for (const char* list : {"m_1stPort", "m_2ndPort", "m_CouplingPort", "m_ControlPort", "m_HomingPort"})
        EXPECT_EQ(Shown(*this, list), "Port.01") << list;
    EXPECT_TRUE(Enabled("m_LegacyMode"));
    EXPECT_FALSE(Enabled("m_Master") || Enabled("m_Apply"));
    QTest::keyClick(Get<QCheckBox>("m_LegacyMode"), Qt::Key_Return);
    w.Settle();
    EXPECT_EQ(sw.State<TSimRingState>().bytes, kRingOn) << "Return sent the fallback";
}

// The page tree builder's interlock reaches the page on both page sets that
// have it: while the shown switch runs RSTP its ring is shown off with the
// ports and options it holds. Apply left alone gives them back, the ring
// enable as shown: off; the ring ticked on leaves the switch out, named.
TEST_F(RingPageTest, KeepsTheShownSwitchsPortsWhileRstpRuns)
{
    struct TCase {
        int pageSetType;
        const char* path;
        u8 ringEnable; // the switch's own, RSTP running besides
    };
    const TCase cases[] = {
        {0, "Redundancy/Redundant Ring", 0},
        {1, "Protocol/Redundant Ring", 0},
        {0, "Redundancy/Redundant Ring", 1},
    };
    std::vector<TSimSwitch*> switches;
    for (const TCase& c : cases) {
        switches.push_back(&AddSwitch(c.pageSetType));
        switches.back()->State<TSimRingState>().bytes = kRingOn;
        switches.back()->State<TSimRingState>().bytes[0] = c.ringEnable;
        switches.back()->State<TSimRstpState>().enabled = 1;
    }
    ASSERT_TRUE(Open(*switches[0], cases[0].path));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const TCase& c = cases[i];
        TSimSwitch& sw = *switches[i];
        SCOPED_TRACE(testing::Message() << c.path << ", ring enable " << int(c.ringEnable));
        if (i > 0) {
            ASSERT_TRUE(w.SelectDevice(sw) && w.LogIn(sw) && GoTo(c.path)) << w.Error();
        }
        const auto before = sw.State<TSimRingState>().bytes;
        EXPECT_FALSE(Checked(*this, "m_LegacyMode"));
        EXPECT_TRUE(Checked(*this, "m_Master") && Checked(*this, "m_CoupleMode") && Checked(*this, "m_HomingMode"));
        EXPECT_EQ((QStringList{Shown(*this, "m_1stPort"), Shown(*this, "m_2ndPort"), Shown(*this, "m_ControlPort"),
                               Shown(*this, "m_CouplingPort"), Shown(*this, "m_HomingPort")}),
                  (QStringList{"Port.03", "Port.04", "Port.05", "Port.06", "Port.07"}));
        Vesk::ResetRingSetPacing();
        Click("m_Apply");
        EXPECT_TRUE(TakeBoxes().empty());
        EXPECT_EQ(sw.RequestCount(Vesk::kCmdRedundancyRingSet), 1u);
        auto expected = before;
        expected[0] = 0;
        EXPECT_EQ(sw.State<TSimRingState>().bytes, expected);

        Click("m_LegacyMode");
        Vesk::ResetRingSetPacing();
        Click("m_Apply");
        EXPECT_TRUE(OnlyLeftOut(TakeBoxes(), sw, kLeftRstpOn));
        EXPECT_EQ(sw.RequestCount(Vesk::kCmdRedundancyRingSet), 1u);
        EXPECT_EQ(sw.State<TSimRingState>().bytes, expected);
        EXPECT_EQ(sw.State<TSimRstpState>().enabled, 1) << "RSTP is not the ring page's";
    }
}

// Apply without a change leaves each form's ring as the switch holds it:
// a ring that is off keeps its stored ports and options.
TEST_F(RingPageTest, LeavesARingThatIsOffAsItIs)
{
    // Off, with ports 3 and 4, coupling on ports 5 and 6, homing on 7, the
    // dual ring on 8 and 2.
    const std::array<u8, 12> stored = {0, 1, 2, 3, 1, 4, 5, 1, 6, 1, 7, 1};
    TSimSwitch& first = AddSwitch(0);
    TSimSwitch& third = AddSwitch(3);
    for (TSimSwitch* sw : {&first, &third})
        sw->State<TSimRingState>().bytes = stored;
    const auto applyUnchanged = [&](TSimSwitch& sw, std::size_t recordBytes) {
        ASSERT_FALSE(Checked(*this, "m_LegacyMode"));
        Click("m_Apply");
        const auto& b = sw.State<TSimRingState>().bytes;
        EXPECT_EQ((std::vector<u8>(b.begin(), b.begin() + recordBytes)),
                  (std::vector<u8>(stored.begin(), stored.begin() + recordBytes)));
    };
    ASSERT_TRUE(Open(first, "Redundancy/Redundant Ring"));
    applyUnchanged(first, 9);
    ASSERT_TRUE(w.SelectDevice(third) && w.LogIn(third)) << w.Error();
    ASSERT_TRUE(GoTo("Protocol/Tarnloop"));
    applyUnchanged(third, 12);
}

// Which ports clash: only the ports of the options that are on count.
struct TClashCase {
    const char* what;
    bool coupling;
    bool homing;
    int first, second, control, couplingPort, homingPort;
    bool clash;
};

TEST_F(RingPageTest, RefusesAPortInTwoRoles)
{
    const TClashCase cases[] = {
        {"ring ports alike", false, false, 2, 2, 4, 5, 6, true},
        {"coupling port as a ring port, coupling off", false, false, 0, 1, 4, 0, 6, false},
        {"coupling port as a ring port, coupling on", true, false, 0, 1, 4, 0, 6, true},
        {"control port as the second ring port", true, false, 0, 1, 1, 5, 6, true},
        {"homing port as the control port", true, true, 0, 1, 4, 5, 4, true},
        {"homing port as a ring port, homing off", true, false, 0, 1, 4, 5, 0, false},
        {"every port its own", true, true, 0, 1, 4, 5, 6, false},
    };
    TSimSwitch& sw = AddSwitch(0);
    ASSERT_TRUE(Open(sw, "Redundancy/Redundant Ring"));
    for (const TClashCase& c : cases) {
        SCOPED_TRACE(c.what);
        sw.State<TSimRingState>().bytes = {};
        Reopen();
        Click("m_LegacyMode");
        if (c.coupling)
            Click("m_CoupleMode");
        if (c.homing)
            Click("m_HomingMode");
        Choose("m_1stPort", c.first);
        Choose("m_2ndPort", c.second);
        Choose("m_ControlPort", c.control);
        Choose("m_CouplingPort", c.couplingPort);
        Choose("m_HomingPort", c.homingPort);
        // Each case as the first change of a run, which goes out at once.
        Vesk::ResetRingSetPacing();
        Click("m_Apply");
        const auto& b = sw.State<TSimRingState>().bytes;
        if (c.clash) {
            EXPECT_EQ(TakeBoxes(), std::vector<QString>{"Duplicated Ports!"});
            EXPECT_EQ(b[0], 0) << "sent despite the clash";
            EXPECT_TRUE(Checked(*this, "m_LegacyMode")) << "the operator's input was not kept";
        } else {
            EXPECT_TRUE(TakeBoxes().empty());
            // The ports go as the lists show them, those of switched-off
            // options too.
            const std::array<u8, 9> sent = {1,
                                            0,
                                            u8(c.first),
                                            u8(c.second),
                                            u8(c.coupling),
                                            u8(c.control),
                                            u8(c.couplingPort),
                                            u8(c.homing),
                                            u8(c.homingPort)};
            EXPECT_EQ(sent, (std::array<u8, 9>{b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8]}));
        }
    }
}

// The first form paces its changes: the first switch's goes out at once,
// the second's a second later, while the window stays responsive.
TEST_F(RingPageTest, SendsToEverySelectedSwitchOneAfterTheOther)
{
    TSimSwitch& first = AddSwitch(0);
    TSimSwitch& second = AddSwitch(0);
    ASSERT_TRUE(Open({&first, &second}, "Redundancy/Redundant Ring"));
    Click("m_LegacyMode");
    Click("m_Master");
    Choose("m_1stPort", 2);
    Choose("m_2ndPort", 3);
    Click("m_Apply");
    EXPECT_EQ(first.State<TSimRingState>().bytes[0], 1) << "the first change waits";
    EXPECT_EQ(second.State<TSimRingState>().bytes[0], 0) << "the second change went out without its pause";
    w.Idle(1200);
    ASSERT_TRUE(w.Settle()) << w.Error();
    for (TSimSwitch* sw : {&first, &second}) {
        const auto& b = sw->State<TSimRingState>().bytes;
        EXPECT_EQ((std::array<u8, 4>{b[0], b[1], b[2], b[3]}), (std::array<u8, 4>{1, 1, 2, 3}));
    }
}

TEST_F(RingPageTest, EmptiesWhenDiscoveryRemovesTheSwitch)
{
    TSimSwitch& sw = AddSwitch(0);
    sw.State<TSimRingState>().bytes = kRingOn;
    ASSERT_TRUE(Open(sw, "Redundancy/Redundant Ring"));
    Rediscover();
    EXPECT_FALSE(Enabled("m_LegacyMode") || Enabled("m_Apply") || Enabled("m_1stPort"));
    EXPECT_FALSE(Checked(*this, "m_LegacyMode"));
}

// The third form: a dual ring, the port states, and the lock against RSTP.
class Ring2PageTest : public PageTest {};

TEST_F(Ring2PageTest, ShowsThePortStatesOfTheRing)
{
    TSimSwitch& sw = AddSwitch(3);
    TSimRingState& ring = sw.State<TSimRingState>();
    ring.bytes = {1, 0, 0, 1, 1, 2, 3, 1, 4, 1, 5, 6};
    ASSERT_TRUE(Open(sw, "Protocol/Tarnloop"));
    EXPECT_EQ(Get<QCheckBox>("m_LegacyMode")->text(), "Enable Ring");
    EXPECT_EQ(Get<QCheckBox>("m_Master")->text(), "Enable Ring Master");
    EXPECT_TRUE(Checked(*this, "m_DoulRingMode"));
    EXPECT_EQ(Shown(*this, "m_DR1stPort"), "Port.06");
    EXPECT_EQ(Shown(*this, "m_DR2stPort"), "Port.07");
    // A state word of 0x2412: ring ports blocking / forwarding, homing
    // forwarding, dual ring second blocking, the rest down.
    // Bytes 12 and 13 of the reply: 0x12, 0x24.
    ring.portStates = 0x2412;
    Reopen();
    const std::pair<const char*, const char*> states[] = {
        {"Label1", "BLOCKING"},   {"Label2", "FORWARDING"}, {"Label3", "LINKDOWN"}, {"Label4", "LINKDOWN"},
        {"Label5", "FORWARDING"}, {"Label6", "LINKDOWN"},   {"Label7", "BLOCKING"}};
    for (const auto& [label, text] : states)
        EXPECT_EQ(Get<QLabel>(label)->text(), text) << label;
}

TEST_F(Ring2PageTest, RefusesTheDualRingOnAPortInUse)
{
    TSimSwitch& sw = AddSwitch(3);
    ASSERT_TRUE(Open(sw, "Protocol/Tarnloop"));
    Click("m_LegacyMode");
    Click("m_HomingMode");
    Click("m_DoulRingMode");
    Choose("m_1stPort", 0);
    Choose("m_2ndPort", 1);
    Choose("m_HomingPort", 4);
    Choose("m_DR1stPort", 4);
    Choose("m_DR2stPort", 5);
    Click("m_Apply");
    EXPECT_EQ(TakeBoxes(), std::vector<QString>{"Duplicated Ports!"});
    EXPECT_EQ(sw.State<TSimRingState>().bytes[0], 0);

    Choose("m_DR1stPort", 8);
    Click("m_Apply");
    EXPECT_TRUE(TakeBoxes().empty());
    const auto& b = sw.State<TSimRingState>().bytes;
    EXPECT_EQ((std::array<u8, 3>{b[9], b[10], b[11]}), (std::array<u8, 3>{1, 8, 5}));
    EXPECT_EQ(Get<QLabel>("Label6")->text(), "FORWARDING") << "the fresh read shows the states";
}

TEST_F(Ring2PageTest, SendsToEverySelectedSwitchAndShowsTheFirstOnesFreshSettings)
{
    TSimSwitch& first = AddSwitch(3);
    TSimSwitch& second = AddSwitch(3);
    second.State<TSimRingState>().bytes = kRingOn;
    ASSERT_TRUE(Open({&first, &second}, "Protocol/Tarnloop"));
    EXPECT_FALSE(Checked(*this, "m_LegacyMode")) << "not the first switch's ring";
    Click("m_LegacyMode");
    Click("m_Master");
    Choose("m_1stPort", 1);
    Choose("m_2ndPort", 0);
    Click("m_Apply");
    EXPECT_TRUE(TakeBoxes().empty());
    // Both get the ring as the page shows the first, what the operator left
    // alone included: the second's coupling ring and dual homing go off.
    const std::array<u8, 12> shown = {1, 1, 1, 0, 0, 2, 3, 0, 4, 0, 5, 6};
    for (TSimSwitch* sw : {&first, &second})
        EXPECT_EQ(sw->State<TSimRingState>().bytes, shown);
    // The page shows what the first switch reports after the change: here a
    // switch that takes the ring but puts its second port elsewhere.
    first.OverrideCommand({Vesk::kCmdRedundancyRingSet,
                           [](TSimSwitch& sw, const VeskSim::TSimRequest&, VeskSim::TSimReplySink& out) {
                               sw.State<TSimRingState>().bytes[3] = 7;
                               out.Ack();
                           },
                           VeskSim::kSimNeedsLogin});
    Click("m_Apply");
    EXPECT_EQ(Shown(*this, "m_2ndPort"), "Port.08");
}

TEST_F(Ring2PageTest, LocksTheRingWhileRstpRuns)
{
    TSimSwitch& sw = AddSwitch(3);
    sw.State<TSimRingState>().bytes = {1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    sw.State<TSimRstpState>().enabled = 1;
    ASSERT_TRUE(Open(sw, "Protocol/Tarnloop"));
    EXPECT_EQ(TakeBoxes(), std::vector<QString>{" Please disable RSTP first"});
    EXPECT_FALSE(Checked(*this, "m_LegacyMode"));
    EXPECT_EQ(Shown(*this, "m_2ndPort"), "Port.02") << "not the port the switch holds";
    EXPECT_FALSE(Enabled("m_LegacyMode") || Enabled("m_Apply"));
    // Once RSTP is off the ring shows and can be changed.
    sw.State<TSimRstpState>().enabled = 0;
    Reopen();
    EXPECT_TRUE(TakeBoxes().empty());
    EXPECT_TRUE(Checked(*this, "m_LegacyMode") && Enabled("m_Apply"));
}

// The Tarnloop ring of page set 4: only ring-capable ports are offered.
class CRingPageTest : public PageTest {};

TEST_F(CRingPageTest, OffersOnlyRingCapablePorts)
{
    TSimSwitch& sw = AddSwitch(4);
    TSimCRingState& ring = sw.State<TSimCRingState>();
    // Ports 1, 2, 5 and 6 may be ring ports; the ring runs on ports 5 and 6.
    ring.head = {};
    ring.head[0] = 1;
    ring.head[2] = 4;
    ring.head[3] = 5;
    ring.head[25] = 0, ring.head[26] = 0, ring.head[27] = 0, ring.head[28] = 0x33;
    ring.states[4] = 1;
    ring.states[5] = 2;
    ASSERT_TRUE(Open(sw, "Protocol/Tarnloop"));
    auto* first = Get<QComboBox>("m_1stPort");
    ASSERT_EQ(first->count(), 4);
    EXPECT_EQ(first->itemText(3), "Port.04");
    EXPECT_EQ(first->currentIndex(), 2);
    EXPECT_EQ(Get<QComboBox>("m_2ndPort")->currentIndex(), 3);
    EXPECT_EQ(Get<QLabel>("Label1")->text(), "FORWARDING");
    EXPECT_EQ(Get<QLabel>("Label2")->text(), "BLOCKING");
    EXPECT_EQ(Get<QCheckBox>("m_LegacyMode")->text(), "Enable Ring");

    // Central ring 2 on the second and first capable ports: indexes 1 and 0.
    Click("m_CentralRingMode2");
    Choose("m_CR21stPort", 1);
    Choose("m_CR22stPort", 0);
    Click("m_Apply");
    EXPECT_TRUE(TakeBoxes().empty());
    const auto& h = ring.head;
    EXPECT_EQ((std::array<u8, 4>{h[2], h[3], h[14], h[18]}), (std::array<u8, 4>{4, 5, 1, 0}));
    EXPECT_EQ(h[10], 1);

    // Central ring 4 on the ring's own ports.
    Click("m_CentralRingMode4");
    Choose("m_CR41stPort", 2);
    Choose("m_CR42stPort", 3);
    Click("m_Apply");
    EXPECT_EQ(TakeBoxes(), std::vector<QString>{"Duplicated Ports!"});
    EXPECT_EQ(h[12], 0);
}

TEST_F(CRingPageTest, SendsTheRingOffWithoutTheDuplicateTest)
{
    TSimSwitch& sw = AddSwitch(4);
    ASSERT_TRUE(Open(sw, "Protocol/Tarnloop"));
    ASSERT_FALSE(Checked(*this, "m_LegacyMode"));
    Click("m_LegacyMode");
    Choose("m_1stPort", 3);
    Choose("m_2ndPort", 3);
    Click("m_LegacyMode");
    Click("m_Apply");
    EXPECT_TRUE(TakeBoxes().empty());
    const auto& h = sw.State<TSimCRingState>().head;
    EXPECT_EQ((std::array<u8, 3>{h[0], h[2], h[3]}), (std::array<u8, 3>{0, 3, 3}));
}

TEST_F(CRingPageTest, LocksTheRingWhenItCouldNotBeReadWhileRstpRuns)
{
    TSimSwitch& sw = AddSwitch(4);
    sw.State<TSimRstpState>().enabled = 1;
    ASSERT_TRUE(Open(sw, "Protocol/RSTP Settings"));
    sw.ForceStatus(Vesk::kCmdRedundancyCRingGet, 1);
    ASSERT_TRUE(GoTo("Protocol/Tarnloop"));
    EXPECT_EQ(TakeBoxes(), (std::vector<QString>{" Please disable RSTP first", "Retrieve device info failed!"}));
    EXPECT_FALSE(Enabled("m_LegacyMode") || Enabled("m_Apply"));
}

// Ports are those of the shown switch's model: a switch whose model has
// another port count gets nothing and is named for it, before the RSTP it
// runs (no Refresh mends a port count); the others get the ring.
TEST_F(CRingPageTest, LeavesOutASwitchOfAnotherPortCount)
{
    const int smaller = VeskSim::TSimModel::FromText("TARNLOOP-12", 12, 0, 4).Register();
    ASSERT_GE(smaller, 0);
    TSimSwitch& first = AddSwitch(4);
    TSimSwitch& second = AddSwitch(4);
    TSimSwitch& other = w.AddSwitch(smaller);
    other.State<TSimRstpState>().enabled = 1;
    const auto kept = other.State<TSimCRingState>().head;
    ASSERT_TRUE(Open({&first, &second, &other}, "Protocol/Tarnloop"));
    Click("m_LegacyMode");
    Choose("m_1stPort", 20);
    Choose("m_2ndPort", 21);
    Click("m_Apply");
    EXPECT_TRUE(OnlyLeftOut(TakeBoxes(), other, Pages::kLeftOtherPortCount));
    EXPECT_EQ(other.RequestCount(Vesk::kCmdRedundancyCRingSet), 0u);
    EXPECT_EQ(other.State<TSimCRingState>().head, kept);
    for (TSimSwitch* sw : {&first, &second}) {
        const auto& h = sw->State<TSimCRingState>().head;
        EXPECT_EQ((std::array<u8, 3>{h[0], h[2], h[3]}), (std::array<u8, 3>{1, 20, 21}));
    }
}

// Neither protocol is switched on over the other, on every ring form: the
// ring switched on leaves out, named, a selected switch that runs RSTP, and
// one whose RSTP settings could not be read; the others get the ring.
struct TRingForm {
    const char* name;
    int pageSetType;
    const char* path;
    Vesk::u16 get;
    Vesk::u16 set;
    bool (*ringOn)(TSimSwitch& sw);
};

void PrintTo(const TRingForm& form, std::ostream* out) { *out << form.name; }

bool RingOn(TSimSwitch& sw) { return sw.State<TSimRingState>().bytes[0] != 0; }
bool CRingOn(TSimSwitch& sw) { return sw.State<TSimCRingState>().head[0] != 0; }

const TRingForm kRingForms[] = {
    {"RedundantRing", 0, "Redundancy/Redundant Ring", Vesk::kCmdRedundancyRingGet, Vesk::kCmdRedundancyRingSet,
     &RingOn},
    {"TarnloopOfTheThirdForm", 3, "Protocol/Tarnloop", Vesk::kCmdRedundancyRingGet, Vesk::kCmdRedundancyRingSet,
     &RingOn},
    {"TarnloopWithCentralRings", 4, "Protocol/Tarnloop", Vesk::kCmdRedundancyCRingGet, Vesk::kCmdRedundancyCRingSet,
     &CRingOn},
};

class RingApplyTest : public PageTest {
protected:
    // Apply, with time for the first form's paced changes; the boxes shown.
    std::vector<QString> Apply()
    {
        Vesk::ResetRingSetPacing();
        Click("m_Apply");
        w.Idle(1200);
        EXPECT_TRUE(w.Settle()) << w.Error();
        return TakeBoxes();
    }
};

class RingOverRstpTest : public RingApplyTest, public testing::WithParamInterface<TRingForm> {};

TEST_P(RingOverRstpTest, LeavesOutASwitchRunningRstpOrNotRead)
{
    const TRingForm& form = GetParam();
    TSimSwitch& a = AddSwitch(form.pageSetType);
    TSimSwitch& b = AddSwitch(form.pageSetType);
    TSimSwitch& c = AddSwitch(form.pageSetType);
    b.State<TSimRstpState>().enabled = 1;
    ASSERT_TRUE(Open({&a, &b, &c}, form.path));
    ASSERT_FALSE(Checked(*this, "m_LegacyMode"));
    Click("m_LegacyMode");
    Choose("m_1stPort", 2);
    Choose("m_2ndPort", 3);
    EXPECT_TRUE(OnlyLeftOut(Apply(), b, kLeftRstpOn));
    EXPECT_EQ(b.RequestCount(form.set), 0u);
    EXPECT_FALSE(form.ringOn(b));
    EXPECT_TRUE(form.ringOn(a) && form.ringOn(c));

    // Each switch's own read decides: the second, RSTP now off, gets the
    // ring; the third, whose RSTP settings were refused, gets nothing.
    b.State<TSimRstpState>().enabled = 0;
    c.State<TSimRstpState>().enabled = 1;
    c.ForceStatus(Vesk::kCmdRedundancyRstpGet, 1);
    Reopen();
    ASSERT_TRUE(Checked(*this, "m_LegacyMode"));
    const std::size_t toC = c.RequestCount(form.set);
    EXPECT_TRUE(OnlyLeftOut(Apply(), c, Pages::kLeftNotRead));
    EXPECT_EQ(c.RequestCount(form.set), toC);
    EXPECT_TRUE(form.ringOn(b));
}

INSTANTIATE_TEST_SUITE_P(Forms, RingOverRstpTest, testing::ValuesIn(kRingForms),
                         [](const testing::TestParamInfo<TRingForm>& named) { return std::string(named.param.name); });

// A ring page reads and writes its own ring form only. A selected switch
// whose page set speaks another form (its record has another length, or
// another command) is not read by the page and gets nothing, named for its
// model before the RSTP it runs; a switch of another page set of the page's
// form gets the ring. All of one port count, so that only the form tells.
struct TOtherFormCase {
    const char* name;
    std::size_t form; // of kRingForms
    int sameFormType; // another page set of the page's form
    int otherType;    // a page set of another form
};

void PrintTo(const TOtherFormCase& c, std::ostream* out) { *out << c.name; }

class RingOtherFormTest : public RingApplyTest, public testing::WithParamInterface<TOtherFormCase> {
protected:
    // A switch of a model of the page set with `ports` ports.
    TSimSwitch* AddOfType(int pageSetType, int ports)
    {
        const std::string id = std::string("FORM-") + GetParam().name + "-" + std::to_string(pageSetType);
        const int row = VeskSim::TSimModel::FromText(id, ports, 0, pageSetType).Register();
        EXPECT_GE(row, 0) << id;
        return row >= 0 ? &w.AddSwitch(row) : nullptr;
    }
};

TEST_P(RingOtherFormTest, LeavesOutASwitchOfAnotherRingForm)
{
    const TOtherFormCase& c = GetParam();
    const TRingForm& form = kRingForms[c.form];
    TSimSwitch& shown = AddSwitch(form.pageSetType);
    const int ports = shown.Model().type.PortNum;
    TSimSwitch* same = AddOfType(c.sameFormType, ports);
    TSimSwitch* other = AddOfType(c.otherType, ports);
    ASSERT_TRUE(same && other);
    const auto ring = other->State<TSimRingState>().bytes;
    const auto cring = other->State<TSimCRingState>().head;
    const auto untouched = [&] {
        EXPECT_EQ(other->RequestCount(form.set), 0u) << "sent the page's record";
        EXPECT_EQ(other->State<TSimRingState>().bytes, ring);
        EXPECT_EQ(other->State<TSimCRingState>().head, cring);
    };
    ASSERT_TRUE(Open({&shown, same, other}, form.path));
    ASSERT_FALSE(Checked(*this, "m_LegacyMode"));
    Click("m_LegacyMode");
    Choose("m_1stPort", 2);
    Choose("m_2ndPort", 3);
    EXPECT_TRUE(OnlyLeftOut(Apply(), *other, Pages::kLeftOtherRingForm));
    untouched();
    EXPECT_TRUE(form.ringOn(shown)) << "the shown switch";
    EXPECT_TRUE(form.ringOn(*same)) << "the switch of another page set of the page's form";

    // Read again, the other's RSTP now on: the page reads only the switches
    // of its form, and the other is named for its model, not the lock.
    other->State<TSimRstpState>().enabled = 1;
    const auto reads = [&] {
        return std::array<std::size_t, 2>{other->RequestCount(form.get),
                                          other->RequestCount(Vesk::kCmdRedundancyRstpGet)};
    };
    const auto before = reads();
    Reopen();
    EXPECT_EQ(reads(), before) << "the page read a switch of another ring form";
    ASSERT_TRUE(Checked(*this, "m_LegacyMode"));
    EXPECT_TRUE(OnlyLeftOut(Apply(), *other, Pages::kLeftOtherRingForm));
    untouched();
}

INSTANTIATE_TEST_SUITE_P(Forms, RingOtherFormTest,
                         testing::Values(TOtherFormCase{"RedundantRingAndTheThirdForm", 0, 1, 3},
                                         TOtherFormCase{"RedundantRingAndTheCentralRing", 0, 1, 4},
                                         TOtherFormCase{"ThirdFormAndTheFirst", 1, 3, 0},
                                         TOtherFormCase{"ThirdFormAndTheCentralRing", 1, 3, 4},
                                         TOtherFormCase{"CentralRingAndTheFirstForm", 2, 4, 1},
                                         TOtherFormCase{"CentralRingAndTheThirdForm", 2, 4, 3}),
                         [](const testing::TestParamInfo<TOtherFormCase>& named) {
                             return std::string(named.param.name);
                         });

} // namespace
} // namespace RedundancyPagesTest
