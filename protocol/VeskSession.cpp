/*
 * Encodes and decodes the 12-byte datagram header and runs each session's lifecycle. Start sends a
 * session's request and adds it to the global live list. DispatchDatagram decodes each received
 * datagram and offers it to the live sessions oldest first. A session ends by being deleted, which
 * stops its timer and takes it off the list. TLiveList keeps keyed sessions in buckets by command
 * and MAC, and the rest in a wildcard list; removals made during a dispatch only null entries
 * until the outermost Offer compacts. Results go out through the installed TSessionCallback, and
 * the g_Reporting and receiving stacks record busy sessions so EndIdleLiveSessions skips them.
 */
#include "protocol/VeskSession.h"

#include "protocol/VeskCommands.h"
#include "protocol/VeskDevice.h"

#include <algorithm>
#include <atomic>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Vesk {
namespace {

// Installed by SetSessionCallback; while it is null, reports, sends and timer calls are skipped.
TSessionCallback* g_SessionCallback = nullptr;
// Pre-incremented in the TSession constructor, so the first serial is 1 and 0 stays free as
// ReportingSession's value for no report.
std::atomic<u64> g_LastSerial{0};
// The sessions whose reports are being made, innermost last.
std::vector<const TSession*> g_Reporting;
// The serials of the sessions the last EndIdleLiveSessions ended unsent.
std::unordered_set<u64> g_EndedUnsent;

} // namespace

// The live-session list. Sessions are kept in start order (a sequence
// number) and indexed by (command, MAC), so a reply is offered only to the
// sessions that can take it: dispatch cost does not grow with the sessions of
// other devices and commands. Sessions without a key sit in a wildcard list
// that is merged in by sequence number, which keeps the oldest-first rule.
struct TLiveList {
    // Add appends, so each bucket's list is in start order.
    std::unordered_map<u64, std::list<TSession*>> buckets;
    std::list<TSession*> wildcard;
    // Counts the sessions not yet removed; nulled entries waiting for Compact are not included.
    std::size_t count = 0;
    // Starts at 1 because an m_LiveSeq of 0 means the session is not live.
    u64 nextSeq = 1;
    // While a dispatch walks a bucket, removed entries are only nulled; the
    // nodes are erased when the outermost dispatch returns.
    int dispatchDepth = 0;
    // The sessions whose reply handlers run, innermost last.
    std::vector<TSession*> receiving;
    // Keys of the buckets holding nulled entries, cleaned when dispatchDepth drops back to 0.
    std::unordered_set<u64> dirtyBuckets;
    bool dirtyWildcard = false;

    // Puts the command in bits 48 to 63 and ORs in the MAC's value; for example, command 5
    // contributes 0x0005000000000000.
    static u64 KeyOf(u16 command, const TMacAddr& mac) { return (static_cast<u64>(command) << 48) | mac.ToU64(); }

    // A session is keyed only when SetDispatchKey gave it a command (m_KeyCommand is no longer -1)
    // and a non-zero MAC; otherwise it goes to the wildcard list. The stored iterator lets Remove
    // erase it without a search.
    void Add(TSession* s)
    {
        s->m_LiveSeq = nextSeq++;
        s->m_Keyed = s->m_KeyCommand >= 0 && !s->m_KeyMac.IsZero();
        std::list<TSession*>* list = &wildcard;
        if (s->m_Keyed) {
            s->m_LiveKey = KeyOf(static_cast<u16>(s->m_KeyCommand), s->m_KeyMac);
            list = &buckets[s->m_LiveKey];
        }
        s->m_LiveIt = list->insert(list->end(), s);
        ++count;
    }

    void Remove(TSession* s)
    {
        // A zero sequence number means the session was never added, was already removed, or was
        // cleared, so a second Remove from the destructor does nothing.
        if (s->m_LiveSeq == 0)
            return;
        s->m_LiveSeq = 0;
        --count;
        // Offer holds iterators into these lists, and erasing a node would break them, so the
        // entry is only nulled and its list is marked for Compact.
        if (dispatchDepth > 0) {
            *s->m_LiveIt = nullptr;
            if (s->m_Keyed)
                dirtyBuckets.insert(s->m_LiveKey);
            else
                dirtyWildcard = true;
            return;
        }
        if (!s->m_Keyed) {
            wildcard.erase(s->m_LiveIt);
            return;
        }
        // An emptied bucket is dropped so that a later Offer's find misses it and can return
        // early.
        auto it = buckets.find(s->m_LiveKey);
        it->second.erase(s->m_LiveIt);
        if (it->second.empty())
            buckets.erase(it);
    }

