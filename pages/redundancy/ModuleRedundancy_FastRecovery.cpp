/*
 * Shows fast recovery on or off, and a list with one row per port holding that port's priority.
 * Selecting a row lets the priority box edit it, and a click on the Priority header sets every row
 * to the same next value. Fill rebuilds the priority box and the rows from the target's read.
 * Apply refuses any nonzero priority that two ports share, then sends the list to each switch
 * SendEach visits whose port count matches the number of rows.
 */
#include "pages/redundancy/ModuleRedundancy_FastRecovery.h"

#include "pages/common/GridLines.h"
#include "pages/common/PageHelpers.h"
#include "pages/common/RowEditor.h"
#include "pages/common/PortRows.h"

#include "protocol/VeskProperty.h"
#include "protocol/features/VeskRedundancyFastRecovery.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using TRow = TFastRecoveryRow;

QString PriorityText(int value)
{
    // 0 reads "Not Included", and any other value is two digits, so 3 gives "Priority.03".
    return value == 0 ? QStringLiteral("Not Included") : QString::asprintf("Priority.%02d", value);
}

} // namespace

TModuleRedundancyFastRecovery::TModuleRedundancyFastRecovery(const TPageContext& context)
    : TPage(context, "TModuleRedundancyFastRecovery", "Fast Recovery Mode")
{
    m_Active = NewCheck("m_Active", "A&ctive");
    m_ListView = new RecordList::TRecordListView(this, "m_List");
    Pages::ShowGridLines(m_ListView);
    m_List = new RecordList::TRecordListModel<TRow>(
        m_ListView,
        {RecordList::TextColumn<TRow>("Port", 80, [](const TRow& r) { return Pages::PortCaption(r.port + 1); }),
         RecordList::TextColumn<TRow>("Priority", 120, [](const TRow& r) { return PriorityText(r.priority); })});
    m_ListView->SetModel(m_List);
    m_ListView->header()->setSectionsClickable(true);
    m_Priority = new QComboBox(this);
    m_Priority->setObjectName("m_Priority");
    m_PriorityLabel = NewLabel("m_PriorityLabel", "&Priority:", m_Priority);
    m_Apply = NewButton("m_Apply", "&Apply", "RC_BITMAP_16X16_ACCEPT");
    MakeDefaultButton(m_Apply);

    auto* bottom = new QGridLayout;
    bottom->addWidget(m_PriorityLabel, 0, 0);
    bottom->addWidget(m_Priority, 0, 1);
    bottom->addWidget(m_Apply, 0, 3);
    bottom->setColumnStretch(2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_Active);
    layout->addWidget(m_ListView, 1);
    layout->addLayout(bottom);

    AddInputs({m_Active});
    AddWriteInputs({m_Apply});
    AddGet<Vesk::TSessionRedundancyFastRecoveryGet>(Vesk::kCmdRedundancyFastRecoveryGet);
    connect(m_Active, &QCheckBox::clicked, this, [this] { EventOnActiveClick(); });
    m_RowEditor = new Pages::TRowEditor(m_ListView, [this](int) { EventOnListSelectItem(); });
    connect(m_ListView->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { EventOnListColumnClick(column); });
    connect(m_Priority, &QComboBox::currentIndexChanged, this, [this] { EventOnPriorityChange(); });
    connect(m_Apply, &QPushButton::clicked, this, [this] { EventOnApplyClick(); });
    // Sets the priority box's enabled state to match the current selection before any fill.
    EventOnListSelectItem();
}

