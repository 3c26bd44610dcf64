// The rows of a syslog list: pointers to messages held elsewhere (the store's
// nodes, which stay put until it is cleared, or a viewer's own copies), so
// 100,000 rows cost one pointer each and the view asks only for the rows it
// shows.
#pragma once

#include "app/api/SyslogServer.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QIcon>

#include <deque>
#include <functional>
#include <span>
#include <vector>

class QPushButton;
class QTableView;
class QTreeView;

class TSyslogListModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    using TNames = std::function<QString(Vesk::i32)>;
    using TCompare = std::function<int(const Syslog::TSyslogListNode&, const Syslog::TSyslogListNode&)>;

    // headers: the column captions (the last one is the message).
    TSyslogListModel(QStringList headers, QObject* parent);

    // Names for facility and severity; without them the numbers are shown.
    void SetNames(TNames facility, TNames severity);
    // Date column: the system short date, or "mmm d" (short month name, day).
    void SetMonthDayDates(bool on) { m_MonthDay = on; }

    // One insertion for all of them.
    void Append(std::span<const Syslog::TSyslogListNode* const> nodes);
    void Reset(std::vector<const Syslog::TSyslogListNode*> rows = {});
    const Syslog::TSyslogListNode* Node(int row) const;
    int Rows() const { return static_cast<int>(m_Rows.size()); }
    // The row showing the node; -1 when none does.
    int RowOf(const Syslog::TSyslogListNode* node) const;

    QString Text(const Syslog::TSyslogListNode& node, int column) const;
    // The widest texts a column usually shows, for its width: any event id,
    // every facility and severity name, the longest address, dates of this
    // year and times of day; none for the message.
    QStringList UsualTexts(int column) const;

    // Stable sorts; the selection follows its messages. `sign` is +1 for
    // ascending, -1 for descending.
    void Sort(const TCompare& compare, int sign);
    // By the shown text of a column, case-insensitively.
    void SortByText(int column, int sign);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QString DateText(QDate date) const;
    // Puts the rows in the given order, moving the persistent indexes along.
    void Reorder(std::vector<const Syslog::TSyslogListNode*> rows);

    QStringList m_Headers;
    TNames m_Facility;
    TNames m_Severity;
    bool m_MonthDay = false;
    // A deque: growing never copies the rows already there into fresh
    // memory, which would hold up the window at millions of rows.
    std::deque<const Syslog::TSyslogListNode*> m_Rows;
    QIcon m_Images[3];
};

// A report-style, read-only list of whole rows over the model, with the given
// widths of the leading columns (0: the default), each widened to its usual
// texts; the last column fills the rest.
QTreeView* NewSyslogListView(QWidget* parent, const char* name, TSyslogListModel* model, std::vector<int> widths);
// The same as a table with grid lines and rows of one fixed height: adding
// rows costs it little however many it holds (a tree view lays out every
// row again), for a list that grows by millions.
QTableView* NewSyslogTableView(QWidget* parent, const char* name, TSyslogListModel* model, std::vector<int> widths);
// A push button with a bitmap of the program's set.
QPushButton* NewSyslogButton(const char* name, const char* caption, const char* bitmap, QWidget* parent);