    void Compact()
    {
        // Skips keys whose bucket no longer exists, then removes every nulled entry from the
        // marked lists.
        for (u64 key : dirtyBuckets) {
            auto it = buckets.find(key);
            if (it == buckets.end())
                continue;
            it->second.remove(nullptr);
            if (it->second.empty())
                buckets.erase(it);
        }
        dirtyBuckets.clear();
        if (dirtyWildcard)
            wildcard.remove(nullptr);
        dirtyWildcard = false;
    }

    // Offers the datagram to the candidates oldest first; returns the
    // dispatcher's result.
    int Offer(TDevice* device, const TVeskHeader& header)
    {
        // The candidates are the bucket matching the datagram's command and MAC plus every
        // wildcard session; with neither, the datagram is reported as not taken (2) without
        // walking anything.
        std::list<TSession*>* keyed = nullptr;
        auto bit = buckets.find(KeyOf(header.command, header.mac));
        if (bit != buckets.end())
            keyed = &bit->second;
        if (!keyed && wildcard.empty())
            return 2;

        ++dispatchDepth;
        int result = 2;
        // Without a bucket, k is never read; wildcard.end() only gives it a value.
        auto k = keyed ? keyed->begin() : wildcard.end();
        auto w = wildcard.begin();
        // A two-way merge by m_LiveSeq that skips nulled entries, so the oldest candidate is asked
        // first. For example, keyed sequence numbers 3 and 7 with wildcard 5 are offered in the
        // order 3, 5, 7.
        for (;;) {
            if (keyed)
                while (k != keyed->end() && !*k)
                    ++k;
            while (w != wildcard.end() && !*w)
                ++w;
            const bool haveK = keyed && k != keyed->end();
            const bool haveW = w != wildcard.end();
            if (!haveK && !haveW)
                break;
            TSession* s;
            if (haveK && (!haveW || (*k)->m_LiveSeq < (*w)->m_LiveSeq))
                s = *k++;
            else
                s = *w++;
            // A handler that opens a modal loop lets later replies be
            // dispatched meanwhile: none of them goes to its session.
            if (std::find(receiving.begin(), receiving.end(), s) != receiving.end())
                continue;
            receiving.push_back(s);
            const int r = s->OnReceive(device, header);
            receiving.pop_back();
            // 0 means finished: the session is deleted here and the datagram counts as taken. 1
            // means taken with the session staying live. Any other value moves on to the next
            // candidate.
            if (r == 0) {
                delete s;
                result = 0;
                break;
            }
            if (r == 1) {
                result = 0;
                break;
            }
        }
        // Only the outermost dispatch compacts, because an inner one reached through a modal loop
        // still has outer iterators in use.
        if (--dispatchDepth == 0)
            Compact();
        return result;
    }

    // Gathers the non-null entries of every list and sorts them by m_LiveSeq, giving start order
    // across the buckets and the wildcard list.
    std::vector<TSession*> InOrder() const
    {
        std::vector<TSession*> all;
        all.reserve(count);
        for (const auto& [key, list] : buckets)
            for (TSession* s : list)
                if (s)
                    all.push_back(s);
        for (TSession* s : wildcard)
            if (s)
                all.push_back(s);
        std::sort(all.begin(), all.end(),
                  [](const TSession* a, const TSession* b) { return a->m_LiveSeq < b->m_LiveSeq; });
        return all;
    }

    // Marks each session not live without deleting it, so its later destructor's Remove returns at
    // once instead of touching the emptied lists.
    void Clear()
    {
        for (TSession* s : InOrder())
            s->m_LiveSeq = 0;
        buckets.clear();
        wildcard.clear();
        dirtyBuckets.clear();
        dirtyWildcard = false;
        count = 0;
    }
};

namespace {
TLiveList g_Live;
} // namespace

void SetSessionCallback(TSessionCallback* callback) { g_SessionCallback = callback; }
TSessionCallback* GetSessionCallback() { return g_SessionCallback; }

void Report(TDevice* device, u16 command, u16 status, void* extra, TWizard* callback, const char* name)
{
    if (g_SessionCallback)
        g_SessionCallback->Report(device, command, status, extra, callback, name);
}

