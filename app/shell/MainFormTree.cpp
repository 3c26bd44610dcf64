// The main tree's selection, the page it shows, and TModuleCallback.
#include "app/shell/MainForm.h"

#include "app/shell/DeviceTree.h"
#include "app/shell/MainTreeItem.h"
#include "app/shell/ModuleFrame.h"
#include "app/shell/ModuleTree.h"
#include "platform/qt/NodeTree.h"
#include "platform/qt/ShellServices.h"
#include "platform/qt/UiTimer.h"

#include "protocol/VeskSecret.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStringList>

// ---- Device tree ------------------------------------------------------------

void TMainForm::EventOnDeviceChanged(Vesk::TDevice* device, Vesk::u16 code)
{
    NotifyShownPage(device, code, 0);
    UpdateLoginTimers();
}

// The selected device nodes are all gone (a Discovery deleted the devices, a
// reboot took the switch out): the page host hears 0xFF03 with no device (a
// busy page ends the rows of devices that are gone and lets go), its page
// area is cleared, and the Devices node becomes the selection: the host with
// no device, opened at its first page (0xFF01 with none).
void TMainForm::EventOnSelectedDevicesRemoved()
{
    m_PageHost->Notify(nullptr, kPageNodeRemoved, 0);
    m_PageHost->DropCurrentPage();
    m_Tree->SelectNode(m_DevicesNode);
    UpdateLoginTimers();
}

// The keep-alive runs while a device is logged in and "Never Logout" is on,
// the countdown while a device is logged in and it is off.
void TMainForm::UpdateLoginTimers()
{
    if (!m_Devices)
        return;
    const bool loggedIn = m_Devices->AnyLoggedIn();
    m_KeepAliveTimer->SetEnabled(loggedIn && GetNeverLogout());
    m_LogoutCountdownTimer->SetEnabled(loggedIn && !GetNeverLogout());
}

void TMainForm::EventOnTreeSortChange() { m_Devices->SetSortMode(m_TreeSort->currentIndex()); }

// ---- Selection --------------------------------------------------------------

bool TMainForm::EventOnTreeChanging(QTreeWidgetItem* next)
{
    if (!next)
        return false;
    TModule* page = ShownPage();
    // From switches to switches the page host stays: only its page is asked
    // whether it may be left, and the host is not hidden and shown again
    // for every Shift or Ctrl step over thousands of switches.
    if (page == m_PageHost && TMainTreeItem::Of(next)->kind == TNodeKind::Device)
        page = m_PageHost->GetCurrentPage();
    return !page || page->Deactivate(false);
}

bool TMainForm::IsSupported(Vesk::TDevice* device)
{
    if (!m_Basics->HasSystemSettings(device))
        return true;
    const QString text = QString::fromStdString(m_Basics->GetSystemText4(device));
    bool anyId = false;
    for (const QString& id : m_Setup.supportIds) {
        if (id.isEmpty())
            continue;
        anyId = true;
        if (text.contains(id, Qt::CaseSensitive))
            return true;
    }
    return !anyId;
}

void TMainForm::EventOnTreeChange()
{
    m_PageHost->setEnabled(true);
    Vesk::TDevice* target = nullptr;
    if (m_Devices && m_Devices->IsDeviceSelected()) {
        m_Tree->SetMultiSelect(true);
        GetTargetDevice(target);
        if (target && !IsSupported(target)) {
            m_Services->MessageBox(this, "The program can't support this device", QString(), TBoxButtons::Ok,
                                   TBoxIcon::Warning);
            m_PageHost->setEnabled(false);
        }
        if (target && target->GetModelType() != m_CurrentPageSet) {
            m_CurrentPageSet = target->GetModelType();
            m_PageHost->ClearPageTree();
            BuildModuleTree(m_PageHost, m_CurrentPageSet);
            m_PageHost->HideWait();
        }
    } else {
        m_Tree->SetMultiSelect(false);
    }
    NotifyShownPage(target, kPageEntered, 0);
}

bool TMainForm::SelectPage(const std::string& path)
{
    QTreeWidgetItem* current = m_RootNode;
    const QStringList titles = QString::fromStdString(path).split('/');
    for (const QString& title : titles) {
        QTreeWidgetItem* found = nullptr;
        for (int i = 0; i < current->childCount() && !found; ++i) {
            TModule* page = TMainTreeItem::Of(current->child(i))->page;
            if (page && page->GetTitle() == title)
                found = current->child(i);
        }
        if (!found)
            break;
        current = found;
    }
    return m_Tree->SelectNode(current);
}

// ---- TModuleCallback --------------------------------------------------------

int TMainForm::GetSelectedDevice(Vesk::TDevice*& out)
{
    out = nullptr;
    return m_Devices ? m_Devices->GetSelectedDevice(out) : 0;
}

int TMainForm::GetSelectedDevices(Vesk::TDeviceList& out) { return m_Devices ? m_Devices->GetSelectedDevices(out) : 0; }

void TMainForm::GetAllDevices(Vesk::TDeviceList& out)
{
    if (m_Devices)
        m_Devices->GetAllDevices(out);
}

bool TMainForm::IsSelectedDevice(Vesk::TDevice* device)
{
    Vesk::TDevice* first = nullptr;
    return GetSelectedDevice(first) > 0 && first == device;
}

bool TMainForm::IsAmongSelectedDevices(Vesk::TDevice* device)
{
    return m_Devices && m_Devices->IsAmongSelectedDevices(device);
}

bool TMainForm::AskLogin(std::string* user, std::string* password)
{
    if (m_Services->RunDialog(m_LoginForm) != QDialog::Accepted)
        return false;
    if (user)
        *user = m_LoginForm->UserName().toStdString();
    // The password leaves the dialog, and every copy made on the way out is
    // wiped.
    QString typed = m_LoginForm->TakePassword();
    if (password) {
        QByteArray utf8 = typed.toUtf8();
        password->assign(utf8.constData(), static_cast<std::size_t>(utf8.size()));
        Vesk::WipeBytes(utf8.data(), static_cast<std::size_t>(utf8.size()));
    }
    Vesk::WipeBytes(typed.data(), static_cast<std::size_t>(typed.size()) * sizeof(QChar));
    return true;
}
