/*
 * Shows a list of records as a flat, single-selection row view over a table model. The model's
 * rows come from RowCount, TextAt, ImageAt and LevelAt, and its columns are fixed at construction.
 * A header click goes from the view to the model's HeaderClicked, which either steps a value
 * column or asks the sort rule whether to re-sort. A re-sort runs through Reorder, so the current
 * and selected rows follow their records. Column 0 carries an image and a level, and the view's
 * delegate indents rows whose level is above 0.
 */
#include "platform/qt/RecordList.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QStyledItemDelegate>

namespace RecordList {

// ---- The model ----------------------------------------------------------------

TRecordListModelBase::TRecordListModelBase(QObject* parent, std::vector<TColumnFacts> columns, TSortRule rule)
    : QAbstractTableModel(parent), m_Columns(std::move(columns)), m_Sort(rule)
{
}

// Gives 0 for a column out of range, which SetModel takes as leaving the view's own width.
int TRecordListModelBase::ColumnWidth(int column) const
{
    return column >= 0 && column < columnCount() ? m_Columns[static_cast<std::size_t>(column)].width : 0;
}

bool TRecordListModelBase::IsValueColumn(int column) const
{
    return column >= 0 && column < columnCount() && m_Columns[static_cast<std::size_t>(column)].value;
}

// Headers are clickable when the rule sorts at all or when a column steps on a click; otherwise
// SetModel makes them inert.
bool TRecordListModelBase::HeadersClickable() const
{
    if (m_Sort.Rule() != TSortRule::None)
        return true;
    for (int column = 0; column < columnCount(); ++column)
        if (IsValueColumn(column))
            return true;
    return false;
}

// A value column steps its own values; any other column goes to the sort rule, which decides
// whether this click sorts and with which sign.
void TRecordListModelBase::HeaderClicked(int column)
{
    if (column < 0 || column >= columnCount())
        return;
    if (IsValueColumn(column))
        StepColumn(column);
    else if (m_Sort.Click(column))
        SortByColumn(column, m_Sort.Sign());
}

// order[place] is the old row that permute puts at place. placeOf inverts that, so each persistent
// index follows its record: with order {2,0,1}, placeOf is {1,2,0}, and an index on old row 0
// moves to row 1. persistentIndexList is read before permute, while the indexes still name old
// rows. With no persistent indexes there is nothing to remap.
void TRecordListModelBase::Reorder(const std::vector<int>& order, const std::function<void()>& permute)
{
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    permute();
    if (!before.isEmpty()) {
        std::vector<int> placeOf(order.size());
        for (std::size_t place = 0; place < order.size(); ++place)
            placeOf[static_cast<std::size_t>(order[place])] = static_cast<int>(place);
        QModelIndexList after;
        after.reserve(before.size());
        for (const QModelIndex& old : before)
            after.push_back(index(placeOf[static_cast<std::size_t>(old.row())], old.column()));
        changePersistentIndexList(before, after);
    }
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// Repaints every column of rows first through last, inclusive.
void TRecordListModelBase::RowsChanged(int first, int last)
{
    emit dataChanged(index(first, 0), index(last, columnCount() - 1));
}

int TRecordListModelBase::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : RowCount(); }

int TRecordListModelBase::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_Columns.size());
}

QVariant TRecordListModelBase::data(const QModelIndex& index, int role) const
{
    // An index left over from a longer list gets no data.
    if (!index.isValid() || index.row() >= RowCount())
        return {};
    switch (role) {
    case Qt::DisplayRole: return TextAt(index.row(), index.column());
    case Qt::DecorationRole:
    // Both roles apply to column 0 only. kImageRole gives ImageAt's raw number, while
    // DecorationRole gives the m_Images entry only for a number in range and nothing otherwise.
    case kImageRole: {
        if (index.column() != 0)
            return {};
        const int image = ImageAt(index.row());
        if (role == kImageRole)
            return image;
        return image >= 0 && static_cast<std::size_t>(image) < m_Images.size()
                   ? QVariant(m_Images[static_cast<std::size_t>(image)])
                   : QVariant();
    }
    case kLevelRole: return LevelAt(index.row());
    case Qt::TextAlignmentRole: return Alignment(index.column());
    default: return {};
    }
}

QVariant TRecordListModelBase::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    if (role == Qt::DisplayRole)
        return m_Columns[static_cast<std::size_t>(section)].caption;
    if (role == Qt::TextAlignmentRole)
        return Alignment(section);
    return {};
}

// Only right-aligned columns return an alignment; the others return no value and keep the view's
// default.
QVariant TRecordListModelBase::Alignment(int column) const
{
    if (column < 0 || column >= columnCount() || !m_Columns[static_cast<std::size_t>(column)].rightAligned)
        return {};
    return static_cast<int>(Qt::AlignRight | Qt::AlignVCenter);
}

// ---- The view -----------------------------------------------------------------

namespace {

// Rows of a level above 0 are drawn indented under their heading row.
class TLevelDelegate final : public QStyledItemDelegate {
public:
    TLevelDelegate(QTreeView* view) : QStyledItemDelegate(view), m_View(view) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Only column 0 is indented. At level 2 with an indentation of 20, the cell's left edge
        // moves right by 40 pixels.
        const int level = index.column() == 0 ? index.data(kLevelRole).toInt() : 0;
        if (level <= 0) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem indented = option;
        indented.rect.adjust(level * m_View->indentation(), 0, 0, 0);
        QStyledItemDelegate::paint(painter, indented, index);
    }

private:
    QTreeView* m_View;
};

} // namespace

// A flat list: no root decoration, no expanding, one whole row selected at a time and no editing.
// Sorting happens in the model on a header click, not in the view.
TRecordListView::TRecordListView(QWidget* parent, const char* name) : QTreeView(parent)
{
    setObjectName(name);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setItemsExpandable(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    setItemDelegate(new TLevelDelegate(this));
    header()->setStretchLastSection(true);
    header()->setSectionsMovable(false);
    connect(header(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (m_Model)
            m_Model->HeaderClicked(column);
    });
}

// Clickability is set even for a null model. Only a positive ColumnWidth replaces the view's
// width.
void TRecordListView::SetModel(TRecordListModelBase* model)
{
    m_Model = model;
    setModel(model);
    header()->setSectionsClickable(model && model->HeadersClickable());
    if (!model)
        return;
    for (int column = 0; column < model->columnCount(); ++column)
        if (const int width = model->ColumnWidth(column); width > 0)
            setColumnWidth(column, width);
}

int TRecordListView::CurrentRow() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

void TRecordListView::SetCurrentRow(int row)
{
    // With no model or a row out of range, nothing stays selected.
    if (!m_Model || row < 0 || row >= m_Model->Rows()) {
        selectionModel()->clear();
        return;
    }
    // Makes the row current and selects it whole, dropping any other selection.
    selectionModel()->setCurrentIndex(m_Model->index(row, 0),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

bool TRecordListView::IsRowSelected(int row) const
{
    return m_Model && selectionModel()->isRowSelected(row, QModelIndex());
}

bool TRecordListView::HasSelectedRows() const { return m_Model && selectionModel()->hasSelection(); }

// The rows come back in ascending order, whatever order they were selected in, and empty without a
// model.
std::vector<int> TRecordListView::SelectedRows() const
{
    std::vector<int> rows;
    if (!m_Model)
        return rows;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

} // namespace RecordList
