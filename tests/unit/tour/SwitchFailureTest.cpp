// Switches that fail the program, in the real main window: a change the
// switch refuses or never answers is named in one box and the page then
// shows what the switch holds; a switch that stops answering ends the
// wait for its page with "Retrieve device info failed!" one session
// time-out after it was entered, whatever chain of reads the page makes
// (the clock is moved on, not waited for); and of several
// switches selected, one that is not logged in is named and the others are
// written.
#include "tests/window/PageTour.h"
#include "tests/window/PageWindow.h"
#include "tests/unit/tour/TourWrites.h"

#include "app/api/Module.h"
#include "pages/common/SelectedSend.h"

#include "protocol/VeskAddress.h"
#include "protocol/VeskSession.h"
#include "protocol/features/VeskBasicsReboot.h"
#include "protocol/features/VeskJumboFrame.h"
#include "protocol/features/VeskMonitorEvent.h"
#include "protocol/features/VeskRedundancyRing.h"
#include "tests/sim/SimBasics.h"
#include "tests/sim/SimReadBack.h"
#include "tests/sim/SimRedundancy.h"
#include "tests/sim/SimSecurityAccess.h"
#include "tests/sim/SimTransfers.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <set>

namespace WindowTest {
namespace {

using VeskSim::TSimSwitch;

// The program's session time-out, in which an unanswered request fails.
constexpr Vesk::u64 kTimeOut = Vesk::kDefaultSessionTimeoutMs;
const QString kReadFailed = QStringLiteral("Retrieve device info failed!");

// A switch as the program's messages name it: its name and address.
QString NameOf(const TSimSwitch& sw)
{
    const Vesk::TDevice* device = Vesk::FindDevice(sw.Mac(), false);
    return QString("%1 (%2)").arg(device ? QString::fromStdString(device->GetName()) : QString(),
                                  QString::fromStdString(Vesk::IpToString(sw.Ip())));
}

// What the message says of a switch that refused a change, or did not answer.
const QString kNotLoggedIn = QStringLiteral("refused, Error: 0x0003 (not logged in)");
const QString kRefused = QStringLiteral("refused, Error: 0x0001");
const QString kNoAnswer = QStringLiteral("no answer came (Timeout); the change may have been made");
using Pages::kWriteGone;

// The message that names a switch that did not confirm a change of the
// page, named by the caption of the page tree node the operator chose.
QString NotMade(const TTourStop& stop, const QString& name, const QString& outcome)
{
    return stop.path.section('/', -1).trimmed() + ": the change was not confirmed by " + name + ": " + outcome + ".";
}

std::string Listed(const std::vector<QString>& boxes)
{
    std::string out;
    for (const QString& box : boxes)
        out += "\n  \"" + box.toStdString() + "\"";
    return out.empty() ? " none" : out;
}

// The Jumbo Frame page: one check box the switch reports and Apply.
struct TJumboPage {
    QCheckBox* box = nullptr;
    QPushButton* apply = nullptr;
};

bool JumboOn(TSimSwitch& sw) { return sw.State<VeskSim::TSimOptionsState>().jumboFrames; }

TJumboPage OpenJumboPage(TPageWindow& w, const std::vector<TSimSwitch*>& loggedIn, const TTourStop& stop)
{
    for (TSimSwitch* sw : loggedIn)
        if (!w.SelectDevice(*sw) || !w.LogIn(*sw))
            return {};
    if (!w.SelectDevice(*loggedIn.front()) || !w.OpenPage(stop.path))
        return {};
    QWidget* page = w.ShownPage();
    return {TPageWindow::Find<QCheckBox>(page, "CheckBox1"), TPageWindow::Find<QPushButton>(page, "m_Apply")};
}

// ---- A change the shown switch refuses or never answers --------------------

struct TWriteCase {
    const char* name;
    std::function<void(TSimSwitch&)> fault;
    int timeOuts;    // session time-outs that pass after Apply
    QString outcome; // what the message says of the switch
    bool changed;    // the switch made the change (only its answer was lost)
    bool readFails;  // the read after it fails too
};
void PrintTo(const TWriteCase& c, std::ostream* os) { *os << c.name; }

class FailedWrite : public ::testing::TestWithParam<TWriteCase> {};

// The operator ticks the box and presses Apply; the switch does not say it
// took the change. One box names it with what happened; the page then shows
// what the switch holds, or, when that read fails too, says so and offers
// no Apply.
TEST_P(FailedWrite, NamesTheSwitchAndShowsWhatItHolds)
{
    const TWriteCase& c = GetParam();
    const TTourStop* stop = FirstStopOf("TModuleJumboFrame");
    ASSERT_NE(stop, nullptr);
    TPageWindow w;
    TSimSwitch& sw = w.AddSwitch(TPageWindow::SampleModel(stop->pageSetType));
    ASSERT_TRUE(w.Open()) << w.Error();
    const TJumboPage page = OpenJumboPage(w, {&sw}, *stop);
    ASSERT_TRUE(page.box && page.apply) << w.Error();
    ASSERT_FALSE(page.box->isChecked());

    QTest::mouseClick(page.box, Qt::LeftButton);
    ASSERT_TRUE(page.box->isChecked());
    c.fault(sw);
    w.services.boxes.clear();
    QTest::mouseClick(page.apply, Qt::LeftButton);
    ASSERT_TRUE(w.Settle()) << w.Error();
    if (c.timeOuts > 0) {
        // Short of the time-out the switch may still answer: nothing is said.
        w.services.AdvanceClock(kTimeOut - 1000);
        ASSERT_TRUE(w.Settle()) << w.Error();
        EXPECT_TRUE(w.services.boxes.empty()) << "boxes:" << Listed(w.services.boxes);
        w.services.AdvanceClock(1000);
        ASSERT_TRUE(w.Settle()) << w.Error();
        for (int i = 1; i < c.timeOuts; ++i) {
            w.services.AdvanceClock(kTimeOut);
            ASSERT_TRUE(w.Settle()) << w.Error();
        }
    }

    std::vector<QString> expected = {NotMade(*stop, NameOf(sw), c.outcome)};
    if (c.readFails)
        expected.push_back(kReadFailed);
    EXPECT_EQ(Listed(w.services.boxes), Listed(expected));
    EXPECT_EQ(JumboOn(sw), c.changed);
    EXPECT_EQ(w.ShownPage(), page.box->parentWidget());
    if (!c.readFails) {
        EXPECT_EQ(page.box->isChecked(), c.changed) << "the page shows the typed value, not the switch's";
    }
    EXPECT_EQ(page.apply->isEnabled(), !c.readFails);
}

// The switch refuses the next change with the status and makes none.
std::function<void(TSimSwitch&)> RefuseSet(Vesk::u16 status)
{
    return [status](TSimSwitch& sw) { sw.ForceStatus(Vesk::kCmdJumboFrameSet, status); };
}

INSTANTIATE_TEST_SUITE_P(
    Switch, FailedWrite,
    ::testing::Values(TWriteCase{"NotLoggedIn", RefuseSet(Vesk::kStatusNotLoggedIn), 0, kNotLoggedIn, false, false},
                      TWriteCase{"Refused", RefuseSet(0x0001), 0, kRefused, false, false},
                      TWriteCase{"NotLoggedInThenReadRefused",
                                 [](TSimSwitch& sw) {
                                     sw.ForceStatus(Vesk::kCmdJumboFrameSet, Vesk::kStatusNotLoggedIn);
                                     sw.ForceStatus(Vesk::kCmdJumboFrameGet, Vesk::kStatusNotLoggedIn,
                                                    VeskSim::kForever);
                                 },
                                 0, kNotLoggedIn, false, true},
                      TWriteCase{"RefusedThenReadRefused",
                                 [](TSimSwitch& sw) {
                                     sw.ForceStatus(Vesk::kCmdJumboFrameSet, 0x0001);
                                     sw.ForceStatus(Vesk::kCmdJumboFrameGet, 0x0001, VeskSim::kForever);
                                 },
                                 0, kRefused, false, true},
                      // The request lost, or only the answer: the page shows either way.
                      TWriteCase{"Unanswered",
                                 [](TSimSwitch& sw) {
                                     RefuseSet(0x0001)(sw);
                                     sw.DropReplies(1, Vesk::kCmdJumboFrameSet);
                                 },
                                 1, kNoAnswer, false, false},
                      TWriteCase{"AnswerLost", [](TSimSwitch& sw) { sw.DropReplies(1, Vesk::kCmdJumboFrameSet); }, 1,
                                 kNoAnswer, true, false},
                      TWriteCase{"UnansweredThenReadUnanswered",
                                 [](TSimSwitch& sw) { sw.DropReplies(VeskSim::kForever); }, 2, kNoAnswer, true, true}),
    [](const ::testing::TestParamInfo<TWriteCase>& c) { return std::string(c.param.name); });

// ---- Several switches, one of them not logged in ---------------------------

struct TSeveralCase {
    const char* name;
    bool middleLoggedIn;                        // the program logged in to the middle switch
    std::function<void(TSimSwitch&)> fault;     // what the middle switch does
    std::function<QString(const QString&)> box; // the message, of its name
};
void PrintTo(const TSeveralCase& c, std::ostream* os) { *os << c.name; }

class SeveralSwitches : public ::testing::TestWithParam<TSeveralCase> {};

// Three switches selected, the shown one first: the middle one gets nothing
// (or refuses), is named in one message, and the other two take the change.
TEST_P(SeveralSwitches, TheOneNotLoggedInIsNamedAndTheOthersAreWritten)
{
    const TSeveralCase& c = GetParam();
    const TTourStop* stop = FirstStopOf("TModuleJumboFrame");
    ASSERT_NE(stop, nullptr);
    TPageWindow w;
    const int model = TPageWindow::SampleModel(stop->pageSetType);
    TSimSwitch& a = w.AddSwitch(model);
    TSimSwitch& b = w.AddSwitch(model);
    TSimSwitch& d = w.AddSwitch(model);
    ASSERT_TRUE(w.Open()) << w.Error();
    std::vector<TSimSwitch*> loggedIn = {&a, &d};
    if (c.middleLoggedIn)
        loggedIn.push_back(&b);
    const TJumboPage page = OpenJumboPage(w, loggedIn, *stop);
    ASSERT_TRUE(page.box && page.apply) << w.Error();
    ASSERT_TRUE(w.SelectDevices({&a, &b, &d})) << w.Error();
    ASSERT_EQ(w.ShownPage(), page.box->parentWidget()) << "the shown switch is logged in: its page stays";

    QTest::mouseClick(page.box, Qt::LeftButton);
    c.fault(b);
    w.services.boxes.clear();
    const std::size_t setsToB = b.RequestCount(Vesk::kCmdJumboFrameSet);
    QTest::mouseClick(page.apply, Qt::LeftButton);
    ASSERT_TRUE(w.Settle()) << w.Error();
    EXPECT_EQ(Listed(w.services.boxes), Listed({c.box(NameOf(b))}));
    EXPECT_TRUE(JumboOn(a));
    EXPECT_TRUE(JumboOn(d));
    EXPECT_FALSE(JumboOn(b));
    EXPECT_EQ(b.RequestCount(Vesk::kCmdJumboFrameSet) - setsToB, c.middleLoggedIn ? 1u : 0u);
    EXPECT_TRUE(page.box->isChecked()) << "the shown switch took the change";
}

INSTANTIATE_TEST_SUITE_P(
    Switch, SeveralSwitches,
    ::testing::Values(
        TSeveralCase{"NotLoggedIn", false, [](TSimSwitch&) {},
                     [](const QString& name) { return "Nothing was sent to " + name + ": not logged in."; }},
        TSeveralCase{"RefusesAsNotLoggedIn", true,
                     [](TSimSwitch& sw) { sw.ForceStatus(Vesk::kCmdJumboFrameSet, Vesk::kStatusNotLoggedIn); },
                     [](const QString& name) {
                         return "Jumbo Frame: the change was not confirmed by " + name + ": " + kNotLoggedIn + ".";
                     }}),
    [](const ::testing::TestParamInfo<TSeveralCase>& c) { return std::string(c.param.name); });

// A clear, a reboot or a factory default is a change like any other: a switch that refuses it
// is named.
struct TActionCase {
    const char* name;
    const char* pageClass;
    const char* button;
    Vesk::u16 command;
};
void PrintTo(const TActionCase& c, std::ostream* os) { *os << c.name; }

class RefusedAction : public ::testing::TestWithParam<TActionCase> {};

TEST_P(RefusedAction, NamesTheSwitch)
{
    const TActionCase& c = GetParam();
    const TTourStop* stop = FirstStopOf(c.pageClass);
    ASSERT_NE(stop, nullptr);
    TPageWindow w;
    TSimSwitch& sw = w.AddSwitch(TPageWindow::SampleModel(stop->pageSetType));
    ASSERT_TRUE(w.Open() && w.SelectDevice(sw) && w.LogIn(sw) && w.OpenPage(stop->path)) << w.Error();
    auto* button = TPageWindow::Find<QPushButton>(w.ShownPage(), c.button);
    ASSERT_TRUE(button && button->isEnabled() && button->isVisibleTo(w.ShownPage()));
    sw.ForceStatus(c.command, 0x0001);
    w.services.boxes.clear();
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(w.Settle()) << w.Error();
    EXPECT_EQ(Listed(w.services.boxes), Listed({NotMade(*stop, NameOf(sw), kRefused)}));
}

INSTANTIATE_TEST_SUITE_P(
    Switch, RefusedAction,
    ::testing::Values(TActionCase{"EventLogClear", "TModuleMonitorEvent", "m_Clear", Vesk::kCmdMonitorEventClear},
                      TActionCase{"Reboot", "TModuleBasicsReboot", "m_Reboot", Vesk::kCmdBasicsReboot},
                      TActionCase{"FactoryDefault", "TModuleBasicsDefault", "m_Apply", Vesk::kCmdBasicsDefault}),
    [](const ::testing::TestParamInfo<TActionCase>& c) { return std::string(c.param.name); });

// ---- A failed write told after the operator moved on ----------------------

// A page of the same tree as the stop, not the stop's own.
const TTourStop* OtherStopOf(const TTourStop& stop)
{
    static const std::vector<TTourStop> stops = PageTourStops();
    const auto found = std::find_if(stops.begin(), stops.end(), [&](const TTourStop& s) {
        return s.pageSetType == stop.pageSetType && s.pageClass != stop.pageClass && s.pageClass != "TModuleBasics";
    });
    return found == stops.end() ? nullptr : &*found;
}

struct TMoveOnCase {
    const char* name;
    const char* pageClass;
    bool otherPage;       // another page is opened right after the button
    bool otherSwitch;     // then another switch is chosen
    int pageSetType = -1; // the page's tree of this type; -1 the first that has it
};
void PrintTo(const TMoveOnCase& c, std::ostream* os) { *os << c.name; }

class MovedOn : public ::testing::TestWithParam<TMoveOnCase> {};

// A and B are selected, B has stopped answering. Right after the button the
// operator opens another page, chooses another switch, or both; one session
// time-out later B is named, with the page the write came from.
TEST_P(MovedOn, TheFailedWriteIsStillNamed)
{
    const TMoveOnCase& c = GetParam();
    const TTourStop* stop = c.pageSetType < 0 ? FirstStopOf(c.pageClass) : StopOf(c.pageClass, c.pageSetType);
    ASSERT_NE(stop, nullptr);
    const TTourStop* other = OtherStopOf(*stop);
    ASSERT_NE(other, nullptr);
    TPageWindow w;
    const int model = TPageWindow::SampleModel(stop->pageSetType);
    TSimSwitch& a = w.AddSwitch(model);
    TSimSwitch& b = w.AddSwitch(model);
    TSimSwitch& d = w.AddSwitch(model);
    ASSERT_TRUE(w.Open()) << w.Error();
    for (TSimSwitch* sw : {&d, &b, &a})
        ASSERT_TRUE(w.SelectDevice(*sw) && w.LogIn(*sw)) << w.Error();
    ASSERT_TRUE(w.SelectDevices({&a, &b}) && w.OpenPage(stop->path)) << w.Error();
    auto* button = TPageWindow::Find<QPushButton>(w.ShownPage(), "m_Apply");
    ASSERT_TRUE(button && button->isEnabled());
    const QString expected = NotMade(*stop, NameOf(b), kNoAnswer);
    b.DropReplies(VeskSim::kForever);
    w.services.boxes.clear();
    QTest::mouseClick(button, Qt::LeftButton);
    if (c.otherPage) {
        ASSERT_TRUE(w.OpenPage(other->path)) << w.Error();
    }
    if (c.otherSwitch) {
        ASSERT_TRUE(w.SelectDevice(d)) << w.Error();
    }
    ASSERT_TRUE(w.Settle()) << w.Error();
    EXPECT_EQ(Listed(w.services.boxes), Listed({})) << "told before the time-out";
    w.services.AdvanceClock(kTimeOut);
    ASSERT_TRUE(w.Settle()) << w.Error();
    EXPECT_EQ(Listed(w.services.boxes), Listed({expected}));
}

INSTANTIATE_TEST_SUITE_P(
    Switch, MovedOn,
    ::testing::Values(TMoveOnCase{"SyslogThenAnotherPage", "TModuleWarningSyslog", true, false},
                      TMoveOnCase{"SyslogThenAnotherSwitch", "TModuleWarningSyslog", false, true},
                      TMoveOnCase{"SyslogThenBoth", "TModuleWarningSyslog", true, true},
                      TMoveOnCase{"FactoryDefaultThenAnotherPage", "TModuleBasicsDefault", true, false},
                      // Its node's caption there is not the page's own title.
                      TMoveOnCase{"SyslogConfigurationThenAnotherPage", "TModuleWarningSyslog", true, false, 3}),
    [](const ::testing::TestParamInfo<TMoveOnCase>& c) { return std::string(c.param.name); });

// ---- Two writes of one command to one switch ------------------------------

struct TSharedCommandCase {
    const char* name;
    const char* firstClass; // its write is answered, late
    const char* firstButton;
    const char* secondClass; // its write is never answered
    const char* secondButton;
    Vesk::u16 command;
    // Readies the first page's button (a Restore run before its Reboot).
    std::function<bool(TPageWindow&)> ready;
};
void PrintTo(const TSharedCommandCase& c, std::ostream* os) { *os << c.name; }

class SharedCommand : public ::testing::TestWithParam<TSharedCommandCase> {};

// Two pages write the same command to one switch. The first write is
// answered after the second was sent, and the switch then stops answering:
// each write is ended by its own report, so the second one's time-out is
// named once, with its own page.
TEST_P(SharedCommand, EachWriteEndsByItsOwnReport)
{
    const TSharedCommandCase& c = GetParam();
    const TTourStop* second = FirstStopOf(c.secondClass);
    ASSERT_NE(second, nullptr);
    const TTourStop* first = StopOf(c.firstClass, second->pageSetType);
    ASSERT_NE(first, nullptr);
    TPageWindow w;
    TSimSwitch& sw = w.AddSwitch(TPageWindow::SampleModel(second->pageSetType));
    ASSERT_TRUE(w.Open() && w.SelectDevice(sw) && w.LogIn(sw) && w.OpenPage(first->path)) << w.Error();
    if (c.ready) {
        ASSERT_TRUE(c.ready(w)) << w.Error();
    }
    auto* button = TPageWindow::Find<QPushButton>(w.ShownPage(), c.firstButton);
    ASSERT_TRUE(button && button->isEnabled());
    w.services.boxes.clear();
    sw.HoldReplies(1, c.command);
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(w.Settle()) << w.Error();
    ASSERT_EQ(sw.HeldCount(), 1u);

    ASSERT_TRUE(w.OpenPage(second->path)) << w.Error();
    button = TPageWindow::Find<QPushButton>(w.ShownPage(), c.secondButton);
    ASSERT_TRUE(button && button->isEnabled());
    sw.DropReplies(VeskSim::kForever, c.command);
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(w.Settle()) << w.Error();
    w.net.ReleaseHeld();
    ASSERT_TRUE(w.Settle()) << w.Error();
    EXPECT_EQ(Listed(w.services.boxes), Listed({})) << "the first write was answered";

    w.services.AdvanceClock(kTimeOut);
    ASSERT_TRUE(w.Settle()) << w.Error();
    // As the program lists the switch now: a reboot it answered leaves its
    // address unknown until it is found again.
    const QString name = Pages::SwitchName(Vesk::FindDevice(sw.Mac(), false));
    EXPECT_EQ(Listed(w.services.boxes), Listed({NotMade(*second, name, kNoAnswer)}));
}

// A Restore run of a configuration file the switch takes: the page offers
// its Reboot after it.
bool RunRestore(TPageWindow& w)
{
    static QTemporaryDir folder;
    const QString path = folder.filePath("config.bin");
    QFile file(path);
    const std::vector<Vesk::u8> bytes = VeskSim::MakeSimFile(VeskSim::kSimConfigMagic, 1024);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size())) !=
            static_cast<qint64>(bytes.size()))
        return false;
    file.close();
    w.services.openFile = path;
    auto* open = TPageWindow::Find<QPushButton>(w.ShownPage(), "m_Open");
    auto* restore = TPageWindow::Find<QPushButton>(w.ShownPage(), "m_Restore");
    if (!open || !restore)
        return false;
    QTest::mouseClick(open, Qt::LeftButton);
    QTest::mouseClick(restore, Qt::LeftButton);
    return w.Settle();
}

