// The discovery filter dialog "Set Discovery Filter": local subnet, primary
// interface or customised subnet and range, plus remote unicast entries.
#pragma once

#include "app/shell/FilterCore.h"

#include <QDialog>

#include "protocol/VeskDevice.h"

#include <functional>
#include <unordered_set>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class TShellServices;

// The route towards a remote address: next hop (host order), interface index
// and the interface's name; false when there is none.
struct TRouteInfo {
    Vesk::u32 nextHop = 0;
    Vesk::u32 ifIndex = 0;
    QString ifName;
};
using TRouteLookup = std::function<bool(Vesk::u32 address, TRouteInfo& out)>;

class TFilterForm final : public QDialog {
    Q_OBJECT
public:
    // The most addresses one range adds (the dialog warns from 65 on).
    static constexpr Vesk::u32 kMaxRangeEntries = 4096;

    TFilterForm(QWidget* parent, TShellServices* services, Filter::TFilterCore* core, TRouteLookup routes);

    Filter::TFilterCore* Core() { return m_Core; }

    void EventOnFormShow();
    void EventOnOkClick();
    void EventOnSubnetClick();
    void EventOnSubnetComboChange();
    void EventOnGatewayClick();
    void EventOnCustomClick();
    void EventOnCustomIpChange();
    void EventOnCustomIpExit();
    void EventOnCustomBeginChange();
    void EventOnCustomEndChange();
    void EventOnRemoteClick();
    void EventOnRemoteIpChange();
    void EventOnRemoteIpEndChange();
    void EventOnRemoteAddClick();
    void EventOnRemoteAddRangeClick();
    void EventOnRemoteDeleteClick();
    void EventOnRemoteClearClick();
    void EventOnRemoteListSelectItem();
    void EventOnRemoteListColumnClick(int column);
    void AddRemoteEntry(Vesk::u32 address);
    // Save and Load of the filter file.
    void EventOnSaveClick();
    void EventOnLoadClick();

    // The devices of the main tree (written to the filter file) and the
    // discovery that loading a filter file starts.
    std::function<void(Vesk::TDeviceList&)> onAllDevices;
    std::function<void()> onDiscovery;

private:
    QRadioButton* m_Subnet;
    QComboBox* m_SubnetCombo;
    QRadioButton* m_Gateway;
    QLabel* m_GatewayLabel;
    QRadioButton* m_Custom;
    QLineEdit* m_CustomIp;
    QLineEdit* m_CustomMask;
    QCheckBox* m_CustomRange;
    QLineEdit* m_CustomBegin;
    QLineEdit* m_CustomEnd;
    QWidget* m_RightPanel;
    QLineEdit* m_RemoteIp;
    QLineEdit* m_RemoteIpEnd;
    QPushButton* m_RemoteAdd;
    QPushButton* m_RemoteAddRange;
    QTreeWidget* m_RemoteList;
    QPushButton* m_RemoteClear;
    QPushButton* m_RemoteDelete;
    QPushButton* m_Remote;
    QPushButton* m_SaveButton;
    QPushButton* m_LoadButton;
    QPushButton* m_Ok;
    QPushButton* m_Cancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ApplyMethodControls(int method);
    void ApplySubnet(const Vesk::TIpMask& subnet);
    void UpdateRange();
    void WriteEdits();

    TShellServices* m_Services;
    Filter::TFilterCore* m_Core;
    TRouteLookup m_Routes;
    Vesk::u32 m_Address = 0, m_Mask = 0, m_Begin = 0, m_End = 0xFFFFFFFFu;
    Vesk::u32 m_RemoteAddress = 0, m_RemoteEnd = 0;
    // The destinations in the remote list, so that adding a wide range does
    // not search the list once per address.
    std::unordered_set<Vesk::u32> m_Listed;
    int m_SortColumn = 0;
    int m_SortDirection = 1;
    bool m_RemoteOpen = false;
    bool m_Filling = false;
    QList<QWidget*> m_SubnetControls, m_GatewayControls, m_CustomControls, m_RangeControls, m_RemoteControls;
};
