/*
 * Builds the 802.1x page: a protocol combo that enables or disables a RADIUS server group and a
 * timer group. The groups are filled from the device's read property or from defaults, and Apply
 * sends them to every selected switch. Fill records the values it put into the eight number boxes.
 * ShownRecord sends a box's read value back while the box still shows what Fill put there, so a
 * value that had to be clamped for display is not cut. The shared key lives only in the masked
 * edit. It is wiped on Fill, on Deactivate and after Apply, and after Apply read-complete stays
 * cleared until the switch is read again.
 */
#include "pages/security/ModuleSecurity_8021X.h"

#include "pages/common/AddressText.h"
#include "pages/security/RadiusKeySetting.h"

#include "protocol/VeskAddress.h"
#include "protocol/VeskProperty.h"
#include "protocol/VeskSecret.h"
#include "protocol/features/VeskSecurity8021x.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>

#include <algorithm>

namespace {

using Pages::DottedIp;

} // namespace

TModuleSecurity8021x::TModuleSecurity8021x(const TPageContext& context)
    : TPage(context, "TModuleSecurity8021x", "802.1x")
{
    // Makes a named spin box with the given range, owned by the page.
    const auto spin = [this](const char* name, int low, int high) {
        auto* box = new QSpinBox(this);
        box->setObjectName(name);
        box->setRange(low, high);
        return box;
    };
    m_Protocol = new QComboBox(this);
    m_Protocol->setObjectName("m_Protocol");
    m_Protocol->addItems({"Disable", "Enable"});
    m_ServerIp = NewEdit("m_ServerIp", nullptr, 15);
    m_ServerPort = spin("m_ServerPort", 1, 65535);
    m_AccountingPort = spin("m_AccountingPort", 1, 65535);
    // Both texts travel in 32-byte fields: the limit is in bytes of UTF-8.
    m_SharedKey = NewPasswordEdit("m_SharedKey");
    // The limit counts UTF-8 bytes, so a key of non-ASCII characters fits fewer characters than
    // 32.
    Pages::LimitBytes(m_SharedKey, static_cast<int>(Vesk::kRadiusTextWidth));
    m_NasId = NewEdit("m_NasId");
    m_NasText = std::make_unique<Pages::TDeviceText>(m_NasId, static_cast<int>(Vesk::kRadiusTextWidth));
    m_Quiet = spin("m_Quiet", 0, 65535);
    m_TX = spin("m_TX", 0, 65535);
    m_Supplicant = spin("m_Supplicant", 1, 300);
    m_ServerTimeout = spin("m_ServerTimeout", 1, 300);
    m_MaxRequest = spin("m_MaxRequest", 1, 10);
    // The upper bound of 999999 is also the cap Fill puts on the re-auth period it shows.
    m_ReAuth = spin("m_ReAuth", 1, 999999);
    m_Apply = NewButton("m_Apply", "&Apply", "RC_BITMAP_16X16_ACCEPT");
    MakeDefaultButton(m_Apply);

    QLabel* protocolLabel = NewLabel("m_Label1", "802.1&x Protocol:", m_Protocol);
    QLabel* serverHeading = NewLabel("m_Label13", "Radius Server Settings:", nullptr);
    QLabel* advancedHeading = NewLabel("m_Label14", "Advanced Settings:", nullptr);
    for (QLabel* heading : {serverHeading, advancedHeading}) {
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
    }
    auto* grid = new QGridLayout(this);
    grid->addWidget(protocolLabel, 0, 0);
    grid->addWidget(m_Protocol, 0, 1);
    grid->addWidget(serverHeading, 1, 0, 1, 2);
    grid->addWidget(advancedHeading, 1, 2, 1, 2);
    // The settings list starts with the two headings and the loop below adds each label and field.
    // The protocol combo and its label are not in it, so turning the protocol off never disables
    // them.
    m_Settings = {serverHeading, advancedHeading};
    // Each entry is a field, its label's object name, its caption, its grid row and its label
    // column; the field goes one column right of its label. Server fields use column 0, advanced
    // fields column 2.
    const std::tuple<QWidget*, const char*, const char*, int, int> fields[] = {
        {m_ServerIp, "m_Label2", "Radius Server &IP:", 2, 0},
        {m_ServerPort, "m_Label3", "Server &Port:", 3, 0},
        {m_AccountingPort, "m_Label4", "A&ccounting Port:", 4, 0},
        {m_SharedKey, "m_Label5", "Shared &Key:", 5, 0},
        {m_NasId, "m_Label6", "&NAS Identifier:", 6, 0},
        {m_Quiet, "m_Label7", "&Quiet Period:", 2, 2},
        {m_TX, "m_Label8", "&TX Period:", 3, 2},
        {m_Supplicant, "m_Label9", "S&upplicant Timeout:", 4, 2},
        {m_ServerTimeout, "m_Label10", "Server Time&out:", 5, 2},
        {m_MaxRequest, "m_Label11", "&Max Requests:", 6, 2},
        {m_ReAuth, "m_Label12", "&Re-Auth Period:", 7, 2},
    };
    for (const auto& [field, labelName, caption, row, column] : fields) {
        QLabel* label = NewLabel(labelName, caption, field);
        grid->addWidget(label, row, column);
        grid->addWidget(field, row, column + 1);
        m_Settings.insert(m_Settings.end(), {label, field});
    }
    grid->addWidget(m_Apply, 8, 3, Qt::AlignRight);
    grid->setRowStretch(9, 1);
    grid->setColumnStretch(4, 1);

    // This order is the index order ShownRecord uses: 0 server port through 7 re-auth period.
    m_Numbers = {m_ServerPort, m_AccountingPort, m_Quiet, m_TX, m_Supplicant, m_ServerTimeout, m_MaxRequest, m_ReAuth};
    AddInputs({protocolLabel, m_Protocol});
    AddWriteInputs({m_Apply});
    AddGet<Vesk::TSessionSecurity8021xGet>(Vesk::kCmdSecurity8021xGet);
    connect(m_Protocol, &QComboBox::currentIndexChanged, this, [this] { EventOnProtocolChange(); });
    // All three edits feed one check, because Apply needs a host IP, a key and a NAS identifier
    // together.
    for (QLineEdit* edit : {m_ServerIp, m_SharedKey, m_NasId})
        connect(edit, &QLineEdit::textChanged, this, [this] { EventOnServerIpChange(); });
    // The filter catches focus leaving the IP edit, so the text can be rewritten in dotted form.
    m_ServerIp->installEventFilter(this);
    connect(m_Apply, &QPushButton::clicked, this, [this] { EventOnApplyClick(); });
}

