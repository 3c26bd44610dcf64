#include "tests/fixtures/ProtocolFixture.h"

#include "protocol/VeskSocketThread.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>

namespace {

using namespace VeskTest;

// Runs deliveries on the test thread, the way the user-interface thread would:
// the receive thread posts a call and waits until the test pumps it.
class TPumpedInvoke final : public TInvokeSync {
public:
    void Invoke(const std::function<void()>& fn) override
    {
        std::unique_lock<std::mutex> lock(m_Lock);
        m_Pending = &fn;
        m_Done = false;
        m_Cv.notify_all();
        m_Cv.wait(lock, [this] { return m_Done || m_Aborted; });
        m_Pending = nullptr;
    }
    void Abort() override
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Aborted = true;
        m_Cv.notify_all();
    }
    // Runs one posted call; false when none arrived within the bound.
    bool PumpOne(std::chrono::milliseconds bound = std::chrono::milliseconds(5000))
    {
        std::unique_lock<std::mutex> lock(m_Lock);
        if (!m_Cv.wait_for(lock, bound, [this] { return m_Pending != nullptr && !m_Done; }))
            return false;
        (*m_Pending)();
        m_Done = true;
        m_Cv.notify_all();
        return true;
    }

private:
    std::mutex m_Lock;
    std::condition_variable m_Cv;
    const std::function<void()>* m_Pending = nullptr;
    bool m_Done = false;
    bool m_Aborted = false;
};

TEST(ReceiveThread, DeliversInArrivalOrderOneAtATime)
{
    TPumpedInvoke invoke;
    std::vector<int> delivered;
    std::atomic<int> inside{0};
    bool overlapped = false;
    TReceiveThread<int> thread(&invoke, [&](int& v) {
        if (inside.fetch_add(1) != 0)
            overlapped = true;
        delivered.push_back(v);
        inside.fetch_sub(1);
    });
    for (int i = 0; i < 50; ++i)
        thread.Enqueue(i);
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE(invoke.PumpOne());
    std::vector<int> expected(50);
    for (int i = 0; i < 50; ++i)
        expected[static_cast<std::size_t>(i)] = i;
    EXPECT_EQ(delivered, expected);
    EXPECT_FALSE(overlapped);
    thread.Terminate();
}

// A batching thread hands several queued elements to one call, in order and
// one after another; a call whose time is up puts the rest back at the head
// of the queue, before anything that arrived later.
TEST(ReceiveThread, BatchesKeepArrivalOrderAndPutBackWhatTheirTimeLeaves)
{
    struct TCase {
        std::chrono::microseconds batchTime;
        int calls; // for 20 elements, the first taken alone
    };
    for (const TCase& c : {TCase{std::chrono::seconds(60), 4}, TCase{std::chrono::microseconds(0), 20}}) {
        SCOPED_TRACE(c.calls);
        TPumpedInvoke invoke;
        std::vector<int> delivered;
        std::atomic<int> inside{0};
        bool overlapped = false;
        TReceiveThread<int> thread(
            &invoke,
            [&](int& v) {
                if (inside.fetch_add(1) != 0)
                    overlapped = true;
                delivered.push_back(v);
                inside.fetch_sub(1);
            },
            8, c.batchTime);
        thread.Enqueue(0);
        // The first element is taken alone and waits in its call.
        for (int i = 0; i < 2000 && thread.QueuedCount() != 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        for (int i = 1; i < 20; ++i)
            thread.Enqueue(i);
        int calls = 0;
        while (delivered.size() < 20 && invoke.PumpOne())
            ++calls;
        std::vector<int> expected(20);
        for (int i = 0; i < 20; ++i)
            expected[static_cast<std::size_t>(i)] = i;
        EXPECT_EQ(delivered, expected);
        EXPECT_EQ(calls, c.calls);
        EXPECT_FALSE(overlapped);
        for (int i = 0; i < 500 && !thread.IsIdle(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_TRUE(thread.IsIdle());
        thread.Terminate();
    }
}

TEST(ReceiveThread, NeverLooksIdleWhileAnElementAwaitsDelivery)
{
    TPumpedInvoke invoke;
    TReceiveThread<int> thread(&invoke, [](int&) {});
    thread.Enqueue(1);
    // Until the pump runs, the element is either queued or being delivered.
    for (int i = 0; i < 1000; ++i)
        ASSERT_FALSE(thread.IsIdle());
    ASSERT_TRUE(invoke.PumpOne());
    for (int i = 0; i < 500 && !thread.IsIdle(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(thread.IsIdle());
    thread.Terminate();
}

TEST(ReceiveThread, TerminateWhileBlockedInDeliveryReturnsAndFreesTheQueue)
{
    TPumpedInvoke invoke;
    auto owned = std::make_shared<int>(0);
    std::weak_ptr<int> watch = owned;
    {
        TReceiveThread<std::shared_ptr<int>> thread(&invoke, [](std::shared_ptr<int>&) {});
        thread.Enqueue(std::make_shared<int>(1)); // taken and blocked in Invoke
        thread.Enqueue(std::move(owned));         // still queued
        thread.Terminate();
    }
    EXPECT_TRUE(watch.expired());
}

class SocketThread : public ProtocolFixture {};

TEST_F(SocketThread, DatagramsReachTheDispatcherAndBadSizesAreDropped)
{
    TDirectInvoke direct;
    TVeskSocketThread thread(&direct);
    thread.EnqueueDatagram(0x7F000001, {});
    thread.EnqueueDatagram(0x7F000001, std::vector<u8>(65535, 0));
    const std::vector<u8> find = MakeDatagram(0, 0, MacOf(0x0102030405), std::vector<u8>(8, 0));
    thread.EnqueueDatagram(0x7F000002, find);
    for (int i = 0; i < 2000 && GetDeviceMap().empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    thread.Terminate();
    ASSERT_EQ(GetDeviceMap().size(), 1u);
    EXPECT_EQ(GetDeviceMap().begin()->second->GetIp(), 0x7F000002u);
}

// While the dispatch is held up, datagrams wait up to the cap and the rest are
// dropped; once the waiting ones are dispatched, there is room again.
TEST_F(SocketThread, AFloodTheDispatchCannotTakeIsDroppedAtTheCap)
{
    TPumpedInvoke invoke;
    TVeskSocketThread thread(&invoke);
    const std::vector<u8> datagram(60000, 0); // not a reply the dispatcher knows
    std::size_t accepted = 0;
    while (accepted < 10000 && thread.EnqueueDatagram(0x7F000001, datagram))
        ++accepted;
    EXPECT_EQ(accepted, TVeskSocketThread::kMaxQueuedBytes / datagram.size());
    EXPECT_FALSE(thread.EnqueueDatagram(0x7F000001, datagram));
    // Each synchronous call dispatches a batch; pump until everything waiting is gone.
    for (int i = 0; i < 10000 && !thread.IsIdle(); ++i)
        invoke.PumpOne(std::chrono::milliseconds(50));
    ASSERT_TRUE(thread.IsIdle());
    EXPECT_TRUE(thread.EnqueueDatagram(0x7F000001, datagram));
    thread.Terminate();
}

} // namespace