INSTANTIATE_TEST_SUITE_P(
    Switch, SharedCommand,
    ::testing::Values(TSharedCommandCase{"TrunkThenLacpActivity", "TModulePortTrunk2", "m_Apply",
                                         "TModulePortTrunkActivity", "m_Apply", 0x0207, nullptr},
                      TSharedCommandCase{"RestoreRebootThenReboot", "TModuleBasicsRestore", "m_Reboot",
                                         "TModuleBasicsReboot", "m_Reboot", Vesk::kCmdBasicsReboot, RunRestore}),
    [](const ::testing::TestParamInfo<TSharedCommandCase>& c) { return std::string(c.param.name); });

// ---- A write pending across a Discovery ----------------------------------

// The switch does not answer a change before the operator runs Discovery:
// the change is named as removed before it answered. Found again and logged
// in anew, its next change of the command is followed by its own report:
// a refusal is named once, and nothing of the first change comes later.
TEST(WriteAcrossDiscovery, EndsWithTheSwitchAndTheNextWriteIsFollowedAnew)
{
    const TTourStop* stop = FirstStopOf("TModuleJumboFrame");
    ASSERT_NE(stop, nullptr);
    TPageWindow w;
    TSimSwitch& sw = w.AddSwitch(TPageWindow::SampleModel(stop->pageSetType));
    ASSERT_TRUE(w.Open()) << w.Error();
    TJumboPage page = OpenJumboPage(w, {&sw}, *stop);
    ASSERT_TRUE(page.box && page.apply) << w.Error();
    sw.DropReplies(1, Vesk::kCmdJumboFrameSet);
    QTest::mouseClick(page.box, Qt::LeftButton);
    w.services.boxes.clear();
    QTest::mouseClick(page.apply, Qt::LeftButton);
    ASSERT_TRUE(w.Settle() && w.Rediscover()) << w.Error();
    EXPECT_EQ(Listed(w.services.boxes), Listed({NotMade(*stop, NameOf(sw), kWriteGone)}));

    page = OpenJumboPage(w, {&sw}, *stop);
    ASSERT_TRUE(page.box && page.apply) << w.Error();
    QTest::mouseClick(page.box, Qt::LeftButton);
    sw.ForceStatus(Vesk::kCmdJumboFrameSet, 0x0001);
    w.services.boxes.clear();
    QTest::mouseClick(page.apply, Qt::LeftButton);
    ASSERT_TRUE(w.Settle()) << w.Error();
    w.services.AdvanceClock(2 * kTimeOut);
    ASSERT_TRUE(w.Settle()) << w.Error();
    EXPECT_EQ(Listed(w.services.boxes), Listed({NotMade(*stop, NameOf(sw), kRefused)}));
}

