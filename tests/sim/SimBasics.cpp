// The simulated switch's basic-settings commands. Written from the wire
// layouts, independently of the program's parsers, so that end-to-end tests
// compare two readings of the protocol.
#include "tests/sim/SimBasics.h"

#include <algorithm>

namespace VeskSim {

// The default name is "sw-" followed by the MAC's text from index 12 on. The same rule runs again
// whenever HandleDefault rebuilds this state.
TSimSystemState::TSimSystemState(TSimSwitch& sw) : name("sw-" + sw.Mac().ToString().substr(12)) {}

TSimIpState::TSimIpState(TSimSwitch& sw) : gateway((sw.Ip() & 0xFFFFFF00) | 1), cardMac(sw.Mac()), factoryIp(sw.Ip())
{
}

// The pool spans hosts 100 to 199 of the switch's /24, and the gateway is host 1. portAddresses
// holds one zero per port of the model, and a negative port count leaves it empty.
TSimDhcpState::TSimDhcpState(TSimSwitch& sw)
    : startAddress((sw.Ip() & 0xFFFFFF00) | 100), endAddress((sw.Ip() & 0xFFFFFF00) | 199),
      gateway((sw.Ip() & 0xFFFFFF00) | 1), dns(0x08080808),
      portAddresses(static_cast<std::size_t>(std::max(0, sw.Model().type.PortNum)), 0)
{
    MakeLeases(70); // three pages: 32, 32 and 6
}

// Replaces any existing leases. Addresses count up from startAddress, and the client MAC's last
// three bytes carry i. Type cycles 0 to 4, status cycles 0 to 3, and the lease is 3600 + i. For
// example, i = 33 gives startAddress + 33, MAC ending 00:00:21, type 3, status 1 and lease 3633.
void TSimDhcpState::MakeLeases(std::size_t count)
{
    leases.clear();
    for (std::size_t i = 0; i < count; ++i) {
        TSimLease l;
        l.address = startAddress + static_cast<u32>(i);
        const u8 mac[6] = {0x00, 0x1B, 0x21, u8(i >> 16), u8(i >> 8), u8(i)};
        l.client = Vesk::TMacAddr(mac);
        l.type = static_cast<u16>(i % 5);
        l.status = static_cast<u16>(i % 4);
        l.lease = static_cast<u32>(3600 + i);
        leases.push_back(l);
    }
}

namespace {

// Fixed width of each text field. The GetSys reply is 2 + 2 + 4 + 1 + 5 × 256 = 1289 bytes, and
// SetSys needs 4 × 256 = 1024.
constexpr std::size_t kText = 256;

// Answers a change: refused (and nothing applied) when the request is not
// exactly `length` bytes, else applied and acknowledged.
template <class Apply>
void Change(const TSimRequest& request, std::size_t length, TSimReplySink& out, Apply apply)
{
    // A request of the wrong size is refused before apply runs, so no field of the state is
    // half-written.
    if (request.size != length) {
        out.Ack(kSimRefused);
        return;
    }
    Vesk::TPayloadReader r = request.Reader();
    apply(r);
    out.Ack();
}

// The logged-in flag is reported for the sender of this request, and this Get itself needs no
// login.
void HandleGetSys(TSimSwitch& sw, const TSimRequest& request, TSimReplySink& out)
{
    const TSimSystemState& s = sw.State<TSimSystemState>();
    out.Ok(TSimPayload()
               .BE16(s.kernelVersion)
               .BE16(s.firmwareVersion)
               .BE32(s.hardwareVersion)
               .Bool(sw.IsLoggedIn(request.sender))
               .Text(s.name, kText)
               .Text(s.description, kText)
               .Text(s.location, kText)
               .Text(s.contact, kText)
               .Text(s.objectId, kText));
}

void HandleSetSys(TSimSwitch& sw, const TSimRequest& request, TSimReplySink& out)
{
    TSimSystemState& s = sw.State<TSimSystemState>();
    // Only four texts are settable: objectId is reported by GetSys but never changed here.
    Change(request, 4 * kText, out, [&](Vesk::TPayloadReader& r) {
        s.name = r.Text(kText);
        s.description = r.Text(kText);
        s.location = r.Text(kText);
        s.contact = r.Text(kText);
    });
}

void HandleNetGet(TSimSwitch& sw, const TSimRequest&, TSimReplySink& out)
{
    const TSimIpState& s = sw.State<TSimIpState>();
    // Reply of 1 + 5 × 4 = 21 bytes, with the address and netmask read from the switch rather than
    // the IP state.
    out.Ok(TSimPayload().Bool(s.dhcp).BE32(sw.Ip()).BE32(sw.netmask).BE32(s.gateway).BE32(s.dns1).BE32(s.dns2));
}

// Carries its own login: the digest of the switch's user name and password.
// The switch takes the new address before it answers, so the reply comes
// from there.
void HandleNetSet(TSimSwitch& sw, const TSimRequest& request, TSimReplySink& out)
{
    // 37 bytes: a 16-byte credential digest, 1 DHCP byte and five 4-byte addresses. A wrong size
    // or digest is refused before any field is touched.
    if (request.size != 37 || !sw.CredentialMatches(request.payload)) {
        out.Ack(kSimRefused);
        return;
    }
    TSimIpState& s = sw.State<TSimIpState>();
    Vesk::TPayloadReader r = request.Reader();
    r.Skip(16);
    s.dhcp = r.U8() != 0;
    const u32 ip = r.BE32();
    const u32 netmask = r.BE32();
    s.gateway = r.BE32();
    s.dns1 = r.BE32();
    s.dns2 = r.BE32();
    // A zero address or netmask keeps the current one, while the gateway and DNS servers are
    // stored as sent, even when zero.
    if (ip != 0)
        sw.SetIp(ip);
    if (netmask != 0)
        sw.netmask = netmask;
    out.Ack();
}

void HandleCardMacGet(TSimSwitch& sw, const TSimRequest&, TSimReplySink& out)
{
    out.Ok(TSimPayload().Mac(sw.State<TSimIpState>().cardMac));
}

// A reboot ends every login.
void HandleReboot(TSimSwitch& sw, const TSimRequest& request, TSimReplySink& out)
{
    // Counts reboots. The sender's login is cleared only after Ack has been called.
    ++sw.State<TSimSystemState>().reboots;
    out.Ack();
    sw.SetLoggedIn(request.sender, false);
}

void HandleSave(TSimSwitch& sw, const TSimRequest&, TSimReplySink& out)
{
    ++sw.State<TSimSystemState>().saves;
    out.Ack();
}

void HandlePassword(TSimSwitch& sw, const TSimRequest& request, TSimReplySink& out)
{
    // 32 bytes: a 16-byte user name, then a 16-byte password.
    Change(request, 32, out, [&](Vesk::TPayloadReader& r) {
        sw.user = r.Text(16);
        sw.password = r.Text(16);
    });
}

// Everything back to factory settings, except what the keep mask keeps
// (bit 0 user name and password, bit 1 IP settings).
void HandleDefault(TSimSwitch& sw, const TSimRequest& request, TSimReplySink& out)
{
    // Keep bit 0 keeps the credentials and bit 1 keeps the IP settings. With keep 2, the user
    // becomes "admin" with an empty password while the address stays. With keep 1, the credentials
    // stay and the address returns to factoryIp with a /24 netmask.
    Change(request, 4, out, [&](Vesk::TPayloadReader& r) {
        const u32 keep = r.BE32();
        // The reset count is read before the system state is replaced, because the replacement
        // starts it over.
        const u32 defaults = sw.State<TSimSystemState>().defaults + 1;
        sw.State<TSimSystemState>() = TSimSystemState(sw);
        sw.State<TSimSystemState>().defaults = defaults;
        sw.State<TSimSntpState>() = TSimSntpState();
        // The DHCP state is rebuilt before any IP reset, so its pool and gateway follow the
        // address the switch has at this moment.
        sw.State<TSimDhcpState>() = TSimDhcpState(sw);
        sw.State<TSimProvisionState>() = TSimProvisionState();
        sw.State<TSimOptionsState>() = TSimOptionsState();
        if (!(keep & 0x1)) {
            sw.user = "admin";
            sw.password.clear();
        }
        if (!(keep & 0x2)) {
            // SetIp runs before the IP state is rebuilt because its constructor reads sw.Ip(). The
            // gateway then becomes host 1 of the factory address, and factoryIp carries over
            // unchanged.
            const u32 factory = sw.State<TSimIpState>().factoryIp;
            sw.SetIp(factory);
            sw.netmask = 0xFFFFFF00;
            sw.State<TSimIpState>() = TSimIpState(sw);
        }
    });
}

void HandleSntpGet(TSimSwitch& sw, const TSimRequest&, TSimReplySink& out)
{
    const TSimSntpState& s = sw.State<TSimSntpState>();
    // Reply of 1 + 2 + 4 + 4 + 1 + 4 + 4 + 4 = 24 bytes.
    out.Ok(TSimPayload()
               .Bool(s.client)
               .BE16(s.timeZone)
               .BE32(s.server)
               .BE32(s.currentTime)
               .Bool(s.daylightSaving)
               .BE32(s.periodBegin)
               .BE32(s.periodEnd)
               .BE32(s.offset));
}

void HandleSntpSet(TSimSwitch& sw, const TSimRequest& request, TSimReplySink& out)
{
    TSimSntpState& s = sw.State<TSimSntpState>();
    // 20 bytes: the same fields as the reply minus currentTime, which a change never sets.
    Change(request, 20, out, [&](Vesk::TPayloadReader& r) {
        s.client = r.U8() != 0;
        s.timeZone = r.BE16();
        s.server = r.BE32();
        s.daylightSaving = r.U8() != 0;
        s.periodBegin = r.BE32();
        s.periodEnd = r.BE32();
        s.offset = r.BE32();
    });
}

void HandleDhcpGet(TSimSwitch& sw, const TSimRequest&, TSimReplySink& out)
{
    const TSimDhcpState& s = sw.State<TSimDhcpState>();
    // Reply of 1 + 6 × 4 = 25 bytes, in the same order HandleDhcpSet reads.
    out.Ok(TSimPayload()
               .Bool(s.server)
               .BE32(s.startAddress)
               .BE32(s.endAddress)
               .BE32(s.netmask)
               .BE32(s.gateway)
               .BE32(s.dns)
               .BE32(s.leaseTime));
}

void HandleDhcpSet(TSimSwitch& sw, const TSimRequest& request, TSimReplySink& out)
{
    TSimDhcpState& s = sw.State<TSimDhcpState>();
    Change(request, 25, out, [&](Vesk::TPayloadReader& r) {
        s.server = r.U8() != 0;
        s.startAddress = r.BE32();
        s.endAddress = r.BE32();
        s.netmask = r.BE32();
        s.gateway = r.BE32();
        s.dns = r.BE32();
        s.leaseTime = r.BE32();
    });
}

// The whole table in pages of 32 leases.
void HandleDhcpEntry(TSimSwitch& sw, const TSimRequest&, TSimReplySink& out)
{
    // Each lease packs into 4 + 6 + 2 + 2 + 4 = 18 bytes, the record size handed to Pages. 70
    // leases make 1260 bytes, cut into pages of kSimLeasesPerPage records.
    TSimPayload records;
    for (const TSimLease& l : sw.State<TSimDhcpState>().leases)
        records.BE32(l.address).Mac(l.client).BE16(l.type).BE16(l.status).BE32(l.lease);
    out.Pages(records.Data(), 18, kSimLeasesPerPage, std::vector<u8>(4, 0));
}

void HandleDhcpPortIpGet(TSimSwitch& sw, const TSimRequest&, TSimReplySink& out)
{
    TSimPayload p;
    for (u32 a : sw.State<TSimDhcpState>().portAddresses)
        p.BE32(a);
    out.Ok(p);
}

void HandleDhcpPortIpSet(TSimSwitch& sw, const TSimRequest& request, TSimReplySink& out)
{
    std::vector<u32>& ports = sw.State<TSimDhcpState>().portAddresses;
    // The expected size follows the model's port count: 8 ports need 32 bytes, and with zero ports
    // only an empty request is accepted.
    Change(request, 4 * ports.size(), out, [&](Vesk::TPayloadReader& r) {
        for (u32& a : ports)
            a = r.BE32();
    });
}

void HandleAutoProvisionGet(TSimSwitch& sw, const TSimRequest&, TSimReplySink& out)
{
    const TSimProvisionState& s = sw.State<TSimProvisionState>();
    // Reply of 1 + 4 + 256 + 1 + 4 + 256 = 522 bytes, the same length HandleAutoProvisionSet
    // demands.
    out.Ok(TSimPayload()
               .Bool(s.configuration)
               .BE32(s.configurationServer)
               .Text(s.configurationFile, kText)
               .Bool(s.firmware)
               .BE32(s.firmwareServer)
               .Text(s.firmwareFile, kText));
}

void HandleAutoProvisionSet(TSimSwitch& sw, const TSimRequest& request, TSimReplySink& out)
{
    TSimProvisionState& s = sw.State<TSimProvisionState>();
    Change(request, 522, out, [&](Vesk::TPayloadReader& r) {
        s.configuration = r.U8() != 0;
        s.configurationServer = r.BE32();
        s.configurationFile = r.Text(kText);
        s.firmware = r.U8() != 0;
        s.firmwareServer = r.BE32();
        s.firmwareFile = r.Text(kText);
    });
}

void HandleStormGet(TSimSwitch& sw, const TSimRequest&, TSimReplySink& out)
{
    const TSimOptionsState& s = sw.State<TSimOptionsState>();
    // Four filter bytes, then the level, for 5 bytes.
    out.Ok(TSimPayload().Bytes(s.stormFilters, 4).U8(s.stormLevel));
}

void HandleStormSet(TSimSwitch& sw, const TSimRequest& request, TSimReplySink& out)
{
    TSimOptionsState& s = sw.State<TSimOptionsState>();
    Change(request, 5, out, [&](Vesk::TPayloadReader& r) {
        r.Bytes(s.stormFilters, 4);
        s.stormLevel = r.U8();
    });
}

void HandleAgingGet(TSimSwitch& sw, const TSimRequest&, TSimReplySink& out)
{
    const TSimOptionsState& s = sw.State<TSimOptionsState>();
    // Two bytes: the aging time, then the flush flag.
    out.Ok(TSimPayload().U8(s.agingTime).U8(s.agingFlush));
}

void HandleAgingSet(TSimSwitch& sw, const TSimRequest& request, TSimReplySink& out)
{
    TSimOptionsState& s = sw.State<TSimOptionsState>();
    Change(request, 2, out, [&](Vesk::TPayloadReader& r) {
        s.agingTime = r.U8();
        s.agingFlush = r.U8();
    });
}

// A one-byte on/off setting of the options state.
template <bool TSimOptionsState::*Member>
void HandleOnOffGet(TSimSwitch& sw, const TSimRequest&, TSimReplySink& out)
{
    // One instantiation per bool member of the options state. The registrar makes one pair for
    // jumboFrames and one for locationAlert, so each pair touches only its own member.
    out.Ok(TSimPayload().Bool(sw.State<TSimOptionsState>().*Member));
}

template <bool TSimOptionsState::*Member>
void HandleOnOffSet(TSimSwitch& sw, const TSimRequest& request, TSimReplySink& out)
{
    // Any nonzero byte turns the setting on.
    Change(request, 1, out, [&](Vesk::TPayloadReader& r) { sw.State<TSimOptionsState>().*Member = r.U8() != 0; });
}

void HandleRedundancyGet(TSimSwitch& sw, const TSimRequest&, TSimReplySink& out)
{
    const TSimOptionsState& s = sw.State<TSimOptionsState>();
    // Two bytes: hardware, then mode. The registrar lets this Get run without a login.
    out.Ok(TSimPayload().U8(s.redundancyHardware).U8(s.redundancyMode));
}

// The discovery chain (GetSys, NetGet, CardMacGet), the IP change by MAC
// (its own digest) and the front panels' redundancy poll work without a
// login; everything else needs one.
const TSimRegistrar registrar{
    {0x0103, &HandleReboot, kSimNeedsLogin, 4},
    {0x0104, &HandleGetSys, 0, 1289},
    {0x0105, &HandleSetSys, kSimNeedsLogin, 4},
    {0x0106, &HandleNetGet, 0, 21},
    {0x0107, &HandleNetSet, 0, 4},
    {0x0108, &HandleSave, kSimNeedsLogin, 4},
    {0x010C, &HandlePassword, kSimNeedsLogin, 4},
    {0x010D, &HandleSntpGet, kSimNeedsLogin, 24},
    {0x010E, &HandleSntpSet, kSimNeedsLogin, 4},
    {0x010F, &HandleDefault, kSimNeedsLogin, 4},
    {0x0110, &HandleDhcpGet, kSimNeedsLogin, 25},
    {0x0111, &HandleDhcpSet, kSimNeedsLogin, 4},
    {0x0112, &HandleDhcpEntry, kSimNeedsLogin, 4},
    {0x0113, &HandleDhcpPortIpGet, kSimNeedsLogin, 4},
    {0x0114, &HandleDhcpPortIpSet, kSimNeedsLogin, 4},
    {0x0115, &HandleCardMacGet, 0, 6},
    {0x0116, &HandleAutoProvisionGet, kSimNeedsLogin, 522},
    {0x0117, &HandleAutoProvisionSet, kSimNeedsLogin, 4},
    {0x0118, &HandleStormGet, kSimNeedsLogin, 5},
    {0x0119, &HandleStormSet, kSimNeedsLogin, 4},
    {0x011A, &HandleAgingGet, kSimNeedsLogin, 2},
    {0x011B, &HandleAgingSet, kSimNeedsLogin, 4},
    {0x011C, &HandleOnOffGet<&TSimOptionsState::jumboFrames>, kSimNeedsLogin, 1},
    {0x011D, &HandleOnOffSet<&TSimOptionsState::jumboFrames>, kSimNeedsLogin, 4},
    {0x011E, &HandleOnOffGet<&TSimOptionsState::locationAlert>, kSimNeedsLogin, 1},
    {0x011F, &HandleOnOffSet<&TSimOptionsState::locationAlert>, kSimNeedsLogin, 4},
    {0x0307, &HandleRedundancyGet, 0, 2},
};

} // namespace

} // namespace VeskSim
