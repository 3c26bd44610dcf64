// MAC blacklist, MAC filters, static MAC addresses, port security, both
// multicast filter forms and MAC aging: reply and request layouts, checks,
// and a read, change and fresh read against the simulated switch.
#include "tests/unit/management/ManagementFixture.h"
#include "tests/sim/SimSecurityLists.h"
#include "protocol/VeskAddress.h"
#include "protocol/features/VeskSecurityMac.h"
#include "protocol/features/VeskSecurityMac2Filter.h"
#include "protocol/features/VeskSecurityMac2Static.h"
#include "protocol/features/VeskSecurityMacAging.h"
#include "protocol/features/VeskSecurityMultiFilter.h"
#include "protocol/features/VeskSecurityPort.h"

#include <functional>

namespace VeskTest {
namespace {

using SecurityListsTest = ManagementFixture;
using VeskSim::TSimSecurityListsState;

// Its six bytes appear in order, unchanged, in every request payload below that carries an
// address.
const TMacAddr kMac = MacOf(0x001122334455);

TEST_F(SecurityListsTest, ListRepliesBecomeRowsAndSpareBytesAreNotRead)
{
    // List replies here open with 4 skipped bytes. Several end with fewer bytes than one record,
    // and those bytes must be ignored rather than read as a partial row.
    const TReplyCase cases[] = {
        {"blacklist", &StartSession<TSessionSecurityMacGet>, kCmdSecurityMacGet,
         TSimPayload().Zeros(4).Mac(kMac).Mac(MacOf(0x0A)).Zeros(5).Take(),
         [](TDevice* d) {
             // Blacklist records are bare 6-byte addresses, so the 5 trailing zero bytes are short
             // of a third row.
             EXPECT_EQ(GetProperty<TPropertySecurityMac>(d)->entries, (std::vector<TMacAddr>{kMac, MacOf(0x0A)}));
         }},
        {"filter, two rows and 5 spare bytes", &StartSession<TSessionSecurityMac2FilterGet>, kCmdSecurityMac2FilterGet,
         TSimPayload().Zeros(4).BE16(4094).Mac(kMac).BE16(1).Mac(MacOf(7)).BE16(9).U8(1).U8(2).U8(3).Take(),
         [](TDevice* d) {
             // Filter records are 8 bytes: a big-endian VLAN, then the address. 4094 arrives as 0F
             // FE, and the last 5 bytes are short of a third record.
             const auto& rows = GetProperty<TPropertySecurityMac2Filter>(d)->entries;
             ASSERT_EQ(rows.size(), 2u);
             EXPECT_EQ(rows[0].vlan, 4094u);
             EXPECT_EQ(rows[0].mac, kMac);
             EXPECT_EQ(rows[1].vlan, 1u);
         }},
        {"static, port byte not checked", &StartSession<TSessionSecurityMac2StaticGet>, kCmdSecurityMac2StaticGet,
         TSimPayload().Zeros(4).U8(3).BE16(10).Mac(kMac).U8(0xFF).BE16(1).Mac(MacOf(1)).Take(),
         [](TDevice* d) {
             // Static records are 9 bytes: a port byte, a big-endian VLAN and the address. The
             // port byte 0xFF is kept as 255, with no range check here, unlike port security.
             const auto& rows = GetProperty<TPropertySecurityMac2Static>(d)->entries;
             ASSERT_EQ(rows.size(), 2u);
             EXPECT_EQ(rows[0].port, 3u);
             EXPECT_EQ(rows[0].vlan, 10u);
             EXPECT_EQ(rows[0].mac.ToString(), "00:11:22:33:44:55");
             EXPECT_EQ(rows[1].port, 255u);
         }},
        {"port security, ports 0 to 9 of 8 ports and 2 trunks", &StartSession<TSessionSecurityPortGet>,
         kCmdSecurityPortGet, ListPage(10, [](std::size_t i) { return TSimPayload().U8(u8(i)).Mac(MacOf(i + 1)).Take(); }),
         [](TDevice* d) {
             // Port security records are 7 bytes, port then address. With 8 ports and 2 trunk
             // groups, ports 0 to 9 all pass, so 9 is the highest port accepted.
             const auto& rows = GetProperty<TPropertySecurityPort>(d)->entries;
             ASSERT_EQ(rows.size(), 10u);
             EXPECT_EQ(rows[9].port, 9u);
             EXPECT_EQ(rows[9].mac, MacOf(10));
         }},
        {"multicast with VLAN, 9 spare bytes", &StartSession<TSessionSecurityMultiFilterGet>,
         kCmdSecurityMultiFilterGet,
         TSimPayload().Zeros(4).BE32(0x3F).BE32(5).U8(0xEF).U8(1).U8(1).U8(1).BE16(1).BE32(1).BE32(0xE0000001).BE16(
             2).Zeros(9).Take(),
         [](TDevice* d) {
             // After the lead comes a big-endian port mask, then 10-byte records of members, group
             // and VLAN. The dotted rendering of the group shows it is read big-endian.
             const auto* p = GetProperty<TPropertySecurityMultiFilter>(d);
             EXPECT_EQ(p->availablePorts, 0x3Fu);
             ASSERT_EQ(p->entries.size(), 2u);
             EXPECT_EQ(p->entries[0].members, 5u);
             EXPECT_EQ(IpToString(p->entries[0].group), "239.1.1.1");
             EXPECT_EQ(p->entries[0].vlan, 1u);
             EXPECT_EQ(p->entries[1].vlan, 2u);
         }},
        {"multicast without VLAN, every port available", &StartSession<TSessionSecurityMultiFilter2Get>,
         kCmdSecurityMultiFilter2Get, TSimPayload().Zeros(8).BE32(3).BE32(0xEF010203).Take(),
         [](TDevice* d) {
             // The 8 bytes before the records are the lead and a zero port mask. Records are 8
             // bytes, members and group, with no VLAN.
             const auto* p = GetProperty<TPropertySecurityMultiFilter2>(d);
             EXPECT_EQ(p->availablePorts, 0u);
             ASSERT_EQ(p->entries.size(), 1u);
             EXPECT_EQ(p->entries[0].group, 0xEF010203u);
         }},
        {"aging", &StartSession<TSessionSecurityMacAgingGet>, kCmdSecurityMacAgingGet, {0, 0, 1, 0x2C, 2},
         [](TDevice* d) {
             // Five bytes: big-endian 300 is 00 00 01 2C. The flush byte 2 is stored as 1.
             EXPECT_EQ(GetProperty<TPropertySecurityMacAging>(d)->agingTime, 300u);
             EXPECT_EQ(GetProperty<TPropertySecurityMacAging>(d)->autoFlush, 1);
         }},
    };
    RunReplyCases(cases);
    // Checked after every case ran: the later Gets of other tables left these flags set.
    EXPECT_EQ(GetProperty<TPropertySecurityMac>(device)->valid, 1);
    EXPECT_EQ(GetProperty<TPropertySecurityMacAging>(device)->valid, 1);
}

TEST_F(SecurityListsTest, EmptyAndShortListReplies)
{
    struct TCase {
        const char* name;
        u16 code;
        std::size_t bytes;
        u16 reported;
    };
    // A reply of just the lead is an empty table: 4 bytes for blacklist and port security, and 8
    // for multicast, which adds the port mask. One byte less is a short reply. Aging has no lead,
    // so 4 bytes fall one short of its 5.
    const TCase cases[] = {
        {"blacklist of exactly 4 bytes is an empty table", kCmdSecurityMacGet, 4, kStatusOk},
        {"blacklist of 3 bytes", kCmdSecurityMacGet, 3, kStatusShortReply},
        {"multicast of exactly 8 bytes is an empty table", kCmdSecurityMultiFilterGet, 8, kStatusOk},
        {"multicast of 7 bytes", kCmdSecurityMultiFilterGet, 7, kStatusShortReply},
        {"port security of 4 bytes", kCmdSecurityPortGet, 4, kStatusOk},
        {"aging of 4 bytes", kCmdSecurityMacAgingGet, 4, kStatusShortReply},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        Forget();
        // Codes without their own case fall to the aging Get, which the last row of the table
        // relies on.
        switch (c.code) {
        case kCmdSecurityMacGet: Start<TSessionSecurityMacGet>(); break;
        case kCmdSecurityMultiFilterGet: Start<TSessionSecurityMultiFilterGet>(); break;
        case kCmdSecurityPortGet: Start<TSessionSecurityPortGet>(); break;
        default: Start<TSessionSecurityMacAgingGet>(); break;
        }
        // All zero bytes, so only the length decides the outcome.
        Reply(c.code, 0, std::vector<u8>(c.bytes, 0));
        EXPECT_EQ(Reports(), (std::vector<std::pair<u16, u16>>{{c.code, c.reported}}));
    }
    // Both blacklist cases ran on the same device, so the property shows the later, short reply:
    // invalid and empty.
    EXPECT_EQ(GetProperty<TPropertySecurityMac>(device)->valid, 0); // the short reply came last
    EXPECT_TRUE(GetProperty<TPropertySecurityMac>(device)->entries.empty());
    EXPECT_EQ(GetProperty<TPropertySecurityMultiFilter>(device)->valid, 0);
    // Port security's only case was the 4-byte empty table, so it stays valid with no rows.
    EXPECT_EQ(GetProperty<TPropertySecurityPort>(device)->valid, 1);
    EXPECT_EQ(GetProperty<TPropertySecurityMacAging>(device)->valid, 0);
}

TEST_F(SecurityListsTest, PortSecurityRefusesAPortBeyondPortsAndTrunks)
{
    // 8 ports and 2 trunk groups: port 10 does not exist, even as the last record.
    Start<TSessionSecurityPortGet>();
    // The first page holds kSecurityPageRows records with ports cycling 0 to 9, all in range.
    // Being full, it makes the session wait for another page.
    Reply(kCmdSecurityPortGet, 0,
          ListPage(kSecurityPageRows, [](std::size_t i) { return TSimPayload().U8(u8(i % 10)).Mac(MacOf(i)).Take(); }));
    // The second page carries ports 8, 9 and 10. Only the last is out of range, yet the report is
    // kStatusBadCount and the first page's rows are dropped as well.
    Reply(kCmdSecurityPortGet, 0,
          ListPage(3, [](std::size_t i) { return TSimPayload().U8(u8(8 + i)).Mac(MacOf(i)).Take(); }));
    EXPECT_EQ(Reports(), (std::vector<std::pair<u16, u16>>{{kCmdSecurityPortGet, kStatusBadCount}}));
    EXPECT_TRUE(GetProperty<TPropertySecurityPort>(device)->entries.empty());
    EXPECT_EQ(GetProperty<TPropertySecurityPort>(device)->valid, 0);
    EXPECT_EQ(GetLiveSessionCount(), 0u);
}

TEST_F(SecurityListsTest, MulticastAvailablePortsStayWhenAPageIsRefused)
{
    Start<TSessionSecurityMultiFilterGet>();
    // A successful reply with no records still sets the port mask to 0x0F.
    Reply(kCmdSecurityMultiFilterGet, 0, TSimPayload().Zeros(4).BE32(0x0F).Take());
    Start<TSessionSecurityMultiFilterGet>();
    // A second Get answered with device status 5 keeps the earlier mask and marks the table
    // invalid. The 0xF0 in this reply is not taken.
    Reply(kCmdSecurityMultiFilterGet, 5, TSimPayload().Zeros(4).BE32(0xF0).Take());
    EXPECT_EQ(GetProperty<TPropertySecurityMultiFilter>(device)->availablePorts, 0x0Fu);
    EXPECT_EQ(GetProperty<TPropertySecurityMultiFilter>(device)->valid, 0);
}

TEST_F(SecurityListsTest, ChangeRequestsCarryTheirRecord)
{
    // VLANs are 2-byte big-endian, so 4094 becomes 0F FE. Member masks, groups and the aging time
    // are 4-byte big-endian, so 300 becomes 00 00 01 2C. Each Del carries the same bytes as its
    // Add, except port security Del, which sends the address alone.
    const TRequestCase cases[] = {
        {"blacklist Add", [&] { StartWith<TSessionSecurityMacAdd>(nullptr, kMac); }, kCmdSecurityMacAdd,
         {0x00, 0x11, 0x22, 0x33, 0x44, 0x55}},
        {"blacklist Del", [&] { StartWith<TSessionSecurityMacDel>(nullptr, kMac); }, kCmdSecurityMacDel,
         {0x00, 0x11, 0x22, 0x33, 0x44, 0x55}},
        {"filter Add", [&] { StartWith<TSessionSecurityMac2FilterAdd>(nullptr, TPropertySecurityMac2FilterEntry{4094, kMac}); },
         kCmdSecurityMac2FilterAdd, {0x0F, 0xFE, 0x00, 0x11, 0x22, 0x33, 0x44, 0x55}},
        {"filter Del: the Add's bytes",
         [&] { StartWith<TSessionSecurityMac2FilterDel>(nullptr, TPropertySecurityMac2FilterEntry{4094, kMac}); },
         kCmdSecurityMac2FilterDel, {0x0F, 0xFE, 0x00, 0x11, 0x22, 0x33, 0x44, 0x55}},
        {"static Add",
         [&] { StartWith<TSessionSecurityMac2StaticAdd>(nullptr, TPropertySecurityMac2StaticEntry{3, 10, kMac}); },
         kCmdSecurityMac2StaticAdd, {0x03, 0x00, 0x0A, 0x00, 0x11, 0x22, 0x33, 0x44, 0x55}},
        {"static Del",
         [&] { StartWith<TSessionSecurityMac2StaticDel>(nullptr, TPropertySecurityMac2StaticEntry{3, 10, kMac}); },
         kCmdSecurityMac2StaticDel, {0x03, 0x00, 0x0A, 0x00, 0x11, 0x22, 0x33, 0x44, 0x55}},
        {"port security Add", [&] { StartWith<TSessionSecurityPortAdd>(nullptr, TPropertySecurityPortEntry{2, kMac}); },
         kCmdSecurityPortAdd, {0x02, 0x00, 0x11, 0x22, 0x33, 0x44, 0x55}},
        {"port security Del: the address without the port",
         [&] { StartWith<TSessionSecurityPortDel>(nullptr, kMac); }, kCmdSecurityPortDel,
         {0x00, 0x11, 0x22, 0x33, 0x44, 0x55}},
        {"multicast Add: 239.1.1.1, ports 0 and 2, VLAN 1",
         [&] { StartWith<TSessionSecurityMultiFilterAdd>(nullptr, TPropertySecurityMultiFilterEntry{5, 0xEF010101, 1}); },
         kCmdSecurityMultiFilterAdd, {0, 0, 0, 5, 0xEF, 1, 1, 1, 0, 1}},
        {"multicast Del",
         [&] { StartWith<TSessionSecurityMultiFilterDel>(nullptr, TPropertySecurityMultiFilterEntry{5, 0xEF010101, 1}); },
         kCmdSecurityMultiFilterDel, {0, 0, 0, 5, 0xEF, 1, 1, 1, 0, 1}},
        {"multicast without VLAN Add",
         [&] { StartWith<TSessionSecurityMultiFilter2Add>(nullptr, TPropertySecurityMultiFilter2Entry{5, 0xEF010101}); },
         kCmdSecurityMultiFilter2Add, {0, 0, 0, 5, 0xEF, 1, 1, 1}},
        {"multicast without VLAN Del",
         [&] { StartWith<TSessionSecurityMultiFilter2Del>(nullptr, TPropertySecurityMultiFilter2Entry{5, 0xEF010101}); },
         kCmdSecurityMultiFilter2Del, {0, 0, 0, 5, 0xEF, 1, 1, 1}},
        {"aging Set", [&] { StartWith<TSessionSecurityMacAgingSet>(nullptr, TSecurityMacAgingRecord{300, 1}); },
         kCmdSecurityMacAgingSet, {0, 0, 1, 0x2C, 1}},
    };
    // Each start must send exactly one request, and the live session is dropped before the next
    // case.
    RunRequestCases(cases);
}

TEST_F(SecurityListsTest, ChangesReportTheirCodeAndReadTheTableAgain)
{
    // Status 9 shows that a refused change takes the same path: the status is reported under the
    // change's code, and the table is still read again.
    for (u16 status : {u16(0), u16(9)}) {
        SCOPED_TRACE(status);
        Forget();
        StartWith<TSessionSecurityMac2StaticDel>(nullptr, TPropertySecurityMac2StaticEntry{1, 2, kMac});
        Reply(kCmdSecurityMac2StaticDel, status, {0, 0, 0, 0});
        EXPECT_EQ(Reports(), (std::vector<std::pair<u16, u16>>{{kCmdSecurityMac2StaticDel, status}}));
        // The Get follows the Del by itself, with no reply from the test. Its session stays live
        // until DeleteAllLiveSessions.
        EXPECT_EQ(callback.SentCommands(), (std::vector<u16>{kCmdSecurityMac2StaticDel, kCmdSecurityMac2StaticGet}));
        EXPECT_EQ(callback.reports[0].name, "SecMacDel");
        DeleteAllLiveSessions();
    }
}

// Read, change, fresh read of every list against the switch, whose fresh
// tables already span two pages.
TEST_F(SecurityListsTest, SwitchKeepsEveryChangeForTheNextRead)
{
    TSimSwitch* sw = nullptr;
    TDevice* d = SimDevice(sw);
    TSimSecurityListsState& state = sw->State<TSimSecurityListsState>();
    // The switch seeds more than one page of blacklist rows, so the first read below already spans
    // two pages.
    const std::size_t seeded = state.blacklist.rows.size();
    ASSERT_GT(seeded, kSecurityPageRows);

    ASSERT_TRUE(RunGet<TSessionSecurityMacGet>(d));
    EXPECT_EQ(GetProperty<TPropertySecurityMac>(d)->entries.size(), seeded);
    ASSERT_TRUE(RunWith<TSessionSecurityMacAdd>(d, kMac));
    // Deleting the first row after adding kMac keeps the count at seeded, and the fresh read lists
    // kMac last.
    ASSERT_TRUE(RunWith<TSessionSecurityMacDel>(d, GetProperty<TPropertySecurityMac>(d)->entries.front()));
    EXPECT_EQ(GetProperty<TPropertySecurityMac>(d)->entries.size(), seeded);
    EXPECT_EQ(GetProperty<TPropertySecurityMac>(d)->entries.back(), kMac);

    const TPropertySecurityMac2FilterEntry filter{4094, kMac};
    ASSERT_TRUE(RunWith<TSessionSecurityMac2FilterAdd>(d, filter));
    EXPECT_EQ(GetProperty<TPropertySecurityMac2Filter>(d)->entries.back().vlan, 4094u);
    ASSERT_TRUE(RunWith<TSessionSecurityMac2FilterDel>(d, filter));
    // After the Add and Del, the property matches the switch's own row count, so the fresh read
    // left nothing behind.
    EXPECT_EQ(GetProperty<TPropertySecurityMac2Filter>(d)->entries.size(), state.filters.rows.size());
    // The expected last address is derived from the blacklist's seeded count, so this check needs
    // the filter list seeded with as many rows.
    EXPECT_EQ(GetProperty<TPropertySecurityMac2Filter>(d)->entries.back().mac, MacOf(0x02BB00000000 + seeded - 1));

    ASSERT_TRUE(RunWith<TSessionSecurityMac2StaticAdd>(d, TPropertySecurityMac2StaticEntry{7, 12, kMac}));
    // statics refers into the property that the Add's fresh read rewrote. It is read right after
    // RunWith returns.
    const auto& statics = GetProperty<TPropertySecurityMac2Static>(d)->entries;
    EXPECT_EQ(statics.back().port, 7u);
    EXPECT_EQ(statics.back().vlan, 12u);

    ASSERT_TRUE(RunWith<TSessionSecurityPortAdd>(d, TPropertySecurityPortEntry{9, kMac}));
    EXPECT_EQ(GetProperty<TPropertySecurityPort>(d)->entries.back().port, 9u);
    // Port security Del needs only the address, as its request layout shows.
    ASSERT_TRUE(RunWith<TSessionSecurityPortDel>(d, kMac));
    EXPECT_EQ(GetProperty<TPropertySecurityPort>(d)->entries.size(), state.portSecurity.rows.size());
    EXPECT_EQ(GetProperty<TPropertySecurityPort>(d)->valid, 1);

    ASSERT_TRUE(RunWith<TSessionSecurityMultiFilterAdd>(d, TPropertySecurityMultiFilterEntry{5, 0xEF7F0001, 3}));
    const auto* multi = GetProperty<TPropertySecurityMultiFilter>(d);
    // The fresh read refreshes the port mask too. 0xFF comes from the simulated switch and is not
    // set by this test.
    EXPECT_EQ(multi->availablePorts, 0xFFu);
    EXPECT_EQ(multi->entries.back().group, 0xEF7F0001u);
    EXPECT_EQ(multi->entries.back().vlan, 3u);
    ASSERT_TRUE(RunWith<TSessionSecurityMultiFilter2Add>(d, TPropertySecurityMultiFilter2Entry{6, 0xEF7F0002}));
    ASSERT_TRUE(RunWith<TSessionSecurityMultiFilter2Del>(d, TPropertySecurityMultiFilter2Entry{6, 0xEF7F0002}));
    EXPECT_EQ(GetProperty<TPropertySecurityMultiFilter2>(d)->entries.size(), state.multiFilters2.rows.size());

    ASSERT_TRUE(RunGet<TSessionSecurityMacAgingGet>(d));
    EXPECT_EQ(GetProperty<TPropertySecurityMacAging>(d)->agingTime, 300u);
    // Aging Set is followed by a read, which shows the new 600.
    ASSERT_TRUE(RunWith<TSessionSecurityMacAgingSet>(d, TSecurityMacAgingRecord{600, 1}));
    EXPECT_EQ(GetProperty<TPropertySecurityMacAging>(d)->agingTime, 600u);
    EXPECT_EQ(GetProperty<TPropertySecurityMacAging>(d)->autoFlush, 1);

    // The switch refuses an entry it has already; the page sees the status
    // and the table as it stands.
    Forget();
    // RunWith still returns true here: the refused Add is followed by the fresh Get, which
    // succeeds, so both reports appear, Add first.
    ASSERT_TRUE(RunWith<TSessionSecurityMac2StaticAdd>(d, TPropertySecurityMac2StaticEntry{7, 12, kMac}));
    EXPECT_EQ(Reports(), (std::vector<std::pair<u16, u16>>{{kCmdSecurityMac2StaticAdd, VeskSim::kSimRefused},
                                                           {kCmdSecurityMac2StaticGet, 0}}));
    EXPECT_EQ(GetLiveSessionCount(), 0u);
}

} // namespace
} // namespace VeskTest
