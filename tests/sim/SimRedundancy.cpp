// "RingGet"/"RingSet" (both forms), "RstpGet"/"RstpSet", "RstpInfoGet",
// fast recovery, "TarnspanGet"/"TarnspanSet" and "CRingGet"/"CRingSet" of
// the simulated switch. Replies are written field by field here, apart from
// the program's layouts, so that a wrong offset on either side shows.
#include "tests/sim/SimRedundancy.h"

namespace VeskSim {

TSimRingState::TSimRingState(TSimSwitch& sw) : secondForm(sw.Model().type.Type == kSimRing2PageSet)
{
    // Ring off; ring ports 1 and 2, coupling ports 3 and 4, homing port 5.
    bytes = {0, 0, 0, 1, 0, 2, 3, 0, 4, 0, 5, 6};
}

TSimRstpState::TSimRstpState(TSimSwitch& sw) : ports(SimPorts(sw)) {}

TSimFastRecoveryState::TSimFastRecoveryState(TSimSwitch& sw) : priorities(SimPorts(sw), 0) {}

TSimCRingState::TSimCRingState(TSimSwitch& sw) : states(SimPorts(sw), 0)
{
    // Every port may be a ring port; ports past the 32nd cannot be named.
    const std::size_t ports = std::min<std::size_t>(SimPorts(sw), 32);
    const u32 mask = ports >= 32 ? 0xFFFFFFFFu : (1u << ports) - 1;
    Vesk::PutBE32(head.data() + 25, mask);
}

TSimTarnspanState::TSimTarnspanState(TSimSwitch& sw) : states(SimPorts(sw), 0) {}

namespace {

constexpr u8 kLinkDown = 0, kForwarding = 1, kBlocking = 2;

// Ring ports forward, except the master's second ring port, which blocks.
u16 RingPortStates(const std::array<u8, 12>& b)
{
    if (!b[0])
        return 0;
    const u16 second = b[1] ? kBlocking : kForwarding;
    u16 word = static_cast<u16>(kForwarding << 12 | second << 10);
    if (b[4])
        word = static_cast<u16>(word | kForwarding << 8 | kForwarding << 6);
    if (b[7])
        word = static_cast<u16>(word | kForwarding << 4);
    if (b[9])
        word = static_cast<u16>(word | kForwarding << 2 | kForwarding);
    return word;
}

void HandleRingGet(TSimSwitch& sw, const TSimRequest&, TSimReplySink& out)
{
    const TSimRingState& s = sw.State<TSimRingState>();
    TSimPayload p;
    p.Bytes(s.bytes.data(), s.secondForm ? 12 : 9);
    if (s.secondForm)
        p.LE16(s.portStates);
    out.Ok(p);
}

void HandleRingSet(TSimSwitch& sw, const TSimRequest& request, TSimReplySink& out)
{
    TSimRingState& s = sw.State<TSimRingState>();
    if (request.size != (s.secondForm ? 14u : 9u))
        return out.Ack(kSimBadRequest);
    std::copy(request.payload, request.payload + (s.secondForm ? 12 : 9), s.bytes.begin());
    s.portStates = s.secondForm ? RingPortStates(s.bytes) : 0;
    out.Ack();
}

void HandleRstpGet(TSimSwitch& sw, const TSimRequest&, TSimReplySink& out)
{
    const TSimRstpState& s = sw.State<TSimRstpState>();
    TSimPayload p;
    p.U8(s.enabled).BE16(s.bridgePriority).U8(s.maxAge).U8(s.helloTime).U8(s.forwardDelay);
    for (const TSimRstpPort& port : s.ports)
        p.BE32(port.pathCost).U8(port.priority).U8(port.adminP2P).U8(port.adminEdge).U8(port.adminNonStp);
    out.Ok(p);
}

void HandleRstpSet(TSimSwitch& sw, const TSimRequest& request, TSimReplySink& out)
{
    TSimRstpState& s = sw.State<TSimRstpState>();
    if (request.size != 6 + 8 * s.ports.size())
        return out.Ack(kSimBadRequest);
    auto r = request.Reader();
    s.enabled = r.U8();
    s.bridgePriority = r.BE16();
    s.maxAge = r.U8();
    s.helloTime = r.U8();
    s.forwardDelay = r.U8();
    for (TSimRstpPort& port : s.ports) {
        port.pathCost = r.BE32();
        port.priority = r.U8();
        port.adminP2P = r.U8();
        port.adminEdge = r.U8();
        port.adminNonStp = r.U8();
    }
    out.Ack();
}

// The switch is its own root bridge; every port follows its settings.
void HandleRstpInfoGet(TSimSwitch& sw, const TSimRequest&, TSimReplySink& out)
{
    const TSimRstpState& s = sw.State<TSimRstpState>();
    TSimPayload p;
    p.U8(s.enabled).BE16(s.bridgePriority).Mac(sw.Mac()).BE16(s.bridgePriority).U8(255).BE32(0);
    p.U8(s.maxAge).U8(s.helloTime).U8(s.forwardDelay);
    for (const TSimRstpPort& port : s.ports) {
        const bool stp = s.enabled && !port.adminNonStp;
        p.BE32(port.pathCost).U8(port.priority).U8(port.adminP2P == 2 ? 1 : port.adminP2P).U8(port.adminEdge).U8(0);
        p.U8(stp ? 3 : port.adminNonStp ? 4 : 0).U8(stp ? 2 : port.adminNonStp ? 5 : 0);
    }
    out.Ok(p);
}

void HandleFastRecoveryGet(TSimSwitch& sw, const TSimRequest&, TSimReplySink& out)
{
    const TSimFastRecoveryState& s = sw.State<TSimFastRecoveryState>();
    out.Ok(TSimPayload().U8(s.active).Bytes(s.priorities.data(), s.priorities.size()));
}

void HandleFastRecoverySet(TSimSwitch& sw, const TSimRequest& request, TSimReplySink& out)
{
    TSimFastRecoveryState& s = sw.State<TSimFastRecoveryState>();
    if (request.size != 1 + s.priorities.size())
        return out.Ack(kSimBadRequest);
    s.active = request.payload[0];
    std::copy(request.payload + 1, request.payload + request.size, s.priorities.begin());
    out.Ack();
}

void HandleTarnspanGet(TSimSwitch& sw, const TSimRequest&, TSimReplySink& out)
{
    const TSimTarnspanState& s = sw.State<TSimTarnspanState>();
    out.Ok(TSimPayload().U8(s.root).BE32(s.enableMask).BE32(s.portMask).Bytes(s.states.data(), s.states.size()));
}

// A port switched on forwards, one switched off is inactive. Which ports
// are members is the switch's own: a change keeps it.
void HandleTarnspanSet(TSimSwitch& sw, const TSimRequest& request, TSimReplySink& out)
{
    TSimTarnspanState& s = sw.State<TSimTarnspanState>();
    if (request.size != 9 + s.states.size())
        return out.Ack(kSimBadRequest);
    auto r = request.Reader();
    s.root = r.U8();
    const u32 was = s.enableMask;
    s.enableMask = r.BE32();
    // Only a port whose flag changed leaves its state: the others keep
    // their link and role as they were.
    for (std::size_t i = 0; i < s.states.size() && i < 32; ++i)
        if ((was ^ s.enableMask) >> i & 1)
            s.states[i] = s.enableMask >> i & 1 ? 2 : 0;
    out.Ack();
}

void HandleCRingGet(TSimSwitch& sw, const TSimRequest&, TSimReplySink& out)
{
    const TSimCRingState& s = sw.State<TSimCRingState>();
    out.Ok(TSimPayload().Bytes(s.head.data(), s.head.size()).Bytes(s.states.data(), s.states.size()));
}

// The ring port mask is the switch's own: a change keeps it. The two ring
// ports of an enabled ring forward, all others are down.
void HandleCRingSet(TSimSwitch& sw, const TSimRequest& request, TSimReplySink& out)
{
    TSimCRingState& s = sw.State<TSimCRingState>();
    if (request.size != s.head.size() + s.states.size())
        return out.Ack(kSimBadRequest);
    std::copy(request.payload, request.payload + 25, s.head.begin());
    std::fill(s.states.begin(), s.states.end(), kLinkDown);
    if (s.head[0])
        for (const u8 port : {s.head[2], s.head[3]})
            if (port < s.states.size())
                s.states[port] = kForwarding;
    out.Ack();
}

const TSimRegistrar registrar{
    {0x0300, &HandleRingGet, kSimNeedsLogin, 14},        {0x0301, &HandleRingSet, kSimNeedsLogin, 4},
    {0x0302, &HandleRstpGet, kSimNeedsLogin, 6},         {0x0303, &HandleRstpSet, kSimNeedsLogin, 4},
    {0x0304, &HandleRstpInfoGet, kSimNeedsLogin, 19},    {0x0305, &HandleFastRecoveryGet, kSimNeedsLogin, 1},
    {0x0306, &HandleFastRecoverySet, kSimNeedsLogin, 4}, {0x0308, &HandleTarnspanGet, kSimNeedsLogin, 9},
    {0x0309, &HandleTarnspanSet, kSimNeedsLogin, 4},     {0x030A, &HandleCRingGet, kSimNeedsLogin, 29},
    {0x030B, &HandleCRingSet, kSimNeedsLogin, 4},
};

} // namespace

} // namespace VeskSim
