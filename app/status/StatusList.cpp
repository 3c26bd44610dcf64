/*
 * Provides the status list's text and colour rules and the table model behind the monitor's tree
 * view. The model owns its rows in listing order and keeps a second vector of the same pointers in
 * shown order, plus a map keyed by MAC, so pointers from Find and At stay valid across sorting.
 * The frame changes rows in place and then calls RowChanged, which relies on each row's shownAt.
 * Sorting reorders only the shown vector, rewrites shownAt and remaps persistent indexes, so the
 * view's selection follows its rows.
 */
#include "app/status/StatusList.h"

#include "platform/qt/Bitmaps.h"

#include "protocol/VeskAddress.h"
#include "protocol/VeskDeviceType.h"

#include <QLocale>

#include <algorithm>

namespace Status {

QString StatusText(Vesk::u32 flags, Vesk::u32 powerFaults, Vesk::u32 portFaults)
{
    // Offline wins over everything else: no query, fault or IP-different text is added.
    if (flags & kStatusOffline)
        return QStringLiteral("Offline");
    QString text = QStringLiteral("Online");
    if (flags & kStatusQueryFailed) {
        text += QStringLiteral("/query fail");
    } else {
        // Bits 0 and 1 of powerFaults are the two power texts; higher bits are not shown.
        if (powerFaults & 1)
            text += QStringLiteral("/power1 fail");
        if (powerFaults & 2)
            text += QStringLiteral("/power2 fail");
        if (portFaults != 0) {
            text += QStringLiteral("/port ");
            bool first = true;
            // Each set port bit is shown counted from 1: portFaults 0b1010 gives "/port 2,4 fail".
            for (int bit = 0; bit < 32; ++bit) {
                if (!(portFaults & (1u << bit)))
                    continue;
                if (!first)
                    text += QLatin1Char(',');
                text += QString::number(bit + 1);
                first = false;
            }
            text += QStringLiteral(" fail");
        }
    }
    if (flags & kStatusIpDifferent)
        text += QStringLiteral("/IP different");
    return text;
}

QColor RowColour(Vesk::u32 flags)
{
    // A row that is both offline and faulty shows red, because offline is tested first.
    if (flags & kStatusOffline)
        return QColor(0xFF, 0x00, 0x00);
    if (flags & kStatusQueryFailed)
        return QColor(0xFF, 0xFF, 0x00);
    if (flags & kStatusIpDifferent)
        return QColor(0x00, 0x00, 0xFF);
    if (flags & kStatusFault)
        return QColor(0x00, 0x66, 0xFF);
    return QColor();
}

QString DateTimeText(const QDateTime& when)
{
    const QLocale locale;
    QString text = locale.toString(when.date(), QLocale::ShortFormat);
    if (when.time() != QTime(0, 0))
        text += QLatin1Char(' ') + when.time().toString(QStringLiteral("HH:mm:ss"));
    return text;
}

QString DottedIp(Vesk::u32 ip) { return QString::fromStdString(Vesk::IpToString(ip)); }

QString NoResponseText() { return QStringLiteral("(No response yet)"); }

QString IpDifferentText(Vesk::u32 original, Vesk::u32 now)
{
    return QStringLiteral("Original: %1, Now: %2").arg(DottedIp(original), DottedIp(now));
}

TStatusListModel::TStatusListModel(QObject* parent) : QAbstractTableModel(parent)
{
    m_Images[0] = QIcon(LoadBitmap(QStringLiteral("RC_BITMAP_16X16_DEVICES")));
    m_Images[1] = QIcon(LoadBitmap(QStringLiteral("RC_BITMAP_16X16_CANCEL")));
}

int TStatusListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Count(); }

int TStatusListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

QVariant TStatusListModel::data(const QModelIndex& index, int role) const
{
    // Invalid or out-of-range indexes get an empty variant.
    if (!index.isValid() || index.row() >= Count())
        return {};
    const TStatusRow& row = *At(index.row());
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case kColNumber: return row.number;
        case kColIp: return row.ipText;
        case kColMac: return row.macText;
        case kColModel: return row.model;
        case kColTime: return row.timeText;
        case kColStatus: return row.statusText;
        default: return {};
        }
    case Qt::DecorationRole:
        // The icon is shown only in the number column: image 0 gives the devices icon, any other
        // value the cancel icon.
        return index.column() == kColNumber ? QVariant(m_Images[row.image ? 1 : 0]) : QVariant();
    case Qt::BackgroundRole: {
        const QColor colour = RowColour(row.flags);
        return colour.isValid() ? QVariant(colour) : QVariant();
    }
    case Qt::ForegroundRole: {
        // White text stays readable on the red and blue rows, not on yellow.
        const QColor colour = RowColour(row.flags);
        // Yellow here is the query-failed colour, so only those rows keep the default text colour,
        // along with rows that have no colour.
        return colour.isValid() && colour != QColor(Qt::yellow) ? QVariant(QColor(Qt::white)) : QVariant();
    }
    case Qt::ToolTipRole: return InfoTip(row);
    default: return {};
    }
}

QVariant TStatusListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // Titles in column order; the number column has none.
    static const char* const kTitles[kColumnCount] = {"", "IP", "MAC Address", "Model", "Last Reported Time",
                                                      "Status"};
    return section >= 0 && section < kColumnCount ? QString::fromLatin1(kTitles[section]) : QString();
}

TStatusRow* TStatusListModel::Find(const Vesk::TMacAddr& mac) const
{
    // The map is keyed by the MAC as a 64-bit integer.
    auto it = m_ByMac.find(mac.ToU64());
    return it == m_ByMac.end() ? nullptr : it->second;
}

