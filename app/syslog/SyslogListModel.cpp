/*
 * Serves a flat table of non-owning pointers to syslog nodes, so each node must outlive its row.
 * Text formats every column and is shared by display, text sorting and column fitting. Append adds
 * rows with insert notifications and Reset replaces them all. Sort and SortByText build a new
 * order, and Reorder installs it while moving persistent indexes, and so the view's current row
 * and selection, to the same nodes. The free functions build tree or table views on such a model
 * and fit their columns to sample texts from UsualTexts.
 */
#include "app/syslog/SyslogListModel.h"

#include "app/syslog/SyslogFiles.h"
#include "app/syslog/SyslogStore.h"

#include "platform/qt/Bitmaps.h"
#include "platform/qt/ColumnWidths.h"

#include "protocol/VeskAddress.h"

#include <QLocale>
#include <QHeaderView>
#include <QPainter>
#include <QPushButton>
#include <QTableView>
#include <QTreeView>
#include <QPixmap>

#include <algorithm>
#include <limits>
#include <unordered_map>

namespace {

// Severity images: red for errors and worse, amber for warnings, blue else.
QIcon SeverityIcon(QColor colour)
{
    // A 16×16 transparent image with an antialiased 11-pixel disc at 2,2, outlined in a darker
    // shade of the fill.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(colour);
    p.setPen(colour.darker());
    p.drawEllipse(2, 2, 11, 11);
    return QIcon(pixmap);
}

} // namespace

// data picks one of these three entries from Syslog::SeverityImage's result for column 0.
TSyslogListModel::TSyslogListModel(QStringList headers, QObject* parent)
    : QAbstractTableModel(parent), m_Headers(std::move(headers))
{
    m_Images[0] = SeverityIcon(QColor(0xD0, 0x20, 0x20));
    m_Images[1] = SeverityIcon(QColor(0xE8, 0xB0, 0x20));
    m_Images[2] = SeverityIcon(QColor(0x30, 0x70, 0xD0));
}

// Empty functions make Text show the numbers. Names set after a view was built do not refit the
// columns that UsualTexts sized.
void TSyslogListModel::SetNames(TNames facility, TNames severity)
{
    m_Facility = std::move(facility);
    m_Severity = std::move(severity);
}

// An empty span returns early, since an insertion whose last row comes before its first is
// invalid. With 10 rows, adding 3 inserts rows 10 to 12.
void TSyslogListModel::Append(std::span<const Syslog::TSyslogListNode* const> nodes)
{
    if (nodes.empty())
        return;
    const int row = Rows();
    beginInsertRows(QModelIndex(), row, row + static_cast<int>(nodes.size()) - 1);
    m_Rows.insert(m_Rows.end(), nodes.begin(), nodes.end());
    endInsertRows();
}

void TSyslogListModel::Reset(std::vector<const Syslog::TSyslogListNode*> rows)
{
    beginResetModel();
    m_Rows.assign(rows.begin(), rows.end());
    endResetModel();
}

// Gives null outside 0 to Rows()-1, which data, ShowRow and the frame's double-click rely on.
const Syslog::TSyslogListNode* TSyslogListModel::Node(int row) const
{
    return row >= 0 && row < Rows() ? m_Rows[static_cast<std::size_t>(row)] : nullptr;
}

// A linear search that gives -1 when the node is not listed.
int TSyslogListModel::RowOf(const Syslog::TSyslogListNode* node) const
{
    auto it = std::find(m_Rows.begin(), m_Rows.end(), node);
    return it == m_Rows.end() ? -1 : static_cast<int>(it - m_Rows.begin());
}

