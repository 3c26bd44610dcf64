// Wiping secrets (typed passwords, the clear text of a login digest) from
// memory once they are used, so that freed buffers do not keep them.
#pragma once

#include <cstddef>
#include <string>

namespace Vesk {

// Zeros the bytes with stores the compiler may not drop as dead.
void WipeBytes(void* data, std::size_t size);
// Zeros the text's whole buffer, spare capacity included, and empties it.
void WipeText(std::string& text);

} // namespace Vesk
