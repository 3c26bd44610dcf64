/*
 * Runs the DHCP feature sessions through the feature fixture: each test starts a session, feeds it
 * device replies with Reply, and checks the stored property, the reported status and the datagrams
 * sent. It covers the server settings get and set, the paged client lease table, and the per-port
 * address bindings, whose length must match the model's 8 ports. Table cases call Forget before
 * each run, and the port-binding cases depend on their order, because a refused reply leaves the
 * rows of an earlier accepted one in place.
 */
#include "tests/unit/features/FeatureFixture.h"
#include "protocol/features/VeskBasicsDhcp.h"

namespace VeskTest {
namespace {

// One lease record is 18 bytes, all big-endian: a 4-byte address, a 6-byte client id ending in the
// address's low byte, then the type (2 bytes), the status (2 bytes) and the lease (4 bytes).
std::vector<u8> Lease(u32 address, u16 type, u16 status, u32 lease)
{
    return Concat({Be32Bytes(address), {0x00, 0x1B, 0x21, 0x00, 0x00, u8(address)}, Be16Bytes(type),
                   Be16Bytes(status), Be32Bytes(lease)});
}

// A page is 4 leading zero bytes followed by rows records with consecutive addresses from first,
// each of type 2, status 3 and lease 86400.
std::vector<u8> LeasePage(std::size_t rows, u32 first = 0xC0A80A00)
{
    std::vector<u8> page(4, 0);
    for (std::size_t i = 0; i < rows; ++i) {
        const std::vector<u8> r = Lease(first + static_cast<u32>(i), 2, 3, 86400);
        page.insert(page.end(), r.begin(), r.end());
    }
    return page;
}

using BasicsDhcpTest = FeatureFixture;

TEST_F(BasicsDhcpTest, SettingsRoundTrip)
{
    // The 25 bytes are the server flag byte, then start, end, netmask, gateway, DNS and lease time
    // as 32-bit values, in the same order as the fields passed to SetData.
    const std::vector<u8> wire = Concat({{1}, Be32Bytes(0xC0A80A64), Be32Bytes(0xC0A80AC8), Be32Bytes(0xFFFFFF00),
                                         Be32Bytes(0xC0A80A01), Be32Bytes(0x08080808), Be32Bytes(3600)});
    Start<TSessionBasicsDhcpGet>();
    Reply(kCmdBasicsDhcpGet, 0, wire);
    const TPropertyBasicsDhcp* p = GetProperty<TPropertyBasicsDhcp>(device);
    EXPECT_EQ(p->valid, 1);
    EXPECT_EQ(p->server, 1);
    EXPECT_EQ(p->startAddress, 0xC0A80A64u);
    EXPECT_EQ(p->endAddress, 0xC0A80AC8u);
    EXPECT_EQ(p->leaseTime, 3600u);

    auto* set = new TSessionBasicsDhcpSet();
    set->SetData({1, p->startAddress, p->endAddress, p->netmask, p->gateway, p->dns, p->leaseTime});
    ASSERT_TRUE(TSession::Start(std::unique_ptr<TSession>(set), device, nullptr));
    // Datagram 1, the Set, carries exactly the bytes the Get received, so the layout survives a
    // full round trip.
    EXPECT_EQ(SentPayload(1), wire);
    Reply(kCmdBasicsDhcpSet, 0, {0, 0, 0, 0});
    EXPECT_EQ(SentCommands().back(), kCmdBasicsDhcpGet);
}

TEST_F(BasicsDhcpTest, ClientEntryPages)
{
    struct TCase {
        const char* what;
        std::vector<std::vector<u8>> pages;
        u16 reported;
        std::size_t rows;
    };
    std::vector<u8> tail = LeasePage(3);
    tail.insert(tail.end(), 5, 0xAB);
    std::vector<u8> typeFour = LeasePage(1);
    const std::vector<u8> edge = Lease(0x0A000009, 4, 3, 0xFFFFFFFF);
    typeFour.insert(typeFour.end(), edge.begin(), edge.end());
    std::vector<u8> typeFive = LeasePage(1);
    const std::vector<u8> bad = Lease(0x0A000009, 5, 0, 1);
    typeFive.insert(typeFive.end(), bad.begin(), bad.end());
    std::vector<u8> statusFour = LeasePage(0);
    const std::vector<u8> bad2 = Lease(0x0A000009, 0, 4, 1);
    statusFour.insert(statusFour.end(), bad2.begin(), bad2.end());
    // A page of 32 rows asks for another page and a shorter page ends the read (32 + 5 = 37 rows);
    // trailing bytes shorter than a record are ignored; type 5 or status 4 refuses the whole
    // table, including earlier full pages.
    const TCase cases[] = {
        {"one full page then an empty one", {LeasePage(32), LeasePage(0)}, kStatusOk, 32},
        {"two pages", {LeasePage(32), LeasePage(5, 0xC0A80B00)}, kStatusOk, 37},
        {"bytes after the last record", {tail}, kStatusOk, 3},
        {"type 4 status 3 accepted", {typeFour}, kStatusOk, 2},
        {"type 5 refused", {LeasePage(32), typeFive}, kStatusBadCount, 0},
        {"status 4 refused", {statusFour}, kStatusBadCount, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        Forget();
        Start<TSessionBasicsDhcpEntry>();
        for (std::size_t i = 0; i < c.pages.size(); ++i) {
            // A report is expected only after the final page, so each case ends with exactly one.
            EXPECT_TRUE(callback.reports.empty()); // nothing before the last page
            Reply(kCmdBasicsDhcpEntry, 0, c.pages[i]);
        }
        const TPropertyBasicsDhcpEntry* p = GetProperty<TPropertyBasicsDhcpEntry>(device);
        ASSERT_EQ(ReportedCodes(), std::vector<u16>{kCmdBasicsDhcpEntry});
        EXPECT_EQ(callback.reports[0].status, c.reported);
        EXPECT_EQ(p->entries.size(), c.rows);
        EXPECT_EQ(p->valid, c.reported == kStatusOk ? 1 : 0);
        EXPECT_EQ(GetLiveSessionCount(), 0u);
    }
}

TEST_F(BasicsDhcpTest, ClientEntryFields)
{
    Start<TSessionBasicsDhcpEntry>();
    // The four leading page bytes are not read as data; here they are 9s and the single record
    // still parses.
    Reply(kCmdBasicsDhcpEntry, 0, Concat({{9, 9, 9, 9}, Lease(0xC0A80A07, 4, 3, 0xFFFFFFFE)}));
    const auto& rows = GetProperty<TPropertyBasicsDhcpEntry>(device)->entries;
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].address, 0xC0A80A07u);
    EXPECT_EQ(rows[0].clientId.ToString(), "00:1B:21:00:00:07");
    EXPECT_EQ(rows[0].type, 4u);
    EXPECT_EQ(rows[0].status, 3u);
    // The lease is stored as the raw 32-bit value, so 0xFFFFFFFE reads back as -2 when cast to
    // signed.
    EXPECT_EQ(static_cast<i32>(rows[0].lease), -2);
}

TEST_F(BasicsDhcpTest, PortBindingsMustMatchThePortCount)
{
    struct TCase {
        std::size_t bytes;
        u16 reported;
    };
    // The model has 8 ports.
    for (const TCase& c : {TCase{32, kStatusOk}, TCase{3, kStatusBadCount}, TCase{36, kStatusBadCount},
                           TCase{28, kStatusBadCount}}) {
        SCOPED_TRACE(c.bytes);
        Forget();
        Start<TSessionBasicsDhcpPortIpGet>();
        std::vector<u8> reply;
        for (std::size_t i = 0; i < c.bytes / 4; ++i) {
            const std::vector<u8> a = Be32Bytes(0xC0A80100u + static_cast<u32>(i));
            reply.insert(reply.end(), a.begin(), a.end());
        }
        // For the 3-byte case no whole address fits, so the reply is three zero bytes.
        reply.resize(c.bytes, 0);
        Reply(kCmdBasicsDhcpPortIpGet, 0, reply);
        const TPropertyBasicsDhcpPortIp* p = GetProperty<TPropertyBasicsDhcpPortIp>(device);
        EXPECT_EQ(callback.reports.at(0).status, c.reported);
        EXPECT_EQ(p->valid, c.reported == kStatusOk ? 1 : 0);
        ASSERT_EQ(p->entries.size(), 8u); // a refused reply keeps the old rows
        // The rows loaded by the first 32-byte case survive every refused reply and Forget, so
        // that case must stay first.
        EXPECT_EQ(p->entries[7], 0xC0A80107u);
    }
}

TEST_F(BasicsDhcpTest, PortBindingSetNeedsOneAddressPerPort)
{
    std::vector<u32> addresses(8);
    for (u32 i = 0; i < 8; ++i)
        addresses[i] = 0xC0A80100 + i;
    // A row count other than 8 makes Start fail before anything is sent.
    for (int count : {0, 7, 9}) {
        SCOPED_TRACE(count);
        std::vector<u32> rows(static_cast<std::size_t>(count), 1);
        auto* set = new TSessionBasicsDhcpPortIpSet();
        set->SetData(rows.data(), count);
        EXPECT_FALSE(TSession::Start(std::unique_ptr<TSession>(set), device, nullptr));
    }
    EXPECT_TRUE(callback.sent.empty());
    auto* set = new TSessionBasicsDhcpPortIpSet();
    set->SetData(addresses.data(), 8);
    ASSERT_TRUE(TSession::Start(std::unique_ptr<TSession>(set), device, nullptr));
    ASSERT_EQ(callback.sent.size(), 1u);
    // The 44-byte datagram is a 12-byte header plus the 32-byte payload of eight addresses.
    EXPECT_EQ(callback.sent[0].bytes.size(), 44u);
    EXPECT_EQ(SentPayload().size(), 32u);
    // Offset 28 holds the eighth address, 0xC0A80107.
    EXPECT_EQ(GetBE32(SentPayload().data() + 28), 0xC0A80107u);
    Reply(kCmdBasicsDhcpPortIpSet, 0, {0, 0, 0, 0});
    // A successful Set triggers a read-back of the bindings, but only the Set has been reported so
    // far.
    EXPECT_EQ(SentCommands().back(), kCmdBasicsDhcpPortIpGet);
    EXPECT_EQ(ReportedCodes(), std::vector<u16>{kCmdBasicsDhcpPortIpSet});
}

} // namespace
} // namespace VeskTest
