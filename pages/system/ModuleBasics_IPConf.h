// "IP Configuration": plans new IPv4 settings for the selected devices (DHCP
// for all, an address range handed out in order, or one address per device),
// shows them in a tree under the devices' present addresses, and sends them
// by MAC with the login digest; the old addresses then leave the ARP cache.
#pragma once

#include "pages/common/Page.h"

#include "platform/qt/UiTimer.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

struct TIpConfPlan {
    Vesk::TDevice* device = nullptr; // not owned
    Vesk::u8 dhcp = 0;
    Vesk::u32 ip = 0; // host order, as every address here
    Vesk::u32 netmask = 0;
    Vesk::u32 gateway = 0;
    Vesk::u32 dns1 = 0;
    Vesk::u32 dns2 = 0;
};

class TModuleBasicsIPConf final : public Pages::TPage {
public:
    explicit TModuleBasicsIPConf(const TPageContext& context);
    ~TModuleBasicsIPConf() override;

    void Notify(Vesk::TDevice* device, Vesk::u16 code, Vesk::u16 status) override;
    bool Deactivate(bool force) override;
    int Refresh(bool flag) override;

    enum TMethod { kDhcp = 0, kAutoRange = 1, kManual = 2, kManualNoDevice = 3 };
    // Node icons.
    enum TIcon { kIconAddress = 0, kIconPlanned = 1, kIconNoAddress = 2, kIconInUse = 3, kIconPresent = 4 };

    void EventOnMethodChange();
    void EventOnDhcpClick();
    void EventOnSetClick();
    void EventOnFilterClick();
    void EventOnApplyClick();
    void EventOnTreeChange();
    void EventOnPopupMenuPopup();
    void EventOnDiscardClick();
    void EventOnRebuildHoldTimer();

    // The plan and icon of a device node (tests and the node text).
    static const TIpConfPlan* PlanOf(const QTreeWidgetItem* node);
    static int IconOf(const QTreeWidgetItem* node);
    QAction* DiscardAction() const { return m_DiscardAction; }

protected:
    void Fill(Vesk::TDevice*) override {}

private:
    class TNode;
    void Rebuild();
    void ShowMethod(int method);
    void ApplyDhcpMethod();
    void ManualStep();
    void RangeCheck(Vesk::u32 begin, Vesk::u32 end, Vesk::u32 mask, Vesk::u32 gateway, Vesk::u32 dns1,
                    Vesk::u32 dns2);
    void AssignRange(const std::vector<Vesk::u32>& addresses, Vesk::u32 mask, Vesk::u32 gateway, Vesk::u32 dns1,
                     Vesk::u32 dns2);
    void ManualCheck(Vesk::u32 ip, Vesk::u32 mask, Vesk::u32 gateway, Vesk::u32 dns1, Vesk::u32 dns2);
    // Every device node in tree order.
    std::vector<TNode*> DeviceNodes() const;
    TNode* SelectedDeviceNode() const;
    void UpdateApply();
    void Sort();

    QLabel* m_NumDevices;
    QTreeWidget* m_Tree;
    QWidget* m_BottomPanel;
    QComboBox* m_Method;
    QLabel* m_DhcpLabel;
    QCheckBox* m_Dhcp;
    QLabel* m_AddressLabel;
    QLineEdit* m_Address;
    QLabel* m_AddressEndLabel;
    QLineEdit* m_Address2;
    QLabel* m_MaskLabel;
    QLineEdit* m_Mask;
    QLabel* m_GatewayLabel;
    QLineEdit* m_Gateway;
    QLabel* m_Dns1Label;
    QLineEdit* m_Dns1;
    QLabel* m_Dns2Label;
    QLineEdit* m_Dns2;
    QPushButton* m_Set;
    QPushButton* m_Filter;
    QPushButton* m_Apply;
    QMenu* m_PopupMenu;
    QAction* m_DiscardAction;
    TUiTimer* m_RebuildHoldTimer = nullptr;
    int m_LastCount = 0;
};