void TModuleRedundancyFastRecovery::Fill(Vesk::TDevice* target)
{
    hide();
    m_Active->setChecked(false);
    // Disables the list and clears its selection before the rows are rebuilt.
    EventOnActiveClick();
    m_List->Clear();
    if (!target)
        return;
    const int ports = target->GetPortNum();
    {
        // Blocks the box's signals, so that clearing and refilling it cannot fire
        // EventOnPriorityChange and overwrite the selected row.
        const QSignalBlocker hold(m_Priority);
        m_Priority->clear();
        // Items run from 0 to the port count, so an item's index equals the priority value.
        // Example: 8 ports give 9 items.
        for (int value = 0; value <= ports; ++value)
            m_Priority->addItem(PriorityText(value));
    }
    const auto* fr = Vesk::PeekProperty<Vesk::TPropertyRedundancyFastRecovery>(target);
    const bool valid = fr && fr->valid;
    SetReadComplete(valid);
    std::vector<TRow> rows;
    for (int port = 0; port < ports; ++port) {
        const auto index = static_cast<std::size_t>(port);
        // Ports without a valid read, or past the read's entries, start as "Not Included".
        rows.push_back({port, valid && index < fr->entries.size() ? static_cast<int>(fr->entries[index]) : 0});
    }
    m_List->SetRows(std::move(rows));
    // Keeps the raw on/off byte, so that Apply can send it back unchanged.
    m_ReadActive = valid ? fr->active : 0;
    if (valid && fr->active) {
        m_Active->setChecked(true);
        EventOnActiveClick();
    }
    m_FilledActive = m_Active->isChecked();
}

void TModuleRedundancyFastRecovery::EventOnActiveClick()
{
    const bool on = m_Active->isChecked();
    m_ListView->setEnabled(on);
    // Clears the selection when turned off, so the priority box is disabled again.
    if (!on)
        m_ListView->SetCurrentRow(-1);
    EventOnListSelectItem();
}

int TModuleRedundancyFastRecovery::SelectedRow() const { return m_RowEditor->Row(); }

void TModuleRedundancyFastRecovery::EventOnListSelectItem()
{
    const int row = SelectedRow();
    m_PriorityLabel->setEnabled(row >= 0);
    m_Priority->setEnabled(row >= 0);
    if (row >= 0)
        m_Priority->setCurrentIndex(m_List->At(row).priority);
}

void TModuleRedundancyFastRecovery::EventOnPriorityChange()
{
    const int row = SelectedRow();
    if (row >= 0 && m_Priority->currentIndex() >= 0)
        m_List->Edit(row, [this](TRow& r) { r.priority = m_Priority->currentIndex(); });
}

void TModuleRedundancyFastRecovery::EventOnListColumnClick(int column)
{
    if (column != 1 || m_List->Rows() == 0 || m_Priority->count() == 0)
        return;
    // The next value comes from row 0 and wraps around the box. Example: 8 ports give 9 items, and
    // row 0 at 8 moves everyone to 0.
    const int next = (m_List->At(0).priority + 1) % m_Priority->count();
    m_List->EditAll([next](TRow& r) { r.priority = next; });
    EventOnListSelectItem();
}

namespace {

// The first priority two ports share, or 0.
int DuplicatedPriority(const std::vector<Vesk::u8>& priorities)
{
    // Zeros are skipped, and each nonzero value is searched for after itself. Example: {0,2,0,2}
    // returns 2.
    for (auto it = priorities.begin(); it != priorities.end(); ++it)
        if (*it != 0 && std::find(it + 1, priorities.end(), *it) != priorities.end())
            return *it;
    return 0;
}

} // namespace

// Every selected switch gets the priorities and the on/off as shown, checked
// once; the on/off byte goes back as the target's read until the operator
// clicks it. A switch of another port count gets nothing.
void TModuleRedundancyFastRecovery::EventOnApplyClick()
{
    if (!WriteAllowed())
        return;
    std::vector<Vesk::u8> priorities;
    for (const TRow& row : m_List->Records())
        priorities.push_back(static_cast<Vesk::u8>(row.priority));
    if (const int duplicated = DuplicatedPriority(priorities)) {
        Message(QString::asprintf("Duplicated priority %d", duplicated));
        return;
    }
    Vesk::TRedundancyFastRecoveryRecord head;
    const bool active = m_Active->isChecked();
    // The byte read from the switch goes back unless the checkbox now differs from how the fill
    // left it. Example: read byte 5, checkbox left as filled, and 5 is sent.
    head.active = active != m_FilledActive ? (active ? 1 : 0) : m_ReadActive;
    const int count = static_cast<int>(priorities.size());
    SendEach([&](Vesk::TDevice* device) -> Pages::TWriteFor {
        // The rows describe the shown target's ports, so a switch with another port count is left
        // out.
        if (device->GetPortNum() != count)
            return Pages::LeaveOut(Pages::kLeftOtherPortCount);
        return Pages::WriteOf<Vesk::TSessionRedundancyFastRecoverySet>(head, priorities.data(), count);
    });
}
