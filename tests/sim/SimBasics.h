// What a simulated switch keeps of its basic settings: identity, IP
// configuration, SNTP, DHCP server, auto provisioning and the small
// switch-wide options. Each change a handler accepts alters what the next Get
// answers; a factory default puts everything back.
#pragma once

#include "tests/sim/SimTables.h"

#include <string>
#include <vector>

namespace VeskSim {

struct TSimSystemState {
    explicit TSimSystemState(TSimSwitch& sw);
    u16 kernelVersion = 0x0103;
    u16 firmwareVersion = 0x0210;
    u32 hardwareVersion = 0x01000200;
    std::string name;
    std::string description = "Managed Ethernet switch";
    std::string location;
    std::string contact;
    std::string objectId = "3833.1.7";
    u32 reboots = 0;
    u32 saves = 0;
    u32 defaults = 0;
};

struct TSimIpState {
    explicit TSimIpState(TSimSwitch& sw);
    bool dhcp = false;
    u32 gateway = 0;
    u32 dns1 = 0;
    u32 dns2 = 0;
    Vesk::TMacAddr cardMac; // the switch's own MAC unless a test changes it
    u32 factoryIp = 0;      // taken back by a default that does not keep the IP settings
};

struct TSimSntpState {
    bool client = false;
    u16 timeZone = 0;
    u32 server = 0;
    u32 currentTime = 1700000000;
    bool daylightSaving = false;
    u32 periodBegin = 0;
    u32 periodEnd = 0;
    u32 offset = 0;
};

struct TSimLease {
    u32 address = 0;
    Vesk::TMacAddr client;
    u16 type = 2;   // dynamic
    u16 status = 3; // DHCP
    u32 lease = 86400;
};

struct TSimDhcpState {
    explicit TSimDhcpState(TSimSwitch& sw);
    bool server = false;
    u32 startAddress = 0;
    u32 endAddress = 0;
    u32 netmask = 0xFFFFFF00;
    u32 gateway = 0;
    u32 dns = 0;
    u32 leaseTime = 86400;
    std::vector<TSimLease> leases;  // answered 32 a page
    std::vector<u32> portAddresses; // one per port of the model
    // Fills the client table with `count` leases from startAddress on.
    void MakeLeases(std::size_t count);
};

struct TSimProvisionState {
    bool configuration = false;
    u32 configurationServer = 0;
    std::string configurationFile;
    bool firmware = false;
    u32 firmwareServer = 0;
    std::string firmwareFile;
};

struct TSimOptionsState {
    bool locationAlert = false;
    u8 stormFilters[4] = {};
    u8 stormLevel = 0;
    u8 agingTime = 2;
    u8 agingFlush = 0;
    bool jumboFrames = false;
    u8 redundancyHardware = 0;
    u8 redundancyMode = 2;
};

// Rows of a DHCP client table page.
inline constexpr std::size_t kSimLeasesPerPage = 32;
// A request the switch cannot take (wrong length, wrong digest, a port count
// that does not fit) is answered with kSimRefused (SimTables.h).

} // namespace VeskSim
