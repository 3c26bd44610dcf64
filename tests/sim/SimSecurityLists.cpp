// "SecMacGet"/"SecMacAdd"/"SecMacDel", "SecMacFilterGet"/"SecMacFilterAdd",
// "SecMacStaticGet"/"SecMacStaticAdd", "SecurityPortGet"/"SecurityPortAdd"/
// "SecurityPortDel", "SecMultiFilterGet"/"SecMultiFilterAdd"/
// "SecMultiFilterDel" (both forms), "MacAgingGet"/"MacAgingSet".
#include "tests/sim/SimSecurityLists.h"

#include "tests/sim/SimPayload.h"

namespace VeskSim {

namespace {

using S = TSimSecurityListsState;

// This row count serves both as the page size of every list Get here and as the base of the
// constructor's fill count of 131 rows.
constexpr std::size_t kPageRows = 128;

// Only the low 48 bits are used, most significant byte first. For example, 0x02BB00000005 becomes
// 02:BB:00:00:00:05, and any bits above 48 are dropped.
Vesk::TMacAddr MacFrom(u64 value)
{
    u8 bytes[6];
    for (int i = 0; i < 6; ++i)
        bytes[i] = static_cast<u8>(value >> (8 * (5 - i)));
    return Vesk::TMacAddr(bytes);
}



// The VLAN of a filter record sits in bytes 0 and 1.
bool FilterAcceptable(const TSimSwitch&, const TSimRecord& r) { return SimVlanInRange(Vesk::GetBE16(r.data())); }

// Byte 0 is a zero-based port and must lie below the model's port count. The VLAN follows in bytes
// 1 and 2.
bool StaticAcceptable(const TSimSwitch& sw, const TSimRecord& r)
{
    return r[0] < sw.Model().type.PortNum && SimVlanInRange(Vesk::GetBE16(r.data() + 1));
}

// Here the port byte may also name a trunk group, so the bound is ports plus trunk groups.
bool PortSecurityAcceptable(const TSimSwitch& sw, const TSimRecord& r) { return r[0] < sw.Model().PortAndTrunkNum(); }

// Only the 10-byte first form carries a VLAN at bytes 8 and 9; the 8-byte second form is checked
// on its member mask alone. Any member bit outside the model's port mask refuses the record.
bool MultiFilterAcceptable(const TSimSwitch& sw, const TSimRecord& r)
{
    const bool vlanOk = r.size() < 10 || SimVlanInRange(Vesk::GetBE16(r.data() + 8));
    return (Vesk::GetBE32(r.data()) & ~SimPortMask(sw.Model().type.PortNum)) == 0 && vlanOk;
}

// Both multicast forms share this reply: four zero bytes and the available-port mask as a prefix,
// then the records paged at 128 rows.
void HandleMultiFilterGet(TSimTable S::*table, TSimSwitch& sw, TSimReplySink& out)
{
    S& s = sw.State<S>();
    ReplyPages(out, s.*table, TSimPayload().Zeros(4).BE32(s.availablePorts).Take(), kPageRows);
}

// The reply is 5 bytes: the aging time as BE32, then the flush byte.
void HandleAgingGet(TSimSwitch& sw, const TSimRequest&, TSimReplySink& out)
{
    const S& s = sw.State<S>();
    out.Ok(TSimPayload().BE32(s.agingTime).U8(s.autoFlush));
}

void HandleAgingSet(TSimSwitch& sw, const TSimRequest& request, TSimReplySink& out)
{
    // A request shorter than 5 bytes is refused before anything is read. Bytes past the fifth are
    // ignored.
    if (request.size < 5) {
        out.Ack(kSimRefused);
        return;
    }
    S& s = sw.State<S>();
    s.agingTime = Vesk::GetBE32(request.payload);
    s.autoFlush = request.payload[4];
    out.Ack();
}

constexpr u32 kNeedsLogin = kSimNeedsLogin;

// The Add record sizes match the builders below: MAC 6, filter 2 + 6 = 8, static 1 + 2 + 6 = 9,
// port security 1 + 6 = 7, multicast 4 + 4 + 2 = 10, second form 4 + 4 = 8.
const TSimRegistrar registrar{
    {0x0805, SimListGet<S>(&S::blacklist, kPageRows), kNeedsLogin, 4},
    {0x0806, SimListAdd<S>(&S::blacklist, 6), kNeedsLogin, 4},
    {0x0807, SimListDel<S>(&S::blacklist, 6), kNeedsLogin, 4},
    {0x0810, SimListGet<S>(&S::filters, kPageRows), kNeedsLogin, 4},
    {0x0811, SimListAdd<S>(&S::filters, 8, &FilterAcceptable), kNeedsLogin, 4},
    {0x0812, SimListDel<S>(&S::filters, 8), kNeedsLogin, 4},
    {0x0813, SimListGet<S>(&S::statics, kPageRows), kNeedsLogin, 4},
    {0x0814, SimListAdd<S>(&S::statics, 9, &StaticAcceptable), kNeedsLogin, 4},
    {0x0815, SimListDel<S>(&S::statics, 9), kNeedsLogin, 4},
    // A port security entry is known by its address.
    {0x0802, SimListGet<S>(&S::portSecurity, kPageRows), kNeedsLogin, 4},
    {0x0803, SimListAdd<S>(&S::portSecurity, 7, &PortSecurityAcceptable, 1, 6), kNeedsLogin, 4},
    {0x0804, SimListDel<S>(&S::portSecurity, 6, 1), kNeedsLogin, 4},
    {0x0819, [](TSimSwitch& sw, const TSimRequest&, TSimReplySink& out) { HandleMultiFilterGet(&S::multiFilters, sw, out); },
     kNeedsLogin, 8},
    {0x081A, SimListAdd<S>(&S::multiFilters, 10, &MultiFilterAcceptable), kNeedsLogin, 4},
    {0x081B, SimListDel<S>(&S::multiFilters, 10), kNeedsLogin, 4},
    {0x081C, [](TSimSwitch& sw, const TSimRequest&, TSimReplySink& out) { HandleMultiFilterGet(&S::multiFilters2, sw, out); },
     kNeedsLogin, 8},
    {0x081D, SimListAdd<S>(&S::multiFilters2, 8, &MultiFilterAcceptable), kNeedsLogin, 4},
    {0x081E, SimListDel<S>(&S::multiFilters2, 8), kNeedsLogin, 4},
    {0x080C, &HandleAgingGet, kNeedsLogin, 5},
    {0x080D, &HandleAgingSet, kNeedsLogin, 4},
};

} // namespace

TSimRecord SimMacRecord(u64 mac) { return TSimPayload().Mac(MacFrom(mac)).Take(); }
TSimRecord SimFilterRecord(u16 vlan, u64 mac) { return TSimPayload().BE16(vlan).Mac(MacFrom(mac)).Take(); }
TSimRecord SimStaticRecord(u8 port, u16 vlan, u64 mac)
{
    return TSimPayload().U8(port).BE16(vlan).Mac(MacFrom(mac)).Take();
}
TSimRecord SimPortSecurityRecord(u8 port, u64 mac) { return TSimPayload().U8(port).Mac(MacFrom(mac)).Take(); }
TSimRecord SimMultiFilterRecord(u32 members, u32 group, u16 vlan)
{
    return TSimPayload().BE32(members).BE32(group).BE16(vlan).Take();
}
TSimRecord SimMultiFilter2Record(u32 members, u32 group) { return TSimPayload().BE32(members).BE32(group).Take(); }

TSimSecurityListsState::TSimSecurityListsState(TSimSwitch& sw)
{
    // Both counts are raised to at least 1 so that the modulo operations below never divide by
    // zero on a model reporting no ports.
    const i32 ports = std::max<i32>(sw.Model().type.PortNum, 1);
    const i32 portsAndTrunks = std::max<i32>(sw.Model().PortAndTrunkNum(), 1);
    availablePorts = SimPortMask(ports);
    // More than a page each, so a fresh switch already answers in pages.
    for (u32 i = 0; i < kPageRows + 3; ++i) {
        // The addresses run from 02:BB:00:00:00:00 up to ...:82 for i = 130, so every row's MAC is
        // distinct.
        const u64 mac = 0x02BB00000000ull + i;
        blacklist.rows.push_back(SimMacRecord(mac));
        // VLANs cycle through 1 to 16 here, 1 to 8 for statics and 1 to 4 for multicast. All of
        // them stay in the low range that SimVlanInRange is asked about.
        filters.rows.push_back(SimFilterRecord(static_cast<u16>(1 + i % 16), mac));
        statics.rows.push_back(SimStaticRecord(static_cast<u8>(i % static_cast<u32>(ports)), static_cast<u16>(1 + i % 8), mac));
        portSecurity.rows.push_back(SimPortSecurityRecord(static_cast<u8>(i % static_cast<u32>(portsAndTrunks)), mac));
        const u32 group = 0xEF010000u + i; // 239.1.x.y
        // Masking with availablePorts keeps each member set within the ports that
        // MultiFilterAcceptable allows. For example, i = 3 gives 16, which is kept only when the
        // model has a fifth port.
        const u32 members = (i * 5u + 1u) & availablePorts;
        multiFilters.rows.push_back(SimMultiFilterRecord(members, group, static_cast<u16>(1 + i % 4)));
        multiFilters2.rows.push_back(SimMultiFilter2Record(members, group));
    }
}

} // namespace VeskSim
