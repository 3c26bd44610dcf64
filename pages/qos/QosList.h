// What the traffic prioritization pages share: the queue and priority names,
// and the editable per-row list of one value per key (a priority, a port or
// a DSCP value) with its combo box below it. Both forms of the feature use
// it; only the keys, the value names and the captions differ.
#pragma once

#include "platform/qt/RecordList.h"
#include "protocol/VeskTypes.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QWidget;

namespace Qos {

// Queues 0..3 of the first form (and of the third-form map).
const QStringList& QueueNames();
// "Priority.00" .. "Priority.07".
QString PriorityName(int priority);
QStringList PriorityNames();

// The record of a row: its key (a priority, a port or a DSCP value, from 0)
// and the value shown and sent by Apply (the device's, or 0 when its data
// were not valid, until the operator changes it).
struct TQosRow {
    int index = 0;
    int current = 0;
};

// The shape of one list section.
struct TQosListShape {
    const char* listName;
    QString keyCaption;
    int keyWidth; // the least: the column fits its captions
    QString valueCaption;
    int valueWidth;
    const char* labelName;
    QString labelCaption;
    const char* comboName;
    QStringList values; // the value v is the v-th name
    std::function<QString(int index)> caption;
};

// The shapes both forms share: 8 priority rows ("Priority.00" ..), one row
// per port ("Port.01" .., by the key + 1) and 64 DSCP rows (in decimal).
TQosListShape CosShape(const char* listName, const char* labelName, const char* comboName, QStringList values);
TQosListShape PortShape(const char* listName, int valueWidth, const char* labelName, const char* comboName,
                        QStringList values);
TQosListShape TosShape(QStringList values);

// One list with its combo box: selecting a row loads the row's value into
// the combo box (which, with its label, is enabled only while a row is
// selected), choosing a value changes that row, and a click on the value
// column's header steps every row to the value after the first row's.
// Nothing is sent: the page reads Values() on Apply.
class TQosList {
public:
    // The list goes on `listParent`, its label and combo box on `editorParent`.
    TQosList(QWidget* listParent, QWidget* editorParent, const TQosListShape& shape);

    RecordList::TRecordListView* View() const { return m_View; }
    QLabel* Label() const { return m_Label; }
    QComboBox* Combo() const { return m_Combo; }

    // One row per value, keyed 0, 1, ...; no row selected afterwards.
    void Fill(const std::vector<Vesk::u32>& values);
    void Clear();
    int Rows() const { return m_Rows->Rows(); }
    const TQosRow& Row(int row) const { return m_Rows->At(row); }
    // The current value of every row in row order, each truncated to a byte.
    std::vector<Vesk::u8> Values() const;

private:
    RecordList::TRecordListView* m_View;
    RecordList::TRecordListModel<TQosRow>* m_Rows;
    int m_KeyWidth;
    QLabel* m_Label;
    QComboBox* m_Combo;
};

// `count` values of a property's table: its entries while the property is
// there and valid (0 past the table's end), else all 0.
template <class P, class Table>
std::vector<Vesk::u32> ValuesOf(const P* property, Table P::*table, std::size_t count)
{
    std::vector<Vesk::u32> values(count, 0);
    if (property && property->valid) {
        const Table& entries = property->*table;
        for (std::size_t i = 0; i < count && i < std::size(entries); ++i)
            values[i] = static_cast<Vesk::u32>(entries[i]);
    }
    return values;
}

} // namespace Qos
