#include "platform/qt/UiInvoke.h"

#include <QThread>

#include <chrono>
#include <memory>

namespace {

// Released: still running (in a modal loop), no longer waited for.
enum class TCallState { Pending, Running, Done, Dropped, Released };

struct TCall {
    std::function<void()> fn;
    TCallState state = TCallState::Pending;
    bool probed = false;
};

// How long a running call is waited for before the event loop is probed.
constexpr auto kProbeAfter = std::chrono::milliseconds(50);

} // namespace

TUiInvoke::TUiInvoke(QObject* parent, TModalLoops modalLoops) : QObject(parent), m_ModalLoops(modalLoops) {}

TUiInvoke::~TUiInvoke() { Abort(); }

void TUiInvoke::Invoke(const std::function<void()>& fn)
{
    if (QThread::currentThread() == thread()) {
        fn();
        return;
    }
    auto call = std::make_shared<TCall>();
    call->fn = fn;
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        if (m_Aborted)
            return;
    }
    QMetaObject::invokeMethod(
        this,
        [this, call] {
            {
                std::lock_guard<std::mutex> lock(m_Lock);
                if (call->state != TCallState::Pending)
                    return;
                call->state = TCallState::Running;
            }
            // Done even when the call throws (the application's event
            // handler shows the exception): the waiting thread goes on.
            struct TDone {
                TUiInvoke* self;
                TCall* c;
                ~TDone()
                {
                    std::lock_guard<std::mutex> lock(self->m_Lock);
                    c->state = TCallState::Done;
                    self->m_Changed.notify_all();
                }
            } done{this, call.get()};
            call->fn();
        },
        Qt::QueuedConnection);

    std::unique_lock<std::mutex> lock(m_Lock);
    const auto finished = [&] {
        if (call->state == TCallState::Done || call->state == TCallState::Released)
            return true;
        if (m_Aborted && call->state == TCallState::Pending) {
            call->state = TCallState::Dropped;
            return true;
        }
        return false;
    };
    if (m_ModalLoops == kWaitForModalLoops) {
        m_Changed.wait(lock, finished);
        return;
    }
    while (!m_Changed.wait_for(lock, kProbeAfter, finished)) {
        if (call->state != TCallState::Running || call->probed)
            continue;
        // The probe runs only while the call runs if the call itself turns
        // the event loop (a modal loop): the call is then let go.
        call->probed = true;
        lock.unlock();
        QMetaObject::invokeMethod(
            this,
            [this, call] {
                std::lock_guard<std::mutex> probeLock(m_Lock);
                if (call->state == TCallState::Running) {
                    call->state = TCallState::Released;
                    m_Changed.notify_all();
                }
            },
            Qt::QueuedConnection);
        lock.lock();
    }
}

void TUiInvoke::Abort()
{
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Aborted = true;
    m_Changed.notify_all();
}

bool TUiInvoke::IsAborted()
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Aborted;
}
