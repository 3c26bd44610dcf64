/*
 * Shows a switch's IP security settings and edits its list of allowed management addresses before
 * writing them back. Fill resets every widget, then loads the mode, the interface mask and the
 * addresses from the target's read property, listing entries up to the first zero one and keeping
 * how many it listed. Add and Delete change only the list on screen, and the mode and the typed
 * address decide which of them is enabled. Apply builds a write block from what Shown reports, the
 * read property and the slot count, and sends it through SendEach.
 */
#include "pages/security/ModuleSecurity_IP.h"

#include "pages/common/AddressText.h"
#include "pages/common/PageMessages.h"
#include "pages/security/SecureIpPage.h"

#include "protocol/VeskAddress.h"
#include "protocol/VeskProperty.h"

#include <QEvent>
#include <QGridLayout>

#include <algorithm>

namespace {

using Pages::DottedIp;

// The mask bits of the three management interfaces.
constexpr Vesk::u32 kListedBits = 7;

} // namespace

TModuleSecurityIP::TModuleSecurityIP(const TPageContext& context) : TPage(context, "TModuleSecurityIP", "IP Security")
{
    m_Mode = new QComboBox(this);
    m_Mode->setObjectName("m_Mode");
    m_Mode->addItems({"Disable", "Enable"});
    QLabel* modeLabel = NewLabel("m_Label1", "&Mode:", m_Mode);
    m_Management =
        Pages::NewManagementList(this, {"Enable Web Management", "Enable Telnet Management", "Enable SNMP Management"});
    m_SecureIPs = new QListWidget(this);
    m_SecureIPs->setObjectName("m_SecureIPs");
    m_Label2 = NewLabel("m_Label2", "Secure &IP List:", m_SecureIPs);
    m_Address = NewEdit("m_Address", nullptr, 15);
    m_Label3 = NewLabel("m_Label3", "&IP Address:", m_Address);
    m_Add = NewButton("m_Add", "Add", "RC_BITMAP_16X16_ADD");
    m_Delete = NewButton("m_Delete", "&Delete", "RC_BITMAP_16X16_REMOVE");
    m_Apply = NewButton("m_Apply", "&Apply", "RC_BITMAP_16X16_ACCEPT");
    MakeDefaultButton(m_Apply);

    auto* grid = new QGridLayout(this);
    grid->addWidget(modeLabel, 0, 0);
    grid->addWidget(m_Mode, 0, 1);
    grid->addWidget(m_Management, 1, 1, 1, 3);
    grid->addWidget(m_Label2, 2, 0, Qt::AlignTop);
    grid->addWidget(m_SecureIPs, 2, 1, 1, 3);
    grid->addWidget(m_Label3, 3, 0);
    grid->addWidget(m_Address, 3, 1);
    grid->addWidget(m_Add, 3, 2);
    grid->addWidget(m_Delete, 3, 3);
    grid->addWidget(m_Apply, 4, 3);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(4, 1);

    AddInputs({modeLabel, m_Mode});
    AddWriteInputs({m_Apply});
    AddGet<Vesk::TSessionSecurityIpGet>(Vesk::kCmdSecurityIpGet);
    connect(m_Mode, &QComboBox::currentIndexChanged, this, [this] { EventOnModeChange(); });
    connect(m_SecureIPs, &QListWidget::itemClicked, this, [this] { EventOnListClick(); });
    connect(m_Address, &QLineEdit::textChanged, this, [this] { EventOnAddressChange(); });
    // With this filter, eventFilter rewrites the field in dotted form when it loses focus.
    m_Address->installEventFilter(this);
    connect(m_Add, &QPushButton::clicked, this, [this] { EventOnAddClick(); });
    connect(m_Delete, &QPushButton::clicked, this, [this] { EventOnDeleteClick(); });
    connect(m_Apply, &QPushButton::clicked, this, [this] { EventOnApplyClick(); });
}

bool TModuleSecurityIP::Deactivate(bool force)
{
    m_SecureIPs->clear();
    return TPage::Deactivate(force);
}

bool TModuleSecurityIP::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_Address && event->type() == QEvent::FocusOut)
        EventOnAddressExit();
    return TPage::eventFilter(watched, event);
}

