// The status monitor: rows added by discovery, Ping2 polling on the fake
// clock, the status texts, colours and flags, Clear Error, the alarm, and a
// run against simulated switches over UDP on loopback.
#include "tests/fixtures/ColumnRoom.h"
#include "tests/fixtures/Controls.h"
#include "tests/unit/shell/LoopbackSwitches.h"

#include "tests/sim/SimProtocolCommands.h"
#include "app/startup/DeviceModelFile.h"
#include "app/status/StatusFrame.h"

#include "protocol/VeskCommands.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTreeView>

namespace ShellTest {
namespace {

using Status::TStatusListModel;

// A 12-byte Ping2 payload: power fault bits big-endian in bytes 0 to 3, port fault bits in bytes 4
// to 7, zeros after; in the expected texts bit n of ports stands for port n+1, so 0xA gives ports
// 2 and 4.
std::vector<u8> Ping2Payload(u32 power, u32 ports)
{
    std::vector<u8> p(12, 0);
    Vesk::PutBE32(p.data(), power);
    Vesk::PutBE32(p.data() + 4, ports);
    return p;
}

class StatusMonitorTest : public TShellTest {
protected:
    void SetUp() override
    {
        TShellTest::SetUp();
        AddModels();
        CreateForm();
        // A fixed wall clock makes the reported times predictable; it is set after the window has
        // been built.
        services.now = QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7));
        // A discovery installs the Find hook, which lists accepted devices.
        FilterDialog()->Core()->Settings().unicast = {{Ip("10.0.0.200"), 0xFFFFFFFFu}};
        Action("acDiscovery")->trigger();
        // Discovery sends requests of its own, so the sent list is cleared and each test counts
        // only its own datagrams.
        transport.sent.clear();
    }
    // Derived fixtures override this to load other models before the window is built.
    virtual void AddModels() { AddModel("M1"); }
    TStatusFrame* Monitor() const { return StatusMonitor(); }
    TStatusListModel* List() const { return Monitor()->List(); }
    QString Cell(int row, int column) const { return List()->index(row, column).data().toString(); }
    // Cell and Colour read the model's data as the view shows it; a row without a background gives
    // an invalid colour.
    QColor Colour(int row) const { return List()->index(row, 0).data(Qt::BackgroundRole).value<QColor>(); }
    std::size_t Ping2To(u32 ip) const
    {
        const std::vector<u16> sent = transport.CommandsTo(ip);
        // Counts only the Ping2 requests among everything sent to the address.
        return static_cast<std::size_t>(std::count(sent.begin(), sent.end(), Vesk::kCmdPing2));
    }
    void SelectRow(int row)
    {
        // Selects the row through the view's selection model, as a click would, which is what
        // Clear Error's enabled state follows.
        Control<QTreeView>(Monitor(), "m_List")
            ->selectionModel()
            ->select(List()->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
};

TEST_F(StatusMonitorTest, DiscoveryListsAcceptedDevicesOnceAndPollsThemAtOnce)
{
    Vesk::TDevice* d = Discovered(1, "M1", Ip("10.0.0.1"));
    Discovered(2, "UNKNOWN", Ip("10.0.0.2")); // no model: not listed
    ASSERT_EQ(List()->Count(), 1);
    // Rows are numbered from 0 in discovery order; a row that has never answered shows the
    // placeholder time with status Online.
    EXPECT_EQ(Cell(0, TStatusListModel::kColNumber), "0");
    EXPECT_EQ(Cell(0, TStatusListModel::kColIp), "10.0.0.1");
    EXPECT_EQ(Cell(0, TStatusListModel::kColMac), "00:00:00:00:00:01");
    EXPECT_EQ(Cell(0, TStatusListModel::kColModel), "M1");
    EXPECT_EQ(Cell(0, TStatusListModel::kColTime), "(No response yet)");
    EXPECT_EQ(Cell(0, TStatusListModel::kColStatus), "Online");
    // Listing the device polls it at once, without waiting for the period.
    EXPECT_EQ(Ping2To(Ip("10.0.0.1")), 1u);
    EXPECT_TRUE(Control<QAction>(Monitor(), "m_acRefresh")->isEnabled());
    EXPECT_EQ(List()->index(0, 0).data(Qt::ToolTipRole).toString(),
              "IP Address: 10.0.0.1\nMAC Address: 00:00:00:00:00:01\nDevice Model: M1\n"
              "Last Reported Time: (No response yet)\nStatus: Online");

    // The same MAC again, also from another address, changes nothing.
    d->SetIp(Ip("10.0.0.7"));
    // The row keeps its first address, and no poll goes to the new one.
    Monitor()->AddDevices({d, d});
    EXPECT_EQ(List()->Count(), 1);
    EXPECT_EQ(Cell(0, TStatusListModel::kColIp), "10.0.0.1");
    EXPECT_EQ(Ping2To(Ip("10.0.0.7")), 0u);
    // A null device and a device with no row both report no flags.
    EXPECT_EQ(Monitor()->GetDeviceStatus(nullptr), 0u);
    EXPECT_EQ(Monitor()->GetDeviceStatus(Vesk::FindDevice(VeskTest::MacOf(2), false)), 0u);
}

TEST_F(StatusMonitorTest, SilentDeviceTurnsOfflineOneTimeoutAfterThePollAndBackOnline)
{
    Vesk::TDevice* d = Discovered(1, "M1", Ip("10.0.0.1"));
    Answer(d, Vesk::kCmdPing2, 0, Ping2Payload(0, 0));
    // The answer stamps the row with services.now.
    EXPECT_EQ(Cell(0, TStatusListModel::kColTime), "4 Mar 2026 05:06:07");

    services.clock.Advance(10000); // the next poll, never answered
    EXPECT_EQ(Ping2To(Ip("10.0.0.1")), 2u);
    // Timeline: discovery polled at 0, the next poll went out at 10000, and its 5000 ms timeout
    // runs out at 15000, so the device is online at 14999 and offline at 15000.
    services.clock.Advance(4999);
    EXPECT_EQ(Cell(0, TStatusListModel::kColStatus), "Online");
    services.clock.Advance(1);
    EXPECT_EQ(Cell(0, TStatusListModel::kColStatus), "Offline");
    // Offline shows red and the second image, and keeps the last reported time.
    EXPECT_EQ(Colour(0), QColor(0xFF, 0, 0));
    EXPECT_EQ(List()->At(0)->image, 1);
    EXPECT_EQ(Monitor()->GetDeviceStatus(d), u32(Status::kStatusOffline));
    EXPECT_EQ(Cell(0, TStatusListModel::kColTime), "4 Mar 2026 05:06:07"); // kept while offline

    services.now = QDateTime(QDate(2026, 3, 5), QTime(0, 0));
    // At 20000 the next poll goes out, and its answer brings the row back online with no
    // background and the first image.
    services.clock.Advance(5000);
    Answer(d, Vesk::kCmdPing2, 0, Ping2Payload(0, 0));
    EXPECT_EQ(Cell(0, TStatusListModel::kColStatus), "Online");
    EXPECT_EQ(Cell(0, TStatusListModel::kColTime), "5 Mar 2026"); // midnight shows the date only
    EXPECT_FALSE(Colour(0).isValid());
    EXPECT_EQ(List()->At(0)->image, 0);
}

TEST_F(StatusMonitorTest, AnswersSetTheFlagsTextAndColour)
{
    // Each case discovers a new device at 10.0.1.n and answers its poll from that address or, when
    // moved, from 10.0.2.n.
    struct TCase {
        const char* name;
        u16 status;
        std::vector<u8> payload;
        bool moved; // the answer comes from another address
        u32 flags;
        const char* statusText;
        QColor colour;
    };
    const QColor none, lightBlue(0x00, 0x66, 0xFF), yellow(0xFF, 0xFF, 0), blue(0, 0, 0xFF);
    // Power bit 1 stands for power 1 and bit 2 for power 2, so 3 fails both; ports 0xA has bits 1
    // and 3 set, giving ports 2 and 4, and 0x80000000 gives port 32. A nonzero status or a
    // four-byte payload gives query fail with no fault text, even when the payload carries fault
    // bits.
    const TCase cases[] = {
        {"healthy", 0, Ping2Payload(0, 0), false, 0, "Online", none},
        {"power 1 and ports 2, 4", 0, Ping2Payload(1, 0xA), false, Status::kStatusFault,
         "Online/power1 fail/port 2,4 fail", lightBlue},
        {"both powers, port 32", 0, Ping2Payload(3, 0x80000000u), false, Status::kStatusFault,
         "Online/power1 fail/power2 fail/port 32 fail", lightBlue},
        {"not logged in", 3, Ping2Payload(1, 1), false, Status::kStatusQueryFailed, "Online/query fail", yellow},
        {"device error", 0x20, {0, 0, 0, 0}, false, Status::kStatusQueryFailed, "Online/query fail", yellow},
        {"short reply", 0, {0, 0, 0, 0}, false, Status::kStatusQueryFailed, "Online/query fail", yellow},
        {"new address", 0, Ping2Payload(0, 0), true, Status::kStatusIpDifferent, "Online/IP different", blue},
        {"power 2, ports 1, 3, new address", 0, Ping2Payload(2, 5), true,
         Status::kStatusFault | Status::kStatusIpDifferent, "Online/power2 fail/port 1,3 fail/IP different", blue},
    };
    int row = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own MAC and addresses, so row n belongs to case n.
        const QString ip = QString("10.0.1.%1").arg(row + 1), other = QString("10.0.2.%1").arg(row + 1);
        Vesk::TDevice* d = Discovered(static_cast<Vesk::u64>(0x100 + row), "M1", Ip(qPrintable(ip)));
        Receive(Ip(qPrintable(c.moved ? other : ip)),
                VeskTest::MakeDatagram(Vesk::kCmdPing2, c.status, d->GetMac(), c.payload));
        EXPECT_EQ(Monitor()->GetDeviceStatus(d), c.flags);
        EXPECT_EQ(Cell(row, TStatusListModel::kColStatus), c.statusText);
        // A moved device shows both addresses in the IP column.
        EXPECT_EQ(Cell(row, TStatusListModel::kColIp), c.moved ? QString("Original: %1, Now: %2").arg(ip, other) : ip);
        EXPECT_EQ(Colour(row), c.colour);
        ++row;
    }
}

TEST_F(StatusMonitorTest, QueryFailureKeepsTheFaultFlagAndClearErrorEndsTheIpDifference)
{
    Vesk::TDevice* d = Discovered(1, "M1", Ip("10.0.0.1"));
    // The first answer sets the fault flag for power 1.
    Answer(d, Vesk::kCmdPing2, 0, Ping2Payload(1, 0));
    Monitor()->EventOnTimerTimer();
    // A manual tick polls again; the answer with status 7 from another address adds query fail and
    // the IP difference while the fault flag stays.
    Receive(Ip("10.0.0.9"), VeskTest::MakeDatagram(Vesk::kCmdPing2, 7, d->GetMac(), {0, 0, 0, 0}));
    EXPECT_EQ(Monitor()->GetDeviceStatus(d),
              u32(Status::kStatusFault | Status::kStatusQueryFailed | Status::kStatusIpDifferent));
    EXPECT_EQ(Cell(0, TStatusListModel::kColStatus), "Online/query fail/IP different");

    // Clear Error needs a selected row.
    EXPECT_FALSE(Control<QAction>(Monitor(), "m_acClearError")->isEnabled());
    SelectRow(0);
    EXPECT_TRUE(Control<QAction>(Monitor(), "m_acClearError")->isEnabled());
    Control<QAction>(Monitor(), "m_acClearError")->trigger();
    // Clearing resets every flag, but the IP column still shows both addresses.
    EXPECT_EQ(Monitor()->GetDeviceStatus(d), 0u);
    EXPECT_EQ(Cell(0, TStatusListModel::kColStatus), "Online");
    EXPECT_EQ(Cell(0, TStatusListModel::kColIp), "Original: 10.0.0.1, Now: 10.0.0.9"); // until the next answer

    // Once the next poll is answered, the IP column shows only the current address.
    Monitor()->EventOnTimerTimer();
    Answer(d, Vesk::kCmdPing2, 0, Ping2Payload(0, 0));
    EXPECT_EQ(Monitor()->GetDeviceStatus(d), 0u);
    EXPECT_EQ(Cell(0, TStatusListModel::kColIp), "10.0.0.9");
}

TEST_F(StatusMonitorTest, PeriodBoundsTheTimeoutAndSetsTheNextPollInterval)
{
    Vesk::TDevice* d = Discovered(1, "M1", Ip("10.0.0.1"));
    Answer(d, Vesk::kCmdPing2, 0, Ping2Payload(0, 0));
    // With the 10 s period the timeout can be at most 9 s, one below the period.
    EXPECT_EQ(Control<QSpinBox>(Monitor(), "m_QueryTmo")->maximum(), 9);
    Control<QSpinBox>(Monitor(), "m_QueryPeriod")->setValue(5);
    // A shorter period lowers the maximum and clamps the value, so a period of 5 gives a timeout
    // of 4.
    EXPECT_EQ(Control<QSpinBox>(Monitor(), "m_QueryTmo")->maximum(), 4);
    EXPECT_EQ(Control<QSpinBox>(Monitor(), "m_QueryTmo")->value(), 4);
    // A longer period raises the maximum but leaves the value at 4.
    Control<QSpinBox>(Monitor(), "m_QueryPeriod")->setValue(60);
    EXPECT_EQ(Control<QSpinBox>(Monitor(), "m_QueryTmo")->value(), 4);
    Control<QSpinBox>(Monitor(), "m_QueryTmo")->setValue(30);

    // The tick already due polls with the new timeout: offline 30 s later.
    services.clock.Advance(10000);
    // The tick set up with the old 10 s period still fires at 10000 and sends the second poll.
    EXPECT_EQ(Ping2To(d->GetIp()), 2u);
    services.clock.Advance(29999);
    EXPECT_EQ(Monitor()->GetDeviceStatus(d), 0u);
    services.clock.Advance(1);
    // Offline at 40000, exactly 30 s after that poll.
    EXPECT_EQ(Monitor()->GetDeviceStatus(d), u32(Status::kStatusOffline));
    // The new period counts from that tick.
    services.clock.Advance(29999);
    EXPECT_EQ(Ping2To(d->GetIp()), 2u);
    services.clock.Advance(1);
    // The next poll follows 60 s after the tick at 10000: nothing at 69999, and the third poll at
    // 70000.
    EXPECT_EQ(Ping2To(d->GetIp()), 3u);
}

// Every timeout the operator can choose counts, the shortest too (a session
// timer of one second never ran out, so a silent switch stayed online).
class StatusMonitorTimeoutTest : public StatusMonitorTest, public ::testing::WithParamInterface<int> {};

TEST_P(StatusMonitorTimeoutTest, SilentDeviceTurnsOfflineWhenTheTimeoutRunsOut)
{
    // Seconds from the parameter, in milliseconds: 9 gives 9000.
    const u32 timeoutMs = u32(GetParam()) * 1000;
    Vesk::TDevice* d = Discovered(1, "M1", Ip("10.0.0.1"));
    Answer(d, Vesk::kCmdPing2, 0, Ping2Payload(0, 0));
    Control<QSpinBox>(Monitor(), "m_QueryTmo")->setValue(GetParam());
    services.clock.Advance(10000); // the next poll, never answered
    ASSERT_EQ(Ping2To(d->GetIp()), 2u);
    // One millisecond before the timeout the device is still online, and at the timeout it turns
    // offline.
    services.clock.Advance(timeoutMs - 1);
    EXPECT_EQ(Monitor()->GetDeviceStatus(d), 0u);
    services.clock.Advance(1);
    EXPECT_EQ(Monitor()->GetDeviceStatus(d), u32(Status::kStatusOffline));
}

// 9 s is the largest timeout the default 10 s period allows.
INSTANTIATE_TEST_SUITE_P(Range, StatusMonitorTimeoutTest, ::testing::Values(1, 9));

// A round over many rows goes out in slices, one event each, so that the
// event loop is never held for the whole round; every row is polled once.
TEST_F(StatusMonitorTest, LargeRoundPollsInSlicesEveryRowOnce)
{
    // Two full slices and part of a third, so the round takes three slices.
    constexpr int kRows = TStatusFrame::kPollSlice * 2 + 100;
    Vesk::TDeviceList devices;
    for (int i = 0; i < kRows; ++i) {
        Vesk::TDevice* d = Vesk::FindDevice(VeskTest::MacOf(0x100 + static_cast<u32>(i)), true);
        // Adding i gives each device its own address, which Ping2To counts by.
        d->SetIp(Ip("10.1.0.1") + static_cast<u32>(i));
        devices.push_back(d);
    }
    Monitor()->AddDevices(devices);
    auto polled = [&] {
        std::vector<std::size_t> counts;
        for (Vesk::TDevice* d : devices)
            counts.push_back(Ping2To(d->GetIp()));
        return counts;
    };
    transport.sent.clear();
    // The first slice goes out inside Refresh, so only kPollSlice rows are polled before the event
    // loop runs.
    Monitor()->Refresh(true);
    std::vector<std::size_t> first(kRows, 0);
    std::fill(first.begin(), first.begin() + TStatusFrame::kPollSlice, 1u);
    EXPECT_EQ(polled(), first);
    // Ten passes of the event loop send the remaining slices, and in the end every row has been
    // polled exactly once.
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(polled(), std::vector<std::size_t>(kRows, 1u));
}

TEST_F(StatusMonitorTest, DeviceDeletedByDiscoveryIsMadeAgainAndStillPolled)
{
    Discovered(1, "M1", Ip("10.0.0.1"));
    Action("acDiscovery")->trigger(); // deletes every device
    transport.sent.clear();
    // Refresh makes the deleted device again from the row's MAC and address: the new device has
    // type index 0 and no tree node, and it is still polled.
    Monitor()->Refresh(true);
    Vesk::TDevice* again = Vesk::FindDevice(VeskTest::MacOf(1), false);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetIp(), Ip("10.0.0.1"));
    EXPECT_EQ(again->GetTypeIndex(), 0);
    EXPECT_EQ(DeviceNode(again), nullptr);
    EXPECT_EQ(Ping2To(Ip("10.0.0.1")), 1u);
}

