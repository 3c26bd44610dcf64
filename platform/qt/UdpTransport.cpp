#include "UdpTransport.h"

#include "VeskSession.h"

#include <QHostAddress>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QVariant>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstring>

TUdpTransport::TUdpTransport(QObject* parent) : QObject(parent), m_RemotePort(Vesk::kDevicePort)
{
    connect(&m_Socket, &QUdpSocket::readyRead, this, &TUdpTransport::EventOnReadyRead);
}

bool TUdpTransport::Open(Vesk::u16 localPort)
{
    if (!m_Socket.bind(QHostAddress::AnyIPv4, localPort))
        return false;
    m_Socket.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, QVariant(65536));
    int on = 1;
    ::setsockopt(static_cast<int>(m_Socket.socketDescriptor()), SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
    return true;
}

Vesk::u16 TUdpTransport::LocalPort() const { return m_Socket.localPort(); }

void TUdpTransport::SendTo(Vesk::u32 ip, const void* data, Vesk::u32 length)
{
    if (ip == 0xFFFFFFFFu) {
        m_LastFanOut = SendOnEveryInterface(data, length);
        return;
    }
    m_Socket.writeDatagram(static_cast<const char*>(data), length, QHostAddress(ip), m_RemotePort);
}

// Linux sends a limited broadcast through one interface only. sendmsg with an
// IP_PKTINFO interface index picks the outgoing interface per datagram without
// privilege and from the same socket, so the replies still reach our port.
int TUdpTransport::SendOnEveryInterface(const void* data, Vesk::u32 length)
{
    int sent = 0;
    const int fd = static_cast<int>(m_Socket.socketDescriptor());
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

        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(m_RemotePort);
        to.sin_addr.s_addr = INADDR_BROADCAST;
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
        if (::sendmsg(fd, &msg, 0) >= 0)
            ++sent;
    }
    return sent;
}

void TUdpTransport::EventOnReadyRead()
{
    while (m_Socket.hasPendingDatagrams()) {
        QNetworkDatagram datagram = m_Socket.receiveDatagram(65536);
        if (!m_Handler)
            continue;
        bool ok = false;
        const Vesk::u32 sender = datagram.senderAddress().toIPv4Address(&ok);
        if (ok)
            m_Handler(sender, datagram.data());
    }
}
