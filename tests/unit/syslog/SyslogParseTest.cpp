// The syslog header parser, the facility and severity names, the store's
// order and the day numbers of its times.
#include "app/syslog/SyslogStore.h"

#include "protocol/VeskAddress.h"

#include <gtest/gtest.h>

namespace {

using Syslog::TSyslogListNode;

// Fixed reference time as a day number. Every failing case expects `headerTime` to be exactly this
// value, and a header that carries no year takes 2026 from it.
const double kNow = Syslog::ToDayNumber(QDateTime(QDate(2026, 12, 14), QTime(10, 0, 0)));

// One input line and the outcome expected for it. When parsing fails, `message` is the whole input
// text, and `facility`/`severity` are either taken from a valid priority or set to 16/3.
struct TParseCase {
    const char* name;
    std::string text;
    bool ok;
    int facility, severity;
    const char* host; // expected host on success
    std::string message;
};

class SyslogParse : public ::testing::TestWithParam<TParseCase> {};

// The host is set beforehand so the test can show that a failing parse leaves it alone, while a
// successful one overwrites it.
TEST_P(SyslogParse, FieldsAndFallbacks)
{
    const TParseCase& c = GetParam();
    TSyslogListNode node;
    node.host = "unchanged";
    EXPECT_EQ(Syslog::ParseSyslogText(c.text, kNow, node), c.ok);
    EXPECT_EQ(node.facility, c.facility);
    EXPECT_EQ(node.severity, c.severity);
    EXPECT_EQ(node.host, c.ok ? c.host : "unchanged");
    EXPECT_EQ(node.message, c.message);
    // When the header fails to parse, the header time falls back to the `now` that was passed in.
    if (!c.ok) {
        EXPECT_EQ(node.headerTime, kNow);
    }
}

// A 70000-byte body, used to show that a long message is kept whole after the header.
const std::string kLong(70000, 'x');

// A priority splits as facility = p / 8 and severity = p % 8, so 13 gives 1/5 and 191 gives 23/7.
// When the header fails, the split is kept only up to facility 16 (130 gives 16/2); above that it
// becomes 16/3, as for 191. A negative, huge or unclosed priority also gives 16/3, and an empty
// one gives 0/0. The day must be two characters, " 9" or "09", the month name is case-sensitive,
// and the host must be followed by a blank.
INSTANTIATE_TEST_SUITE_P(
    Cases, SyslogParse,
    ::testing::Values(
        TParseCase{"Padded", "<13>Oct  9 22:33:20 myhost su: error", true, 1, 5, "myhost", "su: error"},
        TParseCase{"TwoDigitDay", "<13>Oct 09 22:33:20 myhost su: error", true, 1, 5, "myhost", "su: error"},
        TParseCase{"OneDigitDayUnpadded", "<13>Oct 9 22:33:20 myhost su: error", false, 1, 5, "",
                   "<13>Oct 9 22:33:20 myhost su: error"},
        TParseCase{"NoPriority", "hello <13>", false, 16, 3, "", "hello <13>"},
        TParseCase{"Empty", "", false, 16, 3, "", ""},
        TParseCase{"HighPriorityParsed", "<191>Jan 01 00:00:00 h m", true, 23, 7, "h", "m"},
        TParseCase{"HighPriorityUnparsed", "<191>garbage", false, 16, 3, "", "<191>garbage"},
        TParseCase{"Facility16Kept", "<130>garbage", false, 16, 2, "", "<130>garbage"},
        TParseCase{"HostWithoutBlank", "<13>Oct 09 22:33:20 myhost", false, 1, 5, "", "<13>Oct 09 22:33:20 myhost"},
        TParseCase{"EmptyMessage", "<13>Oct 09 22:33:20 myhost ", true, 1, 5, "myhost", ""},
        TParseCase{"NegativePriority", "<-8>Oct 09 22:33:20 h m", false, 16, 3, "", "<-8>Oct 09 22:33:20 h m"},
        TParseCase{"NoClosingBracket", "<13Oct 09 22:33:20 h m", false, 16, 3, "", "<13Oct 09 22:33:20 h m"},
        TParseCase{"BlankAndSignInPriority", "< +13>Oct 09 22:33:20 h m", true, 1, 5, "h", "m"},
        TParseCase{"NoDigitsIsZero", "<>Oct 09 22:33:20 h m", true, 0, 0, "h", "m"},
        TParseCase{"HugePriority", "<99999999999999999999999999>x", false, 16, 3, "", "<99999999999999999999999999>x"},
        TParseCase{"LowercaseMonth", "<13>oct 09 22:33:20 h m", false, 1, 5, "", "<13>oct 09 22:33:20 h m"},
        TParseCase{"Truncated", "<13>Oct 09 22:3", false, 1, 5, "", "<13>Oct 09 22:3"},
        TParseCase{"EmbeddedNulKept", std::string("<13>Oct 09 22:33:20 h a\0b", 25), true, 1, 5, "h",
                   std::string("a\0b", 3)},
        TParseCase{"VeryLong", "<13>Oct 09 22:33:20 h " + kLong, true, 1, 5, "h", kLong}),
    [](const auto& param) { return std::string(param.param.name); });

// The header has no year, so the parsed time uses the year of `kNow`.
TEST(SyslogParseTime, MonthDayAndTimeOfHeaderInTheCurrentYear)
{
    TSyslogListNode node;
    ASSERT_TRUE(Syslog::ParseSyslogText("<13>Oct  9 22:33:20 myhost su: error", kNow, node));
    EXPECT_EQ(Syslog::FromDayNumber(node.headerTime), QDateTime(QDate(2026, 10, 9), QTime(22, 33, 20)));
    // Out-of-range fields roll over instead of failing.
    ASSERT_TRUE(Syslog::ParseSyslogText("<13>Feb 30 25:61:00 h m", kNow, node));
    // 2026 has a 28-day February, so Feb 30 rolls to Mar 2. Then 25:61 adds one day and 2 h 1 min,
    // which gives Mar 3 02:01.
    EXPECT_EQ(Syslog::FromDayNumber(node.headerTime), QDateTime(QDate(2026, 3, 3), QTime(2, 1, 0)));
}

// Day numbers count days from 1899-12-30, with the time as a fraction of a day. For example, 18:00
// is 0.75, and 2000-01-01 is day 36526.
TEST(SyslogTimes, DayNumbersKeepDateAndTimeOfDayToTheMillisecond)
{
    struct TCase {
        QDateTime at;
        double days;
    };
    const TCase cases[] = {
        {QDateTime(QDate(1899, 12, 30), QTime(0, 0)), 0.0},
        {QDateTime(QDate(1899, 12, 30), QTime(18, 0)), 0.75},
        {QDateTime(QDate(2000, 1, 1), QTime(12, 0)), 36526.5},
        {QDateTime(QDate(1899, 12, 29), QTime(6, 0)), -0.75},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(Syslog::ToDayNumber(c.at), c.days) << c.at.toString().toStdString();
        EXPECT_EQ(Syslog::FromDayNumber(c.days), c.at);
    }
    // The last millisecond of a day has to come back unchanged, without rounding up into the next
    // day.
    const QDateTime odd(QDate(2026, 12, 14), QTime(23, 59, 59, 999));
    EXPECT_EQ(Syslog::FromDayNumber(Syslog::ToDayNumber(odd)), odd);
}

TEST(SyslogNames, FacilityAndSeverityTables)
{
    EXPECT_EQ(Syslog::FacilityName(0), "kernel messages");
    EXPECT_EQ(Syslog::FacilityName(10), "security/authorization messages");
    EXPECT_EQ(Syslog::FacilityName(15), "clock daemon");
    // Every facility from 16 upward, and negative ones too, map to the same name.
    for (int f : {16, 20, 23, 1 << 30, -1})
        EXPECT_EQ(Syslog::FacilityName(f), "local use") << f;
    EXPECT_EQ(Syslog::SeverityName(0), "Emergency");
    EXPECT_EQ(Syslog::SeverityName(7), "Debug");
    EXPECT_TRUE(Syslog::SeverityName(8).isEmpty());
    EXPECT_TRUE(Syslog::SeverityName(-1).isEmpty());
    // Severities 0–3 map to image 0, 4 to image 1 and 5–7 to image 2. The out-of-range severity 8
    // maps to 0.
    const int images[][2] = {{0, 0}, {3, 0}, {4, 1}, {5, 2}, {7, 2}, {8, 0}};
    for (const auto& [severity, image] : images)
        EXPECT_EQ(Syslog::SeverityImage(severity), image) << severity;
}

// A large batch becomes a block of the store as it is, a small one is moved
// into a block: either way the nodes keep their places, their numbers follow
// arrival, and the part before `first` is left out.
TEST(SyslogStore, BatchesTakenWholeOrMovedKeepTheirPlacesAndOrder)
{
    Syslog::TSyslogStore store;
    std::vector<const TSyslogListNode*> added;
    std::size_t expected = 0;
    // Each pair is a batch size and the index of its first node to add, so a batch contributes
    // size − first nodes: 3 + 990 + 3 + 300 + 1 = 1297.
    for (const auto& [size, first] : {std::pair<std::size_t, std::size_t>{3, 0}, {1000, 10}, {5, 2}, {300, 0}, {1, 0}}) {
        std::vector<TSyslogListNode> nodes(size);
        for (std::size_t i = 0; i < size; ++i) {
            nodes[i].senderIp = 1 + i % 2;
            // Each node is named after its overall arrival index, which subtracts `first` so that
            // the skipped leading nodes do not count.
            nodes[i].message = "m" + std::to_string(expected + i - first);
        }
        // `added` receives pointers to the stored nodes in arrival order, across all the batches.
        store.Add(nodes, first, added);
        expected += size - first;
    }
    ASSERT_EQ(added.size(), expected);
    ASSERT_EQ(store.Count(), expected);
    for (std::size_t i = 0; i < added.size(); ++i) {
        // Event ids start at 1 and follow arrival, so the node at index i has id i + 1.
        EXPECT_EQ(added[i]->eventId, i + 1);
        EXPECT_EQ(added[i]->message, "m" + std::to_string(i));
    }
    Syslog::TSyslogList all;
    // Sender 0 fetches every message, and `false` leaves the read marks untouched.
    store.Get(0, all, false);
    ASSERT_EQ(all.size(), expected);
    EXPECT_EQ(store.Count(1) + store.Count(2), expected);
    Vesk::u32 last = 0, sender = 0;
    // The full list is grouped by ascending sender and ordered by arrival within each sender.
    // `last` restarts whenever the sender changes.
    for (const TSyslogListNode& node : all) {
        if (node.senderIp != sender)
            last = 0;
        EXPECT_GT(node.eventId, last); // each sender's in arrival order
        EXPECT_GE(node.senderIp, sender);
        sender = node.senderIp;
        last = node.eventId;
        EXPECT_EQ(node.message, "m" + std::to_string(node.eventId - 1));
    }
}

TEST(SyslogStore, GroupsBySenderNumbersAndMarksRead)
{
    Syslog::TSyslogStore store;
    // `b` has the lower address but is sent second. The listing below shows that grouping follows
    // the address, not the order of arrival.
    const Vesk::u32 a = Vesk::StringToIp("10.0.0.2"), b = Vesk::StringToIp("10.0.0.1");
    for (auto [sender, text] : {std::pair{a, "a1"}, {b, "b1"}, {a, "a2"}, {b, "b2"}}) {
        TSyslogListNode node;
        node.senderIp = sender;
        node.message = text;
        store.Add(node);
    }
    Syslog::TSyslogList all;
    store.Get(0, all, false);
    std::vector<std::string> order;
    std::vector<Vesk::u32> ids;
    for (const auto& n : all) {
        order.push_back(n.message);
        ids.push_back(n.eventId);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"b1", "b2", "a1", "a2"}));
    EXPECT_EQ(ids, (std::vector<Vesk::u32>{2, 4, 1, 3}));
    EXPECT_EQ(store.Count(a), 2u);
    // An address that never sent anything counts 0.
    EXPECT_EQ(store.Count(Vesk::StringToIp("10.0.0.9")), 0u);

    Syslog::TSyslogList ofA;
    // `true` marks the messages of `a` as read in the store itself, as the second fetch shows.
    store.Get(a, ofA, true);
    ASSERT_EQ(ofA.size(), 2u);
    EXPECT_TRUE(ofA.front().read); // marked before being copied
    Syslog::TSyslogList again;
    store.Get(0, again, false);
    std::vector<bool> read;
    for (const auto& n : again)
        read.push_back(n.read);
    EXPECT_EQ(read, (std::vector<bool>{false, false, true, true})); // b's stay unread

    // `Clear` also resets the numbering, so the next `Add` again returns a node with id 1.
    store.Clear();
    EXPECT_EQ(store.Count(), 0u);
    EXPECT_EQ(store.Add({}).eventId, 1u);
}

} // namespace
