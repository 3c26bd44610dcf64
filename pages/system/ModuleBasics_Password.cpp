/*
 * Collects a new admin username and password, with a confirmation, and sends them to the selected
 * devices. Every edit rechecks whether Apply may be used. Fill empties the fields, and both
 * Deactivate and a send clear the two password fields, so the typed password does not stay on the
 * page.
 */
#include "pages/system/ModuleBasics_Password.h"

#include "pages/common/DeviceText.h"

#include "protocol/features/VeskBasicsPassword.h"

#include <QGridLayout>
#include <QLabel>

namespace {
// Byte size of each text field in the record.
constexpr int kField = 16;
} // namespace

TModuleBasicsPassword::TModuleBasicsPassword(const TPageContext& context)
    : TPage(context, "TModuleBasicsPassword", "Admin Password")
{
    m_Username = NewEdit("m_Username");
    m_Password = NewPasswordEdit("m_Password");
    m_Confirm = NewPasswordEdit("m_Confirm");
    // Each text travels in a 16-byte field: longer typing is refused rather
    // than cut on the way.
    for (QLineEdit* edit : {m_Username, m_Password, m_Confirm})
        Pages::LimitBytes(edit, kField);
    QLabel* l1 = NewLabel("m_Label1", "New &Username:", m_Username);
    QLabel* l2 = NewLabel("m_Label2", "New &Password:", m_Password);
    QLabel* l3 = NewLabel("m_Label3", "&Confirm Password:", m_Confirm);
    m_Apply = NewButton("m_Apply", "&Apply", "RC_BITMAP_16X16_ACCEPT");
    MakeDefaultButton(m_Apply);
    auto* grid = new QGridLayout(this);
    grid->addWidget(l1, 0, 0);
    grid->addWidget(m_Username, 0, 1);
    grid->addWidget(l2, 1, 0);
    grid->addWidget(m_Password, 1, 1);
    grid->addWidget(l3, 2, 0);
    grid->addWidget(m_Confirm, 2, 1);
    grid->addWidget(m_Apply, 3, 1, Qt::AlignLeft);
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(2, 1);
    AddInputs({l1, l2, l3, m_Username, m_Password, m_Confirm});
    for (QLineEdit* edit : {m_Username, m_Password, m_Confirm})
        connect(edit, &QLineEdit::textChanged, this, [this] { EventOnUsernameChange(); });
    connect(m_Apply, &QPushButton::clicked, this, [this] { EventOnApplyClick(); });
}

bool TModuleBasicsPassword::Deactivate(bool force)
{
    // Leaving the page clears the typed password.
    WipeSecrets();
    return TPage::Deactivate(force);
}

void TModuleBasicsPassword::WipeSecrets()
{
    for (QLineEdit* edit : {m_Password, m_Confirm})
        edit->clear();
}

void TModuleBasicsPassword::Fill(Vesk::TDevice* target)
{
    m_Username->clear();
    WipeSecrets();
    // With a target, the check runs on the emptied fields; without one, Apply is simply disabled.
    if (target)
        EventOnUsernameChange();
    else
        m_Apply->setEnabled(false);
}

void TModuleBasicsPassword::EventOnUsernameChange()
{
    // Apply needs a username, a password, and a confirmation equal to the password byte for byte
    // in UTF-8. An empty confirmation never passes, because the password must be non-empty.
    m_Apply->setEnabled(!m_Username->text().isEmpty() && !m_Password->text().isEmpty() &&
                        m_Confirm->text().toUtf8() == m_Password->text().toUtf8());
}

void TModuleBasicsPassword::EventOnApplyClick()
{
    // The record copies the texts into 16-byte fields; the session wipes its
    // copy when it ends.
    if (!m_Apply->isEnabled() || !TargetDevice())
        return;
    // Reaching this point needs Apply enabled and a target device.
    Vesk::TBasicsPasswordRecord record{Pages::EditText(m_Username), Pages::EditText(m_Password)};
    SendToSelected<Vesk::TSessionBasicsPassword>(record);
    // Only the record's password is zeroed here; the username is left as it is.
    std::fill(record.password.begin(), record.password.end(), '\0');
    // Sent: the typed password does not stay in the page.
    WipeSecrets();
}
