// RADIUS and port authentication, the access control list and IP security.
#include "tests/unit/redsec/RedsecFixture.h"
#include "protocol/features/VeskSecurity8021x.h"
#include "protocol/features/VeskSecurityAcl.h"
#include "protocol/features/VeskSecurityIp.h"

namespace VeskTest {
namespace {

using SecurityAccessTest = RedsecFixture;

// Builds an 802.1X get reply in field order: enabled byte, server IP (4), server and accounting
// ports (2 each), key and NAS fields, four 16-bit timers, a one-byte request count and a 32-bit
// reauth period. With 32-byte text fields that is 1+4+2+2+32+32+2+2+2+2+1+4 = 86 bytes.
std::vector<u8> RadiusReply(u8 enabled, const std::vector<u8>& key, const std::vector<u8>& nas)
{
    return Concat({{enabled}, Be32Bytes(0xC0A8010A), Be16Bytes(1812), Be16Bytes(1813), key, nas, Be16Bytes(60),
                   Be16Bytes(30), Be16Bytes(31), Be16Bytes(32), {3}, Be32Bytes(3600)});
}

TEST_F(SecurityAccessTest, RadiusGet)
{
    const std::string key32(32, 'k');
    // The "one byte short" case gives 85 bytes, one less than the 86 that RadiusReply makes, so it
    // must be refused as a short reply.
    CheckGets<TSessionSecurity8021xGet, TPropertySecurity8021x>({
        {"a full-width key, an empty identifier, 4 spare bytes",
         Concat({RadiusReply(5, Field(key32, 32), Field("", 32)), {1, 2, 3, 4}}), 0,
         [&](TDevice* d) {
             const auto* p = GetProperty<TPropertySecurity8021x>(d);
             // The reply's enabled byte is 5, yet the property holds 1, so any nonzero byte reads
             // as enabled.
             EXPECT_EQ(p->enabled, 1);
             EXPECT_EQ(p->serverIp, 0xC0A8010Au);
             EXPECT_EQ(p->serverPort, 1812u);
             EXPECT_EQ(p->accountingPort, 1813u);
             // The key fills all 32 bytes with no NUL, and it still comes back whole rather than
             // cut at 31.
             EXPECT_EQ(p->sharedKey, key32);
             EXPECT_EQ(p->nasIdentifier, "");
             EXPECT_EQ((std::vector<u32>{p->quietPeriod, p->txPeriod, p->supplicantTimeout, p->serverTimeout,
                                         p->maxRequests, p->reauthPeriod}),
                       (std::vector<u32>{60, 30, 31, 32, 3, 3600}));
         }},
        {"texts end at their NUL", RadiusReply(0, Field("se\0cret", 32), Field("nas-1", 32)), 0,
         [](TDevice* d) {
             // Text stops at the first NUL inside the field, so "se\0cret" reads as "se".
             EXPECT_EQ(GetProperty<TPropertySecurity8021x>(d)->sharedKey, "se");
             EXPECT_EQ(GetProperty<TPropertySecurity8021x>(d)->nasIdentifier, "nas-1");
         }},
        {"one byte short", std::vector<u8>(85, 0), kStatusShortReply},
    });
}

TEST_F(SecurityAccessTest, RadiusSetSendsTheKeyButNeverReportsIt)
{
    // The key is longer than 32 bytes, so the payload check below expects it cut to the 32-byte
    // field.
    const std::string secret = "s3cret-shared-key-longer-than-the-32-byte-field";
    auto* session = new TSessionSecurity8021xSet();
    session->SetData(TSecurity8021xRecord{1, 0xC0A8010A, 1812, 1813, secret, "nas", 60, 30, 30, 30, 2, 3600});
    ASSERT_TRUE(TSession::Start(std::unique_ptr<TSession>(session), device, &wizard));
    // Sent, the key is gone from the session while it waits for the reply.
    EXPECT_TRUE(session->GetData().sharedKey.empty());
    const std::vector<u8> payload = SentPayload();
    // The set payload is 86 bytes, the same layout as the get reply built by RadiusReply.
    ASSERT_EQ(payload.size(), 86u);
    // 0x0714 is 1812 and 0x0715 is 1813, the two ports as big-endian 16-bit values.
    EXPECT_EQ(payload, Concat({{1, 0xC0, 0xA8, 0x01, 0x0A, 0x07, 0x14, 0x07, 0x15}, Field(secret, 32),
                               Field("nas", 32), Be16Bytes(60), Be16Bytes(30), Be16Bytes(30), Be16Bytes(30), {2},
                               Be32Bytes(3600)}));
    // After the set is acknowledged, the session reads the settings back, which is why a Get reply
    // follows and two reports are expected.
    Reply(kCmdSecurity8021xSet, 0, std::vector<u8>(4, 0));
    Reply(kCmdSecurity8021xGet, 0, RadiusReply(1, Field(secret, 32), Field("nas", 32)));
    EXPECT_EQ(Reports(), (TReports{{kCmdSecurity8021xSet, 0}, {kCmdSecurity8021xGet, 0}}));
    // The key must not leak into the name of any report.
    for (const TReportRecord& r : callback.reports)
        EXPECT_EQ(r.name.find("s3cret"), std::string::npos) << r.name;
}

TEST_F(SecurityAccessTest, PortModesGet)
{
    CheckGets<TSessionSecurity8021xPortGet, TPropertySecurity8021xPort>({
        {"one mode per port", {0, 1, 2, 3, 0, 1, 2, 3}, 0,
         [](TDevice* d) {
             EXPECT_EQ(GetProperty<TPropertySecurity8021xPort>(d)->entries,
                       (std::vector<u32>{0, 1, 2, 3, 0, 1, 2, 3}));
         }},
        // In this feature a count that does not fit is 0x1101, a bad mode 0x1100.
        {"ten modes on eight ports", std::vector<u8>(10, 1), kStatusBadValue},
        {"seven modes", std::vector<u8>(7, 1), kStatusBadValue},
        {"a mode of 4", {2, 2, 2, 4, 1, 1, 1, 1}, kStatusBadCount,
         [](TDevice* d) {
             // A mode of 4 at the fourth port ends the parse: the property is still sized to
             // kPorts and keeps the three modes read before it.
             const auto& modes = GetProperty<TPropertySecurity8021xPort>(d)->entries;
             ASSERT_EQ(modes.size(), std::size_t(kPorts));
             EXPECT_EQ((std::vector<u32>(modes.begin(), modes.begin() + 3)), (std::vector<u32>{2, 2, 2}));
         }},
        {"empty", {}, kStatusShortReply},
    });
}

TEST_F(SecurityAccessTest, PortModesSetNeedsOneModePerPort)
{
    // The array has kPorts + 1 modes so that the same buffer can also ask for one mode too many.
    const u8 modes[kPorts + 1] = {2, 2, 1, 1, 0, 3, 2, 1, 0};
    // A count other than kPorts is refused at start, and nothing is sent, as the next checks show.
    EXPECT_FALSE(StartWith<TSessionSecurity8021xPortSet>(device, modes, kPorts - 1));
    EXPECT_FALSE(StartWith<TSessionSecurity8021xPortSet>(device, modes, kPorts + 1));
    EXPECT_TRUE(callback.sent.empty());
    ASSERT_TRUE(StartWith<TSessionSecurity8021xPortSet>(device, modes, kPorts));
    // The whole message is 20 bytes, and the port count sits big-endian at offset 4 of it.
    ASSERT_EQ(callback.sent.at(0).bytes.size(), 20u);
    EXPECT_EQ(GetBE16(callback.sent[0].bytes.data() + 4), kPorts);
    EXPECT_EQ(SentPayload(), std::vector<u8>(modes, modes + kPorts));
    Reply(kCmdSecurity8021xPortSet, 0, std::vector<u8>(4, 0));
    // Once the write is acknowledged, the modes are read back with a Get.
    EXPECT_EQ(SentCommands(), (std::vector<u16>{kCmdSecurity8021xPortSet, kCmdSecurity8021xPortGet}));
}

// Rule i: group i + 1, permit, IPv4 TCP port 80 from 10.0.0.0/8.
std::vector<u8> AclRecord(std::size_t i, u8 permit = 1, u8 reserved = 0)
{
    // Each record is 28 bytes: group, permit, port 0, fragment check 1, VLAN 10, EtherType 0x0800,
    // source IP and mask, two zero 32-bit words, the reserved byte, protocol 6 and port 80.
    return Concat({{u8(i + 1), permit, 0, 1}, Be16Bytes(10), Be16Bytes(0x0800), Be32Bytes(0x0A000000),
                   Be32Bytes(0xFF000000), Be32Bytes(0), Be32Bytes(0), {reserved, 6}, Be16Bytes(80)});
}
// A page is 4 lead bytes followed by count records, with record i carrying group i + 1.
std::vector<u8> AclPage(std::size_t first, std::size_t count)
{
    std::vector<u8> page(4, 0xAB); // the lead bytes are not read
    for (std::size_t i = first; i < first + count; ++i)
        page = Concat({page, AclRecord(i)});
    return page;
}

TEST_F(SecurityAccessTest, AclGetReadsOnePage)
{
    CheckGets<TSessionSecurityAclGet, TPropertySecurityAcl>({
        {"no rules", AclPage(0, 0), 0, [](TDevice* d) { EXPECT_TRUE(GetProperty<TPropertySecurityAcl>(d)->entries.empty()); }},
        {"three rules and ten spare bytes", Concat({AclPage(0, 3), std::vector<u8>(10, 0xFF)}), 0,
         [](TDevice* d) {
             const auto& rules = GetProperty<TPropertySecurityAcl>(d)->entries;
             ASSERT_EQ(rules.size(), 3u);
             // The third rule is record 2, so its group is 2 + 1 = 3.
             const TPropertySecurityAclEntry& r = rules[2];
             EXPECT_EQ(r.groupId, 3u);
             EXPECT_EQ(r.permit, 1);
             EXPECT_EQ(r.port, 0u);
             EXPECT_EQ(r.fragmentCheck, 1);
             EXPECT_EQ(r.vlanId, 10u);
             EXPECT_EQ(r.etherType, kAclEtherIpv4);
             EXPECT_EQ(r.sourceIp, 0x0A000000u);
             EXPECT_EQ(r.sourceMask, 0xFF000000u);
             EXPECT_EQ(r.l4Protocol, kAclL4Tcp);
             EXPECT_EQ(r.l4Port, 80u);
         }},
        {"permit 2, reserved byte 0xFF", Concat({std::vector<u8>(4, 0), AclRecord(0, 2, 0xFF)}), 0,
         [](TDevice* d) {
             const auto& rules = GetProperty<TPropertySecurityAcl>(d)->entries;
             ASSERT_EQ(rules.size(), 1u);
             // A permit byte of 2 reads as 1, and the 0xFF reserved byte does not disturb the
             // fields after it.
             EXPECT_EQ(rules[0].permit, 1);
             EXPECT_EQ(rules[0].l4Protocol, kAclL4Tcp);
         }},
        {"short", {0, 0, 0}, kStatusShortReply},
        {"device status", AclPage(0, 1), 0x21, nullptr, 0x21},
    });
}

TEST_F(SecurityAccessTest, AclGetFollowsThePages)
{
    struct TCase {
        std::size_t rules;
        std::vector<std::size_t> pages; // rows of each reply
    };
    // A full page holds 32 rows and makes the session ask for more. For 40 rules, 32 + 8 ends on
    // the short page; for 64 rules, two full pages need a third, empty one to end.
    for (const TCase& c : {TCase{40, {32, 8}}, TCase{64, {32, 32, 0}}}) {
        SCOPED_TRACE(c.rules);
        Forget();
        ASSERT_TRUE(StartOn<TSessionSecurityAclGet>(device));
        std::size_t first = 0;
        for (std::size_t rows : c.pages) {
            // Nothing is reported until the last page has been taken.
            EXPECT_TRUE(callback.reports.empty());
            Reply(kCmdSecurityAclGet, 0, AclPage(first, rows));
            first += rows;
        }
        EXPECT_EQ(Reports(), (TReports{{kCmdSecurityAclGet, 0}}));
        const auto* p = GetProperty<TPropertySecurityAcl>(device);
        EXPECT_EQ(p->valid, 1);
        ASSERT_EQ(p->entries.size(), c.rules);
        // The last rule's group equals the rule count because AclRecord numbers groups i + 1.
        EXPECT_EQ(p->entries.back().groupId, c.rules);
    }
    // A timeout after a full page keeps that page, not valid.
    Forget();
    ASSERT_TRUE(StartOn<TSessionSecurityAclGet>(device));
    EXPECT_EQ(GetProperty<TPropertySecurityAcl>(device)->entries.size(), 0u);
    Reply(kCmdSecurityAclGet, 0, AclPage(0, 32));
    // No second page arrives after the full first one, so the session times out.
    callback.Advance(kDefaultSessionTimeoutMs);
    EXPECT_EQ(Reports(), (TReports{{kCmdSecurityAclGet, kStatusTimeout}}));
    EXPECT_EQ(GetProperty<TPropertySecurityAcl>(device)->valid, 0);
    EXPECT_EQ(GetProperty<TPropertySecurityAcl>(device)->entries.size(), 32u);
}

TEST_F(SecurityAccessTest, AclAddAndDelCarryTheWholeRule)
{
    TPropertySecurityAclEntry rule;
    rule.groupId = 7;
    rule.permit = 1;
    rule.etherType = kAclEtherIpv4;
    rule.sourceIp = 0x0A000000;
    rule.sourceMask = 0xFF000000;
    rule.l4Protocol = kAclL4Tcp;
    rule.l4Port = 80;
    // The same 28-byte layout as AclRecord: group 7, permit 1, port 0, fragment check 0, VLAN 0,
    // EtherType 0x0800, then the address, the mask, eight zero bytes, reserved 0, protocol 6 and
    // port 0x0050 = 80.
    const std::vector<u8> record = {7, 1, 0, 0, 0, 0, 0x08, 0x00, 0x0A, 0, 0, 0, 0xFF, 0, 0, 0,
                                    0, 0, 0, 0, 0, 0, 0, 0, 0, 6, 0x00, 0x50};
    ASSERT_TRUE(StartWith<TSessionSecurityAclAdd>(device, rule));
    ASSERT_TRUE(StartWith<TSessionSecurityAclDel>(device, rule));
    EXPECT_EQ(SentPayload(0), record);
    EXPECT_EQ(SentPayload(1), record);
    Reply(kCmdSecurityAclAdd, 0, std::vector<u8>(4, 0));
    // The device's status 6 for the delete is reported as it stands.
    Reply(kCmdSecurityAclDel, 6, std::vector<u8>(4, 0));
    EXPECT_EQ(Reports(), (TReports{{kCmdSecurityAclAdd, 0}, {kCmdSecurityAclDel, 6}}));
    // Add and delete each trigger a Get after their reply, including the delete that failed with
    // status 6.
    EXPECT_EQ(SentCommands(), (std::vector<u16>{kCmdSecurityAclAdd, kCmdSecurityAclDel, kCmdSecurityAclGet,
                                                kCmdSecurityAclGet}));
}

// Builds a secure IP get reply: enabled byte, 32-bit management mask, then one 4-byte slot per
// address, with only the first slot nonzero, and spare bytes of 0xEE after them.
std::vector<u8> SecureIpReply(u8 enabled, std::size_t slots, std::size_t spare = 0)
{
    std::vector<u8> reply = Concat({{enabled}, Be32Bytes(kSecureIpWeb | kSecureIpSnmp)});
    for (std::size_t i = 0; i < slots; ++i)
        reply = Concat({reply, Be32Bytes(i == 0 ? 0xC0A80005 : 0)});
    reply.resize(reply.size() + spare, 0xEE);
    return reply;
}

TEST_F(SecurityAccessTest, SecureIpGet)
{
    CheckGets<TSessionSecurityIpGet, TPropertySecurityIp>({
        {"one slot per secure IP", SecureIpReply(0x80, kSecureIps), 0,
         [](TDevice* d) {
             const auto* p = GetProperty<TPropertySecurityIp>(d);
             EXPECT_EQ(p->enabled, 1);
             EXPECT_EQ(p->managementMask, kSecureIpWeb | kSecureIpSnmp);
             ASSERT_EQ(p->entries.size(), std::size_t(kSecureIps));
             EXPECT_EQ(p->entries[0], 0xC0A80005u);
         }},
        {"two spare bytes", SecureIpReply(0, kSecureIps, 2), 0},
        {"a slot short", SecureIpReply(1, kSecureIps - 1), kStatusBadCount},
        {"a slot too many", SecureIpReply(1, kSecureIps + 1), kStatusBadCount},
        {"no slots", SecureIpReply(1, 0), kStatusBadCount},
        {"short", {1, 0, 0, 0}, kStatusShortReply},
    });
    // A refused reply keeps what the last good one gave.
    ASSERT_TRUE(StartOn<TSessionSecurityIpGet>(device));
    Reply(kCmdSecurityIpGet, 0, SecureIpReply(1, kSecureIps));
    ASSERT_TRUE(StartOn<TSessionSecurityIpGet>(device));
    // A reply with 3 slots has the wrong count, so the property keeps the values of the read
    // before it.
    Reply(kCmdSecurityIpGet, 0, SecureIpReply(0, 3));
    EXPECT_EQ(GetProperty<TPropertySecurityIp>(device)->enabled, 1);
    EXPECT_EQ(GetProperty<TPropertySecurityIp>(device)->entries.size(), std::size_t(kSecureIps));
}

TEST_F(SecurityAccessTest, SecureIpSetFillsEverySlotOfTheModel)
{
    // There is one slot more than kSecureIps so that the buffer can also ask for too many.
    std::vector<u32> slots(kSecureIps + 1, 0);
    slots[0] = 0xC0A80005;
    const TSecurityIpRecord head{1, kSecureIpWeb | kSecureIpSnmp};
    // Both wrong counts are refused before sending, as the empty sent list confirms.
    EXPECT_FALSE(StartWith<TSessionSecurityIpSet>(device, head, slots.data(), kSecureIps - 1));
    EXPECT_FALSE(StartWith<TSessionSecurityIpSet>(device, head, slots.data(), kSecureIps + 1));
    EXPECT_TRUE(callback.sent.empty());
    ASSERT_TRUE(StartWith<TSessionSecurityIpSet>(device, head, slots.data(), kSecureIps));
    // The payload is 1 + 4 + 10 × 4 = 45 bytes, so kSecureIps is 10, and the whole message is 57
    // bytes.
    ASSERT_EQ(callback.sent.at(0).bytes.size(), 57u);
    // The mask bytes 0,0,0,5 are kSecureIpWeb | kSecureIpSnmp, and the first slot holds its
    // address.
    EXPECT_EQ(SentPayload(), Concat({{1, 0, 0, 0, 5, 0xC0, 0xA8, 0, 5}, std::vector<u8>(36, 0)}));
    Reply(kCmdSecurityIpSet, 0, std::vector<u8>(4, 0));
    EXPECT_EQ(SentCommands(), (std::vector<u16>{kCmdSecurityIpSet, kCmdSecurityIpGet}));
    // A model without secure IPs can never be written.
    const TDeviceTypeRecord rec{"REDSEC-NOSEC", kPorts, 0, 0, 0, 0, 0, 0, 0};
    TDevice* none = MakeDevice(0x02BB00000099, AddDeviceType(&rec, {"REDSEC-NOSEC"}), 0x0A0000C9);
    // Even a count of 1 is refused, because this model's record gives it no secure IP slots.
    EXPECT_FALSE(StartWith<TSessionSecurityIpSet>(none, head, slots.data(), 1));
}

} // namespace
} // namespace VeskTest