// The ring changes the switch has received from the program.
std::size_t RingSets(const TSimSwitch& sw)
{
    const std::vector<Vesk::u16> writes = VeskSim::WritesReceived(sw, VeskSim::TSimNetwork::kProgramIp);
    return static_cast<std::size_t>(std::count(writes.begin(), writes.end(), Vesk::kCmdRedundancyRingSet));
}

// Ring changes go out a second apart. Three switches get one Apply: A's
// goes at once, B's when its slot comes, C's still waits for its own when
// the operator runs Discovery; none has answered. A and B may have made
// the change; C never got it, and is named so.
TEST(WriteAcrossDiscovery, AChangeStillWaitingToGoOutIsNamedAsNotMade)
{
    const TTourStop* stop = FirstStopOf("TModuleRedundancyRing");
    ASSERT_NE(stop, nullptr);
    const TFreshRingPacing pacing;
    TPageWindow w;
    std::vector<TSimSwitch*> all;
    for (int i = 0; i < 3; ++i) {
        TSimSwitch& sw = w.AddSwitch(TPageWindow::SampleModel(stop->pageSetType));
        sw.State<VeskSim::TSimRingState>().bytes = {1, 1, 2, 3, 1, 4, 5, 1, 6, 0, 0, 0};
        sw.DropReplies(1, Vesk::kCmdRedundancyRingSet);
        all.push_back(&sw);
    }
    TSimSwitch& a = *all[0];
    TSimSwitch& b = *all[1];
    TSimSwitch& c = *all[2];
    ASSERT_TRUE(w.Open() && w.SelectDevices(all) && w.LogIn(a) && w.OpenPage(stop->path)) << w.Error();
    auto* master = TPageWindow::Find<QCheckBox>(w.ShownPage(), "m_Master");
    auto* apply = TPageWindow::Find<QPushButton>(w.ShownPage(), "m_Apply");
    ASSERT_TRUE(master && apply && master->isEnabled() && apply->isEnabled());
    QTest::mouseClick(master, Qt::LeftButton);
    w.services.boxes.clear();
    QTest::mouseClick(apply, Qt::LeftButton);
    // B's slot comes; C's is a second later.
    w.services.AdvanceClock(Vesk::kRingSetSpacingMs);
    EXPECT_EQ((std::vector<std::size_t>{RingSets(a), RingSets(b), RingSets(c)}), (std::vector<std::size_t>{1, 1, 0}));
    const QString names[] = {NameOf(a), NameOf(b), NameOf(c)};
    ASSERT_TRUE(w.Rediscover()) << w.Error();

    const QString page = stop->path.section('/', -1).trimmed();
    EXPECT_EQ(Listed(w.services.boxes),
              Listed({page + ": the change was not confirmed by these switches:\n" + names[0] + ": " + kWriteGone +
                      "\n" + names[1] + ": " + kWriteGone + "\n" + names[2] + ": " + Pages::kWriteGoneUnsent}));
    // C's slot passes: it gets nothing after all.
    w.services.AdvanceClock(2 * Vesk::kRingSetSpacingMs);
    ASSERT_TRUE(w.Settle()) << w.Error();
    EXPECT_EQ(RingSets(c), 0u);
}

