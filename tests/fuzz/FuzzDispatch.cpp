// libFuzzer entry: every input runs from a fresh protocol state.

#include "tests/fuzz/DispatchHarness.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    VeskFuzz::RunDispatchInput(data, size);
    return 0;
}
