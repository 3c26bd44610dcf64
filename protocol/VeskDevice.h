// Discovered switches and the one program-wide device map that owns them.
#pragma once

#include "protocol/VeskMac.h"
#include "protocol/VeskProperty.h"

#include <map>
#include <string>
#include <vector>

namespace Vesk {

class TDevice;

// Flag bits of a device.
enum : u32 {
    kDeviceLoggedIn = 1,
    kDeviceLocalCardMac = 4, // its card MAC is one of this computer's adapters
    kDeviceSipFlag = 8,      // flag byte of the "VeskSipGet" reply
};

class TDeviceCallback {
public:
    virtual void OnDeviceAdded(TDevice* device) = 0;
    virtual void OnDeviceRemoved(TDevice* device) = 0;
    virtual void OnFlagsChanged(TDevice* device, u32 changedBits) = 0;
    virtual void OnIpChanged(TDevice* device) = 0;
    virtual void OnTypeChanged(TDevice* device) = 0;
    virtual void OnNameChanged(TDevice* device) = 0;

protected:
    ~TDeviceCallback() = default;
};

class TDevice {
public:
    TDevice(const TDevice&) = delete;
    TDevice& operator=(const TDevice&) = delete;

    const TMacAddr& GetMac() const { return m_Mac; }

    void SetFlags(u32 bits);
    void ClearFlags(u32 bits);
    bool TestFlags(u32 bits) const { return (m_Flags & bits) == bits; }
    u32 GetFlags() const { return m_Flags; }
    // true also reloads the auto-logout counter, even when already logged in.
    void SetLoggedIn(bool on);
    bool IsLoggedIn() const { return TestFlags(kDeviceLoggedIn); }

    void SetIp(u32 ip);
    u32 GetIp() const { return m_Ip; }
    void SetTypeIndex(i32 row);
    i32 GetTypeIndex() const { return m_TypeIndex; }
    void SetName(const std::string& name);
    const std::string& GetName() const { return m_Name; }

    u32 GetLogoutCounter() const { return m_LogoutCounter; }
    void SetLogoutCounter(u32 seconds) { m_LogoutCounter = seconds; }

    // Model accessors, read from the device's type row.
    i32 GetModelType() const;
    u32 GetProductId() const;
    std::string GetTypeName() const;
    i32 GetPortNum() const;
    i32 GetPortAndTrunkNum() const;
    i32 GetTrunkGroupNum() const;
    i32 GetTrunkMemberNum() const;
    i32 GetSmtpRecipientNum() const;
    i32 GetSecureIpNum() const;
    i32 GetSnmpCommunityNum() const;

    PropertyMap& Properties() { return m_Properties; }

private:
    friend TDevice* FindDevice(const TMacAddr& mac, bool create);
    friend void DeleteAllDevices();
    explicit TDevice(const TMacAddr& mac);
    ~TDevice();

    TMacAddr m_Mac;
    i32 m_TypeIndex = 0;
    std::string m_Name;
    u32 m_Ip = 0;
    u32 m_Flags = 0;
    PropertyMap m_Properties;
    u32 m_LogoutCounter = 0;
};

using TDeviceList = std::vector<TDevice*>;
using DeviceMap = std::map<TMacAddr, TDevice*>;

void SetDeviceCallback(TDeviceCallback* callback);
TDeviceCallback* GetDeviceCallback();

// Null for the all-zero and broadcast MACs; creates the device when asked to.
TDevice* FindDevice(const TMacAddr& mac, bool create);
// The first device in MAC order with this address, or null.
TDevice* FindDeviceByIp(u32 ip);
// Ends the live sessions (see EndIdleLiveSessions), then deletes every device.
void DeleteAllDevices();
const DeviceMap& GetDeviceMap();

// The auto-logout time loaded into a device's counter when it logs in.
void SetAutoLogoutSeconds(u32 seconds);
u32 GetAutoLogoutSeconds();

} // namespace Vesk
