// Port Mirroring in both forms: the rows and destinations from the switch,
// the per-row marks, the whole-column header toggle, Clear, what Apply sends
// to every selected switch; the second form's port lists without the ports
// named "Port.XX", and the same port for both roles refused.
#include "tests/unit/monitorpages/MonitorWindow.h"

#include "tests/sim/SimSwitching.h"

#include "pages/common/SelectedSend.h"

#include "protocol/VeskDevice.h"
#include "protocol/features/VeskMonitorMirror.h"
#include "protocol/features/VeskPortName.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <functional>

namespace MonitorTest {
namespace {

using VeskSim::TSimMonitorState;
using VeskSim::TSimPortsState;

// The page classes of the two mirroring forms, which OpenPage checks.
constexpr const char* kMirror = "TModuleMonitorMirror";
constexpr const char* kMirror2 = "TModuleMonitorMirror2";

class MirrorPage : public MonitorWindow {
protected:
    // The row is chosen first because the boxes act on the chosen row; the box is clicked only
    // when it differs from on, so marking a row twice makes no change.
    void Mark(int row, const char* check, bool on)
    {
        ClickRow("m_ListView", row);
        if (Find<QCheckBox>(check)->isChecked() != on)
            QTest::mouseClick(Find<QCheckBox>(check), Qt::LeftButton);
        w.Settle();
    }
    // A source column: "Yes" in the rows given, or in every row.
    static QStringList Yes(std::initializer_list<int> rows, int count, bool all = false)
    {
        // Gives "Yes" for each row listed, or for every row when all is set, and "" otherwise;
        // Yes({0, 2}, 4) gives "Yes", "", "Yes", "".
        QStringList texts;
        for (int i = 0; i < count; ++i)
            texts << (all || std::find(rows.begin(), rows.end(), i) != rows.end() ? "Yes" : "");
        return texts;
    }
};

TEST_F(MirrorPage, ShowsTheSourcesAndDestinationsTheSwitchReports)
{
    TSimSwitch& sw = AddSwitch(0);
    auto& s = sw.State<TSimMonitorState>();
    s.mirrorSourceRx = 0x5; // ports 1 and 3
    // Port 2, row index 1.
    s.mirrorSourceTx = 0x2;
    s.mirrorDestRx = 3;
    s.mirrorDestTx = 6;
    ASSERT_TRUE(OpenPage("Monitor And Diagnostic/Port Mirroring", kMirror)) << w.Error();

    const int ports = sw.Model().type.PortNum;
    QStringList captions;
    for (int i = 1; i <= ports; ++i)
        captions << QString::asprintf("Port.%02d", i);
    EXPECT_EQ(Column("m_ListView", 0), captions);
    // Column 1 shows the TX sources and column 2 the RX sources: TX 0x2 marks row 1, RX 0x5 marks
    // rows 0 and 2.
    EXPECT_EQ(Column("m_ListView", 1), Yes({1}, ports));
    EXPECT_EQ(Column("m_ListView", 2), Yes({0, 2}, ports));
    EXPECT_EQ(Items("m_DestTx"), captions);
    EXPECT_EQ(Items("m_DestRx"), captions);
    // A destination value is the combo's item index, so 3 and 6 choose Port.04 and Port.07.
    EXPECT_EQ(Find<QComboBox>("m_DestRx")->currentIndex(), 3);
    EXPECT_EQ(Find<QComboBox>("m_DestTx")->currentIndex(), 6);
    EXPECT_FALSE(Find<QCheckBox>("m_SrcTx")->isEnabled()) << "no row chosen yet";
}

TEST_F(MirrorPage, MarksHeaderTogglesAndClearReachEverySelectedSwitchOnlyOnApply)
{
    TSimSwitch& first = AddSwitch(0);
    TSimSwitch& second = AddSwitch(0);
    // Only the first switch holds TX bit 0; after Apply both hold 0x1, because the page sends what
    // it shows.
    first.State<TSimMonitorState>().mirrorSourceTx = 0x1;
    ASSERT_TRUE(OpenPage("Monitor And Diagnostic/Port Mirroring", kMirror)) << w.Error();
    const int ports = first.Model().type.PortNum;

    // Marks on rows 0 and 2 make the RX mask 0x5.
    Mark(0, "m_SrcRx", true);
    Mark(2, "m_SrcRx", true);
    EXPECT_EQ(Column("m_ListView", 2), Yes({0, 2}, ports));
    EXPECT_EQ(second.State<TSimMonitorState>().mirrorSourceRx, 0u) << "nothing is sent before Apply";
    Choose("m_DestRx", 5);
    Click("m_Apply");
    for (TSimSwitch* sw : {&first, &second}) {
        EXPECT_EQ(sw->State<TSimMonitorState>().mirrorSourceRx, 0x5u);
        EXPECT_EQ(sw->State<TSimMonitorState>().mirrorSourceTx, 0x1u);
        EXPECT_EQ(sw->State<TSimMonitorState>().mirrorDestRx, 5);
    }

    // The first row shows "Yes": the header clears the column, then sets it.
    ClickHeader("m_ListView", 1);
    EXPECT_EQ(Column("m_ListView", 1), Yes({}, ports));
    // A row is chosen so the test can see its box follow the whole-column toggle.
    ClickRow("m_ListView", 4);
    ClickHeader("m_ListView", 1);
    EXPECT_EQ(Column("m_ListView", 1), Yes({}, ports, true));
    EXPECT_TRUE(Find<QCheckBox>("m_SrcTx")->isChecked()) << "the chosen row's box follows";
    ClickHeader("m_ListView", 0); // "Port No." does nothing
    EXPECT_EQ(Column("m_ListView", 0).front(), "Port.01");

    // Clear empties both source columns on the page only; the switches change at the next Apply.
    Click("m_Clear");
    EXPECT_EQ(Column("m_ListView", 1), Yes({}, ports));
    EXPECT_EQ(Column("m_ListView", 2), Yes({}, ports));
    EXPECT_EQ(first.State<TSimMonitorState>().mirrorSourceRx, 0x5u) << "Clear sends nothing";
    Click("m_Apply");
    for (TSimSwitch* sw : {&first, &second}) {
        EXPECT_EQ(sw->State<TSimMonitorState>().mirrorSourceRx, 0u);
        EXPECT_EQ(sw->State<TSimMonitorState>().mirrorSourceTx, 0u);
        EXPECT_EQ(sw->State<TSimMonitorState>().mirrorDestRx, 5) << "the destinations stay";
    }
}

TEST_F(MirrorPage, SettingsThatFailedShowNothingMirroredAndADiscoveryEmptiesTheList)
{
    TSimSwitch& sw = AddSwitch(3);
    sw.State<TSimMonitorState>().mirrorSourceRx = 0x3;
    sw.State<TSimMonitorState>().mirrorDestTx = 4;
    sw.ForceStatus(Vesk::kCmdMonitorMirrorGet, 1, VeskSim::kForever);
    ASSERT_TRUE(OpenPage("Port/Port Mirroring", kMirror)) << w.Error();
    const int ports = sw.Model().type.PortNum;
    EXPECT_EQ(Column("m_ListView", 2), Yes({}, ports));
    EXPECT_EQ(Find<QComboBox>("m_DestTx")->currentIndex(), 0);
    EXPECT_EQ(Find<QComboBox>("m_DestRx")->currentIndex(), 0);
    EXPECT_FALSE(Find<QPushButton>("m_Apply")->isEnabled()) << "nothing shown here is the switch's";

    Trigger("acDiscovery");
    EXPECT_TRUE(Cells("m_ListView").empty());
    EXPECT_FALSE(Find<QPushButton>("m_Apply")->isEnabled());
}

// The source bits of ports beyond the model have no row: each switch keeps
// its own, while the marks and destinations the page shows reach both.
TEST_F(MirrorPage, EachSwitchKeepsItsOwnSourceBitsBeyondItsPorts)
{
    TSimSwitch& first = AddSwitch(0);
    TSimSwitch& second = AddSwitch(0);
    auto& a = first.State<TSimMonitorState>();
    auto& b = second.State<TSimMonitorState>();
    // Bit 30 lies beyond the model's ports and bit 0 is port 1; the page shows the first switch,
    // so only port 1 is marked as an RX source.
    a.mirrorSourceRx = 0x40000001;
    a.mirrorDestRx = 4;
    b.mirrorSourceRx = 0x80000006;
    b.mirrorSourceTx = 0x20000003;
    b.mirrorDestRx = 2;
    ASSERT_TRUE(OpenPage("Monitor And Diagnostic/Port Mirroring", kMirror)) << w.Error();
    Click("m_Apply");
    EXPECT_TRUE(w.services.boxes.empty());
    EXPECT_EQ(a.mirrorSourceRx, 0x40000001u);
    // The second switch keeps its own bit 31 and takes the shown bit 0, and its low bits 1 and 2
    // are replaced: 0x80000006 becomes 0x80000001.
    EXPECT_EQ(b.mirrorSourceRx, 0x80000001u);
    // No TX port is shown as a source, so only the bit beyond the ports, 0x20000000, stays.
    EXPECT_EQ(b.mirrorSourceTx, 0x20000000u);
    // The destinations come from the first switch's page.
    EXPECT_EQ(b.mirrorDestRx, 4);
    EXPECT_EQ(b.mirrorDestTx, a.mirrorDestTx);
}

// A port mask or index is the same port on every model: a switch of another
// port count gets the block when it has every port the block names, else it
// is named and left as it was. A larger switch keeps its own marks of the
// ports beyond the rows.
class MirrorOtherModel;

// One case of a block applied to two switches of different port counts.
struct TOtherModelCase {
    const char* name;
    const char* path;
    const char* page;
    // Model types passed to AddSwitch for the shown switch and for the other one.
    int shownType, otherType;
    // The set command whose requests are counted on each switch.
    Vesk::u16 setCode;
    std::function<void(MirrorOtherModel& page)> edit; // Apply follows
    int missingPort;                                  // 1-based; 0 when the other switch takes the block
    // Runs on the other switch's state, only when it took the block.
    std::function<void(const TSimMonitorState& other)> check;
};

// The using lines make Choose and Mark public, so the lambdas of kOtherModelCases, which are
// outside the class, can call them.
class MirrorOtherModel : public MirrorPage, public ::testing::WithParamInterface<TOtherModelCase> {
public:
    using MirrorPage::Choose;
    using MirrorPage::Mark;
};

// The cases rely on type 0 having eight ports and type 3 ten, as the comment at own.mirrorSourceRx
// below says.
const TOtherModelCase kOtherModelCases[] = {
    {"SmallerShownFits", "Monitor And Diagnostic/Port Mirroring", kMirror, 0, 3, Vesk::kCmdMonitorMirrorSet,
     [](MirrorOtherModel& page) {
         // Row 1 as a TX source makes mask 0x2; with no RX row marked, the ten-port switch keeps
         // its own port-10 bit, 0x200.
         page.Mark(1, "m_SrcTx", true);
         page.Choose("m_DestRx", 7);
     },
     0,
     [](const TSimMonitorState& other) {
         EXPECT_EQ(other.mirrorSourceTx, 0x2u);
         EXPECT_EQ(other.mirrorSourceRx, 0x200u) << "port 10 has no row here and keeps its own mark";
         EXPECT_EQ(other.mirrorDestRx, 7);
     }},
    {"LargerShownFits", "Port/Port Mirroring", kMirror, 3, 0, Vesk::kCmdMonitorMirrorSet,
     [](MirrorOtherModel& page) {
         // Shown with ten ports, port 10 is a row with no mark, so the other switch's 0x200 gives
         // way to 0x4 from row 2.
         page.Mark(2, "m_SrcRx", true);
         page.Choose("m_DestTx", 7);
     },
     0,
     [](const TSimMonitorState& other) {
         EXPECT_EQ(other.mirrorSourceRx, 0x4u) << "port 10 is a row here, not marked";
         EXPECT_EQ(other.mirrorDestTx, 7);
     }},
    {"DestinationBeyondItsPorts", "Port/Port Mirroring", kMirror, 3, 0, Vesk::kCmdMonitorMirrorSet,
     [](MirrorOtherModel& page) { page.Choose("m_DestTx", 9); }, 10, nullptr},
    {"SourceBeyondItsPorts", "Port/Port Mirroring", kMirror, 3, 0, Vesk::kCmdMonitorMirrorSet,
     [](MirrorOtherModel& page) { page.Mark(8, "m_SrcRx", true); }, 9, nullptr},
    {"Mirror2SmallerShownFits", "Port/Port Mirroring", kMirror2, 1, 4, Vesk::kCmdMonitorMirror2Set,
     [](MirrorOtherModel& page) {
         // In the second form the values sent are port indexes, so item 17 of the analysis list
         // arrives as 17.
         page.Choose("m_Mode", 1);
         page.Choose("m_SrcPort", 2);
         page.Choose("m_DstPort", 17);
     },
     0,
     [](const TSimMonitorState& other) {
         EXPECT_EQ(other.mirror2Mode, 1);
         EXPECT_EQ(other.mirror2Monitored, 2);
         EXPECT_EQ(other.mirror2Analysis, 17);
     }},
    {"Mirror2AnalysisBeyondItsPorts", "Port/Port Mirroring", kMirror2, 4, 1, Vesk::kCmdMonitorMirror2Set,
     [](MirrorOtherModel& page) {
         page.Choose("m_Mode", 3);
         // Item 20 is port 21, which the switch of type 1 lacks.
         page.Choose("m_DstPort", 20);
     },
     21, nullptr},
};

TEST_P(MirrorOtherModel, GetsTheBlockUnlessItNamesAPortItsModelLacks)
{
    const TOtherModelCase& c = GetParam();
    TSimSwitch& shown = AddSwitch(c.shownType);
    TSimSwitch& other = AddSwitch(c.otherType);
    ASSERT_NE(shown.Model().type.PortNum, other.Model().type.PortNum);
    auto& own = other.State<TSimMonitorState>();
    own.mirrorSourceRx = 0x200; // port 10 on the ten-port model, beyond the eight-port one
    // A value the edits never choose, so its survival shows that nothing reached the other switch.
    own.mirror2Monitored = 5;
    // A copy of the whole state, for comparing after a refused Apply.
    const TSimMonitorState before = own;
    ASSERT_TRUE(OpenPage(c.path, c.page)) << w.Error();
    c.edit(*this);
    Click("m_Apply");
    // The shown switch always gets exactly one set, whether or not the other one does.
    EXPECT_EQ(shown.RequestCount(c.setCode), 1u);
    if (c.missingPort == 0) {
        EXPECT_TRUE(w.services.boxes.empty());
        EXPECT_EQ(other.RequestCount(c.setCode), 1u);
        c.check(own);
        return;
    }
    // A refused switch is named in one message box that gives the port it lacks.
    EXPECT_EQ(w.services.boxes,
              std::vector<QString>{"Nothing was sent to " + Pages::SwitchName(Vesk::FindDevice(other.Mac(), false)) +
                                   ": " + Pages::LeftNoPort(c.missingPort) + "."});
    EXPECT_EQ(other.RequestCount(c.setCode), 0u);
    EXPECT_EQ(own.mirrorSourceRx, before.mirrorSourceRx);
    EXPECT_EQ(own.mirror2Monitored, before.mirror2Monitored);
}

INSTANTIATE_TEST_SUITE_P(BothForms, MirrorOtherModel, ::testing::ValuesIn(kOtherModelCases),
                         [](const auto& c) { return std::string(c.param.name); });

class Mirror2Page : public MonitorWindow {};

TEST_F(Mirror2Page, OffersTheShownPortsAndSendsThePortIndexOfTheChosenItem)
{
    TSimSwitch& first = AddSwitch(1);
    TSimSwitch& second = AddSwitch(1);
    // Both switches hide port index 1, so it has no item in either list.
    for (TSimSwitch* sw : {&first, &second})
        sw->State<TSimPortsState>().names[1] = "Port.XX";
    auto& s = first.State<TSimMonitorState>();
    s.mirror2Mode = 3;
    s.mirror2Monitored = 2; // item 1
    s.mirror2Analysis = 5;  // item 4
    ASSERT_TRUE(OpenPage("Port/Port Mirroring", kMirror2)) << w.Error();

    const int ports = first.Model().type.PortNum;
    QStringList items;
    // The captions number the shown items one after another: ports - 1 items, Port.01 to
    // Port.(ports - 1).
    for (int i = 1; i < ports; ++i)
        items << QString::asprintf("Port.%02d", i);
    EXPECT_EQ(Items("m_SrcPort"), items);
    EXPECT_EQ(Items("m_DstPort"), items);
    // Mode 3 is shown as "Both RX/TX".
    EXPECT_EQ(Find<QComboBox>("m_Mode")->currentText(), "Both RX/TX");
    EXPECT_EQ(Find<QComboBox>("m_SrcPort")->currentIndex(), 1);
    EXPECT_EQ(Find<QComboBox>("m_DstPort")->currentIndex(), 4);

    Choose("m_Mode", 1);
    // Item 0 stays port index 0, while every item from 1 on is one below its port index because
    // index 1 is hidden.
    Choose("m_SrcPort", 3); // the fourth item: port index 4
    Choose("m_DstPort", 0);
    Click("m_Apply");
    for (TSimSwitch* sw : {&first, &second}) {
        const auto& state = sw->State<TSimMonitorState>();
        EXPECT_EQ(state.mirror2Mode, 1);
        EXPECT_EQ(state.mirror2Monitored, 4);
        EXPECT_EQ(state.mirror2Analysis, 0);
    }
}

TEST_F(Mirror2Page, TheSamePortForBothRolesKeepsApplyDisabledUnlessMirroringIsOff)
{
    TSimSwitch& sw = AddSwitch(1);
    ASSERT_TRUE(OpenPage("Port/Port Mirroring", kMirror2)) << w.Error();
    auto* apply = Find<QPushButton>("m_Apply");
    struct TCase {
        int mode, src, dst;
        bool apply, listsOn;
    };
    // Mode 1 or 3 with the same port for both roles keeps Apply disabled; mode 2 with different
    // ports enables it; mode 0 enables it and disables the port lists.
    for (const TCase& c : {TCase{1, 2, 2, false, true}, TCase{2, 2, 3, true, true}, TCase{3, 0, 0, false, true},
                           TCase{0, 0, 0, true, false}}) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", items " << c.src << " and " << c.dst);
        // Mode 1 first, so the lists are enabled for the choices; the case's own mode is set last.
        Choose("m_Mode", 1);
        Choose("m_SrcPort", c.src);
        Choose("m_DstPort", c.dst);
        Choose("m_Mode", c.mode);
        EXPECT_EQ(apply->isEnabled(), c.apply);
        EXPECT_EQ(Find<QComboBox>("m_SrcPort")->isEnabled(), c.listsOn);
    }
    const std::size_t before = sw.RequestCount(Vesk::kCmdMonitorMirror2Set);
    // Mode 1 with both lists on item 0 (the source is still item 0 from the last case), so Apply
    // stays disabled.
    Choose("m_Mode", 1);
    Choose("m_DstPort", 0);
    Click("m_Apply");
    EXPECT_EQ(sw.RequestCount(Vesk::kCmdMonitorMirror2Set), before) << "a disabled Apply sends nothing";
}

