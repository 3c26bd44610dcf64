// The status monitor's service as the shell and the pages see it.
#pragma once

#include "protocol/VeskDevice.h"

namespace Status {

enum : Vesk::u32 {
    kStatusOffline = 1,
    kStatusQueryFailed = 2,
    kStatusIpDifferent = 4,
    kStatusFault = 8,
};

class TStatusServer {
public:
    virtual void AddDevices(const Vesk::TDeviceList& devices) = 0;
    virtual void AddDevice(Vesk::TDevice* device) = 0;
    // 0 for a null device or one that is not listed.
    virtual Vesk::u32 GetDeviceStatus(Vesk::TDevice* device) = 0;

protected:
    ~TStatusServer() = default;
};

} // namespace Status
