/*
 * Builds the shared page for lists of (MAC, VLAN ID) entries: a numbered, sortable list above one
 * edit row of MAC, VID, Add and Remove. Selecting a row copies its MAC and VLAN into the edits.
 * Every change to either edit re-parses the MAC and looks the pair up in the list, and the result
 * decides which of Add and Remove is enabled. A derived page supplies Send and may add a port
 * column, load further fields and hold sending back through CanSend. ShowRows numbers rows in the
 * order it is given them, before the model sees them.
 */
#include "pages/security/MacVlanListPage.h"

#include "pages/common/GridLines.h"
#include "pages/common/RowEditor.h"
#include "pages/common/AddressEdits.h"

#include <QItemSelectionModel>
#include <QVBoxLayout>

namespace {

using TRow = TMacVlanListPage::TRow;

QString Number(const TRow& r) { return QString::number(r.number); }
QString Mac(const TRow& r) { return AddressEdits::MacText(r.mac); }
QString Vlan(const TRow& r) { return QString::number(r.vlan); }
// Text of the trailing column, which has no caption and width 0.
QString Empty(const TRow&) { return {}; }

} // namespace

TMacVlanListPage::TMacVlanListPage(const TPageContext& context, const QString& className, const QString& title,
                                   bool portColumn)
    : TPage(context, className, title)
{
    m_ListView = new RecordList::TRecordListView(this, "m_ListView");
    Pages::ShowGridLines(m_ListView);
    // Columns run number, MAC, the optional Port, VLAN ID and the trailing one, so a port column
    // moves the VLAN column one place right.
    std::vector<RecordList::TRecordColumn<TRow>> columns = {RecordList::TextColumn<TRow>("", 50, Number),
                                                            RecordList::TextColumn<TRow>("MAC Address", 140, Mac)};
    if (portColumn)
        columns.push_back(RecordList::TextColumn<TRow>("Port", 100, [this](const TRow& r) { return PortText(r); }));
    columns.push_back(RecordList::RightAligned(RecordList::TextColumn<TRow>("VLAN ID", 80, Vlan)));
    columns.push_back(RecordList::TextColumn<TRow>("", 0, Empty));
    m_Rows = new RecordList::TRecordListModel<TRow>(m_ListView, std::move(columns));
    m_ListView->SetModel(m_Rows);
    // With a port column the VLAN is the fourth column (index 3), without it the third (index 2).
    const int vlanColumn = portColumn ? 3 : 2;
    // Each column sorts by the row's own value: the MAC by the sign of its Compare, the port by
    // its item index rather than its shown text; the trailing column compares every pair equal.
    m_Sort = std::make_unique<TNumberedListSort<TRow>>(
        m_ListView, m_Rows, [portColumn, vlanColumn](int column, const TRow& a, const TRow& b) {
            if (column == 0)
                return RecordList::CompareValues(a.number, b.number);
            if (column == 1)
                return RecordList::CompareValues(a.mac.Compare(b.mac), 0);
            if (portColumn && column == 2)
                return RecordList::CompareValues(a.item, b.item);
            if (column == vlanColumn)
                return RecordList::CompareValues(a.vlan, b.vlan);
            return 0;
        });

    m_Mac = NewEdit("m_Mac", nullptr, 17);
    m_MacLabel = NewLabel("m_MacLabel", "&MAC Address:", m_Mac);
    m_VlanId = new QSpinBox(this);
    m_VlanId->setObjectName("m_VlanId");
    // The spin box cannot hold 0 or 4095, so a row whose VLAN lies outside 1..4094 shows clamped
    // when selected.
    m_VlanId->setRange(1, 4094);
    m_VlanId->setValue(1);
    m_VlanIdLabel = NewLabel("m_VlanIdLabel", "&VID:", m_VlanId);
    m_Add = NewButton("m_Add", "&Add", "RC_BITMAP_16X16_ADD");
    m_Remove = NewButton("m_Remove", "&Remove", "RC_BITMAP_16X16_REMOVE");

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_ListView, 1);
    m_Grid = new QGridLayout;
    m_Grid->addWidget(m_MacLabel, 0, 0);
    m_Grid->addWidget(m_Mac, 0, 1);
    m_Grid->addWidget(m_VlanIdLabel, 0, 4);
    m_Grid->addWidget(m_VlanId, 0, 5);
    m_Grid->addWidget(m_Add, 0, 6);
    m_Grid->addWidget(m_Remove, 0, 7);
    // Column 8 takes the spare width, keeping the controls at the left; columns 2 and 3 stay free
    // for a derived page's controls.
    m_Grid->setColumnStretch(8, 1);
    layout->addLayout(m_Grid);
    AddInputs({m_ListView, m_MacLabel, m_Mac, m_VlanIdLabel, m_VlanId});
    AddWriteInputs({m_Add, m_Remove});

    // The row editor passes the selected row's index to EventOnListViewSelectItem, negative when
    // none is selected.
    new Pages::TRowEditor(m_ListView, [this](int row) { EventOnListViewSelectItem(row); });
    connect(m_Mac, &QLineEdit::textChanged, this, [this] { EventOnMacChange(); });
    connect(m_VlanId, &QSpinBox::valueChanged, this, [this] { EventOnVlanIdChange(); });
    connect(m_Add, &QPushButton::clicked, this, [this] { EventOnAddClick(); });
    connect(m_Remove, &QPushButton::clicked, this, [this] { EventOnRemoveClick(); });
}