// ---- Many switches failing one Apply ------------------------------------

// 100 selected switches fail one Apply: half refuse at once, half never
// answer. One message comes, once the last has timed out; its text names 15
// and says how many more, its details name all 100.
TEST(ManyFailures, OneApplyGivesOneShortMessageWithEverySwitchInItsDetails)
{
    constexpr int kSwitches = 100;
    const TTourStop* stop = FirstStopOf("TModuleJumboFrame");
    ASSERT_NE(stop, nullptr);
    TPageWindow w;
    std::vector<TSimSwitch*> all;
    for (int i = 0; i < kSwitches; ++i)
        all.push_back(&w.AddSwitch(TPageWindow::SampleModel(stop->pageSetType)));
    ASSERT_TRUE(w.Open() && w.SelectDevices(all) && w.LogIn(*all.front())) << w.Error();
    for (TSimSwitch* sw : all)
        ASSERT_TRUE(Vesk::FindDevice(sw->Mac(), false)->IsLoggedIn());
    ASSERT_TRUE(w.OpenPage(stop->path)) << w.Error();
    auto* box = TPageWindow::Find<QCheckBox>(w.ShownPage(), "CheckBox1");
    auto* apply = TPageWindow::Find<QPushButton>(w.ShownPage(), "m_Apply");
    ASSERT_TRUE(box && apply);
    for (int i = 0; i < kSwitches; ++i) {
        if (i % 2 == 0)
            all[static_cast<std::size_t>(i)]->ForceStatus(Vesk::kCmdJumboFrameSet, 0x0001);
        else
            all[static_cast<std::size_t>(i)]->DropReplies(1, Vesk::kCmdJumboFrameSet);
    }
    QTest::mouseClick(box, Qt::LeftButton);
    w.services.boxes.clear();
    QTest::mouseClick(apply, Qt::LeftButton);
    ASSERT_TRUE(w.Settle()) << w.Error();
    EXPECT_EQ(Listed(w.services.boxes), Listed({})) << "told before every write reported";
    w.services.AdvanceClock(kTimeOut);
    ASSERT_TRUE(w.Settle()) << w.Error();

    ASSERT_EQ(w.services.boxes.size(), 1u) << Listed(w.services.boxes);
    ASSERT_EQ(w.services.listBoxes.size(), 1u);
    const QStringList text = w.services.listBoxes[0].first.split('\n');
    const QStringList details = w.services.listBoxes[0].second.split('\n');
    EXPECT_EQ(text.size(), 1 + 15 + 1);
    EXPECT_EQ(text.front(), "Jumbo Frame: the change was not confirmed by these switches:");
    EXPECT_EQ(text.back(), "and 85 more");
    ASSERT_EQ(details.size(), kSwitches);
    for (int i = 0; i < kSwitches; ++i) {
        const TSimSwitch& sw = *all[static_cast<std::size_t>(i)];
        EXPECT_EQ(details.filter(NameOf(sw) + ": ").join("|"), NameOf(sw) + ": " + (i % 2 == 0 ? kRefused : kNoAnswer));
    }
}

