// The devices a page has started a chained read on and whose next link it
// still waits for. The replies of a chain's first Get also come from every
// other page's reads (Refresh All reads the port names for many pages): only
// a device the page is waiting for goes on along the chain.
#pragma once

#include "protocol/VeskDevice.h"
#include "protocol/VeskMac.h"

#include <set>

namespace Pages {

class TPendingReads {
public:
    void Add(const Vesk::TDevice* device)
    {
        if (device)
            m_Devices.insert(device->GetMac());
    }
    void Add(const Vesk::TDeviceList& devices)
    {
        for (const Vesk::TDevice* device : devices)
            Add(device);
    }
    // True when the page was waiting for the device; it waits no longer.
    bool Take(const Vesk::TDevice* device) { return device && m_Devices.erase(device->GetMac()) > 0; }
    void Clear() { m_Devices.clear(); }

private:
    std::set<Vesk::TMacAddr> m_Devices;
};

} // namespace Pages
