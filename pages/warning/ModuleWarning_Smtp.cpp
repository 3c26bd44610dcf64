#include "pages/warning/ModuleWarning_Smtp.h"

#include "pages/common/AddressText.h"
#include "pages/common/KeptChoice.h"
#include "pages/common/ValidProperty.h"

#include "protocol/VeskAddress.h"
#include "protocol/VeskSecret.h"

#include <QGridLayout>

namespace {

// A recipient longer than 64 bytes of UTF-8 does not fit its field.
constexpr int kLongestRecipient = static_cast<int>(Vesk::kSmtpTextWidth);
const QString kAddressTooLong = QStringLiteral("E-mail address too long!");
constexpr int kTextBytes = static_cast<int>(Vesk::kSmtpTextWidth);
constexpr int kPasswordBytes = static_cast<int>(Vesk::kSmtpPasswordWidth);
// The record has one slot per recipient of the target's model.
const QString kLeftOtherRecipients = QStringLiteral("its model has another number of recipients");

} // namespace

// The texts are limited to the bytes of their wire fields, and a read text
// goes back as it came unless the operator edits it.
TModuleWarningSmtp::TModuleWarningSmtp(const TPageContext& context)
    : TPage(context, "TModuleWarningSmtp", "SMTP Settings"), m_SenderText(NewEdit("m_Sender"), kTextBytes),
      m_SubjectText(NewEdit("m_Subject"), kTextBytes), m_AccountText(NewEdit("m_Account"), kTextBytes)
{
    m_Mode = new QComboBox(this);
    m_Mode->setObjectName("m_Mode");
    m_Mode->addItems({"Disable", "Enable"});
    m_Address = NewEdit("m_Address", nullptr, 15);
    m_Sender = m_SenderText.Edit();
    m_Subject = m_SubjectText.Edit();
    m_Account = m_AccountText.Edit();
    m_Password = NewPasswordEdit("m_Password");
    Pages::LimitBytes(m_Password, kPasswordBytes);
    m_Confirm = NewPasswordEdit("m_Confirm");
    Pages::LimitBytes(m_Confirm, kPasswordBytes);
    m_Recipients = new QPlainTextEdit(this);
    m_Recipients->setObjectName("m_Recipients");
    m_Recipients->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_Label[1] = NewLabel("m_Label1", "&Mode:", m_Mode);
    m_Label[2] = NewLabel("m_Label2", "Server &IP Address:", m_Address);
    m_Label[3] = NewLabel("m_Label3", "Sender &E-mail:", m_Sender);
    m_Label[4] = NewLabel("m_Label4", "&Subject:", m_Subject);
    m_Label[5] = NewLabel("m_Label5", "&Account:", m_Account);
    m_Label[6] = NewLabel("m_Label6", "&Password:", m_Password);
    m_Label[7] = NewLabel("m_Label7", "&Confirm Password:", m_Confirm);
    m_Label[8] = NewLabel("m_Label8", "&Recipients' E-mail:", m_Recipients);
    m_Label[9] = NewLabel("m_Label9", "(one line per recipient)", nullptr);
    m_Apply = NewButton("m_Apply", "&Apply", "RC_BITMAP_16X16_ACCEPT");
    MakeDefaultButton(m_Apply);

    auto* grid = new QGridLayout(this);
    QWidget* edits[] = {m_Mode, m_Address, m_Sender, m_Subject, m_Account, m_Password, m_Confirm};
    for (int i = 0; i < 7; ++i) {
        grid->addWidget(m_Label[i + 1], i, 0);
        grid->addWidget(edits[i], i, 1);
    }
    grid->addWidget(m_Label[8], 7, 0, Qt::AlignTop);
    grid->addWidget(m_Recipients, 7, 1);
    grid->addWidget(m_Label[9], 8, 1);
    grid->addWidget(m_Apply, 9, 1, Qt::AlignRight);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(10, 1);
    m_Recipients->setMinimumHeight(90);
    AddInputs({m_Label[1], m_Mode});
    AddWriteInputs({m_Apply});
    AddGet<Vesk::TSessionWarningSmtpGet>(Vesk::kCmdWarningSmtpGet);

    connect(m_Mode, &QComboBox::currentIndexChanged, this, [this] { EventOnModeChange(); });
    connect(m_Address, &QLineEdit::textChanged, this, [this] { EventOnAddressChange(); });
    connect(m_Address, &QLineEdit::editingFinished, this, [this] { EventOnAddressExit(); });
    for (QLineEdit* edit : {m_Sender, m_Subject, m_Password, m_Confirm})
        connect(edit, &QLineEdit::textChanged, this, [this] { EventOnSenderChange(); });
    connect(m_Recipients, &QPlainTextEdit::textChanged, this, [this] { EventOnSenderChange(); });
    connect(m_Account, &QLineEdit::textChanged, this, [this] { EventOnAccountChange(); });
    connect(m_Apply, &QPushButton::clicked, this, [this] { EventOnApplyClick(); });
}

