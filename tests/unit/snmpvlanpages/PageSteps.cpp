/*
 * Drives the page window `w` as an operator would. AddSwitch builds a simulated switch of a
 * page-set type's sample model. Open selects the switches, logs in, checks each login and opens a
 * page. Each input helper finds its control on the shown page through Get, acts on it with QTest
 * or direct calls, then calls w.Settle so the window finishes its work before the test looks. When
 * Get finds no control it records a test failure, and the helper skips the action but still
 * settles. Message boxes collect in w.services.boxes until TakeBoxes empties them.
 */
#include "tests/unit/snmpvlanpages/PageSteps.h"
#include "tests/window/RowSteps.h"

#include "pages/common/SelectedSend.h"
#include "protocol/VeskDevice.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

namespace SnmpVlanTest {

VeskSim::TSimSwitch& TPageSteps::AddSwitch(int pageSetType)
{
    // Returns the window's switch for the sample model of `pageSetType`, by reference so tests can
    // change its simulated state before Open.
    return w.AddSwitch(WindowTest::TPageWindow::SampleModel(pageSetType));
}

bool TPageSteps::Open(std::initializer_list<VeskSim::TSimSwitch*> switches, const QString& path)
{
    // Each step ends Open on its first failure, so a false result means an earlier step failed and
    // no page was opened.
    if (!w.Open() || !w.SelectDevices(std::vector<VeskSim::TSimSwitch*>(switches)))
        return false;
    // The list must hold at least one switch, because begin() is dereferenced. Only this first
    // switch goes through LogIn.
    if (!w.LogIn(**switches.begin()))
        return false;
    // Open still fails unless every switch, not only the first, is known to the program and logged
    // in.
    for (VeskSim::TSimSwitch* sw : switches) {
        // The lookup is by MAC in the program's device list; a switch it has not found gives null
        // and fails Open.
        const Vesk::TDevice* device = Vesk::FindDevice(sw->Mac(), false);
        if (!device || !device->IsLoggedIn())
            return false;
    }
    return w.OpenPage(path);
}

bool TPageSteps::Reopen(const QString& path)
{
    // Another page first: clicking the shown node does not read again.
    QTreeWidget* pages = w.PageTree();
    // With an empty tree there is no node to move away to, so Reopen fails.
    if (!pages || pages->topLevelItemCount() == 0)
        return false;
    // Clicks the center of the first top-level node's rectangle. It must settle there before
    // OpenPage selects `path` again.
    QTest::mouseClick(pages->viewport(), Qt::LeftButton, Qt::NoModifier,
                      pages->visualItemRect(pages->topLevelItem(0)).center());
    return w.Settle() && w.OpenPage(path);
}

bool TPageSteps::Rediscover()
{
    // The action is found by its object name on the main window; if it is missing, Rediscover
    // fails without settling.
    auto* discovery = w.Window()->findChild<QAction*>("acDiscovery");
    if (!discovery)
        return false;
    discovery->trigger();
    return w.Settle();
}

bool TPageSteps::Enabled(const char* name)
{
    // A control that is not found counts as disabled, after Get has already recorded the failure.
    QWidget* control = Get<QWidget>(name);
    return control && control->isEnabled();
}

void TPageSteps::Click(const char* button)
{
    // A click that only an enabled button takes, wherever the layout put it.
    if (auto* b = Get<QPushButton>(button))
        b->click();
    // Settles even when the button was missing, so later checks see a finished window.
    w.Settle();
}

void TPageSteps::Type(const char* edit, const QString& text)
{
    if (auto* e = Get<QLineEdit>(edit)) {
        // Focus plus select-all make the keystrokes replace the whole text. Empty `text` becomes
        // one Delete, because keyClicks with nothing types nothing.
        e->setFocus();
        e->selectAll();
        if (text.isEmpty())
            QTest::keyClick(e, Qt::Key_Delete);
        else
            QTest::keyClicks(e, text);
    }
    w.Settle();
}

void TPageSteps::SetSpin(const char* spin, int value)
{
    if (auto* s = Get<QSpinBox>(spin)) {
        s->setFocus();
        s->selectAll();
        // The value arrives as typed digits over the selection, as an operator would enter it, not
        // through setValue.
        QTest::keyClicks(s, QString::number(value));
    }
    w.Settle();
}

void TPageSteps::Choose(const char* combo, const QString& item)
{
    if (auto* c = Get<QComboBox>(combo)) {
        // findText gives -1 for a missing item. The EXPECT records that, and the steps below still
        // run with -1.
        const int index = c->findText(item);
        EXPECT_GE(index, 0) << combo << " has no item " << item.toStdString();
        // As a choice from the drop-down list: the index, then the activation.
        c->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which Qt emits only on user interaction.
        // Emitting it here makes slots on activated react as to a real choice.
        emit c->activated(index);
    }
    w.Settle();
}

void TPageSteps::ClickRow(const char* list, int row, Qt::KeyboardModifiers modifiers)
{
    if (auto* view = Get<QTreeView>(list))
        WindowTest::ClickRow(view, row, modifiers);
    w.Settle();
}

void TPageSteps::PressKey(const char* list, Qt::Key key)
{
    if (auto* view = Get<QTreeView>(list))
        WindowTest::PressKey(view, key);
    w.Settle();
}

void TPageSteps::ClickHeader(const char* list, int column)
{
    if (auto* view = Get<QTreeView>(list)) {
        QHeaderView* header = view->header();
        // The click point is the section's left edge in the header viewport plus half its width,
        // at half the header height. For example, a section at 100 that is 80 wide is clicked at x
        // 140.
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }
    w.Settle();
}

QStringList TPageSteps::Column(const char* list, int column)
{
    QStringList cells;
    if (auto* view = Get<QTreeView>(list))
        for (int row = 0; row < view->model()->rowCount(); ++row)
            cells << view->model()->index(row, column).data().toString();
    return cells;
}

int TPageSteps::Rows(const char* list)
{
    auto* view = Get<QTreeView>(list);
    // -1 tells a missing list apart from a present but empty one (0).
    return view ? view->model()->rowCount() : -1;
}

QStringList TPageSteps::TakeBoxes()
{
    QStringList boxes;
    // Copies, then clears, so each box is returned once; a later call gives only the boxes shown
    // after this one.
    for (const QString& box : w.services.boxes)
        boxes << box;
    w.services.boxes.clear();
    return boxes;
}

// Finds the program's device by the switch's MAC and passes the result to Pages::SwitchName.
QString SwitchName(const VeskSim::TSimSwitch& sw) { return Pages::SwitchName(Vesk::FindDevice(sw.Mac(), false)); }

} // namespace SnmpVlanTest
