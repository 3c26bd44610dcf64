// MD5 message digest (RFC 1321) with the classic three-call interface. Used
// for product ids and the login credential.
#pragma once

#include "protocol/VeskTypes.h"

namespace Vesk {

struct Md5Context {
    u32 count[2];  // bits hashed so far, low word first
    u32 state[4];  // chaining words A, B, C, D
    u8 buffer[64]; // input not yet hashed
};

void Md5Init(Md5Context& ctx);
// A length of 0 or less adds nothing; any alignment of data is accepted.
void Md5Update(Md5Context& ctx, const void* data, int length);
void Md5Final(Md5Context& ctx, u8 digest[16]);

} // namespace Vesk
