// A switch's configuration as its own replies tell it: the reply bytes of
// every read command the simulator answers, asked in process, so that two
// readings can be compared byte for byte. Also what tests of write-back need
// around it: which requests change a switch, how many of them a switch has
// received, and a switch whose reads all fail.
#pragma once

#include "tests/sim/SimTables.h"

#include <map>
#include <string>
#include <vector>

namespace VeskSim {

// The read commands compared: every Get of a setting or a table. Left out
// (volatile): Find and Ping2 (logins, link and power state), port status
// (link), the traffic counters of both statistics pages (they grow), and a
// transfer's file length.
const std::vector<u16>& SimConfigurationReads();
// Whether the command only reads: a configuration read or a volatile one.
bool IsSimRead(u16 command);
// Whether the command changes the switch or makes it act (every registered
// command but the reads and Login).
bool IsSimWrite(u16 command);

// Reply datagrams by read command.
using TSimConfiguration = std::map<u16, std::vector<TDatagram>>;
// Asks every configuration read of the switch from a peer of its own (logged
// in for the reading only); the switch's faults are not consumed by it only
// when it has none, so read a switch without faults.
TSimConfiguration ReadConfiguration(TSimSwitch& sw);
// The read commands whose replies differ, with the first byte that does
// ("0x0104 at byte 29"); empty when both are equal.
std::string ConfigurationDifference(const TSimConfiguration& before, const TSimConfiguration& after);

// The commands of the change requests the switch received from `sender`
// addressed to it, oldest first, as far as its request log reaches.
std::vector<u16> WritesReceived(const TSimSwitch& sw, u32 sender);
// From now on every read but Find and Ping2 is refused with a status.
void FailReads(TSimSwitch& sw);

} // namespace VeskSim
