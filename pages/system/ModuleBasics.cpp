/*
 * Logs the operator in to and out of every target device. Login turns the typed user name and
 * password into a 16-byte digest and starts a login session carrying it on each target; Logout
 * starts the same session with sixteen zero bytes. A list shows each target's IP with an icon:
 * SendCredential clears the icons, and OnWizard sets each device's icon again from its logged-in
 * state.
 */
#include "pages/system/ModuleBasics.h"

#include "pages/common/AddressText.h"

#include "platform/qt/Bitmaps.h"

#include "protocol/VeskCommands.h"
#include "protocol/VeskSecret.h"
#include "protocol/features/VeskBasicsSettings.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>

TModuleBasics::TModuleBasics(const TPageContext& context) : TPage(context, "TModuleBasics", "Basics")
{
    m_Username = NewEdit("m_Username");
    m_Password = NewPasswordEdit("m_Password");
    QLabel* userLabel = NewLabel("m_Label1", "User &Name:", m_Username);
    QLabel* passwordLabel = NewLabel("m_Label2", "&Password:", m_Password);
    m_Login = NewButton("m_Login", "&Login", "RC_BITMAP_16X16_LOGIN");
    m_Logout = NewButton("m_Logout", "Log&out", "RC_BITMAP_16X16_LOGOUT");
    MakeDefaultButton(m_Login);
    m_Devices = new RecordList::TRecordListView(this, "m_Devices");
    // A single column shows the dotted IP; the row's MAC is kept for OnWizard to find the row.
    m_Rows = new RecordList::TRecordListModel<TLoginRow>(
        m_Devices,
        {RecordList::TextColumn<TLoginRow>("IP", 0, [](const TLoginRow& r) { return Pages::DottedIp(r.ip); })});
    // Image order must match the icon enum: index 0 is kIconLoggedIn and index 1 is
    // kIconLoggedOut, while kIconNone (-1) selects neither.
    m_Rows->SetImages({QIcon(LoadBitmap("RC_BITMAP_16X16_ACCEPT")), QIcon(LoadBitmap("RC_BITMAP_16X16_CANCEL"))},
                      [](const TLoginRow& r) { return r.icon; });
    m_Devices->SetModel(m_Rows);
    m_Devices->setHeaderHidden(true);

    auto* grid = new QGridLayout(this);
    grid->addWidget(userLabel, 0, 0);
    grid->addWidget(m_Username, 0, 1);
    grid->addWidget(passwordLabel, 1, 0);
    grid->addWidget(m_Password, 1, 1);
    grid->addWidget(m_Login, 2, 0);
    grid->addWidget(m_Logout, 2, 1, Qt::AlignLeft);
    grid->addWidget(m_Devices, 3, 0, 1, 3);
    grid->setColumnStretch(2, 1);

    AddGet<Vesk::TSessionBasicsSettingsGet>(Vesk::kCmdBasicsSettingsGet);
    AddInputs({userLabel, passwordLabel, m_Username, m_Password, m_Logout});
    connect(m_Username, &QLineEdit::textChanged, this, [this] { EventOnUsernameChange(); });
    connect(m_Password, &QLineEdit::textChanged, this, [this] { EventOnUsernameChange(); });
    connect(m_Login, &QPushButton::clicked, this, [this] { EventOnLoginClick(); });
    connect(m_Logout, &QPushButton::clicked, this, [this] { EventOnLogoutClick(); });
}

// Rows are rebuilt on every fill from the current target devices and their logged-in state. With
// no target the list stays empty and Login is disabled.
void TModuleBasics::Fill(Vesk::TDevice* target)
{
    m_Rows->Clear();
    if (!target) {
        m_Login->setEnabled(false);
        return;
    }
    EventOnUsernameChange();
    std::vector<TLoginRow> rows;
    for (Vesk::TDevice* device : TargetDevices())
        rows.push_back({device->GetMac(), device->GetIp(), device->IsLoggedIn() ? kIconLoggedIn : kIconLoggedOut});
    m_Rows->SetRows(std::move(rows));
}

// Login is enabled only when a user name is typed; an empty password is allowed.
void TModuleBasics::EventOnUsernameChange() { m_Login->setEnabled(!m_Username->text().isEmpty()); }

void TModuleBasics::ClearIcons()
{
    m_Rows->EditAll([](TLoginRow& r) { r.icon = kIconNone; });
}

// The factory captures only the pointer, so the 16 bytes must still be valid whenever it runs.
// EventOnLoginClick wipes its digest right after this call returns.
void TModuleBasics::SendCredential(const Vesk::u8 credential[16])
{
    ClearIcons();
    Pages::StartOnDevices(
        TargetDevices(),
        [credential] {
            auto login = std::make_unique<Vesk::TSessionVeskLogin>();
            login->SetData(credential);
            return login;
        },
        this);
}

void TModuleBasics::EventOnLoginClick()
{
    Vesk::u8 digest[16];
    const QByteArray user = m_Username->text().toUtf8();
    QByteArray password = m_Password->text().toUtf8();
    Vesk::MakeLoginDigest(user.constData(), password.constData(), digest);
    // The UTF-8 copy of the password is zeroed as soon as the digest is made.
    password.fill('\0');
    SendCredential(digest);
    // Sent: neither the password nor its digest stays in the page.
    Vesk::WipeBytes(digest, sizeof digest);
    m_Password->clear();
}

bool TModuleBasics::Deactivate(bool force)
{
    m_Password->clear();
    return TPage::Deactivate(force);
}

void TModuleBasics::EventOnLogoutClick()
{
    // Logout uses the same login session as Login, with sixteen zero bytes in place of a digest.
    const Vesk::u8 zero[16] = {};
    SendCredential(zero);
}

// Only the icon of the last row whose MAC matches is updated, recomputed from the device's
// logged-in state. The code and status are ignored. A null device or an unlisted MAC leaves the
// list unchanged.
void TModuleBasics::OnWizard(Vesk::TDevice* device, Vesk::u16, Vesk::u16, void*)
{
    if (!device)
        return;
    const Vesk::TMacAddr mac = device->GetMac();
    const int icon = device->IsLoggedIn() ? kIconLoggedIn : kIconLoggedOut;
    if (const int row = m_Rows->FindLast([&](const TLoginRow& r) { return r.mac == mac; }); row >= 0)
        m_Rows->Edit(row, [icon](TLoginRow& r) { r.icon = icon; });
}
