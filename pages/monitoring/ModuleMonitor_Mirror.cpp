/*
 * Edits the first port-mirroring form: one destination port per direction, chosen from combo
 * boxes, and TX and RX source marks for each port, held in a list model with one row per port.
 * Fill turns the read masks into rows and destination items, and records the read destinations.
 * The check boxes, a column header or Clear change the model's rows. Apply rebuilds the masks from
 * the rows, merges each switch's own marks for ports without a row, and sends the result to the
 * selected switches.
 */
#include "pages/monitoring/ModuleMonitor_Mirror.h"

#include "pages/common/GridLines.h"
#include "pages/common/NamedPorts.h"
#include "pages/common/RowEditor.h"
#include "pages/common/PortRows.h"

#include "protocol/VeskProperty.h"
#include "protocol/features/VeskMonitorMirror.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using TRow = TModuleMonitorMirror::TMirrorRow;

// A source column: "Yes" or nothing; a header click sets every row to the
// opposite of the first row's flag.
RecordList::TRecordColumn<TRow> SourceColumn(QString caption, Vesk::u8 TRow::*flag)
{
    RecordList::TRecordColumn<TRow> column;
    column.caption = std::move(caption);
    column.width = 64;
    // Value 0 shows as empty text and 1 as "Yes"; value and setValue map the row's byte to and
    // from these through the member pointer.
    column.values = {QString(), QStringLiteral("Yes")};
    column.value = [flag](const TRow& r) { return r.*flag ? 1 : 0; };
    column.setValue = [flag](TRow& r, int v) { r.*flag = v ? 1 : 0; };
    return column;
}

} // namespace

