// The address-list, warning, SNMP and VLAN features under arbitrary replies
// (FeatureFuzz.h gives the input form): every Get and change of the MAC
// blacklist, MAC filters, static addresses, MAC aging, port security, both
// multicast filter forms, event selection, fault relay, SMTP, remote
// syslog, the SNMP agent, communities, trap receivers, SNMPv3 users,
// groups, access, MIB views and context, the VLAN mode, 802.1Q settings and
// membership, and the port-based VLAN table.
#include "tests/fuzz/FeatureFuzz.h"
#include "protocol/VeskAddress.h"
#include "protocol/features/VeskSecurityMac.h"
#include "protocol/features/VeskSecurityMac2Filter.h"
#include "protocol/features/VeskSecurityMac2Static.h"
#include "protocol/features/VeskSecurityMacAging.h"
#include "protocol/features/VeskSecurityMultiFilter.h"
#include "protocol/features/VeskSecurityPort.h"
#include "protocol/features/VeskSnmp.h"
#include "protocol/features/VeskSnmpAccess.h"
#include "protocol/features/VeskSnmpCommunity.h"
#include "protocol/features/VeskSnmpContext.h"
#include "protocol/features/VeskSnmpGroup.h"
#include "protocol/features/VeskSnmpMibview.h"
#include "protocol/features/VeskSnmpTrap.h"
#include "protocol/features/VeskSnmpUser.h"
#include "protocol/features/VeskVlan.h"
#include "protocol/features/VeskVlan8021q.h"
#include "protocol/features/VeskVlan8021qPort.h"
#include "protocol/features/VeskVlanPort.h"
#include "protocol/features/VeskWarningEvent.h"
#include "protocol/features/VeskWarningFault.h"
#include "protocol/features/VeskWarningSmtp.h"
#include "protocol/features/VeskWarningSyslog.h"

