// How the trunk groups a page shows meet a switch's own members among the
// ports the page does not show. A group that joins shown ports with ports
// out of sight may join links to different neighbours: the page never makes
// one; a switch that already holds exactly such a group keeps it. A group
// left with none of the shown ports is wholly the switch's own: its type and
// the rest of its record go back as the switch holds them, since the page
// showed nothing of that trunk.
#pragma once

#include "protocol/VeskTypes.h"

#include <vector>

namespace PortPages {

struct TTrunkMerge {
    // The member masks to send, group 1 first; none on a clash.
    std::vector<Vesk::u32> groups;
    // Per group: it holds only the switch's unshown ports (OwnGroup).
    std::vector<bool> own;
    // The first group (0-based) where the page's members meet the switch's
    // own unshown ones, and the lowest of those ports (0-based); -1 when the
    // switch takes the groups.
    int clashGroup = -1;
    int clashPort = -1;
};

// A group sent with these members is the switch's own record: it has
// members, none of them shown. Never so on the shown switch, whose groups
// the page shows whole, its members named "Port.XX" counted.
bool OwnGroup(Vesk::u32 members, Vesk::u32 shown);

// `block`: the page's member masks, within `shown`; `own`: the switch's
// groups as it read them (a missing group counts as empty). Per group: the
// page's members when the switch's group has no unshown port; the switch's
// unshown members alone when the page leaves the group empty; the switch's
// group as it is when the page's members are exactly its shown part; else a
// clash.
TTrunkMerge MergeTrunkGroups(const std::vector<Vesk::u32>& block, const std::vector<Vesk::u32>& own, Vesk::u32 shown);

} // namespace PortPages
