// "VlanGet"/"VlanSet", "Vlan8021qGet"/"Vlan8021qSet", "Vlan8021qPortGet"/
// "Vlan8021qPortSet", "VlanPortGet"/"VlanPortAdd"/"VlanPortEdit"/"VlanPortDel".
#include "tests/sim/SimVlan.h"

#include "tests/sim/SimPayload.h"

namespace VeskSim {

namespace {

using S = TSimVlanState;

// These are the rows per 802.1Q table Get page. The factory table of 148 VLANs plus the VLAN 0 row
// makes 149 rows, which take two pages of 128 and 21.
constexpr std::size_t kVlanPageRows = 128;
// These are the port groups per list page; the constructor's 40 groups take two pages.
constexpr std::size_t kGroupPageRows = 32;
// A record is a 2-byte VLAN, 4 bytes of members and a 16-byte name.
constexpr std::size_t kGroupRecord = 22;


void HandleModeGet(TSimSwitch& sw, const TSimRequest&, TSimReplySink& out) { out.Ok({sw.State<S>().mode}); }

void HandleModeSet(TSimSwitch& sw, const TSimRequest& request, TSimReplySink& out)
{
    // Empty payloads are refused, as are modes above 2.
    if (request.size < 1 || request.payload[0] > 2)
        return out.Ack(kSimRefused);
    sw.State<S>().mode = request.payload[0];
    out.Ack();
}

void Handle8021qGet(TSimSwitch& sw, const TSimRequest&, TSimReplySink& out)
{
    const S& s = sw.State<S>();
    out.Ok(TSimPayload().U8(s.gvrp).BE16(s.managementVlan));
}

void Handle8021qSet(TSimSwitch& sw, const TSimRequest& request, TSimReplySink& out)
{
    if (request.size < 3)
        return out.Ack(kSimRefused);
    const u16 vlan = Vesk::GetBE16(request.payload + 1);
    // 0 is taken, as well as any VLAN in range.
    if (vlan != 0 && !SimVlanInRange(vlan))
        return out.Ack(kSimRefused);
    S& s = sw.State<S>();
    // Any non-zero GVRP byte is stored as 1.
    s.gvrp = request.payload[0] ? 1 : 0;
    s.managementVlan = vlan;
    out.Ack();
}

// The table as the switch reports it: the hybrid ports in a record of VLAN 0
// first, then every VLAN in ascending order.
void HandleVlanTableGet(TSimSwitch& sw, const TSimRequest&, TSimReplySink& out)
{
    S& s = sw.State<S>();
    std::vector<TSimRecord> rows;
    rows.reserve(s.vlans.size() + 1);
    // The VLAN 0 row carries the hybrid mask in the untagged field. Every row is 10 bytes, and
    // std::map yields the VLANs in ascending order.
    rows.push_back(TSimPayload().BE16(0).BE32(s.hybridPorts).BE32(0).Take());
    for (const auto& [vlan, members] : s.vlans)
        rows.push_back(TSimPayload().BE16(vlan).BE32(members.untagged).BE32(members.tagged).Take());
    ReplyPages(out, rows, s.vlanPageFault, std::vector<u8>(4, 0), kVlanPageRows);
}

struct TPortGroup {
    u8 port = 0;
    u8 linkType = 0;
    u16 untagged = 0;
    std::vector<u16> tagged;
};

// Reads the word list into port groups; false for a malformed list or a
// port, link type or VLAN the switch does not have.
bool ReadPortGroups(const TSimSwitch& sw, const TSimRequest& request, std::vector<TPortGroup>& groups)
{
    const std::size_t words = request.size / 2;
    if (words == 0 || request.size % 2 != 0)
        return false;
    std::size_t i = 0;
    // A group is a head word (port in the high byte, link type in the low), the untagged VLAN,
    // then the tagged VLANs ended by a 0 word. For example, 0x0302 0x000A 0x0014 0x0000 is port 3,
    // link type 2, untagged 10, tagged 20.
    while (i < words) {
        // Three words is the shortest group: the head, the untagged VLAN and the terminating 0.
        if (i + 3 > words)
            return false;
        TPortGroup g;
        const u16 head = Vesk::GetBE16(request.payload + 2 * i);
        g.port = static_cast<u8>(head >> 8);
        g.linkType = static_cast<u8>(head);
        g.untagged = Vesk::GetBE16(request.payload + 2 * (i + 1));
        i += 2;
        for (;; ++i) {
            // A list that ends before a 0 word is refused.
            if (i >= words)
                return false;
            const u16 word = Vesk::GetBE16(request.payload + 2 * i);
            if (word == 0)
                break;
            if (!SimVlanInRange(word))
                return false;
            g.tagged.push_back(word);
        }
        ++i;
        // Ports and trunk groups alike, as far as a 32-bit mask names them.
        const i32 positions = sw.Model().type.PortNum + sw.Model().type.TrunkGroupNum;
        if (g.port >= positions || g.port >= 32 || g.linkType > 2 || !SimVlanInRange(g.untagged))
            return false;
        groups.push_back(std::move(g));
    }
    return true;
}

// Each group replaces its port's memberships.
void HandleVlanTableSet(TSimSwitch& sw, const TSimRequest& request, TSimReplySink& out)
{
    std::vector<TPortGroup> groups;
    // Every group is read and checked before any is applied, so a refused request changes nothing.
    if (!ReadPortGroups(sw, request, groups))
        return out.Ack(kSimRefused);
    S& s = sw.State<S>();
    for (const TPortGroup& g : groups) {
        const u32 bit = 1u << g.port;
        // The port first leaves every VLAN, so the group replaces its memberships; a later group
        // for the same port wins.
        for (auto& [vlan, members] : s.vlans) {
            members.untagged &= ~bit;
            members.tagged &= ~bit;
        }
        // operator[] creates any VLAN the table lacks.
        s.vlans[g.untagged].untagged |= bit;
        for (u16 vlan : g.tagged)
            s.vlans[vlan].tagged |= bit;
        // Link type 2 makes the port hybrid, while 0 and 1 clear it.
        s.hybridPorts = g.linkType == 2 ? s.hybridPorts | bit : s.hybridPorts & ~bit;
    }
    // VLANs left without members are dropped; VLAN 1 is always kept, even when empty.
    std::erase_if(s.vlans, [](const auto& v) { return v.first != 1 && v.second.untagged == 0 && v.second.tagged == 0; });
    out.Ack();
}

bool GroupAcceptable(const TSimSwitch& sw, const TSimRecord& r)
{
    // Members must be among the model's ports, and byte 6, the name's first byte, must not be 0.
    return SimVlanInRange(Vesk::GetBE16(r.data())) && (Vesk::GetBE32(r.data() + 2) & ~SimPortMask(sw.Model().type.PortNum)) == 0 &&
           r[6] != 0;
}

// An Edit replaces the group of the same VLAN id.
void HandleGroupEdit(TSimSwitch& sw, const TSimRequest& request, TSimReplySink& out)
{
    TSimRecord record;
    if (!TakeRecord(request, kGroupRecord, record) || !GroupAcceptable(sw, record))
        return out.Ack(kSimRefused);
    TSimTable& table = sw.State<S>().portGroups;
    const std::size_t at = table.Find(record.data(), 2);
    // An Edit of a VLAN id not in the list is refused rather than added.
    if (at == TSimTable::npos)
        return out.Ack(kSimRefused);
    table.rows[at] = record;
    out.Ack();
}

const TSimRegistrar registrar{
    {0x0400, &HandleModeGet, kSimNeedsLogin, 1},
    {0x0401, &HandleModeSet, kSimNeedsLogin, 4},
    {0x0402, SimListGet<S>(&S::portGroups, kGroupPageRows), kSimNeedsLogin, 4},
    {0x0403, SimListAdd<S>(&S::portGroups, kGroupRecord, &GroupAcceptable, 0, 2), kSimNeedsLogin, 4},
    {0x0404, &HandleGroupEdit, kSimNeedsLogin, 4},
    {0x0405, SimListDel<S>(&S::portGroups, 2), kSimNeedsLogin, 4},
    {0x0406, &Handle8021qGet, kSimNeedsLogin, 3},
    {0x0407, &Handle8021qSet, kSimNeedsLogin, 4},
    {0x0408, &HandleVlanTableGet, kSimNeedsLogin, 4},
    {0x0409, &HandleVlanTableSet, kSimNeedsLogin, 4},
};

} // namespace

TSimRecord SimPortGroupRecord(u16 vlan, u32 members, const std::string& name)
{
    return TSimPayload().BE16(vlan).BE32(members).Text(name, 16).Take();
}

void TSimVlanState::FillVlans(std::size_t count, i32 ports)
{
    vlans.clear();
    const u32 all = SimPortMask(ports);
    // portCount is at least 1, so i % portCount does not divide by zero on a model without ports.
    const u32 portCount = static_cast<u32>(std::max<i32>(ports, 1));
    for (std::size_t i = 1; i <= count && i <= 4094; ++i) {
        const u16 vlan = static_cast<u16>(i);
        // With 8 ports, VLAN 10 is tagged on port index 2.
        vlans[vlan] = vlan == 1 ? TSimVlanMembers{all, 0} : TSimVlanMembers{0, 1u << (i % portCount)};
    }
}

TSimVlanState::TSimVlanState(TSimSwitch& sw)
{
    const i32 ports = sw.Model().type.PortNum;
    FillVlans(kVlanPageRows + 20, ports);
    for (u16 i = 1; i <= kGroupPageRows + 8; ++i)
        portGroups.rows.push_back(SimPortGroupRecord(i, SimPortMask(ports) & (0x3u << (i % 8)), "group" + std::to_string(i)));
}

} // namespace VeskSim
