// The limited broadcast 255.255.255.255 leaves through every up IPv4
// interface, not only through the one Linux would pick. Checked between two
// network namespaces that the test makes itself: the sender's holds two veth
// links whose other ends sit in the receiver's, so nothing reaches a real
// network. Where namespaces cannot be made (not root) the test is skipped.
#include "tests/unit/shell/ShellHarness.h"
#include "platform/linux/SocketAddress.h"
#include "platform/qt/UdpTransport.h"

#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sched.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <future>
#include <set>
#include <string>
#include <thread>

namespace ShellTest {
namespace {

using namespace std::chrono_literals;

bool Run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

bool RunAll(std::initializer_list<std::string> commands)
{
    for (const std::string& c : commands)
        if (!Run(c))
            return false;
    return true;
}

// A thread of its own in a new network namespace (the rest of the test
// program keeps the machine's); true when that worked.
bool EnterNewNetworkNamespace() { return ::unshare(CLONE_NEWNET) == 0; }

// The receiving side: both veth ends up with an address, one UDP socket on
// 0.0.0.0 that notes the interface each datagram came in on.
class TReceiver {
public:
    bool Open()
    {
        if (!RunAll({"ip link set lo up", "ip link set v0b up", "ip addr add 10.91.0.2/24 dev v0b",
                     "ip link set v1b up", "ip addr add 10.92.0.2/24 dev v1b"}))
            return false;
        m_Fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        int on = 1;
        ::setsockopt(m_Fd, IPPROTO_IP, IP_PKTINFO, &on, sizeof on);
        sockaddr_in any = Vesk::SocketAddress(0, 0);
        return m_Fd >= 0 && ::bind(m_Fd, reinterpret_cast<sockaddr*>(&any), sizeof any) == 0;
    }
    ~TReceiver()
    {
        if (m_Fd >= 0)
            ::close(m_Fd);
    }
    Vesk::u16 Port() const
    {
        sockaddr_in a{};
        socklen_t len = sizeof a;
        ::getsockname(m_Fd, reinterpret_cast<sockaddr*>(&a), &len);
        return ntohs(a.sin_port);
    }
    // The interfaces the datagrams arrived on, until `count` came or the
    // time ran out.
    std::set<std::string> Receive(std::size_t count, std::chrono::milliseconds within)
    {
        std::set<std::string> names;
        const auto deadline = std::chrono::steady_clock::now() + within;
        std::size_t got = 0;
        while (got < count && std::chrono::steady_clock::now() < deadline) {
            pollfd p{m_Fd, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0)
                continue;
            char data[64];
            iovec iov{data, sizeof data};
            alignas(cmsghdr) char control[CMSG_SPACE(sizeof(in_pktinfo))];
            msghdr msg{};
            msg.msg_iov = &iov;
            msg.msg_iovlen = 1;
            msg.msg_control = control;
            msg.msg_controllen = sizeof control;
            if (::recvmsg(m_Fd, &msg, 0) < 0)
                continue;
            ++got;
            for (cmsghdr* cm = CMSG_FIRSTHDR(&msg); cm; cm = CMSG_NXTHDR(&msg, cm)) {
                if (cm->cmsg_level != IPPROTO_IP || cm->cmsg_type != IP_PKTINFO)
                    continue;
                in_pktinfo info{};
                std::memcpy(&info, CMSG_DATA(cm), sizeof info);
                char name[IF_NAMESIZE] = {};
                if (::if_indextoname(static_cast<unsigned>(info.ipi_ifindex), name))
                    names.insert(name);
            }
        }
        return names;
    }

private:
    int m_Fd = -1;
};

TEST(BroadcastNamespaceTest, LimitedBroadcastLeavesThroughEveryInterface)
{
    std::promise<long> receiverTid; // -1: no namespace
    std::promise<bool> linksMoved;
    std::promise<Vesk::u16> receiverPort; // 0: the receiver could not start
    std::promise<void> sent;
    std::set<std::string> arrivedOn;

    std::thread receiver([&] {
        if (!EnterNewNetworkNamespace()) {
            receiverTid.set_value(-1);
            return;
        }
        receiverTid.set_value(static_cast<long>(::syscall(SYS_gettid)));
        std::future<bool> moved = linksMoved.get_future();
        if (moved.wait_for(20s) != std::future_status::ready || !moved.get()) {
            receiverPort.set_value(0);
            return;
        }
        TReceiver socket;
        if (!socket.Open()) {
            receiverPort.set_value(0);
            return;
        }
        receiverPort.set_value(socket.Port());
        std::future<void> done = sent.get_future();
        if (done.wait_for(20s) == std::future_status::ready)
            arrivedOn = socket.Receive(2, 3000ms);
    });

    const long tid = receiverTid.get_future().get();
    if (tid < 0) {
        receiver.join();
        GTEST_SKIP() << "network namespaces cannot be made here (the test needs root)";
    }

    std::string setupError;
    int fanOut = -1;
    std::thread sender([&] {
        if (!EnterNewNetworkNamespace()) {
            setupError = "no second namespace";
            linksMoved.set_value(false);
            return;
        }
        const std::string peer = std::to_string(tid);
        if (!RunAll({"ip link set lo up", "ip link add v0a type veth peer name v0b",
                     "ip link add v1a type veth peer name v1b", "ip link set v0b netns " + peer,
                     "ip link set v1b netns " + peer, "ip link set v0a up", "ip addr add 10.91.0.1/24 dev v0a",
                     "ip link set v1a up", "ip addr add 10.92.0.1/24 dev v1a",
                     "ip route add default via 10.91.0.2"})) {
            setupError = "the veth links could not be made";
            linksMoved.set_value(false);
            return;
        }
        linksMoved.set_value(true);
        std::future<Vesk::u16> port = receiverPort.get_future();
        if (port.wait_for(20s) != std::future_status::ready)
            return;
        const Vesk::u16 p = port.get();
        if (p == 0) {
            setupError = "the receiving side could not be set up";
            sent.set_value();
            return;
        }
        TUdpTransport transport;
        if (transport.Open()) {
            transport.SetRemotePort(p);
            const Vesk::u8 probe[] = {'p', 'r', 'o', 'b', 'e'};
            transport.SendTo(0xFFFFFFFFu, probe, sizeof probe);
            fanOut = transport.LastBroadcastFanOut();
        }
        sent.set_value();
    });
    sender.join();
    receiver.join();

    if (!setupError.empty())
        GTEST_SKIP() << setupError;
    EXPECT_EQ(fanOut, 2);
    EXPECT_EQ(arrivedOn, (std::set<std::string>{"v0b", "v1b"}));
}

} // namespace
} // namespace ShellTest
