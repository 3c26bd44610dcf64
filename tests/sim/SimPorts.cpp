// Port names, status, configuration, rate limits and trunk groups of the
// simulated switch.
#include "tests/sim/SimSwitching.h"

#include "protocol/features/VeskPortConfig.h"
#include "protocol/features/VeskPortLimit.h"
#include "protocol/features/VeskPortName.h"
#include "protocol/features/VeskPortTrunk.h"

#include <algorithm>
#include <string>

namespace VeskSim {

namespace {

constexpr u16 kRefused = 1;

// Negative counts in the model are clamped to zero, so the sizes built from them below stay valid.
i32 Ports(const TSimSwitch& sw) { return std::max(0, sw.Model().type.PortNum); }
i32 Groups(const TSimSwitch& sw) { return std::max(0, sw.Model().type.TrunkGroupNum); }

// "Port.07": the number with at least two digits.
std::string Numbered(const std::string& prefix, int n)
{
    const std::string digits = std::to_string(n);
    // One-digit numbers get a leading zero: 7 gives "Port.07" and 12 gives "Port.12".
    return prefix + (digits.size() < 2 ? "0" : "") + digits;
}

void HandlePortName(TSimSwitch& sw, const TSimRequest&, TSimReplySink& out)
{
    TSimPayload p;
    // Port names come first, then trunk group names, matching the order the state's constructor
    // builds them in, each in a fixed-width NUL-padded field.
    for (const std::string& name : sw.State<TSimPortsState>().names)
        p.Text(name, Vesk::TPropertyPortName::kNameWidth);
    out.Ok(p);
}

void HandlePortStatus(TSimSwitch& sw, const TSimRequest&, TSimReplySink& out)
{
    TSimPayload p;
    for (const TSimPortStatus& s : sw.State<TSimPortsState>().status)
        p.U8(s.media).U8(s.link).U8(s.state).U8(s.speed).U8(s.flowControl);
    out.Ok(p);
}

void HandlePortConfigGet(TSimSwitch& sw, const TSimRequest&, TSimReplySink& out)
{
    TSimPayload p;
    // Four zero bytes precede the rows; each row leads with its zero-based index and covers trunk
    // groups as well as ports, since config holds both.
    p.Zeros(4);
    const auto& rows = sw.State<TSimPortsState>().config;
    for (std::size_t i = 0; i < rows.size(); ++i)
        p.U8(static_cast<u8>(i)).U8(rows[i].media).U8(rows[i].state).U8(rows[i].speed).U8(rows[i].flowControl)
            .U8(rows[i].security);
    out.Ok(p);
}

// Rows of {port, state, speed, flow control, security} after 4 zero bytes;
// a bad row refuses the whole request.
void HandlePortConfigSet(TSimSwitch& sw, const TSimRequest& request, TSimReplySink& out)
{
    auto& rows = sw.State<TSimPortsState>().config;
    // Model types 3 and 4 accept flow control values 0 and 1; other models also accept 2.
    const u8 flowLimit = sw.Model().type.Type == 3 || sw.Model().type.Type == 4 ? 2 : 3;
    // The body must hold at least one 5-byte row after the 4-byte header: 14 bytes give two rows,
    // while 12 bytes are refused.
    if (request.size < 9 || (request.size - 4) % 5 != 0) {
        out.Ack(kRefused);
        return;
    }
    const std::size_t n = (request.size - 4) / 5;
    const u8* r = request.payload + 4;
    // Every row is checked before any is applied, so a refused request changes nothing; the port
    // index must name an existing config row and the speed must be below 8.
    for (std::size_t i = 0; i < n; ++i)
        if (r[5 * i] >= rows.size() || r[5 * i + 2] >= 8 || r[5 * i + 3] >= flowLimit) {
            out.Ack(kRefused);
            return;
        }
    for (std::size_t i = 0; i < n; ++i, r += 5) {
        TSimPortConfig& c = rows[r[0]];
        // State and security are stored as 0 or 1; media is never changed by a write.
        c.state = r[1] ? 1 : 0;
        c.speed = r[2];
        c.flowControl = r[3];
        c.security = r[4] ? 1 : 0;
    }
    out.Ack();
}

void HandlePortLimitGet(TSimSwitch& sw, const TSimRequest&, TSimReplySink& out)
{
    TSimPayload p;
    for (const TSimPortLimit& l : sw.State<TSimPortsState>().limits)
        p.U8(l.frameType).BE32(l.ingress).BE32(l.egress);
    out.Ok(p);
}

void HandlePortLimitSet(TSimSwitch& sw, const TSimRequest& request, TSimReplySink& out)
{
    auto& rows = sw.State<TSimPortsState>().limits;
    // Each port takes a 9-byte row (frame type, then 32-bit ingress and egress), so 8 ports need
    // 72 bytes; a model with no ports refuses every write.
    if (request.size != 9 * rows.size() || rows.empty()) {
        out.Ack(kRefused);
        return;
    }
    Vesk::TPayloadReader r = request.Reader();
    // Rows are built in a copy, so a frame type of 4 or more in any row leaves the stored limits
    // untouched.
    std::vector<TSimPortLimit> next(rows.size());
    for (TSimPortLimit& l : next) {
        l.frameType = r.U8();
        l.ingress = r.BE32();
        l.egress = r.BE32();
        if (l.frameType >= 4) {
            out.Ack(kRefused);
            return;
        }
    }
    rows = next;
    out.Ack();
}

void HandlePortLimit2Get(TSimSwitch& sw, const TSimRequest&, TSimReplySink& out)
{
    TSimPayload p;
    for (const auto& l : sw.State<TSimPortsState>().limits2)
        p.LE16(l[0]).LE16(l[1]);
    out.Ok(p);
}

void HandlePortLimit2Set(TSimSwitch& sw, const TSimRequest& request, TSimReplySink& out)
{
    auto& rows = sw.State<TSimPortsState>().limits2;
    if (request.size != 4 * rows.size() || rows.empty()) {
        out.Ack(kRefused);
        return;
    }
    Vesk::TPayloadReader r = request.Reader();
    // Values are taken without range checks, two little-endian 16-bit words per port.
    for (auto& l : rows) {
        l[0] = r.LE16();
        l[1] = r.LE16();
    }
    out.Ack();
}

// The second form's LACP details: the switch as actor, one fixed partner.
void AppendTrunk2(TSimPayload& p, const TSimSwitch& sw, const TSimTrunkGroup& g, std::size_t index)
{
    u8 slotPorts[4] = {};
    int slots = 0;
    // The four slots take the lowest-numbered members as 1-based port numbers: members 0x3 give
    // slots {1, 2, 0, 0}, and members past the fourth are dropped.
    for (int bit = 0; bit < 32 && slots < 4; ++bit)
        if (g.members & (1u << bit))
            slotPorts[slots++] = static_cast<u8>(bit + 1);
    // Partner fields are filled only for a group of non-zero type that has members; otherwise they
    // are zero.
    const bool lacp = g.type != 0 && g.members != 0;
    std::string actor = sw.Mac().ToString();
    // The MAC text loses its colons before going into a 13-byte NUL-padded field.
    actor.erase(std::remove(actor.begin(), actor.end(), ':'), actor.end());
    p.BE32(g.members).U8(g.type).U8(g.workPorts).LE16(32768).LE16(lacp ? 32768 : 0);
    p.Text(actor, 13).Text(lacp ? "001B21000001" : "", 13);
    p.Bytes(slotPorts, 4);
    // While LACP is on, each filled slot gets a partner port of 20 plus the slot index.
    for (int i = 0; i < 4; ++i)
        p.U8(lacp && slotPorts[i] ? static_cast<u8>(20 + i) : 0);
    // Actor keys are the group's 1-based index and partner keys 0x100 plus its 0-based index, so
    // the second group uses 2 and 0x101.
    for (int i = 0; i < 4; ++i)
        p.LE16(static_cast<u16>(slotPorts[i] ? index + 1 : 0)); // actor keys
    for (int i = 0; i < 4; ++i)
        p.LE16(static_cast<u16>(lacp && slotPorts[i] ? 0x100 + index : 0)); // partner keys
    for (int i = 0; i < 4; ++i)
        p.LE16(slotPorts[i] ? 128 : 0);
    for (int i = 0; i < 4; ++i)
        p.LE16(lacp && slotPorts[i] ? 128 : 0);
    // A slot counts as working when it holds a port and its position is below workPorts.
    for (int i = 0; i < 4; ++i)
        p.U8(slotPorts[i] && i < g.workPorts ? 1 : 0);
}

void HandleTrunkGet(TSimSwitch& sw, const TSimRequest&, TSimReplySink& out)
{
    const TSimPortsState& s = sw.State<TSimPortsState>();
    TSimPayload p;
    if (!UsesSecondTrunkForm(sw)) {
        for (const TSimTrunkGroup& g : s.trunks)
            p.BE32(g.members).U8(g.type);
    } else {
        for (std::size_t i = 0; i < s.trunks.size(); ++i)
            AppendTrunk2(p, sw, s.trunks[i], i);
        // The second form ends with one extra record: the 32-bit activity word, padded with zeros
        // to the record size.
        p.BE32(s.lacpActive).Zeros(Vesk::TPropertyPortTrunk2::kRecordSize - 4);
    }
    out.Ok(p);
}

// One record per group (plus the activity record in the second form); a
// member beyond the ports or a port in two groups refuses the request.
void HandleTrunkSet(TSimSwitch& sw, const TSimRequest& request, TSimReplySink& out)
{
    TSimPortsState& s = sw.State<TSimPortsState>();
    const bool second = UsesSecondTrunkForm(sw);
    // The first form has 5-byte records (members, type); the second adds one trailing activity
    // record after the group records.
    const std::size_t recordSize = second ? Vesk::TPropertyPortTrunk2::kRecordSize : 5;
    const std::size_t records = s.trunks.size() + (second ? 1 : 0);
    if (s.trunks.empty() || request.size != records * recordSize) {
        out.Ack(kRefused);
        return;
    }
    const i32 ports = Ports(sw);
    // Bits at and above the port count are outside: 10 ports give ~0x3FF. At 32 ports or more no
    // bit is outside, which also keeps the shift below 32.
    const u32 outside = ports >= 32 ? 0 : ~((1u << ports) - 1);
    std::vector<TSimTrunkGroup> next(s.trunks.size());
    u32 taken = 0;
    Vesk::TPayloadReader r = request.Reader();
    for (std::size_t i = 0; i < next.size(); ++i) {
        // Seeking to each record's start skips the second form's LACP detail bytes, which are not
        // stored.
        r.Seek(i * recordSize);
        next[i].members = r.BE32();
        next[i].type = r.U8() ? 1 : 0;
        next[i].workPorts = second ? r.U8() : 0;
        // A port may belong to one group only: with group 0 holding 0x3, a group 1 of 0x2 hits
        // taken and the whole request is refused with nothing changed.
        if ((next[i].members & outside) || (next[i].members & taken)) {
            out.Ack(kRefused);
            return;
        }
        taken |= next[i].members;
    }
    if (second) {
        r.Seek(next.size() * recordSize);
        s.lacpActive = r.BE32();
    }
    s.trunks = next;
    out.Ack();
}

const TSimRegistrar registrar{
    {Vesk::kCmdPortNameGet, &HandlePortName, kSimNeedsLogin, 4},
    {Vesk::kCmdPortConfigGet, &HandlePortConfigGet, kSimNeedsLogin, 4},
    {Vesk::kCmdPortConfigSet, &HandlePortConfigSet, kSimNeedsLogin, 4},
    {Vesk::kCmdPortStatusGet, &HandlePortStatus, kSimNeedsLogin, 4},
    {Vesk::kCmdPortLimitGet, &HandlePortLimitGet, kSimNeedsLogin, 4},
    {Vesk::kCmdPortLimitSet, &HandlePortLimitSet, kSimNeedsLogin, 4},
    {Vesk::kCmdPortTrunkGet, &HandleTrunkGet, kSimNeedsLogin, 4},
    {Vesk::kCmdPortTrunkSet, &HandleTrunkSet, kSimNeedsLogin, 4},
    {Vesk::kCmdPortLimit2Get, &HandlePortLimit2Get, kSimNeedsLogin, 4},
    {Vesk::kCmdPortLimit2Set, &HandlePortLimit2Set, kSimNeedsLogin, 4},
};

} // namespace

bool UsesSecondTrunkForm(const TSimSwitch& sw)
{
    const i32 pageSet = sw.Model().type.Type;
    // The model's type field alone selects the trunk record form; the same field picks the
    // statistics and CoS forms below.
    return pageSet == 1 || pageSet == 3 || pageSet == 4;
}

bool UsesSecondStatisticsForm(const TSimSwitch& sw) { return sw.Model().type.Type == 3; }
bool UsesThirdCosForm(const TSimSwitch& sw) { return sw.Model().type.Type == 3; }

// Port 1 has a link at 1G full duplex, every third port is down; the first
// trunk group holds ports 1 and 2.
TSimPortsState::TSimPortsState(TSimSwitch& sw)
{
    const i32 ports = Ports(sw);
    const i32 groups = Groups(sw);
    for (int i = 0; i < ports; ++i)
        names.push_back(Numbered("Port.", i + 1));
    for (int i = 0; i < groups; ++i)
        names.push_back(Numbered("Trunk.", i + 1));
    status.resize(static_cast<std::size_t>(ports));
    for (std::size_t i = 0; i < status.size(); ++i) {
        // Ports 3, 6, 9 and so on (index 2 modulo 3) are down with speed 0; the rest are up.
        status[i].link = i % 3 != 2 ? 1 : 0;
        status[i].speed = status[i].link ? 1 : 0;
    }
    // Configuration rows cover ports then trunk groups, matching the name list; limits are per
    // port only.
    config.resize(static_cast<std::size_t>(ports + groups));
    limits.resize(static_cast<std::size_t>(ports));
    limits2.resize(static_cast<std::size_t>(ports), {0, 0});
    trunks.resize(static_cast<std::size_t>(groups));
    // The first group gets members 0x3 (ports 1 and 2), type 0 and 2 working ports.
    if (!trunks.empty() && ports >= 2)
        trunks[0] = {0x3, 0, 2};
}

} // namespace VeskSim
