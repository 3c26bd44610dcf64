/*
 * Binds UDP sockets for simulated switches and answers their datagrams on the calling thread. Open
 * gives each switch its own socket bound to its loopback address. OpenShared binds one wildcard
 * socket with IP_PKTINFO, so each datagram's destination address picks the switch and the reply
 * leaves from that same address. Run polls the sockets and hands work to Serve for per-switch
 * sockets, or to ServeShared for the shared socket; ServeShared answers a queue that DrainShared
 * fills. Both Open methods call Close first, so a server holds one kind of binding at a time, and
 * the switches stay owned by the caller.
 */
#include "tests/sim/udp/SimUdpServer.h"

#include "platform/linux/SocketAddress.h"
#include "protocol/VeskAddress.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace VeskSim {

using Vesk::SocketAddress;

TSimUdpServer::~TSimUdpServer() { Close(); }

// The unique_ptr keeps each switch at a fixed address while m_Owned grows, so the pointer stored
// in served stays valid; a switch added after Open is not bound until Open runs again.
TSimSwitch& TSimSwitchSet::Add(const Vesk::TMacAddr& mac, u32 ip, const TSimModel& model)
{
    m_Owned.push_back(std::make_unique<TSimSwitch>(mac, ip, model));
    served.push_back(m_Owned.back().get());
    return *m_Owned.back();
}

// Every address is checked before any socket is made, so a refused address leaves nothing bound;
// an empty list passes.
bool TSimUdpServer::CheckLoopback(const std::vector<TSimSwitch*>& switches, std::string& error)
{
    for (TSimSwitch* sw : switches) {
        if (!IsLoopback(sw->Ip())) {
            error = "refusing " + Vesk::IpToString(sw->Ip()) + ": only 127.0.0.0/8 addresses are served";
            return false;
        }
    }
    return true;
}

bool TSimUdpServer::Open(const std::vector<TSimSwitch*>& switches, u16 port, std::string& error)
{
    Close();
    if (!CheckLoopback(switches, error))
        return false;
    for (TSimSwitch* sw : switches) {
        const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        sockaddr_in a = SocketAddress(sw->Ip(), port);
        // A failure part way through also closes the sockets bound earlier in this loop, through
        // Close, so nothing stays bound.
        if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
            error =
                "cannot bind " + Vesk::IpToString(sw->Ip()) + ":" + std::to_string(port) + ": " + std::strerror(errno);
            if (fd >= 0)
                ::close(fd);
            Close();
            return false;
        }
        // With port 0 the first bind gets a system port, say 40123; port then holds 40123, so
        // every later switch binds to that port and m_Port reports it.
        if (port == 0) {
            // The first socket's system-chosen port becomes everyone's.
            socklen_t len = sizeof a;
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
            port = ntohs(a.sin_port);
        }
        m_Sockets.push_back(fd);
        m_Switches.push_back(sw);
    }
    m_Port = port;
    return true;
}

