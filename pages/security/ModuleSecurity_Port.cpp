/*
 * Lists the port/MAC bindings of the target device and adds or deletes one binding on every
 * selected device. Entering the page starts a read chain at the port names, and Passes hands each
 * reply to PortTableChain with the bindings get. The fill needs valid bindings, port names and a
 * non-empty port configuration. It offers every configured port, each item carrying its port
 * number as data, and names each binding from the same names. Editing the MAC or changing the port
 * checks again whether that exact pair is bound. Selecting a row copies its pair into the editors.
 */
#include "pages/security/ModuleSecurity_Port.h"

#include "pages/common/GridLines.h"
#include "pages/common/RowEditor.h"
#include "pages/common/AddressEdits.h"
#include "pages/security/PortTableChain.h"

#include "protocol/VeskProperty.h"
#include "protocol/features/VeskPortName.h"
#include "protocol/features/VeskSecurityPort.h"

#include <QGridLayout>
#include <QLabel>

namespace {

using TBinding = TModuleSecurityPort::TBinding;

} // namespace

TModuleSecurityPort::TModuleSecurityPort(const TPageContext& context)
    : TPage(context, "TModuleSecurityPort", "Port Security")
{
    m_List = new RecordList::TRecordListView(this, "m_List");
    Pages::ShowGridLines(m_List);
    m_Rows = new RecordList::TRecordListModel<TBinding>(
        m_List,
        {RecordList::TextColumn<TBinding>("Port No.", 120, [](const TBinding& b) { return b.portName; }),
         RecordList::TextColumn<TBinding>("MAC Address", 140,
                                          [](const TBinding& b) { return AddressEdits::MacText(b.mac); })},
        RecordList::TSortRule::PerColumn);
    m_List->SetModel(m_Rows);
    m_MAC = NewEdit("m_MAC");
    AddressEdits::SetUpMacEdit(m_MAC, 12, true);
    m_Port = new QComboBox(this);
    m_Port->setObjectName("m_Port");
    QLabel* l1 = NewLabel("m_Label1", "&MAC Address:", m_MAC);
    QLabel* l2 = NewLabel("m_Label2", "&Port No.:", m_Port);
    m_Add = NewButton("m_Add", "&Add", "RC_BITMAP_16X16_ADD");
    m_Delete = NewButton("m_Delete", "&Delete", "RC_BITMAP_16X16_REMOVE");
    auto* grid = new QGridLayout(this);
    grid->addWidget(m_List, 0, 0, 1, 7);
    grid->addWidget(l1, 1, 0);
    grid->addWidget(m_MAC, 1, 1);
    grid->addWidget(l2, 1, 2);
    grid->addWidget(m_Port, 1, 3);
    grid->addWidget(m_Add, 1, 4);
    grid->addWidget(m_Delete, 1, 5);
    grid->setColumnStretch(6, 1);
    grid->setRowStretch(0, 1);
    AddInputs({m_List, l1, m_MAC, l2, m_Port});
    AddWriteInputs({m_Add, m_Delete});
    new Pages::TRowEditor(m_List, [this](int row) { EventOnListSelectItem(row); });
    connect(m_MAC, &QLineEdit::textChanged, this, [this] { EventOnMacChange(); });
    // A binding is a port and an address: another port may make another binding.
    connect(m_Port, &QComboBox::currentIndexChanged, this, [this] { EventOnMacChange(); });
    connect(m_Add, &QPushButton::clicked, this, [this] { EventOnAddClick(); });
    connect(m_Delete, &QPushButton::clicked, this, [this] { EventOnDeleteClick(); });
}

// Entering the page starts the read chain at the port names; Refresh All
// reads the bindings alone and names them from what is held.
int TModuleSecurityPort::Refresh(bool flag)
{
    return flag ? QuerySelected<Vesk::TSessionPortNameGet>() : QuerySelected<Vesk::TSessionSecurityPortGet>();
}

bool TModuleSecurityPort::Deactivate(bool force)
{
    // Leaving the page empties both the list and the port choice.
    m_Rows->Clear();
    m_Port->clear();
    return TPage::Deactivate(force);
}

bool TModuleSecurityPort::Passes(Vesk::TDevice* device, Vesk::u16 code)
{
    return PortTableChain::Passes<Vesk::TSessionSecurityPortGet>(
        device, code, ReportStatus(), Vesk::kCmdSecurityPortGet, false, [&] { return IsTargetDevice(device); });
}

