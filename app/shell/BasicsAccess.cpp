/*
 * Maps the shell's command codes to new session objects and answers questions about a device's
 * basic-settings property. NewCoreBasicsAccess returns the single implementation.
 */
#include "app/shell/BasicsAccess.h"

#include "protocol/features/VeskBasicsIPConf.h"
#include "protocol/features/VeskBasicsReboot.h"
#include "protocol/features/VeskBasicsSettings.h"
#include "protocol/VeskCommands.h"
#include "protocol/VeskProperty.h"

namespace {

class TCoreBasicsAccess final : public TBasicsAccess {
public:
    Vesk::TSession* NewSession(Vesk::u16 command) override
    {
        // Any command not listed gives null.
        switch (command) {
        case kCmdSysGet: return new Vesk::TSessionBasicsSettingsGet;
        case kCmdNetGet: return new Vesk::TSessionBasicsIPConfGet;
        case kCmdCardMacGet: return new Vesk::TSessionBasicsCardMacGet;
        case kCmdReboot: return new Vesk::TSessionBasicsReboot;
        case Vesk::kCmdSipGet: return new Vesk::TSessionVeskSipGet;
        default: return nullptr;
        }
    }
    bool HasSystemSettings(Vesk::TDevice* device) override
    {
        // A device without the property counts as not yet read, the same as one whose settings are
        // not valid.
        const auto* settings = Vesk::PeekProperty<Vesk::TPropertyBasicsSettings>(device);
        return settings && settings->valid;
    }
    std::string GetSystemText4(Vesk::TDevice* device) override
    {
        const auto* settings = Vesk::PeekProperty<Vesk::TPropertyBasicsSettings>(device);
        // The objectId field serves as the fourth system text; without the property the text is
        // empty.
        return settings ? settings->objectId : std::string();
    }
};

} // namespace

std::unique_ptr<TBasicsAccess> NewCoreBasicsAccess() { return std::make_unique<TCoreBasicsAccess>(); }
