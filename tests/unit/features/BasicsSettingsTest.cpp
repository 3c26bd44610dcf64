/*
 * These tests check the system-settings Get and Set against a reply built by SysReply. The reply's
 * nine header bytes give the kernel, firmware and hardware versions and a login byte. Five
 * 256-byte text fields follow. The tests show that a good reply updates the property, the device's
 * name and its login state. A short or failed reply leaves the name and login alone. A Set sends
 * four fields and always reads back. The version and object-id formatters are checked separately,
 * with worked values.
 */
#include "tests/unit/features/FeatureFixture.h"
#include "protocol/features/VeskBasicsSettings.h"

namespace VeskTest {
namespace {

// The reply is 9 header bytes plus five 256-byte fields, 1289 bytes in all. Bytes 0-1 give kernel
// 0x0103, bytes 2-3 give firmware 0x0210, bytes 4-7 give hardware 0x01020304, and byte 8 is the
// login flag.
std::vector<u8> SysReply(u8 loggedIn, const std::vector<u8>& name, const std::string& objectId = "3833")
{
    return Concat({{0x01, 0x03, 0x02, 0x10, 1, 2, 3, 4, loggedIn}, name, Field("desc", 256), Field("loc", 256),
                   Field("contact", 256), Field(objectId, 256)});
}

using BasicsSettingsTest = FeatureFixture;

// Any nonzero login byte logs the device in; 0x40 counts the same as 1. A name that fills all 256
// bytes with no NUL is kept whole.
TEST_F(BasicsSettingsTest, GetSysStoresSettingsNameAndLogin)
{
    const std::string longName(256, 'n');
    struct TCase {
        const char* what;
        u8 loggedIn;
        std::vector<u8> name;
        std::string expectName;
    };
    const TCase cases[] = {
        {"logged in", 1, Field("core-1", 256), "core-1"},
        {"byte 8 zero logs out", 0, Field("core-1", 256), "core-1"},
        {"name without NUL", 0x40, std::vector<u8>(longName.begin(), longName.end()), longName},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        Forget();
        // Login is forced true before each read, so a zero login byte visibly logs the device out.
        device->SetLoggedIn(true);
        Start<TSessionBasicsSettingsGet>();
        Reply(kCmdBasicsSettingsGet, 0, SysReply(c.loggedIn, c.name));
        const TPropertyBasicsSettings* p = GetProperty<TPropertyBasicsSettings>(device);
        EXPECT_EQ(p->valid, 1);
        EXPECT_EQ(p->kernelVersion, 0x0103u);
        EXPECT_EQ(p->firmwareVersion, 0x0210u);
        EXPECT_EQ(p->hardwareVersion, 0x01020304u);
        EXPECT_EQ(p->description, "desc");
        EXPECT_EQ(p->location, "loc");
        EXPECT_EQ(p->contact, "contact");
        EXPECT_EQ(p->objectId, "3833");
        EXPECT_EQ(device->GetName(), c.expectName);
        EXPECT_EQ(device->IsLoggedIn(), c.loggedIn != 0);
        EXPECT_EQ(ReportedCodes(), std::vector<u16>{kCmdBasicsSettingsGet});
        EXPECT_EQ(callback.reports[0].name, "GetSys");
    }
}

// Two identical replies raise a single "name" event: the name is announced only when it changes.
TEST_F(BasicsSettingsTest, SameNameIsNotAnnouncedAgain)
{
    for (int i = 0; i < 2; ++i) {
        Start<TSessionBasicsSettingsGet>();
        Reply(kCmdBasicsSettingsGet, 0, SysReply(1, Field("edge", 256)));
    }
    EXPECT_EQ(devices.Count("name"), 1u);
}

// The first read stores "edge" and makes the property valid. In the 1288-byte case, the reply is
// one byte short of 1289 and is reported as kStatusShortReply, and valid stays 1. In the
// full-length case with status 5, valid drops to 0. Neither case touches the name or the login,
// even though the reply carries login byte 0 and "other".
TEST_F(BasicsSettingsTest, FailedGetSysLeavesDeviceAlone)
{
    Start<TSessionBasicsSettingsGet>();
    Reply(kCmdBasicsSettingsGet, 0, SysReply(1, Field("edge", 256)));
    struct TCase {
        u16 status;
        std::size_t length;
        u16 reported;
        u8 valid;
    };
    for (const TCase& c : {TCase{0, 1288, kStatusShortReply, 1}, TCase{5, 1289, 5, 0}}) {
        SCOPED_TRACE(c.status);
        Forget();
        Start<TSessionBasicsSettingsGet>();
        std::vector<u8> reply = SysReply(0, Field("other", 256));
        reply.resize(c.length);
        Reply(kCmdBasicsSettingsGet, c.status, reply);
        EXPECT_EQ(callback.reports.at(0).status, c.reported);
        EXPECT_EQ(GetProperty<TPropertyBasicsSettings>(device)->valid, c.valid);
        EXPECT_EQ(device->GetName(), "edge");
        EXPECT_TRUE(device->IsLoggedIn());
    }
}

// The 300-character description is cut to its 256-byte field. The payload is four fields, 1024
// bytes. Even the error status 9 is reported and still followed by the read-back Get.
TEST_F(BasicsSettingsTest, SetSysSendsFourTextFieldsThenReadsBack)
{
    auto* set = new TSessionBasicsSettingsSet();
    set->SetData({"sw", std::string(300, 'd'), "lab", "ops"});
    ASSERT_TRUE(TSession::Start(std::unique_ptr<TSession>(set), device, &wizard));
    EXPECT_EQ(SentPayload(), Concat({Field("sw", 256), Field(std::string(256, 'd'), 256), Field("lab", 256),
                                     Field("ops", 256)}));
    Reply(kCmdBasicsSettingsSet, 9, {0, 0, 0, 0});
    EXPECT_EQ(ReportedCodes(), std::vector<u16>{kCmdBasicsSettingsSet});
    EXPECT_EQ(callback.reports[0].status, 9);
    EXPECT_EQ(SentCommands(), (std::vector<u16>{kCmdBasicsSettingsSet, kCmdBasicsSettingsGet}));
}

// The high byte is printed as a plain number and the low byte as two decimal digits: 0x0A63 gives
// 10 and 99. The hardware word splits into two such versions, high half then low half.
TEST(BasicsSettingsFormat, VersionTexts)
{
    EXPECT_EQ(FormatVersion(0x0103), "v1.03");
    EXPECT_EQ(FormatVersion(0x0A63), "v10.99");
    EXPECT_EQ(FormatHardwareVersion(0x01020304), "v1.02(MPCB), v3.04(APCB)");
    EXPECT_EQ(FormatObjectId("3833"), "1.3.6.1.4.1.3833");
}

} // namespace
} // namespace VeskTest