void TMacVlanListPage::ClearRows()
{
    // The selection model's signals are held while the rows go, so the selection change that
    // clearing causes is not passed on to the edits.
    const QSignalBlocker quiet(m_ListView->selectionModel());
    m_Rows->Clear();
}

void TMacVlanListPage::ShowRows(std::vector<TRow> rows)
{
    // Rows given as {a, b, c} get numbers 1, 2, 3, and a later sort keeps those numbers.
    int number = 0;
    for (TRow& row : rows)
        row.number = ++number;
    const QSignalBlocker quiet(m_ListView->selectionModel());
    m_Rows->SetRows(std::move(rows));
}

void TMacVlanListPage::EventOnListViewSelectItem(int row)
{
    // Without a selected row the editors keep what was typed.
    if (row < 0)
        return;
    const TRow record = m_Rows->At(row);
    LoadRow(record);
    {
        // The VID is set quietly so that the button check runs only once, after the MAC has been
        // set too.
        const QSignalBlocker quiet(m_VlanId);
        m_VlanId->setValue(static_cast<int>(record.vlan));
    }
    m_Mac->setText(AddressEdits::MacDigits(record.mac));
    // setText reports no change when the MAC text is already the same, so the check is run here in
    // every case.
    EventOnMacChange();
}

void TMacVlanListPage::EventOnMacChange()
{
    // On a parse failure m_MacAddr keeps its last good value, but m_MacValid being false keeps
    // that value out of the lookup.
    const std::optional<Vesk::TMacAddr> mac = AddressEdits::ParseMac(m_Mac->text());
    m_MacValid = mac.has_value();
    if (mac)
        m_MacAddr = *mac;
    // Chains on to the VLAN handler, so both buttons follow the new MAC.
    EventOnVlanIdChange();
}

void TMacVlanListPage::EventOnVlanIdChange()
{
    const auto vlan = static_cast<Vesk::u32>(m_VlanId->value());
    // An unparsable MAC never counts as listed. With a row (M, 10) listed, MAC M and VID 10 enable
    // Remove; MAC M and VID 11 enable Add.
    const bool exists =
        m_MacValid && m_Rows->FindLast([&](const TRow& r) { return r.mac == m_MacAddr && r.vlan == vlan; }) >= 0;
    // When sending is not possible both buttons are off; otherwise exactly one of them is on.
    const bool sendable = m_MacValid && CanSend() && WriteAllowed();
    m_Add->setEnabled(sendable && !exists);
    m_Remove->setEnabled(sendable && exists);
}
