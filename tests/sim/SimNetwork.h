// An in-process network of simulated switches. Requests the program sends
// are routed at once to the switches they reach; the replies wait in a queue
// until Pump hands them to the real dispatcher, so a test runs the whole
// request and reply path without sockets or sleeping.
#pragma once

#include "tests/sim/SimSwitch.h"

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace VeskSim {

class TSimNetwork {
public:
    TSimNetwork() = default;
    TSimNetwork(const TSimNetwork&) = delete;
    TSimNetwork& operator=(const TSimNetwork&) = delete;

    // Routes every datagram that `callback` sends (a test session callback
    // with an onSend hook taking {ip, bytes}) into this network.
    template <class TCallback>
    void Attach(TCallback& callback)
    {
        callback.onSend = [this](const auto& sent) { Send(sent.ip, sent.bytes.data(), sent.bytes.size()); };
    }

    TSimSwitch& Add(const Vesk::TMacAddr& mac, u32 ip, TSimModel model);
    // The first switch with that address, or null.
    TSimSwitch* FindByIp(u32 ip);
    TSimSwitch* FindByMac(const Vesk::TMacAddr& mac);
    const std::vector<std::unique_ptr<TSimSwitch>>& Switches() const { return m_Switches; }

    // One request from the program (source `sender`) to `ip`: the address of
    // a switch, 255.255.255.255, or a directed broadcast of a subnet holding
    // the switch. Every switch reached answers into the queue.
    void Send(u32 ip, const u8* datagram, std::size_t size, u32 sender = kProgramIp);
    // Feeds up to `limit` queued replies to Vesk::DispatchDatagram, with the
    // answering switch's address as sender, including replies to requests
    // sent meanwhile. Returns how many were delivered.
    std::size_t Pump(std::size_t limit = 100000);
    // Hands up to `limit` queued replies to `sink` instead (a program's
    // socket read handler, say) with the answering switch's address; replies
    // too long for one UDP datagram are dropped. Returns how many were taken.
    using TSink = std::function<void(u32 from, TDatagram& datagram)>;
    std::size_t Deliver(const TSink& sink, std::size_t limit = 100000);
    std::size_t Pending() const { return m_Queue.size(); }
    // Drops every queued reply without delivering it.
    void DiscardPending() { m_Queue.clear(); }
    // Queues the replies every switch holds (see TSimSwitch::HoldReplies).
    void ReleaseHeld();
    // Queues one reply from `from` (a held one, say) as if just answered.
    void Inject(u32 from, TDatagram datagram) { Queue(from, {std::move(datagram)}); }

    // Whether a datagram to `ip` reaches a switch at `address` with `netmask`.
    static bool Reaches(u32 ip, u32 address, u32 netmask);

    // The program's own address as the switches see it.
    static constexpr u32 kProgramIp = 0x0A000001; // 10.0.0.1

private:
    struct TQueued {
        u32 from;
        TDatagram datagram;
    };
    void Queue(u32 from, std::vector<TDatagram> replies);

    std::vector<std::unique_ptr<TSimSwitch>> m_Switches;
    std::deque<TQueued> m_Queue;
};

} // namespace VeskSim
