// The settings and the redundancy, PoE and access-security features under
// arbitrary replies (FeatureFuzz.h gives the input form): every Get and
// change of system settings, IP configuration, card MAC, password, reboot,
// default, save, SNTP, DHCP server, auto provisioning, location alert,
// storm filter, aging time, jumbo frames (rows 0 to 127), and of redundancy
// mode, the ring in both forms, RSTP and its information, fast recovery,
// CRing, Tarnspan, PoE and the PoE table, RADIUS and port authentication,
// the access control list and IP security (rows 128 and up).
#include "tests/fuzz/FeatureFuzz.h"
#include "protocol/features/VeskAdvConBSF.h"
#include "protocol/features/VeskAgingTime.h"
#include "protocol/features/VeskBasicsAutoProvision.h"
#include "protocol/features/VeskBasicsDhcp.h"
#include "protocol/features/VeskBasicsIPConf.h"
#include "protocol/features/VeskBasicsPassword.h"
#include "protocol/features/VeskBasicsReboot.h"
#include "protocol/features/VeskBasicsSettings.h"
#include "protocol/features/VeskBasicsSntp.h"
#include "protocol/VeskDeviceType.h"
#include "protocol/features/VeskJumboFrame.h"
#include "protocol/features/VeskLocationAlert.h"
#include "protocol/features/VeskPoe.h"
#include "protocol/features/VeskRedundancyCRing.h"
#include "protocol/features/VeskRedundancyFastRecovery.h"
#include "protocol/features/VeskRedundancyMode.h"
#include "protocol/features/VeskRedundancyRing.h"
#include "protocol/features/VeskRedundancyRstp.h"
#include "protocol/features/VeskRedundancyTarnspan.h"
#include "protocol/features/VeskSecurity8021x.h"
#include "protocol/features/VeskSecurityAcl.h"
#include "protocol/features/VeskSecurityIp.h"

