// The discovery filter file: what is written, what a load keeps, replaces
// or skips.
#include "app/files/FilterFile.h"

#include "tests/fixtures/FakeSessionCallback.h"
#include "tests/fixtures/ProtocolFixture.h"

#include "protocol/VeskDeviceType.h"

#include <gtest/gtest.h>

namespace {

using namespace ConfigFile;
using Vesk::u32;

u32 Ip(const char* text) { return Vesk::StringToIp(text); }

// These settings serve both as data to save and as the current values that a load falls back on;
// the second local subnet has the host mask 255.255.255.255.
Filter::TFilterSettings Sample()
{
    Filter::TFilterSettings s;
    s.method = Filter::kMethodLocalSubnet;
    s.address = Ip("192.168.1.20");
    s.mask = Ip("255.255.255.0");
    s.begin = Ip("192.168.1.0");
    s.end = Ip("192.168.1.255");
    s.unicast = {{Ip("10.0.0.5"), 0xFFFFFFFFu}, {Ip("10.0.0.9"), 0xFFFFFFFFu}};
    s.localSubnets = {{Ip("192.168.1.20"), Ip("255.255.255.0")}, {Ip("172.16.0.1"), 0xFFFFFFFFu}};
    return s;
}

QByteArray DiscoveryOf(const QByteArray& inner) { return "<Config><Discovery>" + inner + "</Discovery></Config>"; }

TEST(FilterFile, SaveAndLoadGiveTheSettingsBack)
{
    VeskTest::ResetProtocolState();
    const Vesk::TDeviceTypeRecord rec{"ModelAbc", 8, 2, 4, 4, 10, 4, 64, 0};
    const int row = Vesk::AddDeviceType(&rec, {"abc"});
    Vesk::TDevice* known = Vesk::FindDevice(VeskTest::MacOf(0x0A), true);
    known->SetTypeIndex(row);
    Vesk::TDevice* bare = Vesk::FindDevice(VeskTest::MacOf(0x0B), true); // no model, address 0
    bare->SetTypeIndex(0);
    known->SetIp(Ip("192.168.1.30"));

    // The known device gets its address before the write, so the address appears in its
    // Properties.
    const QByteArray text = WriteFilterFile(Sample(), {known, bare});
    // Method 0 is kMethodLocalSubnet, and the unicast entry is written with Address only, because
    // a host mask is left out of the element.
    for (const char* part : {"<Method>0</Method>", "<Address>192.168.1.20</Address>", "<Mask>255.255.255.0</Mask>",
                             "<BeginAddr>192.168.1.0</BeginAddr>", "<EndAddr>192.168.1.255</EndAddr>",
                             "<Filter Address=\"10.0.0.5\"/>",
                             "<Filter Address=\"192.168.1.20\" Mask=\"255.255.255.0\"/>",
                             "<Device MacAddr=\"00:00:00:00:00:0A\">", "<Type>ModelAbc</Type>",
                             "<Address>192.168.1.30</Address>", "<Device MacAddr=\"00:00:00:00:00:0B\">"})
        EXPECT_TRUE(text.contains(part)) << part << "\n" << text.constData();
    // The device without model or address has only its empty Properties.
    const qsizetype bareAt = text.indexOf("00:00:00:00:00:0B");
    // The counts run from the bare device's MAC to the end of the text, so they assume that no
    // later element in the file has its own Type or Address.
    EXPECT_EQ(text.mid(bareAt).count("<Type>"), 0);
    EXPECT_EQ(text.mid(bareAt).count("<Address>"), 0);
    EXPECT_EQ(text.mid(bareAt).count("<Properties/>"), 1);

    Filter::TFilterSettings out;
    ASSERT_EQ(ReadFilterFile(text, Filter::TFilterSettings(), out), TFilterRead::Loaded);
    const Filter::TFilterSettings s = Sample();
    EXPECT_EQ(out.method, s.method);
    EXPECT_EQ(out.address, s.address);
    EXPECT_EQ(out.mask, s.mask);
    EXPECT_EQ(out.begin, s.begin);
    EXPECT_EQ(out.end, s.end);
    // A local subnet with the mask 255.255.255.255 comes back as a unicast entry.
    ASSERT_EQ(out.unicast.size(), 3u);
    EXPECT_EQ(out.unicast.back().ip, Ip("172.16.0.1"));
    ASSERT_EQ(out.localSubnets.size(), 1u);
    EXPECT_EQ(out.localSubnets[0].ip, Ip("192.168.1.20"));
    VeskTest::ResetProtocolState();
}

TEST(FilterFile, MissingOrUnreadableValuesKeepTheCurrentOnesAndBadFiltersAreSkipped)
{
    const Filter::TFilterSettings current = Sample();
    Filter::TFilterSettings out;

    // A document without Discovery is reported as NoDiscovery, not Failed.
    EXPECT_EQ(ReadFilterFile("<Config><Devices/></Config>", current, out), TFilterRead::NoDiscovery);

    // No Filters: both lists empty; missing and unreadable values stay.
    ASSERT_EQ(ReadFilterFile(DiscoveryOf("<Method>x</Method><Address>10.9.9.9</Address><EndAddr>bad</EndAddr>"),
                             current, out),
              TFilterRead::Loaded);
    EXPECT_EQ(out.method, current.method);
    EXPECT_EQ(out.address, Ip("10.9.9.9"));
    EXPECT_EQ(out.mask, current.mask);
    EXPECT_EQ(out.begin, current.begin);
    EXPECT_EQ(out.end, 0xFFFFFFFFu); // the address parser's failure value
    EXPECT_TRUE(out.unicast.empty());
    EXPECT_TRUE(out.localSubnets.empty());

    // 1 maps to the primary-interface method, and numbers outside the known ones, such as 7 or -1,
    // become Customize.
    for (const auto& [text, method] : {std::pair{"1", Filter::kMethodPrimaryInterface}, {"7", Filter::kMethodCustomize},
                                       {"-1", Filter::kMethodCustomize}}) {
        ASSERT_EQ(ReadFilterFile(DiscoveryOf(QByteArray("<Method>") + text + "</Method>"), current, out),
                  TFilterRead::Loaded);
        EXPECT_EQ(out.method, method) << text;
    }

    ASSERT_EQ(ReadFilterFile(DiscoveryOf("<Filters>"
                                         "<Filter/>"
                                         "<Filter Address=\"0.0.0.0\"/>"
                                         "<Filter Address=\"255.255.255.255\"/>"
                                         "<Filter Address=\"nonsense\"/>"
                                         "<Filter Address=\"10.0.0.1\" Mask=\"255.0.255.0\"/>"
                                         "<Filter Address=\"10.0.0.2\" Mask=\"\"/>" // parses as 255.255.255.255
                                         "<Filter Address=\"10.0.0.3\"/>"
                                         "<Other Address=\"10.0.0.4\" Mask=\"255.255.255.255\"/>"
                                         "<Filter Address=\"10.0.0.5\" Mask=\"255.255.0.0\"/>"
                                         "</Filters>"),
                             current, out),
              TFilterRead::Loaded);
    ASSERT_EQ(out.unicast.size(), 3u);
    EXPECT_EQ(out.unicast.front().ip, Ip("10.0.0.2"));
    EXPECT_EQ(out.unicast.back().ip, Ip("10.0.0.4"));
    ASSERT_EQ(out.localSubnets.size(), 1u);
    EXPECT_EQ(out.localSubnets[0].mask, Ip("255.255.0.0"));
}

// Loopback entries are loaded like any other: simulated switches on this
// computer can be listed in a filter file.
TEST(FilterFile, LoopbackEntriesAreLoaded)
{
    Filter::TFilterSettings out;
    ASSERT_EQ(ReadFilterFile(DiscoveryOf("<Filters>"
                                         "<Filter Address=\"127.0.1.1\"/>"
                                         "<Filter Address=\"127.0.1.0\" Mask=\"255.255.255.0\"/>"
                                         "</Filters>"),
                             Sample(), out),
              TFilterRead::Loaded);
    ASSERT_EQ(out.unicast.size(), 1u);
    EXPECT_EQ(out.unicast.front().ip, Ip("127.0.1.1"));
    ASSERT_EQ(out.localSubnets.size(), 1u);
    EXPECT_EQ(out.localSubnets[0].ip, Ip("127.0.1.0"));
}

TEST(FilterFile, TooManyEntriesRefuseTheWholeFile)
{
    QByteArray filters;
    // The loop runs kMaxFilterEntries + 1 times, one over the limit; the address
    // 10.0.(i/250).(i%250+1) keeps the last octet between 1 and 250, for example i = 251 gives
    // 10.0.1.2.
    for (std::size_t i = 0; i <= kMaxFilterEntries; ++i)
        filters += "<Filter Address=\"10.0." + QByteArray::number(i / 250) + "." + QByteArray::number(i % 250 + 1) +
                   "\"/>";
    Filter::TFilterSettings out;
    // Failed, rather than a truncated list, means going over the entry limit refuses the whole
    // document.
    EXPECT_EQ(ReadFilterFile(DiscoveryOf("<Filters>" + filters + "</Filters>"), Sample(), out), TFilterRead::Failed);
}

} // namespace
