// What the port pages share: the value texts of the port settings, the
// member-port text of a port mask, value columns of the editable per-row
// lists, and the conversion message of a number field.
#pragma once

#include "pages/common/PortRows.h"
#include "platform/qt/RecordList.h"

#include "protocol/VeskTypes.h"

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <string>
#include <vector>

class QWidget;

namespace Vesk {
class TDevice;
}

namespace PortPages {

// Speed and duplex codes 0..6; code 7 has no text.
extern const QStringList kSpeedDuplexTexts;
extern const QStringList kDisableEnable; // 0 "Disable", 1 "Enable"
// Media type codes 0..9 as the port status and statistics pages name them:
// the first form's pages and the second form's.
extern const QStringList kMediaTypes;
extern const QStringList kMediaTypes2;

// The text of a value, empty for a value without one.
QString ValueText(const QStringList& texts, int value);

// The 1-based numbers of the set bits in ascending order, ", " between them.
QString MemberText(Vesk::u32 mask);

using Pages::PortNames;
// The name at a position (up to its first NUL), empty beyond the list.
QString NameAt(const std::vector<std::string>& names, int position);

// The message a number field answers a text that is not a whole number with.
QString NotAnInteger(const QString& text);
// The whole number of a text that is nothing but decimal digits (and, when
// `sign`, a leading minus) within the signed 32-bit range.
bool ParseInt(const QString& text, int& value, bool sign = true);

// A value column over an int member of the row.
template <class Row>
RecordList::TRecordColumn<Row> ValueColumn(QString caption, int width, QStringList values, int Row::*member)
{
    RecordList::TRecordColumn<Row> column;
    column.caption = std::move(caption);
    column.width = width;
    column.values = std::move(values);
    column.value = [member](const Row& r) { return r.*member; };
    column.setValue = [member](Row& r, int v) { r.*member = v; };
    return column;
}

} // namespace PortPages
