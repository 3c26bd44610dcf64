// Session reports for those who follow them wherever the operator is: the
// shell hands every report of a session here before the shown page hears of
// it, so a page that started a write learns how it ended even after the
// operator has moved to another page or switch. A report carries the serial
// of the session that made it, so a write is followed by its own session,
// never by switch and command.
#pragma once

#include "protocol/VeskTypes.h"

namespace Vesk {
class TDevice;
}

class TReportWatcher {
public:
    // session: the serial of the session that reported (0 for none).
    virtual void OnReport(Vesk::TDevice* device, Vesk::u16 code, Vesk::u16 status, Vesk::u64 session) = 0;
    // The device is being deleted (a Discovery deletes every device): its
    // sessions never report to this device object again.
    virtual void OnDeviceGone(const Vesk::TDevice* device) = 0;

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
// The session is the one whose report is being made (Vesk::ReportingSession).
class TReportDelivery {
public:
    TReportDelivery(Vesk::TDevice* device, Vesk::u16 code, Vesk::u16 status);
    ~TReportDelivery();
    TReportDelivery(const TReportDelivery&) = delete;
    TReportDelivery& operator=(const TReportDelivery&) = delete;

private:
    Vesk::u64 m_Outer;
};

// Tells every watcher that the device is being deleted.
void TellDeviceGone(const Vesk::TDevice* device);

// The number of the report being delivered, 0 outside a delivery. Every
// delivery has a number of its own.
Vesk::u64 CurrentReport();
