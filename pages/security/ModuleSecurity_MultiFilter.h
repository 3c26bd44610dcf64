// "Multicast Filter", first form: entries of a group address, a VLAN ID and
// member ports; the port rows stand for the ports the device offers, and
// members are numbered over those ports.
#pragma once

#include "pages/security/MultiFilterPage.h"

class TModuleSecurityMultiFilter final : public TMultiFilterPage {
public:
    explicit TModuleSecurityMultiFilter(const TPageContext& context);

protected:
    void Fill(Vesk::TDevice* target) override;
    int PortOfStrip(int strip) const override;
    // Each member port's number among the offered ports, every number
    // followed by a comma.
    QString MemberText(const TRow& row) const override;
    void Send(bool add) override;
};
