// "IP Configuration": plans new IPv4 settings for the selected devices (DHCP
// for all, an address range handed out in order, or one address per device),
// lists them under the devices' present addresses, and sends them
// by MAC with the login digest; the old addresses then leave the ARP cache.
#pragma once

#include "pages/common/Page.h"
#include "pages/common/RowEditor.h"

#include "platform/qt/RecordList.h"
#include "platform/qt/UiTimer.h"

#include "protocol/VeskMac.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <set>

// A device's plan names the device by its MAC: a Discovery or a reboot may
// delete the device while the plan is on screen, so every use looks it up.
struct TIpConfPlan {
    Vesk::TMacAddr mac; // the device's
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

    // A row of the list: a present address heading the devices that have
    // it, or one of those devices with its plan.
    struct TRow {
        bool device = false;
        Vesk::u32 address = 0;  // the present address
        TIpConfPlan plan;       // device rows
        bool retrieved = false; // the device's IP configuration had been read
        int icon = kIconAddress;
    };
    // The plan of a device row (null for an address row) and a row's icon.
    const TIpConfPlan* PlanAt(int row) const;
    int IconAt(int row) const;
    QAction* DiscardAction() const { return m_DiscardAction; }

protected:
    void Fill(Vesk::TDevice*) override {}

private:
    // Lists the selected devices anew; `held` lets the rebuild throttle skip
    // it.
    void Rebuild(bool held = true);
    // Whether the device's IP configuration is in: its property is valid and
    // its last read of it did not fail.
    bool ReadIn(const Vesk::TMacAddr& mac) const;
    // The device's present settings as a plan; the read values only while
    // they are in.
    TIpConfPlan PresentPlan(Vesk::TDevice* device) const;
    void ShowMethod(int method);
    void ApplyDhcpMethod();
    void ManualStep();
    void RangeCheck(Vesk::u32 begin, Vesk::u32 end, Vesk::u32 mask, Vesk::u32 gateway, Vesk::u32 dns1, Vesk::u32 dns2);
    void AssignRange(const std::vector<Vesk::u32>& addresses, Vesk::u32 mask, Vesk::u32 gateway, Vesk::u32 dns1,
                     Vesk::u32 dns2);
    void ManualCheck(Vesk::u32 ip, Vesk::u32 mask, Vesk::u32 gateway, Vesk::u32 dns1, Vesk::u32 dns2);
    // Every device row in list order.
    std::vector<int> DeviceRows() const;
    // The selected device row, or -1.
    int SelectedDeviceRow() const;
    // Stores a device row's plan and icon.
    void SetPlan(int row, const TIpConfPlan& plan, int icon);
    void UpdateApply();
    void Sort();

    QLabel* m_NumDevices;
    RecordList::TRecordListView* m_Tree;
    RecordList::TRecordListModel<TRow>* m_Rows;
    // The tree follows the selected row; the page's own sorts and rebuilds
    // leave the method and the editors as they are.
    Pages::TRowEditor* m_RowEditor = nullptr;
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
    // Devices whose last IP configuration read was refused or never
    // answered: what they hold is an earlier read's and is not shown as read.
    std::set<Vesk::TMacAddr> m_Unread;
};
