// SNMP agent version, communities, trap receivers, SNMPv3 users, groups,
// access entries, MIB views and context: layouts (the little-endian access
// and view integers among them), checks, and a read, change and fresh read
// against the simulated switch.
#include "tests/unit/management/ManagementFixture.h"
#include "tests/sim/SimSnmp.h"
#include "protocol/features/VeskSnmp.h"
#include "protocol/features/VeskSnmpAccess.h"
#include "protocol/features/VeskSnmpCommunity.h"
#include "protocol/features/VeskSnmpContext.h"
#include "protocol/features/VeskSnmpGroup.h"
#include "protocol/features/VeskSnmpMibview.h"
#include "protocol/features/VeskSnmpTrap.h"
#include "protocol/features/VeskSnmpUser.h"

#include <functional>

namespace VeskTest {
namespace {

using SnmpTest = ManagementFixture;
using VeskSim::TSimSnmpState;

// A 33-byte name field of the group, access and view records.
TSimPayload& Name(TSimPayload& p, const std::string& text) { return p.Text(text, 33); }

TEST_F(SnmpTest, VersionLimitDependsOnThePageSet)
{
    struct TCase {
        int pageSet;
        u8 version;
        u16 reported;
    };
    // The allowed versions grow with the page set: page set 1 takes 0 and 1 but not 2, page set 3
    // takes 2, and page set 4 takes 2 but not 3.
    const TCase cases[] = {{1, 0, kStatusOk}, {1, 1, kStatusOk}, {1, 2, kStatusBadCount}, {3, 2, kStatusOk},
                           {4, 2, kStatusOk}, {4, 3, kStatusBadCount}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.pageSet << " version " << int(c.version));
        Forget();
        // Each case gets its own model and device. The page set number gives each device its own
        // MAC and IP.
        TDevice* d = MakeDevice(0x02AA00001000 + static_cast<u64>(c.pageSet), AddModel("SNMP", 8, 0, c.pageSet),
                                0x0A000100 + static_cast<u32>(c.pageSet));
        Start<TSessionSnmpGet>(d);
        // The reply is the version byte plus one more byte, 7, which the checks never look at.
        Reply(kCmdSnmpGet, 0, {c.version, 7}, d);
        EXPECT_EQ(Reports(), (std::vector<std::pair<u16, u16>>{{kCmdSnmpGet, c.reported}}));
        // A refused version leaves the property invalid, and only an accepted one is stored.
        EXPECT_EQ(GetProperty<TPropertySnmp>(d)->valid, c.reported == kStatusOk ? 1 : 0);
        if (c.reported == kStatusOk) {
            EXPECT_EQ(GetProperty<TPropertySnmp>(d)->version, c.version);
        }
    }
}

TEST_F(SnmpTest, CommunityReplyHoldsOneRecordPerSlot)
{
    // The fixture's model has 4 community slots.
    auto records = [](std::size_t n, u8 lastPrivilege) {
        // Records are 33 bytes: a 32-byte name field and a privilege. Slot 0 fills its field with
        // 32 'c' and no terminator, slot 1 is empty, the rest read "public", and only the last
        // slot takes the given privilege.
        TSimPayload p;
        for (std::size_t i = 0; i < n; ++i)
            p.Text(i == 0 ? std::string(32, 'c') : i == 1 ? "" : "public", 32).U8(i + 1 == n ? lastPrivilege : 1);
        return p;
    };
    struct TCase {
        const char* name;
        std::vector<u8> reply;
        u16 reported;
    };
    // With 4 slots, 4 * 33 = 132 bytes pass, and 8 spare bytes after them are ignored. 32 bytes
    // hold no whole record, 165 bytes hold 5 records for 4 slots, and privilege 2 is out of range.
    const TCase cases[] = {
        {"4 records", records(4, 0).Take(), kStatusOk},
        {"4 records and 8 spare bytes", records(4, 0).Zeros(8).Take(), kStatusOk},
        {"no whole record", std::vector<u8>(32, 'x'), kStatusBadCount},
        {"5 records", records(5, 0).Take(), kStatusBadCount},
        {"privilege 2", records(4, 2).Take(), kStatusBadValue},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        Forget();
        Start<TSessionSnmpCommunityGet>();
        Reply(kCmdSnmpCommunityGet, 0, c.reply);
        EXPECT_EQ(Reports(), (std::vector<std::pair<u16, u16>>{{kCmdSnmpCommunityGet, c.reported}}));
        const auto* p = GetProperty<TPropertySnmpCommunity>(device);
        // Valid only on success, so a refused reply leaves the flag 0.
        EXPECT_EQ(p->valid, c.reported == kStatusOk ? 1 : 0);
        if (c.reported == kStatusOk) {
            ASSERT_EQ(p->entries.size(), 4u);
            EXPECT_EQ(p->entries[0].community, std::string(32, 'c'));
            EXPECT_EQ(p->entries[1].community, ""); // a free slot with privilege 1 is fine
            EXPECT_EQ(p->entries[1].privilege, 1u);
            EXPECT_EQ(p->entries[3].privilege, 0u);
        }
    }
}

TEST_F(SnmpTest, CommunitySetSendsEverySlotOrNothing)
{
    const std::vector<TPropertySnmpCommunityEntry> four{
        {"public", 0}, {std::string(40, 'w'), 1}, {"", 0}, {"ro", 0}};
    auto* set = new TSessionSnmpCommunitySet;
    set->SetData(four.data(), 4);
    // Names go in 32-byte fields, so the 40 'w' are cut to 32, and the empty slot becomes 33 zero
    // bytes, name and privilege.
    ASSERT_TRUE(TSession::Start(std::unique_ptr<TSession>(set), device, &wizard));
    TSimPayload expected;
    expected.Text("public", 32).U8(0).Text(std::string(32, 'w'), 32).U8(1).Zeros(33).Text("ro", 32).U8(0);
    EXPECT_EQ(callback.SentPayload(0), expected.Data());

    // Any count other than the model's 4 slots, whether fewer, more or none, makes Start return
    // false.
    for (int count : {3, 5, 0}) {
        SCOPED_TRACE(count);
        std::vector<TPropertySnmpCommunityEntry> rows(5, {"x", 0});
        auto* s = new TSessionSnmpCommunitySet;
        s->SetData(rows.data(), count);
        EXPECT_FALSE(TSession::Start(std::unique_ptr<TSession>(s), device, &wizard));
    }
    // A model without community slots can never be written.
    const TDeviceTypeRecord noCommunities{"NOCOMM", 8, 0, 4, 4, 10, 0, 64, 0};
    TDevice* none = MakeDevice(0x02AA00002000, AddDeviceType(&noCommunities, {"NOCOMM"}), 0x0A000200);
    auto* s = new TSessionSnmpCommunitySet;
    s->SetData(four.data(), 4);
    EXPECT_FALSE(TSession::Start(std::unique_ptr<TSession>(s), none, &wizard));
    // Still only the one request from the first Set: none of the refused starts sent anything.
    EXPECT_EQ(callback.sent.size(), 1u);
}

TEST_F(SnmpTest, TablesBecomeRowsWithoutChecks)
{
    // One 173-byte access record: group and context prefix in 33-byte name fields, then
    // little-endian level 3 and match 2, then the read, write and notify views. The write view
    // fills all 33 bytes.
    const TSimPayload access = [] {
        TSimPayload p;
        Name(p, "writers");
        Name(p, "ctx").LE32(3).LE32(2);
        Name(p, "all");
        Name(p, std::string(33, 'w'));
        return Name(p, "");
    }();
    const TReplyCase cases[] = {
        {"traps: address 0 and version 2 and empty community dropped", &StartSession<TSessionSnmpTrapGet>,
         kCmdSnmpTrapGet,
         TSimPayload()
             .Zeros(4)
             .BE32(0xC0A80101).Text("public", 32).U8(0)
             .BE32(0).Text("lost", 32).U8(0)
             .BE32(0xC0A80103).Text("v2", 32).U8(1)
             .BE32(0xC0A80104).Text("bad", 32).U8(2)
             .BE32(0xC0A80105).Text("", 32).U8(1)
             .BE32(0xC0A80103).Text(std::string(32, 't'), 32).U8(0)
             .Zeros(20)
             .Take(),
         [](TDevice* d) {
             // Trap records are 37 bytes after the 4-byte lead: a big-endian server, a 32-byte
             // community and a version byte. Of the six records, those with server 0, version 2 or
             // an empty community are dropped, and the trailing 20 bytes are short of a record.
             const auto& rows = GetProperty<TPropertySnmpTrap>(d)->entries;
             ASSERT_EQ(rows.size(), 3u);
             EXPECT_EQ(rows[0].server, 0xC0A80101u);
             EXPECT_EQ(rows[1].version, kTrapV2c);
             EXPECT_EQ(rows[2].server, 0xC0A80103u); // same address twice: both listed
             EXPECT_EQ(rows[2].community, std::string(32, 't'));
         }},
        {"users: flags not 0 are on, the 35th byte is not read", &StartSession<TSessionSnmpUserGet>, kCmdSnmpUserGet,
         TSimPayload().Text("admin", 32).U8(0x80).U8(0).U8(0xFF).Take(),
         [](TDevice* d) {
             // User records are 34 bytes: a 32-byte name and two flag bytes. 0x80 reads as on, and
             // the one byte after the record is short of another.
             const auto& rows = GetProperty<TPropertySnmpUser>(d)->entries;
             ASSERT_EQ(rows.size(), 1u);
             EXPECT_EQ(rows[0].name, "admin");
             EXPECT_EQ(rows[0].authentication, 1);
             EXPECT_EQ(rows[0].privacy, 0);
         }},
        {"groups: 133 bytes hold two", &StartSession<TSessionSnmpGroupGet>, kCmdSnmpGroupGet,
         [] {
             TSimPayload p;
             Name(p, "alice");
             Name(p, "readers");
             Name(p, std::string(33, 'b'));
             return Name(p, "writers").U8(0).Take();
         }(),
         [](TDevice* d) {
             // Group records pair a security name with a group name, 66 bytes each. Four names
             // plus one extra byte give two rows, with the first name of each pair as the security
             // name, while the next case shows 66 bytes alone give no row.
             const auto& rows = GetProperty<TPropertySnmpGroup>(d)->entries;
             ASSERT_EQ(rows.size(), 2u);
             EXPECT_EQ(rows[0].groupName, "readers");
             EXPECT_EQ(rows[1].securityName, std::string(33, 'b'));
         }},
        {"groups: exactly 66 bytes hold none", &StartSession<TSessionSnmpGroupGet>, kCmdSnmpGroupGet,
         std::vector<u8>(66, 'a'), [](TDevice* d) { EXPECT_TRUE(GetProperty<TPropertySnmpGroup>(d)->entries.empty()); }},
        {"access: little-endian level and match", &StartSession<TSessionSnmpAccessGet>, kCmdSnmpAccessGet,
         access.Data(),
         [](TDevice* d) {
             // The little-endian 3 and 2 come out as kSnmpAuthPriv and kSnmpMatchPrefix. The
             // 33-character and empty names pass unchecked.
             const auto& rows = GetProperty<TPropertySnmpAccess>(d)->entries;
             ASSERT_EQ(rows.size(), 1u);
             EXPECT_EQ(rows[0].groupName, "writers");
             EXPECT_EQ(rows[0].contextPrefix, "ctx");
             EXPECT_EQ(rows[0].securityLevel, kSnmpAuthPriv);
             EXPECT_EQ(rows[0].contextMatch, kSnmpMatchPrefix);
             EXPECT_EQ(rows[0].writeView, std::string(33, 'w'));
             EXPECT_EQ(rows[0].notifyView, "");
         }},
        {"MIB views: little-endian type", &StartSession<TSessionSnmpMibviewGet>, kCmdSnmpMibviewGet,
         [] {
             TSimPayload p;
             Name(p, "all");
             return Name(p, "1.3.6.1").LE32(1).Zeros(69).Take();
         }(),
         [](TDevice* d) {
             // View records are 70 bytes: two 33-byte names and a little-endian type. Type 1 is
             // kMibviewIncluded, and the 69 zero bytes after it are one short of a second record.
             const auto& rows = GetProperty<TPropertySnmpMibview>(d)->entries;
             ASSERT_EQ(rows.size(), 1u);
             EXPECT_EQ(rows[0].subtree, "1.3.6.1");
             EXPECT_EQ(rows[0].type, kMibviewIncluded);
         }},
        {"context of 33 characters", &StartSession<TSessionSnmpContextGet>, kCmdSnmpContextGet,
         std::vector<u8>(34, 'k'),
         [](TDevice* d) { EXPECT_EQ(GetProperty<TPropertySnmpContext>(d)->name, std::string(33, 'k')); }},
    };
    RunReplyCases(cases);
}

TEST_F(SnmpTest, TableGetWithDeviceStatusOrShortReplyLeavesAnEmptyInvalidTable)
{
    // Each pass first fills the user table with a good read. A second Get then gets either device
    // status 5, reported as 5, or an empty reply, reported as short. Both must clear the earlier
    // row and the valid flag.
    for (auto [status, bytes, reported] : {std::tuple<u16, std::size_t, u16>{5, 40, 5}, {0, 0, kStatusShortReply}}) {
        SCOPED_TRACE(reported);
        Forget();
        Start<TSessionSnmpUserGet>();
        // One 34-byte user record with both flags on.
        Reply(kCmdSnmpUserGet, 0, TSimPayload().Text("u", 32).U8(1).U8(1).Take());
        Start<TSessionSnmpUserGet>();
        Reply(kCmdSnmpUserGet, status, std::vector<u8>(bytes, 'x'));
        EXPECT_EQ(callback.reports.back().status, reported);
        EXPECT_EQ(GetProperty<TPropertySnmpUser>(device)->valid, 0);
        EXPECT_TRUE(GetProperty<TPropertySnmpUser>(device)->entries.empty());
    }
    Start<TSessionSnmpContextGet>();
    // Starting the Get clears the valid flag already, before any reply.
    EXPECT_EQ(GetProperty<TPropertySnmpContext>(device)->valid, 0); // cleared by the request
    // 32 bytes are too few for a context reply, while 34 bytes were read above as a 33-character
    // name.
    Reply(kCmdSnmpContextGet, 0, std::vector<u8>(32, 'k'));
    EXPECT_EQ(callback.reports.back().status, kStatusShortReply);
}

TEST_F(SnmpTest, ChangeRequestsCarryTheirRecord)
{
    // The write view has 40 characters, and the request below carries only 32 of them.
    const TPropertySnmpAccessEntry access{"g", "p", kSnmpAuthNoPriv, kSnmpMatchExact, "r", std::string(40, 'w'), "n"};
    // Trap Add sends a big-endian server, a 32-byte community and the version, with kTrapV2c as 1.
    // User records are three 32-byte fields, and an empty field goes as zeros. Names in group,
    // access and view records use 33-byte fields holding at most 32 characters.
    const TRequestCase cases[] = {
        {"version", [&] { StartWith<TSessionSnmpSet>(nullptr, u8(2)); }, kCmdSnmpSet, {2}},
        {"trap Add", [&] { StartWith<TSessionSnmpTrapAdd>(nullptr, TPropertySnmpTrapEntry{0xC0A80164, "pub", kTrapV2c}); },
         kCmdSnmpTrapAdd, TSimPayload().BE32(0xC0A80164).Text("pub", 32).U8(1).Take()},
        {"trap Del: the address alone", [&] { StartWith<TSessionSnmpTrapDel>(nullptr, u32(0xC0A80164)); },
         kCmdSnmpTrapDel, {0xC0, 0xA8, 0x01, 0x64}},
        {"user Add", [&] { StartWith<TSessionSnmpUserAdd>(nullptr, TSnmpUserRecord{"u", std::string(32, 'a'), ""}); },
         kCmdSnmpUserAdd, TSimPayload().Text("u", 32).Text(std::string(32, 'a'), 32).Zeros(32).Take()},
        {"user Del", [&] { StartWith<TSessionSnmpUserDel>(nullptr, TSnmpUserRecord{"u", "a", "p"}); }, kCmdSnmpUserDel,
         TSimPayload().Text("u", 32).Text("a", 32).Text("p", 32).Take()},
        {"group Add: 33-character names sent with 32", [&] {
             // The 33-character security name is cut to 32 in its 33-byte field.
             StartWith<TSessionSnmpGroupAdd>(nullptr, TPropertySnmpGroupEntry{std::string(33, 's'), "g"});
         },
         kCmdSnmpGroupAdd, TSimPayload().Text(std::string(32, 's'), 33).Text("g", 33).Take()},
        {"access Add: authNoPriv, exact", [&] { StartWith<TSessionSnmpAccessAdd>(nullptr, access); }, kCmdSnmpAccessAdd,
         [] {
             TSimPayload p;
             Name(p, "g");
             // kSnmpAuthNoPriv and then kSnmpMatchExact, each sent as a little-endian 4-byte 1.
             Name(p, "p").Bytes(std::vector<u8>{1, 0, 0, 0, 1, 0, 0, 0}.data(), 8);
             Name(p, "r");
             Name(p, std::string(32, 'w'));
             return Name(p, "n").Take();
         }()},
        {"MIB view Del", [&] { StartWith<TSessionSnmpMibviewDel>(nullptr, TPropertySnmpMibviewEntry{"v", "1.3", 1}); },
         kCmdSnmpMibviewDel,
         [] {
             TSimPayload p;
             Name(p, "v");
             // Type 1 goes as a little-endian 4-byte integer after the two names.
             return Name(p, "1.3").Bytes(std::vector<u8>{1, 0, 0, 0}.data(), 4).Take();
         }()},
        {"context: never more than 32 characters",
         [&] { StartWith<TSessionSnmpContextSet>(nullptr, TSnmpContextRecord{std::string(33, 'c')}); }, kCmdSnmpContextSet,
         TSimPayload().Text(std::string(32, 'c'), 33).Take()},
    };
    RunRequestCases(cases);
}

TEST_F(SnmpTest, SwitchKeepsEveryChangeForTheNextRead)
{
    TSimSwitch* sw = nullptr;
    TDevice* d = SimDevice(sw);

    // The Set is followed by a read, so the property shows the version the switch now holds.
    ASSERT_TRUE(RunWith<TSessionSnmpSet>(d, u8(kSnmpV3)));
    EXPECT_EQ(GetProperty<TPropertySnmp>(d)->version, kSnmpV3);

    ASSERT_TRUE(RunGet<TSessionSnmpCommunityGet>(d));
    std::vector<TPropertySnmpCommunityEntry> rows = GetProperty<TPropertySnmpCommunity>(d)->entries;
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].community, "public");
    // Only slot 2 changes, but the Set must still carry all four slots, since Start refuses any
    // other count.
    rows[2] = {"monitor", 0};
    auto* community = new TSessionSnmpCommunitySet;
    community->SetData(rows.data(), 4);
    ASSERT_TRUE(Run(community, d, &wizard));
    EXPECT_EQ(GetProperty<TPropertySnmpCommunity>(d)->entries[2].community, "monitor");

    ASSERT_TRUE(RunWith<TSessionSnmpTrapAdd>(d, TPropertySnmpTrapEntry{0x0A0000AA, "alerts", kTrapV2c}));
    EXPECT_EQ(GetProperty<TPropertySnmpTrap>(d)->entries.back().community, "alerts");
    // Trap Del needs only the server address, and it removes the receiver just added.
    ASSERT_TRUE(RunWith<TSessionSnmpTrapDel>(d, u32(0x0A0000AA)));
    EXPECT_EQ(GetProperty<TPropertySnmpTrap>(d)->entries.size(), 2u);

    ASSERT_TRUE(RunWith<TSessionSnmpUserAdd>(d, TSnmpUserRecord{"ops", "auth-pass", ""}));
    const auto& users = GetProperty<TPropertySnmpUser>(d)->entries;
    ASSERT_EQ(users.size(), 3u);
    // "auth-pass" with an empty privacy password reads back with authentication on and privacy
    // off.
    EXPECT_EQ(users[2].authentication, 1);
    EXPECT_EQ(users[2].privacy, 0);
    // The switch deletes a user only with its passwords.
    Forget();
    // The refused Del still returns true from RunWith. Its report comes first, ahead of the fresh
    // read.
    ASSERT_TRUE(RunWith<TSessionSnmpUserDel>(d, TSnmpUserRecord{"ops", "wrong", ""}));
    EXPECT_EQ(Reports().front(), (std::pair<u16, u16>{kCmdSnmpUserDel, VeskSim::kSimRefused}));
    ASSERT_TRUE(RunWith<TSessionSnmpUserDel>(d, TSnmpUserRecord{"ops", "auth-pass", ""}));
    EXPECT_EQ(GetProperty<TPropertySnmpUser>(d)->entries.size(), 2u);

    const TPropertySnmpGroupEntry group{"ops", "operators"};
    ASSERT_TRUE(RunWith<TSessionSnmpGroupAdd>(d, group));
    EXPECT_EQ(GetProperty<TPropertySnmpGroup>(d)->entries.back().groupName, "operators");
    ASSERT_TRUE(RunWith<TSessionSnmpGroupDel>(d, group));
    EXPECT_EQ(GetProperty<TPropertySnmpGroup>(d)->entries.size(), 2u);

    ASSERT_TRUE(RunWith<TSessionSnmpAccessAdd>(
        d, TPropertySnmpAccessEntry{"operators", "", kSnmpAuthNoPriv, kSnmpMatchExact, "all", "all", ""}));
    const auto& access = GetProperty<TPropertySnmpAccess>(d)->entries;
    ASSERT_EQ(access.size(), 3u);
    // Row 1 is an entry the switch already held, so its level comes from the switch; the entry
    // just added is row 2.
    EXPECT_EQ(access[1].securityLevel, kSnmpAuthPriv); // as the switch holds it
    EXPECT_EQ(access[2].securityLevel, kSnmpAuthNoPriv);
    EXPECT_EQ(access[2].contextMatch, kSnmpMatchExact);

    ASSERT_TRUE(RunWith<TSessionSnmpMibviewAdd>(d, TPropertySnmpMibviewEntry{"ops", "1.3.6.1.2", kMibviewIncluded}));
    EXPECT_EQ(GetProperty<TPropertySnmpMibview>(d)->entries.back().type, kMibviewIncluded);
    // The Del removes a different view from the one just added, which leaves two.
    ASSERT_TRUE(RunWith<TSessionSnmpMibviewDel>(d, TPropertySnmpMibviewEntry{"all", "1.3.6.1.6.3", kMibviewExcluded}));
    EXPECT_EQ(GetProperty<TPropertySnmpMibview>(d)->entries.size(), 2u);

    ASSERT_TRUE(RunWith<TSessionSnmpContextSet>(d, TSnmpContextRecord{"lab"}));
    EXPECT_EQ(GetProperty<TPropertySnmpContext>(d)->name, "lab");
    EXPECT_EQ(GetProperty<TPropertySnmpContext>(d)->valid, 1);
    // The switch's own state holds the new context, not just the device property.
    EXPECT_EQ(sw->State<TSimSnmpState>().context, "lab");
}

} // namespace
} // namespace VeskTest
