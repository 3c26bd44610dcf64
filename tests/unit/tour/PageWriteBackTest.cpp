// The page tour's write-back checks, on every page of every page-set type
// whose tree holds it, in the real main window:
//  - round trip: the page is opened for a switch whose configuration holds
//    unusual but valid values and Apply is pressed without a change; the
//    switch's replies to every read command are the same afterwards, and a
//    page with an Apply or Set did send its values (a page that refuses its
//    own read values would pass the comparison sending nothing);
//  - failed read: the page is shown for switch A, then for switch B whose
//    reads all fail; B's page shows nothing of A, and neither its write
//    buttons nor Return in its fields send anything to B.
#include "tests/unit/tour/TourWrites.h"
#include "tests/window/PageTour.h"
#include "tests/window/PageWindow.h"

#include "tests/sim/SimReadBack.h"
#include "tests/sim/SimUnusual.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace WindowTest {
namespace {

using VeskSim::TSimSwitch;

enum class TCheck { RoundTrip, FailedRead };

const char* CheckName(TCheck check) { return check == TCheck::RoundTrip ? "round trip" : "failed read"; }

// The buttons that write. The mirror page's Clear sends the mirror settings
// cleared; the other pages' Clear empties a table or counters (an action).
const QStringList kWriteButtons = {"m_Apply", "m_Add", "m_Set", "m_Edit", "m_Delete", "m_Remove"};
QStringList WriteButtons(const std::string& pageClass)
{
    return pageClass == "TModuleMonitorMirror" ? kWriteButtons + QStringList{"m_Clear"} : kWriteButtons;
}

// The buttons Apply without a change presses.
const QStringList kApplyButtons = {"m_Apply", "m_Set"};

// Pages with an Apply or Set that is not expected to send anything to the
// unusual switch, and why.
const std::map<std::string, const char*> kSendsNothing = {
    {"TModuleBasicsIPConf", "sends only the switches given a new address plan; without a change there is none"},
};

// Whether the page offers one of `names` to press, enabled or not.
bool HasButton(QWidget* page, const QStringList& names)
{
    const auto buttons = page->findChildren<QPushButton*>();
    return std::any_of(buttons.begin(), buttons.end(), [&](const QPushButton* button) {
        return names.contains(button->objectName()) && button->isVisibleTo(page);
    });
}

// A check's fault, when it found one, fails the test.
void Judge(TCheck check, const std::string& fault)
{
    if (!fault.empty())
        ADD_FAILURE() << CheckName(check) << ": " << fault;
}

// Return in each enabled, visible field: the default button's shortcut and a
// field's own Return handler are reached as the operator reaches them.
void PressReturnInFields(QWidget* page)
{
    page->window()->activateWindow();
    for (auto* w : page->findChildren<QWidget*>()) {
        const bool field = (qobject_cast<QLineEdit*>(w) && !qobject_cast<QAbstractSpinBox*>(w->parentWidget()) &&
                            !qobject_cast<QComboBox*>(w->parentWidget())) ||
                           qobject_cast<QAbstractSpinBox*>(w);
        if (!field || !w->isEnabled() || !w->isVisibleTo(page))
            continue;
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Return);
    }
}

// Every item of the page's combos: a fallback selection may show one of
// them by chance, so they say nothing of where a value came from.
QStringList ComboItems(QWidget* page)
{
    QStringList items;
    for (auto* combo : page->findChildren<QComboBox*>())
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
    return items;
}

// "0x0105, 0x0409".
std::string Codes(const std::vector<Vesk::u16>& commands)
{
    std::string out;
    for (Vesk::u16 c : commands)
        out += (out.empty() ? "" : ", ") + QString::asprintf("0x%04X", c).toStdString();
    return out;
}

class PageWriteBack : public ::testing::TestWithParam<TTourStop> {};

