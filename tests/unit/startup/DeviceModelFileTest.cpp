/*
 * Tests for LoadDeviceModels, which parses a key=value text stream into a TStartupModels table and
 * also fills the type registry read back through GetTypeCount, GetTypeName and
 * FindTypeByProductId. Model builds one block of keys numbered by model index. Load parses a
 * string through an in-memory stream into the fixture's models member. Failure cases call
 * ResetProtocolState between loads so that each load starts from an empty registry.
 */
#include "app/startup/DeviceModelFile.h"

#include "tests/fixtures/ProtocolFixture.h"

#include <sstream>

namespace {

using namespace VeskTest;

// Only the first match is replaced. `from` must occur in `text`, because a failed find gives npos
// and replace then throws std::out_of_range.
std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    text.replace(text.find(from), from.size(), to);
    return text;
}

// Appends i to every key. For example, Model(5, "extra") yields lines such as "PortNum5=8",
// "Type5=5" and "ID5=extra". skipKey drops the line for that one key, so tests can check how a
// missing entry is handled.
std::string Model(int i, const std::string& id, const std::string& skipKey = "")
{
    const std::string n = std::to_string(i);
    std::string text;
    const std::pair<const char*, std::string> keys[] = {
        {"Name", "Model " + n}, {"PortNum", "8"},       {"TrunkGroupNum", "2"}, {"TrunkMemberNum", "4"},
        {"SmtpRecipientNum", "3"}, {"SecureIpNum", "10"}, {"SnmpCommunityNum", "4"}, {"TagVidNum", "64"},
        {"Banner", "1"},       {"Type", std::to_string(i)}, {"ID", id}};
    for (const auto& [key, value] : keys)
        if (skipKey != key)
            text += key + n + "=" + value + "\n";
    return text;
}

class DeviceModelFile : public ProtocolFixture {
protected:
    bool Load(const std::string& text)
    {
        std::istringstream in(text);
        return LoadDeviceModels(in, models);
    }
    TStartupModels models;
};

TEST_F(DeviceModelFile, ModelsEnterTheTableInFileOrder)
{
    // devicenum=2 limits the table to blocks 0 and 1, so the block numbered 5 is ignored. The
    // "\r\n" ending shows that a carriage return before the newline is accepted.
    ASSERT_TRUE(Load("devicenum=2\r\n" + Model(0, "AbC") + Model(1, "abc2") + Model(5, "extra")));
    ASSERT_EQ(models.models.size(), 2u);
    EXPECT_EQ(models.models[0].typeRow, 1);
    EXPECT_EQ(models.models[1].typeRow, 2);
    EXPECT_EQ(models.models[0].banner, 1);
    // The two loaded models take rows 1 and 2, so a count of 3 includes a row 0 that is not loaded
    // from the file.
    EXPECT_EQ(GetTypeCount(), 3);
    EXPECT_EQ(GetTypeName(1), "Model 0");
    EXPECT_EQ(GetTypeModelType(2), 1);
    EXPECT_EQ(GetTypes()[1].ids.size(), 2u); // as written and lower case
    EXPECT_EQ(GetTypes()[2].ids.size(), 1u); // already lower case
    // "AbC" was also stored in lower case, so a lookup by "abc" finds row 1.
    EXPECT_EQ(FindTypeByProductId(ProductIdOf("abc")), 1);
}

TEST_F(DeviceModelFile, KeysMatchWithoutRegardToCaseAndTheFirstLineWins)
{
    // "DEVICENUM" and "portnum0" still match their keys. portnum0=12 comes before Model's
    // PortNum0=8, so the earlier value is the one kept.
    ASSERT_TRUE(Load("DEVICENUM=1\nportnum0=12\n" + Model(0, "x")));
    EXPECT_EQ(GetTypePortNum(1), 12);
}

TEST_F(DeviceModelFile, MissingTextsAreEmptyButMissingNumbersFail)
{
    ASSERT_TRUE(Load("devicenum=1\n" + Model(0, "x", "Name")));
    EXPECT_EQ(GetTypeName(1), "");

    struct Case {
        const char* what;
        std::string text;
    };
    const Case failures[] = {
        {"no devicenum", Model(0, "x")},
        {"devicenum not a number", "devicenum=two\n" + Model(0, "x")},
        {"second model lacks PortNum", "devicenum=2\n" + Model(0, "x") + Model(1, "y", "PortNum")},
        {"number with trailing text", "devicenum=1\n" + Replaced(Model(0, "x"), "PortNum0=8", "PortNum0=8x")},
        {"number out of range", "devicenum=99999999999\n"},
    };
    for (const Case& c : failures) {
        SCOPED_TRACE(c.what);
        // Clears registry entries left by the previous case, so each failure comes only from its
        // own text.
        ResetProtocolState();
        EXPECT_FALSE(Load(c.text));
    }
}

TEST_F(DeviceModelFile, NoModelsAndMissingFile)
{
    ASSERT_TRUE(Load("devicenum=0\n"));
    EXPECT_TRUE(models.models.empty());
    // A negative count loads as no models, and a line without '=' or with an empty key does not
    // cause a failure.
    ASSERT_TRUE(Load("devicenum=-3\ngarbage line without equals\n=\n"));
    EXPECT_FALSE(LoadDeviceModelFile("/nonexistent/devices.dev", models));
}

} // namespace
