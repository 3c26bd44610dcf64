// Session reports for those who follow them wherever the operator is: the
// shell hands every report of a session here before the shown page hears of
// it, so a page that started a write learns how it ended even after the
// operator has moved to another page or switch.
#pragma once

#include "protocol/VeskTypes.h"

namespace Vesk {
class TDevice;
}

class TReportWatcher {
public:
    virtual void OnReport(Vesk::TDevice* device, Vesk::u16 code, Vesk::u16 status) = 0;

protected:
    ~TReportWatcher() = default;
};

// Adds a watcher (once, however often it is called) or takes it away; both
// may be called from inside OnReport.
void WatchReports(TReportWatcher* watcher);
void UnwatchReports(TReportWatcher* watcher);

// One report on its way: the watchers hear it when the delivery is made, and
// it stays the current report until the delivery ends (the shown page's
// Notify runs in between, and can tell its own write's report from a read).
class TReportDelivery {
public:
    TReportDelivery(Vesk::TDevice* device, Vesk::u16 code, Vesk::u16 status);
    ~TReportDelivery();
    TReportDelivery(const TReportDelivery&) = delete;
    TReportDelivery& operator=(const TReportDelivery&) = delete;

private:
    Vesk::u64 m_Outer;
};

// The number of the report being delivered, 0 outside a delivery. Every
// delivery has a number of its own.
Vesk::u64 CurrentReport();
