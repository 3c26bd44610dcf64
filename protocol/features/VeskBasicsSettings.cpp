/*
 * Reads the system-settings reply into its property and passes the name and logged-in byte to the
 * device. It also writes the four editable texts of a change and formats the versions and object
 * id for display.
 */
#include "protocol/features/VeskBasicsSettings.h"

#include <cstdio>

namespace Vesk {
namespace {

constexpr std::size_t kTextWidth = 256;

// Eight bytes of versions come first, then a skipped byte and a 256-byte text, then four 256-byte
// texts: 8 + 257 + 1024 = 1289.
constexpr auto kSettingsReply = Wire::Layout<TPropertyBasicsSettings>(
    Wire::Be16(&TPropertyBasicsSettings::kernelVersion), Wire::Be16(&TPropertyBasicsSettings::firmwareVersion),
    Wire::Be32(&TPropertyBasicsSettings::hardwareVersion), Wire::Skip(1 + kTextWidth),
    Wire::Text(&TPropertyBasicsSettings::description, kTextWidth),
    Wire::Text(&TPropertyBasicsSettings::location, kTextWidth),
    Wire::Text(&TPropertyBasicsSettings::contact, kTextWidth),
    Wire::Text(&TPropertyBasicsSettings::objectId, kTextWidth));
static_assert(kSettingsReply.Size() == 1289);

constexpr auto kSettingsRequest = Wire::Layout<TBasicsSettingsRecord>(
    Wire::Text(&TBasicsSettingsRecord::name, kTextWidth), Wire::Text(&TBasicsSettingsRecord::description, kTextWidth),
    Wire::Text(&TBasicsSettingsRecord::location, kTextWidth), Wire::Text(&TBasicsSettingsRecord::contact, kTextWidth));
static_assert(kSettingsRequest.Size() == 1024);

// These are the bytes the reply layout skips: the logged-in flag at offset 8 and the name from
// offset 9. They are read separately because they go to the device, not the property.
constexpr std::size_t kLoggedInOffset = 8;
constexpr std::size_t kNameOffset = 9;

} // namespace

u16 TSessionBasicsSettingsGet::Parse(TPropertyBasicsSettings& data, TPayloadReader& reader, TDevice* device)
{
    // Valid before the device notifications below, so that whoever reacts
    // to the name or login change already sees the new settings.
    data.valid = 1;
    kSettingsReply.Read(data, reader);
    // Seeks back, because the layout read has already moved the reader past these bytes.
    reader.Seek(kNameOffset);
    device->SetName(reader.Text(kTextWidth));
    reader.Seek(kLoggedInOffset);
    device->SetLoggedIn(reader.U8() != 0);
    return kStatusOk;
}

void TSessionBasicsSettingsSet::Write(const TBasicsSettingsRecord& record, TPayloadWriter& writer) const
{
    kSettingsRequest.Write(record, writer);
}

std::string FormatVersion(u32 version)
{
    char text[32];
    // Only the low 16 bits count: 0x0103 gives "v1.03", and minor values below 10 get a leading
    // zero.
    std::snprintf(text, sizeof text, "v%u.%02u", (version >> 8) & 0xFF, version & 0xFF);
    return text;
}

std::string FormatHardwareVersion(u32 version)
{
    char text[64];
    // 0x02000105 gives "v2.00(MPCB), v1.05(APCB)": the top byte and the next are the first pair,
    // the low two bytes the second.
    std::snprintf(text, sizeof text, "v%u.%02u(MPCB), v%u.%02u(APCB)", version >> 24, (version >> 16) & 0xFF,
                  (version >> 8) & 0xFF, version & 0xFF);
    return text;
}

// An empty id still gets the prefix, ending in a dot.
std::string FormatObjectId(const std::string& objectId) { return "1.3.6.1.4.1." + objectId; }

} // namespace Vesk
