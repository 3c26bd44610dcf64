// The Event Settings page in the real main window: its system-event rows are
// the set the page tree builder hands it, named for the page set; each
// device is read in the chain SMTP, syslog, events; the settings change only
// while the device has syslog (or SMTP) on; Apply sends the masks rebuilt
// from the rows to every selected device.
#include "tests/unit/addresspages/PageDriver.h"

#include "pages/common/SelectedSend.h"
#include "pages/warning/ModuleWarning_Event.h"

#include "protocol/VeskDevice.h"

#include "tests/sim/SimSwitching.h"
#include "tests/sim/SimWarning.h"

#include <QComboBox>
#include <QPushButton>
#include <QTreeView>

#include <algorithm>
#include <iterator>
#include <ostream>

namespace AddressPagesTest {
namespace {

using VeskSim::TSimWarningState;

struct TEventPlace {
    int pageSetType;
    const char* path;
    QStringList names;
    int ports;
};
void PrintTo(const TEventPlace& p, std::ostream* os) { *os << "page-set type " << p.pageSetType << " " << p.path; }

const QStringList kNamesA = {"System Cold Start", "Power Status", "SNMP Authentication Failure",
                             "Redundant Ring Topology Change"};
const QStringList kNamesB = {"Device cold start", "Device warm start", "Authentication Failure",
                             "Redundant Ring Topology Change"};
const QStringList kNamesC = {"Device cold start", "Device warm start", "Authentication Failure",
                             "Tarnloop Topology Change"};

const char* const kType0Path = "Warning/Event Settings";

QStringList PortCaptions(int count)
{
    QStringList out;
    for (int i = 1; i <= count; ++i)
        out << QString::asprintf("Port.%02d", i);
    return out;
}

// Every row "Disable" but the ones given.
QStringList Values(int rows, std::initializer_list<std::pair<int, const char*>> set)
{
    QStringList out;
    for (int i = 0; i < rows; ++i)
        out << "Disable";
    for (const auto& [row, text] : set)
        out[row] = text;
    return out;
}

void SwitchOn(TSimSwitch& sw, bool syslog, bool smtp)
{
    auto& s = sw.State<TSimWarningState>();
    s.syslogMode = syslog ? 1 : 0;
    s.smtpEnabled = smtp ? 1 : 0;
}

class EventSettingsPlaces : public TPageDriver, public ::testing::WithParamInterface<TEventPlace> {};

// The builder's set {0, 1, 2, 3} gives four system rows (the page starts
// with none), named for the model's page set; one port row per port; the
// cells show the device's masks.
TEST_P(EventSettingsPlaces, ListsTheBuildersEventRowsAndThePortsWithTheDevicesSettings)
{
    const TEventPlace& place = GetParam();
    TSimSwitch& sw = *Switches({place.pageSetType})[0];
    SwitchOn(sw, true, true);
    std::copy_n(std::begin({0x5u, 0x1u, 0x3u, 0x8u, 0x0u, 0x4u}), 6, sw.State<TSimWarningState>().eventMasks);
    ASSERT_TRUE(OpenFor({&sw}, place.path)) << w.Error();

    auto* sys = Control<QTreeView>("m_SysList");
    auto* ports = Control<QTreeView>("m_PortList");
    EXPECT_EQ(Column(sys, 0), place.names);
    EXPECT_EQ(Column(sys, 1), Values(4, {{0, "Enable"}, {2, "Enable"}}));
    EXPECT_EQ(Column(sys, 2), Values(4, {{3, "Enable"}}));
    EXPECT_EQ(Column(ports, 0), PortCaptions(place.ports));
    EXPECT_EQ(Column(ports, 1), Values(place.ports, {{0, "Link Up & Down"}, {1, "Link Down"}}));
    EXPECT_EQ(Column(ports, 2), Values(place.ports, {{2, "Link Down"}}));
    EXPECT_TRUE(Control<QPushButton>("m_Apply")->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(PageSets, EventSettingsPlaces,
                         ::testing::Values(TEventPlace{0, kType0Path, kNamesA, 8},
                                           TEventPlace{1, "System/System Event Log/Event Settings", kNamesB, 18},
                                           TEventPlace{3, "System/System Event Log/Event Configuration", kNamesC, 10},
                                           TEventPlace{4, "System/System Event Log/Event Settings", kNamesC, 28}));

using EventSettingsPage = TPageDriver;

// The rows follow the set the page was last given, and the page tree
// builder gives its set again on every build of a tree.
TEST_F(EventSettingsPage, EveryTreeBuildHandsThePageItsEventRowsAgain)
{
    auto switches = Switches({0, 1});
    ASSERT_TRUE(OpenFor({switches[0]}, kType0Path)) << w.Error();
    auto* page = dynamic_cast<TModuleWarningEvent*>(Page());
    ASSERT_NE(page, nullptr);
    page->SetEventRows(0x05);
    ASSERT_TRUE(Reenter(kType0Path, "Warning/Fault Alarm")) << w.Error();
    EXPECT_EQ(Column(Control<QTreeView>("m_SysList"), 0), (QStringList{kNamesA[0], kNamesA[2]}));

    // Another page set, then this one again: two builds.
    ASSERT_TRUE(w.SelectDevice(*switches[1]) && w.SelectDevice(*switches[0])) << w.Error();
    ASSERT_TRUE(w.OpenPage(kType0Path)) << w.Error();
    EXPECT_EQ(Column(Control<QTreeView>("m_SysList"), 0), kNamesA);
}

TEST_F(EventSettingsPage, ReadsEachDeviceInTheChainSmtpSyslogEvents)
{
    TSimSwitch& sw = *Switches({0})[0];
    ASSERT_TRUE(OpenFor({&sw}, kType0Path)) << w.Error();
    EXPECT_EQ(LastRequests(sw, {0x0904, 0x0902, 0x0906}), (std::vector<Vesk::u16>{0x0904, 0x0902, 0x0906}));
}

// With syslog and SMTP off the rows still show the device's settings, but
// nothing can change them and Apply stays disabled.
TEST_F(EventSettingsPage, DeviceWithSyslogAndSmtpOffShowsItsSettingsUnchangeable)
{
    TSimSwitch& sw = *Switches({0})[0];
    SwitchOn(sw, false, false);
    sw.State<TSimWarningState>().eventMasks[1] = 0x2;
    ASSERT_TRUE(OpenFor({&sw}, kType0Path)) << w.Error();

    auto* ports = Control<QTreeView>("m_PortList");
    ClickRow(ports, 1);
    for (const char* name : {"m_PortSyslog", "m_PortSmtp", "m_PortSyslogLabel", "m_PortSmtpLabel"})
        EXPECT_FALSE(Control<QWidget>(name)->isEnabled()) << name;
    ClickHeader(ports, 1);
    EXPECT_EQ(Column(ports, 1), Values(8, {{1, "Link Up"}})) << "a header click changes nothing";
    EXPECT_FALSE(Control<QPushButton>("m_Apply")->isEnabled());
}

// A device whose event read fails shows every row "Disable"; Apply stays
// off, so that fallback never reaches the switch.
TEST_F(EventSettingsPage, FailedEventReadShowsEveryRowDisabledAndApplyOff)
{
    TSimSwitch& sw = *Switches({0})[0];
    SwitchOn(sw, true, false);
    sw.State<TSimWarningState>().eventMasks[1] = 0xFF;
    sw.ForceStatus(0x0906, 0x1100);
    ASSERT_TRUE(OpenFor({&sw}, kType0Path)) << w.Error();
    EXPECT_EQ(Column(Control<QTreeView>("m_SysList"), 1), Values(4, {}));
    EXPECT_EQ(Column(Control<QTreeView>("m_PortList"), 1), Values(8, {}));
    EXPECT_FALSE(Control<QPushButton>("m_Apply")->isEnabled());
}

// Syslog on, SMTP off: only the syslog editors work. Apply gives every
// selected device the masks the rows show, the SMTP ones included; each
// keeps its own bits that no row stands for.
TEST_F(EventSettingsPage, EverySelectedDeviceGetsTheRowsAndKeepsItsBitsWithoutARow)
{
    auto switches = Switches({0, 0});
    TSimSwitch& first = *switches[0];
    TSimSwitch& second = *switches[1];
    SwitchOn(first, true, false);
    auto& masks = first.State<TSimWarningState>().eventMasks;
    std::copy_n(std::begin({0x1u, 0x0u, 0x0u, 0x2u, 0x10u, 0x20u}), 6, masks);
    // Bit 5 names no system event, bit 12 no port of the model.
    std::copy_n(std::begin({0x2Bu, 0x1001u, 0x0u, 0x8u, 0x40u, 0x1000u}), 6,
                second.State<TSimWarningState>().eventMasks);
    ASSERT_TRUE(OpenFor({&first, &second}, kType0Path)) << w.Error();

    auto* sys = Control<QTreeView>("m_SysList");
    auto* ports = Control<QTreeView>("m_PortList");
    ClickRow(ports, 2);
    EXPECT_FALSE(Control<QComboBox>("m_PortSmtp")->isEnabled());
    EXPECT_EQ(Control<QComboBox>("m_PortSyslog")->currentText(), "Disable") << "the row's value is loaded";
    Choose(Control<QComboBox>("m_PortSyslog"), "Link Up & Down");
    ClickRow(sys, 0);
    Choose(Control<QComboBox>("m_SysSyslog"), "Disable");
    ClickRow(sys, 2);
    Choose(Control<QComboBox>("m_SysSyslog"), "Enable");
    EXPECT_EQ(Column(ports, 1), Values(8, {{2, "Link Up & Down"}})) << "the row changes at once";
    EXPECT_EQ(first.RequestCount(0x0907), 0u) << "nothing is sent before Apply";

    Click(Control<QPushButton>("m_Apply"));
    ASSERT_TRUE(w.Settle());
    const auto masks6 = [](TSimSwitch& sw) {
        const auto& sent = sw.State<TSimWarningState>().eventMasks;
        return std::vector<Vesk::u32>(sent, sent + 6);
    };
    EXPECT_EQ(masks6(first), (std::vector<Vesk::u32>{0x4, 0x4, 0x4, 0x2, 0x10, 0x20}));
    EXPECT_EQ(masks6(second), (std::vector<Vesk::u32>{0x24, 0x1004, 0x4, 0x2, 0x10, 0x1020}));
    EXPECT_TRUE(w.services.boxes.empty());
    // The Set's reply starts the Get again; the page shows what was read.
    EXPECT_EQ(first.RequestCount(0x0906), 2u);
    EXPECT_EQ(Column(Control<QTreeView>("m_PortList"), 1), Values(8, {{2, "Link Up & Down"}}));
    EXPECT_EQ(Column(Control<QTreeView>("m_SysList"), 1), Values(4, {{2, "Enable"}}));
}

// The bits without a row come from each device's own read: a device whose
// events were not read gets nothing and is named; the others are sent to.
TEST_F(EventSettingsPage, DeviceWhoseEventsWereNotReadIsLeftOutAndNamed)
{
    auto switches = Switches({0, 0});
    for (TSimSwitch* sw : switches)
        SwitchOn(*sw, true, true);
    switches[1]->ForceStatus(0x0906, 0x1100);
    ASSERT_TRUE(OpenFor({switches[0], switches[1]}, kType0Path)) << w.Error();
    Click(Control<QPushButton>("m_Apply"));
    ASSERT_TRUE(w.Settle());
    EXPECT_EQ(switches[0]->RequestCount(0x0907), 1u);
    EXPECT_EQ(switches[1]->RequestCount(0x0907), 0u);
    const Vesk::TDevice* second = Vesk::FindDevice(switches[1]->Mac(), false);
    EXPECT_EQ(w.services.boxes, std::vector<QString>{"Nothing was sent to " + Pages::SwitchName(second) +
                                                     ": its settings were not read; Refresh, then apply again."});
}

// A header click gives every row the value after the first row's.
TEST_F(EventSettingsPage, HeaderClickStepsEveryRowFromTheFirstRowsValue)
{
    TSimSwitch& sw = *Switches({0})[0];
    SwitchOn(sw, true, true);
    auto& masks = sw.State<TSimWarningState>().eventMasks;
    std::copy_n(std::begin({0x0u, 0x1u, 0x1u, 0x1u, 0x0u, 0x0u}), 6, masks);
    ASSERT_TRUE(OpenFor({&sw}, kType0Path)) << w.Error();

    auto* ports = Control<QTreeView>("m_PortList");
    ClickRow(ports, 0);
    ClickHeader(ports, 1);
    EXPECT_EQ(Column(ports, 1), Values(8, {})) << "after Link Up & Down comes Disable";
    EXPECT_EQ(Control<QComboBox>("m_PortSyslog")->currentText(), "Disable") << "the editor follows";
    ClickHeader(ports, 1);
    EXPECT_EQ(Column(ports, 1), QStringList(8, "Link Up"));
    ClickHeader(ports, 2);
    EXPECT_EQ(Column(ports, 2), QStringList(8, "Link Up"));

    auto* sys = Control<QTreeView>("m_SysList");
    ClickHeader(sys, 2);
    EXPECT_EQ(Column(sys, 2), Values(4, {})) << "after Enable comes Disable";
    ClickHeader(sys, 0);
    EXPECT_EQ(Column(sys, 0), kNamesA) << "the event column neither sorts nor steps";
}

// A port named "Port.XX" gets no row: rows are numbered over the ports
// shown; Apply sends the bits of that port and those above the model's
// ports back as the device has them.
TEST_F(EventSettingsPage, HiddenPortGetsNoRowAndItsBitsAndThoseAboveThePortsAreKept)
{
    TSimSwitch& sw = *Switches({3})[0]; // ten ports
    SwitchOn(sw, true, true);
    sw.State<VeskSim::TSimPortsState>().names[4] = "Port.XX";
    auto& masks = sw.State<TSimWarningState>().eventMasks;
    std::copy_n(std::begin({0x0u, 0x100030u, 0x0u, 0x0u, 0x0u, 0x10u}), 6, masks);
    ASSERT_TRUE(OpenFor({&sw}, "System/System Event Log/Event Configuration")) << w.Error();

    auto* ports = Control<QTreeView>("m_PortList");
    EXPECT_EQ(Column(ports, 0), PortCaptions(9));
    EXPECT_EQ(Column(ports, 1), Values(9, {{4, "Link Up"}})) << "the fifth row is the sixth port";
    Click(Control<QPushButton>("m_Apply"));
    ASSERT_TRUE(w.Settle());
    const auto& sent = sw.State<TSimWarningState>().eventMasks;
    EXPECT_EQ(sent[1], 0x100030u) << "bit 4 (the hidden port) and bit 20 (no such port) as read";
    EXPECT_EQ(sent[5], 0x10u);
}

// A Discovery deletes the device under the page: the page empties its lists
// and disables them, and Apply cannot send.
TEST_F(EventSettingsPage, DiscoveryWhileShownEmptiesAndDisablesThePage)
{
    TSimSwitch& sw = *Switches({0})[0];
    SwitchOn(sw, true, true);
    ASSERT_TRUE(OpenFor({&sw}, kType0Path)) << w.Error();
    ASSERT_TRUE(Discovery()) << w.Error();
    auto* ports = Control<QTreeView>("m_PortList");
    EXPECT_EQ(ports->model()->rowCount(), 0);
    EXPECT_FALSE(ports->isEnabled());
    EXPECT_FALSE(Control<QTreeView>("m_SysList")->isEnabled());
    EXPECT_FALSE(Control<QPushButton>("m_Apply")->isEnabled());
}

} // namespace
} // namespace AddressPagesTest