namespace {

using namespace VeskFuzz;

// One fixed address shared by the MAC blacklist, port-security, static and filter sessions, so
// each Del carries the same address as its paired Add.
const TMacAddr kMac = TMacAddr::FromU64(0x001122334455ULL);

// The 802.1Q membership change is built by hand because its payload is a word list from
// Vlan8021qPortGroup rather than one record. SetData is given the pointer and the number of u16
// words in that list.
TSession* MakeVlan8021qPortSet()
{
    auto* s = new TSessionVlan8021qPortSet();
    const std::vector<u16> words = Vlan8021qPortGroup(1, 2, 1, {10, 20});
    s->SetData(words.data(), static_cast<int>(words.size()));
    return s;
}

// Maps the selector byte to one session with fixed arguments. Values 0 to 57 each pick one Get,
// Add, Del or Set, and every value from 58 up falls to the default, so 58 and 255 both build a
// VLAN port-table Del with the value 2. The counts supply row counts for the changes whose length
// follows the model, here SMTP recipients and SNMP communities.
TSession* MakeSession(u8 which, const TModelCounts& counts)
{
    switch (which) {
    case 0: return Make<TSessionSecurityMacGet>();
    case 1: return MakeWith<TSessionSecurityMacAdd>(kMac);
    case 2: return MakeWith<TSessionSecurityMacDel>(kMac);
    case 3: return Make<TSessionSecurityMac2FilterGet>();
    case 4: return MakeWith<TSessionSecurityMac2FilterAdd>(TPropertySecurityMac2FilterEntry{10, kMac});
    case 5: return MakeWith<TSessionSecurityMac2FilterDel>(TPropertySecurityMac2FilterEntry{10, kMac});
    case 6: return Make<TSessionSecurityMac2StaticGet>();
    case 7: return MakeWith<TSessionSecurityMac2StaticAdd>(TPropertySecurityMac2StaticEntry{1, 10, kMac});
    case 8: return MakeWith<TSessionSecurityMac2StaticDel>(TPropertySecurityMac2StaticEntry{1, 10, kMac});
    case 9: return Make<TSessionSecurityMacAgingGet>();
    case 10: return MakeWith<TSessionSecurityMacAgingSet>(TSecurityMacAgingRecord{300, 1});
    case 11: return Make<TSessionSecurityPortGet>();
    case 12: return MakeWith<TSessionSecurityPortAdd>(TPropertySecurityPortEntry{1, kMac});
    case 13: return MakeWith<TSessionSecurityPortDel>(kMac);
    case 14: return Make<TSessionSecurityMultiFilterGet>();
    case 15: return MakeWith<TSessionSecurityMultiFilterAdd>(TPropertySecurityMultiFilterEntry{5, 0xEF010101, 1});
    case 16: return MakeWith<TSessionSecurityMultiFilterDel>(TPropertySecurityMultiFilterEntry{5, 0xEF010101, 1});
    case 17: return Make<TSessionSecurityMultiFilter2Get>();
    case 18: return MakeWith<TSessionSecurityMultiFilter2Add>(TPropertySecurityMultiFilter2Entry{5, 0xEF010101});
    case 19: return MakeWith<TSessionSecurityMultiFilter2Del>(TPropertySecurityMultiFilter2Entry{5, 0xEF010101});
    case 20: return Make<TSessionWarningEventGet>();
    case 21: return MakeWith<TSessionWarningEventSet>(TWarningEventRecord{1, 2, 3, 4, 5, 6});
    case 22: return Make<TSessionWarningFaultGet>();
    case 23: return MakeWith<TSessionWarningFaultSet>(TWarningFaultRecord{3, 1});
    case 24: return Make<TSessionWarningSmtpGet>();
    // The SMTP change is one record followed by counts.smtpRecipients copies of the recipient "r".
    // Its row count therefore tracks the model's recipient count, which CheckInvariants compares
    // with a valid SMTP block.
    case 25: return MakeRows<TSessionWarningSmtpSet>(TWarningSmtpRecord{1, 0x0A000001, "s", "t", "a", "p"},
                                                     std::string("r"), counts.smtpRecipients);
    case 26: return Make<TSessionWarningSyslogGet>();
    case 27: return MakeWith<TSessionWarningSyslogSet>(TWarningSyslogRecord{1, 0x0A000001});
    case 28: return Make<TSessionSnmpGet>();
    case 29: return MakeWith<TSessionSnmpSet>(u8{1});
    case 30: return Make<TSessionSnmpCommunityGet>();
    // The community change carries only rows, counts.communities copies of one short entry,
    // matching the row count CheckInvariants expects from GetSnmpCommunityNum.
    case 31: return MakeRowsOnly<TSessionSnmpCommunitySet>(TPropertySnmpCommunityEntry{"c", 1}, counts.communities);
    case 32: return Make<TSessionSnmpTrapGet>();
    // The trap Add uses a nonzero address, a nonempty community and kTrapV2c, so it passes every
    // test of the trap-receiver check. The Del below names the receiver by the same address.
    case 33: return MakeWith<TSessionSnmpTrapAdd>(TPropertySnmpTrapEntry{0x0A000002, "c", kTrapV2c});
    case 34: return MakeWith<TSessionSnmpTrapDel>(u32{0x0A000002});
    case 35: return Make<TSessionSnmpUserGet>();
    case 36: return MakeWith<TSessionSnmpUserAdd>(TSnmpUserRecord{"u", "a", "p"});
    case 37: return MakeWith<TSessionSnmpUserDel>(TSnmpUserRecord{"u", "a", "p"});
    case 38: return Make<TSessionSnmpGroupGet>();
    case 39: return MakeWith<TSessionSnmpGroupAdd>(TPropertySnmpGroupEntry{"u", "g"});
    case 40: return MakeWith<TSessionSnmpGroupDel>(TPropertySnmpGroupEntry{"u", "g"});
    case 41: return Make<TSessionSnmpAccessGet>();
    case 42: return MakeWith<TSessionSnmpAccessAdd>(
        TPropertySnmpAccessEntry{"g", "", kSnmpAuthNoPriv, kSnmpMatchExact, "r", "w", "n"});
    case 43: return MakeWith<TSessionSnmpAccessDel>(
        TPropertySnmpAccessEntry{"g", "", kSnmpAuthNoPriv, kSnmpMatchExact, "r", "w", "n"});
    case 44: return Make<TSessionSnmpMibviewGet>();
    case 45: return MakeWith<TSessionSnmpMibviewAdd>(TPropertySnmpMibviewEntry{"v", "1.3", kMibviewIncluded});
    case 46: return MakeWith<TSessionSnmpMibviewDel>(TPropertySnmpMibviewEntry{"v", "1.3", kMibviewIncluded});
    case 47: return Make<TSessionSnmpContextGet>();
    case 48: return MakeWith<TSessionSnmpContextSet>(TSnmpContextRecord{"ctx"});
    case 49: return Make<TSessionVlanGet>();
    case 50: return MakeWith<TSessionVlanSet>(u8{2});
    case 51: return Make<TSessionVlan8021qGet>();
    case 52: return MakeWith<TSessionVlan8021qSet>(TVlan8021qRecord{1, 1});
    case 53: return Make<TSessionVlan8021qPortGet>();
    case 54: return MakeVlan8021qPortSet();
    case 55: return Make<TSessionVlanPortGet>();
    case 56: return MakeWith<TSessionVlanPortAdd>(TPropertyVlanPortEntry{2, 3, "v2"});
    case 57: return MakeWith<TSessionVlanPortEdit>(TPropertyVlanPortEntry{2, 3, "v2"});
    default: return MakeWith<TSessionVlanPortDel>(u16{2});
    }
}
// The number of selector values MakeSession tells apart: cases 0 to 57 plus the default. It is
// handed to the target as its row count.
constexpr int kRows = 59;

// Checked against the device after replies. Each predicate returns true for the bad row its
// message names. Community rows must have privilege 0 or 1 and a name of at most 32 bytes, so
// privilege 2 or a 33-byte name is reported. Their count must also equal GetSnmpCommunityNum.
void CheckInvariants(TDevice* device)
{
    CheckRows<TPropertySnmpCommunity>(device, device->GetSnmpCommunityNum());
    CheckEachRow<TPropertySnmpCommunity>(
        device, [](const auto& row) { return row.privilege >= 2 || row.community.size() > 32; },
        "a community slot the switch cannot have");
    // Only a block that ValidTable hands back is compared, so an SMTP block that is not valid may
    // hold any recipient count.
    if (const auto* p = ValidTable<TPropertyWarningSmtp>(device))
        if (p->recipients.size() != static_cast<std::size_t>(device->GetSmtpRecipientNum()))
            Broken("a valid SMTP block with another recipient count than the model's");
    // Trap receivers are listed only with an address, a community and a
    // known version, valid or not.
    CheckEachRow<TPropertySnmpTrap, true>(
        device, [](const auto& row) { return row.server == 0 || row.community.empty() || row.version > kTrapV2c; },
        "a trap receiver that should have been dropped");
    // VLAN ids 1 to kVlanIdMax inclusive pass. An id of 0 or kVlanIdMax + 1 is reported, as is an
    // empty name.
    CheckEachRow<TPropertyVlanPort>(
        device, [](const auto& row) { return row.vlan < 1 || row.vlan > kVlanIdMax || row.name.empty(); },
        "a VLAN group outside 1 to 4094 or without a name");
    // Syslog modes 0 to 4 pass, and 5 and up are reported.
    if (const auto* p = ValidTable<TPropertyWarningSyslog>(device))
        if (p->mode > 4)
            Broken("a syslog mode above 4");
    // Any mode up to and including kVlan8021q passes.
    if (const auto* p = ValidTable<TPropertyVlan>(device))
        if (p->mode > kVlan8021q)
            Broken("a VLAN mode above 802.1Q");
    // The SNMP version bound depends on the model. Types 3 and 4 accept versions 0 to 2, and every
    // other type accepts 0 and 1. So version 2 passes on type 3 and is reported on type 1.
    if (const auto* p = ValidTable<TPropertySnmp>(device)) {
        const i32 type = device->GetModelType();
        if (p->version >= ((type == 3 || type == 4) ? 3u : 2u))
            Broken("an SNMP version the model does not offer");
    }
    // Ports and trunk groups are numbered from 0. With 8 ports and 2 trunk groups, a security row
    // may name 0 to 9, and a row naming 10 is reported.
    const auto portsAndTrunks = static_cast<u32>(device->GetPortAndTrunkNum());
    CheckEachRow<TPropertySecurityPort>(
        device, [portsAndTrunks](const auto& row) { return row.port >= portsAndTrunks; },
        "port security beyond the model's ports and trunk groups");
}

// Passes each report's command and status to CheckFailedGets twice: once for the properties listed
// with true and once for those listed with false. A property listed in neither group is not
// checked here.
void CheckReport(TDevice* device, u16 command, u16 status)
{
    CheckFailedGets<true,
                    TPropertySecurityMac, TPropertySecurityMac2Filter, TPropertySecurityMac2Static,
                    TPropertySecurityPort, TPropertySecurityMultiFilter, TPropertySecurityMultiFilter2,
                    TPropertySnmpTrap, TPropertySnmpUser, TPropertySnmpGroup, TPropertySnmpAccess,
                    TPropertySnmpMibview, TPropertyVlan8021qPort, TPropertyVlanPort>(device, command, status);
    CheckFailedGets<false,
                    TPropertySnmpCommunity, TPropertyWarningSmtp, TPropertyWarningSyslog, TPropertySnmp,
                    TPropertyVlan>(device, command, status);
}

} // namespace

namespace VeskFuzz {

// Built on the first call and kept for the rest of the run. It ties MakeSession, kRows,
// CheckInvariants and CheckReport together, and every call returns the same object.
const TFeatureTarget& ManagementTarget()
{
    static const TFeatureTarget target{MakeSession, kRows, CheckInvariants, CheckReport};
    return target;
}

} // namespace VeskFuzz
