// "SnmpGet"/"SnmpSet", "SnmpCommunityGet"/"SnmpCommunitySet", "SnmpTrapGet"/
// "SnmpTrapAdd"/"SnmpTrapDel", "SnmpUserGet"/"SnmpUserAdd"/"SnmpUserDel",
// "SnmpGroupGet"/"SnmpGroupAdd"/"SnmpGroupDel", "SnmpAccessGet"/"SnmpAccessAdd"/
// "SnmpAccessDel", "SnmpMibviewGet"/"SnmpMibviewAdd"/"SnmpMibviewDel",
// "SnmpContextGet"/"SnmpContextSet".
#include "tests/sim/SimSnmp.h"

#include "tests/sim/SimPayload.h"

#include <algorithm>

namespace VeskSim {

namespace {

using S = TSimSnmpState;

// A community record is a 32-byte name followed by one privilege byte.
constexpr std::size_t kCommunityRecord = 33;
// A user record is three 32-byte texts: name, authentication password and privacy password.
constexpr std::size_t kUserRecord = 96;
constexpr std::size_t kName = 33;

// Names of the group, access and view records as the switch keeps them:
// at most 32 characters and a NUL.
TSimPayload& Name(TSimPayload& p, const std::string& text) { return p.Text(text.substr(0, kName - 1), kName); }

// Page-set types 3 and 4 take version values 0 to 2, and other models take 0 or 1. For example, a
// request carrying 2 on a type 2 model is refused.
u8 VersionLimit(const TSimSwitch& sw)
{
    const i32 type = sw.Model().type.Type;
    return type == 3 || type == 4 ? 3 : 2;
}

void HandleVersionGet(TSimSwitch& sw, const TSimRequest&, TSimReplySink& out) { out.Ok({sw.State<S>().version}); }

void HandleVersionSet(TSimSwitch& sw, const TSimRequest& request, TSimReplySink& out)
{
    // An empty request is refused before payload[0] is read.
    if (request.size < 1 || request.payload[0] >= VersionLimit(sw))
        return out.Ack(kSimRefused);
    sw.State<S>().version = request.payload[0];
    out.Ack();
}

// Each slot gives 33 bytes, and the slot count comes from the model, so the reply has the exact
// length HandleCommunitySet demands.
void HandleCommunityGet(TSimSwitch& sw, const TSimRequest&, TSimReplySink& out)
{
    TSimPayload p;
    for (const TSimSnmpCommunity& c : sw.State<S>().communities)
        p.Text(c.community, 32).U8(c.privilege);
    out.Ok(p);
}

// Taken only whole: one record per slot, every privilege 0 or 1.
void HandleCommunitySet(TSimSwitch& sw, const TSimRequest& request, TSimReplySink& out)
{
    S& s = sw.State<S>();
    // With 2 slots the request must be exactly 66 bytes. The privileges are all checked in a first
    // pass, so a refused request leaves every slot as it was.
    if (request.size != kCommunityRecord * s.communities.size())
        return out.Ack(kSimRefused);
    for (std::size_t i = 0; i < s.communities.size(); ++i)
        if (request.payload[kCommunityRecord * i + 32] > 1)
            return out.Ack(kSimRefused);
    for (std::size_t i = 0; i < s.communities.size(); ++i) {
        const u8* r = request.payload + kCommunityRecord * i;
        s.communities[i] = {SimText(r, 32), r[32]};
    }
    out.Ack();
}

// A trap record is 37 bytes: server at bytes 0 to 3, community at 4 to 35, version at 36. It is
// taken only with a nonzero server, a community that does not begin with NUL, and version 0 or 1.
bool TrapAcceptable(const TSimSwitch&, const TSimRecord& r)
{
    return Vesk::GetBE32(r.data()) != 0 && r[4] != 0 && r[36] <= 1;
}

void HandleUserGet(TSimSwitch& sw, const TSimRequest&, TSimReplySink& out)
{
    // Each user gives 34 bytes: the name and two flags saying whether each password is set. The
    // passwords themselves never leave the switch.
    TSimPayload p;
    for (const TSimSnmpUser& u : sw.State<S>().users)
        p.Text(u.name, 32).Bool(!u.authPassword.empty()).Bool(!u.privPassword.empty());
    // A switch without users still answers one byte: the reply is never empty.
    if (sw.State<S>().users.empty())
        p.U8(0);
    out.Ok(p);
}

// This reads three 32-byte fields at offsets 0, 32 and 64. Callers must first make sure the
// request holds 96 bytes.
TSimSnmpUser UserOf(const u8* r) { return {SimText(r, 32), SimText(r + 32, 32), SimText(r + 64, 32)}; }

void HandleUserAdd(TSimSwitch& sw, const TSimRequest& request, TSimReplySink& out)
{
    S& s = sw.State<S>();
    // Requests longer than 96 bytes are accepted, and the extra bytes are ignored.
    if (request.size < kUserRecord)
        return out.Ack(kSimRefused);
    TSimSnmpUser user = UserOf(request.payload);
    const bool known = std::any_of(s.users.begin(), s.users.end(), [&](const TSimSnmpUser& u) { return u.name == user.name; });
    // The request is refused for an empty name, a name already present, or a privacy password
    // given without an authentication password.
    if (user.name.empty() || known || (user.authPassword.empty() && !user.privPassword.empty()))
        return out.Ack(kSimRefused);
    s.users.push_back(std::move(user));
    out.Ack();
}

// The switch deletes a user only when the request names it with its passwords.
void HandleUserDel(TSimSwitch& sw, const TSimRequest& request, TSimReplySink& out)
{
    if (request.size < kUserRecord)
        return out.Ack(kSimRefused);
    const TSimSnmpUser user = UserOf(request.payload);
    // Only an entry equal in all three fields is removed. Add keeps names unique, so at most one
    // matches.
    const bool removed = std::erase_if(sw.State<S>().users, [&](const TSimSnmpUser& u) {
        return u.name == user.name && u.authPassword == user.authPassword && u.privPassword == user.privPassword;
    }) != 0;
    out.Ack(removed ? 0 : kSimRefused);
}

// The group reply ends with one byte after the records.
void HandleGroupGet(TSimSwitch& sw, const TSimRequest&, TSimReplySink& out)
{
    // The group records are concatenated at 66 bytes each; the trailing zero byte comes after
    // them.
    TSimPayload p;
    for (const TSimRecord& r : sw.State<S>().groups.rows)
        p.Bytes(r.data(), r.size());
    out.Ok(p.U8(0));
}

// A first byte of NUL means an empty name, so group, access and view records without a name are
// refused.
bool NamedRecord(const TSimSwitch&, const TSimRecord& r) { return r[0] != 0; }

void HandleContextGet(TSimSwitch& sw, const TSimRequest&, TSimReplySink& out)
{
    TSimPayload p;
    out.Ok(Name(p, sw.State<S>().context));
}

void HandleContextSet(TSimSwitch& sw, const TSimRequest& request, TSimReplySink& out)
{
    // The request must hold at least 33 bytes. The name is taken from those 33 bytes, and anything
    // after them is ignored.
    if (request.size < kName)
        return out.Ack(kSimRefused);
    sw.State<S>().context = SimText(request.payload, kName);
    out.Ack();
}

// The Add sizes equal the builders' records: trap 4 + 32 + 1 = 37, group 33 + 33 = 66, access 33 +
// 33 + 4 + 4 + 33 × 3 = 173, view 33 + 33 + 4 = 70.
const TSimRegistrar registrar{
    {0x0700, &HandleVersionGet, kSimNeedsLogin, 1},
    {0x0701, &HandleVersionSet, kSimNeedsLogin, 4},
    {0x0702, &HandleCommunityGet, kSimNeedsLogin, 4},
    {0x0703, &HandleCommunitySet, kSimNeedsLogin, 4},
    {0x0704, &HandleUserGet, kSimNeedsLogin, 4},
    {0x0705, &HandleUserAdd, kSimNeedsLogin, 4},
    {0x0706, &HandleUserDel, kSimNeedsLogin, 4},
    {0x0707, SimListGet<S>(&S::traps, 0), kSimNeedsLogin, 4},
    {0x0708, SimListAdd<S>(&S::traps, 37, &TrapAcceptable), kSimNeedsLogin, 4},
    {0x0709, SimListDel<S>(&S::traps, 4), kSimNeedsLogin, 4},
    {0x070A, &HandleContextGet, kSimNeedsLogin, 33},
    {0x070B, &HandleContextSet, kSimNeedsLogin, 4},
    {0x070C, &HandleGroupGet, kSimNeedsLogin, 4},
    {0x070D, SimListAdd<S>(&S::groups, 66, &NamedRecord), kSimNeedsLogin, 4},
    {0x070E, SimListDel<S>(&S::groups, 66), kSimNeedsLogin, 4},
    {0x070F, SimListGet<S>(&S::access, 0, 0), kSimNeedsLogin, 4},
    {0x0710, SimListAdd<S>(&S::access, 173, &NamedRecord), kSimNeedsLogin, 4},
    {0x0711, SimListDel<S>(&S::access, 173), kSimNeedsLogin, 4},
    {0x0712, SimListGet<S>(&S::mibviews, 0, 0), kSimNeedsLogin, 4},
    {0x0713, SimListAdd<S>(&S::mibviews, 70, &NamedRecord), kSimNeedsLogin, 4},
    {0x0714, SimListDel<S>(&S::mibviews, 70), kSimNeedsLogin, 4},
};

} // namespace

TSimRecord SimTrapRecord(u32 server, const std::string& community, u8 version)
{
    return TSimPayload().BE32(server).Text(community, 32).U8(version).Take();
}

TSimRecord SimGroupRecord(const std::string& securityName, const std::string& group)
{
    TSimPayload p;
    Name(p, securityName);
    return Name(p, group).Take();
}

// Two LE32 words sit between the prefix and the three view names, so their bytes come in the
// reverse order from the BE fields elsewhere.
TSimRecord SimAccessRecord(const std::string& group, const std::string& prefix, u32 level, u32 match,
                           const std::string& readView, const std::string& writeView, const std::string& notifyView)
{
    TSimPayload p;
    Name(p, group);
    Name(p, prefix).LE32(level).LE32(match);
    Name(p, readView);
    Name(p, writeView);
    return Name(p, notifyView).Take();
}

TSimRecord SimMibviewRecord(const std::string& view, const std::string& subtree, u32 type)
{
    TSimPayload p;
    Name(p, view);
    return Name(p, subtree).LE32(type).Take();
}

TSimSnmpState::TSimSnmpState(TSimSwitch& sw) : context("switch")
{
    // There is one slot per SNMP community of the model, with a negative count treated as none.
    // Only the first two slots, if present, get a name and privilege.
    communities.resize(static_cast<std::size_t>(std::max<i32>(sw.Model().type.SnmpCommunityNum, 0)));
    if (!communities.empty())
        communities[0] = {"public", 0};
    if (communities.size() > 1)
        communities[1] = {"private", 1};
    traps.rows.push_back(SimTrapRecord(0xC0A80164, "public", 0));
    traps.rows.push_back(SimTrapRecord(0xC0A80165, "traps", 1));
    // One user has no passwords and the other has both, so a fresh switch's UserGet already shows
    // both flag states.
    users.push_back({"observer", "", ""});
    users.push_back({"operator", "auth-secret-1", "priv-secret-1"});
    // The starting rows fit together: the groups name the two users, the access rows name those
    // groups, and every view they use is the "all" view defined below.
    groups.rows.push_back(SimGroupRecord("observer", "readers"));
    groups.rows.push_back(SimGroupRecord("operator", "writers"));
    access.rows.push_back(SimAccessRecord("readers", "", 0, 1, "all", "", "all"));
    access.rows.push_back(SimAccessRecord("writers", "ctx", 3, 2, "all", "all", "all"));
    mibviews.rows.push_back(SimMibviewRecord("all", "1", 1));
    mibviews.rows.push_back(SimMibviewRecord("all", "1.3.6.1.6.3", 0));
}

} // namespace VeskSim
