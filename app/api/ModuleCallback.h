// The shell's services to the pages, reached through one global pointer that
// the main window publishes when it is created.
#pragma once

#include "protocol/VeskDevice.h"

#include <string>

class TShellServices;

namespace Filter {
class TFilterServer;
}
namespace Status {
class TStatusServer;
}
namespace Syslog {
class TSyslogServer;
}

class TModuleCallback {
public:
    // The device of the first selected node and the number of selected nodes,
    // when a device node is selected; else null and 0.
    virtual int GetSelectedDevice(Vesk::TDevice*& out) = 0;
    // Appends the selected devices in selection order; returns their number.
    virtual int GetSelectedDevices(Vesk::TDeviceList& out) = 0;
    virtual int GetTargetDevice(Vesk::TDevice*& out) = 0;
    virtual int GetTargetDevices(Vesk::TDeviceList& out) = 0;
    virtual void GetAllTargetDevices(Vesk::TDeviceList& out) = 0;
    // Every device node, group by group in tree order.
    virtual void GetAllDevices(Vesk::TDeviceList& out) = 0;
    // The login dialog; true with the texts on OK.
    virtual bool AskLogin(std::string* user, std::string* password) = 0;
    virtual bool IsSelectedDevice(Vesk::TDevice* device) = 0;
    virtual bool IsAmongSelectedDevices(Vesk::TDevice* device) = 0;
    virtual bool IsTargetDevice(Vesk::TDevice* device) = 0;
    virtual bool IsAmongTargetDevices(Vesk::TDevice* device) = 0;
    // Selects a main tree node by "/"-separated page titles.
    virtual bool SelectPage(const std::string& path) = 0;
    virtual Filter::TFilterServer* GetFilterServer() = 0;
    virtual Status::TStatusServer* GetStatusServer() = 0;
    virtual Syslog::TSyslogServer* GetSyslogServer() = 0;
    // The replaceable services (message boxes, dialogs, files, clock ...).
    virtual TShellServices* GetServices() = 0;

protected:
    ~TModuleCallback() = default;
};

void SetModuleCallback(TModuleCallback* callback);
TModuleCallback* GetModuleCallback();