TEST_F(StatusMonitorTest, AlarmBeepsOrPlaysTheFileWhileAFaultLasts)
{
    Vesk::TDevice* d = Discovered(1, "M1", Ip("10.0.0.1"));
    Answer(d, Vesk::kCmdPing2, 0, Ping2Payload(0, 0));
    // The sound file option stays disabled until the alarm is turned on.
    EXPECT_FALSE(Control<QCheckBox>(Monitor(), "CheckBox1")->isEnabled());
    Control<QCheckBox>(Monitor(), "m_Beep")->setChecked(true);
    EXPECT_TRUE(Control<QCheckBox>(Monitor(), "CheckBox1")->isEnabled());
    // Turning the alarm on starts its timer.
    EXPECT_TRUE(Monitor()->BeepTimer()->IsRunning());

    // An address change alone raises no alarm.
    Monitor()->EventOnTimerTimer();
    Receive(Ip("10.0.0.9"), VeskTest::MakeDatagram(Vesk::kCmdPing2, 0, d->GetMac(), Ping2Payload(0, 0)));
    services.clock.Advance(4000);
    // Four seconds with only the IP flag set produce no beep.
    EXPECT_EQ(services.beeps, 0);

    // A port fault beeps every two seconds.
    Monitor()->EventOnTimerTimer();
    Receive(Ip("10.0.0.9"), VeskTest::MakeDatagram(Vesk::kCmdPing2, 0, d->GetMac(), Ping2Payload(0, 2)));
    services.clock.Advance(4000);
    // Two beeps in four seconds, one for every two seconds the fault lasts.
    EXPECT_EQ(services.beeps, 2);

    // A sound file instead: played once and repeated by the player, no beep.
    Control<QCheckBox>(Monitor(), "CheckBox1")->setChecked(true);
    EXPECT_TRUE(Control<QPushButton>(Monitor(), "BitBtn1")->isEnabled());
    QTemporaryDir dir;
    const QString sound = dir.filePath("alarm.wav");
    services.openName = dir.filePath("missing.wav"); // cannot be opened: refused
    // The answer for the error box is queued before the click that raises it.
    services.answers.push_back(kBoxOk);
    Control<QPushButton>(Monitor(), "BitBtn1")->click();
    EXPECT_EQ(services.boxes.back().text, "Cannot open file \"" + services.openName + "\".");
    // The refused file leaves the field empty.
    EXPECT_TRUE(Control<QLineEdit>(Monitor(), "m_LocalFile")->text().isEmpty());
    ASSERT_TRUE(QFile(sound).open(QIODevice::WriteOnly));
    services.openName = sound;
    Control<QPushButton>(Monitor(), "BitBtn1")->click();
    EXPECT_EQ(Control<QLineEdit>(Monitor(), "m_LocalFile")->text(), sound);
    // With a file set, alarm ticks play the file instead of beeping, so the beep count stays at 2.
    services.clock.Advance(4000);
    EXPECT_EQ(services.beeps, 2);
    EXPECT_EQ(services.playing, sound);

    // The fault ends: the sound stops at the next tick.
    Monitor()->EventOnTimerTimer();
    Receive(Ip("10.0.0.9"), VeskTest::MakeDatagram(Vesk::kCmdPing2, 0, d->GetMac(), Ping2Payload(0, 0)));
    services.clock.Advance(2000);
    EXPECT_TRUE(services.playing.isEmpty());
    EXPECT_FALSE(Monitor()->IsPlaying());

    // Offline sounds again; unchecking the alarm stops the sound at once.
    services.clock.Advance(15000);
    // The 15 s span includes a poll that goes unanswered and times out, so the device is offline
    // and the file plays again.
    EXPECT_TRUE(Monitor()->GetDeviceStatus(d) & Status::kStatusOffline);
    EXPECT_EQ(services.playing, sound);
    // Unchecking stops the sound and the alarm timer together, and no beep or sound follows in the
    // next ten seconds.
    Control<QCheckBox>(Monitor(), "m_Beep")->setChecked(false);
    EXPECT_TRUE(services.playing.isEmpty());
    EXPECT_FALSE(Monitor()->BeepTimer()->IsRunning());
    services.clock.Advance(10000);
    EXPECT_EQ(services.beeps, 2);
    EXPECT_TRUE(services.playing.isEmpty());
}

