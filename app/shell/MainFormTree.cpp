// The device part of the main tree: nodes follow the device map through the
// device callback, grouped by the sort mode; selection and TModuleCallback.
#include "app/shell/MainForm.h"

#include "platform/qt/Bitmaps.h"
#include "app/shell/MainTreeItem.h"
#include "app/shell/ModuleFrame.h"
#include "app/shell/ModuleTree.h"
#include "platform/qt/ShellServices.h"

#include "protocol/VeskAddress.h"
#include "protocol/VeskDeviceType.h"
#include "protocol/VeskSecret.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStringList>

namespace {

QString Dotted(Vesk::u32 ip) { return QString::fromStdString(Vesk::IpToString(ip)); }

const char* const kDeviceImages[] = {
    "RC_BITMAP_16X16_DEVICE",  "RC_BITMAP_16X16_DEVICE_LOGIN",  "RC_BITMAP_16X16_DEVICE_WARNING",
    "RC_BITMAP_16X16_DEVICE_LOGIN_WARNING", "RC_BITMAP_16X16_ADAPTER", "RC_BITMAP_16X16_ADAPTER_LOGIN",
    "RC_BITMAP_16X16_ADAPTER_WARNING", "RC_BITMAP_16X16_ADAPTER_LOGIN_WARNING",
};

const QIcon& DeviceIcon(int index)
{
    static const std::vector<QIcon> icons = [] {
        std::vector<QIcon> v;
        for (const char* name : kDeviceImages)
            v.emplace_back(LoadBitmap(name));
        return v;
    }();
    return icons[static_cast<std::size_t>(index)];
}

} // namespace

// ---- Device callback --------------------------------------------------------

void TMainForm::OnDeviceAdded(Vesk::TDevice*) {}

void TMainForm::OnDeviceRemoved(Vesk::TDevice* device)
{
    if (QTreeWidgetItem* node = DeviceNode(device)) {
        RemoveDeviceNode(node);
        NotifyShownPage(nullptr, kPageNodeRemoved, 0);
    }
}

void TMainForm::OnFlagsChanged(Vesk::TDevice* device, Vesk::u32) { DeviceChanged(device, kPageFlagsChanged); }

void TMainForm::OnIpChanged(Vesk::TDevice* device)
{
    DeviceChanged(device, kPageIpChanged);
    OnNameChanged(device);
}

void TMainForm::OnTypeChanged(Vesk::TDevice* device) { DeviceChanged(device, kPageTypeChanged); }

// The groups stay in key order by construction (a new group is inserted at
// its place, and a group's key never changes), so a caption change needs no
// sort of its own.
void TMainForm::OnNameChanged(Vesk::TDevice* device)
{
    if (QTreeWidgetItem* node = DeviceNode(device)) {
        SetDeviceCaption(device, node);
        NotifyShownPage(device, kPageNameChanged, 0);
    }
}

QTreeWidgetItem* TMainForm::DeviceNode(Vesk::TDevice* device) const
{
    auto it = m_DeviceNodes.find(device);
    return it == m_DeviceNodes.end() ? nullptr : it->second;
}

void TMainForm::DeviceChanged(Vesk::TDevice* device, Vesk::u16 code)
{
    QTreeWidgetItem* node = DeviceNode(device);
    const Vesk::u16 result = node ? UpdateDeviceNode(device, node, code) : AddDeviceNode(device);
    if (result != Vesk::kStatusTimeout)
        NotifyShownPage(device, result, 0);
}

// The group of a device in the current mode; false when it gets none.
bool TMainForm::GroupFor(Vesk::TDevice* device, TGroupKey& key, QString& caption)
{
    const Vesk::u32 ip = device->GetIp();
    switch (m_SortMode) {
    case kSortNone:
        key = {1, 0};
        caption = "All Devices";
        return true;
    case kSortModel:
        key = {static_cast<Vesk::u32>(device->GetTypeIndex()), 0};
        caption = QString::fromStdString(device->GetTypeName());
        return true;
    case kSortIp:
        key = {ip, 0};
        caption = Dotted(ip);
        return true;
    case kSortFilter: {
        key = {0xFFFFFFFFu, 0xFFFFFFFFu};
        caption = "Others";
        const Filter::TFilterSettings* s = m_FilterCore ? m_FilterCore->GetSettings() : nullptr;
        if (!s)
            return true;
        for (const Vesk::TIpMask& entry : s->unicast) {
            if (entry.ip == ip) {
                key = {0, 0};
                caption = "Unicast Devices";
                return true;
            }
        }
        for (const Vesk::TIpMask& subnet : s->localSubnets) {
            if (((subnet.ip ^ ip) & subnet.mask) == 0) {
                key = {subnet.ip, subnet.mask};
                caption = Dotted(subnet.ip) + "/" + Dotted(subnet.mask);
                return true;
            }
        }
        return true;
    }
    case kSortLocalRemote: {
        const bool remote = device->TestFlags(Vesk::kDeviceLocalCardMac);
        key = {remote ? 0u : 1u, 0};
        caption = remote ? "Remote" : "Local";
        return true;
    }
    default: return false;
    }
}

