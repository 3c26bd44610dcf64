// "SMTP Settings": the e-mail alerting of every selected device: on or off,
// mail server, sender, subject, account and password, recipients. The
// password is only ever sent: the device never reports it, the page keeps no
// copy once it is sent, and it is never logged or shown.
#pragma once

#include "pages/common/DeviceText.h"
#include "pages/common/Page.h"

#include "protocol/features/VeskWarningSmtp.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

class TModuleWarningSmtp final : public Pages::TPage {
public:
    explicit TModuleWarningSmtp(const TPageContext& context);

    bool Deactivate(bool force) override;

    void EventOnModeChange();
    void EventOnAddressChange();
    void EventOnAddressExit();
    void EventOnSenderChange();
    void EventOnAccountChange();
    void EventOnApplyClick();

protected:
    void Fill(Vesk::TDevice* target) override;

private:
    bool ModeOn() const { return m_Mode->currentIndex() == 1; }
    QStringList RecipientLines() const;
    // Empties the password edits.
    void WipePasswords();
    // Apply follows the page's checks while the target's read is in.
    void SetApplyEnabled(bool on);
    // The record every selected switch receives, and its recipient slots.
    Vesk::TWarningSmtpRecord Record() const;
    std::vector<std::string> Recipients() const;

    QComboBox* m_Mode;
    QLineEdit* m_Address;
    QLineEdit* m_Sender;
    QLineEdit* m_Subject;
    QLineEdit* m_Account;
    QLineEdit* m_Password;
    QLineEdit* m_Confirm;
    QPlainTextEdit* m_Recipients;
    QLabel* m_Label[10] = {};
    QPushButton* m_Apply;
    Pages::TDeviceText m_SenderText;
    Pages::TDeviceText m_SubjectText;
    Pages::TDeviceText m_AccountText;

    Vesk::u32 m_ServerAddr = 0; // host order
    int m_RecipientNum = 0;
    // The target's settings as read (empty without a read): what goes back
    // where the page cannot show it exactly.
    Vesk::TPropertyWarningSmtp m_Read;
};
