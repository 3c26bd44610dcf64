// libFuzzer entry of the switching target (FeatureFuzz.h gives the input
// form); one world for the whole run.
#include "tests/fuzz/FeatureFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const Vesk::u8* data, std::size_t size)
{
    static VeskFuzz::TFeatureFuzzWorld world(VeskFuzz::SwitchingTarget());
    world.Run(data, size);
    return 0;
}
