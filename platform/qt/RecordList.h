// Report-style lists over records. The model owns one record per row and a
// column table (caption, width, text of a record, comparison); the view asks
// only for the texts of the rows it shows, so a list of 16,384 rows costs its
// records and never a widget item per row. Sorting is our own stable sort by
// the list's rule, and value columns follow the editable per-row convention:
// the editor below the list changes the chosen row, a click on the column's
// header sets every row to the value after the first row's.
#pragma once

#include "platform/qt/RecordListRules.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <QStringList>
#include <QTreeView>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace RecordList {

// The image index of a row (column 0), -1 for none; tests read it.
constexpr int kImageRole = Qt::UserRole;
// The indentation level of a row (rows grouped under a heading row).
constexpr int kLevelRole = Qt::UserRole + 1;

// What the view and the editors need of a list, whatever its records.
class TRecordListModelBase : public QAbstractTableModel {
    Q_OBJECT
public:
    int Rows() const { return RowCount(); }
    int ColumnWidth(int column) const;
    bool IsValueColumn(int column) const;
    const TSortState& Sorting() const { return m_Sort; }
    // Whether a header click does something: the list sorts, or has value columns.
    bool HeadersClickable() const;

    // The captions of a value column's values; its value in a row; a change
    // of one row's value.
    virtual QStringList ValueTexts(int column) const = 0;
    virtual int ValueAt(int row, int column) const = 0;
    virtual void SetValueAt(int row, int column, int value) = 0;

    // A header click: a value column sets that column of every row to the
    // value after the first row's; any other column sorts by the list's rule.
    void HeaderClicked(int column);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

protected:
    struct TColumnFacts {
        QString caption;
        int width = 0;
        bool value = false;
        bool rightAligned = false;
    };
    TRecordListModelBase(QObject* parent, std::vector<TColumnFacts> columns, TSortRule rule);

    virtual int RowCount() const = 0;
    virtual QString TextAt(int row, int column) const = 0;
    virtual int ImageAt(int row) const = 0;
    virtual int LevelAt(int row) const = 0;
    // Sorts by a column in the direction `sign`.
    virtual void SortByColumn(int column, int sign) = 0;
    virtual void StepColumn(int column) = 0;

    // Puts the rows in `order` (element i is the row that goes to place i):
    // `permute` moves the records, the selection and current row follow them.
    void Reorder(const std::vector<int>& order, const std::function<void()>& permute);
    void RowsChanged(int first, int last);

    std::vector<QIcon> m_Images;

private:
    // Right-aligned columns' caption and cells; none for the others.
    QVariant Alignment(int column) const;

    std::vector<TColumnFacts> m_Columns;
    TSortState m_Sort;
};

template <class Row>
struct TRecordColumn {
    QString caption;
    int width = 0; // 0: the view's default; the last column fills the rest
    // The cell text; a value column without one shows its value's caption.
    std::function<QString(const Row&)> text;
    // Negative, 0 or positive; without one the texts compare case-insensitively.
    std::function<int(const Row&, const Row&)> compare;
    // A value column: the captions of its values, and the value of a row.
    QStringList values;
    std::function<int(const Row&)> value;
    std::function<void(Row&, int)> setValue;
    // Numbers that line up by their last digit: caption and cells on the right.
    bool rightAligned = false;
};

// A column of text (and a comparison other than by the text).
template <class Row>
TRecordColumn<Row> TextColumn(QString caption, int width, std::function<QString(const Row&)> text,
                              std::function<int(const Row&, const Row&)> compare = {})
{
    TRecordColumn<Row> column;
    column.caption = std::move(caption);
    column.width = width;
    column.text = std::move(text);
    column.compare = std::move(compare);
    return column;
}

// A column of text sorted by a field of the row (an address by its number,
// not by its dotted text).
template <class Row, class T>
TRecordColumn<Row> TextColumn(QString caption, int width, std::function<QString(const Row&)> text, T Row::*sortKey)
{
    return TextColumn<Row>(std::move(caption), width, std::move(text),
                           [sortKey](const Row& a, const Row& b) { return CompareValues(a.*sortKey, b.*sortKey); });
}

