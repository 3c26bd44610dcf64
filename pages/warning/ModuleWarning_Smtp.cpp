#include "pages/warning/ModuleWarning_Smtp.h"

#include "pages/common/AddressText.h"
#include "pages/common/HeadRowsSend.h"

#include "protocol/VeskAddress.h"
#include "protocol/VeskProperty.h"
#include "protocol/VeskSecret.h"
#include "protocol/features/VeskWarningSmtp.h"

#include <QGridLayout>

namespace {

// A recipient of 65 characters or more does not fit its 64-byte field.
constexpr int kLongestRecipient = 64;
const QString kAddressTooLong = QStringLiteral("E-mail address too long!");

} // namespace

TModuleWarningSmtp::TModuleWarningSmtp(const TPageContext& context) : TPage(context, "TModuleWarningSmtp", "SMTP Settings")
{
    m_Mode = new QComboBox(this);
    m_Mode->setObjectName("m_Mode");
    m_Mode->addItems({"Disable", "Enable"});
    m_Address = NewEdit("m_Address", nullptr, 15);
    m_Sender = NewEdit("m_Sender");
    m_Subject = NewEdit("m_Subject");
    m_Account = NewEdit("m_Account", nullptr, 15);
    m_Password = NewPasswordEdit("m_Password");
    m_Password->setMaxLength(15);
    m_Confirm = NewPasswordEdit("m_Confirm");
    m_Confirm->setMaxLength(15);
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
    m_Mode->setCurrentIndex(0);
    m_Address->setText("0.0.0.0");
    m_Sender->clear();
    m_Subject->clear();
    m_Account->clear();
    // The confirmation goes too: no typed password outlives a fill.
    WipePasswords();
    m_Recipients->clear();
    m_Target = target != nullptr;
    if (target) {
        m_RecipientNum = std::max(target->GetSmtpRecipientNum(), 0);
        const auto* smtp = Vesk::PeekProperty<Vesk::TPropertyWarningSmtp>(target);
        if (smtp && smtp->valid) {
            m_Mode->setCurrentIndex(smtp->enabled ? 1 : 0);
            m_Address->setText(Pages::DottedIp(smtp->server));
            m_Sender->setText(QString::fromStdString(smtp->sender));
            m_Subject->setText(QString::fromStdString(smtp->subject));
            m_Account->setText(QString::fromStdString(smtp->account));
            QStringList lines;
            for (std::size_t i = 0; i < smtp->recipients.size() && i < static_cast<std::size_t>(m_RecipientNum); ++i)
                if (!smtp->recipients[i].empty())
                    lines << QString::fromStdString(smtp->recipients[i]);
            m_Recipients->setPlainText(lines.join('\n'));
        }
    }
    EventOnModeChange();
}

void TModuleWarningSmtp::EventOnModeChange()
{
    const bool on = ModeOn();
    for (QWidget* w : std::initializer_list<QWidget*>{m_Label[2], m_Label[3], m_Label[4], m_Label[5], m_Address, m_Sender,
                                                      m_Subject, m_Account, m_Label[8], m_Recipients, m_Label[9]})
        w->setEnabled(on);
    const bool password = on && !m_Account->text().isEmpty();
    for (QWidget* w : std::initializer_list<QWidget*>{m_Label[6], m_Password, m_Label[7], m_Confirm})
        w->setEnabled(password);
    if (on)
        EventOnAddressChange();
    else
        m_Apply->setEnabled(m_Target);
}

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
// other fields hold. Without a target device (the page emptied when it is
// left or its device went away) there is nothing to apply.
void TModuleWarningSmtp::EventOnSenderChange()
{
    if (!ModeOn()) {
        m_Apply->setEnabled(m_Target);
        return;
    }
    const qsizetype lines = RecipientLines().size();
    const bool account = m_Account->text().isEmpty() ||
                         (!m_Password->text().isEmpty() && m_Confirm->text().toUtf8() == m_Password->text().toUtf8());
    m_Apply->setEnabled(m_Target && Vesk::IsValidHostIp(m_ServerAddr) && !m_Sender->text().isEmpty() &&
                        !m_Subject->text().isEmpty() && account && lines >= 1 && lines <= m_RecipientNum);
}

void TModuleWarningSmtp::EventOnApplyClick()
{
    const QStringList lines = RecipientLines();
    for (const QString& line : lines)
        if (line.toUtf8().size() > kLongestRecipient) {
            Message(kAddressTooLong);
            return;
        }
    if (m_RecipientNum <= 0)
        return;
    Vesk::TWarningSmtpRecord head;
    head.enabled = ModeOn() ? 1 : 0;
    head.server = m_ServerAddr;
    head.sender = m_Sender->text().toStdString();
    head.subject = m_Subject->text().toStdString();
    head.account = m_Account->text().toStdString();
    head.password = m_Password->text().toStdString();
    // One slot per recipient of the model: lines beyond them are left out
    // (Apply is refused for them while the mode is on).
    std::vector<std::string> recipients(static_cast<std::size_t>(m_RecipientNum));
    for (qsizetype i = 0; i < lines.size() && i < m_RecipientNum; ++i)
        recipients[static_cast<std::size_t>(i)] = lines[i].toStdString();
    Pages::SendHeadRowsToSelected<Vesk::TSessionWarningSmtpSet>(Shell(), head, recipients.data(), m_RecipientNum);
    Vesk::WipeText(head.password);
    WipePasswords();
}
