// The platform pieces: timer semantics, the UI-thread invoke, bitmaps and the
// device socket on loopback.
#include "platform/qt/Bitmaps.h"
#include "tests/unit/shell/ShellHarness.h"
#include "platform/qt/UdpTransport.h"
#include "platform/qt/UiInvoke.h"

#include "protocol/VeskReceiveThread.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QUdpSocket>

#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace ShellTest {
namespace {

TEST(UiTimerTest, FollowsClassicTimerRules)
{
    // The fake clock moves its timers only on Advance, so every firing below happens at a known
    // millisecond.
    TFakeClock clock;
    TFakeUiTimer* timer = clock.NewTimer();
    int fired = 0;
    timer->onTimer = [&] { ++fired; };
    timer->SetInterval(100);
    timer->SetEnabled(true); // already enabled: the count is not restarted
    clock.Advance(60);
    timer->SetEnabled(true);
    // The due time stays at 100 from the start: 60 + 40 fires once, where a restart at 60 would
    // have waited until 160.
    clock.Advance(40);
    EXPECT_EQ(fired, 1);

    timer->SetInterval(300); // a new interval restarts the count
    // From the change the count runs 300 ms: nothing at 250, one firing at 300.
    clock.Advance(250);
    EXPECT_EQ(fired, 1);
    clock.Advance(50);
    EXPECT_EQ(fired, 2);

    timer->SetInterval(0); // interval 0: stopped
    clock.Advance(1000);
    EXPECT_EQ(fired, 2);

    // Disabled right after the interval is set back, so nothing fires over a thousand ms.
    timer->SetInterval(100);
    timer->SetEnabled(false);
    clock.Advance(1000);
    EXPECT_EQ(fired, 2);
    timer->SetEnabled(true); // starting begins a full interval
    // A full 100 ms from enabling: nothing at 99, one firing at 100.
    clock.Advance(99);
    EXPECT_EQ(fired, 2);
    clock.Advance(1);
    EXPECT_EQ(fired, 3);
}

// A new timer already holds 1000 ms and is enabled: the first call that
// repeats those values must still start it (a session timer created with
// 1000 ms never fired, so the session waited for ever).
TEST(UiTimerTest, NewTimerStartsOnItsFirstSetUpEvenWithTheValuesItHolds)
{
    // Each way of setting up a new timer with the values it already holds is tried on its own
    // clock.
    const std::pair<const char*, void (*)(TUiTimer*)> setups[] = {
        {"interval 1000", [](TUiTimer* t) { t->SetInterval(1000); }},
        {"enabled", [](TUiTimer* t) { t->SetEnabled(true); }},
        {"interval 1000, then enabled",
         [](TUiTimer* t) {
             t->SetInterval(1000);
             t->SetEnabled(true);
         }},
    };
    for (const auto& [what, setUp] : setups) {
        SCOPED_TRACE(what);
        TFakeClock clock;
        TFakeUiTimer* timer = clock.NewTimer();
        int fired = 0;
        timer->onTimer = [&] { ++fired; };
        setUp(timer);
        // Nothing up to 999 ms and one firing at 1000 shows the first set-up started a full count.
        clock.Advance(999);
        EXPECT_EQ(fired, 0);
        clock.Advance(1);
        EXPECT_EQ(fired, 1);
    }
}

TEST(UiTimerTest, ReleasedFromItsOwnHandlerNeverFiresAgain)
{
    TFakeClock clock;
    TFakeUiTimer* timer = clock.NewTimer();
    int fired = 0;
    timer->SetInterval(10);
    timer->onTimer = [&] {
        ++fired;
        // Released inside its own callback: the fake clock must not fire it again in the remaining
        // 90 ms and must drop it from its live count.
        timer->Release();
    };
    clock.Advance(100);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(clock.LiveTimers(), 0u);
}

TEST(UiTimerTest, QtTimerReleasedInHandlerIsFreedLater)
{
    // A real Qt timer with no parent; the QPointer goes null once the object is deleted.
    auto* timer = new TQtUiTimer(nullptr);
    QPointer<QObject> alive(timer);
    int fired = 0;
    timer->SetInterval(1);
    timer->onTimer = [&] {
        ++fired;
        timer->Release();
    };
    QElapsedTimer clock;
    clock.start();
    // Pumps events in 5 ms slices until the timer is gone or two seconds pass.
    while (alive && clock.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // Deferred deletions are flushed explicitly, as processEvents called outside a running event
    // loop may not deliver them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(alive.isNull());
}

TEST(UiInvokeTest, RunsOnTheUiThreadAndWaits)
{
    TUiInvoke invoke;
    std::atomic<bool> ranOnUi{false};
    std::atomic<bool> returned{false};
    std::thread worker([&] {
        // Records whether the call ran on the application's main thread rather than on the worker.
        invoke.Invoke([&] { ranOnUi = QThread::currentThread() == QCoreApplication::instance()->thread(); });
        returned = true;
    });
    QElapsedTimer clock;
    clock.start();
    // The worker stays blocked in Invoke until the UI thread pumps events and runs the call; the
    // loop ends once it has returned, or after five seconds.
    while (!returned && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    worker.join();
    EXPECT_TRUE(ranOnUi);
}

TEST(UiInvokeTest, AbortReleasesAWaiterAndDropsItsCall)
{
    TUiInvoke invoke;
    std::atomic<bool> returned{false};
    bool ran = false;
    std::thread worker([&] {
        invoke.Invoke([&] { ran = true; });
        returned = true;
    });
    // The event loop does not run: only Abort can release the worker.
    QThread::msleep(20);
    // The worker is released without the call having run.
    invoke.Abort();
    worker.join();
    // Pumping after the join shows the dropped call is not run later either.
    QCoreApplication::processEvents();
    EXPECT_TRUE(returned);
    EXPECT_FALSE(ran);
}

TEST(UiInvokeTest, ReceiveThreadTerminatesWhileTheUiIsBusy)
{
    TUiInvoke invoke;
    int delivered = 0;
    {
        Vesk::TReceiveThread<int> thread(&invoke, [&](int&) { ++delivered; });
        thread.Enqueue(1);
        // The item is queued and the thread has time to wait on the UI call that the unpumped loop
        // never runs.
        QThread::msleep(10);
    } // destructor: Terminate aborts the pending call and joins
    // Pumping after destruction shows the aborted delivery does not run late.
    QCoreApplication::processEvents();
    EXPECT_EQ(delivered, 0);
}

// A delivery that opens a modal loop: with kReleaseInModalLoops the next one
// runs inside that loop; the default invoke holds it until the loop ends.
TEST(UiInvokeTest, ADeliveryInAModalLoopHoldsTheNextOnlyWhereItIsWaitedFor)
{
    for (const auto modalLoops : {TUiInvoke::kReleaseInModalLoops, TUiInvoke::kWaitForModalLoops}) {
        SCOPED_TRACE(modalLoops == TUiInvoke::kReleaseInModalLoops ? "released" : "waited for");
        // The same scenario under each mode, with a fresh invoke and receive thread each time.
        TUiInvoke invoke(nullptr, modalLoops);
        std::vector<int> order;
        bool secondInsideFirst = false;
        Vesk::TReceiveThread<int> thread(&invoke, [&](int& n) {
            order.push_back(n);
            if (n != 1)
                return;
            // The first opens a "box" for at most two seconds, closed early
            // once the second was delivered.
            QEventLoop box;
            // A 5 ms poll closes the box as soon as the second item is in, or after two seconds.
            QTimer poll;
            QElapsedTimer clock;
            clock.start();
            poll.callOnTimeout([&] {
                if (order.size() > 1 || clock.elapsed() > 2000)
                    box.quit();
            });
            poll.start(5);
            box.exec();
            // True only when the second delivery ran while the box's loop was still running.
            secondInsideFirst = order.size() > 1;
        });
        thread.Enqueue(1);
        thread.Enqueue(2);
        QElapsedTimer clock;
        clock.start();
        // Pumps until both items are in; in the waited-for mode the second arrives only after the
        // box closes on its two-second limit.
        while (order.size() < 2 && clock.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        EXPECT_EQ(order, (std::vector<int>{1, 2}));
        // Both modes keep the order 1, 2; they differ only in whether 2 ran inside the box.
        EXPECT_EQ(secondInsideFirst, modalLoops == TUiInvoke::kReleaseInModalLoops);
    }
}

TEST(BitmapTest, EveryNameTheShellUsesLoads)
{
    // Every name the shell asks for must yield a non-null pixmap.
    for (const QString& name : BitmapNames())
        EXPECT_FALSE(LoadBitmap(name).isNull()) << name.toStdString();
    // An unknown name yields a null pixmap, and sizes follow the name: 24 pixels for 24X24, 16 for
    // 16X16.
    EXPECT_TRUE(LoadBitmap("RC_BITMAP_16X16_NO_SUCH").isNull());
    EXPECT_EQ(LoadBitmap("RC_BITMAP_24X24_DISCOVERY").width(), 24);
    EXPECT_EQ(LoadBitmap("RC_BITMAP_16X16_DEVICE").width(), 16);
}

TEST(UdpTransportTest, SendsToThePeerPortAndReportsTheSender)
{
    QUdpSocket peer;
    // Port 0 gives the peer a free loopback port, which then becomes the transport's remote port.
    ASSERT_TRUE(peer.bind(QHostAddress("127.0.0.1"), 0));
    TUdpTransport transport;
    ASSERT_TRUE(transport.Open());
    transport.SetRemotePort(peer.localPort());
    const u8 request[4] = {1, 2, 3, 4};
    transport.SendTo(Ip("127.0.0.1"), request, sizeof request);
    ASSERT_TRUE(peer.waitForReadyRead(2000));
    QHostAddress from;
    quint16 fromPort = 0;
    QByteArray got(16, 0);
    // readDatagram returns the byte count, so the 16-byte buffer is cut to the 4 bytes sent.
    got.resize(peer.readDatagram(got.data(), got.size(), &from, &fromPort));
    EXPECT_EQ(got, QByteArray("\x01\x02\x03\x04", 4));
    // The source port equals the transport's own port, so replies sent there come back to the same
    // socket.
    EXPECT_EQ(fromPort, transport.LocalPort());

    std::vector<std::pair<u32, QByteArray>> received;
    // The handler is set after the send; the reply reaches it while events are pumped, with the
    // sender's address as a 32-bit IP.
    transport.SetHandler([&](u32 ip, const QByteArray& d) { received.emplace_back(ip, d); });
    peer.writeDatagram("reply", QHostAddress("127.0.0.1"), transport.LocalPort());
    QElapsedTimer clock;
    clock.start();
    while (received.empty() && clock.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].first, Ip("127.0.0.1"));
    EXPECT_EQ(received[0].second, QByteArray("reply"));
}

// A thousand replies arriving while the user-interface thread is busy are
// all handed on once it returns to the event loop, in arrival order.
TEST(UdpTransportTest, BurstWhileTheUiThreadIsBusyIsNotLost)
{
    TUdpTransport transport;
    ASSERT_TRUE(transport.Open());
    std::vector<int> received;
    transport.SetHandler([&](u32, const QByteArray& d) {
        int n = 0;
        std::memcpy(&n, d.constData(), sizeof n);
        received.push_back(n);
    });
    constexpr int kBurst = 1000;
    // The peer sends from its own thread, pausing 1 ms after every hundred datagrams (n = 99, 199,
    // ...).
    std::thread peer([port = transport.LocalPort()] {
        QUdpSocket socket;
        for (int n = 0; n < kBurst; ++n) {
            socket.writeDatagram(reinterpret_cast<const char*>(&n), sizeof n, QHostAddress("127.0.0.1"), port);
            if (n % 100 == 99)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    peer.join();
    // No events are pumped during the burst or this pause, so every datagram must wait in buffers
    // until the loop runs.
    std::this_thread::sleep_for(std::chrono::milliseconds(100)); // the UI thread busy elsewhere
    QElapsedTimer clock;
    clock.start();
    while (received.size() < kBurst && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    ASSERT_EQ(received.size(), static_cast<std::size_t>(kBurst));
    // ASSERT stops at the first out-of-order or missing value.
    for (int n = 0; n < kBurst; ++n)
        ASSERT_EQ(received[static_cast<std::size_t>(n)], n);
}

// A listener handler takes every datagram on the listener thread, in arrival
// order, and none reaches the user-interface thread's handler; once it is
// taken away, datagrams go to the user-interface thread again.
TEST(UdpTransportTest, AListenerHandlerTakesDatagramsOffTheUserInterfaceThread)
{
    TUdpTransport transport;
    ASSERT_TRUE(transport.Open());
    int onUiThread = 0;
    transport.SetHandler([&](u32, const QByteArray&) { ++onUiThread; });
    std::mutex lock;
    std::vector<int> received;
    bool elsewhere = true;
    // Id of the test's own thread, which pumps the event loop.
    const std::thread::id ui = std::this_thread::get_id();
    transport.SetListenerHandler([&](u32 ip, const char* bytes, std::size_t size) {
        std::lock_guard<std::mutex> guard(lock);
        int n = -1;
        // A datagram of another size or from another address is recorded as -1, which fails the
        // order check.
        if (size == sizeof n && ip == Ip("127.0.0.1"))
            std::memcpy(&n, bytes, sizeof n);
        received.push_back(n);
        // Stays true only if every call ran on a thread other than the test's.
        elsewhere = elsewhere && std::this_thread::get_id() != ui;
    });
    QUdpSocket peer;
    constexpr int kBurst = 200;
    for (int n = 0; n < kBurst; ++n) {
        peer.writeDatagram(reinterpret_cast<const char*>(&n), sizeof n, QHostAddress("127.0.0.1"),
                           transport.LocalPort());
        // A 1 ms pause after every fifty datagrams (n = 49, 99, ...).
        if (n % 50 == 49)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    auto count = [&] {
        std::lock_guard<std::mutex> guard(lock);
        return received.size();
    };
    QElapsedTimer clock;
    clock.start();
    while (count() < kBurst && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5); // the user-interface thread free to take them
    // Taken away before the checks, so the datagram sent afterwards tests the return to the
    // UI-thread handler.
    transport.SetListenerHandler(nullptr);
    {
        std::lock_guard<std::mutex> guard(lock);
        ASSERT_EQ(received.size(), static_cast<std::size_t>(kBurst));
        for (int n = 0; n < kBurst; ++n)
            EXPECT_EQ(received[static_cast<std::size_t>(n)], n);
        EXPECT_TRUE(elsewhere);
    }
    EXPECT_EQ(onUiThread, 0);

    peer.writeDatagram("after", QHostAddress("127.0.0.1"), transport.LocalPort());
    clock.restart();
    while (onUiThread == 0 && clock.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // The single later datagram reaches the UI-thread handler and no longer the listener, whose
    // count stays at the burst.
    EXPECT_EQ(onUiThread, 1);
    EXPECT_EQ(count(), static_cast<std::size_t>(kBurst));
}

} // namespace
} // namespace ShellTest
