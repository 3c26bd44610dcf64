/*
 * Keeps every device in one global map keyed by MAC, which the constructor fills and the
 * destructor empties, each notifying the device callback when one is set. Setters notify only on a
 * real change, and type-derived counts come from the device's type row. FindDevice creates devices
 * on demand; DeleteAllDevices ends idle live sessions before deleting them all.
 */
#include "protocol/VeskDevice.h"

#include "protocol/VeskDeviceType.h"
#include "protocol/VeskSession.h"

namespace Vesk {
namespace {

DeviceMap g_Devices;
TDeviceCallback* g_DeviceCallback = nullptr;
u32 g_AutoLogoutSeconds = 300;

} // namespace

void SetDeviceCallback(TDeviceCallback* callback) { g_DeviceCallback = callback; }
TDeviceCallback* GetDeviceCallback() { return g_DeviceCallback; }
void SetAutoLogoutSeconds(u32 seconds) { g_AutoLogoutSeconds = seconds; }
u32 GetAutoLogoutSeconds() { return g_AutoLogoutSeconds; }
const DeviceMap& GetDeviceMap() { return g_Devices; }

TDevice::TDevice(const TMacAddr& mac) : m_Mac(mac)
{
    // Registered before the callback runs, so the callback can already find the device by MAC.
    g_Devices.emplace(mac, this);
    if (g_DeviceCallback)
        g_DeviceCallback->OnDeviceAdded(this);
}

TDevice::~TDevice()
{
    // Erased before the callback, so the callback no longer finds the device in the map while its
    // members are still valid.
    g_Devices.erase(m_Mac);
    if (g_DeviceCallback)
        g_DeviceCallback->OnDeviceRemoved(this);
    // The properties and the name go with the members after the call.
}

void TDevice::SetFlags(u32 bits)
{
    const u32 old = m_Flags;
    m_Flags |= bits;
    // The callback gets only the bits that changed: setting 0x3 on flags 0x1 reports 0x2.
    if (m_Flags != old && g_DeviceCallback)
        g_DeviceCallback->OnFlagsChanged(this, old ^ m_Flags);
}

void TDevice::ClearFlags(u32 bits)
{
    const u32 old = m_Flags;
    m_Flags &= ~bits;
    if (m_Flags != old && g_DeviceCallback)
        g_DeviceCallback->OnFlagsChanged(this, old ^ m_Flags);
}

void TDevice::SetLoggedIn(bool on)
{
    if (on) {
        SetFlags(kDeviceLoggedIn);
        // A successful login restarts the logout count at the global value, 300 seconds unless
        // changed; a failure leaves the counter as it was.
        m_LogoutCounter = g_AutoLogoutSeconds;
    } else {
        ClearFlags(kDeviceLoggedIn);
    }
}

void TDevice::SetIp(u32 ip)
{
    if (ip == m_Ip)
        return;
    m_Ip = ip;
    if (g_DeviceCallback)
        g_DeviceCallback->OnIpChanged(this);
}

void TDevice::SetTypeIndex(i32 row)
{
    if (row == m_TypeIndex)
        return;
    m_TypeIndex = row;
    if (g_DeviceCallback)
        g_DeviceCallback->OnTypeChanged(this);
}

void TDevice::SetName(const std::string& name)
{
    if (name == m_Name)
        return;
    m_Name = name;
    if (g_DeviceCallback)
        g_DeviceCallback->OnNameChanged(this);
}

i32 TDevice::GetModelType() const { return GetTypeModelType(m_TypeIndex); }
u32 TDevice::GetProductId() const { return GetTypeProductId(m_TypeIndex); }
std::string TDevice::GetTypeName() const { return Vesk::GetTypeName(m_TypeIndex); }
i32 TDevice::GetPortNum() const { return GetTypePortNum(m_TypeIndex); }
i32 TDevice::GetPortAndTrunkNum() const { return GetTypePortNum(m_TypeIndex) + GetTypeTrunkGroupNum(m_TypeIndex); }
i32 TDevice::GetTrunkGroupNum() const { return GetTypeTrunkGroupNum(m_TypeIndex); }
i32 TDevice::GetTrunkMemberNum() const { return GetTypeTrunkMemberNum(m_TypeIndex); }
i32 TDevice::GetSmtpRecipientNum() const { return GetTypeSmtpRecipientNum(m_TypeIndex); }
i32 TDevice::GetSecureIpNum() const { return GetTypeSecureIpNum(m_TypeIndex); }
i32 TDevice::GetSnmpCommunityNum() const { return GetTypeSnmpCommunityNum(m_TypeIndex); }

TDevice* FindDevice(const TMacAddr& mac, bool create)
{
    // Zero and broadcast MACs never name a device and are never created.
    if (mac.IsZero() || mac.IsBroadcast())
        return nullptr;
    auto it = g_Devices.find(mac);
    if (it != g_Devices.end())
        return it->second;
    if (!create)
        return nullptr;
    return new TDevice(mac);
}

TDevice* FindDeviceByIp(u32 ip)
{
    // A linear scan; with two devices on one IP, the first in map order wins.
    for (const auto& [mac, device] : g_Devices)
        if (device->GetIp() == ip)
            return device;
    return nullptr;
}

void DeleteAllDevices()
{
    EndIdleLiveSessions();
    // Each delete erases its own entry in the destructor, so the loop takes the next first entry
    // until the map is empty.
    while (!g_Devices.empty())
        delete g_Devices.begin()->second;
}

} // namespace Vesk