// The groups with a key, indexed by the part of the key that the mode
// compares: mode 0 has one group for everything, mode 3 compares both words,
// the others the first.
std::pair<Vesk::u32, Vesk::u32> TMainForm::GroupIndexKey(const TGroupKey& key) const
{
    if (m_SortMode == kSortNone)
        return {1, 0};
    return {key.a, m_SortMode == kSortFilter ? key.b : 0};
}

QTreeWidgetItem* TMainForm::FindOrCreateGroup(const TGroupKey& key, const QString& caption)
{
    const auto indexKey = GroupIndexKey(key);
    if (auto it = m_Groups.find(indexKey); it != m_Groups.end())
        return it->second;
    auto* group = new TMainTreeItem(TNodeKind::Group, caption);
    group->key[0] = key.a;
    group->key[1] = key.b;
    group->seq = ++m_NodeSeq;
    group->setIcon(0, QIcon(LoadBitmap("RC_BITMAP_16X16_DEVICES")));
    switch (m_SortMode) {
    case kSortModel: group->sortKey = {static_cast<Vesk::i32>(key.a), 0}; break;
    case kSortIp: group->sortKey = {key.a, 0}; break;
    case kSortFilter: group->sortKey = {key.a, key.b}; break;
    default: group->sortKey = {static_cast<Vesk::i32>(key.a), 0}; break;
    }
    m_DevicesNode->insertChild(SortedGroupPosition(group), group);
    group->setExpanded(true);
    m_Groups[indexKey] = group;
    return group;
}

void TMainForm::DeleteGroup(QTreeWidgetItem* group)
{
    auto* item = TMainTreeItem::Of(group);
    if (item->hasKey) {
        auto it = m_Groups.find(GroupIndexKey({item->key[0], item->key[1]}));
        if (it != m_Groups.end() && it->second == group)
            m_Groups.erase(it);
    }
    m_Tree->DeleteNode(group);
}

// Where a new group goes among the keyed groups so that they stay in
// ascending key order (after any equal key). Groups without a key (the old
// ones during a sort-mode change) are passed over; that change sorts at its end.
int TMainForm::SortedGroupPosition(const QTreeWidgetItem* group) const
{
    const auto& key = static_cast<const TMainTreeItem*>(group)->sortKey;
    int position = m_DevicesNode->childCount();
    for (int i = m_DevicesNode->childCount() - 1; i >= 0; --i) {
        const auto* other = TMainTreeItem::Of(m_DevicesNode->child(i));
        if (!other->hasKey)
            continue;
        if (key < other->sortKey)
            position = i;
        else
            break;
    }
    return position;
}

Vesk::u16 TMainForm::AddDeviceNode(Vesk::TDevice* device)
{
    TGroupKey key;
    QString caption;
    if (!m_FilterCore->IsAcceptedIp(device->GetIp()) || device->GetTypeIndex() == 0 ||
        !GroupFor(device, key, caption))
        return Vesk::kStatusTimeout;
    QTreeWidgetItem* group = FindOrCreateGroup(key, caption);
    auto* node = new TMainTreeItem(TNodeKind::Device, QString());
    node->device = device;
    node->seq = ++m_NodeSeq;
    SetDeviceCaption(device, node);
    SetDeviceImage(device, node);
    group->addChild(node);
    m_DeviceNodes[device] = node;
    UpdateDevicesCaption();
    m_DevicesNode->setExpanded(true);
    group->setExpanded(true);
    return kPageNodeAdded;
}

Vesk::u16 TMainForm::UpdateDeviceNode(Vesk::TDevice* device, QTreeWidgetItem* node, Vesk::u16 code)
{
    TGroupKey key;
    QString caption;
    if (m_FilterCore->IsAcceptedIp(device->GetIp()) && device->GetTypeIndex() != 0 &&
        GroupFor(device, key, caption)) {
        QTreeWidgetItem* group = FindOrCreateGroup(key, caption);
        QTreeWidgetItem* old = node->parent();
        if (group != old) {
            TMainTreeItem::Of(node)->seq = ++m_NodeSeq;
            m_Tree->MoveNode(node, group);
            if (old->childCount() == 0)
                DeleteGroup(old);
        }
        SetDeviceImage(device, node);
        return code;
    }
    RemoveDeviceNode(node);
    return kPageNodeRemoved;
}

void TMainForm::RemoveDeviceNode(QTreeWidgetItem* node)
{
    QTreeWidgetItem* group = node->parent();
    m_DeviceNodes.erase(TMainTreeItem::Of(node)->device);
    m_Tree->DeleteNode(node);
    if (group && group->childCount() == 0)
        DeleteGroup(group);
    UpdateDevicesCaption();
}

