// Rows of a list chosen as the operator chooses them: a mouse click on the
// row in the view's viewport (plain, Ctrl or Shift held) or a key pressed on
// the list. The events go through the view as at run time, so a page sees
// the current row move before the selection follows it. The caller settles
// the window afterwards.
#pragma once

#include <QString>
#include <Qt>

class QAbstractItemView;
class QComboBox;
class QWidget;

namespace WindowTest {

// Clicks the middle of the row's first cell, scrolled into view first.
void ClickRow(QAbstractItemView* view, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
inline void CtrlClickRow(QAbstractItemView* view, int row) { ClickRow(view, row, Qt::ControlModifier); }
inline void ShiftClickRow(QAbstractItemView* view, int row) { ClickRow(view, row, Qt::ShiftModifier); }
// Gives the list the keyboard focus, as Tab does, then presses the key
// (Up, Down, Home, End, Space...).
void PressKey(QAbstractItemView* view, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Opens the drop-down list and clicks the item in it, as the operator
// chooses: the box changes and reports the activation itself.
void ChooseItem(QComboBox* combo, int item);
// Gives the list the keyboard focus as Tab does.
void FocusList(QAbstractItemView* view);
// What an editor below a list shows: an edit's, combo's or spin box's text;
// "Yes" or nothing for a check box (as a list cell shows a flag).
QString EditorText(QWidget* editor);

} // namespace WindowTest
