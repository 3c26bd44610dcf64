// Commands that act on a switch as a whole and read nothing back: reboot,
// factory default (optionally followed by a reboot) and save to flash.
#pragma once

#include "protocol/features/VeskFeature.h"

namespace Vesk {

enum : u16 {
    kCmdBasicsReboot = 0x0103,
    kCmdBasicsSave = 0x0108,
    kCmdBasicsDefault = 0x010F,
};

// A successful reboot drops the device's address (IP 0): the switch is found
// again by the next discovery.
class TSessionBasicsReboot final : public TChangeSession<kCmdBasicsReboot, 4, "Reboot"> {
protected:
    void OnChangeReply(TDevice* device, u16 status) override;
};

class TSessionBasicsSave final : public TChangeSession<kCmdBasicsSave, 4, "SaveCfg"> {};

// Keep-mask bits of the factory default.
enum : u32 {
    kDefaultKeepLogin = 0x1, // user name and password
    kDefaultKeepIp = 0x2,    // IP address settings
};

class TSessionBasicsDefault final : public TChangeSession<kCmdBasicsDefault, 4, "Default"> {
public:
    // Reboot the switch once the reset succeeded (not sent to the switch).
    void SetReboot(bool on) { m_Reboot = on ? 1 : 0; }
    void SetKeepMask(u32 mask) { m_KeepMask = mask; }

protected:
    bool BuildPayload(TDevice* device, u8* payload) override;
    void OnChangeReply(TDevice* device, u16 status) override;

private:
    u8 m_Reboot = 0;
    u32 m_KeepMask = 0;
};

} // namespace Vesk
