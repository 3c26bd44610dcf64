// The protocol core's host on the user-interface thread: sends through the
// device transport, keeps every session's timeout in one deadline queue
// driven by a single platform timer, queues received datagrams for
// the receive thread and routes every session result first to the listener
// (the shown page) and then to the session's starter.
#pragma once

#include "protocol/VeskSession.h"
#include "protocol/VeskSocketThread.h"

#include <QByteArray>

#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

class QObject;
class TDeviceTransport;
class TShellServices;
class TUdpTransport;
class TUiTimer;

class TSessionHost final : public Vesk::TSessionCallback {
public:
    // Without a transport the host opens its own UDP socket. Session timers
    // are made by the services, owned by owner.
    TSessionHost(TShellServices& services, TDeviceTransport* transport, QObject* owner);
    ~TSessionHost();
    TSessionHost(const TSessionHost&) = delete;
    TSessionHost& operator=(const TSessionHost&) = delete;

    // Becomes the core's session callback and creates the receive thread,
    // asleep until the first datagram; its deliveries run through invoke.
    void Start(Vesk::TInvokeSync& invoke);
    // Asks the receive thread to end without waiting for it.
    void Stop();

    // Socket read: drops empty and oversized datagrams, queues the rest.
    void Receive(Vesk::u32 senderIp, const QByteArray& datagram);
    // Queues a datagram as if it had come from sender.
    void Enqueue(Vesk::u32 senderIp, std::vector<Vesk::u8> datagram);
    // Waits (running the event loop) until the receive queue is empty; false
    // after timeoutMs.
    bool WaitReceiveIdle(int timeoutMs);
    std::size_t SessionTimerCount() const { return m_Clocks.size(); }

    // Every session result, before the session's own callback.
    std::function<void(Vesk::TDevice* device, Vesk::u16 command, Vesk::u16 status)> onResult;

    // Vesk::TSessionCallback
    void CreateTimer(Vesk::TSession* session, Vesk::u32 milliseconds) override;
    void DestroyTimer(Vesk::TSession* session) override;
    void EnableTimer(Vesk::TSession* session, bool on) override;
    void SetTimerInterval(Vesk::TSession* session, Vesk::u32 milliseconds) override;
    void SendTo(Vesk::u32 ip, const void* bytes, Vesk::u32 length) override;
    void Report(Vesk::TDevice* device, Vesk::u16 command, Vesk::u16 status, void* extra, Vesk::TWizard* callback,
                const char* name) override;

private:
    // A session's timer: a period that repeats while it is enabled, as the
    // platform timer it stands for.
    struct TSessionClock {
        Vesk::u32 interval = 0;
        bool enabled = false;
        // The queue key while counting: due time and a sequence number that
        // keeps equal due times in the order they were set.
        std::pair<Vesk::u64, Vesk::u64> due{};
        bool queued = false;
    };
    void Schedule(Vesk::TSession* session, TSessionClock& clock, Vesk::u64 now);
    void Unschedule(TSessionClock& clock);
    // Arms the platform timer for the earliest due time when it is not
    // armed already for that time or earlier; frees it when nothing counts.
    void Rearm();
    void EventOnDeadline();

    TShellServices& m_Services;
    QObject* m_Owner;
    std::unique_ptr<TUdpTransport> m_OwnTransport;
    TDeviceTransport* m_Transport;
    std::unique_ptr<Vesk::TVeskSocketThread> m_ReceiveThread;
    std::unordered_map<Vesk::TSession*, TSessionClock> m_Clocks;
    std::map<std::pair<Vesk::u64, Vesk::u64>, Vesk::TSession*> m_Queue;
    Vesk::u64 m_NextSeq = 0;
    TUiTimer* m_Timer = nullptr;
    Vesk::u64 m_ArmedFor = 0; // due time the platform timer counts to
    bool m_Armed = false;
    bool m_Firing = false;
};
