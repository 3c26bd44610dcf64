// The editors below an editable list show the selected row. A mouse press
// makes a row current before it selects it, Tab into a list makes a row
// current without selecting it, and Ctrl+click unselects the row that stays
// current: so the editors follow the selection, never the current row alone.
#pragma once

#include "platform/qt/RecordList.h"

#include <QObject>
#include <QPersistentModelIndex>

#include <functional>
#include <initializer_list>
#include <vector>

class QComboBox;
class QWidget;

namespace Pages {

// The row a list's editors show: the current row when it is selected, else
// the first selected row; -1 when none is selected.
int SelectedRow(const RecordList::TRecordListView* view);

class TRowEditor final : public QObject {
public:
    // `load` gets the row the editors show, -1 when no row is selected,
    // whenever the selection, the current row among the selected ones or the
    // rows themselves (new rows, a sort) change; not at once: the page calls
    // Load() when its editors are ready. Make it after the view has its model.
    TRowEditor(RecordList::TRecordListView* view, std::function<void(int row)> load);
    // The same, and `editors` (with their labels) are on exactly while a row
    // is selected, from now on; they are switched before `load` runs.
    TRowEditor(RecordList::TRecordListView* view, std::initializer_list<QWidget*> editors,
               std::function<void(int row)> load = {});

    // Follows the operator's choice alone: `load` runs when a click, a key or
    // a Ctrl+click moves the shown row to another record (or to none), once
    // per move; a sort, new rows or a new list do not run it, and the page
    // calls Load() after it rebuilds the list. For a list that the page sorts
    // as it plans, while the editors keep the row's last load.
    static TRowEditor* ChoiceOnly(RecordList::TRecordListView* view, std::function<void(int row)> load);

    // The row the editors show (SelectedRow).
    int Row() const { return SelectedRow(m_View); }
    // The selected rows, ascending.
    std::vector<int> Rows() const { return m_View->SelectedRows(); }
    // Loads the row shown now into the editors again.
    void Load();

private:
    TRowEditor(RecordList::TRecordListView* view, std::function<void(int row)> load, bool choiceOnly);
    void EnableEditors(int row);
    void EventOnChoiceChange();

    RecordList::TRecordListView* m_View;
    std::vector<QWidget*> m_Editors;
    std::function<void(int)> m_Load;
    // ChoiceOnly: the record last loaded, moved along by sorts.
    QPersistentModelIndex m_Shown;
};

// The editing control of one value column below the list: the selected row
// loads its value, choosing a value changes only that row, and the control
// follows when the row changes otherwise (a header click). Nothing is sent:
// the page reads the records on Apply. Make it after the view has its model.
class TRowValueEditor final : public QObject {
public:
    TRowValueEditor(RecordList::TRecordListView* view, int column, QComboBox* editor);

private:
    void Load(int row);
    void EventOnEditorChange(int value);

    RecordList::TRecordListView* m_View;
    int m_Column;
    QComboBox* m_Editor;
    TRowEditor* m_Row;
};

} // namespace Pages
