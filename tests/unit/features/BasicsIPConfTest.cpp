/*
 * Runs the IP configuration sessions through the feature fixture. The Get stores the DHCP flag,
 * netmask, gateway and DNS servers but leaves the device address unchanged. The Set is broadcast,
 * addressed by the device's MAC and carrying a login digest, and it reads back from the address
 * the switch answers from. The card MAC Get sets or clears kDeviceLocalCardMac by comparing the
 * reported MAC with this computer's adapters, which TAdapterTables supplies through
 * SetNetworkTables until the test removes it again.
 */
#include "tests/unit/features/FeatureFixture.h"
#include "protocol/features/VeskBasicsIPConf.h"
#include "protocol/VeskCommands.h"
#include "protocol/VeskNetTables.h"

namespace VeskTest {
namespace {

using BasicsIPConfTest = FeatureFixture;

// This computer's adapters, as the card MAC check reads them.
class TAdapterTables : public TNetworkTables {
public:
    // Only ReadInterfaces has data: it appends the added adapters and then returns readError, so a
    // test can report a failed read even though rows were appended.
    int ReadRoutes(std::vector<TRouteRow>&) override { return kNetOk; }
    int ReadAddresses(std::vector<TAddressRow>&) override { return kNetOk; }
    int ReadInterfaces(std::vector<TInterfaceRow>& rows) override
    {
        rows.insert(rows.end(), interfaces.begin(), interfaces.end());
        return readError;
    }
    int ReadNeighbours(std::vector<TNeighbourRow>&) override { return kNetOk; }
    int DeleteNeighbour(const TNeighbourRow&) override { return kNetOk; }

