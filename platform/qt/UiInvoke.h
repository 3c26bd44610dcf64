// Runs a receive thread's deliveries on the user-interface thread: the call is
// posted to the event loop and the thread waits until it has run. Abort (at
// shutdown) releases every waiter; a call that has not started by then never
// runs, and one that is running is waited for, so the caller's data outlive it.
#pragma once

#include "protocol/VeskReceiveThread.h"

#include <QObject>

#include <condition_variable>
#include <mutex>

class TUiInvoke final : public QObject, public Vesk::TInvokeSync {
    Q_OBJECT
public:
    // Must be created on the user-interface thread.
    explicit TUiInvoke(QObject* parent = nullptr);
    ~TUiInvoke() override;

    void Invoke(const std::function<void()>& fn) override;
    void Abort() override;
    bool IsAborted();

private:
    std::mutex m_Lock;
    std::condition_variable m_Changed;
    bool m_Aborted = false;
};