bool TModuleWarningSmtp::Deactivate(bool force)
{
    m_Recipients->clear();
    WipePasswords();
    return TPage::Deactivate(force);
}

void TModuleWarningSmtp::WipePasswords()
{
    m_Password->clear();
    m_Confirm->clear();
}

void TModuleWarningSmtp::Fill(Vesk::TDevice* target)
{
    // The confirmation goes too: no typed password outlives a fill.
    WipePasswords();
    const auto* smtp = Pages::ValidProperty<Vesk::TPropertyWarningSmtp>(target);
    m_Read = smtp ? *smtp : Vesk::TPropertyWarningSmtp{};
    if (target)
        m_RecipientNum = std::max(target->GetSmtpRecipientNum(), 0);
    m_Mode->setCurrentIndex(m_Read.enabled ? 1 : 0);
    m_Address->setText(Pages::DottedIp(m_Read.server));
    m_SenderText.Show(m_Read.sender);
    m_SubjectText.Show(m_Read.subject);
    m_AccountText.Show(m_Read.account);
    QStringList lines;
    for (std::size_t i = 0; i < m_Read.recipients.size() && i < static_cast<std::size_t>(m_RecipientNum); ++i)
        if (!m_Read.recipients[i].empty())
            lines << QString::fromStdString(m_Read.recipients[i]);
    m_Recipients->setPlainText(lines.join('\n'));
    // Only the operator's typing marks the recipients as changed.
    m_Recipients->document()->setModified(false);
    SetReadComplete(smtp != nullptr);
    EventOnModeChange();
}

void TModuleWarningSmtp::EventOnModeChange()
{
    const bool on = ModeOn();
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_Label[2], m_Label[3], m_Label[4], m_Label[5], m_Address, m_Sender, m_Subject,
                                         m_Account, m_Label[8], m_Recipients, m_Label[9]})
        w->setEnabled(on);
    const bool password = on && !m_Account->text().isEmpty();
    for (QWidget* w : std::initializer_list<QWidget*>{m_Label[6], m_Password, m_Label[7], m_Confirm})
        w->setEnabled(password);
    if (on)
        EventOnAddressChange();
    else
        SetApplyEnabled(true);
}

void TModuleWarningSmtp::SetApplyEnabled(bool on) { m_Apply->setEnabled(on && WriteAllowed()); }

void TModuleWarningSmtp::EventOnAddressChange()
{
    m_ServerAddr = Pages::TypedIp(m_Address);
    EventOnSenderChange();
}

void TModuleWarningSmtp::EventOnAddressExit() { m_Address->setText(Pages::DottedIp(m_ServerAddr)); }

void TModuleWarningSmtp::EventOnAccountChange()
{
    const bool password = !m_Account->text().isEmpty();
    for (QWidget* w : std::initializer_list<QWidget*>{m_Label[6], m_Password, m_Label[7], m_Confirm})
        w->setEnabled(password && ModeOn());
    EventOnSenderChange();
}

