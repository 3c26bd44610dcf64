/*
 * Steps of an operator on the real main window, driven through w, where each step finds a named
 * control on the opened page, acts on it and then settles the replies. Open or GoTo must come
 * first: they record the tree path and the page's object name, and Page and Get find controls only
 * through that name. Reopen returns to the recorded path. OnlyLeftOut and TakeBoxes check the
 * message boxes that the window's services collect.
 */
#include "tests/unit/redundancypages/PageFixture.h"
#include "tests/window/RowSteps.h"

#include "protocol/VeskAddress.h"
#include "protocol/features/VeskRedundancyRing.h"

#include <QAction>
#include <QHeaderView>
#include <QMainWindow>
#include <QTest>
#include <QTreeWidget>

namespace RedundancyPagesTest {

int ModelOfType(int pageSetType) { return WindowTest::TPageWindow::SampleModel(pageSetType); }

// Passes only for a single box that starts "Nothing was sent to ", contains the switch's IP and
// ends ": " + cause + "."; for example, cause "its ring is on" needs the ending ": its ring is
// on.". Any other set of boxes fails and lists them all.
testing::AssertionResult OnlyLeftOut(const std::vector<QString>& boxes, const TSimSwitch& sw, const QString& cause)
{
    if (boxes.size() == 1) {
        const QString& box = boxes[0];
        if (box.startsWith("Nothing was sent to ") && box.contains(QString::fromStdString(Vesk::IpToString(sw.Ip()))) &&
            box.endsWith(": " + cause + "."))
            return testing::AssertionSuccess();
    }
    testing::AssertionResult failed = testing::AssertionFailure();
    failed << "not just " << Vesk::IpToString(sw.Ip()) << " left out for \"" << cause.toStdString() << "\"; boxes:";
    for (const QString& box : boxes)
        failed << "\n  " << box.toStdString();
    return failed;
}

void PageTest::SetUp()
{
    // A fresh run: the first ring change goes out at once.
    Vesk::ResetRingSetPacing();
}

TSimSwitch& PageTest::AddSwitch(int pageSetType) { return w.AddSwitch(ModelOfType(pageSetType)); }

bool PageTest::Open(const std::vector<TSimSwitch*>& switches, const QString& path)
{
    // The path is stored first so Reopen can return to it.
    m_Path = path;
    bool ok = w.Open();
    for (TSimSwitch* sw : switches)
        ok = ok && w.SelectDevice(*sw) && w.LogIn(*sw);
    // After each switch is selected and logged in on its own, all of them are selected together,
    // so the page opens for the whole group.
    if (ok && switches.size() > 1)
        ok = w.SelectDevices(switches);
    ok = ok && w.OpenPage(path);
    EXPECT_TRUE(ok) << w.Error();
    // The name lets Page find the page again later.
    if (ok && w.ShownPage())
        m_PageName = w.ShownPage()->objectName();
    // Fields check what was typed when they lose the focus: the window must
    // be the active one for focus changes to reach them.
    if (ok) {
        w.Window()->activateWindow();
        ok = QTest::qWaitForWindowActive(w.Window());
        EXPECT_TRUE(ok) << "the window did not become active";
    }
    return ok;
}

QWidget* PageTest::Page() const
{
    QWidget* area = w.PageArea();
    // Null until a page name is known. The page is searched by name among the area's descendants,
    // so it is found even when not shown.
    return area && !m_PageName.isEmpty() ? area->findChild<QWidget*>(m_PageName) : nullptr;
}

void PageTest::Click(const char* name)
{
    if (auto* button = Get<QAbstractButton>(name)) {
        // click() on a disabled button does nothing, so the test records a failure instead of
        // passing silently.
        EXPECT_TRUE(button->isEnabled()) << name << " is disabled";
        button->click();
    }
    w.Settle();
}

void PageTest::Choose(const char* name, int item)
{
    if (auto* combo = Get<QComboBox>(name)) {
        combo->setCurrentIndex(item);
        // setCurrentIndex does not emit activated, so it is emitted by hand to reach handlers that
        // react to an operator's choice; it fires even when the index was already current.
        emit combo->activated(item);
    }
    w.Settle();
}

void PageTest::Type(const char* name, const QString& text)
{
    if (auto* edit = Get<QLineEdit>(name)) {
        // The field takes the focus so that a later focus change runs its check; the existing text
        // is selected so the typed text replaces it.
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        // Typing nothing would leave the old text selected; Delete clears it.
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
    }
    w.Settle();
}

void PageTest::SetNumber(const char* name, int value)
{
    // setValue skips typing and focus; valueChanged fires only when the value actually changes.
    if (auto* box = Get<QSpinBox>(name))
        box->setValue(value);
    w.Settle();
}

void PageTest::ClickRow(const char* list, int row, Qt::KeyboardModifiers modifiers)
{
    if (auto* view = Get<QTreeView>(list))
        WindowTest::ClickRow(view, row, modifiers);
    w.Settle();
}

void PageTest::PressKey(const char* list, Qt::Key key)
{
    if (auto* view = Get<QTreeView>(list))
        WindowTest::PressKey(view, key);
    w.Settle();
}

void PageTest::ClickHeader(const char* list, int column)
{
    if (auto* view = Get<QTreeView>(list)) {
        QHeaderView* header = view->header();
        // Clicks the middle of the section in viewport coordinates, so a scrolled header still
        // hits the right column.
        const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, header->height() / 2));
    }
    w.Settle();
}

void PageTest::Reopen()
{
    // Away to the first node and back, as the operator refreshes a page.
    QTreeWidget* pages = w.PageTree();
    // The assertion ends the step here when there is no node to leave to.
    ASSERT_TRUE(pages && pages->topLevelItemCount() > 0);
    EXPECT_TRUE(w.OpenPage(pages->topLevelItem(0)->text(0)) && w.OpenPage(m_Path)) << w.Error();
}

bool PageTest::GoTo(const QString& path)
{
    const bool ok = w.OpenPage(path) && w.ShownPage();
    EXPECT_TRUE(ok) << w.Error();
    // The path and name change only on success, so a failed GoTo leaves the steps working on the
    // previous page.
    if (ok) {
        m_Path = path;
        m_PageName = w.ShownPage()->objectName();
    }
    return ok;
}

void PageTest::Rediscover()
{
    auto* discovery = w.Window()->findChild<QAction*>("acDiscovery");
    ASSERT_NE(discovery, nullptr);
    discovery->trigger();
    w.Settle();
}

QString PageTest::Cell(const char* list, int row, int column)
{
    auto* view = Get<QTreeView>(list);
    // Empty text when the list is missing; a row or column out of range gives an invalid index,
    // whose data is also empty.
    return view ? view->model()->index(row, column).data().toString() : QString();
}

int PageTest::Rows(const char* list)
{
    auto* view = Get<QTreeView>(list);
    // -1 for a missing list, so it is not mistaken for an empty one.
    return view ? view->model()->rowCount() : -1;
}

bool PageTest::Enabled(const char* name)
{
    auto* control = Get<QWidget>(name);
    return control && control->isEnabled();
}

std::vector<QString> PageTest::TakeBoxes()
{
    std::vector<QString> boxes;
    // The swap empties the window's collection, so the next call returns only boxes shown after
    // this one.
    boxes.swap(w.services.boxes);
    return boxes;
}

} // namespace RedundancyPagesTest
