/*
 * Merges the page's member masks per group with the switch's own groups, keeping the switch's
 * unshown members or stopping at the first clash.
 */
#include "pages/ports/TrunkMerge.h"

#include <bit>

namespace PortPages {

bool OwnGroup(Vesk::u32 members, Vesk::u32 shown) { return members != 0 && (members & shown) == 0; }

TTrunkMerge MergeTrunkGroups(const std::vector<Vesk::u32>& block, const std::vector<Vesk::u32>& own, Vesk::u32 shown)
{
    TTrunkMerge merge;
    merge.groups.reserve(block.size());
    merge.own.reserve(block.size());
    for (std::size_t g = 0; g < block.size(); ++g) {
        const Vesk::u32 held = g < own.size() ? own[g] : 0;
        const Vesk::u32 unshown = held & ~shown;
        // With shown=0x0F, a switch group 0x30 and page mask 0 keeps 0x30. A switch group 0x31
        // with mask 0 sends 0x30. The same group with mask 0x02 clashes at port index 4.
        if (!unshown || block[g] == (held & shown)) {
            merge.groups.push_back(unshown ? held : block[g]);
        } else if (!block[g]) {
            merge.groups.push_back(unshown);
        } else {
            merge.groups.clear();
            merge.own.clear();
            merge.clashGroup = static_cast<int>(g);
            // On a clash the masks and flags are emptied, so a caller cannot send a partial block.
            merge.clashPort = std::countr_zero(unshown);
            return merge;
        }
        merge.own.push_back(OwnGroup(merge.groups.back(), shown));
    }
    return merge;
}

} // namespace PortPages