u64 ReportingSession() { return g_Reporting.empty() ? 0 : g_Reporting.back()->GetSerial(); }

void TSession::ReportOwn(TDevice* device, u16 command, u16 status, void* extra) const
{
    // Push and pop bracket the report, so ReportingSession and EndIdleLiveSessions see this
    // session while it runs, nested calls included.
    g_Reporting.push_back(this);
    Report(device, command, status, extra, callback, GetName());
    g_Reporting.pop_back();
}

void EncodeHeader(u8* out, u16 command, u16 status, u16 length, const TMacAddr& mac)
{
    // Big-endian command, status and length at offsets 0, 2 and 4, then the MAC copied from offset
    // 6.
    PutBE16(out, command);
    PutBE16(out + 2, status);
    PutBE16(out + 4, length);
    mac.CopyTo(out + 6);
}

std::vector<u8> EncodeDatagram(u16 command, u16 status, const TMacAddr& mac, const u8* payload, std::size_t length)
{
    std::vector<u8> datagram(kHeaderSize + length);
    EncodeHeader(datagram.data(), command, status, static_cast<u16>(length), mac);
    // The copy is skipped for an empty payload, so a null payload pointer is accepted with length
    // 0.
    if (length)
        std::memcpy(datagram.data() + kHeaderSize, payload, length);
    return datagram;
}

bool DecodeHeader(const u8* datagram, std::size_t size, u32 senderIp, TVeskHeader& out)
{
    if (!datagram || size < kHeaderSize)
        return false;
    out.command = GetBE16(datagram);
    out.status = GetBE16(datagram + 2);
    // The length comes from the received size, capped at 0xFFFF, not from the header field: a
    // 20-byte datagram gives 8 whatever the device wrote.
    out.length = static_cast<u16>(std::min<std::size_t>(size - kHeaderSize, 0xFFFF));
    out.mac = TMacAddr(datagram + 6);
    out.senderIp = senderIp;
    out.payload = datagram + kHeaderSize;
    return true;
}

TSession::TSession() : m_Serial(++g_LastSerial) {}

TSession::~TSession()
{
    // Stops and destroys the timer before the session leaves the list, so no expiry reaches a
    // deleted session; this also runs for sessions that were never live.
    if (g_SessionCallback) {
        g_SessionCallback->EnableTimer(this, false);
        g_SessionCallback->DestroyTimer(this);
    }
    g_Live.Remove(this);
}

void TSession::OnTimeout() { delete this; }

bool TSession::Start(std::unique_ptr<TSession> session, TDevice* device, TWizard* callback)
{
    if (session && session->IsLive()) {
        // A session already live is owned by the list: releasing keeps the unique_ptr from
        // deleting it, and it is not sent again.
        session.release(); // already owned by the live list
        return false;
    }
    // On failure the unique_ptr deletes the session when Start returns.
    if (!session || !device || !session->Send(device))
        return false;
    // The callback is set only after Send succeeds, so anything reported from inside Send carries
    // none.
    session->callback = callback;
    g_Live.Add(session.release());
    return true;
}

bool TSessionGeneralBase::Send(TDevice* device)
{
    // The payload is zero-filled to m_RequestLength, and m_Mac is set before BuildPayload so an
    // override can use it.
    std::vector<u8> payload(m_RequestLength, 0);
    m_Mac = device->GetMac();
    if (!BuildPayload(device, payload.data()))
        return false;
    SendDatagram(device, payload.data(), m_RequestLength);
    return true;
}

void TSessionGeneralBase::SendDatagram(TDevice* device, const u8* payload, u32 length)
{
    m_Mac = device->GetMac();
    // The key is set here, so Add, which Start calls after Send, files the session in the bucket
    // for this command and the device's MAC.
    SetDispatchKey(m_Command, m_Mac);
    const std::vector<u8> datagram = EncodeDatagram(m_Command, 0, m_Mac, payload, length);
    if (g_SessionCallback)
        g_SessionCallback->SendTo(device->GetIp(), datagram.data(), static_cast<u32>(datagram.size()));
    OnSent();
}

void TSessionGeneralBase::OnSent()
{
    if (!g_SessionCallback)
        return;
    // 0 ms asks for the 60000 ms default; a session that already has a timer keeps it, and the
    // timer is only re-enabled for a full interval.
    g_SessionCallback->CreateTimer(this, 0);
    g_SessionCallback->EnableTimer(this, true);
}

