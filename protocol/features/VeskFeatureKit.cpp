#include "protocol/features/VeskFeatureKit.h"

namespace Vesk {

void WipeSecret(std::string& secret)
{
    // Through a volatile pointer, so the stores are not dropped as dead.
    volatile char* p = secret.data();
    for (std::size_t i = 0; i < secret.size(); ++i)
        p[i] = 0;
    secret.clear();
}

} // namespace Vesk