bool TSimUdpServer::OpenShared(const std::vector<TSimSwitch*>& switches, u16 port, std::string& error)
{
    Close();
    if (!CheckLoopback(switches, error))
        return false;
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    sockaddr_in a = SocketAddress(INADDR_ANY, port);
    int on = 1;
    // IP_PKTINFO must be on before anything is received, or recvmsg would not report each
    // datagram's destination address and no switch could be picked.
    if (fd < 0 || ::setsockopt(fd, IPPROTO_IP, IP_PKTINFO, &on, sizeof on) != 0 ||
        ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        error = "cannot bind the wildcard address on port " + std::to_string(port) + ": " + std::strerror(errno);
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    // Room for a burst of requests from thousands of sessions at once.
    int size = 8 << 20;
    ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    // Reading the port back from the socket makes port 0 report the port the system chose.
    m_Port = ntohs(a.sin_port);
    m_Sockets.push_back(fd);
    m_Switches = switches;
    for (TSimSwitch* sw : switches)
        m_SwitchOfIp[sw->Ip()] = sw;
    m_Shared = true;
    return true;
}

void TSimUdpServer::Close()
{
    for (int fd : m_Sockets)
        ::close(fd);
    m_Sockets.clear();
    m_Switches.clear();
    m_SwitchOfIp.clear();
    m_Pending.clear();
    m_Shared = false;
    m_Port = 0;
}

void TSimUdpServer::Run(const std::atomic<bool>& stop, std::chrono::steady_clock::time_point deadline, int pollMs)
{
    std::vector<pollfd> fds;
    for (int fd : m_Sockets)
        fds.push_back(pollfd{fd, POLLIN, 0});
    while (!stop.load() && std::chrono::steady_clock::now() < deadline) {
        // Requests read and not answered yet: look, but do not wait.
        const int ready = ::poll(fds.data(), fds.size(), m_Pending.empty() ? pollMs : 0);
        // EINTR, as from the signal that sets stop, only re-runs the loop test; any other poll
        // error ends Run.
        if (ready < 0 && errno != EINTR)
            return;
        // The shared socket is served while its queue is non-empty even when poll saw nothing new;
        // continue skips the per-socket loop, whose only socket is already handled.
        if (m_Shared && !fds.empty() && (ready > 0 || !m_Pending.empty())) {
            ServeShared(fds[0].fd);
            continue;
        }
        for (std::size_t i = 0; ready > 0 && i < fds.size(); ++i)
            if (fds[i].revents & POLLIN)
                Serve(i);
    }
}

void TSimUdpServer::Serve(std::size_t index)
{
    const int fd = m_Sockets[index];
    // Bounded: a flood cannot keep one socket's turn forever.
    for (int n = 0; n < 256; ++n) {
        u8 buffer[65536];
        sockaddr_in from{};
        socklen_t len = sizeof from;
        const ssize_t got = ::recvfrom(fd, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &len);
        if (got < 0)
            return;
        const u32 sender = ntohl(from.sin_addr.s_addr);
        for (const TDatagram& reply : m_Switches[index]->Handle(buffer, static_cast<std::size_t>(got), sender))
            ::sendto(fd, reply.data(), reply.size(), 0, reinterpret_cast<sockaddr*>(&from), len);
    }
}

namespace {

// A datagram message with the peer's address and room for the packet
// information (the destination address received, the source address sent).
struct TPacketMessage {
    TPacketMessage(sockaddr_in& peer, void* bytes, std::size_t size) : io{bytes, size}
    {
        msg.msg_name = &peer;
        msg.msg_namelen = sizeof peer;
        msg.msg_iov = &io;
        msg.msg_iovlen = 1;
        msg.msg_control = control;
        msg.msg_controllen = sizeof control;
    }
    // Sized and aligned for exactly one in_pktinfo control message, as the CMSG macros require.
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(in_pktinfo))] = {};
    iovec io;
    msghdr msg{};
};

} // namespace

void TSimUdpServer::DrainShared(int fd)
{
    // Reading stops once the socket is empty or the queue holds kMaxPending (262,144) requests;
    // anything beyond that waits in the socket's buffer.
    while (m_Pending.size() < kMaxPending) {
        u8 buffer[65536];
        sockaddr_in from{};
        TPacketMessage in(from, buffer, sizeof buffer);
        const ssize_t got = ::recvmsg(fd, &in.msg, 0);
        if (got < 0)
            return;
        u32 to = 0;
        for (cmsghdr* c = CMSG_FIRSTHDR(&in.msg); c; c = CMSG_NXTHDR(&in.msg, c))
            if (c->cmsg_level == IPPROTO_IP && c->cmsg_type == IP_PKTINFO)
                to = ntohl(reinterpret_cast<const in_pktinfo*>(CMSG_DATA(c))->ipi_addr.s_addr);
        m_Pending.push_back({from, to, std::vector<u8>(buffer, buffer + got)});
    }
}

void TSimUdpServer::ServeShared(int fd)
{
    // Bounded like Serve, so that stop and the deadline are seen.
    for (int n = 0; n < 4096; ++n) {
        // Draining every 16 answers, starting with the first, keeps moving new arrivals from the
        // socket buffer into the queue while the backlog is answered.
        if (n % 16 == 0)
            DrainShared(fd);
        if (m_Pending.empty())
            return;
        TPending request = std::move(m_Pending.front());
        m_Pending.pop_front();
        const u32 sender = ntohl(request.from.sin_addr.s_addr);
        auto it = m_SwitchOfIp.find(request.to);
        // Requests from a non-loopback sender or to an unserved address are dropped without an
        // answer.
        if (!IsLoopback(sender) || it == m_SwitchOfIp.end())
            continue;
        for (const TDatagram& reply : it->second->Handle(request.bytes.data(), request.bytes.size(), sender)) {
            // Sent from the switch's own address.
            TPacketMessage out(request.from, const_cast<u8*>(reply.data()), reply.size());
            cmsghdr* c = CMSG_FIRSTHDR(&out.msg);
            c->cmsg_level = IPPROTO_IP;
            c->cmsg_type = IP_PKTINFO;
            c->cmsg_len = CMSG_LEN(sizeof(in_pktinfo));
            in_pktinfo info{};
            // ipi_spec_dst sets the reply's source address, so the client sees the answer come
            // from the address it sent to.
            info.ipi_spec_dst.s_addr = htonl(request.to);
            std::memcpy(CMSG_DATA(c), &info, sizeof info);
            ::sendmsg(fd, &out.msg, 0);
        }
    }
}

} // namespace VeskSim
