// Every paged table against the simulated switch: a table of a whole
// multiple of its page size ends with an empty page; a failing middle page
// drops the whole table; a middle page that never comes leaves the rows
// received so far, invalid.
#include "tests/unit/management/ManagementFixture.h"
#include "tests/sim/SimSecurityLists.h"
#include "tests/sim/SimVlan.h"
#include "protocol/features/VeskSecurityMac.h"
#include "protocol/features/VeskSecurityMac2Filter.h"
#include "protocol/features/VeskSecurityMac2Static.h"
#include "protocol/features/VeskSecurityMultiFilter.h"
#include "protocol/features/VeskSecurityPort.h"
#include "protocol/features/VeskVlan8021qPort.h"
#include "protocol/features/VeskVlanPort.h"

namespace VeskTest {
namespace {

using VeskSim::TSimPageFault;
using VeskSim::TSimRecord;
using VeskSim::TSimSecurityListsState;
using VeskSim::TSimTable;
using VeskSim::TSimVlanState;

// One row per paged Get under test: how to start it, the command its report carries, how many
// records fill one page, and hooks that seed the simulated switch with n records and read back
// what the device property got. Each test walks kTables, so a new paged table needs only a row
// here.
struct TPagedTable {
    const char* name;
    bool (*start)(TDevice*, TWizard*);
    u16 code;
    std::size_t pageRows;
    // Gives the switch a table of n records; returns its page fault.
    TSimPageFault& (*fill)(TSimSwitch&, std::size_t n);
    // Rows the property holds and its valid flag.
    std::size_t (*rows)(TDevice*);
    u8 (*valid)(TDevice*);
};

// Row count of a property's entries, in the plain function pointer form a TPagedTable row needs.
template <class T>
std::size_t RowsOf(TDevice* d)
{
    return GetProperty<T>(d)->entries.size();
}
template <class T>
u8 ValidOf(TDevice* d)
{
    return GetProperty<T>(d)->valid;
}

// The member pointer picks which list of the security state to fill. The list's first row is
// copied n times, so the list must already hold a row. The returned fault lets a test make that
// same table fail a page.
template <TSimTable TSimSecurityListsState::*Table>
TSimPageFault& FillSecurity(TSimSwitch& sw, std::size_t n)
{
    TSimTable& t = sw.State<TSimSecurityListsState>().*Table;
    const TSimRecord model = t.rows.front();
    t.rows.assign(n, model); // the switch sends what it holds; duplicates are fine here
    return t.fault;
}

// Ids run from 1 to n, so every group has its own id, and the name "g" keeps each name non-empty,
// since a nameless group is refused in the last test.
TSimPageFault& FillVlanGroups(TSimSwitch& sw, std::size_t n)
{
    TSimTable& t = sw.State<TSimVlanState>().portGroups;
    t.rows.clear();
    for (std::size_t i = 1; i <= n; ++i)
        t.rows.push_back(VeskSim::SimPortGroupRecord(static_cast<u16>(i), 1, "g"));
    return t.fault;
}

// The VLAN 0 record of the hybrid ports is one of the n records.
TSimPageFault& FillVlans(TSimSwitch& sw, std::size_t n)
{
    TSimVlanState& s = sw.State<TSimVlanState>();
    // With n = 1, as in the zero-page case, no VLAN is added beyond the VLAN 0 record.
    s.FillVlans(n - 1, sw.Model().type.PortNum);
    return s.vlanPageFault;
}
// One is added to the entry count to match the n records filled, so an empty entry list still
// reads 1, as the failing-page test expects.
std::size_t VlanRecordsOf(TDevice* d) { return GetProperty<TPropertyVlan8021qPort>(d)->entries.size() + 1; }

// Every table pages at 128 records except VlanPortGet at 32. The tests derive their record counts
// from pageRows, so a wrong size here shifts every expected count.
const TPagedTable kTables[] = {
    {"SecMacGet", &StartSession<TSessionSecurityMacGet>, kCmdSecurityMacGet, 128,
     &FillSecurity<&TSimSecurityListsState::blacklist>, &RowsOf<TPropertySecurityMac>, &ValidOf<TPropertySecurityMac>},
    {"SecMacFilterGet", &StartSession<TSessionSecurityMac2FilterGet>, kCmdSecurityMac2FilterGet, 128,
     &FillSecurity<&TSimSecurityListsState::filters>, &RowsOf<TPropertySecurityMac2Filter>,
     &ValidOf<TPropertySecurityMac2Filter>},
    {"SecMacStaticGet", &StartSession<TSessionSecurityMac2StaticGet>, kCmdSecurityMac2StaticGet, 128,
     &FillSecurity<&TSimSecurityListsState::statics>, &RowsOf<TPropertySecurityMac2Static>,
     &ValidOf<TPropertySecurityMac2Static>},
    {"SecurityPortGet", &StartSession<TSessionSecurityPortGet>, kCmdSecurityPortGet, 128,
     &FillSecurity<&TSimSecurityListsState::portSecurity>, &RowsOf<TPropertySecurityPort>,
     &ValidOf<TPropertySecurityPort>},
    {"SecMultiFilterGet", &StartSession<TSessionSecurityMultiFilterGet>, kCmdSecurityMultiFilterGet, 128,
     &FillSecurity<&TSimSecurityListsState::multiFilters>, &RowsOf<TPropertySecurityMultiFilter>,
     &ValidOf<TPropertySecurityMultiFilter>},
    {"SecMultiFilterGet (second form)", &StartSession<TSessionSecurityMultiFilter2Get>, kCmdSecurityMultiFilter2Get,
     128, &FillSecurity<&TSimSecurityListsState::multiFilters2>, &RowsOf<TPropertySecurityMultiFilter2>,
     &ValidOf<TPropertySecurityMultiFilter2>},
    {"Vlan8021qPortGet", &StartSession<TSessionVlan8021qPortGet>, kCmdVlan8021qPortGet, 128, &FillVlans,
     &VlanRecordsOf, &ValidOf<TPropertyVlan8021qPort>},
    {"VlanPortGet", &StartSession<TSessionVlanPortGet>, kCmdVlanPortGet, 32, &FillVlanGroups,
     &RowsOf<TPropertyVlanPort>, &ValidOf<TPropertyVlanPort>},
};

class PagedTablesTest : public ManagementFixture {
protected:
    void SetUp() override
    {
        ManagementFixture::SetUp();
        d = SimDevice(sw);
    }
    TSimSwitch* sw = nullptr;
    TDevice* d = nullptr;
};

TEST_F(PagedTablesTest, WholeMultipleOfThePageEndsWithAnEmptyPage)
{
    for (const TPagedTable& t : kTables) {
        SCOPED_TRACE(t.name);
        for (std::size_t pages : {0, 1, 2}) {
            SCOPED_TRACE(pages);
            Forget();
            // Zero pages still fills one record, which is a short page, so one reply closes it. At
            // 128 rows a page, 1 page is 128 records, a full page plus an empty closing one, so 2
            // replies; 2 pages is 256 records, so 3 replies.
            t.fill(*sw, pages == 0 ? 1 : pages * t.pageRows); // the VLAN table always has its VLAN 0 record
            ASSERT_TRUE(t.start(d, &wizard));
            // One reply per full page, then the closing one; each is taken.
            std::size_t delivered = 0;
            // Pumping one datagram at a time and finding nothing reported yet shows the session
            // reports only once the closing page has arrived.
            while (net.Pending() > 0) {
                EXPECT_TRUE(callback.reports.empty());
                delivered += net.Pump(1);
            }
            EXPECT_EQ(delivered, pages + 1);
            EXPECT_EQ(Reports(), (std::vector<std::pair<u16, u16>>{{t.code, 0}}));
            EXPECT_EQ(t.rows(d), pages == 0 ? 1 : pages * t.pageRows);
            EXPECT_EQ(t.valid(d), 1);
            EXPECT_EQ(GetLiveSessionCount(), 0u);
        }
    }
}

TEST_F(PagedTablesTest, ErrorOnAMiddlePageDropsTheWholeTable)
{
    for (const TPagedTable& t : kTables) {
        SCOPED_TRACE(t.name);
        Forget();
        // 3 * 128 + 5 = 389 records make four pages, and 3 * 32 + 5 = 101 make four for the group
        // table too. The fault makes the switch fail a page with status 0x0042, which the report
        // carries unchanged.
        t.fill(*sw, 3 * t.pageRows + 5) = TSimPageFault{1, 0x0042};
        ASSERT_TRUE(t.start(d, &wizard));
        net.Pump();
        EXPECT_EQ(Reports(), (std::vector<std::pair<u16, u16>>{{t.code, 0x0042}}));
        // Only the 802.1Q table reads 1 here, because VlanRecordsOf adds one to an empty entry
        // list.
        EXPECT_EQ(t.rows(d), t.code == kCmdVlan8021qPortGet ? 1u : 0u);
        EXPECT_EQ(t.valid(d), 0);
        EXPECT_EQ(GetLiveSessionCount(), 0u);
        ASSERT_EQ(wizard.calls.size(), 1u);
    }
}

TEST_F(PagedTablesTest, MissingMiddlePageTimesOutKeepingTheRowsSoFar)
{
    for (const TPagedTable& t : kTables) {
        SCOPED_TRACE(t.name);
        Forget();
        // 2 * 128 + 1 = 257 records need three pages. After the first page goes through, the rest
        // is discarded, so the next page never comes and only the session timeout ends the Get.
        t.fill(*sw, 2 * t.pageRows + 1);
        ASSERT_TRUE(t.start(d, &wizard));
        net.Pump(1);
        net.DiscardPending();
        callback.Advance(kDefaultSessionTimeoutMs);
        EXPECT_EQ(Reports(), (std::vector<std::pair<u16, u16>>{{t.code, kStatusTimeout}}));
        // The first page's rows stay in the property, but the valid flag is 0 because the table is
        // incomplete.
        EXPECT_EQ(t.rows(d), t.pageRows);
        EXPECT_EQ(t.valid(d), 0);
        EXPECT_EQ(GetLiveSessionCount(), 0u);
    }
}

// A bad record in a later page drops the sound pages before it too.
TEST_F(PagedTablesTest, RefusedRecordOnTheSecondPageEmptiesEarlierPages)
{
    struct TCase {
        const char* name;
        bool (*start)(TDevice*, TWizard*);
        u16 code;
        std::size_t (*rows)(TDevice*);
        void (*spoil)(TSimSwitch&); // gives the switch sound first pages and a bad record on page 2
        u16 reported;
    };
    // Each spoiled record sits past the first page. Row 150 of 200 is on page 2 at 128 rows a
    // page, and group rows 33 and 34 of 40 are on page 2 at 32 rows a page.
    const TCase cases[] = {
        {"port beyond ports and trunks", &StartSession<TSessionSecurityPortGet>, kCmdSecurityPortGet,
         &RowsOf<TPropertySecurityPort>,
         [](TSimSwitch& s) {
             auto& rows = s.State<TSimSecurityListsState>().portSecurity.rows;
             rows.resize(200, rows.front());
             // The port is 10, just past ports 0 to 9 of a model with 8 ports and 2 trunk groups.
             rows[150][0] = 10;
         },
         kStatusBadCount},
        {"group without a name", &StartSession<TSessionVlanPortGet>, kCmdVlanPortGet, &RowsOf<TPropertyVlanPort>,
         [](TSimSwitch& s) {
             FillVlanGroups(s, 40);
             s.State<TSimVlanState>().portGroups.rows[34] = VeskSim::SimPortGroupRecord(35, 1, "");
         },
         kStatusBadOther},
        {"group of VLAN 4095", &StartSession<TSessionVlanPortGet>, kCmdVlanPortGet, &RowsOf<TPropertyVlanPort>,
         [](TSimSwitch& s) {
             FillVlanGroups(s, 40);
             s.State<TSimVlanState>().portGroups.rows[33] = VeskSim::SimPortGroupRecord(4095, 1, "x");
         },
         kStatusBadCount},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        Forget();
        c.spoil(*sw);
        ASSERT_TRUE(c.start(d, &wizard));
        net.Pump();
        EXPECT_EQ(Reports(), (std::vector<std::pair<u16, u16>>{{c.code, c.reported}}));
        // Rows from the sound first page are gone as well: a refused record empties the whole
        // table, while the timeout above keeps them.
        EXPECT_EQ(c.rows(d), 0u);
        EXPECT_EQ(GetLiveSessionCount(), 0u);
    }
}

} // namespace
} // namespace VeskTest
