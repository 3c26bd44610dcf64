// "DHCP Server": the DHCP server built into the devices, on or off, its
// address pool, netmask, gateway, DNS server and lease time.
#pragma once

#include "pages/common/Page.h"

#include "protocol/features/VeskBasicsDhcp.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <array>

class TModuleBasicsDhcp final : public Pages::TPage {
public:
    explicit TModuleBasicsDhcp(const TPageContext& context);

    void EventOnServerChange();
    void EventOnStartIpChange(QLineEdit* sender);
    void EventOnStartIpExit(QLineEdit* sender);
    void EventOnApplyClick();

protected:
    void Fill(Vesk::TDevice* target) override;

private:
    enum TAddress { kStart, kEnd, kMask, kGateway, kDns, kAddressCount };
    int AddressOf(const QLineEdit* edit) const;
    bool SettingsValid() const;
    // Whether the shown settings may be sent: the server off, or a valid pool.
    bool Complete() const;
    // The settings as the controls show them.
    Vesk::TBasicsDhcpRecord Shown() const;

    QComboBox* m_Server;
    std::array<QLineEdit*, kAddressCount> m_Edits{};
    std::array<QLabel*, kAddressCount> m_EditLabels{};
    QLabel* m_LeaseLabel;
    QLabel* m_SecLabel;
    QSpinBox* m_Lease;
    QPushButton* m_Apply;
    std::array<Vesk::u32, kAddressCount> m_Addresses{}; // host order
    std::array<bool, kAddressCount> m_Valid{};          // start, end and mask only
    Vesk::TBasicsDhcpRecord m_Filled;                   // the controls as the last Fill left them
    Vesk::TBasicsDhcpRecord m_Read;                     // the shown switch's settings as read
};
