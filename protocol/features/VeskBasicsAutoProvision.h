// Auto provisioning: whether the switch fetches a configuration file and a
// firmware image from TFTP servers by itself ("AutoProvisionGet", "AutoProvisionSet").
#pragma once

#include "protocol/features/VeskFeature.h"

#include <string>

namespace Vesk {

enum : u16 {
    kCmdBasicsAutoProvisionGet = 0x0116,
    kCmdBasicsAutoProvisionSet = 0x0117,
};

struct TPropertyBasicsAutoProvision {
    static constexpr u16 kGetCode = kCmdBasicsAutoProvisionGet;
    u8 valid = 0;
    u8 configuration = 0;      // install the configuration file automatically
    u32 configurationServer = 0; // host order
    std::string configurationFile;
    u8 firmware = 0;           // install the firmware image automatically
    u32 firmwareServer = 0;
    std::string firmwareFile;
};

// "AutoProvisionSet": the same fields as the reply.
struct TBasicsAutoProvisionRecord {
    u8 configuration = 0;
    u32 configurationServer = 0;
    std::string configurationFile;
    u8 firmware = 0;
    u32 firmwareServer = 0;
    std::string firmwareFile;
};

// File names travel in 256-byte NUL-padded fields.
template <class T>
constexpr auto AutoProvisionLayout()
{
    return Wire::Layout<T>(Wire::Flag(&T::configuration), Wire::Be32(&T::configurationServer),
                           Wire::Text(&T::configurationFile, 256), Wire::Flag(&T::firmware),
                           Wire::Be32(&T::firmwareServer), Wire::Text(&T::firmwareFile, 256));
}
constexpr auto WireLayout(const TPropertyBasicsAutoProvision*)
{
    return AutoProvisionLayout<TPropertyBasicsAutoProvision>();
}
constexpr auto WireLayout(const TBasicsAutoProvisionRecord*) { return AutoProvisionLayout<TBasicsAutoProvisionRecord>(); }

class TSessionBasicsAutoProvisionGet final : public TLayoutGet<TPropertyBasicsAutoProvision, "AutoProvisionGet"> {};
class TSessionBasicsAutoProvisionSet final
    : public TLayoutChange<kCmdBasicsAutoProvisionSet, "AutoProvisionSet", TBasicsAutoProvisionRecord,
                           TSessionBasicsAutoProvisionGet> {};

static_assert(TSessionBasicsAutoProvisionGet::kMinReply == 522);
static_assert(TSessionBasicsAutoProvisionSet::kRequestLength == 522);

} // namespace Vesk
