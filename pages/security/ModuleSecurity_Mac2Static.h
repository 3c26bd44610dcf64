// "Static MAC Addresses": the (MAC, VLAN ID) entries every selected device
// keeps fixed on a port. The port names and the port configuration are read
// first, in a chain, to offer the ports by name.
#pragma once

#include "pages/security/MacVlanListPage.h"

#include <QComboBox>

#include <utility>
#include <vector>

class TModuleSecurityMac2Static final : public TMacVlanListPage {
public:
    explicit TModuleSecurityMac2Static(const TPageContext& context);

    int Refresh(bool flag) override;

protected:
    bool Passes(Vesk::TDevice* device, Vesk::u16 code) override;
    void Fill(Vesk::TDevice* target) override;
    void Send(bool add) override;
    QString PortText(const TRow& row) const override;
    void LoadRow(const TRow& row) override;
    bool CanSend() const override { return m_Port->currentIndex() >= 0; }

private:
    QLabel* m_PortLabel;
    QComboBox* m_Port;
    // Per item of m_Port: the position of its port's record in the port
    // configuration, and the port number.
    std::vector<std::pair<int, Vesk::u32>> m_PortItems;
};
