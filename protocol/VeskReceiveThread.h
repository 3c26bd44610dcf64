// A receive thread: the socket's read event queues each datagram, and the
// thread hands them one at a time, in arrival order, to the user-interface
// thread by a synchronous call. The thread sleeps on a condition variable
// while the queue is empty, so an idle receiver uses no processor time.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace Vesk {

// Runs a function on the user-interface thread and returns when it has run,
// or when Abort was called (shutdown), or (as the device path's invoke does)
// once the function runs a modal loop: the function must then own what it
// uses. The application installs the real one; tests run the function
// directly.
class TInvokeSync {
public:
    virtual ~TInvokeSync() = default;
    virtual void Invoke(const std::function<void()>& fn) = 0;
    virtual void Abort() {}
};

class TDirectInvoke final : public TInvokeSync {
public:
    void Invoke(const std::function<void()>& fn) override { fn(); }
};

template <class Element>
class TReceiveThread {
public:
    using Deliver = std::function<void(Element&)>;

    TReceiveThread(TInvokeSync* invoke, Deliver deliver) : m_Invoke(invoke), m_Deliver(std::move(deliver))
    {
        m_Thread = std::thread([this] { Execute(); });
    }
    TReceiveThread(const TReceiveThread&) = delete;
    TReceiveThread& operator=(const TReceiveThread&) = delete;
    ~TReceiveThread() { Terminate(); }

    // Takes ownership of the element; wakes the thread.
    void Enqueue(Element element)
    {
        {
            std::lock_guard<std::mutex> lock(m_QueueLock);
            if (m_Stop)
                return;
            m_Queue.push_back(std::move(element));
        }
        m_Wake.notify_one();
    }

    // Stops the thread; elements not yet delivered are freed.
    void Terminate()
    {
        {
            std::lock_guard<std::mutex> lock(m_QueueLock);
            if (m_Stop && !m_Thread.joinable())
                return;
            m_Stop = true;
        }
        m_Wake.notify_one();
        if (m_Invoke)
            m_Invoke->Abort();
        if (m_Thread.joinable())
            m_Thread.join();
        std::lock_guard<std::mutex> lock(m_QueueLock);
        m_Queue.clear();
    }

    std::size_t QueuedCount()
    {
        std::lock_guard<std::mutex> lock(m_QueueLock);
        return m_Queue.size();
    }

    bool IsBusy()
    {
        std::lock_guard<std::mutex> lock(m_BusyLock);
        return m_Busy;
    }

    // True when nothing is queued and nothing is being delivered.
    bool IsIdle()
    {
        std::lock_guard<std::mutex> queueLock(m_QueueLock);
        std::lock_guard<std::mutex> busyLock(m_BusyLock);
        return m_Queue.empty() && !m_Busy;
    }

private:
    void Execute()
    {
        for (;;) {
            // Owned by the call as well: an invoke may let this thread go on
            // while a delivery still runs (one that opened a modal loop).
            std::shared_ptr<Element> current;
            {
                std::unique_lock<std::mutex> lock(m_QueueLock);
                m_Wake.wait(lock, [this] { return m_Stop || !m_Queue.empty(); });
                if (m_Stop)
                    return;
                current = std::make_shared<Element>(std::move(m_Queue.front()));
                m_Queue.pop_front();
                // Busy before the queue lock goes: the element is never seen
                // as neither queued nor being delivered.
                std::lock_guard<std::mutex> busy(m_BusyLock);
                m_Busy = true;
            }
            if (m_Invoke)
                m_Invoke->Invoke([deliver = m_Deliver, current] { deliver(*current); });
            else
                m_Deliver(*current);
            std::lock_guard<std::mutex> busy(m_BusyLock);
            m_Busy = false;
        }
    }

    TInvokeSync* m_Invoke;
    Deliver m_Deliver;
    std::mutex m_QueueLock;
    std::mutex m_BusyLock;
    std::condition_variable m_Wake;
    std::deque<Element> m_Queue;
    bool m_Busy = false;
    bool m_Stop = false;
    std::thread m_Thread;
};

} // namespace Vesk
