// The session engine: datagram header, session base classes, the live-session
// list, start, dispatch and result reporting.
#pragma once

#include "protocol/VeskMac.h"
#include "protocol/VeskTypes.h"

#include <list>
#include <memory>
#include <vector>

namespace Vesk {

class TDevice;
class TSession;

inline constexpr u16 kDevicePort = 1638;
inline constexpr std::size_t kHeaderSize = 12;
inline constexpr u32 kDefaultSessionTimeoutMs = 60000;

// Result status values shared by every session.
enum : u16 {
    kStatusOk = 0,
    kStatusShortReply = 2,
    kStatusNotLoggedIn = 3,
    kStatusBadCount = 0x1100,
    kStatusBadValue = 0x1101,
    kStatusBadOther = 0x1102,
    kStatusTimeout = 0xFF00,
};

// A received datagram's header in host order; `length` is the number of
// payload bytes actually received, whatever the device wrote in the field.
struct TVeskHeader {
    u16 command = 0;
    u16 status = 0;
    u16 length = 0;
    TMacAddr mac;
    u32 senderIp = 0; // host order
    const u8* payload = nullptr;
};

// Writes the 12-byte wire header.
void EncodeHeader(u8* out, u16 command, u16 status, u16 length, const TMacAddr& mac);
// A whole datagram: the header (length = payload size) and the payload.
std::vector<u8> EncodeDatagram(u16 command, u16 status, const TMacAddr& mac, const u8* payload, std::size_t length);
// False for datagrams shorter than the header.
bool DecodeHeader(const u8* datagram, std::size_t size, u32 senderIp, TVeskHeader& out);

// The starter's own result callback.
class TWizard {
public:
    // extra: 0 for a plain result, the session for a timeout (valid during the
    // call only), a progress record for transfers.
    virtual void OnWizard(TDevice* device, u16 command, u16 status, void* extra) = 0;

protected:
    ~TWizard() = default;
};

// The services the session engine needs from the application.
class TSessionCallback {
public:
    // 0 ms means 60000 ms. Nothing when the session is null or has a timer.
    virtual void CreateTimer(TSession* session, u32 milliseconds) = 0;
    // Stops at once; a timer destroyed from inside its own expiry is released
    // only after the expiry handler returned.
    virtual void DestroyTimer(TSession* session) = 0;
    // Starting begins a full interval.
    virtual void EnableTimer(TSession* session, bool on) = 0;
    virtual void SendTo(u32 ip, const void* data, u32 length) = 0;
    virtual void Report(TDevice* device, u16 command, u16 status, void* extra, TWizard* callback, const char* name) = 0;
    virtual void SetTimerInterval(TSession* session, u32 milliseconds) = 0;

protected:
    ~TSessionCallback() = default;
};

void SetSessionCallback(TSessionCallback* callback);
TSessionCallback* GetSessionCallback();

// Reports through the session callback (nothing without one).
void Report(TDevice* device, u16 command, u16 status, void* extra, TWizard* callback, const char* name);
// The serial of the session whose report is being made (its ReportOwn is
// running), 0 outside one.
u64 ReportingSession();

class TSession {
public:
    TSession();
    TSession(const TSession&) = delete;
    TSession& operator=(const TSession&) = delete;

    // Build and send the request; false means nothing was sent.
    virtual bool Send(TDevice* device) = 0;
    // 0 finished (delete me), 1 taken and waiting for more, 2 not mine.
    virtual int OnReceive(TDevice* device, const TVeskHeader& header) = 0;
    virtual ~TSession();
    // Called when the session's timer expires; deletes the session.
    virtual void OnTimeout();
    virtual const char* GetName() const = 0;

    // The one way a session starts: sends the request and makes the session
    // live. It takes the session in every case: true, and the live list owns
    // it until it finishes; false (no device, nothing sent), and it is
    // already deleted. No caller ever deletes a session it handed over.
    static bool Start(std::unique_ptr<TSession> session, TDevice* device, TWizard* callback);