bool TModuleSecurity8021x::eventFilter(QObject* watched, QEvent* event)
{
    // The event is not swallowed: it still goes on to TPage's filter.
    if (watched == m_ServerIp && event->type() == QEvent::FocusOut)
        EventOnServerIpExit();
    return TPage::eventFilter(watched, event);
}

void TModuleSecurity8021x::Fill(Vesk::TDevice* target)
{
    // Reset before reading, so with no target the page shows the protocol off and no key, while
    // the other fields keep what they showed.
    m_Protocol->setCurrentIndex(0);
    WipeKey();
    if (target) {
        const auto* radius = Vesk::PeekProperty<Vesk::TPropertySecurity8021x>(target);
        SetReadComplete(radius && radius->valid);
        if (radius && radius->valid) {
            m_Protocol->setCurrentIndex(radius->enabled ? 1 : 0);
            m_ServerIp->setText(DottedIp(radius->serverIp));
            m_ServerPort->setValue(static_cast<int>(radius->serverPort));
            m_AccountingPort->setValue(static_cast<int>(radius->accountingPort));
            m_SharedKey->setText(QString::fromStdString(radius->sharedKey));
            m_NasText->Show(radius->nasIdentifier);
            m_Quiet->setValue(static_cast<int>(radius->quietPeriod));
            m_TX->setValue(static_cast<int>(radius->txPeriod));
            m_Supplicant->setValue(static_cast<int>(radius->supplicantTimeout));
            m_ServerTimeout->setValue(static_cast<int>(radius->serverTimeout));
            m_MaxRequest->setValue(static_cast<int>(radius->maxRequests));
            // The cap comes before the cast to int: a u32 above INT_MAX would otherwise turn
            // negative.
            m_ReAuth->setValue(static_cast<int>(std::min<Vesk::u32>(radius->reauthPeriod, 999999)));
        } else {
            // Defaults for a switch without a valid read, including the standard RADIUS
            // authentication and accounting ports.
            m_ServerIp->setText("0.0.0.0");
            m_ServerPort->setValue(1812);
            m_AccountingPort->setValue(1813);
            m_SharedKey->setText(Pages::DefaultRadiusSharedKey());
            m_NasText->Show("NAS_L2_SWITCH");
            m_Quiet->setValue(60);
            m_TX->setValue(30);
            m_Supplicant->setValue(30);
            m_ServerTimeout->setValue(30);
            m_MaxRequest->setValue(2);
            m_ReAuth->setValue(3600);
        }
    }
    // With the flag clear, ShownRecord sends the read key rather than the edit's text until the
    // operator types into it.
    m_SharedKey->setModified(false);
    // These snapshots are what ShownRecord compares each box against.
    for (std::size_t i = 0; i < m_Numbers.size(); ++i)
        m_ShownNumbers[i] = m_Numbers[i]->value();
    // Sets the enabled state of the settings and of Apply for the protocol just shown.
    EventOnProtocolChange();
}