// ---- The left-out box and a read-back that comes while it is open ----------

struct TBoxCase {
    const char* name;
    const char* pageClass;
    std::function<void(TSimSwitch&)> setUp;  // what the shown switch holds
    std::function<void(QWidget* page)> edit; // what the operator changes first
    std::function<QString(TSimSwitch&)> key; // the key the page shows after, or none
};
void PrintTo(const TBoxCase& c, std::ostream* os) { *os << c.name; }

class LeftOutBox : public ::testing::TestWithParam<TBoxCase> {};

// A is shown, B is selected but not logged in. Apply names B in a box; the
// read-back of A comes in while the box is open. After OK the page is as it
// would be without the box: Apply on, and a secret the page wiped shows
// what the switch holds.
TEST_P(LeftOutBox, LeavesThePageAsTheReadBackFilledIt)
{
    const TBoxCase& c = GetParam();
    const TTourStop* stop = FirstStopOf(c.pageClass);
    ASSERT_NE(stop, nullptr);
    TPageWindow w;
    const int model = TPageWindow::SampleModel(stop->pageSetType);
    TSimSwitch& a = w.AddSwitch(model);
    TSimSwitch& b = w.AddSwitch(model);
    if (c.setUp)
        c.setUp(a);
    ASSERT_TRUE(w.Open() && w.SelectDevice(a) && w.LogIn(a) && w.SelectDevices({&a, &b}) && w.OpenPage(stop->path))
        << w.Error();
    QWidget* page = w.ShownPage();
    auto* apply = TPageWindow::Find<QPushButton>(page, "m_Apply");
    ASSERT_TRUE(apply && apply->isEnabled());
    if (c.edit)
        c.edit(page);
    w.services.boxes.clear();
    // A's answers wait until the box is open: the change's, then the
    // read-back's, come in under it.
    a.HoldReplies(VeskSim::kForever);
    std::size_t heldUntilBox = 0;
    w.services.onBox = [&](const QString&) {
        a.ClearFaults();
        const std::vector<VeskSim::TDatagram> held = a.ReleaseHeld();
        heldUntilBox = held.size();
        for (const VeskSim::TDatagram& reply : held)
            w.HandReply(a.Ip(), reply);
        EXPECT_TRUE(w.Settle()) << w.Error();
    };
    QTest::mouseClick(apply, Qt::LeftButton);
    ASSERT_TRUE(w.Settle()) << w.Error();
    w.services.onBox = nullptr;
    EXPECT_GT(heldUntilBox, 0u) << "the switch answered before the box";
    EXPECT_EQ(Listed(w.services.boxes), Listed({"Nothing was sent to " + NameOf(b) + ": not logged in."}));
    EXPECT_TRUE(apply->isEnabled()) << "Apply stayed off after the box";
    if (c.key) {
        auto* key = TPageWindow::Find<QLineEdit>(page, "m_SharedKey");
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(key->text(), c.key(a));
    }
}

