/*
 * Parses a TarnspanGet reply: a 9-byte head (root byte, enable mask, port mask) through one shared
 * layout, then one state byte per port.
 */
#include "protocol/features/VeskRedundancyTarnspan.h"

namespace Vesk {
namespace {

using T = TPropertyRedundancyTarnspan;
constexpr auto kHead = Wire::Layout<T>(Wire::Byte(&T::root), Wire::Be32(&T::portEnableMask), Wire::Be32(&T::portMask));
// A layout change that breaks the 9-byte head of reply or Set record fails the build.
static_assert(kHead.Size() == kTarnspanHeadSize && HeadSize<TRedundancyTarnspanRecord>() == kTarnspanHeadSize);

} // namespace

u16 TSessionRedundancyTarnspanGet::ParseLead(T& data, TPayloadReader& reader, TDevice*)
{
    return ReadLayout(kHead, data, reader);
}

u16 TSessionRedundancyTarnspanGet::ParseRow(u32& row, TPayloadReader& reader, TDevice*)
{
    return ReadByteRow(row, reader);
}

} // namespace Vesk
