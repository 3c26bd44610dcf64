#include "protocol/features/VeskSnmp.h"

namespace Vesk {

u16 TSessionSnmpGet::Parse(TPropertySnmp& data, TPayloadReader& reader, TDevice* device)
{
    const i32 type = device->GetModelType();
    // Model types 3 and 4 allow versions 0 to 2, others 0 to 1: version 2 on type 1 is refused.
    const u32 limit = type == 3 || type == 4 ? kSnmpV1V2cV3 + 1 : kSnmpV1V2cV3;
    const u32 version = reader.U8();
    if (version >= limit)
        return kStatusBadCount;
    data.version = version;
    return kStatusOk;
}

} // namespace Vesk
