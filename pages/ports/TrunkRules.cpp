/*
 * Holds the checks and conversions the second-form trunk pages share. BuildTrunk2Block validates
 * the edited groups into a Set block that ends with the activity record. ReadTrunk2 and
 * ReadActivity take the groups and activity back out of a device's read. KeptActivity recomputes
 * the activity mask after LACP membership changes. NamedHidden gives the ports a switch does not
 * show.
 */
#include "pages/ports/TrunkRules.h"

#include "pages/common/PortLists.h"
#include "pages/common/ValidProperty.h"

#include "protocol/features/VeskPortTrunk.h"

#include <algorithm>
#include <bit>

namespace PortPages {

const QStringList kTrunkTypes = {"Static", "802.3ad LACP"};

int MemberCount(Vesk::u32 mask) { return std::popcount(mask); }

QString OtherTrunkCount(const Vesk::TDevice* device, int groups)
{
    // A null device gives an empty cause, so it is not left out for this reason.
    return device && device->GetTrunkGroupNum() != groups ? kLeftOtherTrunkCount : QString();
}

QString LeftTrunkGroupHolds(int group, int port)
{
    return QString("its trunk group %1 also holds port %2").arg(group).arg(port);
}

bool GroupsFit(const std::vector<Vesk::u32>& masks, int memberLimit)
{
    // For example, masks 0x03 and 0x06 both hold bit 1, so the second mask fails. Masks 0x03 and
    // 0x0C fit when the limit is 0 or at least 2.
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
        // Checks run in order and stop at the first failure. `block` may then hold the records of
        // the groups already checked.
        if (!ParseInt(g.workText, work)) {
            message = NotAnInteger(g.workText);
            return false;
        }
        const int members = MemberCount(g.mask);
        // A static group must work all its members. An LACP group needs between 1 and its member
        // count working.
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
    // The activity record always goes last, one past the groups, which is where ReadActivity looks
    // for it.
    Vesk::TPropertyPortTrunk2Entry activity;
    activity.members = activeMask;
    activity.workPorts = activityWork;
    block.push_back(activity);
    return true;
}

const Vesk::TPropertyPortTrunk2* ReadTrunk2(Vesk::TDevice* device)
{
    const auto* trunk = Pages::ValidProperty<Vesk::TPropertyPortTrunk2>(device);
    const int groups = device ? device->GetTrunkGroupNum() : 0;
    // The entry count must exceed the group count, because the activity record follows the groups.
    return trunk && groups >= 0 && trunk->entries.size() > static_cast<std::size_t>(groups) ? trunk : nullptr;
}

TReadActivity ReadActivity(const Vesk::TPropertyPortTrunk2& trunk, int groups)
{
    TReadActivity read;
    // Entries beyond the device's group count are not read as groups. The first of them is taken
    // as the activity record; with none, `active` and `work` stay 0.
    const auto count = std::min(trunk.entries.size(), static_cast<std::size_t>(std::max(0, groups)));
    for (std::size_t g = 0; g < count; ++g)
        if (trunk.entries[g].type)
            read.lacpPorts |= trunk.entries[g].members;
    if (count < trunk.entries.size()) {
        read.active = trunk.entries[count].members;
        read.work = trunk.entries[count].workPorts;
    }
    return read;
}

Vesk::u32 KeptActivity(const TReadActivity& read, Vesk::u32 lacpPorts)
{
    // For example, with read LACP ports 0b0110, read active 0b0100 and new LACP ports 0b0011:
    // `left` is 0b0100, `joined` is 0b0001, and the result is 0b0001.
    const Vesk::u32 left = read.lacpPorts & ~lacpPorts;
    const Vesk::u32 joined = lacpPorts & ~read.lacpPorts;
    return (read.active & ~left) | joined;
}

Vesk::u32 NamedHidden(Vesk::TDevice* device)
{
    Pages::TPortRows rows;
    rows.Build(device ? device->GetPortNum() : 0, Pages::PortNames(device));
    Vesk::u32 hidden = 0;
    // A negative row marks a port the switch does not show. Bit `port` stands for port `port+1`.
    for (int port = 0; port < Pages::kMaxPorts; ++port)
        if (rows.m_PortRows[static_cast<std::size_t>(port)] < 0)
            hidden |= Vesk::u32{1} << port;
    return hidden;
}

} // namespace PortPages
