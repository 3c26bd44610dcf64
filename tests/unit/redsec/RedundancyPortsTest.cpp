// RSTP and its information, fast recovery, CRing and Tarnspan: a head and
// one row per port of the model.
#include "tests/unit/redsec/RedsecFixture.h"
#include "protocol/features/VeskRedundancyCRing.h"
#include "protocol/features/VeskRedundancyFastRecovery.h"
#include "protocol/features/VeskRedundancyRstp.h"
#include "protocol/features/VeskRedundancyTarnspan.h"

namespace VeskTest {
namespace {

using RedundancyPortsTest = RedsecFixture;

// Port i: path cost 20000 * (i + 1), priority 16 * i, P2P auto, edge on
// odd ports (as 0x80), non-STP on port 7.
std::vector<u8> RstpPorts(std::size_t count)
{
    std::vector<u8> rows;
    for (std::size_t i = 0; i < count; ++i)
        rows = Concat({rows, Be32Bytes(static_cast<u32>(20000 * (i + 1))),
                       {u8(16 * i), 2, u8(i % 2 ? 0x80 : 0), u8(i == 7 ? 1 : 0)}});
    // Each pass copies the rows built so far into a new vector one 8-byte row longer, so port 3
    // ends up with path cost 80000 (bytes 00 01 38 80) and priority 16 * 3 = 48.
    return rows;
}
// Six bytes: the enabled flag, the bridge priority as two bytes most significant first (0x8000 =
// 32768), then max age, hello time and forward delay.
const std::vector<u8> kRstpHead = {1, 0x80, 0x00, 20, 2, 15};

TEST_F(RedundancyPortsTest, RstpGet)
{
    // The Get wants the six head bytes plus one 8-byte row per port. Three trailing bytes, fewer
    // than a row, are accepted. Seven rows plus seven bytes, no rows, or nine rows each give a bad
    // count. A head of five bytes is a short reply.
    CheckGets<TSessionRedundancyRstpGet, TPropertyRedundancyRstp>({
        {"rows of every port, three spare bytes", Concat({kRstpHead, RstpPorts(kPorts), {9, 9, 9}}), 0,
         [](TDevice* d) {
             const auto* p = GetProperty<TPropertyRedundancyRstp>(d);
             EXPECT_EQ(p->enabled, 1);
             EXPECT_EQ(p->bridgePriority, 32768u);
             EXPECT_EQ((std::vector<u32>{p->maxAge, p->helloTime, p->forwardDelay}), (std::vector<u32>{20, 2, 15}));
             ASSERT_EQ(p->entries.size(), std::size_t(kPorts));
             EXPECT_EQ(p->entries[3].pathCost, 80000u);
             EXPECT_EQ(p->entries[3].priority, 48u);
             // The P2P byte 2 in every row reads as auto.
             EXPECT_EQ(p->entries[3].adminP2P, kRstpP2PAuto);
             // Port 3 is odd, so its edge byte is 0x80, which reads as 1; even port 2 has 0.
             EXPECT_EQ(p->entries[3].adminEdge, 1);
             EXPECT_EQ(p->entries[2].adminEdge, 0);
             // Only port 7 carries the non-STP byte 1.
             EXPECT_EQ(p->entries[7].adminNonStp, 1);
         }},
        {"head only", kRstpHead, kStatusBadCount},
        {"a port short", Concat({kRstpHead, RstpPorts(kPorts - 1), {1, 2, 3, 4, 5, 6, 7}}), kStatusBadCount},
        {"a port too many", Concat({kRstpHead, RstpPorts(kPorts + 1)}), kStatusBadCount},
        {"short head", {1, 0x80, 0, 20, 2}, kStatusShortReply},
    });
}

TEST_F(RedundancyPortsTest, RstpInfoGet)
{
    // Nineteen bytes: a nonzero enabled byte (3, read as 1), the 8-byte root bridge id, root
    // priority 0x10 0x00 = 4096, root port 255, root path cost 200000 in four bytes, then max age,
    // hello time and forward delay.
    const std::vector<u8> head = Concat({{3}, {0x80, 0, 2, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE}, {0x10, 0x00}, {255},
                                         Be32Bytes(200000), {20, 2, 15}});
    std::vector<u8> ports;
    // Ten bytes per port: path cost 20000, priority 128, oper P2P 1, oper edge 0, STP neighbour 1,
    // then state i % 5 and role i % 7.
    for (int i = 0; i < kPorts; ++i)
        ports = Concat({ports, Be32Bytes(20000), {128, 1, 0, 1, u8(i % 5), u8(i % 7)}});
    // Nine spare bytes, one under a row, are accepted. Seven rows plus nine bytes (79 bytes) is a
    // bad count. A device status of 0x44 is reported as is and leaves the property invalid
    // although the payload is complete.
    CheckGets<TSessionRedundancyRstpInfoGet, TPropertyRedundancyRstpInfo>({
        {"root and every port, nine spare bytes", Concat({head, ports, std::vector<u8>(9, 0xFF)}), 0,
         [](TDevice* d) {
             const auto* p = GetProperty<TPropertyRedundancyRstpInfo>(d);
             EXPECT_EQ(p->enabled, 1);
             EXPECT_EQ(std::vector<u8>(p->rootBridgeId, p->rootBridgeId + 8),
                       (std::vector<u8>{0x80, 0, 2, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE}));
             EXPECT_EQ(p->rootPriority, 4096u);
             // The root port byte 255 reads as kRstpThisIsRoot.
             EXPECT_EQ(p->rootPort, kRstpThisIsRoot);
             EXPECT_EQ(p->rootPathCost, 200000u);
             EXPECT_EQ(p->forwardDelay, 15u);
             ASSERT_EQ(p->entries.size(), std::size_t(kPorts));
             const auto& row = p->entries[6];
             EXPECT_EQ(row.pathCost, 20000u);
             EXPECT_EQ(row.priority, 128u);
             // The oper P2P byte 1 reads as kRstpP2PTrue.
             EXPECT_EQ(row.operP2P, kRstpP2PTrue);
             EXPECT_EQ(row.operEdge, 0);
             EXPECT_EQ(row.stpNeighbour, 1);
             // Port 6 gives state 6 % 5 = 1 and role 6 % 7 = 6.
             EXPECT_EQ(row.state, 1u);
             EXPECT_EQ(row.role, 6u);
         }},
        {"head only", head, kStatusBadCount},
        {"a port short", Concat({head, std::vector<u8>(10 * (kPorts - 1) + 9, 0)}), kStatusBadCount},
        {"device status", Concat({head, ports}), 0x44, nullptr, 0x44},
    });
}

TEST_F(RedundancyPortsTest, FastRecoveryGet)
{
    // The active byte 1, then one priority byte per port; the last priority equals the port count,
    // 8, and is still in range.
    const std::vector<u8> good = {1, 0, 1, 2, 0, 3, 0, 0, kPorts};
    // The reply must be exactly 1 + 8 bytes: 8 or 10 bytes is a bad count, while a priority of 9,
    // above the port count, is a bad value.
    CheckGets<TSessionRedundancyFastRecoveryGet, TPropertyRedundancyFastRecovery>({
        {"a priority per port, the port count included", good, 0,
         [](TDevice* d) {
             const auto* p = GetProperty<TPropertyRedundancyFastRecovery>(d);
             EXPECT_EQ(p->active, 1);
             EXPECT_EQ(p->entries, (std::vector<u32>{0, 1, 2, 0, 3, 0, 0, kPorts}));
         }},
        {"one priority too few", {1, 0, 1, 2, 0, 3, 0, 0}, kStatusBadCount},
        {"one priority too many", Concat({good, {0}}), kStatusBadCount},
        {"a priority above the port count", {0x40, 0, 0, kPorts + 1, 0, 0, 0, 0, 0}, kStatusBadValue},
    });
}

TEST_F(RedundancyPortsTest, CRingGet)
{
    // Twenty-nine bytes come before the port states, so the 28-byte case below is one short of the
    // head.
    const std::vector<u8> head = {1, 1, 0, 1, 0, 2, 3, 1, 4,   // the ring record
                                  1, 0, 9, 0,                  // central rings on
                                  2, 0, 0, 0, 3, 0, 0, 0,      // their first and second ports
                                  5, 6, 7, 8,                  // bytes 21 to 24
                                  0x00, 0x00, 0x00, 0xFF};     // ring port mask
    // One state byte per port follows the head; none, or one extra, gives a bad count.
    const std::vector<u8> states = {0, 1, 2, 1, 0, 0, 0, 2};
    CheckGets<TSessionRedundancyCRingGet, TPropertyRedundancyCRing>({
        {"settings and one state per port", Concat({head, states}), 0,
         [&](TDevice* d) {
             const auto* p = GetProperty<TPropertyRedundancyCRing>(d);
             EXPECT_EQ((std::vector<u32>{p->enabled, p->master, p->firstRingPort, p->secondRingPort,
                                         p->couplingMode, p->controlPort, p->couplingPort, p->homingMode,
                                         p->homingPort}),
                       (std::vector<u32>{1, 1, 0, 1, 0, 2, 3, 1, 4}));
             EXPECT_EQ(std::vector<u8>(p->centralRingEnabled, p->centralRingEnabled + 4),
                       (std::vector<u8>{1, 0, 1, 0}));
             EXPECT_EQ(std::vector<u32>(p->centralRingFirstPort, p->centralRingFirstPort + 4),
                       (std::vector<u32>{2, 0, 0, 0}));
             EXPECT_EQ(std::vector<u32>(p->centralRingSecondPort, p->centralRingSecondPort + 4),
                       (std::vector<u32>{3, 0, 0, 0}));
             // The value 5 in this byte reads as the flag 1.
             EXPECT_EQ(p->byte21Flag, 1);
             EXPECT_EQ((std::vector<u32>{p->byte22Value, p->byte23Value, p->byte24Value}),
                       (std::vector<u32>{6, 7, 8}));
             // The four mask bytes are read most significant first, so 00 00 00 FF gives 0xFF.
             EXPECT_EQ(p->ringPortMask, 0xFFu);
             EXPECT_EQ(p->entries, (std::vector<u32>{0, 1, 2, 1, 0, 0, 0, 2}));
         }},
        {"no port states", head, kStatusBadCount},
        {"a state too many", Concat({head, states, {0}}), kStatusBadCount},
        {"short", std::vector<u8>(28, 0), kStatusShortReply},
    });
}

TEST_F(RedundancyPortsTest, TarnspanGet)
{
    // Seventeen bytes: the root byte, the enable mask and the port mask as four bytes each, most
    // significant first, then eight states. Nine or sixteen bytes give a bad count.
    const std::vector<u8> states = {0, 1, 2, 3, 0, 1, 2, 3};
    CheckGets<TSessionRedundancyTarnspanGet, TPropertyRedundancyTarnspan>({
        {"root kept as received, masks big-endian", Concat({{2}, Be32Bytes(0x85), Be32Bytes(0), states}), 0,
         [&](TDevice* d) {
             const auto* p = GetProperty<TPropertyRedundancyTarnspan>(d);
             // The root byte 2 reads as kTarnspanRootBackup.
             EXPECT_EQ(p->root, kTarnspanRootBackup);
             EXPECT_EQ(p->portEnableMask, 0x85u);
             EXPECT_EQ(p->portMask, 0u); // every port takes part
             EXPECT_EQ(p->entries, (std::vector<u32>{0, 1, 2, 3, 0, 1, 2, 3}));
         }},
        {"no port states", Concat({{1}, Be32Bytes(1), Be32Bytes(1)}), kStatusBadCount},
        {"a state short", Concat({{1}, Be32Bytes(1), Be32Bytes(1), {0, 0, 0, 0, 0, 0, 0}}), kStatusBadCount},
    });
}

// The change sessions with a head and one row per port: their payload, the
// Get they start after the reply, and the refusal of a count that is not
// the model's port count (nothing sent, nothing reported).
TEST_F(RedundancyPortsTest, PerPortChanges)
{
    // start takes the row count to pass, so one case checks both the refusal of wrong counts and
    // the acceptance of kPorts.
    struct TCase {
        const char* name;
        std::function<bool(int ports)> start;
        std::vector<u8> payload; // with kPorts rows
        u16 readBack;
    };
    // Path cost 200000 is 0x00030D40, the first four bytes of each expected row below.
    const TRedundancyRstpPortRecord rstpPort{200000, 128, 2, 1, 0};
    const TCase cases[] = {
        {"RstpSet",
         [&](int n) {
             const std::vector<TRedundancyRstpPortRecord> rows(static_cast<std::size_t>(n), rstpPort);
             // Sent as enabled 1, priority 4096 as 0x10 0x00, then 20, 2 and 15.
             return StartWith<TSessionRedundancyRstpSet>(device, TRedundancyRstpRecord{1, 4096, 20, 2, 15},
                                                          rows.data(), n);
         },
         Concat({{1, 0x10, 0x00, 20, 2, 15}, Repeat({0x00, 0x03, 0x0D, 0x40, 128, 2, 1, 0}, kPorts)}),
         kCmdRedundancyRstpGet},
        {"RedundancyFastRecoverySet",
         [&](int n) {
             // Nine priorities, so the count kPorts + 1 still reads inside the vector. Only the
             // first n follow the active byte, so the payload stops before the trailing 5.
             const std::vector<u8> priorities = {1, 2, 0, 3, 0, 0, 8, 0, 5};
             return StartWith<TSessionRedundancyFastRecoverySet>(device, TRedundancyFastRecoveryRecord{1},
                                                                  priorities.data(), n);
         },
         {1, 1, 2, 0, 3, 0, 0, 8, 0}, kCmdRedundancyFastRecoveryGet},
        {"CRingSet",
         [&](int n) {
             // Nine ring bytes, four central-ring flags, four first ports and four second ports;
             // each goes out as one byte.
             TRedundancyCRingRecord r{{1, 0, 2, 3, 0, 0, 0, 0, 0}, {1, 0, 0, 1}, {4, 0, 0, 6}, {5, 0, 0, 7}};
             // It goes out between byte 21's flag 0 and bytes 23 and 24, which are both 0.
             r.byte22Value = 0x22;
             const u8 mask[4] = {0x01, 0x02, 0x03, 0x04}; // goes as given
             std::copy(mask, mask + 4, r.ringPortMask);
             const std::vector<u8> states(static_cast<std::size_t>(n), 0);
             return StartWith<TSessionRedundancyCRingSet>(device, r, states.data(), n);
         },
         Concat({{1, 0, 2, 3, 0, 0, 0, 0, 0, 1, 0, 0, 1, 4, 0, 0, 6, 5, 0, 0, 7, 0, 0x22, 0, 0, 1, 2, 3, 4},
                 std::vector<u8>(kPorts, 0)}),
         kCmdRedundancyCRingGet},
        {"TarnspanSet",
         [&](int n) {
             // Root 1, then enable mask 5 as four bytes most significant first (0, 0, 0, 5), then
             // the four-byte field as given.
             TRedundancyTarnspanRecord r{1, 5, {0, 0, 0, 9}};
             const std::vector<u8> states(static_cast<std::size_t>(n), 0);
             return StartWith<TSessionRedundancyTarnspanSet>(device, r, states.data(), n);
         },
         Concat({{1, 0, 0, 0, 5, 0, 0, 0, 9}, std::vector<u8>(kPorts, 0)}), kCmdRedundancyTarnspanGet},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        Forget();
        // Counts 0, 7 and 9 must each be refused before anything goes out.
        for (int wrong : {0, kPorts - 1, kPorts + 1})
            EXPECT_FALSE(c.start(wrong)) << wrong;
        EXPECT_TRUE(callback.sent.empty());
        ASSERT_TRUE(c.start(kPorts));
        // The Set's code is taken from the first datagram, because the case names only the
        // read-back Get.
        const u16 code = callback.sent.at(0).Command();
        EXPECT_EQ(SentPayload(), c.payload);
        // A four-byte zero reply with status 0 completes the Set; it reports and then sends the
        // Get named in readBack.
        Reply(code, 0, std::vector<u8>(4, 0));
        EXPECT_EQ(Reports(), (TReports{{code, 0}}));
        EXPECT_EQ(SentCommands(), (std::vector<u16>{code, c.readBack}));
        // Ends the read-back Get that is still waiting, so the next case starts with no live
        // sessions.
        DeleteAllLiveSessions();
    }
}

} // namespace
} // namespace VeskTest
