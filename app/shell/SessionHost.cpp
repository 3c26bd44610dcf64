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
    Stop();
    // Sessions still live at the end are not deleted; their timers go, and
    // nothing in the core may call back into the host any more.
    if (Vesk::GetSessionCallback() == this)
        Vesk::SetSessionCallback(nullptr);
    for (auto& [timer, session] : m_SessionOfTimer)
        timer->Release();
}

void TSessionHost::Start(Vesk::TInvokeSync& invoke)
{
    Vesk::SetSessionCallback(this);
    m_ReceiveThread = std::make_unique<Vesk::TVeskSocketThread>(&invoke);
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

void TSessionHost::CreateTimer(Vesk::TSession* session, Vesk::u32 milliseconds)
{
    if (!session || m_TimerOfSession.count(session))
        return;
    TUiTimer* timer = m_Services.NewTimer(m_Owner);
    timer->SetInterval(milliseconds ? milliseconds : Vesk::kDefaultSessionTimeoutMs);
    timer->onTimer = [this, timer] { EventOnSessionTimer(timer); };
    timer->SetEnabled(true);
    m_TimerOfSession[session] = timer;
    m_SessionOfTimer[timer] = session;
}

void TSessionHost::DestroyTimer(Vesk::TSession* session)
{
    auto it = m_TimerOfSession.find(session);
    if (it == m_TimerOfSession.end())
        return;
    TUiTimer* timer = it->second;
    m_TimerOfSession.erase(it);
    m_SessionOfTimer.erase(timer);
    timer->Release(); // freed after a running expiry handler has returned
}

void TSessionHost::EnableTimer(Vesk::TSession* session, bool on)
{
    if (auto it = m_TimerOfSession.find(session); it != m_TimerOfSession.end())
        it->second->SetEnabled(on);
}

void TSessionHost::SetTimerInterval(Vesk::TSession* session, Vesk::u32 milliseconds)
{
    if (auto it = m_TimerOfSession.find(session); it != m_TimerOfSession.end())
        it->second->SetInterval(milliseconds ? milliseconds : Vesk::kDefaultSessionTimeoutMs);
}

void TSessionHost::EventOnSessionTimer(TUiTimer* timer)
{
    auto it = m_SessionOfTimer.find(timer);
    if (it != m_SessionOfTimer.end())
        it->second->OnTimeout();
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
