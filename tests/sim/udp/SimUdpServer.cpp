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

TSimSwitch& TSimSwitchSet::Add(const Vesk::TMacAddr& mac, u32 ip, const TSimModel& model)
{
    m_Owned.push_back(std::make_unique<TSimSwitch>(mac, ip, model));
    served.push_back(m_Owned.back().get());
    return *m_Owned.back();
}

bool TSimUdpServer::Open(const std::vector<TSimSwitch*>& switches, u16 port, std::string& error)
{
    Close();
    for (TSimSwitch* sw : switches) {
        if (!IsLoopback(sw->Ip())) {
            error = "refusing " + Vesk::IpToString(sw->Ip()) + ": only 127.0.0.0/8 addresses are served";
            Close();
            return false;
        }
        const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        sockaddr_in a = SocketAddress(sw->Ip(), port);
        if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
            error = "cannot bind " + Vesk::IpToString(sw->Ip()) + ":" + std::to_string(port) + ": " +
                    std::strerror(errno);
            if (fd >= 0)
                ::close(fd);
            Close();
            return false;
        }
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

void TSimUdpServer::Close()
{
    for (int fd : m_Sockets)
        ::close(fd);
    m_Sockets.clear();
    m_Switches.clear();
    m_Port = 0;
}

void TSimUdpServer::Run(const std::atomic<bool>& stop, std::chrono::steady_clock::time_point deadline, int pollMs)
{
    std::vector<pollfd> fds;
    for (int fd : m_Sockets)
        fds.push_back(pollfd{fd, POLLIN, 0});
    while (!stop.load() && std::chrono::steady_clock::now() < deadline) {
        const int ready = ::poll(fds.data(), fds.size(), pollMs);
        if (ready < 0 && errno != EINTR)
            return;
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

} // namespace VeskSim
