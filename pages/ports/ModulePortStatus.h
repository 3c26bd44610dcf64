// "Port Status": the link status of every port of the device, read only.
#pragma once

#include "pages/ports/PortStatusList.h"

class TModulePortStatus final : public PortPages::TPortStatusPage {
public:
    explicit TModulePortStatus(const TPageContext& context);

protected:
    void Fill(Vesk::TDevice* target) override;
};
