/*
 * Parses the second-form QoS mode byte and the third-form class-of-service map.
 */
#include "protocol/features/VeskQos2.h"

namespace Vesk {

static_assert(sizeof(TQos2Record) == 4);

u16 TSessionQos2Get::Parse(TPropertyQos2& data, TPayloadReader& reader, TDevice*)
{
    const u8 mode = reader.U8();
    if (mode >= kQos2Modes)
        return kStatusBadValue;
    data.mode = mode;
    return kStatusOk;
}

u16 TSessionQos3CosGet::Parse(TPropertyQos3Cos& data, TPayloadReader& reader, TDevice*)
{
    // ReadBytesBelow fills u32 values, so the bytes pass through a local array and are narrowed to
    // u8 only after all eight pass.
    std::array<u32, kQosPriorities> map{};
    if (const u16 code = ReadBytesBelow(reader, map.data(), map.size(), kQosQueues, kStatusBadCount))
        return code;
    for (std::size_t i = 0; i < map.size(); ++i)
        data.map[i] = static_cast<u8>(map[i]);
    return kStatusOk;
}

} // namespace Vesk
