#include "pages/ports/TrunkRules.h"

#include "pages/common/PortLists.h"

#include "protocol/features/VeskPortTrunk.h"

#include <bit>

namespace PortPages {

const QStringList kTrunkTypes = {"Static", "802.3ad LACP"};

int MemberCount(Vesk::u32 mask) { return std::popcount(mask); }

bool GroupsFit(const std::vector<Vesk::u32>& masks, int memberLimit)
{
    Vesk::u32 taken = 0;
    for (Vesk::u32 mask : masks) {
        if ((mask & taken) || (memberLimit > 0 && MemberCount(mask) > memberLimit))
            return false;
        taken |= mask;
    }
    return true;
}

bool BuildTrunk2Block(const std::vector<TGroupEdit>& groups, Vesk::u32 activeMask, Vesk::u8 activityWork,
                      std::vector<Vesk::TPropertyPortTrunk2Entry>& block, QString& message)
{
    block.clear();
    for (const TGroupEdit& g : groups) {
        int work = 0;
        if (!ParseInt(g.workText, work)) {
            message = NotAnInteger(g.workText);
            return false;
        }
        const int members = MemberCount(g.mask);
        if (!g.lacp && work != members) {
            message = "work ports must be the same as group ports in Static Trunking Group";
            return false;
        }
        if (g.lacp && work < 1) {
            message = "work ports should be at last one port";
            return false;
        }
        if (g.lacp && work > members) {
            message = "work ports should be smaller than Group ports";
            return false;
        }
        Vesk::TPropertyPortTrunk2Entry record;
        record.members = g.mask;
        record.type = g.lacp ? 1 : 0;
        record.workPorts = static_cast<Vesk::u8>(work);
        block.push_back(record);
    }
    Vesk::TPropertyPortTrunk2Entry activity;
    activity.members = activeMask;
    activity.workPorts = activityWork;
    block.push_back(activity);
    return true;
}

} // namespace PortPages
