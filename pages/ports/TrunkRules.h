// Rules the trunk pages share: the type texts of a group and what the
// device accepts of a set of groups.
#pragma once

#include "protocol/VeskTypes.h"

#include <QString>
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
class TDevice;
struct TPropertyPortTrunk2;
struct TPropertyPortTrunk2Entry;
} // namespace Vesk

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

// The LACP mode of the ports as a device gave them: its LACP groups' member
// ports and its activity record (the record after the groups).
struct TReadActivity {
    Vesk::u32 lacpPorts = 0;
    Vesk::u32 active = 0;
    Vesk::u8 work = 0;
};
// Null when the device's read of the second form did not come in whole.
const Vesk::TPropertyPortTrunk2* ReadTrunk2(Vesk::TDevice* device);
TReadActivity ReadActivity(const Vesk::TPropertyPortTrunk2& trunk, int groups);

// The activity mask after the LACP member ports became `lacpPorts`: a port
// that stays in an LACP group keeps its mode as read, a port that joins one
// is active, a port that leaves them loses its bit; the rest stays as read.
Vesk::u32 KeptActivity(const TReadActivity& read, Vesk::u32 lacpPorts);

// The port bits a switch shows none of its own: the ports it names "Port.XX"
// (none while its names are not known) and those beyond its model's.
Vesk::u32 NamedHidden(Vesk::TDevice* device);

// Why a switch whose model has another number of trunk groups gets nothing.
inline const QString kLeftOtherTrunkCount = QStringLiteral("its model has another number of trunk groups");
// kLeftOtherTrunkCount when the switch's model has another number of trunk
// groups than `groups`, else empty.
QString OtherTrunkCount(const Vesk::TDevice* device, int groups);
// Why a switch gets nothing when the page's members of a group would join
// its own members among the ports not shown (1-based group and port).
QString LeftTrunkGroupHolds(int group, int port);

} // namespace PortPages
