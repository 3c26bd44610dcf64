// Runs a receive thread's deliveries on the user-interface thread: the call is
// posted to the event loop and the thread waits until it has run. Abort (at
// shutdown) releases every waiter; a call that has not started by then never
// runs, and one that is running is waited for, so the caller's data outlive it.
//
// A call that opens a modal loop (a message box, a dialog) does not return
// until the operator closes it. Made with kReleaseInModalLoops, the invoke
// lets the waiting thread go on once the user-interface thread is seen
// handling events inside a running call, so later deliveries (the status
// monitor's replies among them) run in that loop instead of waiting behind
// the box; such calls must own what they use (capture it by value).
#pragma once

#include "protocol/VeskReceiveThread.h"

#include <QObject>

#include <condition_variable>
#include <mutex>

class TUiInvoke final : public QObject, public Vesk::TInvokeSync {
    Q_OBJECT
public:
    enum TModalLoops { kWaitForModalLoops, kReleaseInModalLoops };
    // Must be created on the user-interface thread.
    explicit TUiInvoke(QObject* parent = nullptr, TModalLoops modalLoops = kWaitForModalLoops);
    ~TUiInvoke() override;

    void Invoke(const std::function<void()>& fn) override;
    void Abort() override;
    bool IsAborted();

private:
    const TModalLoops m_ModalLoops;
    std::mutex m_Lock;
    std::condition_variable m_Changed;
    bool m_Aborted = false;
};
