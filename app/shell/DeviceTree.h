// The device part of the main tree: device nodes follow the device map
// through the device callback, grouped under the "Devices" node by the sort
// mode, with captions and icons from the device; the selected device nodes
// are the targets of the device actions.
#pragma once

#include "app/api/FilterServer.h"

#include "protocol/VeskDevice.h"
#include "protocol/VeskSession.h"

#include <QString>

#include <functional>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

class QTreeWidgetItem;
class TMainTreeItem;
class TNodeTree;

// Sort modes of the device tree, in the order of the sort box.
enum TSortMode : int { kSortNone, kSortModel, kSortIp, kSortFilter, kSortLocalRemote };

class TDeviceTree final : public Vesk::TDeviceCallback {
public:
    // devicesNode is a node of tree; the filter decides which devices get a node.
    TDeviceTree(TNodeTree& tree, QTreeWidgetItem& devicesNode, Filter::TFilterServer& filter);
    ~TDeviceTree();
    TDeviceTree(const TDeviceTree&) = delete;
    TDeviceTree& operator=(const TDeviceTree&) = delete;

    // A node was added, changed or removed: the page event code for device.
    std::function<void(Vesk::TDevice* device, Vesk::u16 code)> onChanged;
    // The last selected device node was removed and nothing is selected now:
    // the window decides what the page area shows (no onChanged follows).
    std::function<void()> onSelectionEmptied;

    // Vesk::TDeviceCallback
    void OnDeviceAdded(Vesk::TDevice* device) override;
    void OnDeviceRemoved(Vesk::TDevice* device) override;
    void OnFlagsChanged(Vesk::TDevice* device, Vesk::u32 changedBits) override;
    void OnIpChanged(Vesk::TDevice* device) override;
    void OnTypeChanged(Vesk::TDevice* device) override;
    void OnNameChanged(Vesk::TDevice* device) override;

    // Every listed device is about to be deleted (a Discovery): the nodes
    // leave the view at once; each still reports as its device goes.
    void BeforeDeletingAll();

    // Regroups every device node for the mode.
    void SetSortMode(int mode);
    int SortMode() const { return m_SortMode; }

    QTreeWidgetItem* DeviceNode(Vesk::TDevice* device) const;
    std::size_t DeviceCount() const { return m_DeviceNodes.size(); }
    // The devices of the tree in tree order.
    void GetAllDevices(Vesk::TDeviceList& out) const;
    bool AnyLoggedIn() const { return !m_LoggedIn.empty(); }

    // Whether the selected node is a device node.
    bool IsDeviceSelected() const;
    // The first selected device (null when none) and the selection's size.
    int GetSelectedDevice(Vesk::TDevice*& out) const;
    // The selected devices in selection order; their count.
    int GetSelectedDevices(Vesk::TDeviceList& out) const;
    // Whether the device is one of the selected devices, without listing them.
    bool IsAmongSelectedDevices(Vesk::TDevice* device) const;

private:
    struct TGroupKey {
        Vesk::u32 a = 0, b = 0;
    };
    bool GroupFor(Vesk::TDevice* device, TGroupKey& key, QString& caption) const;
    std::pair<Vesk::u32, Vesk::u32> GroupIndexKey(const TGroupKey& key) const;
    TMainTreeItem* NewGroup(const TGroupKey& key, const QString& caption);
    QTreeWidgetItem* FindOrCreateGroup(const TGroupKey& key, const QString& caption);
    void DeleteGroup(QTreeWidgetItem* group);
    std::vector<QTreeWidgetItem*> TakeDeviceNodes();
    int SortedGroupPosition(const QTreeWidgetItem* group) const;
    void DeviceChanged(Vesk::TDevice* device, Vesk::u16 code);
    Vesk::u16 AddDeviceNode(Vesk::TDevice* device);
    Vesk::u16 UpdateDeviceNode(Vesk::TDevice* device, QTreeWidgetItem* node, Vesk::u16 code);
    void RemoveDeviceNode(QTreeWidgetItem* node);
    // Removes a device node and tells of it (see the definition).
    void DropDeviceNode(QTreeWidgetItem* node, Vesk::TDevice* reported);
    void SetDeviceCaption(Vesk::TDevice* device, QTreeWidgetItem* node) const;
    void SetDeviceImage(Vesk::TDevice* device, QTreeWidgetItem* node) const;
    void UpdateDevicesCaption();
    void Changed(Vesk::TDevice* device, Vesk::u16 code);

    TNodeTree& m_Tree;
    QTreeWidgetItem& m_DevicesNode;
    Filter::TFilterServer& m_Filter;
    // The node of every listed device. An entry never outlives its device:
    // the device's destructor reports OnDeviceRemoved, which drops the node
    // and the entry before the device is gone (Discovery deletes each one).
    std::unordered_map<Vesk::TDevice*, QTreeWidgetItem*> m_DeviceNodes;
    // The listed devices that are logged in, kept as their flags change, so
    // that asking costs nothing however many devices are listed. The pointers
    // are only counted, never followed, and an entry leaves with its node in
    // RemoveDeviceNode, which every node passes on its way out (the device's
    // destructor reports it first): a deleted device leaves no entry that a
    // later device at the same address could be taken for.
    std::unordered_set<Vesk::TDevice*> m_LoggedIn;
    std::map<std::pair<Vesk::u32, Vesk::u32>, TMainTreeItem*> m_Groups;
    Vesk::u64 m_NodeSeq = 0;
    int m_SortMode = kSortNone;
};
