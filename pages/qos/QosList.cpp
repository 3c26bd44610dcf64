/*
 * Supplies the queue and priority name tables, the three list shapes, and TQosList. TQosList is a
 * two-column record list over TQosRow records: the key caption and the chosen value. A combo box
 * and label are tied to the selected row by two row editors. Fill rebuilds the rows from a
 * device's values, and Values reads the edited values back for Apply.
 */
#include "pages/qos/QosList.h"

#include "pages/common/GridLines.h"
#include "pages/common/RowEditor.h"
#include "pages/common/PortRows.h"

#include <QComboBox>
#include <QLabel>

#include <algorithm>

namespace Qos {

const QStringList& QueueNames()
{
    // Static, so the returned reference stays valid. A name's position is its queue number: 0 is
    // "Lowest", 3 is "High".
    static const QStringList names = {"Lowest", "Low", "Middle", "High"};
    return names;
}

// Zero-padded to two digits, so 3 gives "Priority.03".
QString PriorityName(int priority) { return QString::asprintf("Priority.%02d", priority); }

QStringList PriorityNames()
{
    QStringList names;
    for (int priority = 0; priority < 8; ++priority)
        names << PriorityName(priority);
    return names;
}

TQosListShape CosShape(const char* listName, const char* labelName, const char* comboName, QStringList values)
{
    return {listName,  "Priority",  64,        "Mapping",         100,
            labelName, "&Mapping:", comboName, std::move(values), PriorityName};
}

TQosListShape PortShape(const char* listName, int valueWidth, const char* labelName, const char* comboName,
                        QStringList values)
{
    return {
        listName,  "Port No.",   64,        "Priority",        valueWidth,
        labelName, "&Priority:", comboName, std::move(values), [](int index) { return Pages::PortCaption(index + 1); }};
}

TQosListShape TosShape(QStringList values)
{
    return {"m_ListView",
            "DSCP",
            50,
            "Priority",
            120,
            "m_PriorityLabel",
            "&Priority:",
            "m_Priority",
            std::move(values),
            [](int index) { return QString::number(index); }};
}

TQosList::TQosList(QWidget* listParent, QWidget* editorParent, const TQosListShape& shape) : m_KeyWidth(shape.keyWidth)
{
    m_View = new RecordList::TRecordListView(listParent, shape.listName);
    Pages::ShowGridLines(m_View);
    RecordList::TRecordColumn<TQosRow> key = RecordList::TextColumn<TQosRow>(
        shape.keyCaption, shape.keyWidth, [caption = shape.caption](const TQosRow& r) { return caption(r.index); });
    RecordList::TRecordColumn<TQosRow> value;
    value.caption = shape.valueCaption;
    value.width = shape.valueWidth;
    value.values = shape.values;
    value.value = [](const TQosRow& r) { return r.current; };
    // The value column reads and writes current, so a choice made in the combo box is what Values
    // returns.
    value.setValue = [](TQosRow& r, int v) { r.current = v; };
    m_Rows = new RecordList::TRecordListModel<TQosRow>(m_View, {key, value});
    m_View->SetModel(m_Rows);

    m_Combo = new QComboBox(editorParent);
    m_Combo->setObjectName(shape.comboName);
    m_Label = new QLabel(shape.labelCaption, editorParent);
    m_Label->setObjectName(shape.labelName);
    m_Label->setBuddy(m_Combo);
    // Column 1 is the value column. The first editor ties it to m_Combo; the second enables the
    // combo box and label with row selection.
    new Pages::TRowValueEditor(m_View, 1, m_Combo);
    new Pages::TRowEditor(m_View, {m_Combo, m_Label});
}

void TQosList::Fill(const std::vector<Vesk::u32>& values)
{
    std::vector<TQosRow> rows;
    rows.reserve(values.size());
    for (std::size_t i = 0; i < values.size(); ++i)
        rows.push_back({static_cast<int>(i), static_cast<int>(values[i])});
    m_Rows->SetRows(std::move(rows));
    // No row is left selected, so the combo box and label start disabled.
    m_View->SetCurrentRow(-1);
    m_View->resizeColumnToContents(0);
    // The key column fits its captions but never gets narrower than keyWidth. For example,
    // contents 40 wide still give 64.
    m_View->setColumnWidth(0, std::max(m_View->columnWidth(0), m_KeyWidth));
}

void TQosList::Clear() { Fill({}); }

std::vector<Vesk::u8> TQosList::Values() const
{
    std::vector<Vesk::u8> values;
    values.reserve(static_cast<std::size_t>(Rows()));
    for (const TQosRow& row : m_Rows->Records())
        values.push_back(static_cast<Vesk::u8>(row.current));
    return values;
}

} // namespace Qos