void TMainForm::SetDeviceCaption(Vesk::TDevice* device, QTreeWidgetItem* node)
{
    node->setText(0, QString("%1 (%2, %3)")
                         .arg(QString::fromStdString(device->GetName()), Dotted(device->GetIp()),
                              QString::fromStdString(device->GetMac().ToString())));
}

void TMainForm::SetDeviceImage(Vesk::TDevice* device, QTreeWidgetItem* node)
{
    int image = 0;
    if (device->TestFlags(Vesk::kDeviceLocalCardMac))
        image += 4;
    if (device->TestFlags(Vesk::kDeviceLoggedIn))
        image += 1;
    if (device->TestFlags(Vesk::kDeviceSipFlag))
        image += 2;
    node->setIcon(0, DeviceIcon(image));
}

void TMainForm::SortGroups() { m_DevicesNode->sortChildren(0, Qt::AscendingOrder); }

void TMainForm::UpdateDevicesCaption()
{
    m_DevicesNode->setText(0, QString("Devices (%1)").arg(m_DeviceNodes.size()));
}

void TMainForm::EventOnTreeSortChange()
{
    m_SortMode = m_TreeSort->currentIndex();
    if (m_DevicesNode->childCount() == 0)
        return;
    for (int i = 0; i < m_DevicesNode->childCount(); ++i)
        TMainTreeItem::Of(m_DevicesNode->child(i))->hasKey = false;
    m_Groups.clear();
    for (int i = 0; i < m_DevicesNode->childCount();) {
        QTreeWidgetItem* old = m_DevicesNode->child(i);
        if (TMainTreeItem::Of(old)->hasKey) {
            ++i;
            continue;
        }
        while (old->childCount() > 0) {
            QTreeWidgetItem* node = old->child(0);
            TGroupKey key;
            QString caption;
            GroupFor(TMainTreeItem::Of(node)->device, key, caption);
            TMainTreeItem::Of(node)->seq = ++m_NodeSeq;
            m_Tree->MoveNode(node, FindOrCreateGroup(key, caption));
        }
        DeleteGroup(old);
        i = 0;
    }
    SortGroups();
}

// ---- Selection --------------------------------------------------------------

bool TMainForm::IsDeviceNodeSelected() const
{
    QTreeWidgetItem* node = m_Tree ? m_Tree->Selected() : nullptr;
    return node && ShownPage() == m_PageHost && TMainTreeItem::Of(node)->kind == TNodeKind::Device;
}

bool TMainForm::EventOnTreeChanging(QTreeWidgetItem* next)
{
    if (!next)
        return false;
    TModule* page = ShownPage();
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
    if (IsDeviceNodeSelected()) {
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
    if (!IsDeviceNodeSelected())
        return 0;
    out = TMainTreeItem::Of(m_Tree->Selected())->device;
    return static_cast<int>(m_Tree->SelectionOrder().size());
}

int TMainForm::GetSelectedDevices(Vesk::TDeviceList& out)
{
    if (!IsDeviceNodeSelected())
        return 0;
    for (QTreeWidgetItem* node : m_Tree->SelectionOrder())
        out.push_back(TMainTreeItem::Of(node)->device);
    return static_cast<int>(m_Tree->SelectionOrder().size());
}

void TMainForm::GetAllDevices(Vesk::TDeviceList& out)
{
    for (int g = 0; g < m_DevicesNode->childCount(); ++g) {
        QTreeWidgetItem* group = m_DevicesNode->child(g);
        for (int i = 0; i < group->childCount(); ++i)
            out.push_back(TMainTreeItem::Of(group->child(i))->device);
    }
}

bool TMainForm::IsSelectedDevice(Vesk::TDevice* device)
{
    Vesk::TDevice* first = nullptr;
    return GetSelectedDevice(first) > 0 && first == device;
}

bool TMainForm::IsAmongSelectedDevices(Vesk::TDevice* device)
{
    Vesk::TDeviceList list;
    GetSelectedDevices(list);
    return std::find(list.begin(), list.end(), device) != list.end();
}

bool TMainForm::AskLogin(std::string* user, std::string* password)
{
    if (m_Services->RunDialog(m_LoginForm) != QDialog::Accepted)
        return false;
    if (user)
        *user = m_LoginForm->m_Username->text().toStdString();
    // The password leaves the dialog: its edit is emptied (undo history
    // included) and every copy made on the way out is wiped.
    QString typed = m_LoginForm->m_Password->text();
    m_LoginForm->m_Password->setText(QString());
    if (password) {
        QByteArray utf8 = typed.toUtf8();
        password->assign(utf8.constData(), static_cast<std::size_t>(utf8.size()));
        Vesk::WipeBytes(utf8.data(), static_cast<std::size_t>(utf8.size()));
    }
    Vesk::WipeBytes(typed.data(), static_cast<std::size_t>(typed.size()) * sizeof(QChar));
    return true;
}
