/*
 * Tests the device-type table: how product IDs come from ID strings, which row an ID maps to, and
 * which records and rows are refused. Row 0 holds the unknown type, and lookups that miss fall
 * back to it.
 */
#include "tests/fixtures/ProtocolFixture.h"

namespace {

using namespace VeskTest;

class DeviceTypes : public ProtocolFixture {};

// Read little-endian, the first digest bytes 90 01 50 98 of "abc" give 0x98500190, and the row
// reports that value in network byte order. An unregistered ID maps to row 0.
TEST_F(DeviceTypes, ProductIdIsTheLittleEndianHeadOfTheDigest)
{
    EXPECT_EQ(ProductIdOf("abc"), 0x98500190u);
    const TDeviceTypeRecord rec{"Abc", 8, 0, 0, 0, 0, 0, 0, 0};
    const int row = AddDeviceType(&rec, {"abc"});
    EXPECT_EQ(FindTypeByProductId(0x98500190), row);
    EXPECT_EQ(GetTypeProductId(row), HostToNet32(0x98500190));
    EXPECT_EQ(FindTypeByProductId(0x12345678), 0);
}

// IDs that differ only in case are distinct, so A keeps both. B's repeat of same-id is dropped,
// which leaves B with no IDs and product ID 0.
TEST_F(DeviceTypes, FirstRegistrationOfAnIdWins)
{
    const TDeviceTypeRecord a{"A", 8, 0, 0, 0, 0, 0, 0, 0};
    const TDeviceTypeRecord b{"B", 16, 0, 0, 0, 0, 0, 0, 0};
    const int rowA = AddDeviceType(&a, {"Same-ID", "same-id"});
    const int rowB = AddDeviceType(&b, {"same-id"});
    EXPECT_EQ(GetTypes()[static_cast<std::size_t>(rowA)].ids.size(), 2u);
    EXPECT_TRUE(GetTypes()[static_cast<std::size_t>(rowB)].ids.empty());
    EXPECT_EQ(FindTypeByProductId(ProductIdOf("same-id")), rowA);
    EXPECT_EQ(FindTypeByProductId(ProductIdOf("Same-ID")), rowA);
    EXPECT_EQ(GetTypeProductId(rowB), 0u);
}

// A null record or a null name gives -1, while an empty name is accepted at row 1. Row 0 and rows
// outside the table take no IDs.
TEST_F(DeviceTypes, RefusedRecordsAndRows)
{
    EXPECT_EQ(AddDeviceType(nullptr, {"x"}), -1);
    const TDeviceTypeRecord noName{nullptr, 8, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(AddDeviceType(&noName, {"x"}), -1);
    const TDeviceTypeRecord emptyName{"", 8, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(AddDeviceType(&emptyName, {}), 1);
    EXPECT_FALSE(AddProductId(0, "row zero takes no ids"));
    EXPECT_FALSE(AddProductId(99, "beyond the table"));
    EXPECT_FALSE(AddProductId(-1, "below the table"));
}

// Registering the unknown type twice still leaves one row, and a name lookup past the table reads
// row 0.
TEST_F(DeviceTypes, UnknownTypeIsRegisteredOnce)
{
    RegisterUnknownType();
    RegisterUnknownType();
    ASSERT_EQ(GetTypeCount(), 1);
    EXPECT_EQ(GetTypeName(0), kUnknownTypeName);
    EXPECT_EQ(GetTypePortNum(0), 0);
    EXPECT_EQ(GetTypeName(42), kUnknownTypeName); // out of range reads as row 0
}

} // namespace
