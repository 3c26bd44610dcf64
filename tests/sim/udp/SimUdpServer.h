// Serves simulated switches over real UDP, each on its own loopback address
// (127.0.0.0/8 only) and a common port: one socket per switch, or for
// thousands of switches one socket on the wildcard address that reads each
// datagram's destination and answers from it.
#pragma once

#include "tests/sim/SimSwitch.h"

#include <netinet/in.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace VeskSim {

class TSimUdpServer {
public:
    TSimUdpServer() = default;
    TSimUdpServer(const TSimUdpServer&) = delete;
    TSimUdpServer& operator=(const TSimUdpServer&) = delete;
    ~TSimUdpServer();

    // Binds one socket per switch to the switch's address and `port` (0: a
    // port the system picks, then shared by all). Refuses any address outside
    // 127.0.0.0/8. The switches must outlive the server. On false `error`
    // says why and nothing stays bound.
    bool Open(const std::vector<TSimSwitch*>& switches, u16 port, std::string& error);
    // As Open, with one socket bound to the wildcard address and `port`
    // (nothing else may use that port: run it in a network namespace of its
    // own). A datagram is answered only when it comes from a loopback
    // address and is sent to a served switch's address, from that address.
    bool OpenShared(const std::vector<TSimSwitch*>& switches, u16 port, std::string& error);
    u16 Port() const { return m_Port; }

    // Answers datagrams until `stop` is set or `deadline` passes; each wait
    // lasts at most `pollMs`, so both are seen promptly.
    void Run(const std::atomic<bool>& stop, std::chrono::steady_clock::time_point deadline, int pollMs = 100);
    void Close();

    static bool IsLoopback(u32 ip) { return (ip >> 24) == 127; }

private:
    bool CheckLoopback(const std::vector<TSimSwitch*>& switches, std::string& error);
    // Reads and answers what one socket holds, without blocking.
    void Serve(std::size_t index);
    void ServeShared(int fd);
    // Reads what the shared socket holds into m_Pending, without blocking.
    void DrainShared(int fd);

    std::vector<TSimSwitch*> m_Switches;
    std::vector<int> m_Sockets;
    std::unordered_map<u32, TSimSwitch*> m_SwitchOfIp; // shared socket only
    // Shared socket: requests read and not yet answered, in arrival order.
    // Reading goes before answering, so that a burst of requests for
    // thousands of switches waits here instead of overflowing the socket's
    // buffer while one thread answers them all.
    struct TPending {
        sockaddr_in from;
        u32 to;
        std::vector<u8> bytes;
    };
    std::deque<TPending> m_Pending;
    static constexpr std::size_t kMaxPending = 1u << 18;
    bool m_Shared = false;
    u16 m_Port = 0;
};

// Simulated switches owned together with the server that answers for them.
class TSimSwitchSet {
    // Declared first so that the switches outlive the server.
    std::vector<std::unique_ptr<TSimSwitch>> m_Owned;

public:
    // A new switch, served from the next Open on.
    TSimSwitch& Add(const Vesk::TMacAddr& mac, u32 ip, const TSimModel& model);
    // Binds every switch added so far to `port`, as TSimUdpServer::Open.
    bool Open(u16 port, std::string& error) { return server.Open(served, port, error); }
    bool OpenShared(u16 port, std::string& error) { return server.OpenShared(served, port, error); }

    std::vector<TSimSwitch*> served; // in the order added
    TSimUdpServer server;
};

} // namespace VeskSim
