// "POEGet"/"POESet" and "POETableGet"/"POETableSet" of the simulated switch.
#include "tests/sim/SimPoe.h"

#include <algorithm>

namespace VeskSim {

TSimPoeState::TSimPoeState(TSimSwitch& sw)
{
    const std::size_t total = SimPorts(sw);
    // Models of more than four ports lose the last two ports from the PoE table: 10 ports give 8
    // rows, while a 4-port model keeps all 4.
    ports.resize(total > 4 ? total - 2 : total);
    // A class 2 device on the first port and a class 4 one on the third.
    if (!ports.empty()) {
        ports[0].determinedClass = 2;
        ports[0].draw = 6200;
    }
    if (ports.size() > 2) {
        ports[2].determinedClass = 4;
        ports[2].draw = 25500;
    }
}

u16 TSimPoeState::Supplied(const TSimPoePort& port) const
{
    // A disabled port supplies nothing; otherwise the draw is capped by the limit, so the third
    // port's default draw of 25500 mW against its 15400 mW limit yields 15400.
    return port.enable ? std::min(port.draw, port.powerLimit) : u16{0};
}

u16 TSimPoeState::ConsumptionWatts() const
{
    // The sum is kept in 32 bits so many ports cannot wrap a u16, then truncated to whole watts:
    // the defaults 6200 + 15400 give 21600 mW, reported as 21.
    u32 total = 0;
    for (const TSimPoePort& port : ports)
        total += Supplied(port);
    return static_cast<u16>(total / 1000);
}

namespace {

constexpr u16 kPortVoltage = 535; // tenths of a volt

void HandlePoeGet(TSimSwitch& sw, const TSimRequest&, TSimReplySink& out)
{
    const TSimPoeState& s = sw.State<TSimPoeState>();
    out.Ok(TSimPayload()
               .BE16(s.maxPower)
               .BE16(s.ConsumptionWatts())
               .BE16(s.systemLimit)
               .BE16(s.voltage)
               .U8(s.firmwareMajor)
               .U8(s.firmwareMinor)
               .U8(s.knockoffDisabled)
               .U8(s.acDisconnect)
               .U8(s.capacitiveDetection)
               .U8(1));
}

void HandlePoeSet(TSimSwitch& sw, const TSimRequest& request, TSimReplySink& out)
{
    // The body is the 16-bit system limit followed by three one-byte flags, exactly 5 bytes; any
    // other length is refused before anything is stored.
    if (request.size != 5)
        return out.Ack(kSimBadRequest);
    TSimPoeState& s = sw.State<TSimPoeState>();
    auto r = request.Reader();
    s.systemLimit = r.BE16();
    s.knockoffDisabled = r.U8();
    s.acDisconnect = r.U8();
    s.capacitiveDetection = r.U8();
    out.Ack();
}

void HandlePoeTableGet(TSimSwitch& sw, const TSimRequest&, TSimReplySink& out)
{
    const TSimPoeState& s = sw.State<TSimPoeState>();
    TSimPayload p;
    for (const TSimPoePort& port : s.ports) {
        const u16 power = s.Supplied(port);
        const bool powered = power > 0;
        p.U8(port.enable).U8(port.limitFromClass).U8(port.legacy).U8(port.priority).BE16(port.powerLimit);
        // Unpowered ports report zero state, current, voltage and class. Current is milliwatts
        // times ten over tenths of a volt, which gives milliamps truncated: 6200 mW gives 62000 /
        // 535 = 115.
        p.U8(powered ? port.poweredState : 0).BE16(static_cast<u16>(powered ? power * 10 / kPortVoltage : 0));
        p.BE16(powered ? kPortVoltage : 0).BE16(power).U8(powered ? port.determinedClass : 0).U8(s.portOffset);
    }
    out.Ok(p);
}

// One 6-byte row per row of the switch's table.
void HandlePoeTableSet(TSimSwitch& sw, const TSimRequest& request, TSimReplySink& out)
{
    TSimPoeState& s = sw.State<TSimPoeState>();
    // Only the length is checked, at 6 bytes per row; rows are then written in place in table
    // order, and the draw, class and powered state stay as they were.
    if (request.size != 6 * s.ports.size())
        return out.Ack(kSimBadRequest);
    auto r = request.Reader();
    for (TSimPoePort& port : s.ports) {
        port.enable = r.U8();
        port.limitFromClass = r.U8();
        port.legacy = r.U8();
        port.priority = r.U8();
        port.powerLimit = r.BE16();
    }
    out.Ack();
}

const TSimRegistrar registrar{
    {0x0C00, &HandlePoeGet, kSimNeedsLogin, 14},
    {0x0C01, &HandlePoeSet, kSimNeedsLogin, 4},
    {0x0C02, &HandlePoeTableGet, kSimNeedsLogin, 15},
    {0x0C03, &HandlePoeTableSet, kSimNeedsLogin, 4},
};

} // namespace

} // namespace VeskSim
