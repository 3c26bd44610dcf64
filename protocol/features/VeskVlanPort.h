// The port-based VLAN table ("VlanPortGet", "VlanPortAdd", "VlanPortEdit",
// "VlanPortDel"): groups of member ports with a VLAN id and a name, read in
// pages of 32. The changes report the Get's code, before they read the table
// again, so the page that handles the table sees their status too.
#pragma once

#include "protocol/features/VeskFeatureKit.h"

#include <string>

namespace Vesk {

enum : u16 {
    kCmdVlanPortGet = 0x0402,
    kCmdVlanPortAdd = 0x0403,
    kCmdVlanPortEdit = 0x0404,
    kCmdVlanPortDel = 0x0405,
};

inline constexpr std::size_t kVlanPortPageRows = 32;
inline constexpr u32 kVlanIdMax = 4094;

// Also the record of the Add and the Edit (integers in host order).
struct TPropertyVlanPortEntry {
    u32 vlan = 0;    // 1 to 4094; 16 bits on the wire
    u32 members = 0; // one bit per port
    std::string name; // 1 to 16 characters
};

struct TPropertyVlanPort {
    static constexpr u16 kGetCode = kCmdVlanPortGet;
    u8 valid = 0;
    std::vector<TPropertyVlanPortEntry> entries;
};

constexpr auto WireLayout(const TPropertyVlanPortEntry*)
{
    using E = TPropertyVlanPortEntry;
    return Wire::Layout<E>(Wire::Be16(&E::vlan), Wire::Be32(&E::members), Wire::Text(&E::name, 16));
}

// A group outside VLAN 1 to 4094 (0x1100) or without a name (0x1102) drops
// the whole table.
class TSessionVlanPortGet final
    : public TLayoutListGet<TPropertyVlanPort, 4, "VlanPortGet", kVlanPortPageRows, 4> {
protected:
    u16 Check(const TPropertyVlanPortEntry& row, TDevice*) override
    {
        if (row.vlan < 1 || row.vlan > kVlanIdMax)
            return kStatusBadCount;
        return row.name.empty() ? kStatusBadOther : kStatusOk;
    }
};

// Reports 0x0402 with the reply's status, then reads the table again.
template <class Base>
class TVlanPortChange : public Base {
protected:
    void OnChangeReply(TDevice* device, u16 status) override
    {
        this->ReportAs(device, kCmdVlanPortGet, status);
        this->StartFollowUps(device);
    }
};

class TSessionVlanPortAdd final
    : public TVlanPortChange<TLayoutChange<kCmdVlanPortAdd, "VlanPortAdd", TPropertyVlanPortEntry, TSessionVlanPortGet>> {};
class TSessionVlanPortEdit final
    : public TVlanPortChange<TLayoutChange<kCmdVlanPortEdit, "VlanPortEdit", TPropertyVlanPortEntry, TSessionVlanPortGet>> {};

// SetData(vlan): the group's VLAN id in host order.
class TVlanIdRequest : public TRecordChange<kCmdVlanPortDel, 2, "VlanPortDel", u16, TSessionVlanPortGet> {
protected:
    void Write(const u16& vlan, TPayloadWriter& writer) const override { writer.BE16(vlan); }
};
class TSessionVlanPortDel final : public TVlanPortChange<TVlanIdRequest> {};

static_assert(TSessionVlanPortAdd::kRequestLength == 22);

} // namespace Vesk
