// The syslog receive thread: a listener thread reads the syslog socket as
// datagrams arrive and queues their texts with their senders, and the
// receive thread hands them, one at a time and in arrival order, to the
// syslog page in the user-interface thread. Reading apart from the window
// lets a burst wait in the queue instead of overflowing the socket while the
// window is busy.
#pragma once

#include "platform/linux/DatagramBatch.h"

#include "protocol/VeskReceiveThread.h"
#include "protocol/VeskTypes.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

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
    // The socket's own buffer, for what arrives while the listener is
    // between two reads (the system may grant less).
    static constexpr int kReceiveBufferBytes = 8 << 20;

    // Delivers to the syslog page of the module callback; without one the
    // messages are dropped.
    explicit TSyslogSocketThread(Vesk::TInvokeSync* invoke);
    ~TSyslogSocketThread();

    // Takes over the bound socket: its datagrams come here from now on, and
    // the socket object is closed (the binding stays with the listener until
    // Terminate).
    void Listen(QUdpSocket* socket);
    // The port being listened on; 0 before Listen and after Terminate.
    Vesk::u16 LocalPort() const;

    // False (and the text dropped) when the queue is full.
    bool EnqueueMessage(Vesk::u32 sender, std::string text);
    void Terminate();
    // Nothing waits for the page and nothing is being delivered.
    bool IsIdle() { return m_Thread.IsIdle(); }
    Vesk::u64 DroppedCount() const { return m_Dropped; }

    static void DeliverMessage(TSyslogElement& element);

private:
    using TBatch = std::vector<TSyslogElement>;
    // The receive thread's queue holds at most one wake-up at a time: all
    // that arrives while the page is busy is delivered together by the next
    // call into the user-interface thread (and drawn once), instead of one
    // call per datagram.
    struct TWakeUp {};

    static std::size_t Cost(const TSyslogElement& element) { return sizeof(element) + element.text.size(); }
    // Adds what fits under the bound to the waiting messages and counts the
    // rest as dropped; false when something was dropped.
    bool Enqueue(TBatch& batch);
    void DeliverWaiting();

    std::mutex m_Lock; // guards m_Waiting and m_QueuedBytes
    TBatch m_Waiting;
    std::size_t m_QueuedBytes = 0;
    std::atomic<Vesk::u64> m_Dropped{0};
    Vesk::TReceiveThread<TWakeUp> m_Thread;
    TBatch m_Read; // what the listener read in its current round
    std::unique_ptr<Vesk::TDatagramListener> m_Listener;
};
