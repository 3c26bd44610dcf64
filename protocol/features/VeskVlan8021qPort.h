// 802.1Q VLAN membership ("Vlan8021qPortGet") and port settings
// ("Vlan8021qPortSet"). The Get reads the switch's VLAN table in pages of 128
// records (VLAN id, untagged and tagged member ports; a record of VLAN 0
// carries the hybrid ports instead). The Set carries per port its link type,
// untagged VLAN and tagged VLANs as a list of 16-bit words, which the page
// splits into packets of whole port groups.
#pragma once

#include "protocol/features/VeskFeatureKit.h"

#include <vector>

namespace Vesk {

enum : u16 {
    kCmdVlan8021qPortGet = 0x0408,
    kCmdVlan8021qPortSet = 0x0409,
};

inline constexpr std::size_t kVlan8021qPageRows = 128;
// A packet of the Set stays below this many words.
inline constexpr std::size_t kVlan8021qPacketWords = 700;

enum : u8 {
    kLinkAccess = 0,
    kLink8021q = 1,
    kLinkHybrid = 2,
};

// One VLAN; the masks pass through unchanged (bit numbering is the pages').
struct TPropertyVlan8021qPortEntry {
    u32 vlan = 0; // never 0; 16 bits on the wire
    u32 untagged = 0;
    u32 tagged = 0;
};

struct TPropertyVlan8021qPort {
    static constexpr u16 kGetCode = kCmdVlan8021qPortGet;
    u8 valid = 0;
    u32 hybridPorts = 0; // from the record of VLAN 0; kept when a read brings none
    std::vector<TPropertyVlan8021qPortEntry> entries;
};

constexpr auto WireLayout(const TPropertyVlan8021qPortEntry*)
{
    using E = TPropertyVlan8021qPortEntry;
    return Wire::Layout<E>(Wire::Be16(&E::vlan), Wire::Be32(&E::untagged), Wire::Be32(&E::tagged));
}

// No field is checked; the record of VLAN 0 counts towards its page but is
// not listed.
class TSessionVlan8021qPortGet final
    : public TLayoutListGet<TPropertyVlan8021qPort, 4, "Vlan8021qPortGet", kVlan8021qPageRows, 4> {
protected:
    u16 Check(const TPropertyVlan8021qPortEntry& row, TDevice* device) override;
};

// The word list goes out big-endian, as given; the device model is not
// consulted.
class TSessionVlan8021qPortSet final
    : public TRowsChange<kCmdVlan8021qPortSet, "Vlan8021qPortSet", u16, 2, TModelCount::Ports, TCountRule::NonEmpty, 0,
                         TSessionVlan8021qPortGet> {
public:
    // Taken only when count is above 0 and the last word is 0 (the end of a
    // port group); any other call changes nothing.
    void SetData(const u16* words, int count);

protected:
    void WriteRow(const u16& word, TPayloadWriter& writer) const override { writer.BE16(word); }
};

// One port's group of the Set's word list: port number (high byte) and link
// type, untagged VLAN, the tagged VLANs in the given order, 0.
std::vector<u16> Vlan8021qPortGroup(u8 port, u8 linkType, u16 untaggedVlan, const std::vector<u16>& taggedVlans);

// Packs the groups in order into packets of whole groups: a group that would
// bring a packet to 700 words or more starts the next packet. A group that
// alone is that long travels alone in its packet.
std::vector<std::vector<u16>> Vlan8021qPortPackets(const std::vector<std::vector<u16>>& groups);

} // namespace Vesk
