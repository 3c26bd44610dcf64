/*
 * Drives a TPageWindow the way an operator would for the system-page tests. Most helpers find a
 * control by name on the shown page and act on it. The actions that reach the simulated switches
 * (clicks, Return, Refresh, Discovery) then call w.Settle so the switches' replies are handled
 * before the test checks anything. Show has to run first: it opens the window, logs in and selects
 * the switches and opens a page, and Get and ListModel search the page it leaves shown. Failures
 * go through gtest expectations, with w.Error() giving the reason.
 */
#include "tests/unit/systempages/SystemPagesWindow.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMainWindow>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

namespace SystemPagesTest {

TSimSwitch& SystemPages::AddSwitch(int pageSetType)
{
    // A negative result means no sample model of that type; EXPECT_GE records the failure without
    // ending the test.
    const int model = TPageWindow::SampleModel(pageSetType);
    EXPECT_GE(model, 0) << "no sample model of page-set type " << pageSetType;
    return w.AddSwitch(model);
}

bool SystemPages::Show(std::initializer_list<TSimSwitch*> switches, const QString& path)
{
    // Each step returns false as soon as it fails and leaves the window where that step stopped;
    // the caller reads w.Error() for the reason.
    if (!w.Open())
        return false;
    // Logged in one by one (the login page serves the selected device),
    // then selected together: a click on the first, Ctrl+clicks on the others.
    for (TSimSwitch* sw : switches)
        if (!w.SelectDevice(*sw) || !w.LogIn(*sw))
            return false;
    // The vector keeps the initializer order, so the first switch passed is the first one
    // selected.
    return w.SelectDevices(std::vector<TSimSwitch*>(switches)) && w.OpenPage(path);
}

void SystemPages::Click(QAbstractButton* button)
{
    // ASSERT_NE returns from this void helper on null, so only this action is skipped; the calling
    // test goes on with the failure recorded.
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(w.Settle()) << w.Error();
}

void SystemPages::Type(QLineEdit* edit, const QString& text)
{
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    // Select-all followed by Delete empties the edit first, so the typed text replaces the old
    // value instead of being added to it.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    // Key by key as typed text (QTest's key clicks take ASCII only).
    for (const QChar c : text) {
        // Key code 0 with the character carried as the event's text makes the edit insert it from
        // the text alone.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(edit, &press);
        QCoreApplication::sendEvent(edit, &release);
    }
}

void SystemPages::PressReturn(const char* name)
{
    auto* control = Get<QWidget>(name);
    ASSERT_NE(control, nullptr);
    control->setFocus();
    QTest::keyClick(control, Qt::Key_Return);
    EXPECT_TRUE(w.Settle()) << w.Error();
}

void SystemPages::Refresh()
{
    // Triggering the window's action runs the same handler as the operator's Refresh; Settle then
    // handles the replies to the new read.
    w.Window()->findChild<QAction*>("acRefresh")->trigger();
    EXPECT_TRUE(w.Settle()) << w.Error();
}

void SystemPages::Choose(const char* name, int index)
{
    auto* list = Get<QComboBox>(name);
    ASSERT_NE(list, nullptr);
    // setCurrentIndex emits only currentIndexChanged, and nothing when the index is already
    // current, so activated is emitted by hand, as a real pick would emit it.
    list->setCurrentIndex(index);
    emit list->activated(index);
}

void SystemPages::Leave(QLineEdit* edit)
{
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    // Focus is set first so that this edit handles the Tab and hands focus on to the next widget.
    QTest::keyClick(edit, Qt::Key_Tab);
}

void SystemPages::ClickHeader(const char* list, int column)
{
    auto* view = Get<QTreeView>(list);
    ASSERT_NE(view, nullptr);
    QHeaderView* header = view->header();
    // x is the middle of the section in viewport coordinates: a section at viewport position 100
    // that is 80 wide gives x = 140.
    const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, header->height() / 2));
}

// Searches the whole window by object name, so it also finds pages that were built but are not
// shown.
QWidget* SystemPages::PageObject(const char* pageClass) { return w.Window()->findChild<QWidget*>(pageClass); }

void SystemPages::Rediscover()
{
    auto* discovery = w.Window()->findChild<QAction*>("acDiscovery");
    ASSERT_NE(discovery, nullptr);
    discovery->trigger();
    EXPECT_TRUE(w.Settle()) << w.Error();
}

QString SystemPages::Cell(const QAbstractItemModel* model, int row, int column)
{
    // An out-of-range row or column gives an invalid index, whose empty QVariant turns into an
    // empty string.
    return model->index(row, column).data().toString();
}

QAbstractItemModel* SystemPages::ListModel(const char* name)
{
    // Get has already recorded a failure when the view is missing; null is returned then so the
    // caller can assert on it.
    auto* view = Get<QAbstractItemView>(name);
    return view ? view->model() : nullptr;
}

} // namespace SystemPagesTest
