/*
 * Checks the conversion between TMacAddr and a 48-bit integer in both directions, together with
 * the zero, broadcast and ordering helpers.
 */
#include "protocol/VeskMac.h"

#include <gtest/gtest.h>

namespace {

using Vesk::TMacAddr;
using Vesk::u64;

struct MacValueCase {
    u64 value;
    const char* text;
};

// The 48-bit value and the address convert both ways, first byte highest;
// bits above 48 are dropped.
TEST(MacValue, ConvertsBothWaysFirstByteHighest)
{
    // The last case shows truncation: 0x123400000000001 keeps only its low 48 bits,
    // 0x400000000001, which gives 40:00:00:00:00:01.
    const MacValueCase cases[] = {
        {0x000A1B2C3D4EULL, "00:0A:1B:2C:3D:4E"},
        {0x0A1B2C3D4E5FULL, "0A:1B:2C:3D:4E:5F"},
        {0xFFFFFFFFFFFFULL, "FF:FF:FF:FF:FF:FF"},
        {0x123400000000001ULL, "40:00:00:00:00:01"},
    };
    for (const MacValueCase& c : cases) {
        const TMacAddr mac = TMacAddr::FromU64(c.value);
        EXPECT_EQ(mac.ToString(), c.text) << std::hex << c.value;
        EXPECT_EQ(mac.ToU64(), c.value & 0xFFFFFFFFFFFFULL) << c.text;
    }
    EXPECT_TRUE(TMacAddr::FromU64(0).IsZero());
    EXPECT_TRUE(TMacAddr::FromU64(0xFFFFFFFFFFFFULL).IsBroadcast());
    EXPECT_LT(TMacAddr::FromU64(0x00FF00000000ULL), TMacAddr::FromU64(0x010000000000ULL));
}

} // namespace
