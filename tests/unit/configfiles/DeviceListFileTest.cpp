// The device list file: its text form, the MAC and Type readers, the bad
// entries that make a file load nothing, and the Find reply that stands for
// each entry.
#include "app/files/DeviceListFile.h"

#include "tests/fixtures/FakeSessionCallback.h"
#include "tests/fixtures/ProtocolFixture.h"

#include "protocol/VeskAddress.h"
#include "protocol/VeskDeviceType.h"

#include <gtest/gtest.h>

namespace {

using namespace ConfigFile;
using Vesk::u8;

Vesk::TMacAddr Mac(Vesk::u64 value) { return VeskTest::MacOf(value); }

// ListOf wraps each attribute string in a self-closing Device element under Config/Devices, and
// ListOf({}) gives an empty Devices element.
QByteArray ListOf(const std::vector<QByteArray>& devices)
{
    QByteArray out = "<Config><Devices>";
    for (const QByteArray& d : devices)
        out += "<Device " + d + "/>";
    return out + "</Devices></Config>";
}

QByteArray Device(int n, const char* mac = nullptr, const char* type = "1")
{
    const QByteArray macText =
        mac ? QByteArray(mac) : QByteArray("02:00:00:00:00:") + QByteArray::number(n, 16).rightJustified(2, '0');
    return "MacAddr=\"" + macText + "\" Type=\"" + type + "\" Address=\"10.0.0." + QByteArray::number(n) + "\"";
}

TEST(DeviceListFile, ModelIdTravelsReversedAndComesBackAsTheFindReplyCarriesIt)
{
    VeskTest::ResetProtocolState();
    const Vesk::TDeviceTypeRecord rec{"ModelAbc", 8, 2, 4, 4, 10, 4, 64, 0};
    const int row = Vesk::AddDeviceType(&rec, {"abc"}); // product id 0x98500190
    Vesk::TDevice* device = Vesk::FindDevice(Mac(0x0200000001AB), true);
    device->SetTypeIndex(row);
    device->SetIp(Vesk::StringToIp("192.168.7.9"));

    const TDeviceEntry entry = EntryOf(*device);
    // The entry holds the product id with its bytes reversed, as a signed 32-bit number, which is
    // why the file carries a negative Type.
    EXPECT_EQ(entry.type, -1878962024); // 0x90015098: the top bit is set
    const QByteArray text = WriteDeviceList({entry});
    // The written MAC uses uppercase hex and the Type is written in decimal with its sign.
    EXPECT_TRUE(text.contains("<Device MacAddr=\"02:00:00:00:01:AB\" Type=\"-1878962024\" Address=\"192.168.7.9\"/>"))
        << text.constData();

    const TDeviceListRead read = ReadDeviceList(text);
    ASSERT_TRUE(read.loaded);
    ASSERT_EQ(read.entries.size(), 1u);
    const std::vector<u8> reply = FindReplyOf(read.entries[0]);
    const std::vector<u8> expected = {0,    0,    0,    0,    0,    8,    0x02, 0, 0,   0,
                                      0x01, 0xAB, 0x98, 0x50, 0x01, 0x90, 9,    7, 168, 192};
    EXPECT_EQ(reply, expected);
    // Looking up the product id from the rebuilt reply gives back the row registered above, so a
    // device loaded from the file resolves to its model.
    EXPECT_EQ(Vesk::FindTypeByProductId(Vesk::GetBE32(reply.data() + 12)), row);
    // The reset keeps the added type and device from reaching later tests.
    VeskTest::ResetProtocolState();
}

TEST(DeviceListFile, MacTextForms)
{
    const struct {
        const char* text;
        bool ok;
        Vesk::u64 value;
    } cases[] = {
        {"02:00:00:00:01:0A", true, 0x02000000010A},
        {"02:00:00:00:01:0a", true, 0x02000000010A},
        {"2:0:0:0:1:a", true, 0x02000000010A},
        {" 02: 00:00:00:01:0A", true, 0x02000000010A},
        {"02:00:00:00:01:0A and more", true, 0x02000000010A},
        {"02:00:00:00:01:0ABC", true, 0x02000000010A}, // two digits per field at most
        {"02:00:00:00:01", false, 0},
        {"02-00-00-00-01-0A", false, 0},
        {"02:00:00:00:01:", false, 0},
        {"02:0G:00:00:01:0A", false, 0},
        {"", false, 0},
    };
    // The cases show six colon-separated hex fields of one or two digits each, in either case,
    // with spaces allowed before a field and anything after the sixth field's digits ignored; a
    // dash separator, a non-hex digit or a missing field fails.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Vesk::TMacAddr mac;
        EXPECT_EQ(ParseMacText(c.text, mac), c.ok);
        if (c.ok) {
            EXPECT_EQ(mac, Mac(c.value));
        }
    }
}

