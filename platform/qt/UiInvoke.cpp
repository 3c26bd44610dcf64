#include "platform/qt/UiInvoke.h"

#include <QThread>

#include <memory>

namespace {

enum class TCallState { Pending, Running, Done, Dropped };

struct TCall {
    std::function<void()> fn;
    TCallState state = TCallState::Pending;
};

} // namespace

TUiInvoke::TUiInvoke(QObject* parent) : QObject(parent) {}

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
    m_Changed.wait(lock, [&] {
        if (call->state == TCallState::Done)
            return true;
        if (m_Aborted && call->state == TCallState::Pending) {
            call->state = TCallState::Dropped;
            return true;
        }
        return false;
    });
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
