// State of the switching features on a simulated switch: per-port tables
// sized by the switch's model, trunk groups, IGMP, LLDP, QoS, the event log,
// the MAC address table, mirroring and traffic counters. Handlers in
// SimPorts.cpp, SimMonitor.cpp and SimPriority.cpp; every change a Set makes
// shows in the next Get.
#pragma once

#include "tests/sim/SimSwitch.h"

#include <array>
#include <string>
#include <vector>

namespace VeskSim {

// The forms a model answers under the codes that two forms share, chosen by
// its page-set type as the program's page trees ask for them.
bool UsesSecondTrunkForm(const TSimSwitch& sw);     // page sets 1, 3, 4
bool UsesSecondStatisticsForm(const TSimSwitch& sw); // page set 3
bool UsesThirdCosForm(const TSimSwitch& sw);         // page set 3

// How a paged table is sent: every page at once, as the device does
// (TSimReplySink::Pages), or with a fault in place of one page.
struct TSimPaging {
    int stopAfterPages = -1; // >= 0: only that many pages go out, then silence
    int errorOnPage = -1;    // >= 0: that page carries errorStatus and no rows, and is the last
    u16 errorStatus = 1;
    // Sends the records (each recordSize bytes) in pages of pageRows, each
    // page after 4 leading bytes.
    void Send(TSimReplySink& out, const std::vector<u8>& records, std::size_t recordSize, std::size_t pageRows) const;
};

struct TSimPortStatus {
    u8 media = 1, link = 0, state = 1, speed = 0, flowControl = 0;
};
struct TSimPortConfig {
    u8 media = 1, state = 1, speed = 0, flowControl = 0, security = 0;
};
struct TSimPortLimit {
    u8 frameType = 0;
    u32 ingress = 0, egress = 0;
};
struct TSimTrunkGroup {
    u32 members = 0;
    u8 type = 0; // 1 LACP
    u8 workPorts = 0;
};

struct TSimPortsState {
    explicit TSimPortsState(TSimSwitch& sw);
    std::vector<std::string> names;       // ports, then trunk groups
    std::vector<TSimPortStatus> status;   // per port
    std::vector<TSimPortConfig> config;   // per port and trunk group
    std::vector<TSimPortLimit> limits;    // per port
    std::vector<std::array<u16, 2>> limits2; // per port: in, out
    std::vector<TSimTrunkGroup> trunks;   // per trunk group
    u32 lacpActive = 0;                   // the second form's activity mask
};

struct TSimMacRecord {
    u8 port = 0;
    Vesk::TMacAddr mac;
    u8 isStatic = 0;
};

struct TSimMonitorState {
    explicit TSimMonitorState(TSimSwitch& sw);
    // Replaces the log by `count` numbered entries.
    void FillEvents(std::size_t count);
    // Replaces the table by `count` learnt addresses spread over the ports
    // (not in port order); every tenth is static.
    void FillMacTable(std::size_t count, u32 ports);
    // Traffic since the last read: every counter grows.
    void Tick();

    std::vector<std::array<std::string, 2>> events;
    TSimPaging eventPaging;
    std::vector<TSimMacRecord> macTable;
    TSimPaging macPaging;
    u8 mirrorDestRx = 0, mirrorDestTx = 0;
    u32 mirrorSourceRx = 0, mirrorSourceTx = 0;
    u8 mirror2Mode = 0, mirror2Monitored = 0, mirror2Analysis = 0;
    std::vector<std::array<u32, 9>> statistics; // per port; the first form sends the first six
    std::vector<std::array<u32, 28>> counters;  // per port; two halves of 14
};

struct TSimIgmpGroup {
    u32 members = 0;
    u32 group = 0;
    u16 vlan = 1;
};

struct TSimPriorityState {
    explicit TSimPriorityState(TSimSwitch& sw);
    // First form.
    u8 scheduling = 0, priorityType = 0;
    std::array<u8, 8> cosMap{0, 0, 1, 1, 2, 2, 3, 3};
    std::vector<u8> portDefaultPriority; // per port, 0..7
    std::vector<u8> portQueue;           // per port, 0..3
    std::array<u8, 64> tosMap{};
    // Second form.
    u8 qos2Mode = 0;
    std::array<u8, 8> cos2Map{0, 0, 1, 1, 2, 2, 3, 3};
    std::vector<u8> port2Priority; // per port, 0..8
    std::array<u8, 64> tos2Map{};
    // IGMP, LLDP.
    u8 igmpSnooping = 1, igmpQueryMode = 2;
    u8 igmp2Snooping = 1, igmp2QueryMode = 2, igmp2Interval = 10, igmp2Count = 2;
    std::vector<TSimIgmpGroup> igmpGroups; // learnt groups, shown by both tables
    TSimPaging igmpPaging;
    u8 lldpEnabled = 1;
    u16 lldpInterval = 30;
};

} // namespace VeskSim