void TModuleSecurityIP::Fill(Vesk::TDevice* target)
{
    // Defaults come first, so a null target or an invalid read leaves Disable, no interfaces and
    // an empty list.
    m_Mode->setCurrentIndex(0);
    Pages::ShowManagementMask(m_Management, 0);
    m_SecureIPs->clear();
    m_SlotCount = target ? target->GetSecureIpNum() : 0;
    const auto* secure = target ? Vesk::PeekProperty<Vesk::TPropertySecurityIp>(target) : nullptr;
    SetReadComplete(secure && secure->valid);
    if (secure && secure->valid) {
        m_Mode->setCurrentIndex(secure->enabled ? 1 : 0);
        Pages::ShowManagementMask(m_Management, secure->managementMask & kListedBits);
        for (const Vesk::u32 address : secure->entries) {
            // A zero entry ends the list, so addresses stored after it are not shown.
            if (address == 0)
                break;
            m_SecureIPs->addItem(DottedIp(address));
        }
    }
    // Shown uses this count to tell how many device slots the list first stood for.
    m_FilledCount = m_SecureIPs->count();
    // Called directly because setCurrentIndex emits nothing when the index stays the same, yet the
    // enabled state must still follow the mode.
    EventOnModeChange();
}

Pages::TSecureIpShown TModuleSecurityIP::Shown() const
{
    // The list shows the slots up to the first empty one, which shows as
    // its end; a slot past that is not shown. The list as it is now stands
    // for those slots and for any it has grown into.
    const int listed = m_SecureIPs->count();
    // Example: with 8 slots, 3 listed by Fill and one since deleted, listed is 2 and covered is
    // min(8, max(4, 2)) = 4, so the third and fourth addresses go out as 0; with 8 filled and 8
    // listed, covered stays 8.
    const int covered = std::min(m_SlotCount, std::max(m_FilledCount + 1, listed));
    Pages::TSecureIpShown shown{m_Mode->currentIndex() == 1, Pages::ManagementMask(m_Management), kListedBits, {}};
    for (int i = 0; i < covered; ++i)
        shown.addresses.push_back(i < listed ? Pages::ParseIp(m_SecureIPs->item(i)->text()) : 0);
    return shown;
}

void TModuleSecurityIP::EventOnModeChange()
{
    // Disable greys out the interfaces, the list and the address field, and turns Add and Delete
    // off whatever the typed address is.
    const bool on = m_Mode->currentIndex() == 1;
    for (QWidget* w : std::initializer_list<QWidget*>{m_Management, m_Label2, m_SecureIPs, m_Label3, m_Address})
        w->setEnabled(on);
    if (on) {
        EventOnAddressChange();
    } else {
        m_Add->setEnabled(false);
        m_Delete->setEnabled(false);
    }
}

void TModuleSecurityIP::EventOnAddressChange()
{
    m_TypedAddress = Pages::TypedIp(m_Address);
    // Delete needs only a valid host address; Add also needs a free slot, so with 8 slots and 8
    // listed only Delete is on.
    const bool valid = Vesk::IsValidHostIp(m_TypedAddress);
    m_Delete->setEnabled(valid);
    m_Add->setEnabled(valid && m_SecureIPs->count() < m_SlotCount);
}

// The field is replaced by the dotted form of what it parsed to.
void TModuleSecurityIP::EventOnAddressExit() { m_Address->setText(DottedIp(m_TypedAddress)); }

void TModuleSecurityIP::EventOnListClick()
{
    const QListWidgetItem* item = m_SecureIPs->currentItem();
    m_Address->setText(item && item->isSelected() ? item->text() : QString());
    EventOnAddressChange();
}

void TModuleSecurityIP::EventOnAddClick()
{
    const QString text = m_Address->text();
    // The duplicate check compares the field's text exactly with the listed texts.
    if (!m_SecureIPs->findItems(text, Qt::MatchExactly).isEmpty()) {
        Message(Pages::kEntryExists);
        return;
    }
    m_SecureIPs->addItem(text);
    if (m_SecureIPs->count() >= m_SlotCount)
        m_Add->setEnabled(false);
}

void TModuleSecurityIP::EventOnDeleteClick()
{
    const QList<QListWidgetItem*> found = m_SecureIPs->findItems(m_Address->text(), Qt::MatchExactly);
    if (found.isEmpty()) {
        Message(Pages::kEntryNotFound);
        return;
    }
    delete found.front();
    // Removing an item frees a slot, so Add is turned back on.
    m_Add->setEnabled(true);
}

void TModuleSecurityIP::EventOnApplyClick()
{
    if (!WriteAllowed())
        return;
    // Without the target's valid read property, the base the block is built on, nothing is sent.
    const auto* read = Pages::ValidProperty<Vesk::TPropertySecurityIp>(TargetDevice());
    if (!read)
        return;
    const Pages::TSecureIpBlock block = Pages::SecureIpBlock(Shown(), *read, m_SlotCount);
    SendEach([&](Vesk::TDevice* device) { return Pages::SecureIpWrite(block, device); });
}
