// The VLANs of a simulated switch: mode, 802.1Q settings, the 802.1Q VLAN
// table with its hybrid ports, and the port-based VLAN groups. A new switch
// runs 802.1Q with more VLANs than fit one page, every port in VLAN 1.
#pragma once

#include "tests/sim/SimTables.h"

#include <map>
#include <string>

namespace VeskSim {

struct TSimVlanMembers {
    u32 untagged = 0; // bit p: port index p
    u32 tagged = 0;
};

struct TSimVlanState {
    explicit TSimVlanState(TSimSwitch& sw);

    u8 mode = 2; // 0 disabled, 1 port based, 2 802.1Q
    u8 gvrp = 0;
    u16 managementVlan = 1;

    std::map<u16, TSimVlanMembers> vlans; // by VLAN id, 1 to 4094
    u32 hybridPorts = 0;
    TSimPageFault vlanPageFault; // for the next 802.1Q table Get

    TSimTable portGroups; // 22-byte records: VLAN (BE16), members (BE32), name (16)

    // Replaces the 802.1Q table by VLANs 1 to count: every port untagged in
    // VLAN 1, each further VLAN tagged on one port.
    void FillVlans(std::size_t count, i32 ports);
};

TSimRecord SimPortGroupRecord(u16 vlan, u32 members, const std::string& name);

} // namespace VeskSim
