// The feature templates, exercised through a tiny feature of their own: a
// settings block, a paged list, a per-port array and their change sessions.
#include "tests/unit/features/FeatureFixture.h"

namespace VeskTest {
namespace {

// Codes for a feature that exists only in this test. The up-to table uses 0x7E09 directly in its
// property.
enum : u16 {
    kTestGet = 0x7E00,
    kTestSet = 0x7E01,
    kTestListGet = 0x7E02,
    kTestArrayGet = 0x7E04,
    kTestArraySet = 0x7E05,
    kTestClearBoth = 0x7E06,
    kTestSave = 0x7E07,
    kTestListAdd = 0x7E08,
};

// kGetCode ties the property to its Get command. valid becomes 1 only after an accepted reply.
struct TPropertyTest {
    static constexpr u16 kGetCode = kTestGet;
    u8 valid = 0;
    u8 on = 0;
    u32 level = 0;
    std::string name;
};

// Flag (1 byte) plus Be16 (2 bytes) plus Text (8 bytes) makes 11, the size that TBlockGet and
// TRecordChange are given below. level is a u32 but travels as 16 bits.
constexpr auto kTestLayout = Wire::Layout<TPropertyTest>(Wire::Flag(&TPropertyTest::on),
                                                          Wire::Be16(&TPropertyTest::level),
                                                          Wire::Text(&TPropertyTest::name, 8));
static_assert(kTestLayout.Size() == 11);

// After the layout is read, a level of 100 or more is refused with kStatusBadValue. The test shows
// that this refusal also clears valid.
class TSessionTestGet final : public TBlockGet<TPropertyTest, 11, "TestGet"> {
protected:
    u16 Parse(TPropertyTest& p, TPayloadReader& r, TDevice*) override
    {
        kTestLayout.Read(p, r);
        return p.level < 100 ? kStatusOk : kStatusBadValue;
    }
};

// The record is written through the same layout as the Get. The test below shows the read-back Get
// is started whatever the reply's status.
class TSessionTestSet final : public TRecordChange<kTestSet, 11, "TestSet", TPropertyTest, TSessionTestGet> {
protected:
    void Write(const TPropertyTest& record, TPayloadWriter& w) const override { kTestLayout.Write(record, w); }
};

struct TPropertyTestListEntry {
    u32 address = 0;
    u8 kind = 0;
};
struct TPropertyTestList {
    static constexpr u16 kGetCode = kTestListGet;
    u8 valid = 0;
    std::vector<TPropertyTestListEntry> entries;
};

// Four leading bytes, then 5-byte rows; 32 rows fill a page; kind below 4.
class TSessionTestListGet final : public TListGet<TPropertyTestList, 4, "TestListGet", 5, 32, 4> {
protected:
    // Each row is a big-endian 32-bit address and a kind byte, 5 bytes. A kind of 4 or more
    // returns kStatusBadCount, which empties the whole table even when the bad row is on a later
    // page.
    u16 ParseRow(TPropertyTestListEntry& row, TPayloadReader& r, TDevice*) override
    {
        row.address = r.BE32();
        row.kind = r.U8();
        return row.kind < 4 ? kStatusOk : kStatusBadCount;
    }
};

struct TPropertyTestArray {
    static constexpr u16 kGetCode = kTestArrayGet;
    u8 valid = 0;
    std::vector<u32> entries;
};

// Rows are whole 4-byte groups read from the start of the payload, and trailing bytes are ignored.
// The row count must equal the model's port count, which is 8 for the fixture's model.
class TSessionTestArrayGet final
    : public TArrayGet<TPropertyTestArray, 1, "TestArrayGet", 4, TModelCount::Ports> {
protected:
    u16 ParseRow(u32& row, TPayloadReader& r, TDevice*) override
    {
        row = r.BE32();
        return kStatusOk;
    }
};

// The same table where any count up to the model's is accepted.
struct TPropertyTestUpTo {
    static constexpr u16 kGetCode = 0x7E09;
    u8 valid = 0;
    std::vector<u32> entries;
};
// With TCountRule::AtMost, 1 to 8 rows are accepted. The test shows that zero rows are still
// refused.
class TSessionTestUpToGet final : public TArrayGet<TPropertyTestUpTo, 1, "TestUpToGet", 4, TModelCount::Ports, 0,
                                                   TCountRule::AtMost> {
protected:
    u16 ParseRow(u32& row, TPayloadReader& r, TDevice*) override
    {
        row = r.BE32();
        return kStatusOk;
    }
};

// TCountRule::Equal makes Start refuse any row count other than the model's 8 before anything is
// sent.
class TSessionTestArraySet final : public TRowsChange<kTestArraySet, "TestArraySet", u32, 4, TModelCount::Ports,
                                                      TCountRule::Equal, 0, TSessionTestArrayGet> {
protected:
    void WriteRow(const u32& row, TPayloadWriter& w) const override { w.BE32(row); }
};

// The exceptions: two Gets, report only, another code reported first.
class TSessionTestClearBoth final
    : public TChangeSession<kTestClearBoth, 4, "TestClearBoth", TSessionTestGet, TSessionTestListGet> {};
// A change with no follow-up Gets only reports its reply.
class TSessionTestSave final : public TChangeSession<kTestSave, 4, "TestSave"> {};
class TSessionTestListAdd final : public TChangeSession<kTestListAdd, 4, "TestListAdd", TSessionTestListGet> {
protected:
    // The reply is reported under kTestListGet instead of the session's own code, and only then is
    // the list read again.
    void OnChangeReply(TDevice* device, u16 status) override
    {
        ReportAs(device, kTestListGet, status);
        StartFollowUps(device);
    }
};

// Four zero leading bytes, then one 5-byte row per index: address 0x0A000000 plus the index, and
// the kind. Row 31 therefore holds 0x0A00001F.
std::vector<u8> ListPage(std::size_t rows, u8 kind = 1)
{
    std::vector<u8> p(4, 0);
    for (std::size_t i = 0; i < rows; ++i) {
        const u32 a = 0x0A000000u + static_cast<u32>(i);
        p.insert(p.end(), {u8(a >> 24), u8(a >> 16), u8(a >> 8), u8(a), kind});
    }
    return p;
}

// Three bytes for on and a big-endian level, then the name NUL-padded, or cut, to 8 bytes: the
// 11-byte block layout.
std::vector<u8> BlockReply(u8 on, u16 level, const std::string& name)
{
    std::vector<u8> p{on, u8(level >> 8), u8(level)};
    std::string padded = name;
    padded.resize(8, '\0');
    p.insert(p.end(), padded.begin(), padded.end());
    return p;
}

using FeaturePatternTest = FeatureFixture;

// Each case first makes the property valid with a good reply, then checks the second reply. Here
// is how each case ends. A device status or a refused value clears valid. A short reply or
// kStatusNotLoggedIn keeps valid and the stored name. Only kStatusNotLoggedIn logs the device out.
// An on byte of 0x80 is stored as 1.
TEST_F(FeaturePatternTest, BlockGetReplies)
{
    struct TCase {
        const char* what;
        u16 status;
        std::vector<u8> payload;
        u16 reported;
        u8 valid; // after a first reply that made the property valid
    };
    const TCase cases[] = {
        {"good reply", 0, BlockReply(0x80, 42, "sw"), 0, 1},
        {"device status 5", 5, BlockReply(1, 42, "sw"), 5, 0},
        {"value out of range", 0, BlockReply(1, 100, "sw"), kStatusBadValue, 0},
        {"one byte short", 0, std::vector<u8>(10, 0), kStatusShortReply, 1},
        {"not logged in", kStatusNotLoggedIn, BlockReply(1, 1, "x"), kStatusNotLoggedIn, 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Restores the login that an earlier not-logged-in case cleared.
        device->SetLoggedIn(true);
        Start<TSessionTestGet>();
        Reply(kTestGet, 0, BlockReply(1, 7, "first"));
        ASSERT_EQ(GetProperty<TPropertyTest>(device)->valid, 1);
        callback.reports.clear();
        wizard.calls.clear();

        Start<TSessionTestGet>();
        // Reply returns 0 for every case, refused ones included.
        EXPECT_EQ(Reply(kTestGet, c.status, c.payload), 0);
        const TPropertyTest* p = GetProperty<TPropertyTest>(device);
        EXPECT_EQ(p->valid, c.valid);
        ASSERT_EQ(callback.reports.size(), 1u);
        EXPECT_EQ(callback.reports[0].command, kTestGet);
        EXPECT_EQ(callback.reports[0].status, c.reported);
        EXPECT_EQ(callback.reports[0].name, "TestGet");
        ASSERT_EQ(wizard.calls.size(), 1u);
        EXPECT_EQ(GetLiveSessionCount(), 0u);
        EXPECT_EQ(device->IsLoggedIn(), c.status != kStatusNotLoggedIn);
        if (c.reported == kStatusOk) {
            EXPECT_EQ(p->on, 1);
            EXPECT_EQ(p->level, 42u);
            EXPECT_EQ(p->name, "sw");
        }
        if (c.reported == kStatusShortReply || c.reported == kStatusNotLoggedIn) {
            EXPECT_EQ(p->name, "first"); // untouched
        }
    }
}

// The 11-character name is cut to 8 bytes, and level 0x0102 goes out as 1, 2. The header's
// big-endian length at offset 4 matches the 11-byte payload.
TEST_F(FeaturePatternTest, RecordChangeWritesRecordAndAlwaysReadsBack)
{
    for (u16 status : {u16(0), u16(7)}) {
        SCOPED_TRACE(status);
        callback.sent.clear();
        callback.reports.clear();
        auto* set = new TSessionTestSet();
        set->SetData(TPropertyTest{0, 1, 0x0102, "12345678910"});
        ASSERT_TRUE(TSession::Start(std::unique_ptr<TSession>(set), device, &wizard));
        ASSERT_EQ(callback.sent.size(), 1u);
        const TSentDatagram& request = callback.sent[0];
        EXPECT_EQ(request.ip, device->GetIp());
        EXPECT_EQ(request.Command(), kTestSet);
        EXPECT_EQ(GetBE16(request.bytes.data() + 4), 11);
        const std::vector<u8> payload(request.Payload(), request.Payload() + request.PayloadSize());
        EXPECT_EQ(payload, (std::vector<u8>{1, 1, 2, '1', '2', '3', '4', '5', '6', '7', '8'}));

        Reply(kTestSet, status, {0, 0, 0, 0});
        ASSERT_EQ(callback.reports.size(), 1u);
        EXPECT_EQ(callback.reports[0].command, kTestSet);
        EXPECT_EQ(callback.reports[0].status, status);
        ASSERT_EQ(callback.sent.size(), 2u);
        EXPECT_EQ(callback.sent[1].Command(), kTestGet);
        // The Get started by the change reports to the shown frame only.
        const std::vector<TSession*> live = GetLiveSessions();
        ASSERT_EQ(live.size(), 1u);
        EXPECT_EQ(live[0]->callback, nullptr);
        // Removes the read-back Get left waiting, so the next status starts with no live session.
        DeleteAllLiveSessions();
    }
}

// Trace: 32 and 35 bytes both hold 8 whole rows, so entries[7] is 0xC0A80000 plus the byte count
// plus 7. Then 3, 36 and 28 bytes give 0, 9 and 7 rows, which are refused. Those refusals clear
// valid, but the 8 entries from the 35-byte reply remain.
TEST_F(FeaturePatternTest, ArrayGetChecksRowCountAgainstModel)
{
    struct TCase {
        std::size_t bytes;
        u16 reported;
    };
    const TCase cases[] = {{32, kStatusOk}, {35, kStatusOk}, {3, kStatusBadCount}, {36, kStatusBadCount},
                           {28, kStatusBadCount}};
    std::size_t lastGood = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.bytes);
        callback.reports.clear();
        Start<TSessionTestArrayGet>();
        std::vector<u8> payload(c.bytes, 0);
        for (std::size_t i = 0; i + 4 <= c.bytes; i += 4)
            PutBE32(payload.data() + i, 0xC0A80000u + static_cast<u32>(c.bytes + i / 4));
        Reply(kTestArrayGet, 0, payload);
        const TPropertyTestArray* p = GetProperty<TPropertyTestArray>(device);
        ASSERT_EQ(callback.reports.size(), 1u);
        EXPECT_EQ(callback.reports[0].status, c.reported);
        EXPECT_EQ(p->valid, c.reported == kStatusOk ? 1 : 0);
        // A refused reply keeps the rows of the last good one.
        if (c.reported == kStatusOk)
            lastGood = c.bytes;
        ASSERT_EQ(p->entries.size(), 8u);
        EXPECT_EQ(p->entries[7], 0xC0A80000u + lastGood + 7);
    }
}

// Each reply carries the row bytes plus one extra byte of 7s. Three and eight rows are stored.
// Nine rows exceed the model, and zero rows are refused too.
TEST_F(FeaturePatternTest, ArrayGetUpToTheModelCount)
{
    for (const auto& [rows, reported] : {std::pair{3u, kStatusOk}, std::pair{8u, kStatusOk},
                                         std::pair{9u, kStatusBadCount}, std::pair{0u, kStatusBadCount}}) {
        SCOPED_TRACE(rows);
        callback.reports.clear();
        Start<TSessionTestUpToGet>();
        Reply(0x7E09, 0, std::vector<u8>(rows * 4 + 1, 7));
        EXPECT_EQ(callback.reports.at(0).status, reported);
        if (reported == kStatusOk) {
            EXPECT_EQ(GetProperty<TPropertyTestUpTo>(device)->entries.size(), rows);
        }
    }
}

// A page of 32 rows is full, so the session asks for the next page without reporting, and valid
// stays 0. The 59999 ms wait still falls inside the interval restarted by that page. The empty
// page ends the list with 32 rows.
TEST_F(FeaturePatternTest, PagedListOfExactlyOnePageEndsWithEmptyPage)
{
    Start<TSessionTestListGet>();
    EXPECT_EQ(Reply(kTestListGet, 0, ListPage(32)), 0);
    EXPECT_TRUE(callback.reports.empty());
    EXPECT_EQ(GetLiveSessionCount(), 1u);
    EXPECT_EQ(GetProperty<TPropertyTestList>(device)->valid, 0);

    callback.Advance(59999); // the full interval starts again with each page
    EXPECT_EQ(Reply(kTestListGet, 0, ListPage(0)), 0);
    const TPropertyTestList* p = GetProperty<TPropertyTestList>(device);
    EXPECT_EQ(p->valid, 1);
    ASSERT_EQ(p->entries.size(), 32u);
    EXPECT_EQ(p->entries[31].address, 0x0A00001Fu);
    ASSERT_EQ(callback.reports.size(), 1u);
    EXPECT_EQ(callback.reports[0].status, kStatusOk);
    EXPECT_EQ(GetLiveSessionCount(), 0u);
}

// Only the last page carries the case's status. A full first page keeps the session reading.
TEST_F(FeaturePatternTest, ListReplies)
{
    struct TCase {
        const char* what;
        std::vector<std::vector<u8>> pages;
        u16 status; // of the last page
        u16 reported;
        std::size_t rows;
        u8 valid;
    };
    std::vector<u8> withTail = ListPage(3);
    withTail.insert(withTail.end(), 4, 0xEE);
    std::vector<u8> badSecond = ListPage(2);
    // Offset 4+5+4 is the kind byte of the second row, after the leading bytes, the first row and
    // that row's address. Setting it to 4 makes the row invalid.
    badSecond[4 + 5 + 4] = 4;
    const TCase cases[] = {
        {"short page", {ListPage(3)}, 0, kStatusOk, 3, 1},
        {"bytes after the last record ignored", {withTail}, 0, kStatusOk, 3, 1},
        {"bad row on the second page empties all", {ListPage(32), badSecond}, 0, kStatusBadCount, 0, 0},
        {"device status on a later page", {ListPage(32), ListPage(1)}, 9, 9, 0, 0},
        {"only the leading bytes", {std::vector<u8>(4, 0)}, 0, kStatusOk, 0, 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        callback.reports.clear();
        Start<TSessionTestListGet>();
        for (std::size_t i = 0; i < c.pages.size(); ++i)
            Reply(kTestListGet, i + 1 == c.pages.size() ? c.status : 0, c.pages[i]);
        const TPropertyTestList* p = GetProperty<TPropertyTestList>(device);
        ASSERT_EQ(callback.reports.size(), 1u);
        EXPECT_EQ(callback.reports[0].status, c.reported);
        EXPECT_EQ(p->entries.size(), c.rows);
        EXPECT_EQ(p->valid, c.valid);
        EXPECT_EQ(GetLiveSessionCount(), 0u);
    }
}

// With no second page, 60000 ms ends the read with kStatusTimeout. valid stays 0, but the 32 rows
// of the first page remain until the next Get starts and empties the table.
TEST_F(FeaturePatternTest, PagedListTimingOutKeepsRowsInvalid)
{
    Start<TSessionTestListGet>();
    Reply(kTestListGet, 0, ListPage(32));
    callback.Advance(60000);
    ASSERT_EQ(callback.reports.size(), 1u);
    EXPECT_EQ(callback.reports[0].status, kStatusTimeout);
    const TPropertyTestList* p = GetProperty<TPropertyTestList>(device);
    EXPECT_EQ(p->valid, 0);
    EXPECT_EQ(p->entries.size(), 32u);
    EXPECT_EQ(GetLiveSessionCount(), 0u);

    // The next read starts from an empty table.
    Start<TSessionTestListGet>();
    EXPECT_TRUE(GetProperty<TPropertyTestList>(device)->entries.empty());
}

// Only exactly 8 rows are sent. The 44-byte datagram is a 12-byte header with the length at offset
// 4 and the MAC at offset 6, then a 32-byte payload whose last row sits at offset 28. The
// session's timer runs until the reply comes, and the reply triggers the array read-back.
TEST_F(FeaturePatternTest, RowsChangeSendsOnlyCountsThatFitTheModel)
{
    const std::vector<u32> eight{1, 2, 3, 4, 5, 6, 7, 0xC0A80108};
    struct TCase {
        std::size_t rows;
        bool sent;
    };
    for (const TCase& c : {TCase{0, false}, TCase{7, false}, TCase{9, false}, TCase{8, true}}) {
        SCOPED_TRACE(c.rows);
        callback.sent.clear();
        callback.reports.clear();
        std::vector<u32> rows(c.rows, 1);
        // Takes as many of the eight sample values as fit, so the 8-row case ends with 0xC0A80108.
        // Any rows past eight stay 1.
        std::copy_n(eight.begin(), std::min<std::size_t>(c.rows, 8), rows.begin());
        auto* set = new TSessionTestArraySet();
        set->SetData(rows.data(), static_cast<int>(rows.size()));
        const bool started = TSession::Start(std::unique_ptr<TSession>(set), device, &wizard);
        EXPECT_EQ(started, c.sent);
        if (!started) {
            EXPECT_TRUE(callback.sent.empty());
            EXPECT_TRUE(callback.reports.empty());
            EXPECT_EQ(GetLiveSessionCount(), 0u);
            continue;
        }
        ASSERT_EQ(callback.sent.size(), 1u);
        const TSentDatagram& d = callback.sent[0];
        EXPECT_EQ(d.bytes.size(), 44u);
        EXPECT_EQ(GetBE16(d.bytes.data() + 4), 32);
        EXPECT_EQ(TMacAddr(d.bytes.data() + 6), device->GetMac());
        EXPECT_EQ(GetBE32(d.Payload() + 28), 0xC0A80108u);
        EXPECT_TRUE(callback.TimerEnabled(set));
        Reply(kTestArraySet, 0, {0, 0, 0, 0});
        EXPECT_EQ(ReportedCodes(), std::vector<u16>{kTestArraySet});
        EXPECT_EQ(callback.sent.back().Command(), kTestArrayGet);
    }
}

// Every reply carries status 4, and that status is still reported and the follow-ups still sent.
// Datagrams after index 0 are the follow-up Gets, in the order they were sent.
TEST_F(FeaturePatternTest, ChangeReactionExceptions)
{
    struct TCase {
        const char* what;
        bool (*start)(TDevice*, TWizard*);
        u16 code;
        std::vector<u16> reports;
        std::vector<u16> followUps;
    };
    const TCase cases[] = {
        {"two Gets in order", &StartSession<TSessionTestClearBoth>, kTestClearBoth, {kTestClearBoth},
         {kTestGet, kTestListGet}},
        {"report only", &StartSession<TSessionTestSave>, kTestSave, {kTestSave}, {}},
        {"another code reported first", &StartSession<TSessionTestListAdd>, kTestListAdd, {kTestListGet},
         {kTestListGet}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        callback.sent.clear();
        callback.reports.clear();
        ASSERT_TRUE(c.start(device, &wizard));
        Reply(c.code, 4, {0, 0, 0, 0});
        EXPECT_EQ(ReportedCodes(), c.reports);
        EXPECT_EQ(callback.reports[0].status, 4);
        std::vector<u16> sent;
        for (std::size_t i = 1; i < callback.sent.size(); ++i)
            sent.push_back(callback.sent[i].Command());
        EXPECT_EQ(sent, c.followUps);
        DeleteAllLiveSessions();
    }
}

} // namespace
} // namespace VeskTest