bool TModuleSecurity8021x::Deactivate(bool force)
{
    // The key does not stay in the page while another page is shown.
    WipeKey();
    return TPage::Deactivate(force);
}

void TModuleSecurity8021x::WipeKey() { m_SharedKey->clear(); }

void TModuleSecurity8021x::EventOnProtocolChange()
{
    const bool on = m_Protocol->currentIndex() == 1;
    for (QWidget* w : m_Settings)
        w->setEnabled(on);
    // With the protocol on, Apply needs valid server settings; turning it off needs only write
    // permission, whatever the server fields hold.
    if (on)
        EventOnServerIpChange();
    else
        m_Apply->setEnabled(WriteAllowed());
}

void TModuleSecurity8021x::EventOnServerIpChange()
{
    // Parsed on every keystroke; both ShownRecord and the focus-out rewrite use this value.
    m_ServerAddress = Pages::TypedIp(m_ServerIp);
    m_Apply->setEnabled(WriteAllowed() && Vesk::IsValidHostIp(m_ServerAddress) && !m_SharedKey->text().isEmpty() &&
                        !m_NasId->text().isEmpty());
}

// Shows the value as parsed, so the edit matches what Apply would send.
void TModuleSecurity8021x::EventOnServerIpExit() { m_ServerIp->setText(DottedIp(m_ServerAddress)); }

Vesk::TSecurity8021xRecord TModuleSecurity8021x::ShownRecord(const Vesk::TPropertySecurity8021x& read) const
{
    // A number the operator left as shown goes as the switch shown holds it:
    // a value beyond its spin box's range is not cut.
    const auto number = [this](std::size_t i, Vesk::u32 asRead) {
        // Example: a switch reads a re-auth period of 1500000, which the box shows as 999999. If
        // the box is left alone, 1500000 goes back; if the operator types 5000, 5000 goes.
        const int value = m_Numbers[i]->value();
        return value != m_ShownNumbers[i] ? static_cast<Vesk::u32>(value) : asRead;
    };
    Vesk::TSecurity8021xRecord record;
    record.enabled = m_Protocol->currentIndex() == 1 ? 1 : 0;
    record.serverIp = m_ServerAddress;
    record.serverPort = static_cast<Vesk::u16>(number(0, read.serverPort));
    record.accountingPort = static_cast<Vesk::u16>(number(1, read.accountingPort));
    // After Fill the edit holds the read key with the modified flag clear, so the read bytes are
    // sent unless the operator typed a new key.
    record.sharedKey = m_SharedKey->isModified() ? Pages::EditText(m_SharedKey) : read.sharedKey;
    record.nasIdentifier = m_NasText->Bytes();
    record.quietPeriod = static_cast<Vesk::u16>(number(2, read.quietPeriod));
    record.txPeriod = static_cast<Vesk::u16>(number(3, read.txPeriod));
    record.supplicantTimeout = static_cast<Vesk::u16>(number(4, read.supplicantTimeout));
    record.serverTimeout = static_cast<Vesk::u16>(number(5, read.serverTimeout));
    record.maxRequests = static_cast<Vesk::u8>(number(6, read.maxRequests));
    record.reauthPeriod = number(7, read.reauthPeriod);
    return record;
}

void TModuleSecurity8021x::EventOnApplyClick()
{
    // The guard again: Return reaches Apply whatever the button shows.
    const bool on = m_Protocol->currentIndex() == 1;
    // With the protocol off, only write permission is checked, matching what EventOnProtocolChange
    // asks of the button.
    if (!WriteAllowed() ||
        (on && !(Vesk::IsValidHostIp(m_ServerAddress) && !m_SharedKey->text().isEmpty() && !m_NasId->text().isEmpty())))
        return;
    // Without a valid read of the shown switch nothing is sent, since ShownRecord needs the read
    // values.
    const auto* read = Pages::ValidProperty<Vesk::TPropertySecurity8021x>(TargetDevice());
    if (!read)
        return;
    // Every field is shown: the same record goes to every selected switch.
    Vesk::TSecurity8021xRecord record = ShownRecord(*read);
    SendToSelected<Vesk::TSessionSecurity8021xSet>(record);
    // The page's copies of the secret go as soon as they have been handed
    // over. Until the switch is read again the page has no key to send:
    // another Apply would send the emptied edit.
    Vesk::WipeText(record.sharedKey);
    WipeKey();
    SetReadComplete(false);
    // The key edit is now empty, so with the protocol on Apply turns disabled until the switch is
    // read again.
    EventOnProtocolChange();
}
