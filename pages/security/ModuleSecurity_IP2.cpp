/*
 * Shows a switch's IP security settings with one address field per slot and writes them back
 * through SendEach. Fill loads the mode, the interface mask and each slot's address, shows zero
 * entries as the empty-slot text, and keeps the texts it filled. A field is checked when it loses
 * focus, when the mode turns to Enable, and on Apply if its text changed since the fill; a failed
 * check disables Apply, shows a message and returns the focus to the field. Apply builds the write
 * block from one address per field, up to the model's slot count.
 */
#include "pages/security/ModuleSecurity_IP2.h"

#include "pages/common/AddressText.h"
#include "pages/common/PageMessages.h"
#include "pages/security/SecureIpPage.h"

#include "protocol/VeskAddress.h"
#include "protocol/VeskProperty.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>

namespace {

// A field holding exactly this text passes the check whatever IsValidHostIp says of its address.
const QString kEmptySlot = QStringLiteral("0.0.0.0");

// The mask bits of the two management interfaces.
constexpr Vesk::u32 kListedBits = 3;

using Pages::DottedIp;

} // namespace

TModuleSecurityIP2::TModuleSecurityIP2(const TPageContext& context)
    : TPage(context, "TModuleSecurityIP2", "IP Security")
{
    m_Mode = new QComboBox(this);
    m_Mode->setObjectName("m_Mode");
    m_Mode->addItems({"Disable", "Enable"});
    QLabel* modeLabel = NewLabel("m_Label1", "&Mode:", m_Mode);
    m_Management = Pages::NewManagementList(this, {"Enable HTTP Server", "Enable Telnet Server"});
    // No list to take the focus: the caption has no shortcut.
    m_Label2 = NewLabel("m_Label2", "Secure IP List:", nullptr);
    m_Apply = NewButton("m_Apply", "&Apply", "RC_BITMAP_16X16_ACCEPT");
    MakeDefaultButton(m_Apply);

    auto* grid = new QGridLayout(this);
    grid->addWidget(modeLabel, 0, 0);
    grid->addWidget(m_Mode, 0, 1);
    grid->addWidget(m_Management, 1, 1, 1, 2);
    grid->addWidget(m_Label2, 2, 0, 1, 2);
    // Fields and labels are numbered from 1 in names and captions; field i sits in grid row 3 + i.
    for (int i = 0; i < kFields; ++i) {
        const QByteArray n = QByteArray::number(i + 1);
        QLineEdit* edit = NewEdit(("Edit" + n).constData(), nullptr, 15);
        edit->setText(kEmptySlot);
        edit->installEventFilter(this);
        m_Edits[static_cast<std::size_t>(i)] = edit;
        m_Labels[static_cast<std::size_t>(i)] =
            NewLabel(("Label" + n).constData(), "Security IP" + QString::fromLatin1(n), edit);
        grid->addWidget(m_Labels[static_cast<std::size_t>(i)], 3 + i, 0);
        grid->addWidget(edit, 3 + i, 1);
    }
    grid->addWidget(m_Apply, 3 + kFields, 2, Qt::AlignRight);
    grid->setRowStretch(4 + kFields, 1);
    grid->setColumnStretch(3, 1);

    AddInputs({modeLabel, m_Mode});
    AddWriteInputs({m_Apply});
    AddGet<Vesk::TSessionSecurityIpGet>(Vesk::kCmdSecurityIpGet);
    connect(m_Mode, &QComboBox::currentIndexChanged, this, [this] { EventOnModeChange(); });
    connect(m_Apply, &QPushButton::clicked, this, [this] { EventOnApplyClick(); });
}

bool TModuleSecurityIP2::eventFilter(QObject* watched, QEvent* event)
{
    // Focus lost with the window's activation (another window, or the main
    // window closing while it is torn down) is no edit of the field; Apply
    // checks every field again before it sends.
    if (event->type() == QEvent::FocusOut && !m_Checking &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason)
        for (int i = 0; i < kFields; ++i)
            if (watched == m_Edits[static_cast<std::size_t>(i)])
                EventOnAddressChange(i);
    return TPage::eventFilter(watched, event);
}