// The column numbers 0 to 6 are shared with CompareSyslogColumn and UsualTexts. Date and time both
// come from the same receivedTime day number.
QString TSyslogListModel::Text(const Syslog::TSyslogListNode& node, int column) const
{
    switch (column) {
    case 0:
        return QString::number(node.eventId);
    case 1:
        return m_Facility ? m_Facility(node.facility) : QString::number(node.facility);
    case 2:
        return m_Severity ? m_Severity(node.severity) : QString::number(node.severity);
    case 3:
        return QString::fromStdString(Vesk::IpToString(node.senderIp));
    case 4:
        return DateText(Syslog::DateOfDayNumber(node.receivedTime));
    case 5:
        return Syslog::LongTimeText(Syslog::TimeOfDayNumber(node.receivedTime));
    case 6:
        return Syslog::MessageText(node.message);
    default:
        return {};
    }
}

QString TSyslogListModel::DateText(QDate date) const
{
    // Month-day mode gives a locale month abbreviation and day, such as "Mar 5"; otherwise it uses
    // the short date form.
    return m_MonthDay ? QLocale::system().toString(date, QStringLiteral("MMM d")) : Syslog::ShortDateText(date);
}

// Gives the widest texts a column is likely to show, for fitting its width. Column 0 uses the
// largest u32, 4294967295. The message column has none because it stretches.
QStringList TSyslogListModel::UsualTexts(int column) const
{
    QStringList texts;
    switch (column) {
    case 0:
        texts << QString::number(std::numeric_limits<Vesk::u32>::max());
        break;
    case 1:
    case 2: {
        // Every facility from 16 on is named alike; severities end at 7.
        const TNames& names = column == 1 ? m_Facility : m_Severity;
        for (Vesk::i32 value = 0; value <= (column == 1 ? 16 : 7); ++value)
            texts << (names ? names(value) : QString::number(value));
        break;
    }
    case 3:
        texts << QString::fromStdString(Vesk::IpToString(std::numeric_limits<Vesk::u32>::max()));
        break;
    case 4: {
        const int year = QDate::currentDate().year();
        // Day 28 exists in every month and has two digits, so each month's widest date is
        // measured.
        for (int month = 1; month <= 12; ++month)
            texts << DateText(QDate(year, month, 28));
        break;
    }
    case 5:
        // Both halves of the day, for the forms that name them.
        texts << Syslog::LongTimeText(QTime(11, 59, 59)) << Syslog::LongTimeText(QTime(23, 59, 59));
        break;
    default:
        break;
    }
    return texts;
}

// The nodes under the persistent indexes must be read after layoutAboutToBeChanged and before
// m_Rows changes. Each index then moves to its node's new row, or becomes invalid if the node is
// gone. With duplicate pointers, emplace keeps the first row.
void TSyslogListModel::Reorder(std::vector<const Syslog::TSyslogListNode*> rows)
{
    emit layoutAboutToBeChanged();
    const QModelIndexList before = persistentIndexList();
    std::vector<const Syslog::TSyslogListNode*> nodes;
    nodes.reserve(static_cast<std::size_t>(before.size()));
    for (const QModelIndex& index : before)
        nodes.push_back(Node(index.row()));
    m_Rows.assign(rows.begin(), rows.end());
    if (!before.isEmpty()) {
        std::unordered_map<const Syslog::TSyslogListNode*, int> rowOf;
        rowOf.reserve(m_Rows.size());
        for (std::size_t i = 0; i < m_Rows.size(); ++i)
            rowOf.emplace(m_Rows[i], static_cast<int>(i));
        QModelIndexList after;
        for (qsizetype i = 0; i < before.size(); ++i) {
            auto it = rowOf.find(nodes[static_cast<std::size_t>(i)]);
            after.push_back(it == rowOf.end() ? QModelIndex() : index(it->second, before[i].column()));
        }
        changePersistentIndexList(before, after);
    }
    emit layoutChanged();
}

// The sign scales each result; with sign -1, a compare of -1 becomes 1, so a goes after b. The
// sort is stable, so equal rows keep their order.
void TSyslogListModel::Sort(const TCompare& compare, int sign)
{
    std::vector<const Syslog::TSyslogListNode*> rows(m_Rows.begin(), m_Rows.end());
    std::stable_sort(rows.begin(), rows.end(), [&](const auto* a, const auto* b) { return sign * compare(*a, *b) < 0; });
    Reorder(std::move(rows));
}

