// System Event Log: 100 entries a page, the latest first; an invalid log
// shows no page; Clear on every selected switch.
#include "tests/unit/monitorpages/MonitorWindow.h"

#include "tests/sim/SimSwitching.h"

#include "protocol/features/VeskMonitorEvent.h"

#include <QPlainTextEdit>
#include <QPushButton>

namespace MonitorTest {
namespace {

using VeskSim::TSimMonitorState;

// The tree path that opens the log page; every test here opens it with the page class kEventPage,
// which OpenPage checks.
const QString kEventPath = "Monitor And Diagnostic/System Event Log";
constexpr const char* kEventPage = "TModuleMonitorEvent";

// One log line is the first text, ": ", then the second text, so an empty second text leaves the
// line ending in ": ", as the separator test asserts.
QString Line(const std::array<std::string, 2>& entry)
{
    return QString::fromStdString(entry[0]) + ": " + QString::fromStdString(entry[1]);
}

// The lines of entries [first, last), latest first.
QString Lines(const std::vector<std::array<std::string, 2>>& events, std::size_t first, std::size_t last)
{
    QStringList lines;
    // Counting down from last and reading events[i - 1] puts the latest first and stops before
    // index first without the unsigned index going below zero; first 0 and last 3 gives events[2],
    // events[1], events[0].
    for (std::size_t i = last; i > first; --i)
        lines << Line(events[i - 1]);
    return lines.join('\n');
}

class EventLogPage : public MonitorWindow {
protected:
    QString Log() { return Find<QPlainTextEdit>("m_Log")->toPlainText(); }
};

// One size case: how many entries FillEvents makes and the page captions m_Pages must then list.
struct TSizeCase {
    std::size_t entries;
    QStringList pages;
};

TEST_F(EventLogPage, PagesHoldAHundredEntriesEachTheLatestFirst)
{
    // One caption per started hundred, at least one: 0 and 100 give one page, 101 gives two, 250
    // gives three.
    const std::vector<TSizeCase> cases = {
        {0, {"Page.01"}},
        {100, {"Page.01"}},
        {101, {"Page.01", "Page.02"}},
        {250, {"Page.01", "Page.02", "Page.03"}},
    };
    TSimSwitch& sw = AddSwitch(0);
    auto& events = sw.State<TSimMonitorState>().events;
    ASSERT_TRUE(OpenPage(kEventPath, kEventPage)) << w.Error();
    for (const TSizeCase& c : cases) {
        SCOPED_TRACE(c.entries);
        sw.State<TSimMonitorState>().FillEvents(c.entries);
        Trigger("acRefreshAll");
        EXPECT_EQ(Items("m_Pages"), c.pages);
        EXPECT_EQ(Find<QComboBox>("m_Pages")->currentIndex(), 0);
        // Page 1 holds the latest hundred, entries [n - 100, n) once n is above 100; for 250 that
        // is [150, 250).
        const std::size_t n = events.size();
        EXPECT_EQ(Log(), Lines(events, n > 100 ? n - 100 : 0, n)) << "page 1: the latest hundred";
        if (c.pages.size() < 2)
            continue;
        Choose("m_Pages", static_cast<int>(c.pages.size()) - 1);
        // The last page holds what is left from the start; for 250 entries and three pages, n -
        // 200 = 50 gives entries [0, 50), and for 101 it gives [0, 1).
        EXPECT_EQ(Log(), Lines(events, 0, n - 100 * (c.pages.size() - 1))) << "the last page: the earliest";
    }
}

TEST_F(EventLogPage, AnEntryWithoutSecondTextEndsInTheSeparator)
{
    TSimSwitch& sw = AddSwitch(0);
    sw.State<TSimMonitorState>().events = {{"2026/12/14 10:00:00", ""}};
    ASSERT_TRUE(OpenPage(kEventPath, kEventPage)) << w.Error();
    EXPECT_EQ(Log(), "2026/12/14 10:00:00: ");
}

TEST_F(EventLogPage, ALogThatFailedShowsNoPageAndNoLines)
{
    TSimSwitch& sw = AddSwitch(0);
    // The log read fails on its page 1, so no caption or line is shown, yet Clear stays enabled.
    sw.State<TSimMonitorState>().eventPaging.errorOnPage = 1;
    ASSERT_TRUE(OpenPage(kEventPath, kEventPage)) << w.Error();
    EXPECT_TRUE(Page()->isVisible());
    EXPECT_TRUE(Items("m_Pages").isEmpty());
    EXPECT_TRUE(Log().isEmpty());
    EXPECT_TRUE(Find<QPushButton>("m_Clear")->isEnabled());
}

TEST_F(EventLogPage, ClearEmptiesTheLogOfEverySelectedSwitchAndShowsTheFirstPageAgain)
{
    TSimSwitch& first = AddSwitch(0);
    TSimSwitch& second = AddSwitch(0);
    first.State<TSimMonitorState>().FillEvents(150);
    ASSERT_TRUE(OpenPage(kEventPath, kEventPage)) << w.Error();
    // Leaving page 1 before Clear lets the test see that Clear brings the list back to Page.01.
    Choose("m_Pages", 1);
    Click("m_Clear");
    for (TSimSwitch* sw : {&first, &second}) {
        EXPECT_EQ(sw->RequestCount(Vesk::kCmdMonitorEventClear), 1u);
        EXPECT_TRUE(sw->State<TSimMonitorState>().events.empty());
        // Two reads per switch: one when the page opens and one after its Clear reply.
        EXPECT_EQ(sw->RequestCount(Vesk::kCmdMonitorEventGet), 2u) << "each reply reads the log again";
    }
    EXPECT_EQ(Items("m_Pages"), QStringList{"Page.01"});
    EXPECT_TRUE(Log().isEmpty());
}

TEST_F(EventLogPage, TheSecondSwitchsLogIsNeverShownAndADiscoveryEmptiesThePage)
{
    TSimSwitch& first = AddSwitch(0);
    TSimSwitch& second = AddSwitch(0);
    first.State<TSimMonitorState>().FillEvents(3);
    // A distinct entry on the second switch, so the log check fails if its log is ever shown.
    second.State<TSimMonitorState>().events = {{"other", "switch"}};
    ASSERT_TRUE(OpenPage(kEventPath, kEventPage)) << w.Error();
    EXPECT_EQ(Log(), Lines(first.State<TSimMonitorState>().events, 0, 3));

    Trigger("acDiscovery");
    EXPECT_TRUE(Items("m_Pages").isEmpty());
    EXPECT_TRUE(Log().isEmpty());
    // After a Discovery, the combo is disabled as well as empty.
    EXPECT_FALSE(Find<QComboBox>("m_Pages")->isEnabled());
}

} // namespace
} // namespace MonitorTest
