/*
 * Turns the VLAN 0 record of the membership reply into the hybrid-port mask, rejects Set word
 * lists that do not end a port group, and builds the per-port word groups and packs them into
 * whole-group packets for the Set.
 */
#include "protocol/features/VeskVlan8021qPort.h"

#include <utility>

namespace Vesk {

u16 TSessionVlan8021qPortGet::Check(const TPropertyVlan8021qPortEntry& row, TDevice* device)
{
    if (row.vlan != 0)
        return kStatusOk;
    GetProperty<TPropertyVlan8021qPort>(device)->hybridPorts = row.untagged;
    return kRowDropped;
}

void TSessionVlan8021qPortSet::SetData(const u16* words, int count)
{
    // A list whose last word is not 0 would end inside a port group, so the call returns and the
    // earlier rows stay.
    if (!words || count <= 0 || words[count - 1] != 0)
        return;
    TRowsChange::SetData(words, count);
}

std::vector<u16> Vlan8021qPortGroup(u8 port, u8 linkType, u16 untaggedVlan, const std::vector<u16>& taggedVlans)
{
    std::vector<u16> group;
    group.reserve(taggedVlans.size() + 3);
    group.push_back(static_cast<u16>((port << 8) | linkType));
    group.push_back(untaggedVlan);
    group.insert(group.end(), taggedVlans.begin(), taggedVlans.end());
    group.push_back(0);
    return group;
}

std::vector<std::vector<u16>> Vlan8021qPortPackets(const std::vector<std::vector<u16>>& groups)
{
    std::vector<std::vector<u16>> packets;
    std::vector<u16> packet;
    for (const std::vector<u16>& group : groups) {
        // With 690 words held, a 10-word group makes 700 and starts a new packet; an empty packet
        // always takes the group, however long.
        if (!packet.empty() && packet.size() + group.size() >= kVlan8021qPacketWords)
            packets.push_back(std::exchange(packet, {}));
        packet.insert(packet.end(), group.begin(), group.end());
    }
    if (!packet.empty())
        packets.push_back(std::move(packet));
    return packets;
}

} // namespace Vesk
