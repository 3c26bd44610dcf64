/*
 * Implements the simulated switch, the models it can be built from, and the reply sink that frames
 * its answers. Handle decodes the header and logs the request. It drops requests meant for another
 * MAC, except command 0. It then picks a per-switch override or the shared command entry. Next it
 * answers one of three ways: with a forced status, with a not-logged-in refusal, or through the
 * handler. Deliver then runs each reply through the truncate, drop and hold faults. Faults sit in
 * one list in the order they were added, and TakeFault uses up one use of the first match. Held
 * replies wait in m_Held until ReleaseHeld.
 */
#include "tests/sim/SimSwitch.h"

#include "protocol/VeskMd5.h"
#include "protocol/VeskModelFile.h"
#include "protocol/VeskSession.h"

#include <algorithm>
#include <utility>

namespace VeskSim {

namespace {

// Once the request log holds this many datagrams, Record discards the oldest before appending.
constexpr std::size_t kRequestLogSize = 4096;

} // namespace

TSimModel TSimModel::FromText(const std::string& idText, i32 ports, i32 trunkGroups, i32 pageSet)
{
    TSimModel m;
    m.idText = idText;
    // The product id comes from the identification text, and the row is named by that same text.
    m.productId = Vesk::ProductIdOf(idText);
    m.type.Name = idText;
    m.type.PortNum = ports;
    m.type.TrunkGroupNum = trunkGroups;
    m.type.TrunkMemberNum = 4;
    m.type.SmtpRecipientNum = 4;
    m.type.SecureIpNum = 10;
    m.type.SnmpCommunityNum = 4;
    m.type.TagVidNum = 64;
    m.type.Type = pageSet;
    return m;
}

TSimModel TSimModel::FromType(const Vesk::TDeviceType& row)
{
    TSimModel m;
    // A row without ids reports product id 0; idText stays empty, so Register would add the row
    // under an empty text.
    m.productId = row.ids.empty() ? 0 : row.ids.front();
    m.type = row;
    return m;
}

TSimModel TSimModel::FromTypeRow(int row)
{
    const Vesk::TypeVector& types = Vesk::GetTypes();
    // An out-of-range row gives a default-constructed model rather than an error.
    if (row < 0 || static_cast<std::size_t>(row) >= types.size())
        return TSimModel();
    return FromType(types[static_cast<std::size_t>(row)]);
}

int TSimModel::Register() const { return Vesk::AddDeviceType(type, {idText.c_str()}); }

void TSimReplySink::ReplyAs(u16 command, u16 status, const std::vector<u8>& payload)
{
    // The header carries the command, status, payload length and the switch's MAC, and the payload
    // is copied in after kHeaderSize bytes.
    TDatagram d(Vesk::kHeaderSize + payload.size());
    Vesk::EncodeHeader(d.data(), command, status, static_cast<u16>(payload.size()), m_Mac);
    std::copy(payload.begin(), payload.end(), d.begin() + Vesk::kHeaderSize);
    m_Out.push_back(std::move(d));
}

void TSimReplySink::Pages(const std::vector<u8>& records, std::size_t recordSize, std::size_t pageRows,
                          const std::vector<u8>& lead)
{
    const std::size_t pageBytes = recordSize * pageRows;
    // A zero record size or zero page rows sends nothing at all, not even the ending page.
    if (pageBytes == 0)
        return;
    std::size_t at = 0;
    // Example: 5 records of 10 bytes at 2 rows per page send pages of 20, 20 and 10 bytes, and the
    // short third page stops the loop. With 4 records the pages are 20, 20 and 0 bytes, so an
    // empty page ends the table. With no records, a single page holding only `lead` goes out.
    for (;;) {
        const std::size_t take = std::min(pageBytes, records.size() - at);
        std::vector<u8> page(lead);
        page.insert(page.end(), records.begin() + static_cast<std::ptrdiff_t>(at),
                    records.begin() + static_cast<std::ptrdiff_t>(at + take));
        Ok(page);
        at += take;
        if (take < pageBytes)
            return;
    }
}

TSimSwitch::TSimSwitch(const Vesk::TMacAddr& mac, u32 ip, TSimModel model)
    : m_Mac(mac), m_Ip(ip), m_Model(std::move(model))
{
}

TSimSwitch::~TSimSwitch() = default;

void TSimSwitch::SetLoggedIn(u32 peer, bool on)
{
    if (on)
        m_Peers.insert(peer);
    else
        m_Peers.erase(peer);
}

bool TSimSwitch::CredentialMatches(const u8 credential[16]) const
{
    // The user name and the password, each in a zero-filled 16-byte field.
    u8 block[32] = {};
    // Names and passwords longer than 16 bytes are cut to 16. Example: "admin" fills bytes 0..4,
    // bytes 5..15 stay zero, and the password starts at byte 16.
    std::memcpy(block, user.data(), std::min<std::size_t>(user.size(), 16));
    std::memcpy(block + 16, password.data(), std::min<std::size_t>(password.size(), 16));
    Vesk::Md5Context ctx;
    Vesk::Md5Init(ctx);
    Vesk::Md5Update(ctx, block, sizeof block);
    u8 digest[16];
    Vesk::Md5Final(ctx, digest);
    return std::memcmp(digest, credential, 16) == 0;
}

const TSimCommand* TSimSwitch::Lookup(u16 code) const
{
    auto it = m_Overrides.find(code);
    // An override with a null handler hides the command entirely; it does not fall back to the
    // shared table.
    if (it != m_Overrides.end())
        return it->second.handler ? &it->second : nullptr;
    return FindSimCommand(code);
}

void TSimSwitch::Record(const u8* datagram, std::size_t size, u32 sender)
{
    if (m_Requests.size() == kRequestLogSize)
        m_Requests.pop_front();
    m_Requests.push_back(TRecord{sender, TDatagram(datagram, datagram + size)});
}

const TSimSwitch::TRecord* TSimSwitch::LastRequest(u16 command) const
{
    // Walks from the back so the newest matching request wins.
    for (auto it = m_Requests.rbegin(); it != m_Requests.rend(); ++it)
        if (it->Command() == command)
            return &*it;
    return nullptr;
}

std::size_t TSimSwitch::RequestCount(u16 command) const
{
    return static_cast<std::size_t>(std::count_if(m_Requests.begin(), m_Requests.end(),
                                                  [command](const TRecord& r) { return r.Command() == command; }));
}

std::vector<TDatagram> TSimSwitch::Handle(const u8* datagram, std::size_t size, u32 sender)
{
    Vesk::TVeskHeader header;
    // A datagram whose header does not decode is neither logged nor answered.
    if (!datagram || !Vesk::DecodeHeader(datagram, size, sender, header))
        return {};
    // Logging comes before the MAC check, so the log also holds requests addressed to other
    // switches.
    Record(datagram, size, sender);
    // Find reaches every switch; everything else only the one it names.
    if (header.command != 0 && header.mac != m_Mac)
        return {};
    const TSimCommand* command = Lookup(header.command);
    if (!command)
        return {};

    TSimReplySink sink(m_Mac, header.command);
    // The refusal is a run of zero bytes whose length is set by the command entry.
    const std::vector<u8> refusal(command->refusalPayload, 0);
    // The forced status is checked before login, so it replaces the not-logged-in answer and uses
    // one of its counts even for a peer that is not logged in.
    if (const auto forced = TakeFault(TFaultKind::Status, header.command))
        sink.Reply(static_cast<u16>(*forced), refusal);
    else if ((command->flags & kSimNeedsLogin) && !IsLoggedIn(sender))
        sink.Reply(Vesk::kStatusNotLoggedIn, refusal);
    else {
        const TSimRequest request{header.command, header.status, header.mac, sender, header.payload, header.length};
        command->handler(*this, request, sink);
    }
    return Deliver(std::move(sink.m_Out));
}

std::vector<TDatagram> TSimSwitch::Deliver(std::vector<TDatagram> replies)
{
    std::vector<TDatagram> out;
    for (TDatagram& d : replies) {
        // Faults are matched against the command in each reply's own header, which for ReplyAs may
        // differ from the request's command.
        const u16 code = Vesk::GetBE16(d.data());
        // Truncation comes first, so a shortened reply can still be dropped or held. Each kind
        // uses its own fault's count.
        if (const auto cut = TakeFault(TFaultKind::Truncate, code))
            d.resize(std::min(d.size(), Vesk::kHeaderSize + *cut));
        // A dropped reply stops here, so no hold fault is used up for it.
        if (TakeFault(TFaultKind::Drop, code))
            continue;
        if (TakeFault(TFaultKind::Hold, code))
            m_Held.push_back(std::move(d));
        else
            out.push_back(std::move(d));
    }
    return out;
}

std::optional<std::size_t> TSimSwitch::TakeFault(TFaultKind kind, u16 command)
{
    for (auto it = m_Faults.begin(); it != m_Faults.end(); ++it) {
        // A fault matches when its command is kAnyCommand (-1) or equals the code, and the
        // earliest-added match is taken.
        if (it->kind != kind || (it->command != kAnyCommand && it->command != command))
            continue;
        // The value is the status for Status faults, the byte count for Truncate faults, and 0 for
        // Drop and Hold faults. Callers test whether a value is present, not the value itself.
        const std::size_t value = it->value;
        // A kForever count never decreases. The fault is erased only when its count reaches zero,
        // and the function returns at once, so the invalidated iterator is never used.
        if (it->remaining != kForever && --it->remaining == 0)
            m_Faults.erase(it);
        return value;
    }
    return std::nullopt;
}

void TSimSwitch::DropReplies(u32 count, int command)
{
    // A count of 0 adds no fault.
    if (count)
        m_Faults.push_back({TFaultKind::Drop, command, count, 0});
}

void TSimSwitch::HoldReplies(u32 count, int command)
{
    if (count)
        m_Faults.push_back({TFaultKind::Hold, command, count, 0});
}

void TSimSwitch::TruncateReplies(std::size_t payloadBytes, u32 count, int command)
{
    if (count)
        m_Faults.push_back({TFaultKind::Truncate, command, count, payloadBytes});
}

void TSimSwitch::ForceStatus(u16 command, u16 status, u32 count)
{
    if (count)
        m_Faults.push_back({TFaultKind::Status, command, count, status});
}

void TSimSwitch::ClearFaults() { m_Faults.clear(); }

// The hold list is left empty, so releasing twice returns nothing the second time.
std::vector<TDatagram> TSimSwitch::ReleaseHeld() { return std::exchange(m_Held, {}); }

} // namespace VeskSim
