// The page tour's two-switch check, on every page stop that sends what it
// shows, in the real main window. Switch A holds unusual values, B and C
// are as they leave the factory, and all three name the same port
// "Port.XX"; where a page keeps values out of sight, C holds other values
// than B there (HiddenValues.h). A, B and C are selected in that order
// (click, Ctrl+clicks), the page shows A, and Apply is pressed. Then:
//  - B's page shows what A's showed;
//  - C ends as B with C's hidden values put on it, compared through both
//    switches' replies to every read: nothing the page does not show went
//    from one switch to another, or was lost;
//  - where the page shows a value as a whole (HiddenValues.h), B and C end
//    with A's reply to its read as it was before Apply, C's hidden values
//    gone.
#include "tests/unit/tour/HiddenValues.h"
#include "tests/unit/tour/TourWrites.h"
#include "tests/window/PageTour.h"
#include "tests/window/PageWindow.h"

#include "protocol/VeskDevice.h"
#include "protocol/VeskSession.h"
#include "protocol/features/VeskRedundancyRing.h"
#include "tests/sim/SimReadBack.h"
#include "tests/sim/SimUnusual.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <ostream>
#include <set>

namespace WindowTest {

// Readable parameters in the test's messages (made by the page tour test).
void PrintTo(const TTourStop& stop, std::ostream* os);

namespace TwoSwitchCheck {
namespace {

using VeskSim::TSimConfiguration;
using VeskSim::TSimSwitch;

// The pages left out, and why.
const std::map<std::string, const char*> kLeftOut = {
    {"TModuleBasics", "the login page: it shows each selected switch's address and login state"},
    {"TModuleBasicsIPConf", "gives each selected switch an address of its own"},
    // Nothing to apply: the page only shows, or only clears.
    {"TModulePortStatus", "only shows"},
    {"TModulePortStatus2", "only shows"},
    {"TModulePortTrunkStatus", "only shows"},
    {"TModulePortTrunkStatus2", "only shows"},
    {"TModuleRedundancyRstpInfo", "only shows"},
    {"TModuleBasicsDhcpEntry", "only shows"},
    {"TModuleVlanTable", "only shows"},
    {"TModuleIgmpTable", "only shows"},
    {"TModuleIgmp2Table", "only shows"},
    {"TModuleMonitorPort", "only shows and clears counters"},
    {"TModuleMonitorPort2", "only shows and clears counters"},
    {"TModuleMonitorPortCounter", "only shows and clears counters"},
    {"TModuleMonitorEvent", "only shows and clears the log"},
    {"TModuleMonitorMac", "only shows and clears the table"},
    // One entry at a time: Add, Edit and Delete send that entry to every
    // selected switch; each switch's other entries stay its own.
    {"TModuleSnmpUser", "adds or deletes one entry"},
    {"TModuleSnmpTrap", "adds or deletes one entry"},
    {"TModuleSnmpGroup", "adds or deletes one entry"},
    {"TModuleSnmpAccess", "adds or deletes one entry"},
    {"TModuleSnmpMibview", "adds or deletes one entry"},
    {"TModuleSecurityAcl", "adds or deletes one entry"},
    {"TModuleSecurityMac", "adds or deletes one entry"},
    {"TModuleSecurityPort", "adds or deletes one entry"},
    {"TModuleSecurityMac2Filter", "adds or deletes one entry"},
    {"TModuleSecurityMac2Static", "adds or deletes one entry"},
    {"TModuleSecurityMultiFilter", "adds or deletes one entry"},
    {"TModuleSecurityMultiFilter2", "adds or deletes one entry"},
    {"TModuleVlanPortBased", "adds, edits or deletes one entry"},
};

bool LeftOut(const std::string& pageClass) { return kOnlyActs.count(pageClass) || kLeftOut.count(pageClass); }

std::vector<TTourStop> CheckedStops()
{
    std::vector<TTourStop> stops = PageTourStops();
    std::erase_if(stops, [](const TTourStop& stop) { return LeftOut(stop.pageClass); });
    return stops;
}

void AddCells(const QAbstractItemModel* model, const QModelIndex& parent, QStringList& out)
{
    for (int r = 0; r < model->rowCount(parent); ++r)
        for (int c = 0; c < model->columnCount(parent); ++c) {
            const QModelIndex cell = model->index(r, c, parent);
            QString text = cell.data().toString();
            if (const QVariant tick = cell.data(Qt::CheckStateRole); tick.isValid())
                text += tick.toInt() == Qt::Checked ? " [x]" : " [ ]";
            out << text;
            if (c == 0)
                AddCells(model, cell, out);
        }
}

// What the page shows, in widget order: the texts of its visible edits,
// combos and lists, and the ticks of its visible check boxes, radio buttons
// and list items. Hidden controls (the rows of another view, a panel of
// another choice) are not shown.
QStringList ShownState(QWidget* page)
{
    QStringList out;
    if (!page)
        return out;
    for (QWidget* w : page->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(page))
            continue;
        if (auto* combo = qobject_cast<QComboBox*>(w))
            out << combo->currentText();
        else if (auto* edit = qobject_cast<QLineEdit*>(w); edit && !qobject_cast<QComboBox*>(w->parentWidget()))
            out << edit->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(w); button && button->isCheckable())
            out << button->text() + (button->isChecked() ? " [x]" : " [ ]");
        else if (auto* view = qobject_cast<QAbstractItemView*>(w); view && view->model())
            AddCells(view->model(), view->rootIndex(), out);
    }
    return out;
}

// "A, B and 3 more", each text cut to `width` characters.
std::string Quote(const QStringList& texts, int most = 4, int width = 40)
{
    const std::string out = Quoted(texts, most, width);
    return out.empty() ? "nothing" : out;
}

// The texts of `a` that `b` does not have as often.
QStringList Missing(const QStringList& a, const QStringList& b)
{
    QStringList left = b, out;
    for (const QString& text : a)
        if (const qsizetype at = left.indexOf(text); at >= 0)
            left.removeAt(at);
        else
            out << text;
    return out;
}

// "shows X instead of Y" for two views of a page; empty when they are equal.
std::string ShownDifference(const QStringList& seen, const QStringList& expected)
{
    if (seen == expected)
        return {};
    const QStringList extra = Missing(seen, expected), lacking = Missing(expected, seen);
    if (extra.isEmpty() && lacking.isEmpty())
        return "shows the same values in another order";
    return "shows " + Quote(extra) + " where it should show " + Quote(lacking);
}

// The replies' payloads (the header names the switch).
TSimConfiguration Payloads(TSimConfiguration configuration)
{
    for (auto& [command, replies] : configuration)
        for (VeskSim::TDatagram& d : replies)
            d.erase(d.begin(), d.begin() + static_cast<std::ptrdiff_t>(std::min(d.size(), Vesk::kHeaderSize)));
    return configuration;
}

// Where two switches that were never touched answer differently (their
// own address, MAC and what is made from them), by read command: the
// payload offsets of every reply laid end to end.
using TOwnBytes = std::map<Vesk::u16, std::set<std::size_t>>;

std::vector<Vesk::u8> Joined(const std::vector<VeskSim::TDatagram>& replies)
{
    std::vector<Vesk::u8> out;
    for (const VeskSim::TDatagram& d : replies)
        out.insert(out.end(), d.begin(), d.end());
    return out;
}

TOwnBytes OwnBytes(const TSimConfiguration& x, const TSimConfiguration& y)
{
    TOwnBytes own;
    for (const auto& [command, replies] : x) {
        const std::vector<Vesk::u8> a = Joined(replies), b = Joined(y.at(command));
        for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i)
            if (i >= a.size() || i >= b.size() || a[i] != b[i])
                own[command].insert(i);
    }
    return own;
}

