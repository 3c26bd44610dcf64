#include "VeskRedundancyCRing.h"

namespace Vesk {
namespace {

using C = TPropertyRedundancyCRing;
constexpr auto kRing = RingLayout<C>();
constexpr auto kExtra = Wire::Layout<C>(Wire::Flag(&C::byte21Flag), Wire::Byte(&C::byte22Value),
                                        Wire::Byte(&C::byte23Value), Wire::Byte(&C::byte24Value),
                                        Wire::Be32(&C::ringPortMask));
static_assert(kRing.Size() + 3 * kCentralRings + kExtra.Size() == kCRingHeadSize);
static_assert(HeadSize<TRedundancyCRingRecord>() == kCRingHeadSize);

} // namespace

u16 TSessionRedundancyCRingGet::ParseLead(C& data, TPayloadReader& reader, TDevice*)
{
    kRing.Read(data, reader);
    for (u8& on : data.centralRingEnabled)
        on = reader.Bool() ? 1 : 0;
    for (u32& port : data.centralRingFirstPort)
        port = reader.U8();
    for (u32& port : data.centralRingSecondPort)
        port = reader.U8();
    return ReadLayout(kExtra, data, reader);
}

u16 TSessionRedundancyCRingGet::ParseRow(u32& row, TPayloadReader& reader, TDevice*)
{
    return ReadByteRow(row, reader);
}

} // namespace Vesk
