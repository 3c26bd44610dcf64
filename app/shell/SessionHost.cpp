#include "app/shell/SessionHost.h"

#include "platform/qt/ShellServices.h"
#include "platform/qt/UdpTransport.h"
#include "platform/qt/UiTimer.h"

#include <QCoreApplication>
#include <QElapsedTimer>

TSessionHost::TSessionHost(TShellServices& services, TDeviceTransport* transport, QObject* owner)
    : m_Services(services), m_Owner(owner), m_Transport(transport)
{
    if (!m_Transport) {
        m_OwnTransport = std::make_unique<TUdpTransport>();
        m_OwnTransport->Open();
        m_OwnTransport->SetHandler([this](Vesk::u32 sender, const QByteArray& d) { Receive(sender, d); });
        m_Transport = m_OwnTransport.get();
    }
}

TSessionHost::~TSessionHost()
{
    // The listener stops handing datagrams to the receive thread before it goes.
    if (m_OwnTransport)
        m_OwnTransport->SetListenerHandler(nullptr);
    Stop();
    // Sessions still live at the end are deleted while their timers can still
    // go through this host: an unfinished transfer removes its partial file,
    // a session holding a secret wipes it. Then nothing in the core may call
    // back into the host any more.
    if (Vesk::GetSessionCallback() == this) {
        Vesk::DeleteAllLiveSessions();
        Vesk::SetSessionCallback(nullptr);
    }
    if (m_Timer)
        m_Timer->Release();
}

// From here on the socket's listener queues each datagram for the receive
// thread itself: only the dispatch runs on the user-interface thread.
void TSessionHost::Start(Vesk::TInvokeSync& invoke)
{
    Vesk::SetSessionCallback(this);
    if (m_OwnTransport)
        m_OwnTransport->SetListenerHandler(nullptr); // not to a receive thread being replaced
    m_ReceiveThread = std::make_unique<Vesk::TVeskSocketThread>(&invoke);
    if (m_OwnTransport)
        m_OwnTransport->SetListenerHandler(
            [receiver = m_ReceiveThread.get()](Vesk::u32 sender, const char* bytes, std::size_t size) {
                const auto* data = reinterpret_cast<const Vesk::u8*>(bytes);
                receiver->EnqueueDatagram(sender, std::vector<Vesk::u8>(data, data + size));
            });
}

void TSessionHost::Stop()
{
    if (m_ReceiveThread)
        m_ReceiveThread->Terminate();
}

void TSessionHost::Receive(Vesk::u32 senderIp, const QByteArray& datagram)
{
    if (datagram.isEmpty() || datagram.size() >= 65535)
        return;
    const auto* bytes = reinterpret_cast<const Vesk::u8*>(datagram.constData());
    Enqueue(senderIp, std::vector<Vesk::u8>(bytes, bytes + datagram.size()));
}

void TSessionHost::Enqueue(Vesk::u32 senderIp, std::vector<Vesk::u8> datagram)
{
    if (m_ReceiveThread)
        m_ReceiveThread->EnqueueDatagram(senderIp, std::move(datagram));
}

