#include "tests/unit/tour/HiddenValues.h"

#include "protocol/features/VeskSecurityIp.h"
#include "tests/sim/SimBasics.h"
#include "tests/sim/SimRedundancy.h"
#include "tests/sim/SimSecurityAccess.h"
#include "tests/sim/SimSwitching.h"
#include "tests/sim/SimVlan.h"
#include "tests/sim/SimWarning.h"

#include <map>

namespace WindowTest {

// Its own namespace: the tour's files build as one unit.
namespace HiddenSetup {
namespace {

using VeskSim::TSimSwitch;
using VeskSim::u32;

constexpr u32 kHiddenBit = 1u << kHiddenPort;

// A port in no trunk group of any switch of the check, shown by every page
// (the models with LACP have at least ten ports).
constexpr std::size_t kUngroupedPort = 7;

// The hidden port's own row of a per-port table, when the model has it.
template <class T>
void AtHiddenPort(std::vector<T>& table, const T& value)
{
    if (kHiddenPort < table.size())
        table[kHiddenPort] = value;
}

void PortConfig(TSimSwitch& sw)
{
    auto& config = sw.State<VeskSim::TSimPortsState>().config;
    if (kHiddenPort < config.size()) {
        VeskSim::TSimPortConfig& c = config[kHiddenPort];
        c.state = 0;
        c.speed = 3;
        c.flowControl = 0;
        c.security = 1;
    }
}

void PortLimit2(TSimSwitch& sw) { AtHiddenPort(sw.State<VeskSim::TSimPortsState>().limits2, {777, 888}); }

// The hidden port in the group the shown switch runs LACP on (it stays
// within that group's work ports), active; and the activity of a port in no
// group. None of it is on the page.
void PortTrunk2(TSimSwitch& sw)
{
    auto& ports = sw.State<VeskSim::TSimPortsState>();
    if (!ports.trunks.empty())
        ports.trunks[0].members |= kHiddenBit;
    ports.lacpActive |= kHiddenBit | 1u << kUngroupedPort;
}

// The groups are not on the activity page: every switch has ports 1 and 2
// in an LACP group, as the shown one has, so that the same ports show a
// mode; the others' are active where the shown one's are passive.
void PrepareTrunkActivity(TSimSwitch& sw, bool shown)
{
    auto& ports = sw.State<VeskSim::TSimPortsState>();
    if (!ports.trunks.empty())
        ports.trunks[0] = {0x3, 1, 2};
    if (!shown)
        ports.lacpActive = 0x3;
}

// Another work-port count, a static group (its ports show no mode either
// way), and the hidden port's activity.
void TrunkActivity(TSimSwitch& sw)
{
    auto& ports = sw.State<VeskSim::TSimPortsState>();
    if (!ports.trunks.empty())
        ports.trunks[0].workPorts = 1;
    if (ports.trunks.size() > 2)
        ports.trunks[2] = {1u << 6 | 1u << kUngroupedPort, 0, 2};
    ports.lacpActive |= kHiddenBit;
}

void Qos2Port(TSimSwitch& sw) { AtHiddenPort(sw.State<VeskSim::TSimPriorityState>().port2Priority, VeskSim::u8{2}); }

void Rstp(TSimSwitch& sw) { AtHiddenPort(sw.State<VeskSim::TSimRstpState>().ports, {77777, 64, 1, 1, 0}); }

void PortAuth(TSimSwitch& sw) { AtHiddenPort(sw.State<VeskSim::TSimPortAuthState>().modes, VeskSim::u8{2}); }

void DhcpPortIp(TSimSwitch& sw) { AtHiddenPort(sw.State<VeskSim::TSimDhcpState>().portAddresses, 0x0AC90021u); }

// The models of page-set types 3 and 4 number the bits of their VLAN masks
// over the ports they have, which the simulated switch does not do: there
// no port is named "Port.XX".
bool CountsBitsOverShownPorts(const TSimSwitch& sw) { return sw.Model().type.Type == 3 || sw.Model().type.Type == 4; }

void PrepareVlanPort(TSimSwitch& sw, bool)
{
    if (CountsBitsOverShownPorts(sw))
        sw.State<VeskSim::TSimPortsState>().names[kHiddenPort] = "Port.04";
}

// The hidden port untagged in a VLAN of its own and tagged in another, a
// hybrid port; a VLAN left without members is gone, as on the switch.
void VlanPort(TSimSwitch& sw)
{
    if (CountsBitsOverShownPorts(sw))
        return;
    auto& vlan = sw.State<VeskSim::TSimVlanState>();
    for (auto& [id, members] : vlan.vlans) {
        members.untagged &= ~kHiddenBit;
        members.tagged &= ~kHiddenBit;
    }
    vlan.vlans[3333].untagged |= kHiddenBit;
    vlan.vlans[3334].tagged |= kHiddenBit;
    vlan.hybridPorts |= kHiddenBit;
    std::erase_if(vlan.vlans,
                  [](const auto& v) { return v.first != 1 && v.second.untagged == 0 && v.second.tagged == 0; });
}

// The mode page shows nothing else: the others run port-based VLANs.
void PrepareVlanMode(TSimSwitch& sw, bool shown)
{
    if (!shown)
        sw.State<VeskSim::TSimVlanState>().mode = 1;
}

// The hidden port's link events, and bits no row stands for: past the
// ports and past the system events.
void WarningEvent(TSimSwitch& sw)
{
    u32* masks = sw.State<VeskSim::TSimWarningState>().eventMasks;
    // syslog system, link up, link down; mail system, link up, link down
    masks[1] &= ~kHiddenBit;
    masks[2] |= kHiddenBit;
    masks[4] &= ~kHiddenBit;
    masks[5] |= kHiddenBit;
    for (int i = 0; i < 6; ++i)
        masks[i] |= 1u << 31;
}

// The hidden port's alarm, and one past the ports (the switch keeps only
// the system alarms the list shows).
void WarningFault(TSimSwitch& sw)
{
    auto& w = sw.State<VeskSim::TSimWarningState>();
    w.faultPorts |= kHiddenBit | 1u << 31;
}

// Source ports past the model's ports.
void Mirror(TSimSwitch& sw)
{
    auto& m = sw.State<VeskSim::TSimMonitorState>();
    m.mirrorSourceRx |= 1u << 30;
    m.mirrorSourceTx |= 1u << 31;
}

// The daylight saving period and offset while daylight saving is off: the
// pickers then show the clock.
void Sntp(TSimSwitch& sw)
{
    auto& sntp = sw.State<VeskSim::TSimSntpState>();
    sntp.periodBegin = 1760000000;
    sntp.periodEnd = 1770000000;
    sntp.offset = 11;
}

// The others allow an address in every slot, past what the shown switch's
// page lists, and interfaces with no item on the second form (SNMP) or on
// neither.
void PrepareSecureIp(TSimSwitch& sw, bool shown)
{
    auto& secure = sw.State<VeskSim::TSimSecureIpState>();
    if (shown)
        return;
    secure.mask |= 0xF4;
    for (std::size_t i = 0; i < secure.addresses.size(); ++i)
        secure.addresses[i] = 0x0ACB0001 + static_cast<u32>(i);
}

// A management interface no item stands for.
void SecureIp(TSimSwitch& sw) { sw.State<VeskSim::TSimSecureIpState>().mask |= 1u << 8; }

// Also an address slot past the ten fields of the second form.
void SecureIp2(TSimSwitch& sw)
{
    SecureIp(sw);
    auto& addresses = sw.State<VeskSim::TSimSecureIpState>().addresses;
    if (addresses.size() > 10)
        addresses.back() = 0x0ACA0063;
}

// Every switch's member ports leave one port out; its flag is not shown.
// The shown switch's ports are in the state their flags give them, as a
// change leaves them.
void PrepareTarnspan(TSimSwitch& sw, bool shown)
{
    auto& tarnspan = sw.State<VeskSim::TSimTarnspanState>();
    tarnspan.portMask = VeskSim::SimPortMask(sw.Model().type.PortNum) & ~(1u << kUngroupedPort);
    if (shown)
        for (std::size_t i = 0; i < tarnspan.states.size() && i < 32; ++i)
            tarnspan.states[i] = tarnspan.enableMask >> i & 1 ? 2 : 0;
}
void Tarnspan(TSimSwitch& sw) { sw.State<VeskSim::TSimTarnspanState>().enableMask |= 1u << kUngroupedPort; }

// The shown switch runs RSTP, so its ring is shown off with the default
// ports; the others run a ring, which Apply switches off as shown.
void PrepareRing(TSimSwitch& sw, bool shown)
{
    if (shown)
        sw.State<VeskSim::TSimRstpState>().enabled = 1;
    else
        sw.State<VeskSim::TSimRingState>().bytes = {1, 1, 2, 3, 1, 4, 5, 1, 6, 0, 0, 0};
}

// The shown switch as master of a ring that is off, with a coupling ring
// and a central ring: a new switch has none of them.
void PrepareCRing(TSimSwitch& sw, bool shown)
{
    auto& head = sw.State<VeskSim::TSimCRingState>().head;
    if (!shown)
        return;
    head[1] = 1;
    head[4] = 1;
    head[5] = 2;
    head[6] = 3;
    head[9] = 1;
    head[13] = 4;
    head[17] = 5;
}
// Bytes 21 to 24, which no control shows.
void CRing(TSimSwitch& sw)
{
    auto& head = sw.State<VeskSim::TSimCRingState>().head;
    head[21] = 1;
    head[22] = 7;
    head[23] = 8;
    head[24] = 9;
}

const std::map<std::string, THiddenValues>& Table()
{
    static const std::map<std::string, THiddenValues> table = {
        {"TModulePortConfig", {nullptr, &PortConfig}},
        {"TModulePortLimit2", {nullptr, &PortLimit2}},
        {"TModulePortTrunk2", {nullptr, &PortTrunk2}},
        {"TModulePortTrunkActivity", {&PrepareTrunkActivity, &TrunkActivity}},
        {"TModuleQos2Port", {nullptr, &Qos2Port}},
        {"TModuleRedundancyRstp", {nullptr, &Rstp}},
        {"TModuleRedundancyRing", {&PrepareRing, nullptr}},
        {"TModuleRedundancyCRing", {&PrepareCRing, &CRing}},
        {"TModuleTarnspan", {&PrepareTarnspan, &Tarnspan}},
        {"TModuleSecurity8021xPort", {nullptr, &PortAuth}},
        {"TModuleSecurityIP", {&PrepareSecureIp, &SecureIp, Vesk::kCmdSecurityIpGet}},
        {"TModuleSecurityIP2", {&PrepareSecureIp, &SecureIp2, Vesk::kCmdSecurityIpGet}},
        {"TModuleBasicsDhcpPortIp", {nullptr, &DhcpPortIp}},
        {"TModuleBasicsSntp", {nullptr, &Sntp}},
        {"TModuleVlan", {&PrepareVlanMode, nullptr}},
        {"TModuleVlan8021qPort", {&PrepareVlanPort, &VlanPort}},
        {"TModuleWarningEvent", {nullptr, &WarningEvent}},
        {"TModuleWarningFault", {nullptr, &WarningFault}},
        {"TModuleMonitorMirror", {nullptr, &Mirror}},
    };
    return table;
}

} // namespace
} // namespace HiddenSetup

void HidePort(VeskSim::TSimSwitch& sw)
{
    auto& names = sw.State<VeskSim::TSimPortsState>().names;
    if (kHiddenPort < names.size() && static_cast<int>(kHiddenPort) < sw.Model().type.PortNum)
        names[kHiddenPort] = "Port.XX";
}

THiddenValues HiddenValuesOf(const std::string& pageClass)
{
    const auto& table = HiddenSetup::Table();
    const auto it = table.find(pageClass);
    return it == table.end() ? THiddenValues{} : it->second;
}

} // namespace WindowTest