namespace {

using namespace VeskFuzz;

// Builds the DHCP per-port address change with one identical address per port, so 8 ports give 8
// addresses. A count of 0 or below still sends one address, so the payload is never empty.
TSession* MakePortIpSet(int ports)
{
    auto* s = new TSessionBasicsDhcpPortIpSet();
    const std::vector<u32> addresses(static_cast<std::size_t>(ports > 0 ? ports : 1), 0x0A000001);
    s->SetData(addresses.data(), static_cast<int>(addresses.size()));
    return s;
}

// The redundancy, PoE and access-security sessions.
TSession* MakeRedsecSession(u8 which, int ports, int secureIps)
{
    // The modulo folds the 128 upper selectors onto 27 cases, so most sessions have several
    // selectors. For example, 128 gives 128 % 27 = 20, the port authentication change, and 255
    // gives 12, the Tarnspan change. A remainder of 26 reaches the default, the redundancy-mode
    // Get.
    switch (which % 27) {
    case 0: return Make<TSessionRedundancyRingGet>();
    case 1: return MakeWith<TSessionRedundancyRingSet>(TRedundancyRingRecord{{1, 1, 0, 1}});
    case 2: return Make<TSessionRedundancyRing2Get>();
    case 3: return MakeWith<TSessionRedundancyRing2Set>(TRedundancyRing2Record{{1, 0, 0, 1}});
    case 4: return Make<TSessionRedundancyRstpGet>();
    // The RSTP change is one bridge record plus one port record per port. The fast recovery, CRing
    // and Tarnspan changes below follow the same form with one byte per port. Each matches the
    // per-port row count CheckInvariants expects.
    case 5: return MakeRows<TSessionRedundancyRstpSet>(TRedundancyRstpRecord{1, 4096, 20, 2, 15},
                                                       TRedundancyRstpPortRecord{20000, 128, 2}, ports);
    case 6: return Make<TSessionRedundancyRstpInfoGet>();
    case 7: return Make<TSessionRedundancyFastRecoveryGet>();
    case 8: return MakeRows<TSessionRedundancyFastRecoverySet>(TRedundancyFastRecoveryRecord{1}, u8{1}, ports);
    case 9: return Make<TSessionRedundancyCRingGet>();
    case 10: return MakeRows<TSessionRedundancyCRingSet>(TRedundancyCRingRecord{{1}}, u8{0}, ports);
    case 11: return Make<TSessionRedundancyTarnspanGet>();
    case 12: return MakeRows<TSessionRedundancyTarnspanSet>(TRedundancyTarnspanRecord{1, 5}, u8{0}, ports);
    case 13: return Make<TSessionPOEGet>();
    case 14: return MakeWith<TSessionPOESet>(TPOERecord{300, 1, 0, 1});
    case 15: return Make<TSessionPOETableGet>();
    case 16: return MakeRowsOnly<TSessionPOETableSet>(TPOETableRecord{1, 1, 0, 2, 15400}, ports);
    case 17: return Make<TSessionSecurity8021xGet>();
    case 18: return MakeWith<TSessionSecurity8021xSet>(TSecurity8021xRecord{1, 1, 1812, 1813, "k", "n"});
    case 19: return Make<TSessionSecurity8021xPortGet>();
    case 20: return MakeRowsOnly<TSessionSecurity8021xPortSet>(u8{2}, ports);
    case 21: return Make<TSessionSecurityAclGet>();
    case 22: return MakeWith<TSessionSecurityAclAdd>(TPropertySecurityAclEntry{1, 1});
    case 23: return MakeWith<TSessionSecurityAclDel>(TPropertySecurityAclEntry{1, 1});
    case 24: return Make<TSessionSecurityIpGet>();
    // The IP security change has one address row per secure IP slot of the model, the same count
    // CheckInvariants takes from GetSecureIpNum.
    case 25: return MakeRows<TSessionSecurityIpSet>(TSecurityIpRecord{1, 7}, u32{0x0A000001}, secureIps);
    default: return Make<TSessionRedundancyGet>();
    }
}

// Splits the selector in half: 128 to 255 go to MakeRedsecSession, and 0 to 127 go to the switch
// below. That switch also folds by 27, so 0, 27 and 54 all give the settings Get, while 26, 53 and
// 107 give the redundancy-mode Get.
TSession* MakeSession(u8 which, const TModelCounts& counts)
{
    const int ports = counts.ports, secureIps = counts.secureIps;
    if (which >= 128)
        return MakeRedsecSession(which, ports, secureIps);
    switch (which % 27) {
    case 0: return Make<TSessionBasicsSettingsGet>();
    case 1: return MakeWith<TSessionBasicsSettingsSet>(TBasicsSettingsRecord{"n", "d", "l", "c"});
    case 2: return Make<TSessionBasicsIPConfGet>();
    case 3: return MakeWith<TSessionBasicsIPConfSet>(TBasicsIPConfRecord{});
    case 4: return Make<TSessionBasicsCardMacGet>();
    case 5: return MakeWith<TSessionBasicsPassword>(TBasicsPasswordRecord{"admin", "pw"});
    case 6: return Make<TSessionBasicsReboot>();
    // The factory-default session is set up through its own setters rather than one record. It
    // asks for a reboot and passes keep mask 3, which has both low bits set.
    case 7: {
        auto* s = new TSessionBasicsDefault();
        s->SetReboot(true);
        s->SetKeepMask(3);
        return s;
    }
    case 8: return Make<TSessionBasicsSave>();
    case 9: return Make<TSessionBasicsSntpGet>();
    case 10: return MakeWith<TSessionBasicsSntpSet>(TBasicsSntpRecord{1, 2, 3, 1, 4, 5, 6});
    case 11: return Make<TSessionBasicsDhcpGet>();
    case 12: return MakeWith<TSessionBasicsDhcpSet>(TBasicsDhcpRecord{1, 2, 3, 4, 5, 6, 7});
    case 13: return Make<TSessionBasicsDhcpEntry>();
    case 14: return Make<TSessionBasicsDhcpPortIpGet>();
    case 15: return MakePortIpSet(ports);
    case 16: return Make<TSessionBasicsAutoProvisionGet>();
    case 17: return MakeWith<TSessionBasicsAutoProvisionSet>(TBasicsAutoProvisionRecord{1, 2, "a", 1, 3, "b"});
    case 18: return Make<TSessionLocationAlertGet>();
    case 19: return MakeWith<TSessionLocationAlertSet>(TOnOffRecord{1});
    case 20: return Make<TSessionAdvConBSFGet>();
    case 21: return MakeWith<TSessionAdvConBSFSet>(TAdvConBSFRecord{1, 0, 1, 0, 2});
    case 22: return Make<TSessionAgingTimeGet>();
    case 23: return MakeWith<TSessionAgingTimeSet>(TAgingTimeRecord{2, 1});
    case 24: return Make<TSessionJumboFrameGet>();
    case 25: return MakeWith<TSessionJumboFrameSet>(TOnOffRecord{1});
    default: return Make<TSessionRedundancyGet>();
    }
}

// What must hold after any reply: a valid per-port table has one row per port.
void CheckInvariants(TDevice* device)
{
    // Every per-port table below is compared against this one port count, read once from the
    // device.
    const int ports = device->GetPortNum();
    CheckRows<TPropertyRedundancyRstp>(device, ports);
    CheckRows<TPropertyRedundancyRstpInfo>(device, ports);
    CheckRows<TPropertyRedundancyFastRecovery>(device, ports);
    CheckRows<TPropertyRedundancyCRing>(device, ports);
    CheckRows<TPropertyRedundancyTarnspan>(device, ports);
    CheckRows<TPropertySecurity8021xPort>(device, ports);
    CheckRows<TPropertySecurityIp>(device, device->GetSecureIpNum());
    // A fast recovery priority may not exceed the port count: with 8 ports, 8 passes and 9 is
    // reported.
    CheckEachRow<TPropertyRedundancyFastRecovery>(
        device, [ports](u32 priority) { return priority > static_cast<u32>(ports); }, "a priority beyond the ports");
    // Authentication modes up to and including k8021xDisable pass, and anything above is reported.
    CheckEachRow<TPropertySecurity8021xPort>(
        device, [](u32 mode) { return mode > k8021xDisable; }, "an unknown port authentication mode");
    // Unlike the per-port tables, the PoE table is only required to hold at least one row when
    // valid. No exact count is enforced.
    if (const auto* p = ValidTable<TPropertyPOETable>(device))
        if (p->entries.empty())
            Broken("a valid PoE table without rows");
    // One address per port, the same count MakePortIpSet sends.
    CheckRows<TPropertyBasicsDhcpPortIp>(device, ports);
    // Lease types 0 to 4 and statuses 0 to 3 pass, so a type of 5 or a status of 4 is reported.
    // These are the same ranges the simulator's MakeLeases cycles through.
    CheckEachRow<TPropertyBasicsDhcpEntry, true>(
        device, [](const auto& e) { return e.type >= 5 || e.status >= 4; }, "a DHCP lease of unknown type or status");
}

// The Gets whose failure must leave their table not valid.
void CheckReport(TDevice* device, u16 command, u16 status)
{
    CheckFailedGets<true, TPropertyBasicsDhcpEntry>(device, command, status);
    CheckFailedGets<false,
                    TPropertyRedundancyRstp, TPropertyRedundancyCRing, TPropertyRedundancyTarnspan,
                    TPropertySecurityIp>(device, command, status);
}

} // namespace

namespace VeskFuzz {

// 256 rows cover every u8 selector, both the settings half and the redundancy and security half.
// The target is built once and shared by every call.
const TFeatureTarget& SettingsRedsecTarget()
{
    static const TFeatureTarget target{MakeSession, 256, CheckInvariants, CheckReport};
    return target;
}

} // namespace VeskFuzz
