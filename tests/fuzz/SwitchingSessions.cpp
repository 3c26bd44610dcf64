// The switching features under arbitrary replies (FeatureFuzz.h gives the
// input form): every Get and change of port names, status, configuration,
// rate limits in both forms, trunk groups in both forms, IGMP and its
// tables, LLDP, the event log, the MAC address table, mirroring in both
// forms, port statistics and counters, and QoS in its three forms.
#include "tests/fuzz/FeatureFuzz.h"
#include "protocol/features/VeskIgmp.h"
#include "protocol/features/VeskLldp.h"
#include "protocol/features/VeskMonitorEvent.h"
#include "protocol/features/VeskMonitorMac.h"
#include "protocol/features/VeskMonitorMirror.h"
#include "protocol/features/VeskMonitorPort.h"
#include "protocol/features/VeskPortConfig.h"
#include "protocol/features/VeskPortLimit.h"
#include "protocol/features/VeskPortName.h"
#include "protocol/features/VeskPortStatus.h"
#include "protocol/features/VeskPortTrunk.h"
#include "protocol/features/VeskQos.h"
#include "protocol/features/VeskQos2.h"

namespace {

using namespace VeskFuzz;

// A change of Lead bytes and one byte per port.
template <class S>
TSession* MakePortBytes(std::size_t lead, int ports)
{
    auto* s = new S();
    // With lead 0 and 8 ports, the buffer is 8 bytes of 1. With 0 or fewer ports it still holds
    // lead + 1 bytes. SetData is given the per-port count, not the buffer length.
    const std::vector<u8> bytes(lead + static_cast<std::size_t>(ports > 0 ? ports : 1), 1);
    s->SetData(bytes.data(), ports > 0 ? ports : 1);
    return s;
}

// Selectors 0 to 51 each pick one session, and 52 and every value above fall to the default QoS3
// COS change. Per-port changes take their row counts from counts.
TSession* MakeSession(u8 which, const TModelCounts& counts)
{
    const int ports = counts.ports;
    switch (which) {
    case 0: return Make<TSessionPortNameGet>();
    case 1: return Make<TSessionPortStatusGet>();
    case 2: return Make<TSessionPortConfigGet>();
    // Port configuration rows cover ports and trunk groups together, the same span CheckInvariants
    // expects of port names.
    case 3: return MakeRowsOnly<TSessionPortConfigSet>(TPortConfigRow{1, 1, 0, 0, 0}, ports + counts.trunkGroups);
    case 4: return Make<TSessionPortLimitGet>();
    case 5: return MakeRowsOnly<TSessionPortLimitSet>(TPropertyPortLimitEntry{}, ports);
    case 6: return Make<TSessionPortLimit2Get>();
    case 7: return MakeRowsOnly<TSessionPortLimit2Set>(TPortLimit2Row{100, 200}, ports);
    case 8: return Make<TSessionPortTrunkGet>();
    case 9: return MakeRowsOnly<TSessionPortTrunkSet>(TPropertyPortTrunkEntry{3, 1}, counts.trunkGroups);
    case 10: return Make<TSessionPortTrunkGet2>();
    // The second trunk form sends one row more than the model has trunk groups.
    case 11: return MakeRowsOnly<TSessionPortTrunkSet2>(TPropertyPortTrunk2Entry{}, counts.trunkGroups + 1);
    case 12: return Make<TSessionIgmpGet>();
    case 13: return MakeWith<TSessionIgmpSet>(TIgmpRecord{1, 2});
    case 14: return Make<TSessionIgmp2Get>();
    case 15: return MakeWith<TSessionIgmp2Set>(TIgmp2Record{1, 2, 10, 2});
    case 16: return Make<TSessionIgmpTable>();
    case 17: return Make<TSessionIgmp2Table>();
    case 18: return Make<TSessionLldpGet>();
    case 19: return MakeWith<TSessionLldpSet>(TLldpRecord{1, 30});
    case 20: return Make<TSessionMonitorEventGet>();
    case 21: return Make<TSessionMonitorEventClear>();
    case 22: return Make<TSessionMonitorMacGet>();
    case 23: return Make<TSessionMonitorMacClear>();
    case 24: return Make<TSessionMonitorMirrorGet>();
    case 25: return MakeWith<TSessionMonitorMirrorSet>(TMonitorMirrorRecord{1, 1, 2, 2});
    case 26: return Make<TSessionMonitorMirror2Get>();
    case 27: return MakeWith<TSessionMonitorMirror2Set>(TMonitorMirror2Record{3, 1, 2});
    case 28: return Make<TSessionMonitorPortGet>();
    case 29: return Make<TSessionMonitorPort2Get>();
    case 30: return Make<TSessionMonitorPortCounterGet>();
    case 31: return Make<TSessionMonitorPortCounter2Get>();
    case 32: return Make<TSessionMonitorPortClear>();
    case 33: return Make<TSessionMonitorPort2Clear>();
    case 34: return MakeWith<TSessionMonitorPortCounterClear>(u16{1});
    case 35: return Make<TSessionQosGet>();
    case 36: return MakeWith<TSessionQosSet>(TQosRecord{1, 2});
    case 37: return Make<TSessionQosCosGet>();
    // The COS change carries kQosPriorities lead bytes before its per-port bytes. The two
    // port-priority changes below have no lead.
    case 38: return MakePortBytes<TSessionQosCosSet>(kQosPriorities, ports);
    case 39: return Make<TSessionQosPortGet>();
    case 40: return MakePortBytes<TSessionQosPortSet>(0, ports);
    case 41: return Make<TSessionQosTosGet>();
    case 42: return MakeWith<TSessionQosTosSet>(TQosTosRecord{});
    case 43: return Make<TSessionQos2Get>();
    case 44: return MakeWith<TSessionQos2Set>(TQos2Record{1, {}});
    case 45: return Make<TSessionQos2CosGet>();
    case 46: return MakeWith<TSessionQos2CosSet>(TQosMapRecord{});
    case 47: return Make<TSessionQos2PortGet>();
    case 48: return MakePortBytes<TSessionQos2PortSet>(0, ports);
    case 49: return Make<TSessionQos2TosGet>();
    case 50: return MakeWith<TSessionQos2TosSet>(TQosTosRecord{});
    case 51: return Make<TSessionQos3CosGet>();
    default: return MakeWith<TSessionQos3CosSet>(TQosMapRecord{});
    }
}
// The number of selector values MakeSession tells apart: cases 0 to 51 plus the default.
constexpr int kRows = 53;

// Each value of a valid per-port byte table is below `limit`.
template <class T>
void CheckPortBytes(TDevice* device, u32 limit)
{
    // The row count must equal the port count, and each value must stay below limit. With a limit
    // of 4, values 0 to 3 pass and 4 is reported.
    CheckRows<T>(device, device->GetPortNum());
    CheckEachRow<T>(device, [limit](u32 value) { return value >= limit; }, "a per-port value beyond its limit");
}

void CheckInvariants(TDevice* device)
{
    const int ports = device->GetPortNum();
    const int portsAndTrunks = device->GetPortAndTrunkNum();
    // Port names cover trunk groups as well, while status and both rate-limit tables cover ports
    // only.
    CheckRows<TPropertyPortName>(device, portsAndTrunks);
    CheckRows<TPropertyPortStatus>(device, ports);
    CheckRows<TPropertyPortLimit>(device, ports);
    CheckRows<TPropertyPortLimit2>(device, ports);
    CheckPortBytes<TPropertyQosPort>(device, kQosQueues);
    CheckPortBytes<TPropertyQos2Port>(device, kQos2PortPriorityLimit);
    // The MAC table's counts always describe what it holds, valid or not,
    // and every record names a port or trunk group of the model.
    if (const auto* p = PeekProperty<TPropertyMonitorMac>(device)) {
        // Both counts are cast to std::size_t before the sum, so the addition happens in the width
        // of entries.size(). For example, 3 static and 5 dynamic entries need exactly 8 entries.
        if (static_cast<std::size_t>(p->staticCount) + static_cast<std::size_t>(p->dynamicCount) != p->entries.size())
            Broken("the MAC table's counts disagree with its entries");
        // The empty case is skipped because begin and rbegin have nothing to point at. Only the
        // first and last keys are tested, which bounds every key as long as the entries are kept
        // sorted by key.
        if (!p->entries.empty() && (p->entries.begin()->first < 0 || p->entries.rbegin()->first >= portsAndTrunks))
            Broken("a MAC table entry beyond the model's ports and trunk groups");
    }
    // Both mirror destinations must lie in 0 to ports - 1. With 8 ports, either one at 8 or at -1
    // is reported.
    if (const auto* p = ValidTable<TPropertyMonitorMirror>(device))
        if (p->destinationRx >= ports || p->destinationTx >= ports || p->destinationRx < 0 || p->destinationTx < 0)
            Broken("a mirror destination beyond the model's ports");
}

void CheckReport(TDevice* device, u16 command, u16 status)
{
    // Event, MAC and IGMP tables go in the true group. Port tables, mirroring and the per-port QoS
    // tables go in the false group.
    CheckFailedGets<true,
                    TPropertyMonitorMac, TPropertyMonitorEvent, TPropertyIgmpTable,
                    TPropertyIgmp2Table>(device, command, status);
    CheckFailedGets<false,
                    TPropertyPortName, TPropertyPortStatus, TPropertyPortConfig, TPropertyPortLimit,
                    TPropertyPortTrunk, TPropertyMonitorMirror, TPropertyQosPort,
                    TPropertyQos2Port>(device, command, status);
}

} // namespace

namespace VeskFuzz {

// Built on the first call and kept for the run. Every call returns the same target.
const TFeatureTarget& SwitchingTarget()
{
    static const TFeatureTarget target{MakeSession, kRows, CheckInvariants, CheckReport};
    return target;
}

} // namespace VeskFuzz
