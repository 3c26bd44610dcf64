/*
 * Reads and writes single PoE table rows through fixed wire layouts, one for the 15-byte reply row
 * and one for the 6-byte set row.
 */
#include "protocol/features/VeskPoe.h"

#include "protocol/features/VeskHeadRows.h"

namespace Vesk {
namespace {

// 14 is the POEGet layout: four big-endian u16 values, two version bytes and four flags. 5 is the
// limit's two bytes plus three on/off bytes.
static_assert(TSessionPOEGet::kMinReply == 14 && TSessionPOESet::kRequestLength == 5);

using E = TPropertyPOETableEntry;
// Each u32 setting is taken from one byte, while limit, current, voltage and power are big-endian
// u16.
constexpr auto kRow = Wire::Layout<E>(Wire::Byte(&E::enableState), Wire::Byte(&E::powerLimitFromClass),
                                      Wire::Byte(&E::legacy), Wire::Byte(&E::priority), Wire::Be16(&E::powerLimit),
                                      Wire::Byte(&E::mode), Wire::Be16(&E::current), Wire::Be16(&E::voltage),
                                      Wire::Be16(&E::power), Wire::Byte(&E::determinedClass),
                                      Wire::Byte(&E::portOffset));
static_assert(kRow.Size() == kPoeRowSize);

using R = TPOETableRecord;
constexpr auto kSetRow = Wire::Layout<R>(Wire::Byte(&R::enableState), Wire::Byte(&R::powerLimitFromClass),
                                         Wire::Byte(&R::legacy), Wire::Byte(&R::priority), Wire::Be16(&R::powerLimit));
static_assert(kSetRow.Size() == kPoeSetRowSize);

} // namespace

u16 TSessionPOETableGet::ParseRow(TPropertyPOETableEntry& row, TPayloadReader& reader, TDevice*)
{
    return ReadLayout(kRow, row, reader);
}

void TSessionPOETableSet::WriteRow(const TPOETableRecord& row, TPayloadWriter& writer) const
{
    kSetRow.Write(row, writer);
}

} // namespace Vesk
