/*
 * Shows the target device's MAC blacklist in a one-column list, and adds or deletes the address
 * typed in the edit on every selected device. The fill empties the list and puts the device's
 * entries back only when its property was read as valid. Each change of the typed text parses it
 * again, stores the result in m_Mac, and sets the two buttons by whether that address is already
 * listed. Clicking a row copies its address into the edit and runs the same check. Add and Delete
 * both send m_Mac as it was last parsed.
 */
#include "pages/security/ModuleSecurity_Mac.h"

#include "pages/common/AddressEdits.h"
#include "pages/common/RowEditor.h"

#include "protocol/VeskProperty.h"
#include "protocol/features/VeskSecurityMac.h"

#include <QGridLayout>
#include <QItemSelectionModel>

TModuleSecurityMac::TModuleSecurityMac(const TPageContext& context) : TPage(context, "TModuleSecurityMac", "MAC Blacklist")
{
    m_List = new RecordList::TRecordListView(this, "m_List");
    m_Rows = new RecordList::TRecordListModel<Vesk::TMacAddr>(
        m_List, {RecordList::TextColumn<Vesk::TMacAddr>("", 0, AddressEdits::MacText)});
    m_List->SetModel(m_Rows);
    m_List->setHeaderHidden(true);
    m_MAC = NewEdit("m_MAC");
    AddressEdits::SetUpMacEdit(m_MAC, 12, false);
    QLabel* label = NewLabel("m_Label1", "&MAC Address:", m_MAC);
    m_Add = NewButton("m_Add", "&Add", "RC_BITMAP_16X16_ADD");
    m_Delete = NewButton("m_Delete", "&Delete", "RC_BITMAP_16X16_REMOVE");
    auto* grid = new QGridLayout(this);
    grid->addWidget(m_List, 0, 0, 1, 5);
    grid->addWidget(label, 1, 0);
    grid->addWidget(m_MAC, 1, 1);
    grid->addWidget(m_Add, 1, 2);
    grid->addWidget(m_Delete, 1, 3);
    grid->setColumnStretch(4, 1);
    grid->setRowStretch(0, 1);
    AddInputs({m_List, label, m_MAC});
    AddWriteInputs({m_Add, m_Delete});
    AddGet<Vesk::TSessionSecurityMacGet>(Vesk::kCmdSecurityMacGet);
    new Pages::TRowEditor(m_List, [this](int row) { EventOnListClick(row); });
    connect(m_MAC, &QLineEdit::textChanged, this, [this] { EventOnMacChange(); });
    connect(m_Add, &QPushButton::clicked, this, [this] { EventOnAddClick(); });
    connect(m_Delete, &QPushButton::clicked, this, [this] { EventOnDeleteClick(); });
    // Sets the buttons for the edit's starting text before any fill has run.
    EventOnMacChange();
}

bool TModuleSecurityMac::Deactivate(bool force)
{
    m_Rows->Clear();
    return TPage::Deactivate(force);
}

void TModuleSecurityMac::Fill(Vesk::TDevice* target)
{
    {
        // Selection signals are blocked during the clear, so the emptied selection reaches no
        // listener.
        const QSignalBlocker quiet(m_List->selectionModel());
        m_Rows->Clear();
    }
    const auto* list = target ? Vesk::PeekProperty<Vesk::TPropertySecurityMac>(target) : nullptr;
    // The read counts as complete only for a valid property; with no target, or an invalid list,
    // the list stays empty.
    SetReadComplete(list && list->valid);
    m_MAC->clear();
    EventOnMacChange();
    if (list && list->valid)
        m_Rows->SetRows(list->entries);
}

void TModuleSecurityMac::EventOnMacChange()
{
    const std::optional<Vesk::TMacAddr> mac = AddressEdits::ParseMac(m_MAC->text());
    if (!mac) {
        m_Add->setEnabled(false);
        m_Delete->setEnabled(false);
        return;
    }
    m_Mac = *mac;
    // FindLast gives -1 when no row equals m_Mac. The result decides which one of the two buttons
    // may be on, and WriteAllowed can still turn both off.
    const bool listed = m_Rows->FindLast([this](const Vesk::TMacAddr& row) { return row == m_Mac; }) >= 0;
    m_Add->setEnabled(!listed && WriteAllowed());
    m_Delete->setEnabled(listed && WriteAllowed());
}

void TModuleSecurityMac::EventOnListClick(int row)
{
    // A negative row empties the edit; any other row writes its address as plain digits, the form
    // the edit parses.
    m_MAC->setText(row >= 0 ? AddressEdits::MacDigits(m_Rows->At(row)) : QString());
    EventOnMacChange();
}

// Sends m_Mac, the last address that parsed, rather than the edit's text; the buttons are turned
// off whenever that text fails to parse.
void TModuleSecurityMac::EventOnAddClick() { SendToSelected<Vesk::TSessionSecurityMacAdd>(m_Mac); }

void TModuleSecurityMac::EventOnDeleteClick() { SendToSelected<Vesk::TSessionSecurityMacDel>(m_Mac); }