TStatusRow* TStatusListModel::Append(const Vesk::TMacAddr& mac)
{
    if (Find(mac))
        return nullptr;
    auto row = std::make_unique<TStatusRow>();
    // Numbers count up from 0 in listing order and are never reused; the default sort uses them.
    row->number = m_NextNumber++;
    row->mac = mac;
    // A new row goes to the end of the shown order even while a sort is active, and stays there
    // until the next sort.
    row->shownAt = Count();
    TStatusRow* raw = row.get();
    beginInsertRows({}, Count(), Count());
    m_Rows.push_back(std::move(row));
    m_Order.push_back(raw);
    m_ByMac[mac.ToU64()] = raw;
    endInsertRows();
    return raw;
}

void TStatusListModel::RowChanged(const TStatusRow* row)
{
    // Redraws every column of the row at its shown position, so shownAt must be current.
    emit dataChanged(index(row->shownAt, 0), index(row->shownAt, kColumnCount - 1));
}

void TStatusListModel::ColumnClick(int sortColumn)
{
    if (sortColumn == m_SortColumn) {
        // The same column flips the direction between 1 and -1; a new column starts ascending.
        m_SortDirection = -m_SortDirection;
    } else {
        m_SortColumn = sortColumn;
        m_SortDirection = 1;
    }
    Sort();
}

void TStatusListModel::Sort()
{
    auto compare = [this](const TStatusRow* a, const TStatusRow* b) -> int {
        switch (m_SortColumn) {
        // Case values are the column numbers less one, matching ColumnClick; -1 and any other
        // value fall back to the number order.
        case kColIp - 1: return a->ip < b->ip ? -1 : a->ip > b->ip ? 1 : 0;
        case kColMac - 1: return a->mac.Compare(b->mac);
        case kColModel - 1: return a->model.compare(b->model, Qt::CaseSensitive);
        case kColTime - 1: {
            // Times less than a millisecond apart count as equal.
            const qint64 x = a->reported.isValid() ? a->reported.toMSecsSinceEpoch() : 0;
            const qint64 y = b->reported.isValid() ? b->reported.toMSecsSinceEpoch() : 0;
            return x < y ? -1 : x > y ? 1 : 0;
        }
        case kColStatus - 1: return a->statusText.compare(b->statusText, Qt::CaseSensitive);
        default: return a->number < b->number ? -1 : a->number > b->number ? 1 : 0;
        }
    };
    emit layoutAboutToBeChanged();
    // The rows behind the persistent indexes are captured as pointers before reordering, so each
    // can be found again through its new shownAt.
    const QModelIndexList before = persistentIndexList();
    std::vector<const TStatusRow*> held;
    held.reserve(static_cast<std::size_t>(before.size()));
    for (const QModelIndex& i : before)
        held.push_back(At(i.row()));
    // Stable, so rows equal in the key keep their previous shown order; multiplying by -1 turns a
    // smaller result into a later position.
    std::stable_sort(m_Order.begin(), m_Order.end(),
                     [&](const TStatusRow* a, const TStatusRow* b) { return compare(a, b) * m_SortDirection < 0; });
    // shownAt is rewritten for every row, so RowChanged and the remapping below use the new
    // positions.
    for (int i = 0; i < Count(); ++i)
        At(i)->shownAt = i;
    QModelIndexList after;
    for (std::size_t i = 0; i < held.size(); ++i)
        after.push_back(index(held[i]->shownAt, before[static_cast<qsizetype>(i)].column()));
    changePersistentIndexList(before, after);
    emit layoutChanged();
}

QString TStatusListModel::InfoTip(const TStatusRow& row)
{
    return QStringLiteral("IP Address: ") + row.ipText + QStringLiteral("\nMAC Address: ") + row.macText +
           QStringLiteral("\nDevice Model: ") + row.model + QStringLiteral("\nLast Reported Time: ") + row.timeText +
           QStringLiteral("\nStatus: ") + row.statusText;
}

QStringList TStatusListModel::UsualTexts(int column)
{
    QStringList texts;
    switch (column) {
    // 99999 serves as a wide row number.
    case kColNumber: texts << QString::number(99999); break;
    // An all-ones address gives the longest dotted text, both on its own and in the address-change
    // form.
    case kColIp: texts << DottedIp(0xFFFFFFFFu) << IpDifferentText(0xFFFFFFFFu, 0xFFFFFFFFu); break;
    // digit 0xA times 0x111111111111 gives 0xAAAAAAAAAAAA, an address of twelve A digits.
    case kColMac:
        // Hex digits differ in width: each one repeated over the address.
        for (Vesk::u64 digit = 0; digit < 16; ++digit)
            texts << QString::fromStdString(Vesk::TMacAddr::FromU64(digit * 0x111111111111u).ToString());
        break;
    case kColModel:
        // Every registered type except the catch-all.
        for (const Vesk::TDeviceType& type : Vesk::GetTypes())
            if (type.Name != Vesk::kUnknownTypeName) // never listed
                texts << QString::fromStdString(type.Name);
        break;
    case kColTime: {
        texts << NoResponseText();
        // Day 28 and 23:59:59 exist in every month, giving twelve date-times of this year that
        // each include the time.
        const int year = QDate::currentDate().year();
        for (int month = 1; month <= 12; ++month)
            texts << DateTimeText(QDateTime(QDate(year, month, 28), QTime(23, 59, 59)));
        break;
    }
    default: break;
    }
    return texts;
}

} // namespace Status
