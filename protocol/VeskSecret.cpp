#include "protocol/VeskSecret.h"

#include <atomic>

namespace Vesk {

void WipeBytes(void* data, std::size_t size)
{
    // Stores through a volatile pointer are kept even when the buffer is
    // freed right after.
    volatile unsigned char* p = static_cast<volatile unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i)
        p[i] = 0;
    std::atomic_signal_fence(std::memory_order_seq_cst);
}

void WipeText(std::string& text)
{
    // Bytes past the size may hold an earlier, longer text: take them in.
    text.resize(text.capacity());
    WipeBytes(text.data(), text.size());
    text.clear();
}

} // namespace Vesk