// A column of a number field: its decimal text, sorted as numbers.
template <class Row, class T>
TRecordColumn<Row> NumberColumn(QString caption, int width, T Row::*field)
{
    return TextColumn<Row>(
        std::move(caption), width, [field](const Row& r) { return QString::number(r.*field); }, field);
}

// The same column, caption and cells aligned on the right.
template <class Row>
TRecordColumn<Row> RightAligned(TRecordColumn<Row> column)
{
    column.rightAligned = true;
    return column;
}

template <class Row>
class TRecordListModel final : public TRecordListModelBase {
public:
    using TColumn = TRecordColumn<Row>;

    TRecordListModel(QObject* parent, std::vector<TColumn> columns, TSortRule rule = TSortRule::None)
        : TRecordListModelBase(parent, Facts(columns), rule), m_Columns(std::move(columns))
    {
    }

    // Row images: the icons in image-index order and the index of a row.
    void SetImages(std::vector<QIcon> images, std::function<int(const Row&)> imageOf)
    {
        m_Images = std::move(images);
        m_ImageOf = std::move(imageOf);
    }
    // Rows grouped under heading rows: the level of a row (0 for a heading).
    void SetLevels(std::function<int(const Row&)> levelOf) { m_LevelOf = std::move(levelOf); }

    const std::vector<Row>& Records() const { return m_Rows; }
    const Row& At(int row) const { return m_Rows[static_cast<std::size_t>(row)]; }

    // Changes one row and shows the change.
    template <class Change>
    void Edit(int row, Change change)
    {
        change(m_Rows[static_cast<std::size_t>(row)]);
        RowsChanged(row, row);
    }
    // Changes every row and shows the change.
    template <class Change>
    void EditAll(Change change)
    {
        for (Row& record : m_Rows)
            change(record);
        if (!m_Rows.empty())
            RowsChanged(0, Rows() - 1);
    }

    // Adds a row at the end, or at its sorted place once a header has sorted
    // the list; returns its index.
    int Append(Row record)
    {
        int at = Rows();
        if (Sorting().Sign() != 0) {
            const int column = Sorting().Column(), sign = Sorting().Sign();
            auto place = std::upper_bound(m_Rows.begin(), m_Rows.end(), record,
                                          [&](const Row& a, const Row& b) { return sign * Compare(column, a, b) < 0; });
            at = static_cast<int>(place - m_Rows.begin());
        }
        beginInsertRows(QModelIndex(), at, at);
        m_Rows.insert(m_Rows.begin() + at, std::move(record));
        endInsertRows();
        return at;
    }
    void Remove(int row)
    {
        beginRemoveRows(QModelIndex(), row, row);
        m_Rows.erase(m_Rows.begin() + row);
        endRemoveRows();
    }
    // Moves a row to place `to` (counted without the row).
    void Move(int from, int to)
    {
        if (from == to)
            return;
        beginMoveRows(QModelIndex(), from, from, QModelIndex(), to > from ? to + 1 : to);
        Row record = std::move(m_Rows[static_cast<std::size_t>(from)]);
        m_Rows.erase(m_Rows.begin() + from);
        m_Rows.insert(m_Rows.begin() + to, std::move(record));
        endMoveRows();
    }
    // Replaces every row; a sort chosen by a header click applies to them.
    void SetRows(std::vector<Row> rows)
    {
        beginResetModel();
        m_Rows = std::move(rows);
        endResetModel();
        if (Sorting().Sign() != 0)
            SortByColumn(Sorting().Column(), Sorting().Sign());
    }
    void Clear() { SetRows({}); }

    // The last row for which `match` holds, or -1.
    template <class Match>
    int FindLast(Match match) const
    {
        for (int row = Rows() - 1; row >= 0; --row)
            if (match(At(row)))
                return row;
        return -1;
    }

    // A page's own fixed order (not a header's): a stable sort by `compare`.
    void SortBy(const std::function<int(const Row&, const Row&)>& compare, int sign = 1)
    {
        ApplyOrder(StableOrder(
            Rows(), [&](int a, int b) { return compare(At(a), At(b)); }, sign));
    }

