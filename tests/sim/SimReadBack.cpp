#include "tests/sim/SimReadBack.h"

#include "protocol/VeskCommands.h"
#include "protocol/VeskSession.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace VeskSim {

namespace {

// The address the configuration is read from; no program uses it.
constexpr u32 kReaderIp = 0x0A0000FE;

const std::set<u16>& VolatileReads()
{
    static const std::set<u16> reads = {
        Vesk::kCmdFind, Vesk::kCmdPing2,
        0x0203,                 // port status
        0x0A02,                 // port statistics
        0x0A0A,         0x0A0B, // port counters, both halves
        0x0120,                 // a transfer's file length
    };
    return reads;
}

} // namespace

const std::vector<u16>& SimConfigurationReads()
{
    static const std::vector<u16> reads = {
        Vesk::kCmdSipGet,
        // System: settings, IP, SNTP, DHCP server (settings, clients, port
        // addresses), card MAC, provisioning, storm filter, aging, jumbo
        // frames, location alert, redundancy hardware.
        0x0104,
        0x0106,
        0x010D,
        0x0110,
        0x0112,
        0x0113,
        0x0115,
        0x0116,
        0x0118,
        0x011A,
        0x011C,
        0x011E,
        0x0307,
        // Ports: names, configuration, limits, trunk groups, second limits.
        0x0200,
        0x0201,
        0x0204,
        0x0206,
        0x0209,
        // Redundancy: ring, RSTP, RSTP information, fast recovery, Tarnspan, CRing.
        0x0300,
        0x0302,
        0x0304,
        0x0305,
        0x0308,
        0x030A,
        // VLAN: mode, port groups, 802.1Q settings, 802.1Q table.
        0x0400,
        0x0402,
        0x0406,
        0x0408,
        // Traffic prioritization, both forms.
        0x0500,
        0x0502,
        0x0504,
        0x0506,
        0x0508,
        0x050A,
        0x050C,
        0x050E,
        // IGMP, both forms, with their tables.
        0x0600,
        0x0602,
        0x0603,
        0x0605,
        // SNMP: version, communities, users, traps, context, groups, access, views.
        0x0700,
        0x0702,
        0x0704,
        0x0707,
        0x070A,
        0x070C,
        0x070F,
        0x0712,
        // Security: secure IP, port security, blacklist, RADIUS, port
        // authentication, MAC aging, filters, statics, ACL, multicast filters.
        0x0800,
        0x0802,
        0x0805,
        0x0808,
        0x080A,
        0x080C,
        0x0810,
        0x0813,
        0x0816,
        0x0819,
        0x081C,
        // Warning: fault relay, syslog, SMTP, events.
        0x0900,
        0x0902,
        0x0904,
        0x0906,
        // Monitoring: MAC table, mirror, event log, second mirror form.
        0x0A00,
        0x0A04,
        0x0A06,
        0x0A08,
        // LLDP, PoE settings and table.
        0x0B00,
        0x0C00,
        0x0C02,
    };
    return reads;
}

bool IsSimRead(u16 command)
{
    const auto& reads = SimConfigurationReads();
    return VolatileReads().count(command) || std::find(reads.begin(), reads.end(), command) != reads.end();
}

bool IsSimWrite(u16 command)
{
    return command != Vesk::kCmdLogin && !IsSimRead(command) && FindSimCommand(command) != nullptr;
}

TSimConfiguration ReadConfiguration(TSimSwitch& sw)
{
    const bool wasLoggedIn = sw.IsLoggedIn(kReaderIp);
    sw.SetLoggedIn(kReaderIp, true);
    TSimConfiguration out;
    const std::vector<u8> payload(4, 0);
    for (u16 command : SimConfigurationReads()) {
        const std::vector<u8> request = Vesk::EncodeDatagram(command, 0, sw.Mac(), payload.data(), payload.size());
        out[command] = sw.Handle(request, kReaderIp);
    }
    sw.SetLoggedIn(kReaderIp, wasLoggedIn);
    return out;
}

std::string ConfigurationDifference(const TSimConfiguration& before, const TSimConfiguration& after)
{
    std::string out;
    for (const auto& [command, replies] : before) {
        const auto other = after.find(command);
        if (other != after.end() && other->second == replies)
            continue;
        // The first differing byte over the replies laid end to end.
        std::vector<u8> a, b;
        for (const TDatagram& d : replies)
            a.insert(a.end(), d.begin(), d.end());
        if (other != after.end())
            for (const TDatagram& d : other->second)
                b.insert(b.end(), d.begin(), d.end());
        const auto at = std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin();
        char text[64];
        std::snprintf(text, sizeof text, "%s0x%04X at byte %td", out.empty() ? "" : ", ", command, at);
        out += text;
    }
    return out;
}

std::vector<u16> WritesReceived(const TSimSwitch& sw, u32 sender)
{
    std::vector<u16> out;
    for (const TSimSwitch::TRecord& r : sw.Requests())
        if (r.sender == sender && r.datagram.size() >= Vesk::kHeaderSize && IsSimWrite(r.Command()) &&
            Vesk::TMacAddr(r.datagram.data() + 6) == sw.Mac())
            out.push_back(r.Command());
    return out;
}

void FailReads(TSimSwitch& sw)
{
    for (u16 command : RegisteredSimCommands())
        if (IsSimRead(command) && command != Vesk::kCmdFind && command != Vesk::kCmdPing2)
            sw.ForceStatus(command, kSimRefused, kForever);
}

} // namespace VeskSim
