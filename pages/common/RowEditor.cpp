#include "pages/common/RowEditor.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QWidget>

namespace Pages {

TRowEditor::TRowEditor(RecordList::TRecordListView* view, std::function<void(int row)> load)
    : TRowEditor(view, {}, std::move(load))
{
}

TRowEditor::TRowEditor(RecordList::TRecordListView* view, std::initializer_list<QWidget*> editors,
                       std::function<void(int row)> load)
    : QObject(view), m_View(view), m_Editors(editors), m_Load(std::move(load))
{
    // The page tour finds the lists that load into editors by this name.
    setObjectName("m_RowEditor");
    const auto reload = [this] { Load(); };
    // The current row among the selected ones decides which one is shown.
    connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this, reload);
    connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this, reload);
    // A reset drops the selection without a signal; new, removed and sorted
    // rows move the selected one.
    QAbstractItemModel* model = view->model();
    connect(model, &QAbstractItemModel::modelReset, this, reload);
    connect(model, &QAbstractItemModel::rowsInserted, this, reload);
    connect(model, &QAbstractItemModel::rowsRemoved, this, reload);
    connect(model, &QAbstractItemModel::layoutChanged, this, reload);
    EnableEditors(Row());
}

TRowEditor::TRowEditor(RecordList::TRecordListView* view, std::function<void(int row)> load, bool)
    : QObject(view), m_View(view), m_Load(std::move(load))
{
    setObjectName("m_RowEditor");
    const auto choice = [this] { EventOnChoiceChange(); };
    // A mouse press makes the row current before it selects it: the first
    // signal leaves the shown row as it was, the second moves it.
    connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this, choice);
    connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this, choice);
}

TRowEditor* TRowEditor::ChoiceOnly(RecordList::TRecordListView* view, std::function<void(int row)> load)
{
    return new TRowEditor(view, std::move(load), true);
}

void TRowEditor::EventOnChoiceChange()
{
    const int row = Row();
    const QModelIndex shown = row >= 0 ? m_View->model()->index(row, 0) : QModelIndex();
    if (m_Shown != shown)
        Load();
}

int SelectedRow(const RecordList::TRecordListView* view)
{
    const int current = view->CurrentRow();
    if (current >= 0 && view->IsRowSelected(current))
        return current;
    const std::vector<int> rows = view->SelectedRows();
    return rows.empty() ? -1 : rows.front();
}

void TRowEditor::EnableEditors(int row)
{
    for (QWidget* w : m_Editors)
        w->setEnabled(row >= 0);
}

void TRowEditor::Load()
{
    const int row = Row();
    m_Shown = row >= 0 ? m_View->model()->index(row, 0) : QModelIndex();
    EnableEditors(row);
    if (m_Load)
        m_Load(row);
}

TRowValueEditor::TRowValueEditor(RecordList::TRecordListView* view, int column, QComboBox* editor)
    : QObject(view), m_View(view), m_Column(column), m_Editor(editor)
{
    m_Editor->clear();
    m_Editor->addItems(view->Model()->ValueTexts(column));
    m_Row = new TRowEditor(view, [this](int row) { Load(row); });
    m_Row->Load();
    // A header click steps the value of every row.
    connect(view->Model(), &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& first, const QModelIndex& last) {
                const int row = m_Row->Row();
                if (row >= first.row() && row <= last.row())
                    Load(row);
            });
    connect(m_Editor, &QComboBox::activated, this, [this](int value) { EventOnEditorChange(value); });
}

void TRowValueEditor::Load(int row)
{
    m_Editor->setCurrentIndex(row >= 0 ? m_View->Model()->ValueAt(row, m_Column) : -1);
}

void TRowValueEditor::EventOnEditorChange(int value)
{
    if (const int row = m_Row->Row(); row >= 0)
        m_View->Model()->SetValueAt(row, m_Column, value);
}

} // namespace Pages