// The read commands whose replies differ outside the switches' own bytes,
// each with its first differing offset.
std::string ReplyDifference(const TSimConfiguration& x, const TSimConfiguration& y, const TOwnBytes& own)
{
    std::string out;
    for (const auto& [command, replies] : x) {
        const std::vector<Vesk::u8> a = Joined(replies), b = Joined(y.at(command));
        const auto mine = own.find(command);
        for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
            if (mine != own.end() && mine->second.count(i))
                continue;
            if (i < a.size() && i < b.size() && a[i] == b[i])
                continue;
            char text[48];
            std::snprintf(text, sizeof text, "%s0x%04X at byte %zu", out.empty() ? "" : ", ", command, i);
            out += text;
            break;
        }
    }
    return out;
}

// The change requests the switch has received from the program.
std::size_t Writes(const TSimSwitch& sw)
{
    return VeskSim::WritesReceived(sw, VeskSim::TSimNetwork::kProgramIp).size();
}

class PageTwoSwitches : public ::testing::TestWithParam<TTourStop> {};

TEST_P(PageTwoSwitches, EndWithWhatThePageShowedAndKeepWhatItHides)
{
    const TTourStop& stop = GetParam();
    SCOPED_TRACE(stop.pageClass + ", page-set type " + std::to_string(stop.pageSetType) + " (" +
                 stop.path.toStdString() + ")");
    const THiddenValues hidden = HiddenValuesOf(stop.pageClass);
    const TFreshRingPacing pacing;
    TPageWindow w;
    const int model = TPageWindow::SampleModel(stop.pageSetType);
    ASSERT_GE(model, 0) << "no sample model of page-set type " << stop.pageSetType;
    TSimSwitch& a = w.AddSwitch(model);
    TSimSwitch& b = w.AddSwitch(model);
    TSimSwitch& c = w.AddSwitch(model);
    const TOwnBytes own = OwnBytes(Payloads(VeskSim::ReadConfiguration(b)), Payloads(VeskSim::ReadConfiguration(c)));
    VeskSim::MakeUnusual(a);
    for (TSimSwitch* sw : {&a, &b, &c}) {
        HidePort(*sw);
        if (hidden.prepare)
            hidden.prepare(*sw, sw == &a);
    }
    if (hidden.alter)
        hidden.alter(c);

    ASSERT_TRUE(w.Open() && w.SelectDevices({&a, &b, &c}) && w.LogIn(a)) << w.Error();
    for (TSimSwitch* sw : {&b, &c})
        if (const Vesk::TDevice* device = Vesk::FindDevice(sw->Mac(), false); !device || !device->IsLoggedIn()) {
            ASSERT_TRUE(w.SelectDevice(*sw) && w.LogIn(*sw)) << w.Error();
        }

    // B and C as they read: the same, C's other values being out of sight.
    ASSERT_TRUE(w.SelectDevice(b) && w.OpenPage(stop.path)) << w.Error();
    const QStringList shownForB = ShownState(w.ShownPage());
    ASSERT_TRUE(w.SelectDevice(c) && w.OpenPage(stop.path)) << w.Error();
    const QStringList shownForC = ShownState(w.ShownPage());

    // A, then B and C: Apply as the page shows A.
    ASSERT_TRUE(w.SelectDevices({&a, &b, &c}) && w.OpenPage(stop.path)) << w.Error();
    QWidget* page = w.ShownPage();
    ASSERT_TRUE(page && page->objectName().toStdString() == stop.pageClass);
    const QStringList shownForA = ShownState(page);
    // What A held as the page showed it, for a value shown as a whole.
    const auto only = [&](const TSimConfiguration& read) {
        return TSimConfiguration{{hidden.wholeRead, read.at(hidden.wholeRead)}};
    };
    const TSimConfiguration readOfA =
        hidden.wholeRead ? only(Payloads(VeskSim::ReadConfiguration(a))) : TSimConfiguration{};
    const std::size_t boxesBefore = w.services.boxes.size();
    const std::size_t writesBefore[] = {Writes(a), Writes(b), Writes(c)};
    const auto lagging = [&] {
        const std::size_t toA = Writes(a) - writesBefore[0];
        return Writes(b) - writesBefore[1] < toA || Writes(c) - writesBefore[2] < toA;
    };
    const int pressed = PressWriteButtons(page, {"m_Apply", "m_Set"});
    ASSERT_TRUE(w.Settle()) << w.Error();
    // Ring changes go out a second apart: B's and C's may still be waiting.
    for (int waited = 0; lagging() && waited < 3 * static_cast<int>(Vesk::kRingSetSpacingMs); waited += 100)
        w.Idle(100);
    ASSERT_TRUE(w.Settle()) << w.Error();
    QStringList boxes;
    for (std::size_t i = boxesBefore; i < w.services.boxes.size(); ++i)
        boxes << w.services.boxes[i].simplified();

    ASSERT_TRUE(w.SelectDevice(b) && w.OpenPage(stop.path)) << w.Error();
    const QStringList shownForBAfter = ShownState(w.ShownPage());
    if (hidden.alter && !hidden.wholeRead)
        hidden.alter(b);
    const TSimConfiguration readOfB = Payloads(VeskSim::ReadConfiguration(b));
    const std::string replies = ReplyDifference(readOfB, Payloads(VeskSim::ReadConfiguration(c)), own);
    const std::string whole = hidden.wholeRead ? ReplyDifference(readOfA, only(readOfB), {}) : "";

    const std::string said = boxes.isEmpty() ? "" : " (the page said " + Quote(boxes, 2, 160) + ")";
    EXPECT_GT(pressed, 0) << "no Apply or Set is enabled for A" << said;
    if (shownForB == shownForA)
        ADD_FAILURE() << "A and B show the same: the check cannot tell whose values B ends with";
    if (const std::string d = ShownDifference(shownForC, shownForB); hidden.alter && !d.empty())
        ADD_FAILURE() << "the values C holds apart from B are not all out of sight: C's page " << d;
    if (const std::string d = ShownDifference(shownForBAfter, shownForA); !d.empty())
        ADD_FAILURE() << "after Apply B's page " << d << said;
    if (!replies.empty())
        ADD_FAILURE() << "C, holding other values than B where the page shows nothing, does not end as B with "
                         "those values: their replies to "
                      << replies << " differ" << said;
    if (!whole.empty())
        ADD_FAILURE() << "B does not end with the value A's page showed as a whole: their replies to " << whole
                      << " differ" << said;
}

INSTANTIATE_TEST_SUITE_P(Pages, PageTwoSwitches, ::testing::ValuesIn(CheckedStops()),
                         [](const ::testing::TestParamInfo<TTourStop>& stop) {
                             return TestName(stop.param.pageClass, stop.param.pageSetType);
                         });

} // namespace
} // namespace TwoSwitchCheck
} // namespace WindowTest
