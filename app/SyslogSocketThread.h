// The syslog receive thread: the syslog socket's read event queues each
// datagram's text with its sender, and the thread hands them, one at a time
// and in arrival order, to the syslog page in the user-interface thread.
#pragma once

#include "VeskReceiveThread.h"
#include "VeskTypes.h"

#include <atomic>
#include <string>

class QUdpSocket;

struct TSyslogElement {
    Vesk::u32 sender = 0; // IPv4, host order
    std::string text;
};

class TSyslogSocketThread {
public:
    // Texts waiting for the page are bounded: a flood that the page cannot
    // keep up with is dropped here instead of growing without limit.
    static constexpr std::size_t kQueueLimitBytes = 64u << 20;

    // Delivers to the syslog page of the module callback; without one the
    // message is dropped.
    explicit TSyslogSocketThread(Vesk::TInvokeSync* invoke);
    ~TSyslogSocketThread();

    // The read event of the socket: every pending datagram, as text, with its
    // sender.
    void Listen(QUdpSocket* socket);
    void EventOnSyslogSockRead(QUdpSocket* socket);

    // False (and the text dropped) when the queue is full.
    bool EnqueueMessage(Vesk::u32 sender, std::string text);
    void Terminate() { m_Thread.Terminate(); }
    bool IsIdle() { return m_Thread.IsIdle(); }
    Vesk::u64 DroppedCount() const { return m_Dropped; }

    static void DeliverMessage(TSyslogElement& element);

private:
    static std::size_t Cost(const TSyslogElement& element) { return sizeof(element) + element.text.size(); }

    std::atomic<std::size_t> m_QueuedBytes{0};
    std::atomic<Vesk::u64> m_Dropped{0};
    Vesk::TReceiveThread<TSyslogElement> m_Thread;
};