// A file loads whole or not at all: one bad entry, wherever it stands,
// gives no entries (the first bad one is the one reported).
TEST(DeviceListFile, ABadEntryAnywhereLoadsNoEntry)
{
    // "Type checked before MAC" shows that when one entry has both values bad, BadType is
    // reported; "first bad entry reported" shows that an earlier bad MAC wins over a later bad
    // Type.
    const struct {
        const char* name;
        QByteArray file;
        std::size_t entries;
        TDeviceListStop stop;
        QString badType;
    } cases[] = {
        {"all good, any element names",
         "<Anything><Devices><Device " + Device(1) + "/><Other " + Device(2) + "/></Devices></Anything>",
         2,
         TDeviceListStop::None,
         {}},
        {"first MAC bad", ListOf({Device(1, "02:00"), Device(2), Device(3)}), 0, TDeviceListStop::BadMac, {}},
        {"fifth MAC bad",
         ListOf({Device(1), Device(2), Device(3), Device(4), Device(5, "02:00"), Device(6)}),
         0,
         TDeviceListStop::BadMac,
         {}},
        {"last MAC bad",
         ListOf({Device(1), Device(2), Device(3, "02-00-00-00-00-03")}),
         0,
         TDeviceListStop::BadMac,
         {}},
        {"MAC missing",
         ListOf({Device(1), "Type=\"1\" Address=\"10.0.0.2\"", Device(3)}),
         0,
         TDeviceListStop::BadMac,
         {}},
        {"Type not a number", ListOf({Device(1), Device(2), Device(3, nullptr, "12ab"), Device(4)}), 0,
         TDeviceListStop::BadType, "12ab"},
        {"thirteenth Type abc",
         ListOf({Device(1), Device(2), Device(3), Device(4), Device(5), Device(6), Device(7), Device(8), Device(9),
                 Device(10), Device(11), Device(12), Device(13, nullptr, "abc")}),
         0, TDeviceListStop::BadType, "abc"},
        {"Type beyond 32 bits", ListOf({Device(1, nullptr, "4294967296")}), 0, TDeviceListStop::BadType, "4294967296"},
        {"Type missing", ListOf({Device(1), "MacAddr=\"02:00:00:00:00:02\" Address=\"10.0.0.2\""}), 0,
         TDeviceListStop::BadType, ""},
        {"Type checked before MAC", ListOf({Device(1, "bad", "x")}), 0, TDeviceListStop::BadType, "x"},
        {"first bad entry reported",
         ListOf({Device(1), Device(2, "bad"), Device(3, nullptr, "y")}),
         0,
         TDeviceListStop::BadMac,
         {}},
        {"no Devices", "<Config><Other/></Config>", 0, TDeviceListStop::None, {}},
        {"empty Devices", ListOf({}), 0, TDeviceListStop::None, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TDeviceListRead read = ReadDeviceList(c.file);
        // loaded stays true in every case, so a bad entry empties the list without marking the
        // document unreadable; stop and badType say why.
        EXPECT_TRUE(read.loaded);
        EXPECT_EQ(read.entries.size(), c.entries);
        EXPECT_EQ(read.stop, c.stop);
        // badType holds the Type text exactly as written, and it is empty when the attribute is
        // missing.
        EXPECT_EQ(read.badType, c.badType);
    }
}

TEST(DeviceListFile, EntryWithoutAReadableAddressIsLeftOut)
{
    // Unlike a bad MAC or Type, a missing or unreadable Address only drops that entry and counts
    // it in skipped, and a negative Type such as -5 is kept as it is.
    const TDeviceListRead read = ReadDeviceList(ListOf({
        "MacAddr=\"02:00:00:00:00:01\" Type=\"1\"",
        "MacAddr=\"02:00:00:00:00:02\" Type=\"1\" Address=\"not an address\"",
        "MacAddr=\"02:00:00:00:00:03\" Type=\"-5\" Address=\"10.1.2.3\"",
    }));
    ASSERT_EQ(read.entries.size(), 1u);
    EXPECT_EQ(read.skipped, 2);
    EXPECT_EQ(read.entries[0].mac, Mac(0x020000000003));
    EXPECT_EQ(read.entries[0].type, -5);
    EXPECT_EQ(read.entries[0].address, Vesk::StringToIp("10.1.2.3"));
}

} // namespace
