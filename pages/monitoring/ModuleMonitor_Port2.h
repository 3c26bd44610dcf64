// "Port Statistics", second form: as the first with nine counters per port;
// ports named "Port.XX" get no row and the rows are numbered in order.
#pragma once

#include "pages/monitoring/MonitorCounters.h"

class TModuleMonitorPort2 final : public Pages::TCounterPage {
public:
    explicit TModuleMonitorPort2(const TPageContext& context);

    int Refresh(bool flag) override;
    void EventOnClearClick() override;

protected:
    bool StartCounters(Vesk::TDevice* device, Vesk::u16 status) override;
    std::vector<Pages::TCounterRow> Rows(Vesk::TDevice* target) const override;
};