TEST_F(StatusMonitorTest, HeaderClicksSortAndReverse)
{
    // Discovery order gives numbers 0, 1 and 2 to MACs 0x30, 0x10 and 0x20, whose addresses end in
    // 3, 20 and 1.
    Vesk::TDevice* a = Discovered(0x30, "M1", Ip("10.0.0.3"));
    Discovered(0x10, "M1", Ip("10.0.0.20"));
    Discovered(0x20, "M1", Ip("10.0.0.1"));
    Monitor()->EventOnTimerTimer();
    // Only device a reports a fault, power 1, so its status text sorts last.
    Answer(a, Vesk::kCmdPing2, 0, Ping2Payload(1, 0));
    auto column = [&](int c) {
        QStringList out;
        for (int i = 0; i < List()->Count(); ++i)
            out << Cell(i, c);
        return out;
    };
    using L = TStatusListModel;
    SelectRow(2);
    Monitor()->EventOnListColumnClick(L::kColIp); // numeric, not text order
    EXPECT_EQ(column(L::kColIp), (QStringList{"10.0.0.1", "10.0.0.3", "10.0.0.20"}));
    EXPECT_EQ(Control<QTreeView>(Monitor(), "m_List")->selectionModel()->selectedRows().value(0).row(),
              0); // selection follows its row
    // A second click on the same column reverses the order.
    Monitor()->EventOnListColumnClick(L::kColIp);
    EXPECT_EQ(column(L::kColIp), (QStringList{"10.0.0.20", "10.0.0.3", "10.0.0.1"}));
    // A new column sorts ascending: MACs 0x10, 0x20 and 0x30 carry numbers 1, 2 and 0.
    Monitor()->EventOnListColumnClick(L::kColMac);
    EXPECT_EQ(column(L::kColNumber), (QStringList{"1", "2", "0"}));
    Monitor()->EventOnListColumnClick(L::kColStatus);
    EXPECT_EQ(column(L::kColStatus), (QStringList{"Online", "Online", "Online/power1 fail"}));
    Monitor()->EventOnListColumnClick(L::kColNumber);
    EXPECT_EQ(column(L::kColNumber), (QStringList{"0", "1", "2"}));
}