// Sorts by the shown text, ignoring case, so event ids order as strings, with "10" before "9".
void TSyslogListModel::SortByText(int column, int sign)
{
    // Each text is made once, not once per comparison.
    std::vector<std::pair<QString, const Syslog::TSyslogListNode*>> keyed;
    keyed.reserve(m_Rows.size());
    for (const Syslog::TSyslogListNode* node : m_Rows)
        keyed.emplace_back(Text(*node, column), node);
    std::stable_sort(keyed.begin(), keyed.end(), [sign](const auto& a, const auto& b) {
        return sign * a.first.compare(b.first, Qt::CaseInsensitive) < 0;
    });
    std::vector<const Syslog::TSyslogListNode*> rows;
    rows.reserve(keyed.size());
    for (const auto& [text, node] : keyed)
        rows.push_back(node);
    Reorder(std::move(rows));
}

namespace {

// Positive widths are set before each column is fitted, and only the first widths.size() columns
// are touched, which leaves the message column to the stretching last section.
void SetUpSyslogList(QAbstractItemView* view, QHeaderView* header, const char* name, TSyslogListModel* model,
                     const std::vector<int>& widths)
{
    view->setObjectName(name);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setModel(model);
    for (std::size_t i = 0; i < widths.size(); ++i) {
        const int column = static_cast<int>(i);
        if (widths[i] > 0)
            header->resizeSection(column, widths[i]);
        FitColumnToTexts(view, header, column, model->UsualTexts(column), column == 0);
    }
    header->setStretchLastSection(true);
    header->setSectionsClickable(true);
}

} // namespace

// Shows a flat list with no root decoration. Uniform row heights let the tree skip measuring each
// row.
QTreeView* NewSyslogListView(QWidget* parent, const char* name, TSyslogListModel* model, std::vector<int> widths)
{
    auto* view = new QTreeView(parent);
    view->setRootIsDecorated(false);
    view->setUniformRowHeights(true);
    SetUpSyslogList(view, view->header(), name, model, widths);
    return view;
}

// The row header is hidden and fixed at the font height plus 4, so every row has the same height
// without being measured.
QTableView* NewSyslogTableView(QWidget* parent, const char* name, TSyslogListModel* model, std::vector<int> widths)
{
    auto* view = new QTableView(parent);
    view->setShowGrid(true);
    view->setWordWrap(false);
    view->setCornerButtonEnabled(false);
    QHeaderView* rows = view->verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(view->fontMetrics().height() + 4);
    view->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    view->horizontalHeader()->setHighlightSections(false);
    SetUpSyslogList(view, view->horizontalHeader(), name, model, widths);
    return view;
}

QPushButton* NewSyslogButton(const char* name, const char* caption, const char* bitmap, QWidget* parent)
{
    auto* button = new QPushButton(QIcon(LoadBitmap(bitmap)), caption, parent);
    button->setObjectName(name);
    return button;
}

// The model is flat: a valid parent has no rows or columns.
int TSyslogListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Rows(); }

int TSyslogListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_Headers.size());
}

// Rows out of range give an empty value. Only column 0 carries the severity icon.
QVariant TSyslogListModel::data(const QModelIndex& index, int role) const
{
    const Syslog::TSyslogListNode* node = Node(index.row());
    if (!node)
        return {};
    if (role == Qt::DisplayRole)
        return Text(*node, index.column());
    if (role == Qt::DecorationRole && index.column() == 0)
        return m_Images[Syslog::SeverityImage(node->severity)];
    return {};
}

QVariant TSyslogListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal display texts are given, so a vertical header shows nothing.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_Headers.size())
        return m_Headers[section];
    return {};
}
