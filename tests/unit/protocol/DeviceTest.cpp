/*
 * Exercises the device registry through ProtocolFixture, which supplies MacOf for building
 * addresses from numbers, MakeDevice for ready-made devices, and a devices.events log of
 * notifications with kind, MAC and changed bits. Tests create devices with FindDevice, change them
 * through setters, and check that notifications fire only on real changes and arrive in MAC order.
 * Type-row accessors are checked against a record added with AddDeviceType.
 */
#include "tests/fixtures/ProtocolFixture.h"

namespace {

using namespace VeskTest;

class Devices : public ProtocolFixture {};

// Even when creation is asked for, the all-zero and all-ones MACs yield no device, no map entry
// and no event.
TEST_F(Devices, ZeroAndBroadcastMacsNeverNameADevice)
{
    EXPECT_EQ(FindDevice(MacOf(0), true), nullptr);
    EXPECT_EQ(FindDevice(MacOf(0xFFFFFFFFFFFF), true), nullptr);
    EXPECT_TRUE(GetDeviceMap().empty());
    EXPECT_TRUE(devices.events.empty());
}

// A new device starts at type row 0 with zero IP, flags and logout counter. Repeated lookups
// return the same pointer without a second added event.
TEST_F(Devices, FindCreatesOnceAndOnlyWhenAsked)
{
    EXPECT_EQ(FindDevice(MacOf(5), false), nullptr);
    TDevice* d = FindDevice(MacOf(5), true);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(FindDevice(MacOf(5), true), d);
    EXPECT_EQ(FindDevice(MacOf(5), false), d);
    EXPECT_EQ(devices.Count("added"), 1u);
    EXPECT_EQ(d->GetTypeIndex(), 0);
    EXPECT_EQ(d->GetIp(), 0u);
    EXPECT_EQ(d->GetFlags(), 0u);
    EXPECT_EQ(d->GetLogoutCounter(), 0u);
}

// Seven setter calls give only three events. Repeating an IP or name, setting type row 0 on a new
// device, clearing an unset flag and setting an already set flag change nothing. The flags event
// carries the bits that changed.
TEST_F(Devices, SettersNotifyOnlyOnRealChanges)
{
    TDevice* d = FindDevice(MacOf(7), true);
    devices.events.clear();
    d->SetIp(0x0A000001);
    d->SetIp(0x0A000001);
    d->SetTypeIndex(0);
    d->SetName("core-1");
    d->SetName("core-1");
    d->ClearFlags(kDeviceSipFlag);
    d->SetFlags(kDeviceSipFlag);
    d->SetFlags(kDeviceSipFlag);
    ASSERT_EQ(devices.events.size(), 3u);
    EXPECT_EQ(devices.events[0].kind, "ip");
    EXPECT_EQ(devices.events[1].kind, "name");
    EXPECT_EQ(devices.events[2].kind, "flags");
    EXPECT_EQ(devices.events[2].bits, kDeviceSipFlag);
}

// Logging in loads the counter from the auto-logout setting, even when the device is already
// logged in. No event is sent then, because the logged-in flag does not change. Logging out does
// change it and sends one flags event.
TEST_F(Devices, LoginReloadsTheCounterEvenWhenAlreadyLoggedIn)
{
    SetAutoLogoutSeconds(120);
    TDevice* d = FindDevice(MacOf(7), true);
    d->SetLoggedIn(true);
    EXPECT_EQ(d->GetLogoutCounter(), 120u);
    d->SetLogoutCounter(3);
    devices.events.clear();
    d->SetLoggedIn(true);
    EXPECT_EQ(d->GetLogoutCounter(), 120u);
    EXPECT_TRUE(devices.events.empty());
    d->SetLoggedIn(false);
    EXPECT_FALSE(d->IsLoggedIn());
    EXPECT_EQ(devices.Count("flags"), 1u);
}

// Both devices share 10.0.0.5. The one with MAC 0x10 wins although it was made second, so the
// lookup follows MAC order, not creation order.
TEST_F(Devices, FindByIpPrefersTheLowerMac)
{
    MakeDevice(0x20, 0, 0x0A000005);
    TDevice* low = MakeDevice(0x10, 0, 0x0A000005);
    EXPECT_EQ(FindDeviceByIp(0x0A000005), low);
    EXPECT_EQ(FindDeviceByIp(0x0A000006), nullptr);
}

// The devices are created as 0x30, 0x10, 0x20, yet the removal events come out in ascending order.
TEST_F(Devices, DeleteAllRemovesEveryDeviceInMacOrder)
{
    for (u64 mac : {0x30, 0x10, 0x20})
        FindDevice(MacOf(mac), true);
    devices.events.clear();
    DeleteAllDevices();
    EXPECT_TRUE(GetDeviceMap().empty());
    ASSERT_EQ(devices.events.size(), 3u);
    EXPECT_EQ(devices.events[0].mac, MacOf(0x10));
    EXPECT_EQ(devices.events[1].mac, MacOf(0x20));
    EXPECT_EQ(devices.events[2].mac, MacOf(0x30));
}

// The port and trunk count of 13 is the record's 10 ports plus 3, and the product ID is the row's
// ID in network byte order. Row 0 reports zero counts, the unknown name and product ID 0.
TEST_F(Devices, ModelAccessorsReadTheTypeRow)
{
    const TDeviceTypeRecord rec{"Test 10", 10, 3, 4, 5, 6, 7, 8, 4};
    const int row = AddDeviceType(&rec, {"T-10"});
    TDevice* d = MakeDevice(0x99, row, 0x0A000001);
    EXPECT_EQ(d->GetPortNum(), 10);
    EXPECT_EQ(d->GetPortAndTrunkNum(), 13);
    EXPECT_EQ(d->GetTrunkMemberNum(), 4);
    EXPECT_EQ(d->GetSmtpRecipientNum(), 5);
    EXPECT_EQ(d->GetSecureIpNum(), 6);
    EXPECT_EQ(d->GetSnmpCommunityNum(), 7);
    EXPECT_EQ(d->GetModelType(), 4);
    EXPECT_EQ(d->GetTypeName(), "Test 10");
    EXPECT_EQ(d->GetProductId(), HostToNet32(ProductIdOf("T-10")));

    TDevice* unknown = MakeDevice(0x98, 0, 0x0A000002);
    EXPECT_EQ(unknown->GetPortAndTrunkNum(), 0);
    EXPECT_EQ(unknown->GetTypeName(), kUnknownTypeName);
    EXPECT_EQ(unknown->GetProductId(), 0u);
}

// The text form is upper-case hex with colons. Ordering treats the first byte as most significant,
// so 00:FF:00:00:00:00 sorts below 01:00:00:00:00:00.
TEST(MacAddr, TextFormAndOrdering)
{
    const u8 bytes[6] = {0x0a, 0x1b, 0x2c, 0x3d, 0x4e, 0x5f};
    EXPECT_EQ(TMacAddr(bytes).ToString(), "0A:1B:2C:3D:4E:5F");
    EXPECT_TRUE(TMacAddr().IsZero());
    EXPECT_TRUE(MacOf(0xFFFFFFFFFFFF).IsBroadcast());
    EXPECT_LT(MacOf(0x00FF00000000), MacOf(0x010000000000));
    EXPECT_LT(MacOf(0x0100).Compare(MacOf(0x0200)), 0);
}

} // namespace
