// Exceptions thrown by event handlers: the application object shows them in
// the standard exception box and the event loop goes on; a delivery from a
// receive thread that throws does not leave the thread waiting.
#include "platform/qt/Application.h"
#include "tests/unit/shell/ShellHarness.h"
#include "platform/qt/UiInvoke.h"

#include "protocol/VeskReceiveThread.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <atomic>
#include <functional>
#include <stdexcept>

namespace ShellTest {
namespace {

// Points the running TApplication at test services, so each exception box it raises is recorded in
// `services.boxes` instead of being shown.
class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app = qobject_cast<TApplication*>(QCoreApplication::instance());
        ASSERT_NE(app, nullptr) << "the test program runs a TApplication";
        app->SetServices(&services);
    }
    void TearDown() override
    {
        // Unhooks the services before this fixture, and with it `services`, is destroyed, since
        // the application object outlives each test.
        if (app)
            app->SetServices(nullptr);
    }
    // Runs the event loop until `done` holds or a bound passes.
    static void RunUntil(const std::function<bool()>& done)
    {
        QElapsedTimer clock;
        clock.start();
        // Bounded at 5000 ms so a `done` that never holds ends the wait; the test's expectations
        // then fail instead of hanging.
        while (!done() && clock.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }

    TApplication* app = nullptr;
    TTestServices services;
};

TEST_F(ApplicationTest, ExceptionFromAHandlerIsShownAndTheLoopGoesOn)
{
    struct TCase {
        std::function<void()> raise;
        QString text;
    };
    // The box text is the exception's message with a period added unless it already ends in "." or
    // "!"; e.g. "Cannot write the device list" becomes "Cannot write the device list.", and a
    // thrown int gives "Unknown exception.".
    const TCase cases[] = {
        {[] { throw std::runtime_error("Cannot write the device list"); }, "Cannot write the device list."},
        {[] { throw std::logic_error("Out of range!"); }, "Out of range!"},
        {[] { throw std::length_error("Already a sentence."); }, "Already a sentence."},
        {[] { throw 42; }, "Unknown exception."},
    };
    for (const TCase& c : cases) {
        services.boxes.clear();
        services.answers = {kBoxOk};
        bool later = false;
        // Both zero-delay timers are queued in order, so `later` is set only if the loop keeps
        // delivering after the first handler throws.
        QTimer::singleShot(0, app, c.raise);
        QTimer::singleShot(0, app, [&] { later = true; });
        RunUntil([&] { return later; });
        EXPECT_TRUE(later) << "the event after the exception was not delivered";
        ASSERT_EQ(services.boxes.size(), 1u);
        EXPECT_EQ(services.boxes[0].text, c.text);
        EXPECT_EQ(services.boxes[0].buttons, TBoxButtons::Ok);
    }
}

TEST_F(ApplicationTest, ThrowingDeliveryDoesNotHoldTheReceiveThread)
{
    TUiInvoke invoke;
    services.answers = {kBoxOk};
    std::vector<int> delivered;
    {
        Vesk::TReceiveThread<int> thread(&invoke, [&](int& n) {
            delivered.push_back(n);
            // Only the first item throws, so receiving the second shows the thread still delivers
            // after a failed delivery.
            if (n == 1)
                throw std::runtime_error("bad datagram");
        });
        thread.Enqueue(1);
        thread.Enqueue(2);
        RunUntil([&] { return delivered.size() == 2 && thread.IsIdle(); });
    }
    EXPECT_EQ(delivered, (std::vector<int>{1, 2}));
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(services.boxes[0].text, "bad datagram.");
}

} // namespace
} // namespace ShellTest
