// libFuzzer target of the device list and discovery filter file loaders.
#include "tests/fuzz/ConfigXmlHarness.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string problem = ConfigFuzz::CheckConfigXmlInput(data, size);
    if (!problem.empty()) {
        std::fprintf(stderr, "config xml: %s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
