// The status monitor's rows: one record per listed device, its texts, the
// status text and colour rules, and the order the operator sorted it in.
#pragma once

#include "app/api/StatusServer.h"

#include "protocol/VeskMac.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QDateTime>
#include <QIcon>

#include <memory>
#include <unordered_map>
#include <vector>

namespace Status {

// "Online/power1 fail/port 2,4 fail/IP different" and the like; "Offline"
// alone when the device does not answer. Power and port faults are shown
// only while the query succeeds.
QString StatusText(Vesk::u32 flags, Vesk::u32 powerFaults, Vesk::u32 portFaults);

// The background of a row with a fault, by the first flag set of offline,
// query failed, IP different, power or port fault; invalid for none.
QColor RowColour(Vesk::u32 flags);

// A date-time as the list shows it: the short date, then the time unless
// it is midnight.
QString DateTimeText(const QDateTime& when);

// An address in dotted form, as the IP column shows it.
QString DottedIp(Vesk::u32 ip);

// The time column of a device that has not answered yet.
QString NoResponseText();

// The IP column of a device whose address changed since it was listed.
QString IpDifferentText(Vesk::u32 original, Vesk::u32 now);

struct TStatusRow {
    int number = 0;
    Vesk::u32 ip = 0; // the address first seen; changed only by Clear Error
    Vesk::TMacAddr mac;
    Vesk::u32 flags = 0;
    Vesk::u32 powerFaults = 0; // of the last successful answer
    Vesk::u32 portFaults = 0;
    QDateTime reported; // invalid until the first answer
    int image = 0;      // 0 answers, 1 offline
    QString ipText, macText, model, timeText, statusText;
    int shownAt = 0; // its position in the list as shown

    void UpdateStatusText() { statusText = StatusText(flags, powerFaults, portFaults); }
};

class TStatusListModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum TColumn : int { kColNumber, kColIp, kColMac, kColModel, kColTime, kColStatus, kColumnCount };

    explicit TStatusListModel(QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Appends a row for the MAC; null when the MAC is already listed.
    TStatusRow* Append(const Vesk::TMacAddr& mac);
    TStatusRow* Find(const Vesk::TMacAddr& mac) const;
    TStatusRow* At(int row) const { return m_Order[static_cast<std::size_t>(row)]; }
    int Count() const { return static_cast<int>(m_Order.size()); }
    // Tells the view that a row's texts changed.
    void RowChanged(const TStatusRow* row);

    // A header click: the same column again reverses the direction. The
    // number column is -1, the others 0 to 4 as in the list.
    void ColumnClick(int sortColumn);
    int SortColumn() const { return m_SortColumn; }
    int SortDirection() const { return m_SortDirection; }

    // The hint of a row: its five texts, one per line.
    static QString InfoTip(const TStatusRow& row);

    // The widest texts a column usually shows, for its width: the longest
    // addresses, an address change, the model names, dates of this year.
    static QStringList UsualTexts(int column);

private:
    void Sort();

    std::vector<std::unique_ptr<TStatusRow>> m_Rows; // in the order listed
    std::vector<TStatusRow*> m_Order;                // in the order shown
    std::unordered_map<Vesk::u64, TStatusRow*> m_ByMac;
    int m_NextNumber = 0;
    int m_SortColumn = -1;
    int m_SortDirection = 1;
    QIcon m_Images[2];
};

} // namespace Status
