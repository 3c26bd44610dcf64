// Several switches selected (a click on the first, a Ctrl+click on the
// second): Apply gives every one what the page shows of the first, touched or
// not; only what the page does not show stays each switch's own. A switch
// that gets nothing is named.
#include "tests/unit/systempages/SystemPagesWindow.h"

#include "tests/sim/SimBasics.h"
#include "tests/sim/SimSnmp.h"
#include "tests/sim/SimSwitching.h"
#include "tests/sim/SimVlan.h"

#include "protocol/VeskAddress.h"
#include "protocol/features/VeskBasicsSntp.h"
#include "protocol/features/VeskJumboFrame.h"
#include "tests/fixtures/Ipv4.h"

#include <QTest>

#include <functional>
#include <ostream>
#include <sstream>
#include <type_traits>
#include <vector>

namespace SystemPagesTest {
namespace {

using namespace VeskSim;
using VeskTest::Ip;

// Values of a switch as one text, so two switches compare field by field.
template <class... T>
std::string Fields(const T&... values)
{
    // Builds one text from any number of values, each followed by '|', so two switches compare
    // field by field; integral values, bools and char-sized ones included, are widened to long
    // long and print as numbers, not as raw characters. Example: Fields(true, 3, "x") gives
    // "1|3|x|".
    std::ostringstream out;
    const auto put = [&out](const auto& v) {
        if constexpr (std::is_integral_v<std::decay_t<decltype(v)>>)
            out << static_cast<long long>(v) << '|';
        else
            out << v << '|';
    };
    (put(values), ...);
    return out.str();
}

using TView = std::function<std::string(TSimSwitch&)>;

// One page's row: the test name, the page set type given to AddSwitch for both switches, the
// page's menu path, and views that turn a switch's state into comparable text.
struct TSelectedCase {
    const char* name;
    // Rows with 1 open pages under "System/", rows with 0 those under "Basics/" or at the top of
    // the page tree.
    int pageSetType;
    const char* path;
    // Gives the two switches other values in what the page shows, and in
    // what it does not show when it has such a value.
    std::function<void(TSimSwitch& a, TSimSwitch& b)> setUp;
    // The values the page shows, as text; before Apply they must differ between the two switches,
    // and after it the second must equal what the first had.
    TView shown;
    TView hidden; // empty when the page shows every value it sends
};

// Lets gtest print a case by its name, instead of the raw bytes of the struct, in a failure
// message.
void PrintTo(const TSelectedCase& c, std::ostream* out) { *out << c.name; }

TSimSntpState Sntp(Vesk::u32 server, bool client, Vesk::u16 zone, bool daylight, Vesk::u32 begin, Vesk::u32 end,
                   Vesk::u32 offset)
{
    // The current time is the same 700000000 for every switch built here, and neither SNTP view
    // reads it, so it never tells the switches apart.
    TSimSntpState s;
    s.client = client;
    s.timeZone = zone;
    s.server = server;
    s.currentTime = 700000000;
    s.daylightSaving = daylight;
    s.periodBegin = begin;
    s.periodEnd = end;
    s.offset = offset;
    return s;
}

// The SNTP settings the page shows whether daylight saving is on or off.
std::string SntpSettings(TSimSwitch& sw)
{
    const auto& s = sw.State<TSimSntpState>();
    return Fields(s.client, s.timeZone, s.server, s.daylightSaving);
}

// Daylight saving period and offset; shown only with daylight saving on, hidden otherwise, as the
// two SNTP rows use them.
std::string SntpPeriod(TSimSwitch& sw)
{
    const auto& s = sw.State<TSimSntpState>();
    return Fields(s.periodBegin, s.periodEnd, s.offset);
}

// Every port's address but the third's, which the first switch hides.
std::string ShownBinding(TSimSwitch& sw)
{
    // A copy, so erasing the third port's address leaves the switch's state alone; needs at least
    // three ports.
    std::vector<Vesk::u32> addresses = sw.State<TSimDhcpState>().portAddresses;
    addresses.erase(addresses.begin() + 2);
    std::string text;
    for (const Vesk::u32 address : addresses)
        text += Fields(address);
    return text;
}

// Gives port i the address first + i, e.g. first, first + 1, first + 2; two different starts make
// every port differ between the switches.
void NumberPorts(TSimSwitch& sw, Vesk::u32 first)
{
    auto& addresses = sw.State<TSimDhcpState>().portAddresses;
    for (std::size_t i = 0; i < addresses.size(); ++i)
        addresses[i] = first + static_cast<Vesk::u32>(i);
}

// Every row's setUp must make the shown views, and the hidden ones when present, differ between
// the two switches, or the test stops before Apply.
const TSelectedCase kSelectedCases[] = {
    {"SwitchSetting", 1, "System/System Information",
     [](TSimSwitch& a, TSimSwitch& b) {
         auto &sa = a.State<TSimSystemState>(), &sb = b.State<TSimSystemState>();
         sa.name = "core-1";
         sa.description = "core switch";
         sa.location = "Caf\xE9"; // not UTF-8: no edit shows it exactly
         sa.contact = "noc";
         sb.name = "edge-2";
         sb.description = "edge switch";
         sb.location = "hall B";
         sb.contact = "ops";
     },
     [](TSimSwitch& sw) {
         const auto& s = sw.State<TSimSystemState>();
         return Fields(s.name, s.description, s.location, s.contact);
     },
     nullptr},
    {"StormFilter", 1, "System/Advanced Configuration/Broadcast Storm Filter",
     [](TSimSwitch& a, TSimSwitch& b) {
         auto &oa = a.State<TSimOptionsState>(), &ob = b.State<TSimOptionsState>();
         for (int i = 0; i < 4; ++i) {
             // The first switch gets filters 1, 0, 1, 0 and the second 0, 1, 0, 1, so every filter
             // differs.
             oa.stormFilters[i] = i % 2 == 0 ? 1 : 0;
             ob.stormFilters[i] = i % 2 == 0 ? 0 : 1;
         }
         oa.stormLevel = 2;
         ob.stormLevel = 1;
     },
     [](TSimSwitch& sw) {
         const auto& o = sw.State<TSimOptionsState>();
         return Fields(o.stormFilters[0], o.stormFilters[1], o.stormFilters[2], o.stormFilters[3], o.stormLevel);
     },
     nullptr},
    {"AgingTime", 1, "System/Advanced Configuration/Aging Time",
     [](TSimSwitch& a, TSimSwitch& b) {
         a.State<TSimOptionsState>().agingTime = 3;
         a.State<TSimOptionsState>().agingFlush = 1;
         b.State<TSimOptionsState>().agingTime = 1;
         b.State<TSimOptionsState>().agingFlush = 0;
     },
     [](TSimSwitch& sw) {
         return Fields(sw.State<TSimOptionsState>().agingTime, sw.State<TSimOptionsState>().agingFlush);
     },
     nullptr},
    {"JumboFrame", 1, "System/Advanced Configuration/Jumbo Frame",
     [](TSimSwitch& a, TSimSwitch& b) {
         a.State<TSimOptionsState>().jumboFrames = true;
         b.State<TSimOptionsState>().jumboFrames = false;
     },
     [](TSimSwitch& sw) { return Fields(sw.State<TSimOptionsState>().jumboFrames); }, nullptr},
    {"TimeWithDaylightSaving", 1, "System/Time (SNTP)",
     [](TSimSwitch& a, TSimSwitch& b) {
         // Daylight saving on in the first switch, so its period and offset are shown and belong
         // to the shown view.
         a.State<TSimSntpState>() = Sntp(Ip("10.0.0.5"), true, 49, true, 699000000, 705000000, 60);
         b.State<TSimSntpState>() = Sntp(Ip("10.0.0.9"), false, 3, false, 100, 200, 15);
     },
     [](TSimSwitch& sw) { return SntpSettings(sw) + SntpPeriod(sw); }, nullptr},
    // Daylight saving off: the pickers show the clock, not the period.
    {"TimeWithoutDaylightSaving", 1, "System/Time (SNTP)",
     [](TSimSwitch& a, TSimSwitch& b) {
         a.State<TSimSntpState>() = Sntp(Ip("10.0.0.5"), true, 49, false, 699000000, 705000000, 60);
         b.State<TSimSntpState>() = Sntp(Ip("10.0.0.9"), false, 3, false, 100, 200, 15);
     },
     SntpSettings, SntpPeriod},
    {"DhcpServer", 1, "System/DHCP Server",
     [](TSimSwitch& a, TSimSwitch& b) {
         auto &da = a.State<TSimDhcpState>(), &db = b.State<TSimDhcpState>();
         da.server = true;
         da.startAddress = Ip("10.1.0.10");
         da.endAddress = Ip("10.1.0.90");
         da.netmask = Ip("255.255.0.0");
         da.gateway = Ip("255.255.255.255"); // shown as none
         da.dns = Ip("10.1.0.2");
         da.leaseTime = 7200;
         db.server = false;
         db.startAddress = Ip("10.2.0.10");
         db.endAddress = Ip("10.2.0.20");
         db.netmask = Ip("255.255.255.0");
         db.gateway = Ip("10.2.0.1");
         db.dns = Ip("10.2.0.2");
         db.leaseTime = 60;
     },
     [](TSimSwitch& sw) {
         const auto& d = sw.State<TSimDhcpState>();
         return Fields(d.server, d.startAddress, d.endAddress, d.netmask, d.gateway, d.dns, d.leaseTime);
     },
     nullptr},
    // The first switch's third port is named "Port.XX": it has no row.
    {"PortIpBinding", 0, "Basics/DHCP Server/Port and IP Binding",
     [](TSimSwitch& a, TSimSwitch& b) {
         // The odd name leaves this port without a row: the shown view drops index 2, and the
         // hidden view checks that the second switch keeps its own address there.
         a.State<TSimPortsState>().names[2] = "Port.XX";
         NumberPorts(a, Ip("10.6.0.1"));
         NumberPorts(b, Ip("10.7.0.1"));
     },
     ShownBinding, [](TSimSwitch& sw) { return Fields(sw.State<TSimDhcpState>().portAddresses.at(2)); }},
    {"AutoProvision", 0, "Basics/Auto Provision",
     [](TSimSwitch& a, TSimSwitch& b) {
         auto &pa = a.State<TSimProvisionState>(), &pb = b.State<TSimProvisionState>();
         // The two switches differ in each of the six values the view reads.
         pa = {true, Ip("10.6.0.1"), "switch.cfg", false, Ip("10.6.0.2"), "image.bin"};
         pb = {false, Ip("10.8.0.1"), "b.cfg", true, Ip("10.8.0.2"), "b.bin"};
     },
     [](TSimSwitch& sw) {
         const auto& p = sw.State<TSimProvisionState>();
         return Fields(p.configuration, p.configurationServer, p.configurationFile, p.firmware, p.firmwareServer,
                       p.firmwareFile);
     },
     nullptr},
    {"VlanMode", 0, "VLAN",
     [](TSimSwitch& a, TSimSwitch& b) {
         a.State<TSimVlanState>().mode = 1;
         b.State<TSimVlanState>().mode = 2;
     },
     [](TSimSwitch& sw) { return Fields(sw.State<TSimVlanState>().mode); }, nullptr},
    {"SnmpVersion", 0, "SNMP",
     [](TSimSwitch& a, TSimSwitch& b) {
         a.State<TSimSnmpState>().version = 1;
         b.State<TSimSnmpState>().version = 0;
     },
     [](TSimSwitch& sw) { return Fields(sw.State<TSimSnmpState>().version); }, nullptr},
};

// Runs one test per row of kSelectedCases on the shared page window fixture.
class SelectedSwitches : public SystemPages, public testing::WithParamInterface<TSelectedCase> {};

TEST_P(SelectedSwitches, ApplyGivesEveryOneWhatThePageShowsOfTheFirst)
{
    const TSelectedCase& c = GetParam();
    TSimSwitch& a = AddSwitch(c.pageSetType);
    TSimSwitch& b = AddSwitch(c.pageSetType);
    // States are set before Show, so the page reads them when it opens.
    c.setUp(a, b);
    const std::string shownA = c.shown(a);
    // Without a difference here, the checks after Apply would pass even if nothing were sent.
    ASSERT_NE(c.shown(b), shownA);
    // Taken before Apply: the second switch's hidden values must survive it unchanged.
    const std::string hiddenB = c.hidden ? c.hidden(b) : std::string();
    if (c.hidden) {
        ASSERT_NE(c.hidden(a), hiddenB);
    }
    // The first switch in the list is the one whose values the page shows.
    ASSERT_TRUE(Show({&a, &b}, c.path)) << w.Error();

    Click("m_Apply");
    EXPECT_EQ(c.shown(b), shownA);
    EXPECT_EQ(c.shown(a), shownA) << "the shown switch gets back what it gave";
    if (c.hidden) {
        EXPECT_EQ(c.hidden(b), hiddenB) << "what the page does not show stays the switch's own";
    }
    // Such a box names a switch that was left out of the Apply, as LeftOutSwitches checks.
    for (const QString& box : w.services.boxes)
        EXPECT_FALSE(box.startsWith("Nothing was sent")) << box.toStdString();
}

// Names each test after its row; names must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Pages, SelectedSwitches, testing::ValuesIn(kSelectedCases),
                         [](const testing::TestParamInfo<TSelectedCase>& param) {
                             return std::string(param.param.name);
                         });

class LeftOutSwitches : public SystemPages {};

// The switches that can be written are; the one that cannot is named with
// why: one never logged in, and one whose own read the page needs (the
// period it does not show) but could not get.
TEST_F(LeftOutSwitches, AreNamedAfterTheOthersWereSent)
{
    // One way a switch is left out: the page, the set command counted on each switch, whether the
    // third switch logs in, a read of its own made to fail, and the reason the box must end with.
    struct TRow {
        const char* path;
        Vesk::u16 set;
        bool logIn;
        Vesk::u16 failedGet; // 0: none
        const char* cause;
    };
    // Jumbo Frame with the third switch never logged in; SNTP with it logged in but its SNTP read
    // failing.
    const TRow rows[] = {
        {"System/Advanced Configuration/Jumbo Frame", Vesk::kCmdJumboFrameSet, false, 0, "not logged in"},
        {"System/Time (SNTP)", Vesk::kCmdBasicsSntpSet, true, Vesk::kCmdBasicsSntpGet,
         "its settings were not read; Refresh, then apply again"},
    };
    for (const TRow& r : rows) {
        SCOPED_TRACE(r.path);
        // A window of its own per row, so each row starts from fresh switches and an empty box
        // list.
        WindowTest::TPageWindow window;
        const int model = TPageWindow::SampleModel(1);
        TSimSwitch& a = window.AddSwitch(model);
        TSimSwitch& b = window.AddSwitch(model);
        TSimSwitch& c = window.AddSwitch(model);
        ASSERT_TRUE(window.Open()) << window.Error();
        for (TSimSwitch* sw : {&a, &b, &c})
            if (sw != &c || r.logIn) {
                ASSERT_TRUE(window.SelectDevice(*sw) && window.LogIn(*sw)) << window.Error();
            }
        // Makes the third switch's answer to that read fail while the page opens and reads it.
        if (r.failedGet)
            c.ForceStatus(r.failedGet, 0x0100, 100);
        ASSERT_TRUE(window.SelectDevices({&a, &b, &c}) && window.OpenPage(r.path)) << window.Error();
        // Faults cleared once the page is open, so a set would now succeed; the third switch must
        // be left out by what the page recorded, not by another failure.
        c.ClearFaults();
        auto* apply = TPageWindow::Find<QAbstractButton>(window.ShownPage(), "m_Apply");
        ASSERT_NE(apply, nullptr);
        // Apply stays enabled although one switch cannot be written, since the others can.
        ASSERT_TRUE(apply->isEnabled());
        // Only the box opened by this Apply is counted.
        window.services.boxes.clear();
        QTest::mouseClick(apply, Qt::LeftButton);
        ASSERT_TRUE(window.Settle()) << window.Error();

        // The first two switches get one set each; the third none.
        EXPECT_EQ(a.RequestCount(r.set), 1u);
        EXPECT_EQ(b.RequestCount(r.set), 1u);
        EXPECT_EQ(c.RequestCount(r.set), 0u);
        // Exactly one box, of the form "Nothing was sent to <address>...: <reason>."
        ASSERT_EQ(window.services.boxes.size(), 1u);
        const QString box = window.services.boxes.front();
        EXPECT_TRUE(box.startsWith("Nothing was sent to ")) << box.toStdString();
        EXPECT_TRUE(box.contains(QString::fromStdString(Vesk::IpToString(c.Ip())))) << box.toStdString();
        EXPECT_TRUE(box.endsWith(QString(": %1.").arg(r.cause))) << box.toStdString();
    }
}

} // namespace
} // namespace SystemPagesTest
