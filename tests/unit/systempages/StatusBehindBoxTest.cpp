// The status monitor goes on while a box is open: a switch that answers stays
// online behind a "Retrieve device info failed!" box that a page's failed
// read opened from its reply handler.
#include "tests/window/PageWindow.h"

#include "app/status/StatusFrame.h"
#include "pages/common/PageMessages.h"

#include "protocol/VeskCommands.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QMainWindow>
#include <QSpinBox>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using WindowTest::TPageWindow;

TEST(StatusBehindBox, AnsweringSwitchStaysOnlineWhileAReadFailureBoxIsOpen)
{
    TPageWindow w;
    VeskSim::TSimSwitch& sw = w.AddSwitch(TPageWindow::SampleModel(3));
    ASSERT_TRUE(w.Open() && w.SelectDevice(sw) && w.LogIn(sw)) << w.Error();
    auto* monitor = w.Window()->findChild<TStatusFrame*>();
    ASSERT_NE(monitor, nullptr);
    // The shortest period and timeout the operator can choose.
    monitor->findChild<QSpinBox*>("m_QueryPeriod")->setValue(5);
    monitor->findChild<QSpinBox*>("m_QueryTmo")->setValue(1);
    Vesk::TDevice* device = Vesk::FindDevice(sw.Mac(), false);
    ASSERT_NE(device, nullptr);

    // The page's read fails, so its reply handler opens the box. The box is
    // held open until a poll sent meanwhile has had 1.5 s to be answered (at
    // most 13 s); the switch's replies keep arriving as the socket hands them.
    sw.ForceStatus(0x0800, 4);
    bool held = false, polled = false, offlineWhileHeld = false;
    w.services.onBox = [&](const QString& text) {
        if (text != Pages::kRetrieveFailed || held)
            return;
        held = true;
        const std::size_t pollsBefore = sw.RequestCount(Vesk::kCmdPing2);
        QElapsedTimer clock;
        clock.start();
        qint64 polledAt = -1;
        QEventLoop box;
        QTimer network, watch;
        network.callOnTimeout(
            [&] { w.net.Deliver([&](Vesk::u32 from, VeskSim::TDatagram& d) { w.HandReply(from, d); }); });
        watch.callOnTimeout([&] {
            if (polledAt < 0 && sw.RequestCount(Vesk::kCmdPing2) > pollsBefore)
                polledAt = clock.elapsed();
            offlineWhileHeld |= (monitor->GetDeviceStatus(device) & Status::kStatusOffline) != 0;
            if ((polledAt >= 0 && clock.elapsed() > polledAt + 1500) || clock.elapsed() > 13000)
                box.quit();
        });
        network.start(5);
        watch.start(20);
        box.exec();
        polled = polledAt >= 0;
    };
    // The box is held open for up to 13 s within the page's replies.
    ASSERT_TRUE(w.ClickPage("System/IP Security") && w.Settle(20000)) << w.Error();
    w.services.onBox = nullptr;

    ASSERT_TRUE(held) << "the failed read opened no box";
    EXPECT_TRUE(polled) << "no poll while the box was open";
    EXPECT_FALSE(offlineWhileHeld);
    EXPECT_EQ(monitor->GetDeviceStatus(device) & Status::kStatusOffline, 0u);
}

} // namespace
