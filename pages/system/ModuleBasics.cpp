#include "pages/system/ModuleBasics.h"

#include "platform/qt/Bitmaps.h"

#include "protocol/VeskAddress.h"
#include "protocol/VeskCommands.h"
#include "protocol/features/VeskBasicsSettings.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>

namespace {
constexpr int kMacRole = Qt::UserRole;
}

TModuleBasics::TModuleBasics(const TPageContext& context) : TPage(context, "TModuleBasics", "Basics")
{
    m_Username = NewEdit("m_Username");
    m_Password = NewPasswordEdit("m_Password");
    QLabel* userLabel = NewLabel("m_Label1", "User &Name:", m_Username);
    QLabel* passwordLabel = NewLabel("m_Label2", "&Password:", m_Password);
    m_Login = NewButton("m_Login", "&Login", "RC_BITMAP_16X16_LOGIN");
    m_Logout = NewButton("m_Logout", "Log&out", "RC_BITMAP_16X16_LOGOUT");
    MakeDefaultButton(m_Login);
    m_Devices = new QTreeWidget(this);
    m_Devices->setObjectName("m_Devices");
    m_Devices->setColumnCount(1);
    m_Devices->setHeaderLabels({"IP"});
    m_Devices->setHeaderHidden(true);
    m_Devices->setRootIsDecorated(false);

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

void TModuleBasics::Fill(Vesk::TDevice* target)
{
    m_Devices->clear();
    if (!target) {
        m_Login->setEnabled(false);
        return;
    }
    EventOnUsernameChange();
    for (Vesk::TDevice* device : TargetDevices()) {
        auto* row = new QTreeWidgetItem(m_Devices, {QString::fromStdString(Vesk::IpToString(device->GetIp()))});
        row->setData(0, kMacRole, QByteArray(reinterpret_cast<const char*>(device->GetMac().Bytes()), 6));
        row->setIcon(0, LoadBitmap(device->IsLoggedIn() ? "RC_BITMAP_16X16_ACCEPT" : "RC_BITMAP_16X16_CANCEL"));
        row->setData(0, Qt::UserRole + 1, device->IsLoggedIn() ? kIconLoggedIn : kIconLoggedOut);
    }
}

void TModuleBasics::EventOnUsernameChange() { m_Login->setEnabled(!m_Username->text().isEmpty()); }

void TModuleBasics::ClearIcons()
{
    for (int i = m_Devices->topLevelItemCount() - 1; i >= 0; --i) {
        m_Devices->topLevelItem(i)->setIcon(0, QIcon());
        m_Devices->topLevelItem(i)->setData(0, Qt::UserRole + 1, -1);
    }
}

void TModuleBasics::SendCredential(const Vesk::u8 credential[16])
{
    ClearIcons();
    Pages::StartOnDevices(
        TargetDevices(),
        [credential] {
            auto* login = new Vesk::TSessionVeskLogin;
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
    password.fill('\0');
    SendCredential(digest);
}

void TModuleBasics::EventOnLogoutClick()
{
    const Vesk::u8 zero[16] = {};
    SendCredential(zero);
}

void TModuleBasics::OnWizard(Vesk::TDevice* device, Vesk::u16, Vesk::u16, void*)
{
    if (!device)
        return;
    const QByteArray mac(reinterpret_cast<const char*>(device->GetMac().Bytes()), 6);
    for (int i = m_Devices->topLevelItemCount() - 1; i >= 0; --i) {
        QTreeWidgetItem* row = m_Devices->topLevelItem(i);
        if (row->data(0, kMacRole).toByteArray() != mac)
            continue;
        const bool in = device->IsLoggedIn();
        row->setIcon(0, LoadBitmap(in ? "RC_BITMAP_16X16_ACCEPT" : "RC_BITMAP_16X16_CANCEL"));
        row->setData(0, Qt::UserRole + 1, in ? kIconLoggedIn : kIconLoggedOut);
        return;
    }
}
