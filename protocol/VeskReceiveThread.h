// A receive thread: the socket's read event queues each datagram, and the
// thread hands them, in arrival order and each after the previous one's
// delivery returned, to the user-interface thread by synchronous calls. The
// thread sleeps on a condition variable while the queue is empty, so an idle
// receiver uses no processor time.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <iterator>
#include <mutex>
#include <thread>
#include <vector>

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

    // With maxBatch above 1, one synchronous call delivers up to that many
    // queued elements, one after another in arrival order, for at most
    // batchTime; what it leaves goes back to the head of the queue. A burst
    // of thousands then costs the user-interface thread one call (and one
    // pass of whatever it does after each call) per batch, not per element.
    TReceiveThread(TInvokeSync* invoke, Deliver deliver, std::size_t maxBatch = 1,
                   std::chrono::microseconds batchTime = std::chrono::milliseconds(20))
        : m_Invoke(invoke), m_Deliver(std::move(deliver)), m_MaxBatch(maxBatch ? maxBatch : 1), m_BatchTime(batchTime)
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
    // One synchronous call's share of the queue. The call owns it too: an
    // invoke may let this thread go on while a delivery still runs (one that
    // opened a modal loop); the thread then stops the call after that
    // delivery and puts the rest back, so the order holds.
    struct TBatch {
        std::vector<Element> elements;
        std::mutex lock;
        std::size_t delivered = 0;
        bool stopped = false;
    };

    void Execute()
    {
        for (;;) {
            auto batch = std::make_shared<TBatch>();
            {
                std::unique_lock<std::mutex> lock(m_QueueLock);
                m_Wake.wait(lock, [this] { return m_Stop || !m_Queue.empty(); });
                if (m_Stop)
                    return;
                const std::size_t n = m_Queue.size() < m_MaxBatch ? m_Queue.size() : m_MaxBatch;
                batch->elements.reserve(n);
                for (std::size_t i = 0; i < n; ++i) {
                    batch->elements.push_back(std::move(m_Queue.front()));
                    m_Queue.pop_front();
                }
                // Busy before the queue lock goes: the elements are never seen
                // as neither queued nor being delivered.
                std::lock_guard<std::mutex> busy(m_BusyLock);
                m_Busy = true;
            }
            auto deliver = [deliverOne = m_Deliver, batch, batchTime = m_BatchTime] {
                const auto start = std::chrono::steady_clock::now();
                for (;;) {
                    std::size_t next;
                    {
                        std::lock_guard<std::mutex> lock(batch->lock);
                        if (batch->stopped || batch->delivered == batch->elements.size())
                            return;
                        if (batch->delivered > 0 && std::chrono::steady_clock::now() - start >= batchTime)
                            return;
                        next = batch->delivered++;
                    }
                    deliverOne(batch->elements[next]);
                }
            };
            if (m_Invoke)
                m_Invoke->Invoke(deliver);
            else
                deliver();
            std::size_t from;
            {
                std::lock_guard<std::mutex> lock(batch->lock);
                batch->stopped = true;
                from = batch->delivered;
            }
            if (from < batch->elements.size()) {
                std::lock_guard<std::mutex> lock(m_QueueLock);
                m_Queue.insert(m_Queue.begin(),
                               std::make_move_iterator(batch->elements.begin() + static_cast<std::ptrdiff_t>(from)),
                               std::make_move_iterator(batch->elements.end()));
            }
            std::lock_guard<std::mutex> busy(m_BusyLock);
            m_Busy = false;
        }
    }
    TInvokeSync* m_Invoke;
    Deliver m_Deliver;
    std::size_t m_MaxBatch;
    std::chrono::microseconds m_BatchTime;
    std::mutex m_QueueLock;
    std::mutex m_BusyLock;
    std::condition_variable m_Wake;
    std::deque<Element> m_Queue;
    bool m_Busy = false;
    bool m_Stop = false;
    std::thread m_Thread;
};

} // namespace Vesk
