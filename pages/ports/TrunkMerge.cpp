#include "pages/ports/TrunkMerge.h"

#include <bit>

namespace PortPages {

TTrunkMerge MergeTrunkGroups(const std::vector<Vesk::u32>& block, const std::vector<Vesk::u32>& own, Vesk::u32 shown)
{
    TTrunkMerge merge;
    merge.groups.reserve(block.size());
    for (std::size_t g = 0; g < block.size(); ++g) {
        const Vesk::u32 held = g < own.size() ? own[g] : 0;
        const Vesk::u32 unshown = held & ~shown;
        if (!unshown || block[g] == (held & shown)) {
            merge.groups.push_back(unshown ? held : block[g]);
        } else if (!block[g]) {
            merge.groups.push_back(unshown);
        } else {
            merge.groups.clear();
            merge.clashGroup = static_cast<int>(g);
            merge.clashPort = std::countr_zero(unshown);
            return merge;
        }
    }
    return merge;
}

} // namespace PortPages
