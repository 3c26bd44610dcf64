// "MAC Filtering": the (MAC, VLAN ID) entries every selected device filters.
#pragma once

#include "pages/security/MacVlanListPage.h"

class TModuleSecurityMac2Filter final : public TMacVlanListPage {
public:
    explicit TModuleSecurityMac2Filter(const TPageContext& context);

protected:
    void Fill(Vesk::TDevice* target) override;
    void Send(bool add) override;
};