void TModuleSecurityIP2::Fill(Vesk::TDevice* target)
{
    // The fields are checked once they hold the device's addresses.
    const QSignalBlocker hold(m_Mode);
    // While the blocker holds, neither this reset nor the device's mode runs EventOnModeChange;
    // the call at the end does.
    m_Mode->setCurrentIndex(0);
    Pages::ShowManagementMask(m_Management, 0);
    // Nothing of the switch shown before stays.
    for (QLineEdit* edit : m_Edits)
        edit->setText(kEmptySlot);
    m_SlotCount = target ? target->GetSecureIpNum() : 0;
    const auto* secure = target ? Vesk::PeekProperty<Vesk::TPropertySecurityIp>(target) : nullptr;
    SetReadComplete(secure && secure->valid);
    if (secure && secure->valid) {
        m_Mode->setCurrentIndex(secure->enabled ? 1 : 0);
        Pages::ShowManagementMask(m_Management, secure->managementMask & kListedBits);
        // Fields past the device's entry count keep the empty-slot text from the reset above.
        for (std::size_t i = 0; i < m_Edits.size() && i < secure->entries.size(); ++i)
            m_Edits[i]->setText(secure->entries[i] ? DottedIp(secure->entries[i]) : kEmptySlot);
    } else if (target) {
        // Only a target without a valid read gets this message; a null target just shows the
        // defaults.
        Message(Pages::kRetrieveFailed);
    }
    // Apply compares against these texts to find the fields changed since the fill.
    for (std::size_t i = 0; i < m_Edits.size(); ++i)
        m_ShownTexts[i] = m_Edits[i]->text();
    EventOnModeChange();
}

Pages::TSecureIpShown TModuleSecurityIP2::Shown() const
{
    Pages::TSecureIpShown shown{m_Mode->currentIndex() == 1, Pages::ManagementMask(m_Management), kListedBits, {}};
    // Fields past the model's slot count are left out: with 4 slots and more fields than that,
    // only the first 4 addresses go into the block.
    for (int i = 0; i < kFields && i < m_SlotCount; ++i)
        shown.addresses.push_back(Pages::TypedIp(m_Edits[static_cast<std::size_t>(i)]));
    return shown;
}

void TModuleSecurityIP2::EventOnModeChange()
{
    const bool on = m_Mode->currentIndex() == 1;
    for (QWidget* w : std::initializer_list<QWidget*>{m_Management, m_Label2})
        w->setEnabled(on);
    for (int i = 0; i < kFields; ++i) {
        m_Labels[static_cast<std::size_t>(i)]->setEnabled(on);
        m_Edits[static_cast<std::size_t>(i)]->setEnabled(on);
    }
    // The first invalid field ends the loop, so one message shows and that field keeps the focus.
    if (on)
        for (int i = 0; i < kFields; ++i)
            if (!EventOnAddressChange(i))
                break;
}

bool TModuleSecurityIP2::EventOnAddressChange(int field)
{
    QLineEdit* edit = m_Edits[static_cast<std::size_t>(field)];
    m_TypedAddress = Pages::TypedIp(edit);
    if (!Vesk::IsValidHostIp(m_TypedAddress) && edit->text() != kEmptySlot) {
        m_Apply->setEnabled(false);
        // While this is set, the FocusOut events that the message or the focus move may cause
        // start no check of their own in eventFilter.
        m_Checking = true;
        Message("Invalid IP address");
        edit->setFocus();
        m_Checking = false;
        return false;
    }
    // A passing field is rewritten in the dotted form of its parsed value; m_TypedAddress keeps
    // the value of the last field checked.
    edit->setText(DottedIp(m_TypedAddress));
    m_Apply->setEnabled(WriteAllowed());
    return true;
}

void TModuleSecurityIP2::EventOnApplyClick()
{
    if (!WriteAllowed())
        return;
    // Every changed field is checked here too: Return reaches Apply while a
    // field still has the focus, before its own check ran.
    for (int i = 0; i < kFields; ++i)
        if (m_Edits[static_cast<std::size_t>(i)]->text() != m_ShownTexts[static_cast<std::size_t>(i)] &&
            !EventOnAddressChange(i))
            return;
    const auto* read = Pages::ValidProperty<Vesk::TPropertySecurityIp>(TargetDevice());
    if (!read)
        return;
    const Pages::TSecureIpBlock block = Pages::SecureIpBlock(Shown(), *read, m_SlotCount);
    SendEach([&](Vesk::TDevice* device) { return Pages::SecureIpWrite(block, device); });
}
