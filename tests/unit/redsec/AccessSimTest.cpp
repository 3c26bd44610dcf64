// PoE and the access-security features against the simulated switch: read,
// change, and the fresh read that shows the change.
#include "tests/unit/redsec/RedsecFixture.h"
#include "tests/sim/SimPoe.h"
#include "tests/sim/SimSecurityAccess.h"
#include "protocol/features/VeskPoe.h"
#include "protocol/features/VeskSecurity8021x.h"
#include "protocol/features/VeskSecurityAcl.h"
#include "protocol/features/VeskSecurityIp.h"

namespace VeskTest {
namespace {

using AccessSimTest = RedsecFixture;

TEST_F(AccessSimTest, ReadChangeReadAgain)
{
    // Each entry names a feature, then gives its read command and session with checks of the read,
    // then its change command and session with checks of the property after the change.
    CheckRoundTrips({
        {"PoE settings", kCmdPOEGet, [this](TDevice* d) { return RunOn<TSessionPOEGet>(d); },
         [](TDevice* d) {
             const auto* p = GetProperty<TPropertyPOE>(d);
             EXPECT_EQ(p->systemPowerLimit, 300);
             EXPECT_EQ(p->actualConsumption, 21); // 6.2 W + 15.4 W (capped by the port limit)
         },
         kCmdPOESet, [this](TDevice* d) { return RunOn<TSessionPOESet>(d, TPOERecord{250, 1, 1, 0}); },
         [](TDevice* d) {
             // The limit 250 and the flags 1, 1, 0 sent in the record come back from the fresh
             // read.
             const auto* p = GetProperty<TPropertyPOE>(d);
             EXPECT_EQ(p->systemPowerLimit, 250);
             EXPECT_EQ((std::vector<u8>{p->portKnockoffDisabled, p->acDisconnect, p->capacitiveDetection}),
                       (std::vector<u8>{1, 1, 0}));
         }},
        {"PoE table", kCmdPOETableGet, [this](TDevice* d) { return RunOn<TSessionPOETableGet>(d); },
         [](TDevice* d) {
             // The two uplinks have no PoE: fewer rows than ports.
             const auto& rows = GetProperty<TPropertyPOETable>(d)->entries;
             ASSERT_EQ(rows.size(), std::size_t(kPorts - 2));
             // Row 2 draws 15400, the 15.4 W counted in the consumption above.
             EXPECT_EQ(rows[2].power, 15400);
             EXPECT_EQ(rows[2].determinedClass, 4);
         },
         kCmdPOETableSet,
         [this](TDevice* d) {
             // Every row starts as {1, 1, 0, 2, 15400}; rows 0 and 2 are then changed.
             std::vector<TPOETableRecord> rows(kPorts - 2, {1, 1, 0, 2, 15400});
             rows[2] = {1, 0, 0, 0, 30000};
             // Row 0 is disabled, so its power reads back as 0.
             rows[0] = {0, 1, 0, 2, 15400};
             return RunOn<TSessionPOETableSet>(d, rows.data(), static_cast<int>(rows.size()));
         },
         [](TDevice* d) {
             const auto& rows = GetProperty<TPropertyPOETable>(d)->entries;
             ASSERT_EQ(rows.size(), std::size_t(kPorts - 2));
             EXPECT_EQ(rows[0].enableState, 0u);
             EXPECT_EQ(rows[0].power, 0);
             EXPECT_EQ(rows[2].priority, kPoePriorityCritical);
             EXPECT_EQ(rows[2].powerLimit, 30000);
             // Row 2, with a 30000 limit and the class limit off, now draws 25500 rather than the
             // 15400 it drew before.
             EXPECT_EQ(rows[2].power, 25500);
         }},
        {"RADIUS", kCmdSecurity8021xGet, [this](TDevice* d) { return RunOn<TSessionSecurity8021xGet>(d); },
         [](TDevice* d) { EXPECT_EQ(GetProperty<TPropertySecurity8021x>(d)->serverPort, 1812u); },
         kCmdSecurity8021xSet,
         [this](TDevice* d) {
             // The 32-character key, the identifier and the six timers from 10 to 7200 are read
             // back below in the same order.
             return RunOn<TSessionSecurity8021xSet>(d, TSecurity8021xRecord{1, 0x0A000002, 11812, 11813,
                                                                            std::string(32, 'x'), "edge-7", 10, 20,
                                                                            30, 40, 5, 7200});
         },
         [](TDevice* d) {
             const auto* p = GetProperty<TPropertySecurity8021x>(d);
             EXPECT_EQ(p->enabled, 1);
             EXPECT_EQ(p->serverIp, 0x0A000002u);
             EXPECT_EQ(p->accountingPort, 11813u);
             EXPECT_EQ(p->sharedKey, std::string(32, 'x'));
             EXPECT_EQ(p->nasIdentifier, "edge-7");
             EXPECT_EQ((std::vector<u32>{p->quietPeriod, p->txPeriod, p->supplicantTimeout, p->serverTimeout,
                                         p->maxRequests, p->reauthPeriod}),
                       (std::vector<u32>{10, 20, 30, 40, 5, 7200}));
         }},
        {"port authorization", kCmdSecurity8021xPortGet,
         [this](TDevice* d) { return RunOn<TSessionSecurity8021xPortGet>(d); },
         [](TDevice* d) {
             // Before any change, every port reads k8021xAccept.
             EXPECT_EQ(GetProperty<TPropertySecurity8021xPort>(d)->entries, std::vector<u32>(kPorts, k8021xAccept));
         },
         kCmdSecurity8021xPortSet,
         [this](TDevice* d) {
             // One mode byte per port, kPorts of them; the read returns them as u32 in the same
             // order.
             const u8 modes[kPorts] = {2, 2, 2, 2, 0, 3, 1, 1};
             return RunOn<TSessionSecurity8021xPortSet>(d, modes, kPorts);
         },
         [](TDevice* d) {
             EXPECT_EQ(GetProperty<TPropertySecurity8021xPort>(d)->entries,
                       (std::vector<u32>{2, 2, 2, 2, 0, 3, 1, 1}));
         }},
        {"IP security", kCmdSecurityIpGet, [this](TDevice* d) { return RunOn<TSessionSecurityIpGet>(d); },
         [](TDevice* d) {
             // All kSecureIps slots start at zero.
             EXPECT_EQ(GetProperty<TPropertySecurityIp>(d)->entries, std::vector<u32>(kSecureIps, 0));
         },
         kCmdSecurityIpSet,
         [this](TDevice* d) {
             // Two addresses go in the first slots and the rest stay zero; the mask allows web and
             // telnet.
             std::vector<u32> slots(kSecureIps, 0);
             slots[0] = 0xC0A80005;
             slots[1] = 0xC0A80006;
             return RunOn<TSessionSecurityIpSet>(d, TSecurityIpRecord{1, kSecureIpWeb | kSecureIpTelnet},
                                                 slots.data(), kSecureIps);
         },
         [](TDevice* d) {
             const auto* p = GetProperty<TPropertySecurityIp>(d);
             EXPECT_EQ(p->enabled, 1);
             EXPECT_EQ(p->managementMask, kSecureIpWeb | kSecureIpTelnet);
             // Only the first three slots are compared: the two that were set and the first empty
             // one.
             EXPECT_EQ((std::vector<u32>(p->entries.begin(), p->entries.begin() + 3)),
                       (std::vector<u32>{0xC0A80005, 0xC0A80006, 0}));
         }},
    });
}

// The switch's list spans three pages; an Add appends a rule and the Del of
// a rule as read removes exactly that one.
TEST_F(AccessSimTest, AclAcrossPages)
{
    TSimSwitch* sw = nullptr;
    TDevice* d = SimDevice(sw);
    ASSERT_TRUE(RunOn<TSessionSecurityAclGet>(d));
    // Although the list spans three pages, the read is reported once, with status 0.
    EXPECT_EQ(Reports(), (TReports{{kCmdSecurityAclGet, 0}}));
    const auto* acl = GetProperty<TPropertySecurityAcl>(d);
    ASSERT_EQ(acl->entries.size(), VeskSim::TSimAclState::kInitialRules);
    EXPECT_EQ(acl->entries[69].sourceIp, 0x0A004500u);
    // Rule 69 has port 1069; the same numbering is relied on for rules 40 and 41 below.
    EXPECT_EQ(acl->entries[69].l4Port, 1069u);

    TPropertySecurityAclEntry rule;
    rule.groupId = 200;
    rule.etherType = kAclEtherArp;
    rule.vlanId = 4094;
    Forget();
    ASSERT_TRUE(RunOn<TSessionSecurityAclAdd>(d, rule));
    // After Forget, only the Add and the read of the list that follows it are reported.
    EXPECT_EQ(Reports(), (TReports{{kCmdSecurityAclAdd, 0}, {kCmdSecurityAclGet, 0}}));
    ASSERT_EQ(acl->entries.size(), VeskSim::TSimAclState::kInitialRules + 1);
    // The fresh read brings the new rule back at the end of the list.
    EXPECT_EQ(acl->entries.back().groupId, 200u);
    EXPECT_EQ(acl->entries.back().vlanId, 4094u);

    // A copy, because the read after the delete replaces the entries it would otherwise refer
    // into.
    const TPropertySecurityAclEntry victim = acl->entries[40];
    Forget();
    ASSERT_TRUE(RunOn<TSessionSecurityAclDel>(d, victim));
    EXPECT_EQ(Reports(), (TReports{{kCmdSecurityAclDel, 0}, {kCmdSecurityAclGet, 0}}));
    ASSERT_EQ(acl->entries.size(), VeskSim::TSimAclState::kInitialRules);
    // Rule 41, with port 1041, has moved into index 40.
    EXPECT_EQ(acl->entries[40].l4Port, 1041u);
    // Deleting it again: the switch has no such rule, and the list is read again.
    Forget();
    ASSERT_TRUE(RunOn<TSessionSecurityAclDel>(d, victim));
    // The session still succeeds; the failure shows only as kSimAclNoSuchRule in the report.
    EXPECT_EQ(Reports(), (TReports{{kCmdSecurityAclDel, VeskSim::kSimAclNoSuchRule}, {kCmdSecurityAclGet, 0}}));
}

} // namespace
} // namespace VeskTest
