// One simulated switch: answers request datagrams through the shared command
// table, keeps per-feature state, and injects faults on demand. Transport-free:
// Handle takes a request and returns the reply datagrams; TSimNetwork and the
// loopback server carry them.
#pragma once

#include "tests/sim/SimCommand.h"
#include "tests/sim/SimPayload.h"

#include "protocol/VeskDeviceType.h"

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace VeskSim {

using Vesk::i32;
using TDatagram = std::vector<u8>;

inline constexpr int kAnyCommand = -1;
inline constexpr u32 kForever = 0xFFFFFFFF;

// A switch model: the identification text whose product id the switch
// reports, and the name and counts of a device-type row (its ids unused).
struct TSimModel {
    std::string idText; // empty when built from a row (only its id is known)
    u32 productId = 0;
    Vesk::TDeviceType type;

    // Named by its identification text; the other counts take the values the
    // protocol fixture's AddModel uses, so both describe the same model.
    static TSimModel FromText(const std::string& idText, i32 ports, i32 trunkGroups = 0, i32 pageSet = 0);
    // A row of the type table; the switch reports the row's first product id.
    static TSimModel FromType(const Vesk::TDeviceType& row);
    static TSimModel FromTypeRow(int row);

    i32 PortAndTrunkNum() const { return type.PortNum + type.TrunkGroupNum; }
    // Adds this model to the program's type table under its identification
    // text; returns the row (or -1).
    int Register() const;
};

class TSimReplySink {
public:
    // A reply of the request's command with the switch's MAC.
    void Reply(u16 status, const std::vector<u8>& payload) { ReplyAs(m_Command, status, payload); }
    void Reply(u16 status, const TSimPayload& payload) { Reply(status, payload.Data()); }
    void Ok(const std::vector<u8>& payload) { Reply(0, payload); }
    void Ok(const TSimPayload& payload) { Reply(0, payload.Data()); }
    // Four zero payload bytes: the usual answer to a change.
    void Ack(u16 status = 0) { Reply(status, std::vector<u8>(4, 0)); }
    void ReplyAs(u16 command, u16 status, const std::vector<u8>& payload);
    // A table sent in pages of `pageRows` records of `recordSize` bytes,
    // each page starting with `lead`: a page that is not full ends the
    // table, so a table of a whole number of pages (or of no rows) ends
    // with a page without records.
    void Pages(const std::vector<u8>& records, std::size_t recordSize, std::size_t pageRows,
               const std::vector<u8>& lead = {});

    std::size_t Count() const { return m_Out.size(); }

private:
    friend class TSimSwitch;
    TSimReplySink(const Vesk::TMacAddr& mac, u16 command) : m_Mac(mac), m_Command(command) {}
    Vesk::TMacAddr m_Mac;
    u16 m_Command;
    std::vector<TDatagram> m_Out;
};

class TSimSwitch {
public:
    TSimSwitch(const Vesk::TMacAddr& mac, u32 ip, TSimModel model);
    TSimSwitch(const TSimSwitch&) = delete;
    TSimSwitch& operator=(const TSimSwitch&) = delete;
    ~TSimSwitch();

    // Answers one request datagram; the result is what goes back on the
    // wire now (held and dropped replies are not in it).
    std::vector<TDatagram> Handle(const u8* datagram, std::size_t size, u32 sender);
    std::vector<TDatagram> Handle(const TDatagram& datagram, u32 sender)
    {
        return Handle(datagram.data(), datagram.size(), sender);
    }

    const Vesk::TMacAddr& Mac() const { return m_Mac; }
    u32 Ip() const { return m_Ip; }
    void SetIp(u32 ip) { m_Ip = ip; }
    const TSimModel& Model() const { return m_Model; }
    TSimModel& Model() { return m_Model; }

    // Credentials checked by Login.
    std::string user = "admin";
    std::string password;
    // Status answered to a Login with a wrong credential.
    u16 loginFailStatus = 1;
    // Status answered to a logout (sixteen zero bytes). A switch refuses the
    // empty credential, which is what ends the program's logged-in mark.
    u16 logoutStatus = 1;
    // Smallest subnet of the switch: a directed broadcast of it or of any
    // wider subnet holding the address reaches the switch.
    u32 netmask = 0xFFFFFF00;

    // Login state per peer address.
    bool IsLoggedIn(u32 peer) const { return m_Peers.count(peer) != 0; }
    void SetLoggedIn(u32 peer, bool on);
    // True when the credential is the digest of this switch's user and password.
    bool CredentialMatches(const u8 credential[16]) const;

    // Per-feature state, created on first use: by T(TSimSwitch&) when T has
    // that constructor, else by T().
    template <class T>
    T& State();

    // Replaces the shared table entry for this switch only (tests that need
    // an odd reply); a null handler ignores the command.
    void OverrideCommand(const TSimCommand& command) { m_Overrides[command.code] = command; }
    void RemoveOverride(u16 code) { m_Overrides.erase(code); }

    // Fault injection. Counts are reply datagrams, except ForceStatus which
    // counts requests: a forced status skips the handler (the switch refuses)
    // and answers the command's refusal payload with that status.
    void DropReplies(u32 count, int command = kAnyCommand);
    void HoldReplies(u32 count, int command = kAnyCommand);
    void TruncateReplies(std::size_t payloadBytes, u32 count = 1, int command = kAnyCommand);
    void ForceStatus(u16 command, u16 status, u32 count = 1);
    void ClearFaults();
    // Held replies in the order they were held; the hold list is emptied.
    std::vector<TDatagram> ReleaseHeld();
    std::size_t HeldCount() const { return m_Held.size(); }

    // The latest requests received (bounded), addressed to this switch or not.
    struct TRecord {
        u32 sender = 0;
        TDatagram datagram;
        u16 Command() const { return Vesk::GetBE16(datagram.data()); }
        const u8* Payload() const { return datagram.data() + 12; }
        std::size_t PayloadSize() const { return datagram.size() - 12; }
    };
    const std::deque<TRecord>& Requests() const { return m_Requests; }
    // The newest request of that command, or null.
    const TRecord* LastRequest(u16 command) const;
    std::size_t RequestCount(u16 command) const;

private:
    struct TStateBase {
        virtual ~TStateBase() = default;
    };
    template <class T>
    struct TStateHolder : TStateBase {
        template <class... A>
        explicit TStateHolder(A&... args) : value(args...) {}
        T value;
    };
    enum class TFaultKind { Drop, Hold, Truncate, Status };
    struct TFault {
        TFaultKind kind;
        int command;
        u32 remaining;
        std::size_t value;
    };

    const TSimCommand* Lookup(u16 code) const;
    // The value of the first fault of that kind for the command, which
    // loses one of its uses.
    std::optional<std::size_t> TakeFault(TFaultKind kind, u16 command);
    void Record(const u8* datagram, std::size_t size, u32 sender);
    std::vector<TDatagram> Deliver(std::vector<TDatagram> replies);

    Vesk::TMacAddr m_Mac;
    u32 m_Ip;
    TSimModel m_Model;
    std::set<u32> m_Peers;
    std::map<std::type_index, std::unique_ptr<TStateBase>> m_States;
    std::map<u16, TSimCommand> m_Overrides;
    std::vector<TFault> m_Faults;
    std::vector<TDatagram> m_Held;
    std::deque<TRecord> m_Requests;
};

template <class T>
T& TSimSwitch::State()
{
    auto it = m_States.find(std::type_index(typeid(T)));
    if (it == m_States.end()) {
        std::unique_ptr<TStateBase> holder;
        if constexpr (std::is_constructible_v<T, TSimSwitch&>)
            holder = std::make_unique<TStateHolder<T>>(*this);
        else
            holder = std::make_unique<TStateHolder<T>>();
        it = m_States.emplace(std::type_index(typeid(T)), std::move(holder)).first;
    }
    return static_cast<TStateHolder<T>*>(it->second.get())->value;
}

} // namespace VeskSim