void TModuleSecurityPort::Fill(Vesk::TDevice* target)
{
    {
        // m_MAC is not blocked, so its clear may run EventOnMacChange; the two buttons are turned
        // off just below in any case.
        const QSignalBlocker quietList(m_List->selectionModel());
        const QSignalBlocker quietPorts(m_Port);
        m_Rows->Clear();
        m_Port->clear();
        m_MAC->clear();
    }
    m_Add->setEnabled(false);
    m_Delete->setEnabled(false);
    if (!target)
        return;
    const auto* bindings = Vesk::PeekProperty<Vesk::TPropertySecurityPort>(target);
    const std::vector<std::string>* names = AddressEdits::PortNames(target);
    const std::vector<Vesk::u32> configured = AddressEdits::ConfiguredPorts(target);
    // If any of the four pieces is missing, the page stays empty and the read is not marked
    // complete.
    if (!bindings || !bindings->valid || !names || configured.empty())
        return;
    SetReadComplete(true);
    {
        const QSignalBlocker quietPorts(m_Port);
        // Every configured port is offered by name. Its port number is stored as item data, which
        // ChosenPort reads.
        for (Vesk::u32 port : configured)
            m_Port->addItem(AddressEdits::PortName(*names, port), port);
        // The index change is blocked here, so the check runs once, after the rows are set.
        m_Port->setCurrentIndex(0);
    }
    std::vector<TBinding> rows;
    for (const Vesk::TPropertySecurityPortEntry& entry : bindings->entries)
        rows.push_back({entry.port, AddressEdits::PortName(*names, entry.port), entry.mac});
    m_Rows->SetRows(std::move(rows));
    // With an empty address neither button is on.
    EventOnMacChange();
}

// The number comes from the item data, not from the combo box index.
int TModuleSecurityPort::ChosenPort() const { return m_Port->currentIndex() >= 0 ? m_Port->currentData().toInt() : -1; }

int TModuleSecurityPort::FindPortMacItem(Vesk::u32 port, const QString& address) const
{
    for (int row = 0; row < m_Rows->Rows(); ++row)
        if (m_Rows->At(row).port == port && AddressEdits::MacText(m_Rows->At(row).mac) == address)
            return row;
    return -1;
}

void TModuleSecurityPort::EventOnMacChange()
{
    const std::optional<Vesk::TMacAddr> mac = AddressEdits::ParseMac(m_MAC->text());
    // Without a port chosen there is no binding to add.
    const int port = ChosenPort();
    if (!mac) {
        m_Add->setEnabled(false);
        m_Delete->setEnabled(false);
        return;
    }
    m_Mac = *mac;
    // Both port and address must match. The same address on another port counts as unbound, so Add
    // can be on for it.
    const bool bound = port >= 0 && FindPortMacItem(static_cast<Vesk::u32>(port), AddressEdits::MacText(m_Mac)) >= 0;
    m_Add->setEnabled(port >= 0 && !bound && WriteAllowed());
    m_Delete->setEnabled(bound && WriteAllowed());
}

void TModuleSecurityPort::EventOnListSelectItem(int row)
{
    // Without a selected row the editors keep what was typed.
    if (row < 0)
        return;
    const TBinding& binding = m_Rows->At(row);
    {
        const QSignalBlocker quiet(m_Port);
        // findData gives -1 for a port that is not offered. That leaves no port chosen, which
        // keeps Add off.
        m_Port->setCurrentIndex(m_Port->findData(binding.port));
    }
    m_MAC->setText(AddressEdits::MacDigits(binding.mac));
    EventOnMacChange();
}

void TModuleSecurityPort::EventOnAddClick()
{
    const int port = ChosenPort();
    // Add sends the chosen port number together with m_Mac.
    if (port < 0 || !WriteAllowed())
        return;
    SendToSelected<Vesk::TSessionSecurityPortAdd>(
        Vesk::TPropertySecurityPortEntry{static_cast<Vesk::u32>(port), m_Mac});
}

// The delete request carries the address alone; the chosen port is not sent.
void TModuleSecurityPort::EventOnDeleteClick() { SendToSelected<Vesk::TSessionSecurityPortDel>(m_Mac); }
