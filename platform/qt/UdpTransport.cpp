#include "platform/qt/UdpTransport.h"

#include "platform/linux/SocketAddress.h"
#include "protocol/VeskSession.h"

#include <QNetworkInterface>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace {

using Vesk::SocketAddress;

// Asked of the kernel; it grants at most its configured maximum, and never
// less than the 65536 bytes the socket is specified with. Room for the
// replies of thousands of switches answering one Discovery at once while
// the listener drains them: at 1 MiB, a burst of 10,000 replies on a busy
// machine lost some, and a switch whose Find reply is lost is not listed.
constexpr int kReceiveBufferBytes = 8 << 20;
constexpr int kMinReceiveBufferBytes = 65536;

} // namespace

TUdpTransport::TUdpTransport(QObject* parent) : QObject(parent), m_RemotePort(Vesk::kDevicePort) {}

TUdpTransport::~TUdpTransport() { Close(); }

bool TUdpTransport::Open(Vesk::u16 localPort)
{
    Close();
    m_Fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in local = SocketAddress(INADDR_ANY, localPort);
    if (m_Fd < 0 || ::bind(m_Fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
        Close();
        return false;
    }
    int size = kReceiveBufferBytes;
    if (::setsockopt(m_Fd, SOL_SOCKET, SO_RCVBUF, &size, sizeof size) != 0) {
        size = kMinReceiveBufferBytes;
        ::setsockopt(m_Fd, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
    }
    int on = 1;
    ::setsockopt(m_Fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
    m_Listener = std::make_unique<Vesk::TDatagramListener>(
        m_Fd, [this](Vesk::u32 sender, const char* bytes, std::size_t length) { Queue(sender, bytes, length); });
    return true;
}

void TUdpTransport::Close()
{
    m_Listener.reset();
    if (m_Fd >= 0)
        ::close(m_Fd);
    m_Fd = -1;
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Queue.clear();
    m_QueuedBytes = 0;
}

Vesk::u16 TUdpTransport::LocalPort() const
{
    sockaddr_in a{};
    socklen_t len = sizeof a;
    if (m_Fd < 0 || ::getsockname(m_Fd, reinterpret_cast<sockaddr*>(&a), &len) != 0)
        return 0;
    return ntohs(a.sin_port);
}

void TUdpTransport::SendTo(Vesk::u32 ip, const void* data, Vesk::u32 length)
{
    if (m_Fd < 0)
        return;
    if (ip == 0xFFFFFFFFu) {
        m_LastFanOut = SendOnEveryInterface(data, length);
        return;
    }
    const sockaddr_in to = SocketAddress(ip, m_RemotePort);
    ::sendto(m_Fd, data, length, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
}

// Linux sends a limited broadcast through one interface only. sendmsg with an
// IP_PKTINFO interface index picks the outgoing interface per datagram without
// privilege and from the same socket, so the replies still reach our port.
int TUdpTransport::SendOnEveryInterface(const void* data, Vesk::u32 length)
{
    int sent = 0;
    for (const QNetworkInterface& itf : QNetworkInterface::allInterfaces()) {
        const auto flags = itf.flags();
        if (!(flags & QNetworkInterface::IsUp) || !(flags & QNetworkInterface::CanBroadcast) ||
            (flags & QNetworkInterface::IsLoopBack))
            continue;
        bool hasIpv4 = false;
        for (const QNetworkAddressEntry& entry : itf.addressEntries())
            hasIpv4 = hasIpv4 || entry.ip().protocol() == QAbstractSocket::IPv4Protocol;
        if (!hasIpv4)
            continue;

        sockaddr_in to = SocketAddress(INADDR_BROADCAST, m_RemotePort);
        iovec iov{const_cast<void*>(data), length};
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(in_pktinfo))] = {};
        msghdr msg{};
        msg.msg_name = &to;
        msg.msg_namelen = sizeof to;
        msg.msg_iov = &iov;
        msg.msg_iovlen = 1;
        msg.msg_control = control;
        msg.msg_controllen = sizeof control;
        cmsghdr* cm = CMSG_FIRSTHDR(&msg);
        cm->cmsg_level = IPPROTO_IP;
        cm->cmsg_type = IP_PKTINFO;
        cm->cmsg_len = CMSG_LEN(sizeof(in_pktinfo));
        in_pktinfo info{};
        info.ipi_ifindex = itf.index();
        std::memcpy(CMSG_DATA(cm), &info, sizeof info);
        if (::sendmsg(m_Fd, &msg, 0) >= 0)
            ++sent;
    }
    return sent;
}

void TUdpTransport::SetListenerHandler(TListenerHandler handler)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    m_ListenerHandler = std::move(handler);
}

void TUdpTransport::Queue(Vesk::u32 sender, const char* bytes, std::size_t size)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    if (m_ListenerHandler) {
        m_ListenerHandler(sender, bytes, size);
        return;
    }
    if (m_QueuedBytes + size > kMaxQueuedBytes)
        return;
    m_Queue.push_back({sender, QByteArray(bytes, static_cast<qsizetype>(size))});
    m_QueuedBytes += size;
    if (!m_ReadPosted) {
        m_ReadPosted = true;
        QMetaObject::invokeMethod(
            this, [this] { EventOnReadyRead(); }, Qt::QueuedConnection);
    }
}

void TUdpTransport::EventOnReadyRead()
{
    std::deque<TReceived> batch;
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        batch.swap(m_Queue);
        m_QueuedBytes = 0;
        m_ReadPosted = false;
    }
    if (!m_Handler)
        return;
    for (const TReceived& d : batch)
        m_Handler(d.sender, d.bytes);
}