    bool IsLive() const { return m_LiveSeq != 0; }
    // Whether the request has left the program. Start makes a session live
    // before it sends when it must wait first (a paced one waiting for its
    // slot): until then nothing of it has reached the switch.
    virtual bool RequestSent() const { return true; }
    // A number of this session's own, never reused: a report is told from
    // another of the same switch and command by it (ReportingSession).
    u64 GetSerial() const { return m_Serial; }

    TWizard* callback = nullptr;

protected:
    // Reports through the session callback with this session's callback and
    // name; ReportingSession() gives its serial during the call.
    void ReportOwn(TDevice* device, u16 command, u16 status, void* extra) const;
    // The command code and MAC this session takes replies for; the live list
    // is indexed by them. A session without a key is offered every datagram.
    void SetDispatchKey(u16 command, const TMacAddr& mac)
    {
        m_KeyCommand = command;
        m_KeyMac = mac;
    }

private:
    friend struct TLiveList;
    u64 m_Serial;
    int m_KeyCommand = -1;
    TMacAddr m_KeyMac;
    u64 m_LiveSeq = 0;
    u64 m_LiveKey = 0;
    bool m_Keyed = false;
    std::list<TSession*>::iterator m_LiveIt;
};

// The shared body of every fixed-shape request/reply session.
class TSessionGeneralBase : public TSession {
public:
    bool Send(TDevice* device) override;
    int OnReceive(TDevice* device, const TVeskHeader& header) override;
    void OnTimeout() override;

    virtual void OnSent();
    virtual bool BuildPayload(TDevice* device, u8* payload);
    virtual int OnResponse(TDevice* device, const TVeskHeader& header, const u8* payload);

    u16 GetCommand() const { return m_Command; }
    u32 GetRequestLength() const { return m_RequestLength; }
    u32 GetMinReply() const { return m_MinReply; }
    const TMacAddr& GetMac() const { return m_Mac; }

protected:
    TSessionGeneralBase(u16 command, u32 requestLength, u32 minReply)
        : m_Command(command), m_RequestLength(requestLength), m_MinReply(minReply)
    {
    }

    // Sends header + payload to the device and calls OnSent; used by the
    // template Send and by the variable-length change sessions.
    void SendDatagram(TDevice* device, const u8* payload, u32 length);
    // Reports this session's command with its callback and name.
    void ReportResult(TDevice* device, u16 status, void* extra = nullptr);
    // Restarts the session timer for a full interval (paged replies).
    void RestartTimer();

    TMacAddr m_Mac;

private:
    u16 m_Command;
    u32 m_RequestLength;
    u32 m_MinReply;
};

// The session template for command N with request payload length L and
// minimum reply payload length M.
template <u16 N, u32 L = 4, u32 M = 4>
class TSessionGeneral : public TSessionGeneralBase {
public:
    static constexpr u16 kCommand = N;
    static constexpr u32 kRequestLength = L;
    static constexpr u32 kMinReply = M;
    TSessionGeneral() : TSessionGeneralBase(N, L, M) {}
};

// Hands one received datagram to the session it belongs to: 0 when taken
// (or given to the Find session), 2 when nobody took it.
int DispatchDatagram(u32 senderIp, u16 length, u8* datagram);

// A NUL-terminated copy of a fixed-width NUL-padded field, in one shared
// buffer that the next call overwrites; widths outside 0..1023 give "".
const char* PacketText(const char* field, int width);

std::size_t GetLiveSessionCount();
// The live sessions in start order (for inspection and tests).
std::vector<TSession*> GetLiveSessions();
// Empties the list without deleting the sessions (program end).
void ClearLiveSessions();
// Deletes every live session (test teardown).
void DeleteAllLiveSessions();
// Deletes every live session, without a report, but those whose reply
// handler or report is running (they end as they would): before every
// device is deleted, so that a session of a deleted switch never takes the
// replies to the sessions started after the switch is found again.
void EndIdleLiveSessions();
// Whether the last EndIdleLiveSessions ended the session before its request
// was sent (nothing of it reached the switch): those who followed it ask
// when its device is then deleted.
bool EndedUnsent(u64 serial);

} // namespace Vesk
