// QoS in the first and second forms and the third-form CoS map: layouts and
// validation codes.
#include "tests/unit/features/SwitchingFixture.h"
#include "protocol/features/VeskQos2.h"

namespace VeskTest {
namespace {

using QosFeaturesTest = SwitchingFixture;

// Takes the bytes by value and returns the copy with one byte replaced. at() throws rather than
// writing past the end on a bad index.
std::vector<u8> With(std::vector<u8> bytes, std::size_t at, u8 value)
{
    bytes.at(at) = value;
    return bytes;
}

// The fixture's model has 8 ports.
TEST_F(QosFeaturesTest, FirstFormChecks)
{
    // The first form is two bytes, scheduling then priority type. Scheduling 2 is reported as
    // kStatusBadCount and priority type 6 as kStatusBadValue, while 1, 5 is stored.
    CheckReads<TSessionQosGet, TPropertyQos>({{"scheduling 2", {2, 0}, kStatusBadCount},
                                              {"priority type 6", {1, 6}, kStatusBadValue},
                                              {"strict, ToS first", {1, 5}, kStatusOk}});
    EXPECT_EQ(GetProperty<TPropertyQos>(device)->priorityType, 5u);

    // Sixteen bytes: an 8-byte priority map with values 0 to 3, then one priority per port, 0 to
    // 7, for the fixture's 8 ports.
    const std::vector<u8> cos = Concat({{0, 1, 2, 3, 3, 2, 1, 0}, {7, 6, 5, 4, 3, 2, 1, 0}});
    // The lengths are judged ahead of the map values. An 8-byte reply gives kStatusBadOther, and
    // so does 17 bytes that also holds a bad map byte. A map byte of 4 gives kStatusBadCount and a
    // port byte of 8 gives kStatusBadValue.
    CheckReads<TSessionQosCosGet, TPropertyQosCos>({{"map only", std::vector<u8>(8, 0), kStatusBadOther},
         {"map byte 3 is 4", With(cos, 3, 4), kStatusBadCount},
         {"port byte 8", With(cos, 15, 8), kStatusBadValue},
         {"one port byte too many and a bad map byte", Concat({With(cos, 0, 9), {0}}), kStatusBadOther},
         {"good", cos, kStatusOk}});
    // Port priorities are stored widened to u32.
    EXPECT_EQ(GetProperty<TPropertyQosCos>(device)->priorityMap[3], 3u);
    EXPECT_EQ(GetProperty<TPropertyQosCos>(device)->portPriorities,
              (std::vector<u32>{7, 6, 5, 4, 3, 2, 1, 0}));

    // Per-port queues are one byte per port with values 0 to 3; a reply of 7 bytes for 8 ports
    // gets kStatusBadValue.
    const std::vector<u8> queues{0, 1, 2, 3, 3, 2, 1, 0};
    CheckReads<TSessionQosPortGet, TPropertyQosPort>({{"queue 4", With(queues, 2, 4), kStatusBadCount},
                                                      {"one byte short", {0, 1, 2, 3, 3, 2, 1}, kStatusBadValue},
                                                      {"good", queues, kStatusOk}});
    // The ToS table is 64 bytes, each 0 to 3.
    CheckReads<TSessionQosTosGet, TPropertyQosTos>({{"byte 63 is 4", With(std::vector<u8>(64, 3), 63, 4), kStatusBadCount},
                                                    {"all 3", std::vector<u8>(64, 3), kStatusOk}});
}

TEST_F(QosFeaturesTest, SecondFormChecks)
{
    // Mode 4 is the highest accepted. The three bytes after it are not checked, so 9s pass.
    CheckReads<TSessionQos2Get, TPropertyQos2>({{"mode 5", {5, 0, 0, 0}, kStatusBadValue},
                                                {"mode 4", {4, 9, 9, 9}, kStatusOk}});
    CheckReads<TSessionQos2CosGet, TPropertyQos2Cos>({{"queue 4", With(std::vector<u8>(8, 3), 7, 4), kStatusBadCount},
                                                      {"all 3", std::vector<u8>(8, 3), kStatusOk}});
    // Per-port values may reach 8, and nine bytes for 8 ports gives kStatusBadValue.
    CheckReads<TSessionQos2PortGet, TPropertyQos2Port>({{"a 9", With(std::vector<u8>(8, 8), 0, 9), kStatusBadCount},
                                                        {"nine ports", std::vector<u8>(9, 0), kStatusBadValue},
                                                        {"all 8", std::vector<u8>(8, 8), kStatusOk}});
    // Second-form ToS entries go up to 7.
    CheckReads<TSessionQos2TosGet, TPropertyQos2Tos>({{"byte 0 is 8", With(std::vector<u8>(64, 7), 0, 8), kStatusBadCount},
                                                      {"all 7", std::vector<u8>(64, 7), kStatusOk}});
}

TEST_F(QosFeaturesTest, ThirdFormMapIsInvalidWhileARequestIsOut)
{
    EXPECT_EQ(Read<TSessionQos3CosGet>({0, 1, 2, 3, 0, 1, 2, 3, 9, 9, 9, 9}), kStatusOk);
    const TPropertyQos3Cos* p = GetProperty<TPropertyQos3Cos>(device);
    EXPECT_EQ(p->map[7], 3);
    Forget();
    // Starting a new Get clears valid at once, before any reply. A refused reply, with map byte 3
    // set to 4, leaves valid cleared and the stored map as it was.
    Start<TSessionQos3CosGet>();
    EXPECT_EQ(p->valid, 0);
    Reply(kCmdQosCosGet, 0, {0, 0, 0, 4, 0, 0, 0, 0});
    EXPECT_EQ(callback.reports.at(0).status, kStatusBadCount);
    EXPECT_EQ(p->valid, 0);
    EXPECT_EQ(p->map[3], 3); // a refused reply leaves the map as it was
}

TEST_F(QosFeaturesTest, SetsSendTheirBytes)
{
    // A device with 10 ports. The CoS Set holds data for 8 ports, so nothing is sent to it, while
    // the 8-port fixture device gets all 16 bytes.
    TDevice* tenPorts = OtherDevice(10, 0, 3);
    const u8 cos[16] = {0, 1, 2, 3, 0, 1, 2, 3, 7, 6, 5, 4, 3, 2, 1, 0};
    auto* cosSet = new TSessionQosCosSet();
    cosSet->SetData(cos, 8);
    EXPECT_FALSE(Sent(cosSet, tenPorts).has_value());
    EXPECT_TRUE(callback.sent.empty());
    auto* cosSet8 = new TSessionQosCosSet();
    cosSet8->SetData(cos, 8);
    EXPECT_EQ(Sent(cosSet8), std::vector<u8>(std::begin(cos), std::end(cos)));

    auto* thirdForm = new TSessionQos3CosSet();
    thirdForm->SetData({{0, 1, 2, 3, 3, 2, 1, 0}});
    // The third form sends only the 8-byte map, even to the ten-port device, and is answered under
    // kCmdQosCosSet.
    EXPECT_EQ(Sent(thirdForm, tenPorts), (std::vector<u8>{0, 1, 2, 3, 3, 2, 1, 0}));
    Reply(kCmdQosCosSet, 0, {0, 0, 0, 0});

    auto* portSet = new TSessionQos2PortSet();
    portSet->SetData(cos + 8, 8);
    EXPECT_EQ(Sent(portSet), std::vector<u8>(cos + 8, cos + 16));

    // The mode Set pads its record to 4 bytes. Its success starts the Get, and both report.
    auto* mode = new TSessionQos2Set();
    mode->SetData({4, {}});
    EXPECT_EQ(Sent(mode), (std::vector<u8>{4, 0, 0, 0}));
    Reply(kCmdQos2Set, 0, {0, 0, 0, 0});
    Reply(kCmdQos2Get, 0, {4, 0, 0, 0});
    EXPECT_EQ(ReportedCodes(), (std::vector<u16>{kCmdQos2Set, kCmdQos2Get}));

    auto* first = new TSessionQosSet();
    first->SetData({1, 5});
    EXPECT_EQ(Sent(first), (std::vector<u8>{1, 5}));
}

} // namespace
} // namespace VeskTest
