// The device socket: one UDP socket on a port chosen by the system, through
// which every request leaves (so replies come back to it). A listener thread
// of its own drains the socket as datagrams arrive, so a burst of replies
// (a thousand devices answering one discovery) is not lost in the kernel's
// buffer while the user-interface thread is busy; the read event then hands
// each datagram to the main window on the user-interface thread, or the
// listener hands it straight to a receiver that takes it on any thread.
#pragma once

#include "platform/linux/DatagramBatch.h"

#include "protocol/VeskTypes.h"

#include <QByteArray>
#include <QObject>

#include <deque>
#include <functional>
#include <memory>
#include <mutex>

// What the main window sends through; tests replace it with a recorder.
class TDeviceTransport {
public:
    virtual ~TDeviceTransport() = default;
    // One datagram to UDP port `port` of ip (host order). The limited broadcast
    // 255.255.255.255 leaves once through every up IPv4 interface.
    virtual void SendTo(Vesk::u32 ip, const void* data, Vesk::u32 length) = 0;
};

using TDatagramHandler = std::function<void(Vesk::u32 senderIp, const QByteArray& datagram)>;

class TUdpTransport final : public QObject, public TDeviceTransport {
    Q_OBJECT
public:
    // Datagrams received but not yet handed on are capped at this many bytes;
    // beyond it new ones are dropped, as a full socket buffer would.
    static constexpr std::size_t kMaxQueuedBytes = 64u << 20;

    explicit TUdpTransport(QObject* parent = nullptr);
    ~TUdpTransport() override;

    // Binds 0.0.0.0 on `localPort` (0: system-chosen) with broadcast allowed
    // and a receive buffer of at least 65536 bytes, and starts listening.
    bool Open(Vesk::u16 localPort = 0);
    // Stops the listener and closes the socket; datagrams not handed on go.
    void Close();
    Vesk::u16 LocalPort() const;
    void SetRemotePort(Vesk::u16 port) { m_RemotePort = port; }
    // Called on the thread that owns the transport (the user-interface thread).
    void SetHandler(TDatagramHandler handler) { m_Handler = std::move(handler); }
    // Called instead on the listener thread for each datagram as it is read,
    // for a receiver that hands it to a thread of its own anyway: a burst of
    // thousands of replies then does not pass through the user-interface
    // thread on its way. It must be safe on any thread; once this returns, a
    // handler set before is not running and is not called again.
    using TListenerHandler = std::function<void(Vesk::u32 senderIp, const char* bytes, std::size_t size)>;
    void SetListenerHandler(TListenerHandler handler);

    void SendTo(Vesk::u32 ip, const void* data, Vesk::u32 length) override;
    // How many interfaces the last limited broadcast went out through.
    int LastBroadcastFanOut() const { return m_LastFanOut; }

private:
    struct TReceived {
        Vesk::u32 sender = 0;
        QByteArray bytes;
    };
    // On the listener thread: queues one datagram, posting a read event for
    // the first of a batch.
    void Queue(Vesk::u32 sender, const char* bytes, std::size_t size);
    void EventOnReadyRead();
    int SendOnEveryInterface(const void* data, Vesk::u32 length);

    int m_Fd = -1;
    Vesk::u16 m_RemotePort;
    TDatagramHandler m_Handler;
    int m_LastFanOut = 0;

    std::unique_ptr<Vesk::TDatagramListener> m_Listener;
    std::mutex m_Lock; // guards the four below
    TListenerHandler m_ListenerHandler;
    std::deque<TReceived> m_Queue;
    std::size_t m_QueuedBytes = 0;
    bool m_ReadPosted = false;
};
