// "Port Counters": 28 counters per port from two reads of 14, in port order
// (the list does not sort); ports named "Port.XX" get no row. Clear zeroes
// the counters of the chosen row's port on every selected device.
#pragma once

#include "pages/common/PortRows.h"
#include "pages/monitoring/MonitorCounters.h"

class TModuleMonitorPortCounter final : public Pages::TCounterPage {
public:
    explicit TModuleMonitorPortCounter(const TPageContext& context);

    int Refresh(bool flag) override;
    void EventOnClearClick() override;

protected:
    bool StartCounters(Vesk::TDevice* device, Vesk::u16 status) override;
    std::vector<Pages::TCounterRow> Rows(Vesk::TDevice* target) const override;

private:
    // Row position to port index, rewritten by every fill (32 ports).
    mutable Pages::TPortRows m_RowPorts;
};
