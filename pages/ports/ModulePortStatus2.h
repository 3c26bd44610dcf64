// "Port Status" of the models with LACP trunks: the link status of every
// shown port with its trunk group and its security setting, from four
// features of the device read in turn.
#pragma once

#include "pages/ports/PortStatusList.h"

class TModulePortStatus2 final : public PortPages::TPortStatusPage {
public:
    explicit TModulePortStatus2(const TPageContext& context);

    void Notify(Vesk::TDevice* device, Vesk::u16 code, Vesk::u16 status) override;

protected:
    void Fill(Vesk::TDevice* target) override;
};
