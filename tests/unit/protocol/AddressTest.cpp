/*
 * Checks the IPv4 and MAC text helpers: dotted-decimal output, parsing in the forms inet_addr
 * accepts with all ones as the failure value, the host-address and netmask checks, and parsing a
 * bare MAC. Each test feeds literal values and compares them with fixed expectations built with
 * the fixture's Ip helper.
 */
#include "protocol/VeskAddress.h"
#include "tests/fixtures/Ipv4.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using Vesk::u32;
using Vesk::u8;

using VeskTest::Ip;

TEST(Address, IpToStringWritesDottedDecimal)
{
    EXPECT_EQ(Vesk::IpToString(Ip(192, 168, 1, 1)), "192.168.1.1");
    EXPECT_EQ(Vesk::IpToString(0), "0.0.0.0");
    EXPECT_EQ(Vesk::IpToString(0xFFFFFFFFu), "255.255.255.255");
}

TEST(Address, StringToIpAcceptsEveryInetAddrForm)
{
    const struct {
        const char* text;
        u32 ip;
    } cases[] = {
        {"192.168.1.1", Ip(192, 168, 1, 1)},
        {"0.0.0.0", 0},
        {"10.1.258", Ip(10, 1, 1, 2)}, // last part fills 16 bits
        {"10.65539", Ip(10, 1, 0, 3)}, // last part fills 24 bits
        {"16909060", Ip(1, 2, 3, 4)},  // one 32-bit number
        {"0x7f.0X1.0.0xff", Ip(127, 1, 0, 255)},
        {"010.0.0.017", Ip(8, 0, 0, 15)},   // leading zero means octal
        {"1.2.3.4 \t\r\n", Ip(1, 2, 3, 4)}, // trailing white space
    };
    for (const auto& c : cases)
        EXPECT_EQ(Vesk::StringToIp(c.text), c.ip) << c.text;
}

// Each text breaks one rule. The rules are: too many parts, a part over its width (256 in a byte,
// 65536 over 16 bits, 16777216 over 24 bits, 4294967296 over 32), an empty part, a trailing dot, 8
// as an octal digit, a bare 0x prefix, trailing non-space, leading space, or a sign.
TEST(Address, StringToIpGivesAllOnesForBadText)
{
    const char* bad[] = {"",         "abc",        "1.2.3.4.5",  "256.1.1.1", "1.256.1.1", "1..2.3",
                         "1.2.3.",   "08.1.1.1",   "0x",         "1.2.3.4x",  "1.2.3.4 x", " 1.2.3.4",
                         "-1.2.3.4", "4294967296", "1.16777216", "1.2.65536"};
    for (const char* text : bad)
        EXPECT_EQ(Vesk::StringToIp(text), 0xFFFFFFFFu) << text;
    EXPECT_EQ(Vesk::StringToIp(nullptr), 0xFFFFFFFFu);
}

TEST(Address, IsValidHostIpRefusesZeroAllOnesAndLoopback)
{
    EXPECT_FALSE(Vesk::IsValidHostIp(0));
    EXPECT_FALSE(Vesk::IsValidHostIp(0xFFFFFFFFu));
    EXPECT_FALSE(Vesk::IsValidHostIp(Ip(127, 0, 0, 1)));
    EXPECT_FALSE(Vesk::IsValidHostIp(Ip(127, 255, 255, 255)));
    EXPECT_TRUE(Vesk::IsValidHostIp(Ip(126, 255, 255, 255)));
    EXPECT_TRUE(Vesk::IsValidHostIp(Ip(128, 0, 0, 0)));
    EXPECT_TRUE(Vesk::IsValidHostIp(Ip(192, 168, 1, 255)));
}

TEST(Address, IsValidNetmaskNeedsContiguousOnesFromTheTop)
{
    EXPECT_TRUE(Vesk::IsValidNetmask(Ip(255, 255, 255, 0)));
    EXPECT_TRUE(Vesk::IsValidNetmask(0xFFFFFFFFu));
    EXPECT_TRUE(Vesk::IsValidNetmask(Ip(128, 0, 0, 0)));
    EXPECT_TRUE(Vesk::IsValidNetmask(Ip(255, 255, 255, 252)));
    EXPECT_FALSE(Vesk::IsValidNetmask(0));
    EXPECT_FALSE(Vesk::IsValidNetmask(Ip(255, 255, 0, 255)));
    EXPECT_FALSE(Vesk::IsValidNetmask(Ip(0, 0, 0, 255)));
    EXPECT_FALSE(Vesk::IsValidNetmask(Ip(127, 255, 255, 255)));
}

// Any mix of letter case is accepted. Separators, a leading space, eleven or thirteen digits, a
// non-hex digit, an empty string and null are all refused.
TEST(Address, StringToMacTakesExactlyTwelveHexDigits)
{
    std::array<u8, 6> mac{};
    ASSERT_TRUE(Vesk::StringToMac("000aFF1b2C3d", mac.data()));
    EXPECT_EQ(mac, (std::array<u8, 6>{0x00, 0x0A, 0xFF, 0x1B, 0x2C, 0x3D}));

    const char* bad[] = {"000aFF1b2C3",  "000aFF1b2C3d0", "000aFF1b2C3g", "00:0a:FF:1b:2C:3d", "000aFF1b2C:d", "",
                         " 000aFF1b2C3d"};
    for (const char* text : bad)
        EXPECT_FALSE(Vesk::StringToMac(text, mac.data())) << text;
    EXPECT_FALSE(Vesk::StringToMac(nullptr, mac.data()));
}

} // namespace
