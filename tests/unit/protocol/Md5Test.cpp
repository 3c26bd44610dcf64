/*
 * Checks the MD5 routines against known digests, and checks that feeding data in pieces gives the
 * same digest as feeding it whole. Each digest comes from Md5Init, any number of Md5Update calls
 * and one Md5Final, and is then written as lowercase hex for comparison.
 */
#include "protocol/VeskMd5.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Writes the 16 digest bytes as 32 lowercase hex digits, high nibble first.
std::string Hex(const Vesk::u8* d)
{
    static const char* digits = "0123456789abcdef";
    std::string s;
    for (int i = 0; i < 16; ++i) {
        s += digits[d[i] >> 4];
        s += digits[d[i] & 15];
    }
    return s;
}

// One-shot digest of a whole string; the size is narrowed to int to match Md5Update.
std::string DigestOf(const std::string& text)
{
    Vesk::Md5Context ctx;
    Vesk::Md5Init(ctx);
    Vesk::Md5Update(ctx, text.data(), static_cast<int>(text.size()));
    Vesk::u8 d[16];
    Vesk::Md5Final(ctx, d);
    return Hex(d);
}

struct Md5Case {
    std::string input;
    const char* digest;
};

// Lengths 55 to 65 straddle the 64-byte block. 55 bytes plus the pad byte and 8 length bytes fill
// one block exactly, 56 pushes the length into a second block, and 63, 64 and 65 sit just below,
// on and just past a full block.
TEST(Md5, MatchesKnownDigestsIncludingPaddingBoundaries)
{
    const Md5Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        {std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65"},
        {std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},
        {std::string(63, 'a'), "b06521f39153d618550606be297466d5"},
        {std::string(64, 'a'), "014842d480b571495a4a0363793f7367"},
        {std::string(65, 'a'), "c743a45e0d2e6a95cb859adae0248435"},
    };
    for (const Md5Case& c : cases)
        EXPECT_EQ(DigestOf(c.input), c.digest) << "input length " << c.input.size();
}

// Chunks of 1, 3, 63, 64, 65 and 200 bytes split the same 1000 bytes across block edges at
// different places.
TEST(Md5, SplitFeedingGivesTheSameDigest)
{
    std::string text;
    for (int i = 0; i < 1000; ++i)
        text += static_cast<char>(i * 7);
    const std::string whole = DigestOf(text);
    for (int chunk : {1, 3, 63, 64, 65, 200}) {
        Vesk::Md5Context ctx;
        Vesk::Md5Init(ctx);
        for (std::size_t off = 0; off < text.size(); off += static_cast<std::size_t>(chunk))
            Vesk::Md5Update(ctx, text.data() + off,
                            static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(chunk), text.size() - off)));
        // Zero and negative lengths are expected to leave the digest unchanged.
        Vesk::Md5Update(ctx, text.data(), 0);
        Vesk::Md5Update(ctx, text.data(), -5);
        Vesk::u8 d[16];
        Vesk::Md5Final(ctx, d);
        EXPECT_EQ(Hex(d), whole) << "chunk " << chunk;
    }
}

} // namespace
