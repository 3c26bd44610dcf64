#include "app/shell/DeviceTree.h"

#include "app/api/ReportWatch.h"

#include "platform/qt/Bitmaps.h"
#include "app/shell/MainTreeItem.h"
#include "platform/qt/NodeTree.h"

#include "protocol/VeskAddress.h"
#include "protocol/VeskDeviceType.h"

#include <QStringList>

#include <algorithm>
#include <vector>

namespace {

QString Dotted(Vesk::u32 ip) { return QString::fromStdString(Vesk::IpToString(ip)); }

const char* const kDeviceImages[] = {
    "RC_BITMAP_16X16_DEVICE",          "RC_BITMAP_16X16_DEVICE_LOGIN",
    "RC_BITMAP_16X16_DEVICE_WARNING",  "RC_BITMAP_16X16_DEVICE_LOGIN_WARNING",
    "RC_BITMAP_16X16_ADAPTER",         "RC_BITMAP_16X16_ADAPTER_LOGIN",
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

// Drawn once: a Discovery with one group per address makes thousands.
const QIcon& GroupIcon()
{
    static const QIcon icon(LoadBitmap("RC_BITMAP_16X16_DEVICES"));
    return icon;
}

} // namespace

TDeviceTree::TDeviceTree(TNodeTree& tree, QTreeWidgetItem& devicesNode, Filter::TFilterServer& filter)
    : m_Tree(tree), m_DevicesNode(devicesNode), m_Filter(filter)
{
}

TDeviceTree::~TDeviceTree()
{
    if (Vesk::GetDeviceCallback() == this)
        Vesk::SetDeviceCallback(nullptr);
}

void TDeviceTree::Changed(Vesk::TDevice* device, Vesk::u16 code)
{
    if (onChanged)
        onChanged(device, code);
}

// ---- Device callback --------------------------------------------------------

void TDeviceTree::OnDeviceAdded(Vesk::TDevice*) {}

void TDeviceTree::OnDeviceRemoved(Vesk::TDevice* device)
{
    // The pages following writes to it end them: its sessions never report
    // to this device again.
    TellDeviceGone(device);
    if (QTreeWidgetItem* node = DeviceNode(device))
        DropDeviceNode(node, nullptr);
}

void TDeviceTree::OnFlagsChanged(Vesk::TDevice* device, Vesk::u32) { DeviceChanged(device, kPageFlagsChanged); }

void TDeviceTree::OnIpChanged(Vesk::TDevice* device)
{
    DeviceChanged(device, kPageIpChanged);
    OnNameChanged(device);
}

void TDeviceTree::OnTypeChanged(Vesk::TDevice* device) { DeviceChanged(device, kPageTypeChanged); }

// The groups stay in key order by construction (a new group is inserted at
// its place, and a group's key never changes), so a caption change needs no
// sort of its own.
void TDeviceTree::OnNameChanged(Vesk::TDevice* device)
{
    if (QTreeWidgetItem* node = DeviceNode(device)) {
        SetDeviceCaption(device, node);
        Changed(device, kPageNameChanged);
    }
}

QTreeWidgetItem* TDeviceTree::DeviceNode(Vesk::TDevice* device) const
{
    auto it = m_DeviceNodes.find(device);
    return it == m_DeviceNodes.end() ? nullptr : it->second;
}

void TDeviceTree::DeviceChanged(Vesk::TDevice* device, Vesk::u16 code)
{
    QTreeWidgetItem* node = DeviceNode(device);
    const Vesk::u16 result = node ? UpdateDeviceNode(device, node, code) : AddDeviceNode(device);
    if (result != Vesk::kStatusTimeout)
        Changed(device, result);
}

// The group of a device in the current mode; false when it gets none.
bool TDeviceTree::GroupFor(Vesk::TDevice* device, TGroupKey& key, QString& caption) const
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
        const Filter::TFilterSettings* s = m_Filter.GetSettings();
        if (!s)
            return true;
        if (m_Filter.IsUnicast(ip)) {
            key = {0, 0};
            caption = "Unicast Devices";
            return true;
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
std::pair<Vesk::u32, Vesk::u32> TDeviceTree::GroupIndexKey(const TGroupKey& key) const
{
    if (m_SortMode == kSortNone)
        return {1, 0};
    return {key.a, m_SortMode == kSortFilter ? key.b : 0};
}

// A group node for the key in the current mode, not yet in the tree.
TMainTreeItem* TDeviceTree::NewGroup(const TGroupKey& key, const QString& caption)
{
    auto* group = new TMainTreeItem(TNodeKind::Group, caption);
    group->key[0] = key.a;
    group->key[1] = key.b;
    group->seq = ++m_NodeSeq;
    group->setIcon(0, GroupIcon());
    switch (m_SortMode) {
    case kSortModel: group->sortKey = {static_cast<Vesk::i32>(key.a), 0}; break;
    case kSortIp: group->sortKey = {key.a, 0}; break;
    case kSortFilter: group->sortKey = {key.a, key.b}; break;
    default: group->sortKey = {static_cast<Vesk::i32>(key.a), 0}; break;
    }
    return group;
}

QTreeWidgetItem* TDeviceTree::FindOrCreateGroup(const TGroupKey& key, const QString& caption)
{
    const auto indexKey = GroupIndexKey(key);
    if (auto it = m_Groups.find(indexKey); it != m_Groups.end())
        return it->second;
    TMainTreeItem* group = NewGroup(key, caption);
    m_DevicesNode.insertChild(SortedGroupPosition(group), group);
    group->setExpanded(true);
    m_Groups[indexKey] = group;
    return group;
}

void TDeviceTree::DeleteGroup(QTreeWidgetItem* group)
{
    auto* item = TMainTreeItem::Of(group);
    auto it = m_Groups.find(GroupIndexKey({item->key[0], item->key[1]}));
    if (it != m_Groups.end() && it->second == group)
        m_Groups.erase(it);
    m_Tree.DeleteNode(group);
}

// Where a new group goes among the groups so that they stay in ascending key
// order (after any equal key).
int TDeviceTree::SortedGroupPosition(const QTreeWidgetItem* group) const
{
    const auto& key = static_cast<const TMainTreeItem*>(group)->sortKey;
    int position = m_DevicesNode.childCount();
    for (int i = m_DevicesNode.childCount() - 1; i >= 0; --i) {
        const auto* other = TMainTreeItem::Of(m_DevicesNode.child(i));
        if (key < other->sortKey)
            position = i;
        else
            break;
    }
    return position;
}

Vesk::u16 TDeviceTree::AddDeviceNode(Vesk::TDevice* device)
{
    TGroupKey key;
    QString caption;
    if (!m_Filter.IsAcceptedIp(device->GetIp()) || device->GetTypeIndex() == 0 || !GroupFor(device, key, caption))
        return Vesk::kStatusTimeout;
    QTreeWidgetItem* group = FindOrCreateGroup(key, caption);
    auto* node = new TMainTreeItem(TNodeKind::Device, QString());
    node->device = device;
    node->seq = ++m_NodeSeq;
    SetDeviceCaption(device, node);
    SetDeviceImage(device, node);
    group->addChild(node);
    m_DeviceNodes[device] = node;
    if (device->IsLoggedIn())
        m_LoggedIn.insert(device);
    UpdateDevicesCaption();
    m_DevicesNode.setExpanded(true);
    group->setExpanded(true);
    return kPageNodeAdded;
}

Vesk::u16 TDeviceTree::UpdateDeviceNode(Vesk::TDevice* device, QTreeWidgetItem* node, Vesk::u16 code)
{
    TGroupKey key;
    QString caption;
    // A node taken out for a Discovery (BeforeDeletingAll) only follows its
    // device's state until the device's deletion removes it.
    QTreeWidgetItem* old = node->parent();
    if (!old ||
        (m_Filter.IsAcceptedIp(device->GetIp()) && device->GetTypeIndex() != 0 && GroupFor(device, key, caption))) {
        QTreeWidgetItem* group = old ? FindOrCreateGroup(key, caption) : nullptr;
        if (group != old) {
            TMainTreeItem::Of(node)->seq = ++m_NodeSeq;
            m_Tree.MoveNode(node, group);
            if (old->childCount() == 0)
                DeleteGroup(old);
        }
        SetDeviceImage(device, node);
        if (device->IsLoggedIn())
            m_LoggedIn.insert(device);
        else
            m_LoggedIn.erase(device);
        return code;
    }
    DropDeviceNode(node, device);
    return Vesk::kStatusTimeout; // told already
}

// Every device node that leaves the tree (its device deleted by a Discovery,
// or no longer qualifying, as after a reboot sets its IP to 0) comes here, so
// that the pages always hear of it. Deleting a selected node empties the
// tree's selection without a change: the page of the removed device would
// stay on screen, later page events would reach no page, and a page waiting
// for the device's sessions would wait for ever (a session whose device is
// gone never reports). So:
//  - a node outside the selection: 0xFF03 with `reported`;
//  - a selected node with other selected nodes left: 0xFF03 with the new
//    target device, on which the page refills;
//  - the last selected node: onSelectionEmptied.
void TDeviceTree::DropDeviceNode(QTreeWidgetItem* node, Vesk::TDevice* reported)
{
    const bool wasSelected = m_Tree.IsInSelection(node);
    RemoveDeviceNode(node);
    if (!wasSelected) {
        Changed(reported, kPageNodeRemoved);
        return;
    }
    if (!m_Tree.SelectionOrder().isEmpty()) {
        Vesk::TDevice* target = nullptr;
        GetSelectedDevice(target);
        Changed(target, kPageNodeRemoved);
        return;
    }
    if (onSelectionEmptied)
        onSelectionEmptied();
    else
        Changed(nullptr, kPageNodeRemoved);
}

void TDeviceTree::RemoveDeviceNode(QTreeWidgetItem* node)
{
    QTreeWidgetItem* group = node->parent();
    // A node taken out for a Discovery: the caption counts once they are all gone.
    const bool outside = !group;
    m_DeviceNodes.erase(TMainTreeItem::Of(node)->device);
    m_LoggedIn.erase(TMainTreeItem::Of(node)->device);
    m_Tree.DeleteNode(node);
    if (group && group->childCount() == 0)
        DeleteGroup(group);
    if (!outside || m_DeviceNodes.empty())
        UpdateDevicesCaption();
}

void TDeviceTree::SetDeviceCaption(Vesk::TDevice* device, QTreeWidgetItem* node) const
{
    node->setText(0, QString("%1 (%2, %3)")
                         .arg(QString::fromStdString(device->GetName()), Dotted(device->GetIp()),
                              QString::fromStdString(device->GetMac().ToString())));
}

void TDeviceTree::SetDeviceImage(Vesk::TDevice* device, QTreeWidgetItem* node) const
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

void TDeviceTree::UpdateDevicesCaption()
{
    m_DevicesNode.setText(0, QString("Devices (%1)").arg(m_DeviceNodes.size()));
}

// Every group leaves the view in one removal and is deleted; the device
// nodes, outside the view now, come back in tree order. Removing or moving
// thousands of nodes one at a time costs the view a pass over its rows and
// expanded nodes at each step: seconds for 10,000 devices.
std::vector<QTreeWidgetItem*> TDeviceTree::TakeDeviceNodes()
{
    std::vector<QTreeWidgetItem*> nodes;
    for (QTreeWidgetItem* group : m_Tree.DetachChildren(&m_DevicesNode)) {
        for (QTreeWidgetItem* node : group->takeChildren())
            nodes.push_back(node);
        m_Tree.DeleteNode(group);
    }
    m_Groups.clear();
    return nodes;
}

// The device nodes wait outside the view until their devices' destructors
// report them, and go out through DropDeviceNode as before, with the same
// page events and selection changes.
void TDeviceTree::BeforeDeletingAll() { (void)TakeDeviceNodes(); }

// The new groups are filled outside the view, each device keeping its place
// in tree order, and go back in key order in one insertion; the selected
// devices stay selected.
void TDeviceTree::SetSortMode(int mode)
{
    m_SortMode = mode;
    if (m_DevicesNode.childCount() == 0)
        return;
    std::vector<TMainTreeItem*> groups;
    for (QTreeWidgetItem* node : TakeDeviceNodes()) {
        TGroupKey key;
        QString caption;
        GroupFor(TMainTreeItem::Of(node)->device, key, caption);
        TMainTreeItem*& group = m_Groups[GroupIndexKey(key)];
        if (!group) {
            group = NewGroup(key, caption);
            groups.push_back(group);
        }
        TMainTreeItem::Of(node)->seq = ++m_NodeSeq;
        group->addChild(node);
    }
    std::stable_sort(groups.begin(), groups.end(),
                     [](const TMainTreeItem* a, const TMainTreeItem* b) { return a->sortKey < b->sortKey; });
    m_Tree.AttachChildren(&m_DevicesNode, QList<QTreeWidgetItem*>(groups.begin(), groups.end()));
    for (TMainTreeItem* group : groups)
        group->setExpanded(true);
}

// ---- Selection --------------------------------------------------------------

bool TDeviceTree::IsDeviceSelected() const
{
    QTreeWidgetItem* node = m_Tree.Selected();
    return node && TMainTreeItem::Of(node)->kind == TNodeKind::Device;
}

int TDeviceTree::GetSelectedDevice(Vesk::TDevice*& out) const
{
    out = nullptr;
    if (!IsDeviceSelected())
        return 0;
    out = TMainTreeItem::Of(m_Tree.Selected())->device;
    return static_cast<int>(m_Tree.SelectionOrder().size());
}

int TDeviceTree::GetSelectedDevices(Vesk::TDeviceList& out) const
{
    if (!IsDeviceSelected())
        return 0;
    for (QTreeWidgetItem* node : m_Tree.SelectionOrder())
        out.push_back(TMainTreeItem::Of(node)->device);
    return static_cast<int>(m_Tree.SelectionOrder().size());
}

bool TDeviceTree::IsAmongSelectedDevices(Vesk::TDevice* device) const
{
    QTreeWidgetItem* node = DeviceNode(device);
    return node && IsDeviceSelected() && m_Tree.IsInSelection(node);
}

void TDeviceTree::GetAllDevices(Vesk::TDeviceList& out) const
{
    for (int g = 0; g < m_DevicesNode.childCount(); ++g) {
        QTreeWidgetItem* group = m_DevicesNode.child(g);
        for (int i = 0; i < group->childCount(); ++i)
            out.push_back(TMainTreeItem::Of(group->child(i))->device);
    }
}