INSTANTIATE_TEST_SUITE_P(Switch, LeftOutBox,
                         ::testing::Values(TBoxCase{"Radius8021x", "TModuleSecurity8021x",
                                                    [](TSimSwitch& sw) {
                                                        sw.State<VeskSim::TSimRadiusState>().enabled = 1;
                                                    }, // the key can be typed
                                                    [](QWidget* page) {
                                                        auto* key = TPageWindow::Find<QLineEdit>(page, "m_SharedKey");
                                                        ASSERT_NE(key, nullptr);
                                                        key->clear();
                                                        QTest::keyClicks(key, "typed-key");
                                                    },
                                                    [](TSimSwitch&) { return QStringLiteral("typed-key"); }},
                                           TBoxCase{"Vlan8021qPorts", "TModuleVlan8021qPort", nullptr, nullptr,
                                                    nullptr}),
                         [](const ::testing::TestParamInfo<TBoxCase>& c) { return std::string(c.param.name); });

// ---- A switch that stops answering while its page is entered ---------------

// The buttons that write what a page shows.
const QStringList kSendButtons = {"m_Apply", "m_Add", "m_Set", "m_Edit", "m_Delete", "m_Remove"};

// Pages that read nothing when entered show at once: no wait to end.
bool Waits(TPageWindow& w) { return w.ShownPage() == nullptr; }

