#include "tests/window/RowSteps.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QApplication>
#include <QFocusEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace WindowTest {

void ClickRow(QAbstractItemView* view, int row, Qt::KeyboardModifiers modifiers)
{
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->model() && row >= 0 && row < view->model()->rowCount())
        << view->objectName().toStdString() << " has no row " << row;
    const QModelIndex cell = view->model()->index(row, 0);
    view->scrollTo(cell);
    const QRect at = view->visualRect(cell);
    ASSERT_FALSE(at.isEmpty()) << "row " << row << " of " << view->objectName().toStdString() << " cannot be seen";
    QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, at.center());
}

void ChooseItem(QComboBox* combo, int item)
{
    ASSERT_NE(combo, nullptr);
    ASSERT_TRUE(item >= 0 && item < combo->count()) << combo->objectName().toStdString() << " has no item " << item;
    combo->showPopup();
    // The open list ignores a release that comes within a double-click
    // interval of its opening, as from the press that opened it.
    QTest::qWait(QApplication::doubleClickInterval() + 20);
    ClickRow(combo->view(), item);
    ASSERT_FALSE(combo->view()->isVisible()) << "the list of " << combo->objectName().toStdString() << " stayed open";
    ASSERT_EQ(combo->currentIndex(), item) << combo->objectName().toStdString() << " did not take the item";
}

void FocusList(QAbstractItemView* view)
{
    ASSERT_NE(view, nullptr);
    view->setFocus(Qt::TabFocusReason);
    // Offscreen the window may not be active: the focus event a Tab brings
    // (a list without a current row makes its first row current on it).
    if (!view->hasFocus()) {
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(view, &in);
    }
}

void PressKey(QAbstractItemView* view, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    FocusList(view);
    QTest::keyClick(view, key, modifiers);
}

QString EditorText(QWidget* editor)
{
    if (auto* edit = qobject_cast<QLineEdit*>(editor))
        return edit->text();
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        return combo->currentText();
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(editor))
        return spin->text();
    if (auto* check = qobject_cast<QAbstractButton*>(editor))
        return check->isChecked() ? "Yes" : "";
    return {};
}

} // namespace WindowTest
