// The access-security settings a simulated switch keeps: RADIUS, the 802.1X
// mode of every port, the access control list (long enough to span several
// pages) and the secure management addresses, one slot per secure IP of the
// model.
#pragma once

#include "tests/sim/SimChangeRules.h"

#include <array>
#include <string>

namespace VeskSim {

struct TSimRadiusState {
    u8 enabled = 0;
    u32 server = 0xC0A80164; // 192.168.1.100
    u16 serverPort = 1812;
    u16 accountingPort = 1813;
    std::string sharedKey = "sim-shared-key";
    std::string nasIdentifier = "sim-nas";
    u16 quietPeriod = 60;
    u16 txPeriod = 30;
    u16 supplicantTimeout = 30;
    u16 serverTimeout = 30;
    u8 maxRequests = 2;
    u32 reauthPeriod = 3600;
};

struct TSimPortAuthState {
    explicit TSimPortAuthState(TSimSwitch& sw);
    std::vector<u8> modes; // one per port: 0 reject .. 3 disable
};

// A rule as the switch holds it: its 28-byte record, byte 24 zero.
using TSimAclRule = std::array<u8, 28>;

struct TSimAclState {
    // Rules the switch starts with: more than two pages of 32.
    static constexpr std::size_t kInitialRules = 70;
    static constexpr std::size_t kPageRows = 32;
    // The most rules a switch takes; an Add beyond it is refused.
    static constexpr std::size_t kCapacity = 256;
    TSimAclState();
    std::vector<TSimAclRule> rules;
};

struct TSimSecureIpState {
    explicit TSimSecureIpState(TSimSwitch& sw);
    u8 enabled = 0;
    u32 mask = 0;
    std::vector<u32> addresses; // one per slot, 0 empty
};

// Status of an ACL Add of a rule the switch already holds, or a Del of one
// it does not.
inline constexpr u16 kSimAclNoSuchRule = 2;

} // namespace VeskSim
