// Two switches of one model selected in the tree (a click on the first, a
// Ctrl+click on the second), each settings page shown for the first: Apply
// gives the second what the page shows, touched or not, and keeps the second
// switch's own values where the page shows nothing (ports named "Port.XX" on
// the first, bits no row or item stands for).
#include "tests/unit/snmpvlanpages/PageSteps.h"

#include "tests/sim/SimSnmp.h"
#include "tests/sim/SimSwitching.h"
#include "tests/sim/SimVlan.h"
#include "tests/sim/SimWarning.h"

#include <algorithm>
#include <functional>
#include <set>
#include <tuple>

namespace SnmpVlanTest {
namespace SelectedSwitches {

using Vesk::u32;
using VeskSim::TSimSwitch;

VeskSim::TSimWarningState& Warning(TSimSwitch& sw) { return sw.State<VeskSim::TSimWarningState>(); }
VeskSim::TSimSnmpState& Snmp(TSimSwitch& sw) { return sw.State<VeskSim::TSimSnmpState>(); }
VeskSim::TSimVlanState& Vlans(TSimSwitch& sw) { return sw.State<VeskSim::TSimVlanState>(); }
// The fourth port of the first switch is named "Port.XX": the page has no row for it.
void HideFourthPort(TSimSwitch& sw) { sw.State<VeskSim::TSimPortsState>().names[3] = "Port.XX"; }
constexpr u32 kShownPorts = 0xF7; // the eight ports of the model but the fourth

// A port's VLANs on a switch: untagged in, tagged in, hybrid.
std::tuple<std::set<int>, std::set<int>, bool> PortVlans(TSimSwitch& sw, int port)
{
    std::set<int> untagged, tagged;
    for (const auto& [vlan, members] : Vlans(sw).vlans) {
        if (members.untagged & (1u << port))
            untagged.insert(vlan);
        if (members.tagged & (1u << port))
            tagged.insert(vlan);
    }
    return {untagged, tagged, ((Vlans(sw).hybridPorts >> port) & 1u) != 0};
}

struct TSettingsPage {
    const char* name;
    int pageSetType;
    QString path;
    // A's values, and B's other ones in every field the page shows.
    std::function<void(TSimSwitch& a, TSimSwitch& b)> setUp;
    // The operator's steps before Apply, where the page asks for some.
    std::function<void(TPageSteps&)> steps;
    std::function<void(TSimSwitch& a, TSimSwitch& b)> expect;
};

const TSettingsPage kSettingsPages[] = {
    {"Event Settings", 0, "Warning/Event Settings",
     [](TSimSwitch& a, TSimSwitch& b) {
         HideFourthPort(a);
         for (TSimSwitch* sw : {&a, &b}) {
             Warning(*sw).syslogMode = 1;
             Warning(*sw).smtpEnabled = 1;
         }
         std::copy_n(std::begin({0x5u, 0x11u, 0x2u, 0x8u, 0x40u, 0x80u}), 6, Warning(a).eventMasks);
         std::copy_n(std::begin({0xFAu, 0x10Eu, 0x8u, 0x107u, 0x10008u, 0x30u}), 6, Warning(b).eventMasks);
     },
     nullptr,
     [](TSimSwitch& a, TSimSwitch& b) {
         // Masks 1 and 4 are the four system events, the others the ports.
         const u32 before[6] = {0xFA, 0x10E, 0x8, 0x107, 0x10008, 0x30};
         for (int i = 0; i < 6; ++i) {
             const u32 shown = i % 3 == 0 ? 0xFu : kShownPorts;
             EXPECT_EQ(Warning(b).eventMasks[i], (Warning(a).eventMasks[i] & shown) | (before[i] & ~shown))
                 << "mask " << i + 1;
         }
     }},
    {"Fault Alarm", 0, "Warning/Fault Alarm",
     [](TSimSwitch& a, TSimSwitch& b) {
         HideFourthPort(a);
         Warning(a).faultSystem = 0x2;
         Warning(a).faultPorts = 0x5;
         Warning(b).faultSystem = 0x1;
         Warning(b).faultPorts = 0x208;
     },
     nullptr,
     [](TSimSwitch&, TSimSwitch& b) {
         EXPECT_EQ(Warning(b).faultSystem, 0x2u);
         EXPECT_EQ(Warning(b).faultPorts, 0x20Du) << "the hidden port and bit 9 are its own";
     }},
    // The account shown travels with the password typed for it.
    {"SMTP Settings", 0, "Warning/SMTP Settings",
     [](TSimSwitch& a, TSimSwitch& b) {
         Warning(a).smtpEnabled = 1;
         Warning(a).smtpRecipients = {"admin@example.net", "", "ops@example.net", ""};
         auto& s = Warning(b);
         s.smtpServer = 0x0A000001;
         s.smtpSender = "other@example.net";
         s.smtpSubject = "Other";
         s.smtpAccount = "keeper";
         s.smtpRecipients = {"", "x@example.net", "", ""};
     },
     [](TPageSteps& steps) {
         steps.Type("m_Password", "pw-typed");
         steps.Type("m_Confirm", "pw-typed");
     },
     [](TSimSwitch& a, TSimSwitch& b) {
         const auto fields = [](TSimSwitch& sw) {
             const auto& s = Warning(sw);
             return std::make_tuple(s.smtpEnabled, s.smtpServer, s.smtpSender, s.smtpSubject, s.smtpAccount,
                                    s.smtpPassword, s.smtpRecipients);
         };
         EXPECT_EQ(fields(b), fields(a));
         EXPECT_EQ(Warning(b).smtpAccount, "alarm");
         EXPECT_EQ(Warning(b).smtpPassword, "pw-typed");
     }},
    {"Syslog Settings", 0, "Warning/Syslog Settings",
     [](TSimSwitch& a, TSimSwitch& b) {
         Warning(a).syslogMode = 3;
         Warning(a).syslogServer = 0x0A000005;
         Warning(b).syslogMode = 1;
         Warning(b).syslogServer = 0x0A000009;
     },
     nullptr,
     [](TSimSwitch&, TSimSwitch& b) {
         EXPECT_EQ(Warning(b).syslogMode, 3);
         EXPECT_EQ(Warning(b).syslogServer, 0x0A000005u);
     }},
    {"SNMP", 0, "SNMP", [](TSimSwitch& a, TSimSwitch&) { Snmp(a).version = 1; }, nullptr,
     [](TSimSwitch&, TSimSwitch& b) { EXPECT_EQ(Snmp(b).version, 1); }},
    {"Community", 0, "SNMP/Community",
     [](TSimSwitch&, TSimSwitch& b) {
         Snmp(b).communities = {{"bee", 1}, {"hive", 0}, {"", 1}, {"x", 0}};
     },
     nullptr,
     [](TSimSwitch& a, TSimSwitch& b) {
         ASSERT_EQ(Snmp(b).communities.size(), Snmp(a).communities.size());
         for (std::size_t i = 0; i < Snmp(a).communities.size(); ++i) {
             EXPECT_EQ(Snmp(b).communities[i].community, Snmp(a).communities[i].community) << i;
             EXPECT_EQ(Snmp(b).communities[i].privilege, Snmp(a).communities[i].privilege) << i;
         }
     }},
    {"SNMPv3 Context", 1, "Protocol/SNMP/SNMPv3 Context Table",
     [](TSimSwitch&, TSimSwitch& b) { Snmp(b).context = "other"; }, nullptr,
     [](TSimSwitch&, TSimSwitch& b) { EXPECT_EQ(Snmp(b).context, "switch"); }},
    {"VLAN", 0, "VLAN", [](TSimSwitch&, TSimSwitch& b) { Vlans(b).mode = 1; }, nullptr,
     [](TSimSwitch&, TSimSwitch& b) { EXPECT_EQ(Vlans(b).mode, 2); }},
    {"802.1Q VLAN", 0, "VLAN/802.1Q VLAN",
     [](TSimSwitch& a, TSimSwitch& b) {
         Vlans(a).gvrp = 1;
         Vlans(a).managementVlan = 7;
         Vlans(b).gvrp = 0;
         Vlans(b).managementVlan = 1;
     },
     nullptr,
     [](TSimSwitch&, TSimSwitch& b) {
         EXPECT_EQ(Vlans(b).gvrp, 1);
         EXPECT_EQ(Vlans(b).managementVlan, 7);
     }},
    {"Port Configuration", 0, "VLAN/802.1Q VLAN/Port Configuration",
     [](TSimSwitch& a, TSimSwitch& b) {
         HideFourthPort(a);
         for (TSimSwitch* sw : {&a, &b}) {
             Vlans(*sw).vlans.clear();
             Vlans(*sw).hybridPorts = 0;
         }
         // A: every port untagged in 1, the second tagged in 2 and 3 too
         // (hybrid), the third untagged in 5.
         Vlans(a).vlans[1] = {0xFFBu, 0};
         Vlans(a).vlans[2] = {0, 0x2};
         Vlans(a).vlans[3] = {0, 0x2};
         Vlans(a).vlans[5] = {0x4, 0};
         Vlans(a).hybridPorts = 0x2;
         // B: every port untagged in 9 and tagged in 6.
         Vlans(b).vlans[1] = {0, 0};
         Vlans(b).vlans[9] = {0xFFFu, 0};
         Vlans(b).vlans[6] = {0, 0xFFFu};
     },
     nullptr,
     [](TSimSwitch& a, TSimSwitch& b) {
         for (int port : {0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11})
             EXPECT_EQ(PortVlans(b, port), PortVlans(a, port)) << "port index " << port;
         EXPECT_EQ(PortVlans(b, 3), std::make_tuple(std::set<int>{9}, std::set<int>{6}, false))
             << "the port the page does not list is its own";
     }},
};

TEST(SelectedSwitches, ApplyGivesTheSecondSwitchWhatThePageShowsAndKeepsWhatItDoesNotShow)
{
    for (const TSettingsPage& page : kSettingsPages) {
        SCOPED_TRACE(page.name);
        TPageSteps steps;
        TSimSwitch& a = steps.AddSwitch(page.pageSetType);
        TSimSwitch& b = steps.AddSwitch(page.pageSetType);
        page.setUp(a, b);
        ASSERT_TRUE(steps.Open({&a, &b}, page.path)) << steps.w.Error();
        if (page.steps)
            page.steps(steps);
        ASSERT_TRUE(steps.Enabled("m_Apply"));
        steps.Click("m_Apply");
        EXPECT_EQ(steps.TakeBoxes(), QStringList());
        page.expect(a, b);
    }
}

} // namespace SelectedSwitches
} // namespace SnmpVlanTest
