// The syslog receive thread: a listener thread reads the syslog socket as
// datagrams arrive and queues their texts with their senders, many to a
// buffer; the receive thread parses what waits, in arrival order, and hands
// it in batches to the syslog page in the user-interface thread. Reading and
// parsing apart from the window lets a burst wait in the queue instead of
// overflowing the socket while the window is busy, and leaves the window
// only the storing and one list insertion per batch.
#pragma once

#include "app/syslog/SyslogBatch.h"

#include "platform/linux/DatagramBatch.h"

#include "protocol/VeskReceiveThread.h"
#include "protocol/VeskTypes.h"

#include <atomic>
#include <deque>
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
    // keep up with is dropped here, and counted, instead of growing without
    // limit. The bound holds a burst of about 45,000 typical messages (the
    // socket's buffer holds more); in a longer flood the page's rate decides
    // how many are stored, and a larger queue would only hold more memory:
    // twice this bound stored no more in a sustained flood.
    static constexpr std::size_t kQueueLimitBytes = 4u << 20;
    // The socket's own buffer, for what arrives while the listener is
    // between two reads (the system may grant less).
    static constexpr int kReceiveBufferBytes = 8 << 20;
    // One delivery to the page holds at most this many messages or bytes, so
    // the window's event loop keeps turning during a flood.
    static constexpr std::size_t kBatchMessages = 4096;
    static constexpr std::size_t kBatchBytes = 1u << 20;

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

    // False (and the text dropped and counted) when the queue is full.
    bool EnqueueMessage(Vesk::u32 sender, std::string text);
    void Terminate();
    // Nothing waits for the page and nothing is being delivered.
    bool IsIdle() { return m_Thread.IsIdle(); }
    // Datagrams dropped at the queue's bound so far.
    Vesk::u64 DroppedCount() const { return m_Dropped; }
    // Datagrams the system dropped at the socket so far (its buffer was
    // full), as of the listener's latest read.
    Vesk::u64 SocketDroppedCount() const { return m_SocketDropped; }
    // The most the queue held at once, in bytes.
    std::size_t PeakQueuedBytes();
    // What a text of that size costs the queue.
    static std::size_t QueueCost(std::size_t textSize) { return Syslog::TSyslogDatagrams::Cost(textSize); }

    // One message to the page's AddMessage, in the user-interface thread.
    static void DeliverMessage(TSyslogElement& element);

private:
    struct TWakeUp {};

    // Adds what fits under the bound to the waiting datagrams and counts the
    // rest as dropped; false when something was dropped. Empties `datagrams`.
    bool Enqueue(Syslog::TSyslogDatagrams& datagrams);
    // On the receive thread: parses what waits and hands it over, batch by
    // batch, until nothing waits.
    void DeliverWaiting();
    // On the user-interface thread.
    static void Deliver(Syslog::TSyslogBatch& batch, const std::vector<Syslog::TSyslogDatagrams>& texts);

    Vesk::TInvokeSync* m_Invoke;
    std::mutex m_Lock; // guards the members up to m_WakePending
    std::deque<Syslog::TSyslogDatagrams> m_Waiting;
    std::size_t m_QueuedBytes = 0; // waiting and being delivered
    std::size_t m_PeakBytes = 0;
    bool m_WakePending = false;
    // Buffers delivered already, for the listener to fill again: memory
    // that was touched before is much cheaper than fresh memory.
    std::vector<Syslog::TSyslogDatagrams> m_Spare;
    static constexpr std::size_t kSpareBuffers = 16;
    std::atomic<Vesk::u64> m_Dropped{0};
    std::atomic<Vesk::u64> m_SocketDropped{0};
    std::atomic<bool> m_Stopping{false};
    Vesk::u64 m_DeliveredDropped = 0;       // receive thread only
    Vesk::u64 m_DeliveredSocketDropped = 0; // receive thread only
    Syslog::TSyslogBatch m_Batch;           // receive thread only
    Vesk::TReceiveThread<TWakeUp> m_Thread;
    Syslog::TSyslogDatagrams m_Read; // what the listener read in its current round
    std::unique_ptr<Vesk::TDatagramListener> m_Listener;
};
