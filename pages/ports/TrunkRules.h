// Rules the trunk pages share: the type texts of a group and what the
// device accepts of a set of groups.
#pragma once

#include "protocol/VeskTypes.h"

#include <QStringList>

#include <vector>

namespace PortPages {

extern const QStringList kTrunkTypes; // 0 "Static", 1 "802.3ad LACP"

// No port in two groups, and no group with more members than `memberLimit`
// (no limit when it is 0 or less).
bool GroupsFit(const std::vector<Vesk::u32>& masks, int memberLimit);

// The number of set bits.
int MemberCount(Vesk::u32 mask);

} // namespace PortPages

namespace Vesk {
struct TPropertyPortTrunk2Entry;
}

namespace PortPages {

// A trunk group of the second form as the operator left it: LACP or static,
// its member ports and the text of its work-port edit.
struct TGroupEdit {
    int lacp = 0;
    Vesk::u32 mask = 0;
    QString workText;
};

// The Set block of the second form: the groups in order, then the activity
// record (its mask and the work-port value read from the device). False
// with the message to show when a group fails a check; nothing is to be
// sent then.
bool BuildTrunk2Block(const std::vector<TGroupEdit>& groups, Vesk::u32 activeMask, Vesk::u8 activityWork,
                      std::vector<Vesk::TPropertyPortTrunk2Entry>& block, QString& message);

} // namespace PortPages
