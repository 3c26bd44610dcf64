// The SNMP agent of a simulated switch: version selection, one community per
// community slot of its model, trap receivers, SNMPv3 users, groups, access
// entries, MIB views and the context name.
#pragma once

#include "tests/sim/SimTables.h"

#include <string>
#include <vector>

namespace VeskSim {

struct TSimSnmpCommunity {
    std::string community;
    u8 privilege = 0; // 0 read only, 1 read and write
};

struct TSimSnmpUser {
    std::string name;
    std::string authPassword; // empty: no authentication
    std::string privPassword; // empty: no privacy
};

struct TSimSnmpState {
    explicit TSimSnmpState(TSimSwitch& sw);

    u8 version = 0;
    std::vector<TSimSnmpCommunity> communities;
    TSimTable traps;    // 37-byte records: server (BE32), community (32), version
    std::vector<TSimSnmpUser> users;
    TSimTable groups;   // 66-byte records
    TSimTable access;   // 173-byte records, integers little-endian
    TSimTable mibviews; // 70-byte records, type little-endian
    std::string context;
};

TSimRecord SimTrapRecord(u32 server, const std::string& community, u8 version);
TSimRecord SimGroupRecord(const std::string& securityName, const std::string& group);
TSimRecord SimAccessRecord(const std::string& group, const std::string& prefix, u32 level, u32 match,
                           const std::string& readView, const std::string& writeView, const std::string& notifyView);
TSimRecord SimMibviewRecord(const std::string& view, const std::string& subtree, u32 type);

} // namespace VeskSim
