// System settings: a switch's identity texts and versions ("GetSys",
// "SetSys"). The reply also sets the device's name and logged-in state.
#pragma once

#include "protocol/features/VeskFeature.h"

#include <string>

namespace Vesk {

enum : u16 {
    kCmdBasicsSettingsGet = 0x0104,
    kCmdBasicsSettingsSet = 0x0105,
};

struct TPropertyBasicsSettings {
    static constexpr u16 kGetCode = kCmdBasicsSettingsGet;
    u8 valid = 0;
    u32 kernelVersion = 0;   // high byte major, low byte minor
    u32 firmwareVersion = 0; // likewise
    u32 hardwareVersion = 0; // main board major, minor, second board major, minor
    std::string description;
    std::string location;
    std::string contact;
    std::string objectId; // below the enterprises node
};

// The four editable texts, each sent in a 256-byte NUL-padded field.
struct TBasicsSettingsRecord {
    std::string name;
    std::string description;
    std::string location;
    std::string contact;
};

class TSessionBasicsSettingsGet final : public TBlockGet<TPropertyBasicsSettings, 1289, "GetSys"> {
protected:
    u16 Parse(TPropertyBasicsSettings& data, TPayloadReader& reader, TDevice* device) override;
};

class TSessionBasicsSettingsSet final : public TRecordChange<kCmdBasicsSettingsSet, 1024, "SetSys",
                                                             TBasicsSettingsRecord, TSessionBasicsSettingsGet> {
protected:
    void Write(const TBasicsSettingsRecord& record, TPayloadWriter& writer) const override;
};

// How the pages show the values: "v1.03", "v1.02(MPCB), v3.04(APCB)",
// "1.3.6.1.4.1.<object id>".
std::string FormatVersion(u32 version);
std::string FormatHardwareVersion(u32 version);
std::string FormatObjectId(const std::string& objectId);

} // namespace Vesk
