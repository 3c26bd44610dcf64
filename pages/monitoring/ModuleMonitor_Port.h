// "Port Statistics", first form: the port's type, link and state and six
// traffic counters per port; the list sorts by any column; Clear zeroes the
// counters of every selected device.
#pragma once

#include "pages/monitoring/MonitorCounters.h"

class TModuleMonitorPort final : public Pages::TCounterPage {
public:
    explicit TModuleMonitorPort(const TPageContext& context);

    int Refresh(bool flag) override;
    void EventOnClearClick() override;

protected:
    bool StartCounters(Vesk::TDevice* device, Vesk::u16 status) override;
    std::vector<Pages::TCounterRow> Rows(Vesk::TDevice* target) const override;
};
