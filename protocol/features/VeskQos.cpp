/*
 * Parses the first-form QoS mode and class-of-service replies and defines ReadBytesBelow, the
 * range check shared with the header's templates.
 */
#include "protocol/features/VeskQos.h"

namespace Vesk {

static_assert(sizeof(TQosRecord) == 2 && sizeof(TQosMapRecord) == 8 && sizeof(TQosTosRecord) == 64);

// Bytes before the failing one stay written in out.
u16 ReadBytesBelow(TPayloadReader& reader, u32* out, std::size_t count, u32 limit, u16 code)
{
    for (std::size_t i = 0; i < count; ++i) {
        const u8 value = reader.U8();
        if (value >= limit)
            return code;
        out[i] = value;
    }
    return kStatusOk;
}

u16 TSessionQosGet::Parse(TPropertyQos& data, TPayloadReader& reader, TDevice*)
{
    const u8 scheduling = reader.U8();
    const u8 priorityType = reader.U8();
    // Both bytes are read before either check, and data changes only once both pass.
    if (scheduling >= 2)
        return kStatusBadCount;
    if (priorityType >= 6)
        return kStatusBadValue;
    data.scheduling = scheduling;
    data.priorityType = priorityType;
    return kStatusOk;
}

u16 TSessionQosCosGet::Parse(TPropertyQosCos& data, TPayloadReader& reader, TDevice* device)
{
    // The 8 map bytes come first: a 16-byte reply on an 8-port model leaves 8 port bytes.
    const std::size_t ports = reader.Size() - kQosPriorities; // the reply minimum is 8
    if (!CountFits(device, ports, TModelCount::Ports, TCountRule::Equal))
        return kStatusBadOther;
    data.portPriorities.resize(ports);
    if (const u16 code = ReadBytesBelow(reader, data.priorityMap.data(), kQosPriorities, kQosQueues, kStatusBadCount))
        return code;
    return ReadBytesBelow(reader, data.portPriorities.data(), ports, kQosPriorities, kStatusBadValue);
}

} // namespace Vesk
