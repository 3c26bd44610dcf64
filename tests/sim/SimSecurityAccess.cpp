// "RadiusGet"/"RadiusSet", "8021xPortGet"/"8021xPortSet", the ACL Get, Add
// and Del, and "IPsecGet"/"IPsecSet" of the simulated switch.
#include "tests/sim/SimSecurityAccess.h"

#include <algorithm>

namespace VeskSim {

// Every port starts in mode 1. That value lies inside the 0 to 3 range that HandlePortAuthSet
// accepts, so a Get reply written straight back is taken.
TSimPortAuthState::TSimPortAuthState(TSimSwitch& sw) : modes(SimPorts(sw), 1) {}

// Rules of groups 1 to 5 that permit or deny IPv4 TCP traffic to one port
// each, from 10.0.i.0/24.
TSimAclState::TSimAclState()
{
    // Each of the 70 rules is built field by field into exactly 28 bytes, which is the size of
    // TSimAclRule. Byte 24 is left zero, as TakeRule requires. The last two bytes, 1000 + i,
    // differ for every rule, so no two starting rules are equal and Add's duplicate check never
    // meets a clash among them.
    for (std::size_t i = 0; i < kInitialRules; ++i) {
        TSimPayload p;
        p.U8(static_cast<u8>(1 + i % 5)).U8(i % 3 ? 1 : 0).U8(0).U8(0).BE16(static_cast<u16>(1 + i % 4));
        p.BE16(0x0800).BE32(0x0A000000u | static_cast<u32>(i) << 8).BE32(0xFFFFFF00).BE32(0).BE32(0);
        p.U8(0).U8(6).BE16(static_cast<u16>(1000 + i));
        TSimAclRule rule{};
        std::copy(p.Data().begin(), p.Data().end(), rule.begin());
        rules.push_back(rule);
    }
}

// There is one zero slot per secure IP of the model. A model without secure IPs gets an empty
// vector, and HandleSecureIpSet then refuses every request.
TSimSecureIpState::TSimSecureIpState(TSimSwitch& sw) : addresses(SimSecureIps(sw), 0) {}

namespace {

// 1 + 4 + 2 + 2 + 32 + 32 + 2 + 2 + 2 + 2 + 1 + 4 = 86, which is the layout that HandleRadiusGet
// writes and HandleRadiusSet reads.
constexpr std::size_t kRadiusSize = 86;
constexpr std::size_t kText = 32;

// The reader always advances by the full 32 bytes, so the fields after the text stay aligned. The
// string stops at the first NUL, or keeps all 32 bytes when there is none.
std::string TextField(Vesk::TPayloadReader& r)
{
    u8 field[kText];
    r.Bytes(field, kText);
    const u8* end = std::find(field, field + kText, u8{0});
    return std::string(static_cast<const u8*>(field), end);
}

// The field order is the same one HandleRadiusSet reads, so a Get reply sent back as a Set carries
// the same values.
void HandleRadiusGet(TSimSwitch& sw, const TSimRequest&, TSimReplySink& out)
{
    const TSimRadiusState& s = sw.State<TSimRadiusState>();
    TSimPayload p;
    p.U8(s.enabled).BE32(s.server).BE16(s.serverPort).BE16(s.accountingPort);
    p.Text(s.sharedKey, kText).Text(s.nasIdentifier, kText);
    p.BE16(s.quietPeriod).BE16(s.txPeriod).BE16(s.supplicantTimeout).BE16(s.serverTimeout);
    p.U8(s.maxRequests).BE32(s.reauthPeriod);
    out.Ok(p);
}

void HandleRadiusSet(TSimSwitch& sw, const TSimRequest& request, TSimReplySink& out)
{
    // Only an exact 86-byte request is taken. The check runs before any field is read, so a wrong
    // length leaves every setting as it was.
    if (request.size != kRadiusSize)
        return out.Ack(kSimBadRequest);
    TSimRadiusState& s = sw.State<TSimRadiusState>();
    auto r = request.Reader();
    s.enabled = r.U8();
    s.server = r.BE32();
    s.serverPort = r.BE16();
    s.accountingPort = r.BE16();
    s.sharedKey = TextField(r);
    s.nasIdentifier = TextField(r);
    s.quietPeriod = r.BE16();
    s.txPeriod = r.BE16();
    s.supplicantTimeout = r.BE16();
    s.serverTimeout = r.BE16();
    s.maxRequests = r.U8();
    s.reauthPeriod = r.BE32();
    out.Ack();
}

void HandlePortAuthGet(TSimSwitch& sw, const TSimRequest&, TSimReplySink& out)
{
    const std::vector<u8>& modes = sw.State<TSimPortAuthState>().modes;
    out.Ok(modes);
}

void HandlePortAuthSet(TSimSwitch& sw, const TSimRequest& request, TSimReplySink& out)
{
    std::vector<u8>& modes = sw.State<TSimPortAuthState>().modes;
    // All bytes are checked before assign, so one mode above 3 refuses the whole request and no
    // port changes.
    if (request.size != modes.size() || std::any_of(request.payload, request.payload + request.size,
                                                    [](u8 mode) { return mode > 3; }))
        return out.Ack(kSimBadRequest);
    modes.assign(request.payload, request.payload + request.size);
    out.Ack();
}

void HandleAclGet(TSimSwitch& sw, const TSimRequest&, TSimReplySink& out)
{
    const TSimAclState& s = sw.State<TSimAclState>();
    // The rules are concatenated in stored order and handed to Pages together with the 28-byte
    // record size, 32 rows per page and four zero bytes.
    std::vector<u8> records;
    for (const TSimAclRule& rule : s.rules)
        records.insert(records.end(), rule.begin(), rule.end());
    out.Pages(records, sizeof(TSimAclRule), TSimAclState::kPageRows, std::vector<u8>(4, 0));
}

// The switch keeps byte 24 as zero whatever a request carries there.
bool TakeRule(const TSimRequest& request, TSimAclRule& rule)
{
    if (request.size != rule.size())
        return false;
    std::copy(request.payload, request.payload + rule.size(), rule.begin());
    // The stored rule carries a zero here whatever the request held, so Add and Del compare rules
    // with byte 24 ignored. For example, a Del whose byte 24 is 5 still removes the matching rule.
    rule[24] = 0;
    return true;
}

void HandleAclAdd(TSimSwitch& sw, const TSimRequest& request, TSimReplySink& out)
{
    TSimAclState& s = sw.State<TSimAclState>();
    TSimAclRule rule{};
    // A wrong length and a full table of 256 rules both give kSimBadRequest, while an exact
    // duplicate gets kSimAclNoSuchRule.
    if (!TakeRule(request, rule) || s.rules.size() >= TSimAclState::kCapacity)
        return out.Ack(kSimBadRequest);
    if (std::find(s.rules.begin(), s.rules.end(), rule) != s.rules.end())
        return out.Ack(kSimAclNoSuchRule);
    s.rules.push_back(rule);
    out.Ack();
}

void HandleAclDel(TSimSwitch& sw, const TSimRequest& request, TSimReplySink& out)
{
    TSimAclState& s = sw.State<TSimAclState>();
    TSimAclRule rule{};
    if (!TakeRule(request, rule))
        return out.Ack(kSimBadRequest);
    // Only the first equal rule is erased. Add refuses duplicates, so at most one can match.
    auto it = std::find(s.rules.begin(), s.rules.end(), rule);
    if (it == s.rules.end())
        return out.Ack(kSimAclNoSuchRule);
    s.rules.erase(it);
    out.Ack();
}

void HandleSecureIpGet(TSimSwitch& sw, const TSimRequest&, TSimReplySink& out)
{
    const TSimSecureIpState& s = sw.State<TSimSecureIpState>();
    TSimPayload p;
    // The reply holds 5 bytes plus 4 per slot, the same layout HandleSecureIpSet reads.
    p.U8(s.enabled).BE32(s.mask);
    for (const u32 address : s.addresses)
        p.BE32(address);
    out.Ok(p);
}

void HandleSecureIpSet(TSimSwitch& sw, const TSimRequest& request, TSimReplySink& out)
{
    TSimSecureIpState& s = sw.State<TSimSecureIpState>();
    // The length must be exactly 5 + 4 per slot; for example, 4 slots need 21 bytes.
    if (s.addresses.empty() || request.size != 5 + 4 * s.addresses.size())
        return out.Ack(kSimBadRequest);
    auto r = request.Reader();
    s.enabled = r.U8();
    s.mask = r.BE32();
    for (u32& address : s.addresses)
        address = r.BE32();
    out.Ack();
}

const TSimRegistrar registrar{
    {0x0800, &HandleSecureIpGet, kSimNeedsLogin, 5},
    {0x0801, &HandleSecureIpSet, kSimNeedsLogin, 4},
    {0x0808, &HandleRadiusGet, kSimNeedsLogin, kRadiusSize},
    {0x0809, &HandleRadiusSet, kSimNeedsLogin, 4},
    {0x080A, &HandlePortAuthGet, kSimNeedsLogin, 1},
    {0x080B, &HandlePortAuthSet, kSimNeedsLogin, 4},
    {0x0816, &HandleAclGet, kSimNeedsLogin, 4},
    {0x0817, &HandleAclAdd, kSimNeedsLogin, 4},
    {0x0818, &HandleAclDel, kSimNeedsLogin, 4},
};

} // namespace

} // namespace VeskSim