TEST_P(PageWriteBack, WritesBackOnlyWhatTheSwitchGave)
{
    const TTourStop& stop = GetParam();
    SCOPED_TRACE(stop.pageClass + ", page-set type " + std::to_string(stop.pageSetType) + " (" +
                 stop.path.toStdString() + ")");
    // A page that only acts is not pressed; it still must not show another
    // switch's values.
    const bool onlyActs = kOnlyActs.count(stop.pageClass) != 0;
    const TFreshRingPacing pacing;
    TPageWindow w;
    const int model = TPageWindow::SampleModel(stop.pageSetType);
    ASSERT_GE(model, 0) << "no sample model of page-set type " << stop.pageSetType;
    TSimSwitch& a = w.AddSwitch(model);
    TSimSwitch& b = w.AddSwitch(model);
    VeskSim::MakeUnusual(a);

    // B as it reads: what the page shows of a switch of its own.
    ASSERT_TRUE(w.Open() && w.SelectDevice(b) && w.LogIn(b) && w.OpenPage(stop.path)) << w.Error();
    const QStringList shownForB = ShownTexts(w.ShownPage());

    // A, unusual: Apply without a change leaves its configuration as it was.
    ASSERT_TRUE(w.SelectDevice(a) && w.LogIn(a) && w.OpenPage(stop.path)) << w.Error();
    QWidget* page = w.ShownPage();
    ASSERT_TRUE(page && page->objectName().toStdString() == stop.pageClass);
    const QStringList shownForA = ShownTexts(page);
    std::string roundTrip;
    const auto fault = [&roundTrip](const std::string& text) { roundTrip += (roundTrip.empty() ? "" : "; ") + text; };
    if (!onlyActs) {
        const VeskSim::TSimConfiguration before = VeskSim::ReadConfiguration(a);
        const std::size_t writesBefore = Writes(a);
        const std::size_t boxesBefore = w.services.boxes.size();
        const int pressed = PressWriteButtons(page, kApplyButtons);
        ASSERT_TRUE(w.Settle()) << w.Error();
        const std::string changed = VeskSim::ConfigurationDifference(before, VeskSim::ReadConfiguration(a));
        if (!changed.empty())
            fault("Apply without a change altered the switch's replies to " + changed);
        QStringList boxes;
        for (std::size_t i = boxesBefore; i < w.services.boxes.size(); ++i)
            boxes << w.services.boxes[i].simplified();
        const std::string said = pressed == 0      ? " (no Apply or Set is enabled)"
                                 : boxes.isEmpty() ? ""
                                                   : " (the page said " + Quoted(boxes, 2, 160) + ")";
        const bool sent = Writes(a) > writesBefore;
        const auto nothing = kSendsNothing.find(stop.pageClass);
        if (!sent && nothing == kSendsNothing.end() && HasButton(page, kApplyButtons))
            fault("Apply without a change sent nothing: the page refuses the values it read" + said);
        if (sent && nothing != kSendsNothing.end())
            fault(std::string("Apply without a change sent the values, yet the page is listed as sending nothing (") +
                  nothing->second + ")");
    }
    Judge(TCheck::RoundTrip, roundTrip);

    // B again, its reads failing: nothing of A shown, nothing written.
    // A page that keeps itself hidden without its read shows nothing and
    // offers nothing to press.
    const std::size_t writesBefore = VeskSim::WritesReceived(b, VeskSim::TSimNetwork::kProgramIp).size();
    VeskSim::FailReads(b);
    ASSERT_TRUE(w.SelectDevice(b) && w.Settle()) << w.Error();
    page = w.ShownPage();
    const bool shown = page && page->objectName().toStdString() == stop.pageClass;
    const QStringList combos = shown ? ComboItems(page) : QStringList();
    QStringList leaked;
    for (const QString& text : shown ? ShownTexts(page) : QStringList())
        if (shownForA.contains(text) && !shownForB.contains(text) && !combos.contains(text) && !leaked.contains(text))
            leaked << text;
    if (shown && !onlyActs) {
        PressWriteButtons(page, WriteButtons(stop.pageClass));
        PressReturnInFields(page);
        ASSERT_TRUE(w.Settle()) << w.Error();
    }
    std::vector<Vesk::u16> writes = VeskSim::WritesReceived(b, VeskSim::TSimNetwork::kProgramIp);
    writes.erase(writes.begin(), writes.begin() + static_cast<std::ptrdiff_t>(std::min(writesBefore, writes.size())));
    std::string failedRead;
    if (!leaked.isEmpty())
        failedRead = "the page shows switch A's " + Quoted(leaked) + " for switch B whose reads failed";
    if (!writes.empty())
        failedRead += (failedRead.empty() ? "" : "; ") + std::to_string(writes.size()) +
                      " change requests reached switch B after its reads failed (" + Codes(writes) + ")";
    Judge(TCheck::FailedRead, failedRead);
}

INSTANTIATE_TEST_SUITE_P(Pages, PageWriteBack, ::testing::ValuesIn(PageTourStops()),
                         [](const ::testing::TestParamInfo<TTourStop>& stop) {
                             return TestName(stop.param.pageClass, stop.param.pageSetType);
                         });

} // namespace
} // namespace WindowTest