bool TSessionHost::WaitReceiveIdle(int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (m_ReceiveThread && !m_ReceiveThread->IsIdle()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    QCoreApplication::processEvents();
    return true;
}

// Every session's timer is an entry of one queue ordered by due time: a
// session costs a map entry, not a platform timer, and starting or ending one
// re-arms the platform timer only when the earliest due time moves earlier.
void TSessionHost::CreateTimer(Vesk::TSession* session, Vesk::u32 milliseconds)
{
    if (!session || m_Clocks.count(session))
        return;
    TSessionClock& clock = m_Clocks[session];
    clock.interval = milliseconds ? milliseconds : Vesk::kDefaultSessionTimeoutMs;
    clock.enabled = true;
    Schedule(session, clock, m_Services.ElapsedMs());
    Rearm();
}

void TSessionHost::DestroyTimer(Vesk::TSession* session)
{
    auto it = m_Clocks.find(session);
    if (it == m_Clocks.end())
        return;
    Unschedule(it->second);
    m_Clocks.erase(it);
    Rearm();
}

// Enabling a counting timer changes nothing; enabling a stopped one starts a
// full interval.
void TSessionHost::EnableTimer(Vesk::TSession* session, bool on)
{
    auto it = m_Clocks.find(session);
    if (it == m_Clocks.end() || (on == it->second.enabled && on == it->second.queued))
        return;
    it->second.enabled = on;
    if (on)
        Schedule(session, it->second, m_Services.ElapsedMs());
    else
        Unschedule(it->second);
    Rearm();
}

// A new interval restarts the count.
void TSessionHost::SetTimerInterval(Vesk::TSession* session, Vesk::u32 milliseconds)
{
    auto it = m_Clocks.find(session);
    if (it == m_Clocks.end())
        return;
    TSessionClock& clock = it->second;
    const Vesk::u32 interval = milliseconds ? milliseconds : Vesk::kDefaultSessionTimeoutMs;
    if (interval == clock.interval && clock.enabled == clock.queued)
        return;
    clock.interval = interval;
    if (clock.enabled)
        Schedule(session, clock, m_Services.ElapsedMs());
    Rearm();
}

void TSessionHost::Schedule(Vesk::TSession* session, TSessionClock& clock, Vesk::u64 now)
{
    Unschedule(clock);
    clock.due = {now + clock.interval, ++m_NextSeq};
    clock.queued = true;
    m_Queue.emplace(clock.due, session);
}

void TSessionHost::Unschedule(TSessionClock& clock)
{
    if (clock.queued)
        m_Queue.erase(clock.due);
    clock.queued = false;
}

void TSessionHost::Rearm()
{
    if (m_Firing)
        return; // the expiry handler re-arms once at its end
    if (m_Queue.empty()) {
        if (m_Timer)
            m_Timer->Release();
        m_Timer = nullptr;
        m_Armed = false;
        return;
    }
    const Vesk::u64 earliest = m_Queue.begin()->first.first;
    if (m_Armed && m_ArmedFor <= earliest)
        return; // an early expiry finds nothing due and re-arms then
    if (!m_Timer) {
        m_Timer = m_Services.NewTimer(m_Owner);
        m_Timer->onTimer = [this] { EventOnDeadline(); };
    }
    const Vesk::u64 now = m_Services.ElapsedMs();
    const Vesk::u64 wait = earliest > now ? earliest - now : 1;
    constexpr Vesk::u64 kLongest = 0x7FFFFFFF;
    m_Timer->SetEnabled(false);
    m_Timer->SetInterval(static_cast<Vesk::u32>(wait < kLongest ? wait : kLongest));
    m_Timer->SetEnabled(true);
    m_ArmedFor = earliest;
    m_Armed = true;
}

// Every session that is due times out, oldest due time first; each one's
// next period is counted before its handler runs, which may restart, stop or
// end it, or start other sessions.
void TSessionHost::EventOnDeadline()
{
    m_Armed = false;
    m_Firing = true;
    const Vesk::u64 now = m_Services.ElapsedMs();
    // Bounded by the sessions due now: those a handler schedules are due later.
    for (std::size_t n = m_Queue.size(); n > 0 && !m_Queue.empty(); --n) {
        auto first = m_Queue.begin();
        if (first->first.first > now)
            break;
        Vesk::TSession* session = first->second;
        Schedule(session, m_Clocks[session], now);
        session->OnTimeout();
    }
    m_Firing = false;
    Rearm();
}

void TSessionHost::SendTo(Vesk::u32 ip, const void* bytes, Vesk::u32 length) { m_Transport->SendTo(ip, bytes, length); }

void TSessionHost::Report(Vesk::TDevice* device, Vesk::u16 command, Vesk::u16 status, void* extra,
                          Vesk::TWizard* callback, const char*)
{
    if (onResult)
        onResult(device, command, status);
    if (callback)
        callback->OnWizard(device, command, status, extra);
}
