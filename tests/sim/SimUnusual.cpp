/*
 * Turns a simulated switch's factory configuration into one full of unusual values. MakeUnusual
 * calls one helper per feature area, and each helper takes the states it changes with
 * sw.State<T>() and overwrites their fields in place. Port-indexed values and masks are sized from
 * the model's port count through Ports. Bit keeps masks to 32 bits and drops any port beyond.
 * Texts come from SimUnusualText, which always returns exactly the requested width. Fields a
 * helper does not set keep whatever the state already held.
 */
#include "tests/sim/SimUnusual.h"

#include "tests/sim/SimBasics.h"
#include "tests/sim/SimPayload.h"
#include "tests/sim/SimPoe.h"
#include "tests/sim/SimRedundancy.h"
#include "tests/sim/SimSecurityAccess.h"
#include "tests/sim/SimSecurityLists.h"
#include "tests/sim/SimSnmp.h"
#include "tests/sim/SimSwitching.h"
#include "tests/sim/SimVlan.h"
#include "tests/sim/SimWarning.h"

#include <algorithm>

namespace VeskSim {

namespace {

// A negative PortNum counts as zero ports, so the port-count guards in the helpers below treat
// such a model as having no ports.
std::size_t Ports(const TSimSwitch& sw) { return static_cast<std::size_t>(std::max(0, sw.Model().type.PortNum)); }

// A mask of ports (bit p: port index p) that fits 32 bits.
u32 Bit(std::size_t port) { return port < 32 ? 1u << port : 0; }

// Address 10.200.x.y.
constexpr u32 Address(u32 x, u32 y) { return 0x0AC80000u | x << 8 | y; }

void System(TSimSwitch& sw)
{
    auto& sys = sw.State<TSimSystemState>();
    // Each of the four texts is exactly 256 bytes with no NUL.
    sys.name = SimUnusualText("unusual-name-", 256);
    sys.description = SimUnusualText("unusual-description-", 256);
    sys.location = SimUnusualText("unusual-location-", 256);
    sys.contact = SimUnusualText("unusual-contact-", 256);

    // SNTP off, its server, zone and daylight period kept; a zone index no
    // list has.
    auto& sntp = sw.State<TSimSntpState>();
    sntp.client = false;
    sntp.timeZone = 0x7F;
    sntp.server = Address(1, 123);
    sntp.daylightSaving = false;
    sntp.periodBegin = 1751328000 + 3661;
    sntp.periodEnd = 1759276800 + 7322;
    sntp.offset = 7;

    // The DHCP server off with its pool kept, a lease time off any step.
    auto& dhcp = sw.State<TSimDhcpState>();
    dhcp.server = false;
    dhcp.startAddress = Address(2, 11);
    dhcp.endAddress = Address(2, 97);
    dhcp.netmask = 0xFFFFFF80;
    dhcp.gateway = Address(2, 1);
    dhcp.dns = Address(2, 53);
    dhcp.leaseTime = 4321;
    for (std::size_t i = 0; i < dhcp.portAddresses.size(); ++i)
        dhcp.portAddresses[i] = i % 2 ? 0 : Address(3, static_cast<u32>(10 + i));

    auto& provision = sw.State<TSimProvisionState>();
    // Configuration provisioning is off while firmware provisioning is on, each with its own
    // server and a 256-byte file name.
    provision.configuration = false;
    provision.configurationServer = Address(4, 69);
    provision.configurationFile = SimUnusualText("unusual-config-", 256);
    provision.firmware = true;
    provision.firmwareServer = Address(4, 70);
    provision.firmwareFile = SimUnusualText("unusual-firmware-", 256);

    // Levels and times no list has.
    auto& options = sw.State<TSimOptionsState>();
    // Only filters 0 and 2 are set; index 1 keeps its earlier value.
    options.stormFilters[0] = 1;
    options.stormFilters[2] = 1;
    options.stormLevel = 9;
    options.agingTime = 0x55;
    options.agingFlush = 1;
    options.jumboFrames = true;
}

void PortsAndTrunks(TSimSwitch& sw)
{
    auto& ports = sw.State<TSimPortsState>();
    for (std::size_t i = 0; i < ports.config.size(); ++i) {
        TSimPortConfig& c = ports.config[i];
        // Indices 1, 4, 7 and so on are disabled and the rest enabled; odd indices get speed 7 and
        // even ones 5.
        c.state = i % 3 == 1 ? 0 : 1;
        c.speed = static_cast<u8>(i % 2 ? 7 : 5); // 7: no speed a list offers
        c.flowControl = 1;
        c.security = i % 2 ? 1 : 0;
    }
    for (std::size_t i = 0; i < ports.limits.size(); ++i)
        ports.limits[i] = {static_cast<u8>(i % 4), static_cast<u32>(12345 + i), static_cast<u32>(54321 + i)};
    for (std::size_t i = 0; i < ports.limits2.size(); ++i)
        ports.limits2[i] = {static_cast<u16>(1234 + i), static_cast<u16>(4321 + i)};
    // Ports 1-2 an LACP group, passive (no activity bit), with fewer work
    // ports than members; where the model has them, ports 5-6 a static
    // group, whose work ports are its members.
    if (!ports.trunks.empty() && Ports(sw) >= 2)
        ports.trunks[0] = {Bit(0) | Bit(1), 1, 1};
    if (ports.trunks.size() > 1 && Ports(sw) >= 6)
        ports.trunks[1] = {Bit(4) | Bit(5), 0, 2};
    // Zero clears the activity of every group, which leaves the LACP group passive.
    ports.lacpActive = 0;
}

void Monitoring(TSimSwitch& sw)
{
    const std::size_t n = Ports(sw);
    // At least three ports keep the two destinations n - 1 and n - 2 apart from each other and
    // from port 0.
    if (n < 3)
        return;
    // Sources on trunk members and on the destinations themselves.
    auto& m = sw.State<TSimMonitorState>();
    m.mirrorDestRx = static_cast<u8>(n - 1);
    m.mirrorDestTx = static_cast<u8>(n - 2);
    // With 8 ports the destinations are 7 (receive) and 6 (send), the receive sources 0x83 and the
    // send sources 0x42, so each destination also mirrors itself.
    m.mirrorSourceRx = Bit(0) | Bit(1) | Bit(n - 1);
    m.mirrorSourceTx = Bit(1) | Bit(n - 2);
    m.mirror2Mode = 3;
    m.mirror2Monitored = static_cast<u8>(n - 1);
    m.mirror2Analysis = 1;
}

void Priorities(TSimSwitch& sw)
{
    auto& p = sw.State<TSimPriorityState>();
    p.scheduling = 1;
    p.priorityType = 5;
    // Each half of the map reverses the queues 3 to 0.
    p.cosMap = {3, 2, 1, 0, 3, 2, 1, 0};
    for (std::size_t i = 0; i < p.portDefaultPriority.size(); ++i) {
        // Per port, the default priority counts down 7 to 0, the queue 3 to 0 and the second
        // priority 8 to 0, each repeating; index 9 gets 6, 2 and 8.
        p.portDefaultPriority[i] = static_cast<u8>(7 - i % 8);
        p.portQueue[i] = static_cast<u8>(3 - i % 4);
        p.port2Priority[i] = static_cast<u8>(8 - i % 9);
    }
    for (std::size_t i = 0; i < p.tosMap.size(); ++i) {
        // Index 3 gets 21 % 4 = 1 and 15 % 8 = 7; the two maps repeat every 4 and every 8 entries.
        p.tosMap[i] = static_cast<u8>(i * 7 % 4);
        p.tos2Map[i] = static_cast<u8>(i * 5 % 8);
    }
    p.qos2Mode = 4;
    // Every queue of the four, in no order a new switch has.
    p.cos2Map = {3, 1, 0, 2, 2, 0, 1, 3};
    p.igmpSnooping = 0;
    p.igmpQueryMode = 1;
    p.igmp2Snooping = 0;
    p.igmp2QueryMode = 1;
    p.igmp2Interval = 37;
    p.igmp2Count = 9;
    p.lldpEnabled = 0;
    p.lldpInterval = 31;

    auto& poe = sw.State<TSimPoeState>();
    poe.systemLimit = 299;
    poe.knockoffDisabled = 1;
    poe.acDisconnect = 1;
    poe.capacitiveDetection = 0;
    for (std::size_t i = 0; i < poe.ports.size(); ++i) {
        TSimPoePort& port = poe.ports[i];
        // Even ports are powered and odd ones are not; priorities cycle 0 to 3, and power limits
        // count up from 15401 with the port index.
        port.enable = i % 2 ? 0 : 1;
        port.limitFromClass = 0;
        port.legacy = 1;
        port.priority = static_cast<u8>(i % 4);
        port.powerLimit = static_cast<u16>(15401 + i);
    }
}

void Redundancy(TSimSwitch& sw)
{
    const std::size_t n = Ports(sw);
    // The ring off, its ports and coupling kept.
    auto& ring = sw.State<TSimRingState>();
    // With fewer than six ports the ring bytes keep their earlier value.
    if (n >= 6)
        ring.bytes = {0, 1, 0, static_cast<u8>(n - 1), 1, static_cast<u8>(n), 1, 1, 3, 1, 4, 1};

    // Priorities off their step of 4096 and 16, RSTP off.
    auto& rstp = sw.State<TSimRstpState>();
    rstp.enabled = 0;
    // 32769 is 8 * 4096 + 1, and the port priorities 129 to 131 are one to three past 8 * 16.
    rstp.bridgePriority = 32769;
    rstp.maxAge = 21;
    rstp.helloTime = 3;
    rstp.forwardDelay = 17;
    for (std::size_t i = 0; i < rstp.ports.size(); ++i) {
        TSimRstpPort& port = rstp.ports[i];
        port.pathCost = static_cast<u32>(12345 + i);
        port.priority = static_cast<u8>(129 + i % 3);
        // Point-to-point modes cycle 0 to 2, edge is set on odd ports, and non-STP on indices 3,
        // 7, 11 and so on.
        port.adminP2P = static_cast<u8>(i % 3);
        port.adminEdge = i % 2 ? 1 : 0;
        port.adminNonStp = i % 4 == 3 ? 1 : 0;
    }

    // Priorities from the highest (the port count) down, no two ports
    // alike; every third port not included.
    auto& fast = sw.State<TSimFastRecoveryState>();
    fast.active = 1;
    for (std::size_t i = 0; i < fast.priorities.size(); ++i)
        fast.priorities[i] = i % 3 == 1 ? 0 : static_cast<u8>(fast.priorities.size() - i);

    auto& tarnspan = sw.State<TSimTarnspanState>();
    tarnspan.root = 1;
    // Only ports 0 and 1 are enabled, the same ports as the LACP group, and none are enabled with
    // fewer than two ports.
    tarnspan.enableMask = n >= 2 ? Bit(0) | Bit(1) : 0;
}

void Security(TSimSwitch& sw)
{
    const std::size_t n = Ports(sw);
    auto& radius = sw.State<TSimRadiusState>();
    radius.enabled = 0;
    radius.server = Address(5, 18);
    radius.serverPort = 1645;
    radius.accountingPort = 1646;
    // Both texts fill 32 bytes.
    radius.sharedKey = SimUnusualText("unusual-key-", 32);
    radius.nasIdentifier = SimUnusualText("unusual-nas-", 32);
    radius.quietPeriod = 61;
    radius.txPeriod = 31;
    radius.supplicantTimeout = 29;
    radius.serverTimeout = 33;
    radius.maxRequests = 9;
    radius.reauthPeriod = 3599;

    auto& auth = sw.State<TSimPortAuthState>();
    for (std::size_t i = 0; i < auth.modes.size(); ++i)
        auth.modes[i] = static_cast<u8>(i % 4);

    // Kept while the check is off.
    auto& secure = sw.State<TSimSecureIpState>();
    secure.enabled = 0;
    secure.mask = 0xFFFF0000;
    for (std::size_t i = 0; i < secure.addresses.size(); ++i)
        secure.addresses[i] = i % 3 == 2 ? 0 : Address(6, static_cast<u32>(1 + i));

    // A rule of an ether type and a protocol no list has, to the last port.
    TSimPayload rule;
    // The rule is built in wire order, 28 bytes in all: four bytes with the port count n in the
    // third, two BE16 values, four BE32 addresses and masks, then two bytes and a BE16.
    rule.U8(7).U8(1).U8(static_cast<u8>(n)).U8(1).BE16(4094).BE16(0x86DD);
    rule.BE32(Address(9, 1)).BE32(0xFFFFFFFF).BE32(Address(9, 128)).BE32(0xFFFFFF80);
    rule.U8(0).U8(47).BE16(65535);
    // The new rule goes after the rules the state already holds, and its first 28 bytes are
    // overwritten with the payload.
    TSimAclRule& added = sw.State<TSimAclState>().rules.emplace_back();
    std::copy(rule.Data().begin(), rule.Data().end(), added.begin());

    auto& lists = sw.State<TSimSecurityListsState>();
    lists.agingTime = 301;
    lists.autoFlush = 1;
}

void Snmp(TSimSwitch& sw)
{
    auto& snmp = sw.State<TSimSnmpState>();
    // Model types 3 and 4 get version 2; every other type gets version 1.
    snmp.version = sw.Model().type.Type == 3 || sw.Model().type.Type == 4 ? 2 : 1;
    for (std::size_t i = 0; i < snmp.communities.size(); ++i)
        snmp.communities[i] = {SimUnusualText("unusual-community" + std::to_string(i) + "-", 32),
                               static_cast<u8>(i % 2)};
    snmp.context = SimUnusualText("unusual-context-", 32);
    snmp.traps.rows.push_back(SimTrapRecord(Address(8, 162), SimUnusualText("unusual-trap-", 32), 1));
    snmp.users.push_back({SimUnusualText("unusual-user-", 32), SimUnusualText("unusual-auth-", 32),
                          SimUnusualText("unusual-priv-", 32)});
}

void Vlans(TSimSwitch& sw)
{
    const std::size_t n = Ports(sw);
    auto& vlan = sw.State<TSimVlanState>();
    vlan.mode = 2;
    vlan.gvrp = 1;
    vlan.managementVlan = 4094;
    if (n >= 2) {
        // The last port: untagged in VLAN 4094, tagged in every other VLAN,
        // a hybrid port.
        const u32 last = Bit(n - 1);
        for (auto& [id, members] : vlan.vlans)
            members.untagged &= ~last;
        for (u16 id = 1; id <= 4093; ++id)
            vlan.vlans[id].tagged |= last;
        vlan.vlans[4094].untagged |= last;
        vlan.hybridPorts = last;
    }
    // The group is written even with fewer than three ports; then both bits name port 0 and the
    // mask is just 0x1. The name is "g-" padded to 16 bytes.
    vlan.portGroups.rows.push_back(SimPortGroupRecord(4093, Bit(0) | Bit(n > 2 ? n - 1 : 0), SimUnusualText("g-", 16)));
}

void Warnings(TSimSwitch& sw)
{
    auto& w = sw.State<TSimWarningState>();
    const u32 masks[6] = {0x1F5, 0xA, 0x3, 0x55, 0xF0F, 0x1};
    // Six masks are copied, the count HandleEventSet reads.
    std::copy(std::begin(masks), std::end(masks), w.eventMasks);
    // 3 sets both bits HandleFaultSet keeps, and 0x5 marks ports 0 and 2.
    w.faultSystem = 3;
    w.faultPorts = 0x5;
    // SMTP off, its fields kept.
    w.smtpEnabled = 0;
    w.smtpServer = Address(7, 25);
    w.smtpSender = SimUnusualText("unusual-sender-", 64);
    w.smtpSubject = SimUnusualText("unusual-subject-", 64);
    w.smtpAccount = SimUnusualText("unusual-account-", 64);
    for (std::size_t i = 0; i < w.smtpRecipients.size(); ++i)
        w.smtpRecipients[i] = SimUnusualText("unusual-to" + std::to_string(i) + "-", 64);
    // 3 lies within the modes 0 to 4 that HandleSyslogSet accepts.
    w.syslogMode = 3;
    w.syslogServer = Address(7, 14);
}

} // namespace

std::string SimUnusualText(const std::string& lead, std::size_t width)
{
    // The lead is cut to the width first, so the result is exactly `width` bytes whatever the
    // lead's length.
    std::string text = lead.substr(0, width);
    // A lone lead byte, a Latin-1 letter and a plain one, in turn.
    static const char kFill[] = {'\xC3', 'x', '\xE9', 'y', '\xFF', 'z'};
    // The filler index starts at the lead's length, not at 0; a 12-byte lead such as
    // "unusual-key-" with width 32 continues with kFill[0].
    for (std::size_t i = text.size(); i < width; ++i)
        text += kFill[i % sizeof kFill];
    return text;
}

void MakeUnusual(TSimSwitch& sw)
{
    // Each helper writes state types that no other helper touches, so the order of the calls does
    // not change the result.
    System(sw);
    PortsAndTrunks(sw);
    Monitoring(sw);
    Priorities(sw);
    Redundancy(sw);
    Security(sw);
    Snmp(sw);
    Vlans(sw);
    Warnings(sw);
}

} // namespace VeskSim