// A monitored or analysis port named "Port.XX" is shown by its number, and
// Apply without a change sends it back.
TEST_F(Mirror2Page, APortWithoutAnItemIsShownByItsNumberAndKept)
{
    TSimSwitch& sw = AddSwitch(1);
    sw.State<TSimPortsState>().names[6] = "Port.XX";
    auto& s = sw.State<TSimMonitorState>();
    s.mirror2Mode = 2;
    s.mirror2Monitored = 6;
    s.mirror2Analysis = 3;
    ASSERT_TRUE(OpenPage("Port/Port Mirroring", kMirror2)) << w.Error();
    EXPECT_EQ(Find<QComboBox>("m_Mode")->currentText(), "TX");
    // Port index 6 has no item, so it is shown by its name and its 1-based number.
    EXPECT_EQ(Find<QComboBox>("m_SrcPort")->currentText(), "Port.XX (7)");
    // Index 3 comes before the hidden index 6, so its caption is Port.04.
    EXPECT_EQ(Find<QComboBox>("m_DstPort")->currentText(), "Port.04");
    Click("m_Apply");
    EXPECT_EQ(s.mirror2Mode, 2);
    EXPECT_EQ(s.mirror2Monitored, 6);
    EXPECT_EQ(s.mirror2Analysis, 3);
}

