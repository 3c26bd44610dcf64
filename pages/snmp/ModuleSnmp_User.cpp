/*
 * Lists the target switch's SNMPv3 users and whether each has authentication and privacy, and adds
 * or deletes one user on every selected switch. Passwords must be typed each time. The rows carry
 * only flags, and the password edits are emptied on row selection, after each send and on
 * deactivation. Each row keeps the name both as shown and as the switch's bytes: Add sends the
 * typed name, Delete the listed bytes. A change in any of the three edits reruns the check, which
 * turns both buttons on whenever a user name is typed.
 */
#include "pages/snmp/ModuleSnmp_User.h"

#include "pages/common/DeviceText.h"
#include "pages/common/PageMessages.h"

#include "protocol/VeskSecret.h"
#include "protocol/features/VeskSnmpUser.h"

#include <QGridLayout>
#include <QLabel>

namespace {

using TRow = TSnmpUserRow;

QString EnabledText(bool on) { return on ? "Enabled" : "Disabled"; }

// The byte limit applied to each of the three edits.
constexpr int kFieldBytes = 32;

} // namespace

TModuleSnmpUser::TModuleSnmpUser(const TPageContext& context)
    : TSnmpTablePage(
          context, "TModuleSnmpUser", "SNMPv3 User", 32,
          {RecordList::TextColumn<TRow>("User Name", 160, [](const TRow& r) { return r.name; }),
           RecordList::TextColumn<TRow>("Auth Password", 84,
                                        [](const TRow& r) { return EnabledText(r.authentication); }),
           RecordList::TextColumn<TRow>("Privacy Password", 100, [](const TRow& r) { return EnabledText(r.privacy); })},
          RecordList::TSortRule::WholeList)
{
    QWidget* b = m_BottomPanel;
    // Each text travels in a field of 32 bytes.
    m_Username = NewEdit("m_Username", b);
    Pages::LimitBytes(m_Username, kFieldBytes);
    m_Auth = NewPasswordEdit("m_Auth", b);
    Pages::LimitBytes(m_Auth, kFieldBytes);
    m_Privacy = NewPasswordEdit("m_Privacy", b);
    Pages::LimitBytes(m_Privacy, kFieldBytes);
    QLabel* l1 = NewLabel("m_UsernameLabel", "User &Name:", m_Username, b);
    QLabel* l2 = NewLabel("m_AuthLabel", "A&uth Password:", m_Auth, b);
    QLabel* l3 = NewLabel("m_PrivacyLabel", "&Privacy Password:", m_Privacy, b);
    auto* grid = new QGridLayout(b);
    grid->addWidget(l1, 0, 0);
    grid->addWidget(m_Username, 0, 1);
    grid->addWidget(l2, 1, 0);
    grid->addWidget(m_Auth, 1, 1);
    grid->addWidget(l3, 2, 0);
    grid->addWidget(m_Privacy, 2, 1);
    grid->addWidget(m_Add, 0, 2);
    grid->addWidget(m_Delete, 1, 2);
    grid->setColumnStretch(1, 1);
    AddInputs({l1, l2, l3, m_Username, m_Auth, m_Privacy});
    AddGet<Vesk::TSessionSnmpUserGet>(Vesk::kCmdSnmpUserGet);
    // The password edits are wired to the same handler, though only the user name decides the
    // buttons.
    for (QLineEdit* edit : {m_Username, m_Auth, m_Privacy})
        connect(edit, &QLineEdit::textChanged, this, [this] { EventOnUsernameChange(); });
    EnableButtons(false);
}

bool TModuleSnmpUser::Deactivate(bool force)
{
    // The passwords are wiped before the base class clears the rows.
    WipePasswords();
    return TSnmpTablePage::Deactivate(force);
}

void TModuleSnmpUser::WipePasswords()
{
    m_Auth->clear();
    m_Privacy->clear();
}

void TModuleSnmpUser::Fill(Vesk::TDevice* target)
{
    // Without a valid list the page shows it empty, without a message.
    FillRows<Vesk::TPropertySnmpUser>(target, [](const Vesk::TPropertySnmpUserEntry& e) {
        // Any non-zero flag counts as set; the name is kept as a QString for matching and as raw
        // bytes for Delete.
        return TRow{0, QString::fromStdString(e.name), e.authentication != 0, e.privacy != 0, e.name};
    });
    // Fill does not clear the user name edit, so with a target the buttons follow whatever it
    // still holds; without a target they are off.
    if (target)
        EventOnUsernameChange();
    else
        EnableButtons(false);
}

void TModuleSnmpUser::EventOnUsernameChange() { EnableButtons(!m_Username->text().isEmpty()); }

void TModuleSnmpUser::OnRowSelected(const TRow& row)
{
    m_Username->setText(row.name);
    // Passwords are never listed, so selecting a row empties them instead of leaving earlier ones
    // in place.
    WipePasswords();
    EventOnUsernameChange();
}

void TModuleSnmpUser::Send(bool add, const std::string& name)
{
    Vesk::TSnmpUserRecord record;
    record.name = name;
    // An empty password edit sends an empty password.
    record.authPassword = m_Auth->text().toStdString();
    record.privPassword = m_Privacy->text().toStdString();
    if (add)
        SendToSelected<Vesk::TSessionSnmpUserAdd>(record);
    else
        SendToSelected<Vesk::TSessionSnmpUserDel>(record);
    // Each session took its own copy and wipes it once sent; this one and
    // the typed ones go now.
    Vesk::WipeText(record.authPassword);
    Vesk::WipeText(record.privPassword);
    WipePasswords();
}

void TModuleSnmpUser::EventOnAddClick()
{
    // Add refuses a name that is already listed, matched exactly.
    if (FindItem(m_Username->text()) >= 0)
        return Message(Pages::kEntryExists);
    Send(true, Pages::EditText(m_Username));
}

void TModuleSnmpUser::EventOnDeleteClick()
{
    const int at = FindItem(m_Username->text());
    if (at < 0)
        return Message(Pages::kEntryNotFound);
    const TRow& row = m_Rows->At(at);
    // A password is asked for only where the listed row shows that kind as set: a user with
    // authentication but no privacy needs only the Auth Password.
    if (row.authentication && m_Auth->text().isEmpty())
        return Message("Auth Password needed!");
    if (row.privacy && m_Privacy->text().isEmpty())
        return Message("Privacy Password needed!");
    // The listed user as the switch named it: a name that is not UTF-8
    // would not go back as it came from the edit.
    Send(false, row.nameBytes);
}
