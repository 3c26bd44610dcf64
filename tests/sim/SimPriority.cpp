// QoS (all forms), IGMP snooping and LLDP of the simulated switch.
#include "tests/sim/SimSwitching.h"

#include "protocol/features/VeskIgmp.h"
#include "protocol/features/VeskLldp.h"
#include "protocol/features/VeskQos2.h"

#include <algorithm>

namespace VeskSim {

namespace {

constexpr u16 kRefused = 1;

// Shorthand for the priority state each handler reads or writes.
TSimPriorityState& State(TSimSwitch& sw) { return sw.State<TSimPriorityState>(); }

// Copies `size` request bytes into `out` when there are exactly that many and
// each is below `limit`; false refuses the request.
template <class Container>
bool TakeBytes(const TSimRequest& request, std::size_t size, u8 limit, Container& out)
{
    // The container size check also refuses when the container is not of the expected length, so a
    // fixed 64-entry map and a per-port vector share this path; nothing is copied unless every
    // byte passes.
    if (request.size != size || out.size() != size)
        return false;
    if (std::any_of(request.payload, request.payload + size, [limit](u8 b) { return b >= limit; }))
        return false;
    std::copy(request.payload, request.payload + size, out.begin());
    return true;
}

template <class Container>
TSimPayload BytesOf(const Container& values)
{
    TSimPayload p;
    for (u8 v : values)
        p.U8(v);
    return p;
}

// Maps a handler's check to the ack status: 0 when the values were taken, kRefused otherwise.
void Answer(TSimReplySink& out, bool taken) { out.Ack(taken ? 0 : kRefused); }

void HandleQosGet(TSimSwitch& sw, const TSimRequest&, TSimReplySink& out)
{
    out.Ok(TSimPayload().U8(State(sw).scheduling).U8(State(sw).priorityType));
}
void HandleQosSet(TSimSwitch& sw, const TSimRequest& request, TSimReplySink& out)
{
    const u8* p = request.payload;
    // Longer bodies are accepted with their extra bytes ignored; scheduling must be 0 or 1 and the
    // priority type below 6.
    const bool ok = request.size >= 2 && p[0] < 2 && p[1] < 6;
    if (ok) {
        State(sw).scheduling = p[0];
        State(sw).priorityType = p[1];
    }
    Answer(out, ok);
}

void HandleQosPortGet(TSimSwitch& sw, const TSimRequest&, TSimReplySink& out) { out.Ok(BytesOf(State(sw).portQueue)); }
void HandleQosPortSet(TSimSwitch& sw, const TSimRequest& request, TSimReplySink& out)
{
    // One queue byte per port, each from 0 to 3.
    Answer(out, TakeBytes(request, State(sw).portQueue.size(), 4, State(sw).portQueue));
}

// The first form carries the map and a default priority per port; the third
// form the map alone.
void HandleQosCosGet(TSimSwitch& sw, const TSimRequest&, TSimReplySink& out)
{
    TSimPayload p = BytesOf(State(sw).cosMap);
    // The third form stops after the 8 map bytes; other forms append one default priority per
    // port.
    if (!UsesThirdCosForm(sw))
        for (u8 v : State(sw).portDefaultPriority)
            p.U8(v);
    out.Ok(p);
}
void HandleQosCosSet(TSimSwitch& sw, const TSimRequest& request, TSimReplySink& out)
{
    TSimPriorityState& s = State(sw);
    // In the first form, 8 ports make a 16-byte body: 8 map entries below 4, then 8 default
    // priorities below 8; the third form needs exactly 8 bytes.
    const std::size_t ports = UsesThirdCosForm(sw) ? 0 : s.portDefaultPriority.size();
    if (request.size != 8 + ports || std::any_of(request.payload, request.payload + 8, [](u8 b) { return b >= 4; }) ||
        std::any_of(request.payload + 8, request.payload + 8 + ports, [](u8 b) { return b >= 8; })) {
        out.Ack(kRefused);
        return;
    }
    std::copy(request.payload, request.payload + 8, s.cosMap.begin());
    std::copy(request.payload + 8, request.payload + 8 + ports, s.portDefaultPriority.begin());
    out.Ack();
}

void HandleQosTosGet(TSimSwitch& sw, const TSimRequest&, TSimReplySink& out) { out.Ok(BytesOf(State(sw).tosMap)); }
void HandleQosTosSet(TSimSwitch& sw, const TSimRequest& request, TSimReplySink& out)
{
    // 64 map entries, each a queue from 0 to 3.
    Answer(out, TakeBytes(request, 64, 4, State(sw).tosMap));
}

void HandleQos2Get(TSimSwitch& sw, const TSimRequest&, TSimReplySink& out)
{
    out.Ok(TSimPayload().U8(State(sw).qos2Mode).Zeros(3));
}
void HandleQos2Set(TSimSwitch& sw, const TSimRequest& request, TSimReplySink& out)
{
    // Only the first of the four bytes is kept, and the mode must be below 5.
    const bool ok = request.size == 4 && request.payload[0] < 5;
    if (ok)
        State(sw).qos2Mode = request.payload[0];
    Answer(out, ok);
}

void HandleQos2CosGet(TSimSwitch& sw, const TSimRequest&, TSimReplySink& out) { out.Ok(BytesOf(State(sw).cos2Map)); }
void HandleQos2CosSet(TSimSwitch& sw, const TSimRequest& request, TSimReplySink& out)
{
    Answer(out, TakeBytes(request, 8, 4, State(sw).cos2Map));
}

void HandleQos2PortGet(TSimSwitch& sw, const TSimRequest&, TSimReplySink& out)
{
    out.Ok(BytesOf(State(sw).port2Priority));
}
void HandleQos2PortSet(TSimSwitch& sw, const TSimRequest& request, TSimReplySink& out)
{
    // Per-port priorities here may be 0 to 8.
    Answer(out, TakeBytes(request, State(sw).port2Priority.size(), 9, State(sw).port2Priority));
}

void HandleQos2TosGet(TSimSwitch& sw, const TSimRequest&, TSimReplySink& out) { out.Ok(BytesOf(State(sw).tos2Map)); }
void HandleQos2TosSet(TSimSwitch& sw, const TSimRequest& request, TSimReplySink& out)
{
    // The second ToS map allows eight queues, 0 to 7.
    Answer(out, TakeBytes(request, 64, 8, State(sw).tos2Map));
}

void HandleIgmpGet(TSimSwitch& sw, const TSimRequest&, TSimReplySink& out)
{
    out.Ok(TSimPayload().U8(State(sw).igmpSnooping).U8(State(sw).igmpQueryMode));
}
void HandleIgmpSet(TSimSwitch& sw, const TSimRequest& request, TSimReplySink& out)
{
    // Only the query mode is range-checked; the snooping byte is stored as received.
    const bool ok = request.size == 2 && request.payload[1] < 3;
    if (ok) {
        State(sw).igmpSnooping = request.payload[0];
        State(sw).igmpQueryMode = request.payload[1];
    }
    Answer(out, ok);
}

void HandleIgmp2Get(TSimSwitch& sw, const TSimRequest&, TSimReplySink& out)
{
    const TSimPriorityState& s = State(sw);
    out.Ok(TSimPayload().U8(s.igmp2Snooping).U8(s.igmp2QueryMode).U8(s.igmp2Interval).U8(s.igmp2Count));
}
void HandleIgmp2Set(TSimSwitch& sw, const TSimRequest& request, TSimReplySink& out)
{
    const u8* p = request.payload;
    const bool ok = request.size == 4 && p[1] < 3;
    if (ok) {
        TSimPriorityState& s = State(sw);
        // Unlike the first IGMP form, snooping is stored as 0 or 1, while interval and count are
        // taken as sent.
        s.igmp2Snooping = p[0] ? 1 : 0;
        s.igmp2QueryMode = p[1];
        s.igmp2Interval = p[2];
        s.igmp2Count = p[3];
    }
    Answer(out, ok);
}

void HandleIgmpTable(TSimSwitch& sw, const TSimRequest&, TSimReplySink& out)
{
    const TSimPriorityState& s = State(sw);
    TSimPayload records;
    // Each group becomes a 10-byte record of members, group and VLAN, laid end to end; the paging
    // state then splits them into pages of kIgmpTablePageRows.
    for (const TSimIgmpGroup& g : s.igmpGroups)
        records.BE32(g.members).BE32(g.group).BE16(g.vlan);
    s.igmpPaging.Send(out, records.Data(), Vesk::kIgmpTableRecordSize, Vesk::kIgmpTablePageRows);
}

void HandleLldpGet(TSimSwitch& sw, const TSimRequest&, TSimReplySink& out)
{
    // The zero byte between the enable flag and the 16-bit interval is a fixed pad, which is
    // skipped again on write.
    out.Ok(TSimPayload().U8(State(sw).lldpEnabled).U8(0).BE16(State(sw).lldpInterval));
}
void HandleLldpSet(TSimSwitch& sw, const TSimRequest& request, TSimReplySink& out)
{
    Vesk::TPayloadReader r = request.Reader();
    const u8 enabled = r.U8();
    r.Skip(1);
    const u16 interval = r.BE16();
    // A body not of exactly 4 bytes, or an interval of 0, is refused and leaves both fields as
    // they were.
    const bool ok = request.size == 4 && interval != 0;
    if (ok) {
        State(sw).lldpEnabled = enabled ? 1 : 0;
        State(sw).lldpInterval = interval;
    }
    Answer(out, ok);
}

// Both IGMP table commands share one handler, and so one table and one paging state.
const TSimRegistrar registrar{
    {Vesk::kCmdQosGet, &HandleQosGet, kSimNeedsLogin, 4},
    {Vesk::kCmdQosSet, &HandleQosSet, kSimNeedsLogin, 4},
    {Vesk::kCmdQosPortGet, &HandleQosPortGet, kSimNeedsLogin, 4},
    {Vesk::kCmdQosPortSet, &HandleQosPortSet, kSimNeedsLogin, 4},
    {Vesk::kCmdQosCosGet, &HandleQosCosGet, kSimNeedsLogin, 8},
    {Vesk::kCmdQosCosSet, &HandleQosCosSet, kSimNeedsLogin, 4},
    {Vesk::kCmdQosTosGet, &HandleQosTosGet, kSimNeedsLogin, 64},
    {Vesk::kCmdQosTosSet, &HandleQosTosSet, kSimNeedsLogin, 4},
    {Vesk::kCmdQos2Get, &HandleQos2Get, kSimNeedsLogin, 4},
    {Vesk::kCmdQos2Set, &HandleQos2Set, kSimNeedsLogin, 4},
    {Vesk::kCmdQos2CosGet, &HandleQos2CosGet, kSimNeedsLogin, 8},
    {Vesk::kCmdQos2CosSet, &HandleQos2CosSet, kSimNeedsLogin, 4},
    {Vesk::kCmdQos2PortGet, &HandleQos2PortGet, kSimNeedsLogin, 4},
    {Vesk::kCmdQos2PortSet, &HandleQos2PortSet, kSimNeedsLogin, 4},
    {Vesk::kCmdQos2TosGet, &HandleQos2TosGet, kSimNeedsLogin, 64},
    {Vesk::kCmdQos2TosSet, &HandleQos2TosSet, kSimNeedsLogin, 4},
    {Vesk::kCmdIgmpGet, &HandleIgmpGet, kSimNeedsLogin, 4},
    {Vesk::kCmdIgmpSet, &HandleIgmpSet, kSimNeedsLogin, 4},
    {Vesk::kCmdIgmpTable, &HandleIgmpTable, kSimNeedsLogin, 4},
    {Vesk::kCmdIgmp2Get, &HandleIgmp2Get, kSimNeedsLogin, 4},
    {Vesk::kCmdIgmp2Set, &HandleIgmp2Set, kSimNeedsLogin, 4},
    {Vesk::kCmdIgmp2Table, &HandleIgmpTable, kSimNeedsLogin, 4},
    {Vesk::kCmdLldpGet, &HandleLldpGet, kSimNeedsLogin, 4},
    {Vesk::kCmdLldpSet, &HandleLldpSet, kSimNeedsLogin, 4},
};

} // namespace

// 70 learnt groups: a full page of 64 and a short one.
TSimPriorityState::TSimPriorityState(TSimSwitch& sw)
{
    const std::size_t ports = static_cast<std::size_t>(std::max(0, sw.Model().type.PortNum));
    // Every per-port list starts at zero with one entry per port; a negative port count gives
    // none.
    portDefaultPriority.assign(ports, 0);
    portQueue.assign(ports, 0);
    port2Priority.assign(ports, 0);
    // Index divided by 16 spreads the 64 ToS values over queues 0 to 3, and index divided by 8
    // spreads them over 0 to 7; both maps are indexed over tosMap's size.
    for (std::size_t i = 0; i < tosMap.size(); ++i) {
        tosMap[i] = static_cast<u8>(i / 16);
        tos2Map[i] = static_cast<u8>(i / 8);
    }
    // A mask of the existing ports; 32 or more ports take all bits, which keeps the shift below
    // 32.
    const u32 allPorts = ports >= 32 ? 0xFFFFFFFFu : (1u << ports) - 1;
    // Members cycle through 0x5, 0xA, 0x14 and 0x28 (ports 1 and 3, 2 and 4, and so on), masked to
    // existing ports, so on a 2-port model the first group holds port 1 only; VLANs cycle 1, 2, 3
    // and group numbers rise by one.
    for (u32 i = 0; i < 70; ++i)
        igmpGroups.push_back({(0x5u << (i % 4)) & allPorts, 0xEF000001u + i, static_cast<u16>(1 + i % 3)});
}

} // namespace VeskSim
