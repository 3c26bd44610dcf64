// LLDP, POE and POE Table in the real main window.
#include "tests/unit/portpages/PortPageTest.h"

#include "pages/common/SelectedSend.h"
#include "pages/poe/ModulePOETable.h"

#include "protocol/VeskDevice.h"
#include "protocol/features/VeskLldp.h"
#include "protocol/features/VeskPoe.h"
#include "tests/sim/SimPoe.h"
#include "tests/sim/SimSwitching.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeView>
#include <QHeaderView>

namespace PortPagesTest {
namespace {

using VeskSim::TSimPoeState;
using VeskSim::TSimPriorityState;

std::vector<u8> Payload(const TSimSwitch::TRecord* request)
{
    return request ? std::vector<u8>(request->Payload(), request->Payload() + request->PayloadSize())
                   : std::vector<u8>();
}

class Lldp : public TPortPageTest {};

TEST_F(Lldp, ShowsTheFirstSwitchsSettingAndWritesItToEverySelectedSwitch)
{
    TSimSwitch& a = Switch(1);
    TSimSwitch& b = Switch(1);
    a.State<TSimPriorityState>().lldpEnabled = 0;
    a.State<TSimPriorityState>().lldpInterval = 45;
    ASSERT_TRUE(Show("Protocol/LLDP", {&a, &b}));
    EXPECT_EQ(Get<QComboBox>("m_Enable")->currentText(), "Disable");
    EXPECT_EQ(Get<QSpinBox>("m_Interval")->value(), 45);

    Get<QComboBox>("m_Enable")->setCurrentIndex(1);
    Get<QSpinBox>("m_Interval")->setValue(30);
    Click("m_Apply");
    for (TSimSwitch* sw : {&a, &b}) {
        EXPECT_EQ(Payload(sw->LastRequest(Vesk::kCmdLldpSet)), (std::vector<u8>{0x01, 0x00, 0x00, 0x1E}));
        EXPECT_EQ(sw->State<TSimPriorityState>().lldpEnabled, 1);
    }
    EXPECT_EQ(Get<QComboBox>("m_Enable")->currentText(), "Enable") << "refilled from the fresh read";
}

TEST_F(Lldp, AFailedReadShowsDisableAndThirtySeconds)
{
    TSimSwitch& sw = Switch(0);
    sw.State<TSimPriorityState>().lldpInterval = 90;
    sw.ForceStatus(Vesk::kCmdLldpGet, 1, 1000);
    ASSERT_TRUE(Show("Monitor And Diagnostic/LLDP", {&sw}));
    EXPECT_EQ(Get<QComboBox>("m_Enable")->currentText(), "Disable");
    EXPECT_EQ(Get<QSpinBox>("m_Interval")->value(), 30);
    EXPECT_FALSE(Get<QPushButton>("m_Apply")->isEnabled()) << "the fallback is never sent";
}

TEST_F(Lldp, ADiscoveryWhileShownDisablesEveryControl)
{
    TSimSwitch& sw = Switch(0);
    ASSERT_TRUE(Show("Monitor And Diagnostic/LLDP", {&sw}));
    QWidget* page = Page();
    Rediscover();
    if (page->isVisible()) {
        EXPECT_FALSE(WindowTest::TPageWindow::Find<QPushButton>(page, "m_Apply")->isEnabled());
    }
    EXPECT_EQ(sw.RequestCount(Vesk::kCmdLldpSet), 0u);
}

class Poe : public TPortPageTest {};

TEST_F(Poe, ShowsTheBudgetAndWritesTheLimitAndOptions)
{
    TSimSwitch& a = Switch(0);
    TSimSwitch& b = Switch(0);
    ASSERT_TRUE(Show("POE", {&a, &b}));
    const TSimPoeState& poe = a.State<TSimPoeState>();
    EXPECT_EQ(Get<QLabel>("Label2")->text(), "370W");
    EXPECT_EQ(Get<QLabel>("Label3")->text(), QString("%1W").arg(poe.ConsumptionWatts()));
    EXPECT_EQ(Get<QLineEdit>("Edit1")->text(), "300");
    EXPECT_EQ(Get<QLabel>("Label4")->text(), "54dV");
    EXPECT_EQ(Get<QLabel>("Label1")->text(), "2.7");
    EXPECT_TRUE(Get<QCheckBox>("CheckBox3")->isChecked());
    EXPECT_TRUE(Get<QCheckBox>("CheckBox4")->isChecked());
    EXPECT_FALSE(Get<QCheckBox>("CheckBox4")->isEnabled()) << "the start state is only shown";

    Type("Edit1", "250");
    Get<QCheckBox>("CheckBox1")->click();
    Get<QCheckBox>("CheckBox3")->click();
    Click("m_Apply");
    for (TSimSwitch* sw : {&a, &b}) {
        const TSimPoeState& s = sw->State<TSimPoeState>();
        EXPECT_EQ(s.systemLimit, 250);
        EXPECT_EQ(s.knockoffDisabled, 1);
        EXPECT_EQ(s.acDisconnect, 0);
        EXPECT_EQ(s.capacitiveDetection, 0);
    }
}

TEST_F(Poe, TheLimitMustBeAWholeNumberTheFieldHolds)
{
    TSimSwitch& sw = Switch(0);
    ASSERT_TRUE(Show("POE", {&sw}));
    Type("Edit1", "12.5");
    Click("m_Apply");
    EXPECT_EQ(TakeBoxes(), QStringList{"'12.5' is not a valid integer value"});
    Type("Edit1", "70000");
    EXPECT_FALSE(Get<QPushButton>("m_Apply")->isEnabled()) << "the field is 16 bits wide";
    Type("Edit1", "-1");
    EXPECT_FALSE(Get<QPushButton>("m_Apply")->isEnabled());
    EXPECT_EQ(sw.RequestCount(Vesk::kCmdPOESet), 0u);
}

TEST_F(Poe, AFailedReadShowsZeros)
{
    TSimSwitch& sw = Switch(0);
    sw.ForceStatus(Vesk::kCmdPOEGet, 1, 1000);
    ASSERT_TRUE(Show("POE", {&sw}));
    for (const char* label : {"Label1", "Label2", "Label3", "Label4"})
        EXPECT_EQ(Get<QLabel>(label)->text(), "0") << label;
    EXPECT_EQ(Get<QLineEdit>("Edit1")->text(), "0");
    EXPECT_FALSE(Get<QCheckBox>("CheckBox3")->isChecked());
    Type("Edit1", "120");
    EXPECT_FALSE(Get<QPushButton>("m_Apply")->isEnabled()) << "an edit does not turn it on";
    PressReturn(Get<QLineEdit>("Edit1"));
    EXPECT_EQ(sw.RequestCount(Vesk::kCmdPOESet), 0u);
}

class PoeTable : public TPortPageTest {};

TEST_F(PoeTable, ListsThePoePortsWithTheirSettingsAndLiveState)
{
    TSimSwitch& sw = Switch(0); // 8 ports, 6 of them PoE
    TSimPoeState& poe = sw.State<TSimPoeState>();
    poe.portOffset = 4;
    poe.ports[1] = {0, 0, 1, 0, 9000, 3, 5000, 2};   // disabled: no power, "Disabled" whatever its state
    poe.ports[3] = {1, 1, 0, 1, 20000, 5, 4000, 29}; // an unknown state and class
    ASSERT_TRUE(Show("POE/POE Table", {&sw}));
    ASSERT_EQ(Rows("m_ListView"), 6);
    EXPECT_EQ(Row("m_ListView", 0), (QStringList{"Port.05", "Enabled", "Enabled", "Disabled", "Low", "15400",
                                                 "Pwr(IEEE)", "115", "53.5", "6200", "2:7W"}));
    EXPECT_EQ(Row("m_ListView", 1).mid(0, 7),
              (QStringList{"Port.06", "Disabled", "Disabled", "Enabled", "Critical", "9000", "Disabled"}));
    EXPECT_EQ(Row("m_ListView", 3).mid(4, 7), (QStringList{"High", "20000", "Null", "74", "53.5", "4000", "Null"}));
    EXPECT_EQ(Cell("m_ListView", 5, 0), "Port.10");
}

TEST_F(PoeTable, EditsTheSelectedRowAndWritesTheTableToEverySelectedSwitch)
{
    TSimSwitch& a = Switch(0);
    TSimSwitch& b = Switch(0);
    a.State<TSimPoeState>().ports[2].powerLimit = 25000;
    ASSERT_TRUE(Show("POE/POE Table", {&a, &b}));
    EXPECT_FALSE(Get<QSpinBox>("CSpinEdit1")->isEnabled()) << "the editors wait for a row";

    ClickRow("m_ListView", 2);
    EXPECT_EQ(Get<QSpinBox>("CSpinEdit1")->value(), 22600);
    EXPECT_EQ(Cell("m_ListView", 2, 5), "22600") << "the spin edit's range holds the row";
    Choose("ComboBox4", 0);
    Choose("ComboBox3", 1);
    ClickRow("m_ListView", 4);
    Get<QSpinBox>("CSpinEdit1")->setValue(7000);
    Choose("ComboBox1", 0);
    Click("m_Apply");

    for (TSimSwitch* sw : {&a, &b}) {
        const auto& ports = sw->State<TSimPoeState>().ports;
        EXPECT_EQ(ports[2].priority, Vesk::kPoePriorityCritical);
        EXPECT_EQ(ports[2].legacy, 1);
        EXPECT_EQ(ports[2].powerLimit, 22600);
        EXPECT_EQ(ports[4].powerLimit, 7000);
        EXPECT_EQ(ports[4].enable, 0);
        EXPECT_EQ(ports[0].priority, Vesk::kPoePriorityLow);
    }
    EXPECT_EQ(Cell("m_ListView", 4, 6), "Disabled") << "refilled from the fresh read";
}

TEST_F(PoeTable, APriorityHeaderStepsEveryRow)
{
    TSimSwitch& sw = Switch(0);
    ASSERT_TRUE(Show("POE/POE Table", {&sw}));
    ClickHeader("m_ListView", 4);
    EXPECT_EQ(Column("m_ListView", 4), QStringList(6, "Critical")) << "Low is followed by Critical";
    ClickHeader("m_ListView", 4);
    EXPECT_EQ(Column("m_ListView", 4), QStringList(6, "High"));
}

TEST_F(PoeTable, AFailedReadShowsNoRowsAndApplySendsNothing)
{
    TSimSwitch& sw = Switch(0);
    sw.ForceStatus(Vesk::kCmdPOETableGet, 1, 1000);
    ASSERT_TRUE(Show("POE/POE Table", {&sw}));
    EXPECT_EQ(Rows("m_ListView"), 0);
    EXPECT_FALSE(Get<QPushButton>("m_Apply")->isEnabled());
    PressReturn(Get<QWidget>("m_ListView"));
    EXPECT_EQ(sw.RequestCount(Vesk::kCmdPOETableSet), 0u);
}

// A row stands for its port, the same on every switch: a switch of another
// model gets the shown rows of its own PoE ports, in its own order, and its
// own settings for the ports the page does not show; one whose table lacks a
// shown port is named and left as it was.
struct TPoeOtherCase {
    const char* name;
    bool shownLarger; // the shown switch has 12 ports, the other 8; else the other way round
    u8 shownOffset, otherOffset;
    int editedRow;        // its power limit becomes 7000 on the page
    int missingPort;      // 1-based; 0 when the other switch takes the table
    std::vector<int> got; // the other switch's rows: the shown row each takes, -1 for its own
};

class PoeTableOtherModel : public PoeTable, public ::testing::WithParamInterface<TPoeOtherCase> {};

TEST_P(PoeTableOtherModel, TakesTheRowsOfItsOwnPortsOrIsNamed)
{
    const TPoeOtherCase& c = GetParam();
    const int twelve = VeskSim::TSimModel::FromText("POE-12", 12, 0, 0).Register();
    ASSERT_GE(twelve, 0);
    TSimSwitch& shown = c.shownLarger ? w.AddSwitch(twelve) : Switch(0);
    TSimSwitch& other = c.shownLarger ? Switch(0) : w.AddSwitch(twelve);
    shown.State<TSimPoeState>().portOffset = c.shownOffset;
    TSimPoeState& own = other.State<TSimPoeState>();
    own.portOffset = c.otherOffset;
    for (std::size_t i = 0; i < own.ports.size(); ++i)
        own.ports[i].powerLimit = static_cast<u16>(1000 + i);
    const TSimPoeState before = own;
    ASSERT_TRUE(Show("POE/POE Table", {&shown, &other}));
    TakeBoxes();
    ClickRow("m_ListView", c.editedRow);
    Get<QSpinBox>("CSpinEdit1")->setValue(7000);
    Click("m_Apply");

    EXPECT_EQ(shown.State<TSimPoeState>().ports[static_cast<std::size_t>(c.editedRow)].powerLimit, 7000);
    if (c.missingPort) {
        EXPECT_EQ(TakeBoxes(),
                  QStringList{"Nothing was sent to " + Pages::SwitchName(Vesk::FindDevice(other.Mac(), false)) + ": " +
                              TModulePOETable::LeftNoPoePort(c.missingPort) + "."});
        EXPECT_EQ(other.RequestCount(Vesk::kCmdPOETableSet), 0u);
        return;
    }
    EXPECT_TRUE(TakeBoxes().isEmpty());
    const auto& shownPorts = shown.State<TSimPoeState>().ports;
    ASSERT_EQ(own.ports.size(), c.got.size());
    for (std::size_t i = 0; i < c.got.size(); ++i) {
        const int from = c.got[i];
        EXPECT_EQ(own.ports[i].powerLimit,
                  from < 0 ? before.ports[i].powerLimit : shownPorts[static_cast<std::size_t>(from)].powerLimit)
            << "row " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(PoeTable, PoeTableOtherModel,
                         ::testing::Values(
                             // Six PoE ports shown, ten on the other switch: ports 7 to 10 stay its own.
                             TPoeOtherCase{"LargerSwitch", false, 0, 0, 2, 0, {0, 1, 2, 3, 4, 5, -1, -1, -1, -1}},
                             // Ports 5 to 10 shown: the other switch's fifth to tenth rows take them.
                             TPoeOtherCase{
                                 "LargerSwitchOfOtherPorts", false, 4, 0, 2, 0, {-1, -1, -1, -1, 0, 1, 2, 3, 4, 5}},
                             TPoeOtherCase{"SmallerSwitchLackingAPort", true, 0, 0, 1, 7, {}}),
                         [](const auto& c) { return std::string(c.param.name); });

// Every column of the list is wide enough for its whole caption.
TEST_F(PoeTable, NoColumnCaptionIsClipped)
{
    TSimSwitch& sw = Switch(0);
    ASSERT_TRUE(Show("POE/POE Table", {&sw}));
    const QHeaderView* header = Get<QTreeView>("m_ListView")->header();
    const QFontMetrics metrics(header->font());
    ASSERT_EQ(header->count(), 11);
    for (int column = 0; column < header->count(); ++column) {
        const QString caption = header->model()->headerData(column, Qt::Horizontal).toString();
        EXPECT_GE(header->sectionSize(column), metrics.horizontalAdvance(caption) + 2 * 4) << caption.toStdString();
    }
}

} // namespace
} // namespace PortPagesTest