TModuleMonitorMirror::TModuleMonitorMirror(const TPageContext& context)
    : TPage(context, "TModuleMonitorMirror", "Port Mirroring")
{
    auto* top = new QWidget(this);
    top->setObjectName("m_TopPanel");
    m_DestTx = new QComboBox(top);
    m_DestTx->setObjectName("m_DestTx");
    m_DestRx = new QComboBox(top);
    m_DestRx->setObjectName("m_DestRx");
    QLabel* destTxLabel = NewLabel("m_DestTxLabel", "Destination &TX Port:", m_DestTx, top);
    QLabel* destRxLabel = NewLabel("m_DestRxLabel", "Destination &RX Port:", m_DestRx, top);
    auto* topGrid = new QGridLayout(top);
    topGrid->addWidget(destTxLabel, 0, 0);
    topGrid->addWidget(m_DestTx, 0, 1);
    topGrid->addWidget(destRxLabel, 1, 0);
    topGrid->addWidget(m_DestRx, 1, 1);
    topGrid->setColumnStretch(2, 1);

    m_ListView = new RecordList::TRecordListView(this, "m_ListView");

    Pages::ShowGridLines(m_ListView);
    m_Rows = new RecordList::TRecordListModel<TRow>(
        m_ListView,
        {RecordList::TextColumn<TRow>("Port No.", 64, [](const TRow& r) { return Pages::PortCaption(r.port + 1); }),
         SourceColumn("Source TX", &TRow::tx), SourceColumn("Source RX", &TRow::rx)});
    m_ListView->SetModel(m_Rows);
    // Keeps the set column widths instead of stretching the last column over the rest.
    m_ListView->header()->setStretchLastSection(false);

    auto* bottom = new QWidget(this);
    bottom->setObjectName("m_BottomPanel");
    m_SrcTx = NewCheck("m_SrcTx", QString(), bottom);
    m_SrcRx = NewCheck("m_SrcRx", QString(), bottom);
    m_SrcTxLabel = NewLabel("m_SrcTxLabel", "Source TX:", m_SrcTx, bottom);
    m_SrcRxLabel = NewLabel("m_SrcRxLabel", "Source RX:", m_SrcRx, bottom);
    m_Apply = NewButton("m_Apply", "&Apply", "RC_BITMAP_16X16_ACCEPT", bottom);
    m_Clear = NewButton("m_Clear", "&Clear", "RC_BITMAP_16X16_CLEAR", bottom);
    MakeDefaultButton(m_Apply);
    auto* bottomGrid = new QGridLayout(bottom);
    bottomGrid->addWidget(m_SrcTxLabel, 0, 0);
    bottomGrid->addWidget(m_SrcTx, 0, 1);
    bottomGrid->addWidget(m_SrcRxLabel, 0, 2);
    bottomGrid->addWidget(m_SrcRx, 0, 3);
    bottomGrid->addWidget(m_Clear, 0, 5);
    bottomGrid->addWidget(m_Apply, 0, 6);
    bottomGrid->setColumnStretch(4, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(top);
    layout->addWidget(m_ListView, 1);
    layout->addWidget(bottom);
    AddInputs({destTxLabel, m_DestTx, destRxLabel, m_DestRx, m_ListView, m_Clear});
    AddWriteInputs({m_Apply});
    AddGet<Vesk::TSessionMonitorMirrorGet>(Vesk::kCmdMonitorMirrorGet);

    // The editor ties the check boxes and their labels to the selected row and calls
    // EventOnListViewSelectItem to load them.
    m_RowEditor = new Pages::TRowEditor(m_ListView, {m_SrcTxLabel, m_SrcTx, m_SrcRxLabel, m_SrcRx},
                                        [this](int row) { EventOnListViewSelectItem(row); });
    // After the list has stepped the column (its own handler comes first).
    connect(m_ListView->header(), &QHeaderView::sectionClicked, this, [this] { m_RowEditor->Load(); });
    // clicked is not emitted by setChecked, so loading the boxes from a row does not write back
    // into the model.
    connect(m_SrcTx, &QCheckBox::clicked, this, [this] { EventOnSrcTxClick(); });
    connect(m_SrcRx, &QCheckBox::clicked, this, [this] { EventOnSrcRxClick(); });
    connect(m_Clear, &QPushButton::clicked, this, [this] { EventOnClearClick(); });
    connect(m_Apply, &QPushButton::clicked, this, [this] { EventOnApplyClick(); });
}

void TModuleMonitorMirror::Fill(Vesk::TDevice* target)
{
    m_Rows->Clear();
    m_DestTx->clear();
    m_DestRx->clear();
    if (!target)
        return;
    const auto* mirror = Vesk::PeekProperty<Vesk::TPropertyMonitorMirror>(target);
    const bool valid = mirror && mirror->valid;
    // The masks hold 32 ports.
    const int ports = std::clamp(target->GetPortNum(), 0, Pages::kMaxPorts);
    std::vector<TRow> rows;
    for (int i = 0; i < ports; ++i) {
        // Bit i of each mask marks port i, shown as port i + 1: a sourceTx of 0x5 marks the first
        // and third rows. Without a valid read every mark is 0.
        const Vesk::u8 tx = valid && ((mirror->sourceTx >> i) & 1u) ? 1 : 0;
        const Vesk::u8 rx = valid && ((mirror->sourceRx >> i) & 1u) ? 1 : 0;
        rows.push_back({i, tx, rx});
        m_DestTx->addItem(Pages::PortCaption(i + 1));
        m_DestRx->addItem(Pages::PortCaption(i + 1));
    }
    m_Rows->SetRows(std::move(rows));
    // A destination beyond the model's ports is shown by its number and goes
    // back as read.
    const auto item = [ports](QComboBox* combo, Vesk::i32 port) {
        if (port >= 0 && port < ports)
            return port;
        combo->addItem(Pages::PortCaption(port + 1));
        return combo->count() - 1;
    };
    // With no ports and no read, no item is chosen; with a read, the read destination's item is
    // chosen; otherwise the first item is. With 8 ports and a destinationTx of 10, an item for
    // port 11 is appended at index 8 and chosen.
    m_DestTx->setCurrentIndex(ports == 0 && !valid ? -1 : valid ? item(m_DestTx, mirror->destinationTx) : 0);
    m_DestRx->setCurrentIndex(ports == 0 && !valid ? -1 : valid ? item(m_DestRx, mirror->destinationRx) : 0);
    // Kept for Apply, which sends these back when the appended item is chosen.
    m_ReadDestRx = valid ? mirror->destinationRx : 0;
    m_ReadDestTx = valid ? mirror->destinationTx : 0;
    SetReadComplete(valid);
}

void TModuleMonitorMirror::EventOnListViewSelectItem(int row)
{
    if (row < 0)
        return;
    m_SrcTx->setChecked(m_Rows->At(row).tx != 0);
    m_SrcRx->setChecked(m_Rows->At(row).rx != 0);
}

void TModuleMonitorMirror::EventOnSrcTxClick()
{
    // Row() is negative with no row selected, and then the box changes nothing.
    if (const int row = m_RowEditor->Row(); row >= 0)
        m_Rows->SetValueAt(row, kColumnTx, m_SrcTx->isChecked() ? 1 : 0);
}

void TModuleMonitorMirror::EventOnSrcRxClick()
{
    if (const int row = m_RowEditor->Row(); row >= 0)
        m_Rows->SetValueAt(row, kColumnRx, m_SrcRx->isChecked() ? 1 : 0);
}

void TModuleMonitorMirror::EventOnClearClick()
{
    // Only the rows change; the destinations stay and nothing is sent until Apply. Load then shows
    // the cleared marks for the selected row.
    m_Rows->EditAll([](TRow& r) { r.tx = r.rx = 0; });
    m_RowEditor->Load();
}

// The destinations and the source marks of the rows go to every selected
// switch; source bits of ports without a row are not shown, so each switch
// sends its own as read (a switch whose settings were not read gets nothing).
// A switch with more ports than the shown one keeps its own marks of the
// ports beyond; one whose model lacks a port the block names gets nothing.
void TModuleMonitorMirror::EventOnApplyClick()
{
    if (!WriteAllowed())
        return;
    // An item added for a destination beyond the ports stands for it as read.
    const auto port = [](const QComboBox* combo, Vesk::i32 read, int ports) {
        // With no item chosen, the first item is used.
        const int item = std::max(0, combo->currentIndex());
        // Items are added in port order, so an index below the row count is the port itself. The
        // one item appended for an out-of-range destination sits at index ports and sends the read
        // value instead: with 8 ports and a read of 10, index 8 sends 10.
        return static_cast<Vesk::u8>(item < ports ? item : read);
    };
    const int ports = m_Rows->Rows();
    Vesk::TMonitorMirrorRecord shown;
    shown.destinationRx = port(m_DestRx, m_ReadDestRx, ports);
    shown.destinationTx = port(m_DestTx, m_ReadDestTx, ports);
    Vesk::u32 listed = 0;
    for (const TRow& r : m_Rows->Records()) {
        // listed marks every port that has a row, whether marked or not.
        listed |= 1u << r.port;
        if (r.rx)
            shown.sourceRx |= 1u << r.port;
        if (r.tx)
            shown.sourceTx |= 1u << r.port;
    }
    Pages::TNamedPorts named;
    named.Add(shown.destinationRx);
    named.Add(shown.destinationTx);
    // Every port the block names, the destinations and the marked sources, is checked against each
    // switch's model.
    named.AddMask(shown.sourceRx | shown.sourceTx);
    SendOwnOfModel<Vesk::TPropertyMonitorMirror>(
        [&](const Vesk::TDevice* device) { return named.LackedBy(device); },
        [&](const Vesk::TPropertyMonitorMirror& own, Vesk::TDevice*) -> Pages::TWriteFor {
            Vesk::TMonitorMirrorRecord record = shown;
            // With 8 rows, listed is 0xFF, so an own sourceRx of 0x300 adds bits 8 and 9 and
            // leaves the first eight as shown.
            record.sourceRx |= own.sourceRx & ~listed;
            record.sourceTx |= own.sourceTx & ~listed;
            return Pages::WriteOf<Vesk::TSessionMonitorMirrorSet>(record);
        });
}