// Either read failing: mirroring shown off, the first port monitored by the
// second, whatever the switch holds; nothing of it is sent.
class Mirror2Fallback : public MonitorWindow, public ::testing::WithParamInterface<Vesk::u16> {};

TEST_P(Mirror2Fallback, ShowsMirroringOffFromTheFirstToTheSecondPort)
{
    TSimSwitch& sw = AddSwitch(1);
    auto& s = sw.State<TSimMonitorState>();
    s.mirror2Mode = 2;
    s.mirror2Monitored = 5;
    s.mirror2Analysis = 6;
    // Either the settings read or the names read fails with status 1 on every try.
    sw.ForceStatus(GetParam(), 1, VeskSim::kForever);
    ASSERT_TRUE(OpenPage("Port/Port Mirroring", kMirror2)) << w.Error();
    EXPECT_EQ(Find<QComboBox>("m_Mode")->currentIndex(), 0);
    EXPECT_EQ(Find<QComboBox>("m_SrcPort")->currentIndex(), 0);
    // The fallback shows item 0 as the monitored port and item 1 as the analysis port, whatever
    // the switch holds.
    EXPECT_EQ(Find<QComboBox>("m_DstPort")->currentIndex(), 1);
    EXPECT_FALSE(Find<QPushButton>("m_Apply")->isEnabled());
    Choose("m_Mode", 0);
    EXPECT_FALSE(Find<QPushButton>("m_Apply")->isEnabled()) << "a choice does not turn it on";
}

INSTANTIATE_TEST_SUITE_P(FailingRead, Mirror2Fallback,
                         ::testing::Values(Vesk::kCmdMonitorMirror2Get, Vesk::kCmdPortNameGet),
                         [](const ::testing::TestParamInfo<Vesk::u16>& c) {
                             // Each instance is named by the read that fails.
                             return std::string(c.param == Vesk::kCmdPortNameGet ? "Names" : "Settings");
                         });

} // namespace
} // namespace MonitorTest