TEST_F(StatusMonitorTest, NodeShowsTheFrameAndRefreshPollsWithoutTheWaitLabel)
{
    Vesk::TDevice* d = Discovered(1, "M1", Ip("10.0.0.1"));
    // The window's status server is the monitor frame itself.
    EXPECT_EQ(form->GetStatusServer(), static_cast<Status::TStatusServer*>(Monitor()));
    ASSERT_TRUE(form->SelectPage("Status Monitor"));
    EXPECT_FALSE(Monitor()->isHidden());
    transport.sent.clear();
    Action("acRefresh")->trigger();
    // Refresh polls the listed device once.
    EXPECT_EQ(Ping2To(d->GetIp()), 1u);
    // Clicking another node hides the monitor.
    ClickNode(DevicesNode());
    EXPECT_TRUE(Monitor()->isHidden());
}

// The monitor with the sample models, in the window shown at its usual size.
class StatusMonitorColumnsTest : public StatusMonitorTest {
protected:
    // Loads the sample model file instead of the single test model; a failed load stops the
    // fixture.
    void AddModels() override { ASSERT_TRUE(LoadDeviceModelFile(PELLANOR_SAMPLE_MODELS, StartupModels())); }
};

TEST_F(StatusMonitorColumnsTest, ColumnsShowTheirLongestUsualTextsWhole)
{
    using L = TStatusListModel;
    // A row of a sample model that answers from another address.
    Vesk::TDevice* d = Discovered(0xDDDDDDDDDDDD, "BIRCH-16G2SFP", Ip("10.0.0.1"));
    ASSERT_NE(d, nullptr);
    services.now = QDateTime(QDate(2026, 9, 28), QTime(23, 59, 58));
    d->SetIp(Ip("10.0.0.2"));
    Answer(d, Vesk::kCmdPing2, 0, Ping2Payload(0, 0));
    ASSERT_EQ(Cell(0, L::kColIp), "Original: 10.0.0.1, Now: 10.0.0.2");
    // The monitor is shown through its tree node, so its columns get their real widths.
    ClickNode(MainWindow::PageNode(form.get(), Monitor(), "Status Monitor"));
    ASSERT_FALSE(Monitor()->isHidden());

    // The widest texts each column must hold: the longest address forms, a full MAC and the
    // placeholder time.
    std::vector<ColumnRoom::TColumnText> texts = {
        {L::kColIp, "255.255.255.255"},
        {L::kColIp, "Original: 255.255.255.255, Now: 255.255.255.255"},
        {L::kColMac, "FF:FF:FF:FF:FF:FF"},
        {L::kColTime, "(No response yet)"},
    };
    for (int column : {L::kColIp, L::kColMac, L::kColModel, L::kColTime})
        texts.push_back({column, Cell(0, column)});
    // Every model name that could be listed, then a late-evening time in each month so that every
    // month name is measured.
    for (const Vesk::TDeviceType& type : Vesk::GetTypes())
        if (type.Name != Vesk::kUnknownTypeName) // never listed
            texts.push_back({L::kColModel, QString::fromStdString(type.Name)});
    for (int month = 1; month <= 12; ++month)
        texts.push_back({L::kColTime, Status::DateTimeText(QDateTime(QDate(2026, month, 28), QTime(23, 59, 59)))});
    auto* list = Control<QTreeView>(Monitor(), "m_List");
    EXPECT_EQ(ColumnRoom::CutTexts(list, list->header(), texts), "");
    EXPECT_EQ(ColumnRoom::FixedColumns(list->header()), "");
}

