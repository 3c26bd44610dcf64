// Time (SNTP) against simulated switches in the main window: the settings of
// the first selected switch, the clock kept running from the switch's time,
// the daylight saving period in the model's epoch, the checks that keep
// Apply disabled, and the exact way back to every selected switch.
#include "tests/unit/systempages/SystemPagesWindow.h"

#include "tests/sim/SimBasics.h"

#include "protocol/VeskAddress.h"
#include "protocol/features/VeskBasicsSntp.h"

#include <QDateEdit>
#include <QDateTime>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimeEdit>
#include <QTimeZone>

namespace SystemPagesTest {
namespace {

using VeskSim::TSimSntpState;

// Seconds from 1970-01-01 to 2004-01-01 UTC. The tests expect this epoch for page-set types 3 and
// 4, while types 0 and 1 count from 1970 (epoch 0).
constexpr qint64 k2004 = 1072915200;

// Type 0 keeps the page under Basics and every other type under System; type 1 gives "System/Time
// (SNTP)".
QString TimePath(int pageSetType) { return (pageSetType == 0 ? "Basics" : "System") + QString("/Time (SNTP)"); }

// Building and comparing in UTC keeps the host's zone and daylight saving from shifting the
// expected values.
QDateTime Utc(qint64 seconds) { return QDateTime::fromSecsSinceEpoch(seconds, QTimeZone::utc()); }

// The SNTP client is on with a running clock: zone index 49 (shown as Taipei), the given server,
// and the time 700000000 inside a daylight period from 699000000 to 705000000 with offset 60.
TSimSntpState Running(Vesk::u32 server)
{
    TSimSntpState s;
    s.client = true;
    s.timeZone = 49;
    s.server = server;
    s.currentTime = 700000000;
    s.daylightSaving = true;
    s.periodBegin = 699000000;
    s.periodEnd = 705000000;
    s.offset = 60;
    return s;
}

class TimePage : public SystemPages {
protected:
    // The page splits one moment into a date picker and a time picker; joining them as UTC gives a
    // value that can be compared with Utc().
    QDateTime Picked(const char* date, const char* time)
    {
        return QDateTime(Get<QDateEdit>(date)->date(), Get<QTimeEdit>(time)->time(), QTimeZone::utc());
    }
};

TEST_F(TimePage, ShowsTheFirstSelectedSwitchAndKeepsItsClockRunning)
{
    // The two switches differ in server and zone, so seeing only A's values shows that the page
    // reads the first selected switch.
    TSimSwitch& a = AddSwitch(1);
    TSimSwitch& b = AddSwitch(1);
    a.State<TSimSntpState>() = Running(0x0A000005);
    b.State<TSimSntpState>() = Running(0x0A000009);
    b.State<TSimSntpState>().timeZone = 3;
    ASSERT_TRUE(Show({&a, &b}, TimePath(1))) << w.Error();
    // Started right after the page shows, to bound how far the shown clock may have moved on.
    QElapsedTimer since;
    since.start();

    EXPECT_EQ(Get<QComboBox>("m_Sntp")->currentText(), "Enable");
    EXPECT_EQ(Get<QComboBox>("m_Timezone")->currentIndex(), 49);
    EXPECT_EQ(Get<QComboBox>("m_Timezone")->currentText(), "(GMT+08:00)Taipei");
    EXPECT_EQ(Get<QLineEdit>("m_Address")->text(), "10.0.0.5");
    EXPECT_EQ(Get<QComboBox>("m_Daylight")->currentText(), "Enable");
    // Type 1 counts from 1970, so the stored seconds convert straight to UTC.
    EXPECT_EQ(Picked("m_BeginDate", "m_BeginTime"), Utc(699000000));
    EXPECT_EQ(Picked("m_EndDate", "m_EndTime"), Utc(705000000));
    EXPECT_EQ(Get<QSpinBox>("m_Offset")->value(), 60);

    // The clock goes on from the switch's time, one second a second.
    w.Idle(2300);
    // The label is parsed with this format; text that does not parse gives an invalid QDateTime,
    // which the next line catches.
    const QDateTime shown = QDateTime::fromString(Get<QLabel>("m_Current")->text(), "yyyy/MM/dd HH:mm:ss");
    ASSERT_TRUE(shown.isValid()) << Get<QLabel>("m_Current")->text().toStdString();
    // Whole seconds since the page showed, truncated: 2.3 s gives 2, so the label should read
    // about 700000002.
    const qint64 ran = since.elapsed() / 1000;
    // Reading the parsed fields again as UTC undoes the local zone that fromString gave them.
    const qint64 seconds = QDateTime(shown.date(), shown.time(), QTimeZone::utc()).toSecsSinceEpoch();
    // One second of slack on each side covers the truncated elapsed time and where the label's
    // second boundary falls.
    EXPECT_GE(seconds, 700000000 + ran - 1);
    EXPECT_LE(seconds, 700000000 + ran + 1);
    EXPECT_TRUE(Get<QLabel>("m_Current")->isEnabled());
}

// Each model's epoch, read and written back unchanged: the zone list's codes
// and the daylight saving period and offset.
TEST_F(TimePage, ZoneAndDaylightValuesRoundTripExactly)
{
    // One row per model, with the period's seconds as the switch stores them and the epoch the
    // page should add to them.
    struct TCase {
        int pageSetType;
        Vesk::u16 zone;
        Vesk::u32 begin, end, offset;
        qint64 epoch;
    };
    // The rows cover a zero begin, the largest u32 end, the offset 0xFFFFFFE2u, and page-set types
    // 0, 1, 3 and 4 with their epochs.
    const TCase cases[] = {
        {1, 0, 0, 86399, 0, 0},
        {1, 22, 1700000000, 1710000000, 60, 0},
        {3, 35, 0, 1, 30, k2004},
        {3, 62, 4000000000u, 4294967295u, 0xFFFFFFE2u, k2004},
        {4, 61, 123456789, 123456790, 120, k2004},
        {0, 16, 951782400, 951868799, 45, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.pageSetType << " zone " << c.zone << " begin " << c.begin);
        // A fresh local window for each case, so that each model gets its own window and its own
        // switch list.
        WindowTest::TPageWindow window;
        TSimSwitch& sw = window.AddSwitch(TPageWindow::SampleModel(c.pageSetType));
        TSimSntpState s = Running(0xC0A80101);
        s.timeZone = c.zone;
        s.periodBegin = c.begin;
        s.periodEnd = c.end;
        s.offset = c.offset;
        sw.State<TSimSntpState>() = s;
        // The && chain stops at the first failed step, and window.Error() then gives its reason.
        ASSERT_TRUE(window.Open() && window.SelectDevice(sw) && window.LogIn(sw) &&
                    window.OpenPage(TimePath(c.pageSetType)))
            << window.Error();
        QWidget* page = window.ShownPage();
        const auto picked = [&](const char* date, const char* time) {
            return QDateTime(TPageWindow::Find<QDateEdit>(page, date)->date(),
                             TPageWindow::Find<QTimeEdit>(page, time)->time(), QTimeZone::utc());
        };
        // The shown moment is the epoch plus the stored seconds: type 3 with begin 0 shows k2004,
        // which is 2004-01-01 00:00:00 UTC.
        EXPECT_EQ(picked("m_BeginDate", "m_BeginTime"), Utc(c.epoch + c.begin));
        EXPECT_EQ(picked("m_EndDate", "m_EndTime"), Utc(c.epoch + c.end));
        // Apply with nothing changed must write back exactly what was read; Find is used because
        // the fixture's Get searches w, not this window.
        auto* apply = TPageWindow::Find<QPushButton>(page, "m_Apply");
        ASSERT_TRUE(apply->isEnabled());
        QTest::mouseClick(apply, Qt::LeftButton);
        ASSERT_TRUE(window.Settle()) << window.Error();
        // Every field must come back unchanged, so any rounding through the pickers, the zone list
        // or the offset box shows up here.
        const TSimSntpState& after = sw.State<TSimSntpState>();
        EXPECT_TRUE(after.client);
        EXPECT_EQ(after.timeZone, c.zone);
        EXPECT_EQ(after.server, 0xC0A80101u);
        EXPECT_TRUE(after.daylightSaving);
        EXPECT_EQ(after.periodBegin, c.begin);
        EXPECT_EQ(after.periodEnd, c.end);
        EXPECT_EQ(after.offset, c.offset);
    }
}

TEST_F(TimePage, TheBeginningOfTheEpochIsTheModelsOwn)
{
    // A period begin of 0 displays each model's own epoch start: 2004 for type 3 and 1970 for type
    // 1.
    for (const auto& [type, shown] : {std::pair{3, "2004-01-01 00:00:00"}, std::pair{1, "1970-01-01 00:00:00"}}) {
        WindowTest::TPageWindow window;
        TSimSwitch& sw = window.AddSwitch(TPageWindow::SampleModel(type));
        TSimSntpState s = Running(0xC0A80101);
        s.periodBegin = 0;
        sw.State<TSimSntpState>() = s;
        ASSERT_TRUE(window.Open() && window.SelectDevice(sw) && window.LogIn(sw) && window.OpenPage(TimePath(type)))
            << window.Error();
        QWidget* page = window.ShownPage();
        const QDateTime begin(TPageWindow::Find<QDateEdit>(page, "m_BeginDate")->date(),
                              TPageWindow::Find<QTimeEdit>(page, "m_BeginTime")->time(), QTimeZone::utc());
        EXPECT_EQ(begin.toString("yyyy-MM-dd HH:mm:ss"), shown) << "page-set type " << type;
    }
}

TEST_F(TimePage, ApplyWaitsForAHostAddressAndAPeriodThatEndsAfterItBegins)
{
    TSimSwitch& sw = AddSwitch(1);
    sw.State<TSimSntpState>() = Running(0x0A000005);
    ASSERT_TRUE(Show({&sw}, TimePath(1))) << w.Error();
    auto* apply = Get<QPushButton>("m_Apply");
    const QDate day(2022, 3, 27);
    struct TCase {
        int sntp, daylight;
        const char* server;
        QDate beginDate;
        QTime beginTime;
        QDate endDate;
        QTime endTime;
        bool enabled;
    };
    const TCase cases[] = {
        {1, 1, "10.0.0.5", day, QTime(2, 0), day.addDays(1), QTime(1, 0), true},
        {1, 1, "10.0.0.5", day, QTime(2, 0), day, QTime(2, 0, 1), true},
        {1, 1, "10.0.0.5", day, QTime(2, 0), day, QTime(2, 0), false},
        {1, 1, "10.0.0.5", day, QTime(2, 0), day, QTime(1, 59), false},
        {1, 1, "10.0.0.5", day, QTime(2, 0), day.addDays(-1), QTime(23, 0), false},
        {1, 0, "10.0.0.5", day, QTime(2, 0), day.addDays(-1), QTime(23, 0), true},
        {1, 0, "0.0.0.0", day, QTime(2, 0), day.addDays(1), QTime(2, 0), false},
        {1, 0, "255.255.255.255", day, QTime(2, 0), day.addDays(1), QTime(2, 0), false},
        {1, 0, "127.0.0.1", day, QTime(2, 0), day.addDays(1), QTime(2, 0), false},
        {1, 0, "time.server", day, QTime(2, 0), day.addDays(1), QTime(2, 0), false},
        {0, 1, "0.0.0.0", day, QTime(2, 0), day, QTime(2, 0), true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.server << " sntp " << c.sntp << " dls " << c.daylight << " "
                                        << c.beginTime.toString().toStdString() << "-"
                                        << c.endDate.toString().toStdString() << " "
                                        << c.endTime.toString().toStdString());
        // SNTP is switched on first so that every input is enabled while it is set; the case's own
        // SNTP choice comes last, and Apply is read after it.
        Choose("m_Sntp", 1);
        Type("m_Address", c.server);
        Choose("m_Daylight", c.daylight);
        // The pickers are set directly, with no typing, since only the values matter here.
        Get<QDateEdit>("m_BeginDate")->setDate(c.beginDate);
        Get<QTimeEdit>("m_BeginTime")->setTime(c.beginTime);
        Get<QDateEdit>("m_EndDate")->setDate(c.endDate);
        Get<QTimeEdit>("m_EndTime")->setTime(c.endTime);
        Choose("m_Sntp", c.sntp);
        EXPECT_EQ(apply->isEnabled(), c.enabled);
    }
}

TEST_F(TimePage, TheInputsFollowTheSntpAndDaylightChoices)
{
    TSimSwitch& sw = AddSwitch(0);
    sw.State<TSimSntpState>() = Running(0x0A000005);
    ASSERT_TRUE(Show({&sw}, TimePath(0))) << w.Error();
    // As the cases show, the basic inputs follow SNTP alone, while the period inputs need both
    // SNTP and daylight saving on.
    const std::vector<const char*> basic = {"m_Timezone", "m_Address", "m_Daylight"};
    const std::vector<const char*> period = {"m_BeginDate", "m_BeginTime", "m_EndDate", "m_EndTime", "m_Offset"};
    struct TCase {
        int sntp, daylight;
        bool basicOn, periodOn;
    };
    // The third case has daylight saving on, yet everything is disabled because SNTP is off.
    for (const TCase& c : {TCase{1, 1, true, true}, TCase{1, 0, true, false}, TCase{0, 1, false, false}}) {
        Choose("m_Sntp", c.sntp);
        Choose("m_Daylight", c.daylight);
        for (const char* name : basic)
            EXPECT_EQ(Get<QWidget>(name)->isEnabled(), c.basicOn) << name << " " << c.sntp << c.daylight;
        for (const char* name : period)
            EXPECT_EQ(Get<QWidget>(name)->isEnabled(), c.periodOn) << name << " " << c.sntp << c.daylight;
    }
}

TEST_F(TimePage, AnInvalidServerShowsAsItsParsedAddressOnLeaving)
{
    TSimSwitch& sw = AddSwitch(1);
    sw.State<TSimSntpState>() = Running(0x0A000005);
    ASSERT_TRUE(Show({&sw}, TimePath(1))) << w.Error();
    auto* address = Get<QLineEdit>("m_Address");
    Type(address, "10.1");
    Leave(address);
    EXPECT_EQ(address->text(), "10.0.0.1");
    Type(address, "nonsense");
    Leave(address);
    EXPECT_EQ(address->text(), "255.255.255.255");
}

// A switch with SNTP off, or whose settings could not be read, shows only
// the defaults, whatever else it reports.
// With its client off a switch still holds a zone, a server and a period:
// the page shows them (disabled) and Apply without a change gives them back,
// the period too when daylight saving is off and the pickers show the clock.
TEST_F(TimePage, WithTheClientOffTheHeldSettingsAreShownAndGoBackUnchanged)
{
    TSimSwitch& sw = AddSwitch(1);
    TSimSntpState held = Running(0x0A000005);
    held.client = false;
    sw.State<TSimSntpState>() = held;
    ASSERT_TRUE(Show({&sw}, TimePath(1))) << w.Error();
    // With the client off, the held zone and server are still shown, but disabled, and the clock
    // reads (Invalid).
    EXPECT_EQ(Get<QComboBox>("m_Sntp")->currentText(), "Disable");
    EXPECT_EQ(Get<QComboBox>("m_Timezone")->currentIndex(), 49);
    EXPECT_EQ(Get<QLineEdit>("m_Address")->text(), "10.0.0.5");
    EXPECT_FALSE(Get<QLineEdit>("m_Address")->isEnabled());
    EXPECT_EQ(Get<QLabel>("m_Current")->text(), "(Invalid)");

    for (const bool daylight : {true, false}) {
        SCOPED_TRACE(daylight ? "daylight saving on" : "daylight saving off");
        held.daylightSaving = daylight;
        // Each pass rewrites the switch's state and refreshes, so the page starts from what the
        // switch holds rather than from what the previous pass applied.
        sw.State<TSimSntpState>() = held;
        Refresh();
        ASSERT_TRUE(Get<QPushButton>("m_Apply")->isEnabled());
        Click("m_Apply");
        // A set request must have gone out, so the unchanged state below comes from a write and
        // not from an Apply that sent nothing.
        ASSERT_NE(sw.LastRequest(Vesk::kCmdBasicsSntpSet), nullptr);
        const TSimSntpState& after = sw.State<TSimSntpState>();
        EXPECT_FALSE(after.client);
        EXPECT_EQ(after.timeZone, held.timeZone);
        EXPECT_EQ(after.server, held.server);
        EXPECT_EQ(after.daylightSaving, daylight);
        EXPECT_EQ(after.periodBegin, held.periodBegin);
        EXPECT_EQ(after.periodEnd, held.periodEnd);
        EXPECT_EQ(after.offset, held.offset);
    }
}

TEST_F(TimePage, AFailedReadShowsTheDefaultsAndSendsNothing)
{
    TSimSwitch& sw = AddSwitch(1);
    sw.State<TSimSntpState>() = Running(0x0A000005);
    // ForceStatus is set on the SNTP read before the page opens, so the page's read gets that
    // status instead of the state above.
    sw.ForceStatus(Vesk::kCmdBasicsSntpGet, 0x0100, 100);
    ASSERT_TRUE(Show({&sw}, TimePath(1))) << w.Error();
    EXPECT_EQ(Get<QComboBox>("m_Sntp")->currentText(), "Disable");
    EXPECT_EQ(Get<QComboBox>("m_Timezone")->currentIndex(), 0);
    EXPECT_EQ(Get<QLineEdit>("m_Address")->text(), "0.0.0.0");
    EXPECT_EQ(Get<QComboBox>("m_Daylight")->currentText(), "Disable");
    EXPECT_EQ(Get<QLabel>("m_Current")->text(), "(Invalid)");
    EXPECT_FALSE(Get<QPushButton>("m_Apply")->isEnabled());
    // Return in the SNTP box would go to the page's default button; with Apply disabled, no set
    // request may go out.
    PressReturn("m_Sntp");
    EXPECT_EQ(sw.LastRequest(Vesk::kCmdBasicsSntpSet), nullptr);
}

TEST_F(TimePage, AnUnknownDeviceTimeLeavesTheClockStopped)
{
    TSimSwitch& sw = AddSwitch(1);
    TSimSntpState s = Running(0x0A000005);
    // A switch time of 0xFFFFFFFF is shown as (Invalid), and the label stays disabled even after
    // more than a second of idling.
    s.currentTime = 0xFFFFFFFF;
    s.daylightSaving = false;
    sw.State<TSimSntpState>() = s;
    ASSERT_TRUE(Show({&sw}, TimePath(1))) << w.Error();
    w.Idle(1300);
    EXPECT_EQ(Get<QLabel>("m_Current")->text(), "(Invalid)");
    EXPECT_FALSE(Get<QLabel>("m_Current")->isEnabled());
    // The period pickers start at the computer's present day.
    EXPECT_EQ(Get<QDateEdit>("m_BeginDate")->date(), QDate::currentDate());
    EXPECT_EQ(Get<QDateEdit>("m_EndDate")->date(), QDate::currentDate());
}

TEST_F(TimePage, TheSettingsAreReadAgainJustAfterADaylightBoundary)
{
    TSimSwitch& sw = AddSwitch(1);
    TSimSntpState s = Running(0x0A000005);
    s.periodBegin = s.currentTime - 1; // read again 3 s after it: 2 s from now
    sw.State<TSimSntpState>() = s;
    ASSERT_TRUE(Show({&sw}, TimePath(1))) << w.Error();
    // Reads are counted only after the page shows, so only a read caused by the boundary can add
    // to them.
    const std::size_t reads = sw.RequestCount(Vesk::kCmdBasicsSntpGet);
    w.Idle(400);
    EXPECT_EQ(sw.RequestCount(Vesk::kCmdBasicsSntpGet), reads) << "not before the boundary";
    // A further 3000 ms makes 3.4 s in all, past the read that is due about 2 s after showing.
    w.Idle(3000);
    EXPECT_GT(sw.RequestCount(Vesk::kCmdBasicsSntpGet), reads);
}

TEST_F(TimePage, ApplySendsTheShownSettingsToEverySelectedSwitchAndReadsThemAgain)
{
    // Type 3 counts from k2004. B keeps its simulated default state, so matching results on both
    // show that Apply writes the page's shown settings and not each switch's own.
    TSimSwitch& a = AddSwitch(3);
    TSimSwitch& b = AddSwitch(3);
    a.State<TSimSntpState>() = Running(0x0A000005);
    ASSERT_TRUE(Show({&a, &b}, TimePath(3))) << w.Error();
    Choose("m_Timezone", 56);
    Type("m_Address", "192.168.7.7");
    Get<QDateEdit>("m_BeginDate")->setDate(QDate(2030, 3, 31));
    Get<QTimeEdit>("m_BeginTime")->setTime(QTime(2, 0));
    Get<QDateEdit>("m_EndDate")->setDate(QDate(2030, 10, 27));
    Get<QTimeEdit>("m_EndTime")->setTime(QTime(3, 0));
    Get<QSpinBox>("m_Offset")->setValue(90);
    const std::size_t reads = a.RequestCount(Vesk::kCmdBasicsSntpGet);
    Click("m_Apply");
    // The expected stored values are UTC seconds minus k2004, because type 3 counts from 2004;
    // 2030 dates still fit in a u32.
    const qint64 begin = QDateTime(QDate(2030, 3, 31), QTime(2, 0), QTimeZone::utc()).toSecsSinceEpoch() - k2004;
    const qint64 end = QDateTime(QDate(2030, 10, 27), QTime(3, 0), QTimeZone::utc()).toSecsSinceEpoch() - k2004;
    // Both get the settings as shown: the client and daylight switches the
    // operator left alone too.
    for (TSimSwitch* sw : {&a, &b}) {
        const TSimSntpState& s = sw->State<TSimSntpState>();
        EXPECT_TRUE(s.client);
        EXPECT_TRUE(s.daylightSaving);
        EXPECT_EQ(s.timeZone, 56);
        EXPECT_EQ(s.server, 0xC0A80707u);
        EXPECT_EQ(s.periodBegin, static_cast<Vesk::u32>(begin));
        EXPECT_EQ(s.periodEnd, static_cast<Vesk::u32>(end));
        EXPECT_EQ(s.offset, 90u);
    }
    // Only A's reads are checked, since the page reads the first selected switch again after
    // Apply.
    EXPECT_GT(a.RequestCount(Vesk::kCmdBasicsSntpGet), reads);
    EXPECT_EQ(Get<QComboBox>("m_Timezone")->currentIndex(), 56);
}

} // namespace
} // namespace SystemPagesTest
