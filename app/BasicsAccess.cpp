/*
 * NewCoreBasicsAccess returns an access object whose session factory answers only kCmdSipGet, with
 * a new TSessionVeskSipGet and null for any other command. It reports no system settings and an
 * empty system text.
 */
#include "BasicsAccess.h"

#include "VeskCommands.h"

namespace {

class TCoreBasicsAccess final : public TBasicsAccess {
public:
    Vesk::TSession* NewSession(Vesk::u16 command) override
    {
        if (command == Vesk::kCmdSipGet)
            return new Vesk::TSessionVeskSipGet;
        return nullptr;
    }
    bool HasSystemSettings(Vesk::TDevice*) override { return false; }
    std::string GetSystemText4(Vesk::TDevice*) override { return {}; }
};

} // namespace

std::unique_ptr<TBasicsAccess> NewCoreBasicsAccess() { return std::make_unique<TCoreBasicsAccess>(); }