bool TSessionGeneralBase::BuildPayload(TDevice*, u8*) { return true; }

int TSessionGeneralBase::OnReceive(TDevice* device, const TVeskHeader& header)
{
    // Replies for another command or device, and all replies before a send has set m_Mac, return 2
    // so Offer tries the next session.
    if (header.command != m_Command || m_Mac.IsZero() || !device || device->GetMac() != m_Mac)
        return 2;
    // The timer is stopped once a reply is accepted; paged sessions re-arm it with RestartTimer.
    if (g_SessionCallback)
        g_SessionCallback->EnableTimer(this, false);
    // Short replies and the not-logged-in status end the session with a report before OnResponse
    // runs, so an override can count on at least m_MinReply payload bytes.
    if (header.length < m_MinReply) {
        ReportResult(device, kStatusShortReply);
        return 0;
    }
    if (header.status == kStatusNotLoggedIn) {
        device->SetLoggedIn(false);
        ReportResult(device, kStatusNotLoggedIn);
        return 0;
    }
    return OnResponse(device, header, header.payload);
}

int TSessionGeneralBase::OnResponse(TDevice* device, const TVeskHeader& header, const u8*)
{
    ReportResult(device, header.status);
    return 0;
}

void TSessionGeneralBase::OnTimeout()
{
    // The timeout is reported, with the session as extra, only when FindDevice returns the device;
    // the base OnTimeout then deletes the session.
    if (TDevice* device = FindDevice(m_Mac, false))
        ReportResult(device, kStatusTimeout, this);
    TSession::OnTimeout();
}

void TSessionGeneralBase::ReportResult(TDevice* device, u16 status, void* extra)
{
    ReportOwn(device, m_Command, status, extra);
}

void TSessionGeneralBase::RestartTimer()
{
    if (g_SessionCallback)
        g_SessionCallback->EnableTimer(this, true);
}

int DispatchDatagram(u32 senderIp, u16 length, u8* datagram)
{
    TVeskHeader header;
    if (!DecodeHeader(datagram, length, senderIp, header))
        return 2;
    TDevice* device = FindDevice(header.mac, true);
    if (!device)
        return 2;
    // Command 0 goes to the Find session rather than the live list, and before the device's IP is
    // updated.
    if (header.command == 0) {
        GetFindSession()->OnReceive(device, header);
        return 0;
    }
    // For every other command, the sender's address becomes the device's IP before the datagram is
    // offered.
    device->SetIp(senderIp);
    return g_Live.Offer(device, header);
}

const char* PacketText(const char* field, int width)
{
    static char buffer[1025];
    buffer[0] = 0;
    if (!field || width < 0 || width >= 1024)
        return buffer;
    // Copies up to the first NUL within width: "ab" followed by two NULs at width 4 gives "ab",
    // and four non-NUL bytes give all four.
    const char* end = static_cast<const char*>(std::memchr(field, 0, static_cast<std::size_t>(width)));
    const std::size_t n = end ? static_cast<std::size_t>(end - field) : static_cast<std::size_t>(width);
    std::memcpy(buffer, field, n);
    buffer[n] = 0;
    return buffer;
}

std::size_t GetLiveSessionCount() { return g_Live.count; }
std::vector<TSession*> GetLiveSessions() { return g_Live.InOrder(); }
void ClearLiveSessions() { g_Live.Clear(); }

void DeleteAllLiveSessions()
{
    // Walks a snapshot, because each delete removes the session from the lists.
    for (TSession* s : g_Live.InOrder())
        delete s;
}

void EndIdleLiveSessions()
{
    // Cleared on each call, so EndedUnsent answers only for the latest one.
    g_EndedUnsent.clear();
    for (TSession* s : g_Live.InOrder()) {
        // A session whose handler or report runs now ends when it returns.
        const bool busy = std::find(g_Live.receiving.begin(), g_Live.receiving.end(), s) != g_Live.receiving.end() ||
                          std::find(g_Reporting.begin(), g_Reporting.end(), s) != g_Reporting.end();
        if (busy)
            continue;
        // The serial is saved before the delete, so EndedUnsent can answer after the session is
        // gone.
        if (!s->RequestSent())
            g_EndedUnsent.insert(s->GetSerial());
        delete s;
    }
}

bool EndedUnsent(u64 serial) { return g_EndedUnsent.count(serial) != 0; }

} // namespace Vesk
