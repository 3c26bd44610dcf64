/*
 * Receives syslog datagrams and passes them to the syslog server one at a time. Listen ties the
 * socket's readyRead to EventOnSyslogSockRead, which queues each datagram with its sender through
 * EnqueueMessage. m_Thread later hands each element to the constructor's callback, which calls
 * DeliverMessage. m_QueuedBytes counts the bytes between enqueue and delivery.
 */
#include "SyslogSocketThread.h"

#include "ModuleCallback.h"
#include "SyslogServer.h"

#include <QNetworkDatagram>
#include <QUdpSocket>

namespace {
// Room for a burst while the user-interface thread is busy (the system may
// grant less).
constexpr int kReceiveBufferBytes = 8 << 20;
} // namespace

TSyslogSocketThread::TSyslogSocketThread(Vesk::TInvokeSync* invoke)
    : m_Thread(invoke, [this](TSyslogElement& element) {
          // The cost is released before delivery, so queue room comes back as soon as the element
          // leaves the queue.
          m_QueuedBytes -= Cost(element);
          DeliverMessage(element);
      })
{
}

TSyslogSocketThread::~TSyslogSocketThread() { Terminate(); }

void TSyslogSocketThread::Listen(QUdpSocket* socket)
{
    socket->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, kReceiveBufferBytes);
    // The socket is the connection's context, so the lambda stops being called once the socket is
    // destroyed.
    QObject::connect(socket, &QUdpSocket::readyRead, socket, [this, socket] { EventOnSyslogSockRead(socket); });
}

void TSyslogSocketThread::EventOnSyslogSockRead(QUdpSocket* socket)
{
    while (socket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = socket->receiveDatagram();
        bool ok = false;
        const Vesk::u32 sender = datagram.senderAddress().toIPv4Address(&ok);
        // Datagrams from senders without an IPv4 address are skipped.
        if (ok)
            EnqueueMessage(sender, datagram.data().toStdString());
    }
}

bool TSyslogSocketThread::EnqueueMessage(Vesk::u32 sender, std::string text)
{
    TSyslogElement element{sender, std::move(text)};
    const std::size_t cost = Cost(element);
    // The cost is reserved before the check, so two callers cannot both claim the same room. On
    // overflow the reservation is taken back: with 100 bytes of room left, a cost of 200 is
    // refused.
    if (m_QueuedBytes.fetch_add(cost) + cost > kQueueLimitBytes) {
        m_QueuedBytes -= cost;
        ++m_Dropped;
        return false;
    }
    m_Thread.Enqueue(std::move(element));
    return true;
}

void TSyslogSocketThread::DeliverMessage(TSyslogElement& element)
{
    TModuleCallback* callback = GetModuleCallback();
    if (Syslog::TSyslogServer* server = callback ? callback->GetSyslogServer() : nullptr)
        server->AddMessage(element.sender, element.text);
    // Swapping with an empty string frees the text's memory now rather than when the element is
    // destroyed.
    std::string().swap(element.text);
}