QStringList TModuleWarningSmtp::RecipientLines() const
{
    const QString text = m_Recipients->toPlainText();
    if (text.isEmpty())
        return {};
    QStringList lines = text.split('\n');
    // A last line break starts no line of its own.
    if (lines.size() > 1 && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

// With the mode off nothing is checked: the device gets mode 0 whatever the
// other fields hold. Without a target device or its read (the page emptied
// when it is left, its device gone, its read failed) nothing is applied.
void TModuleWarningSmtp::EventOnSenderChange()
{
    if (!ModeOn()) {
        SetApplyEnabled(true);
        return;
    }
    const qsizetype lines = RecipientLines().size();
    const bool account = m_Account->text().isEmpty() ||
                         (!m_Password->text().isEmpty() && m_Confirm->text().toUtf8() == m_Password->text().toUtf8());
    SetApplyEnabled(Vesk::IsValidHostIp(m_ServerAddr) && !m_Sender->text().isEmpty() && !m_Subject->text().isEmpty() &&
                    account && lines >= 1 && lines <= m_RecipientNum);
}

// What the page shows: a text as read unless edited, the mode byte as read
// while the list shows it, the password as typed.
Vesk::TWarningSmtpRecord TModuleWarningSmtp::Record() const
{
    Vesk::TWarningSmtpRecord head;
    head.enabled = Pages::KeptFlag(ModeOn(), m_Read.enabled);
    head.server = m_ServerAddr;
    head.sender = m_SenderText.Bytes();
    head.subject = m_SubjectText.Bytes();
    head.account = m_AccountText.Bytes();
    head.password = m_Password->text().toStdString();
    return head;
}

// One slot per recipient of the model: the typed lines once the operator
// changed them (lines beyond the slots are left out; Apply is refused for
// them while the mode is on), else the slots as read, gaps included.
std::vector<std::string> TModuleWarningSmtp::Recipients() const
{
    std::vector<std::string> recipients(static_cast<std::size_t>(m_RecipientNum));
    if (!m_Recipients->document()->isModified()) {
        for (std::size_t i = 0; i < recipients.size() && i < m_Read.recipients.size(); ++i)
            recipients[i] = m_Read.recipients[i];
        return recipients;
    }
    const QStringList lines = RecipientLines();
    for (qsizetype i = 0; i < lines.size() && i < m_RecipientNum; ++i)
        recipients[static_cast<std::size_t>(i)] = lines[i].toStdString();
    return recipients;
}

void TModuleWarningSmtp::EventOnApplyClick()
{
    // Return reaches here too: the checks that keep Apply off hold for it.
    if (!WriteAllowed() || !m_Apply->isEnabled() || m_RecipientNum <= 0)
        return;
    // Typed lines must fit their slots; the slots as read go back as they came.
    if (m_Recipients->document()->isModified())
        for (const QString& line : RecipientLines())
            if (line.toUtf8().size() > kLongestRecipient) {
                Message(kAddressTooLong);
                return;
            }
    for (const Pages::TDeviceText* text : {&m_SenderText, &m_SubjectText, &m_AccountText})
        if (!text->Fits()) {
            text->Edit()->setFocus();
            Message(QString("The text is longer than its field of %1 bytes!").arg(kTextBytes));
            return;
        }
    // The same settings to every switch, the account with the password typed
    // for it; a model with another number of slots cannot take them.
    Vesk::TWarningSmtpRecord head = Record();
    const std::vector<std::string> recipients = Recipients();
    SendEach([&](Vesk::TDevice* device) {
        if (device->GetSmtpRecipientNum() != m_RecipientNum)
            return Pages::LeaveOut(kLeftOtherRecipients);
        return Pages::WriteOf<Vesk::TSessionWarningSmtpSet>(head, recipients.data(), m_RecipientNum);
    });
    Vesk::WipeText(head.password);
    WipePasswords();
}