// Real Ping2 exchanges with simulated switches on their own loopback
// addresses; the session timeouts run on the fake clock.
TEST(StatusMonitorOverUdpTest, PollsSimulatedSwitchesAndSeesTheirFaults)
{
    // Three simulated switches of one model, served on loopback addresses.
    TLoopbackSwitches sims("SimMonitorModel", 0x020000007300, Ip("127.73.0.10"), 3);
    const auto& served = sims.Served();
    // Switch 1 reports power bits 2 and port bits 0x5, which read as power2 and ports 1 and 3.
    served[1]->State<VeskSim::TSimPing2State>().powerFaults = 2;
    served[1]->State<VeskSim::TSimPing2State>().portFaults = 0x5;
    // Switch 2 never answers Ping2.
    served[2]->DropReplies(VeskSim::kForever, Vesk::kCmdPing2); // a silent switch
    std::string error;
    ASSERT_TRUE(sims.Start(error)) << error;
    TTestServices services;
    services.now = QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7));
    // The window is built against the simulated switches with the test services, so session
    // timeouts run on services.clock.
    std::unique_ptr<TMainForm> form = sims.NewForm(services);
    ASSERT_TRUE(form);
    MainWindow::Action(form.get(), "acDiscovery")->trigger();

    TStatusFrame* monitor = MainWindow::StatusMonitor(form.get());
    // A row counts as answered once its reported time is valid.
    auto answered = [&] {
        int n = 0;
        for (int i = 0; i < monitor->List()->Count(); ++i)
            n += monitor->List()->At(i)->reported.isValid();
        return n;
    };
    // Real datagrams arrive outside the test's control, so it waits until the two answering
    // switches are in and all three rows are listed.
    ASSERT_TRUE(WaitFor([&] { return answered() == 2 && monitor->List()->Count() == 3; }));
    auto statusOf = [&](std::size_t i) { return monitor->GetDeviceStatus(Vesk::FindDevice(served[i]->Mac(), false)); };
    EXPECT_EQ(statusOf(0), 0u);
    EXPECT_EQ(statusOf(1), u32(Status::kStatusFault));
    EXPECT_EQ(monitor->List()->Find(served[1]->Mac())->statusText, "Online/power2 fail/port 1,3 fail");
    // The silent one turns offline when its query times out.
    EXPECT_EQ(statusOf(2), 0u);
    // 5000 ms on the fake clock is the timeout of the first poll to the silent switch.
    services.clock.Advance(5000);
    EXPECT_EQ(statusOf(2), u32(Status::kStatusOffline));

    // The next poll reaches them again.
    services.now = services.now.addSecs(10);
    // At 10000 the next poll goes out; the wait ends when switch 0's row carries the advanced wall
    // time.
    services.clock.Advance(5000);
    ASSERT_TRUE(WaitFor([&] { return monitor->List()->Find(served[0]->Mac())->reported == services.now; }));
    EXPECT_EQ(statusOf(0), 0u);
    // At 15000 the second poll to the silent switch times out, so it stays offline.
    services.clock.Advance(5000);
    EXPECT_EQ(statusOf(2), u32(Status::kStatusOffline));
    form.reset();
}

} // namespace
} // namespace ShellTest
