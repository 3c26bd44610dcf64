// What the shell needs of the basic-settings features: the sessions of the
// discovery chain, keep-alive and reboot, and a look at the system settings
// a device reported. Kept behind this small interface so the shell does not
// depend on every feature unit.
#pragma once

#include "protocol/VeskSession.h"

#include <memory>
#include <string>

enum : Vesk::u16 {
    kCmdReboot = 0x0103,
    kCmdSysGet = 0x0104,
    kCmdNetGet = 0x0106,
    kCmdCardMacGet = 0x0115,
};

class TBasicsAccess {
public:
    virtual ~TBasicsAccess() = default;
    // A new session for one of the commands above or "VeskSipGet" (7); null
    // when that command is not available.
    virtual Vesk::TSession* NewSession(Vesk::u16 command) = 0;
    // True when the device's system settings have been read.
    virtual bool HasSystemSettings(Vesk::TDevice* device) = 0;
    // The fourth system text of those settings (the model description).
    virtual std::string GetSystemText4(Vesk::TDevice* device) = 0;
};

// The production sessions.
std::unique_ptr<TBasicsAccess> NewCoreBasicsAccess();