    QStringList ValueTexts(int column) const override { return m_Columns[Index(column)].values; }
    int ValueAt(int row, int column) const override
    {
        const TColumn& c = m_Columns[Index(column)];
        return c.value ? c.value(At(row)) : -1;
    }
    void SetValueAt(int row, int column, int value) override
    {
        const TColumn& c = m_Columns[Index(column)];
        if (c.setValue)
            Edit(row, [&](Row& record) { c.setValue(record, value); });
    }

protected:
    int RowCount() const override { return static_cast<int>(m_Rows.size()); }
    QString TextAt(int row, int column) const override { return Text(column, At(row)); }
    int ImageAt(int row) const override { return m_ImageOf ? m_ImageOf(At(row)) : -1; }
    int LevelAt(int row) const override { return m_LevelOf ? m_LevelOf(At(row)) : 0; }

    void SortByColumn(int column, int sign) override
    {
        const TColumn& c = m_Columns[Index(column)];
        if (c.compare) {
            ApplyOrder(StableOrder(
                Rows(), [&](int a, int b) { return c.compare(At(a), At(b)); }, sign));
            return;
        }
        // Each text is made and case-folded once per sort, not once per
        // comparison; folded texts then compare by their code units.
        std::vector<QString> keys;
        keys.reserve(m_Rows.size());
        for (const Row& record : m_Rows)
            keys.push_back(Text(column, record).toCaseFolded());
        ApplyOrder(StableOrderByKeys(std::move(keys), sign));
    }

    void StepColumn(int column) override
    {
        const TColumn& c = m_Columns[Index(column)];
        if (m_Rows.empty() || !c.value || !c.setValue)
            return;
        const int next = NextValue(c.value(m_Rows.front()), static_cast<int>(c.values.size()));
        EditAll([&](Row& record) { c.setValue(record, next); });
    }

private:
    static std::vector<TColumnFacts> Facts(const std::vector<TColumn>& columns)
    {
        std::vector<TColumnFacts> facts;
        for (const TColumn& c : columns)
            facts.push_back({c.caption, c.width, static_cast<bool>(c.value), c.rightAligned});
        return facts;
    }
    static std::size_t Index(int column) { return static_cast<std::size_t>(column); }

    QString Text(int column, const Row& record) const
    {
        const TColumn& c = m_Columns[Index(column)];
        if (c.text)
            return c.text(record);
        if (c.value) {
            const int v = c.value(record);
            return v >= 0 && v < c.values.size() ? c.values[v] : QString();
        }
        return {};
    }
    int Compare(int column, const Row& a, const Row& b) const
    {
        const TColumn& c = m_Columns[Index(column)];
        return c.compare ? c.compare(a, b) : Text(column, a).toCaseFolded().compare(Text(column, b).toCaseFolded());
    }
    void ApplyOrder(const std::vector<int>& order)
    {
        Reorder(order, [&] {
            std::vector<Row> sorted;
            sorted.reserve(m_Rows.size());
            for (int from : order)
                sorted.push_back(std::move(m_Rows[static_cast<std::size_t>(from)]));
            m_Rows = std::move(sorted);
        });
    }

    std::vector<TColumn> m_Columns;
    std::vector<Row> m_Rows;
    std::function<int(const Row&)> m_ImageOf;
    std::function<int(const Row&)> m_LevelOf;
};

// A report-style list over a record model, set up once: whole-row selection,
// read-only cells, rows of one height (which keeps long lists cheap to lay
// out), the last column filling the rest; header clicks go to the model.
class TRecordListView : public QTreeView {
public:
    TRecordListView(QWidget* parent, const char* name);

    // Takes the model's column widths; a new model gets a new selection model.
    void SetModel(TRecordListModelBase* model);
    TRecordListModelBase* Model() const { return m_Model; }

    int Rows() const { return m_Model ? m_Model->Rows() : 0; }
    // -1 without a current row.
    int CurrentRow() const;
    // Makes the row current and the only selected one (-1: none).
    void SetCurrentRow(int row);
    bool IsRowSelected(int row) const;
    bool HasSelectedRows() const;
    // Ascending.
    std::vector<int> SelectedRows() const;

private:
    TRecordListModelBase* m_Model = nullptr;
};

} // namespace RecordList