    // physAddrLen comes from the byte count, so an 8-byte address is stored as 8 bytes long.
    void AddAdapter(std::initializer_list<u8> address)
    {
        TInterfaceRow row;
        row.physAddrLen = static_cast<u32>(address.size());
        std::copy(address.begin(), address.end(), row.physAddr);
        interfaces.push_back(row);
    }
    std::vector<TInterfaceRow> interfaces;
    int readError = kNetOk;
};

TEST_F(BasicsIPConfTest, NetGetStoresSettingsButNotTheAddress)
{
    Start<TSessionBasicsIPConfGet>();
    // The first byte 0x20 yields dhcp 1, and the reported address 0xC0A80063 is not applied, so
    // the device keeps 0x0A000001.
    Reply(kCmdBasicsIPConfGet, 0,
          Concat({{0x20}, Be32Bytes(0xC0A80063), Be32Bytes(0xFFFFFF00), Be32Bytes(0x0A000002), Be32Bytes(0x08080808),
                  Be32Bytes(0x08080404)}));
    const TPropertyBasicsIPConf* p = GetProperty<TPropertyBasicsIPConf>(device);
    EXPECT_EQ(p->valid, 1);
    EXPECT_EQ(p->dhcp, 1);
    EXPECT_EQ(p->netmask, 0xFFFFFF00u);
    EXPECT_EQ(p->gateway, 0x0A000002u);
    EXPECT_EQ(p->dns1, 0x08080808u);
    EXPECT_EQ(p->dns2, 0x08080404u);
    EXPECT_EQ(device->GetIp(), 0x0A000001u);
    EXPECT_EQ(ReportedCodes(), std::vector<u16>{kCmdBasicsIPConfGet});
}

TEST_F(BasicsIPConfTest, NetSetBroadcastsByMacWithDigestThenReadsBack)
{
    TBasicsIPConfRecord record;
    MakeLoginDigest("admin", "pw", record.digest);
    record.dhcp = 1; // the addresses still travel as given
    record.ip = 0xC0A80105;
    record.netmask = 0xFFFF0000;
    record.gateway = 0xC0A80101;
    record.dns1 = 0x01020304;
    record.dns2 = 0x05060708;
    auto* set = new TSessionBasicsIPConfSet();
    set->SetData(record);
    ASSERT_TRUE(TSession::Start(std::unique_ptr<TSession>(set), device, &wizard));

    ASSERT_EQ(callback.sent.size(), 1u);
    const TSentDatagram& d = callback.sent[0];
    // The datagram goes to the limited broadcast address, and the device's MAC at byte 6 selects
    // the target switch.
    EXPECT_EQ(d.ip, kLimitedBroadcast);
    // 49 bytes is a 12-byte header plus a 37-byte payload: a 16-byte digest, 1 DHCP byte and five
    // 4-byte addresses; the 16-bit field at offset 4 holds that 37.
    EXPECT_EQ(d.bytes.size(), 49u);
    EXPECT_EQ(d.Command(), kCmdBasicsIPConfSet);
    EXPECT_EQ(GetBE16(d.bytes.data() + 4), 37);
    EXPECT_EQ(TMacAddr(d.bytes.data() + 6), device->GetMac());
    EXPECT_EQ(SentPayload(), Concat({std::vector<u8>(record.digest, record.digest + 16), {1}, Be32Bytes(0xC0A80105),
                                     Be32Bytes(0xFFFF0000), Be32Bytes(0xC0A80101), Be32Bytes(0x01020304),
                                     Be32Bytes(0x05060708)}));

    // The switch answers from its new address; the read-back goes there.
    Deliver(0xC0A80105, MakeDatagram(kCmdBasicsIPConfSet, 0, device->GetMac(), {0, 0, 0, 0}));
    EXPECT_EQ(ReportedCodes(), std::vector<u16>{kCmdBasicsIPConfSet});
    ASSERT_EQ(callback.sent.size(), 2u);
    EXPECT_EQ(callback.sent[1].Command(), kCmdBasicsIPConfGet);
    EXPECT_EQ(callback.sent[1].ip, 0xC0A80105u);
}

TEST_F(BasicsIPConfTest, CardMacMarksTheDeviceWhenItIsOneOfOurAdapters)
{
    TAdapterTables tables;
    tables.AddAdapter({0x00, 0x0C, 0x29, 0x11, 0x22, 0x33});
    tables.AddAdapter({0x00, 0x0C, 0x29, 0x44, 0x55, 0x66, 0x77, 0x88}); // 8 bytes: never matches
    SetNetworkTables(&tables);
    struct TCase {
        const char* what;
        u16 status;
        std::vector<u8> mac;
        int readError;
        bool flag;
    };
    // The flag follows only the latest reply: a matching 6-byte MAC sets it, and a different MAC,
    // a nonzero status or a failed adapter read clears it; the status is reported unchanged.
    const TCase cases[] = {
        {"local adapter", 0, {0x00, 0x0C, 0x29, 0x11, 0x22, 0x33}, kNetOk, true},
        {"another MAC clears it", 0, {0x00, 0x0C, 0x29, 0x11, 0x22, 0x34}, kNetOk, false},
        {"local again", 0, {0x00, 0x0C, 0x29, 0x11, 0x22, 0x33}, kNetOk, true},
        {"device status clears it", 5, {0x00, 0x0C, 0x29, 0x11, 0x22, 0x33}, kNetOk, false},
        {"first 6 bytes of a longer address", 0, {0x00, 0x0C, 0x29, 0x44, 0x55, 0x66}, kNetOk, false},
        {"local again", 0, {0x00, 0x0C, 0x29, 0x11, 0x22, 0x33}, kNetOk, true},
        {"unreadable adapter list", 0, {0x00, 0x0C, 0x29, 0x11, 0x22, 0x33}, kNetFailed, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        Forget();
        tables.readError = c.readError;
        Start<TSessionBasicsCardMacGet>();
        Reply(kCmdBasicsCardMacGet, c.status, c.mac);
        EXPECT_EQ(device->TestFlags(kDeviceLocalCardMac), c.flag);
        ASSERT_EQ(ReportedCodes(), std::vector<u16>{kCmdBasicsCardMacGet});
        EXPECT_EQ(callback.reports[0].status, c.status);
        EXPECT_EQ(callback.reports[0].name, "CardMacGet");
    }
    // The tables are removed so that later tests do not read this local object after it is
    // destroyed.
    SetNetworkTables(nullptr);
}

} // namespace
} // namespace VeskTest
