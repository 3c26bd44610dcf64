// The security lists of a simulated switch: MAC blacklist, MAC filters,
// static MAC addresses, port security, both multicast filter forms, and MAC
// address aging. Tables are kept as wire records; a new switch starts with
// tables longer than one page, their ports within its model.
#pragma once

#include "tests/sim/SimTables.h"

namespace VeskSim {

struct TSimSecurityListsState {
    explicit TSimSecurityListsState(TSimSwitch& sw);

    TSimTable blacklist;     // MAC
    TSimTable filters;       // VLAN (BE16), MAC
    TSimTable statics;       // port, VLAN (BE16), MAC
    TSimTable portSecurity;  // port, MAC; ports below ports + trunk groups
    TSimTable multiFilters;  // members (BE32), group, VLAN (BE16)
    TSimTable multiFilters2; // members (BE32), group
    u32 availablePorts = 0;  // 0: every port of the model
    u32 agingTime = 300;
    u8 autoFlush = 0;
};

// Records as the switch keeps them.
TSimRecord SimMacRecord(u64 mac);
TSimRecord SimFilterRecord(u16 vlan, u64 mac);
TSimRecord SimStaticRecord(u8 port, u16 vlan, u64 mac);
TSimRecord SimPortSecurityRecord(u8 port, u64 mac);
TSimRecord SimMultiFilterRecord(u32 members, u32 group, u16 vlan);
TSimRecord SimMultiFilter2Record(u32 members, u32 group);

} // namespace VeskSim