// The IP configuration list writes no value it read: after a rebuild every
// row holds no plan (Apply sends nothing) until the operator sets one, and
// a plan goes by MAC to a switch whose address does not answer, so its
// buttons stay on after a failed read.
const std::set<std::string> kWritesNoReadValue = {"TModuleBasicsIPConf"};

class StalledRead : public ::testing::TestWithParam<TTourStop> {};

// Switch B's page was read once, then B stops: every reply is lost. Its
// page, entered again, waits for the reads; one session time-out later the
// wait ends, also for a page that reads a chain (names, configuration, then
// its table): the chain goes no further than the read that failed. The page
// shows with "Retrieve device info failed!" and what it shows (the earlier
// read's values, or none) is not sent.
TEST_P(StalledRead, EndsTheWaitOnceTheReadTimesOut)
{
    const TTourStop& stop = GetParam();
    TPageWindow w;
    const int model = TPageWindow::SampleModel(stop.pageSetType);
    ASSERT_GE(model, 0);
    TSimSwitch& a = w.AddSwitch(model);
    TSimSwitch& b = w.AddSwitch(model);
    ASSERT_TRUE(w.Open() && w.SelectDevice(b) && w.LogIn(b) && w.OpenPage(stop.path) && w.SelectDevice(a) &&
                w.LogIn(a) && w.OpenPage(stop.path))
        << w.Error();
    b.DropReplies(VeskSim::kForever);
    w.services.boxes.clear();
    ASSERT_TRUE(w.SelectDevice(b)) << w.Error();
    if (!Waits(w))
        GTEST_SKIP() << "the page reads nothing when entered";
    auto* wait = TPageWindow::Find<QLabel>(w.PageArea(), "m_Wait");
    ASSERT_TRUE(wait && wait->isVisible());
    EXPECT_EQ(wait->text(), "Retrieving devices info ...");
    w.services.AdvanceClock(kTimeOut);
    ASSERT_TRUE(w.Settle()) << w.Error();
    QWidget* page = w.ShownPage();
    ASSERT_NE(page, nullptr) << "still waiting one time-out after the page was entered; the wait label reads \""
                             << wait->text().toStdString() << "\"";
    EXPECT_EQ(page->objectName().toStdString(), stop.pageClass);
    EXPECT_NE(std::find(w.services.boxes.begin(), w.services.boxes.end(), kReadFailed), w.services.boxes.end())
        << "the page shows without saying that its read failed; boxes:" << Listed(w.services.boxes);
    if (kWritesNoReadValue.count(stop.pageClass))
        return;
    for (auto* button : page->findChildren<QPushButton*>()) {
        if (kSendButtons.contains(button->objectName()) && button->isVisibleTo(page)) {
            EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, StalledRead, ::testing::ValuesIn(PageTourStops()),
                         [](const ::testing::TestParamInfo<TTourStop>& stop) {
                             return TestName(stop.param.pageClass, stop.param.pageSetType);
                         });

} // namespace
} // namespace WindowTest
