// The 802.1X pages and the IP security pages of both forms: the fill and
// its fallback, the Apply guard, what every selected switch receives, and
// the shared key kept out of sight.
#include "tests/unit/redundancypages/PageFixture.h"

#include "pages/security/RadiusKeySetting.h"

#include "tests/sim/SimSecurityAccess.h"
#include "tests/sim/SimSecurityLists.h"
#include "tests/sim/SimSwitching.h"

#include "protocol/VeskAddress.h"
#include "protocol/features/VeskSecurity8021x.h"
#include "protocol/features/VeskSecurityIp.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <functional>
#include <ostream>
#include <tuple>

namespace RedundancyPagesTest {
namespace {

using Vesk::u32;
using Vesk::u8;
using VeskSim::TSimPortAuthState;
using VeskSim::TSimRadiusState;
using VeskSim::TSimSecureIpState;

u32 Ip(const char* text) { return Vesk::StringToIp(text); }

class Radius8021xPageTest : public PageTest {
protected:
    QString Text(const char* name)
    {
        auto* edit = Get<QLineEdit>(name);
        return edit ? edit->text() : QString();
    }
};

TEST_F(Radius8021xPageTest, ShowsTheSwitchsServerWithTheKeyMasked)
{
    TSimSwitch& sw = AddSwitch(0);
    TSimRadiusState& radius = sw.State<TSimRadiusState>();
    radius.enabled = 1;
    radius.sharedKey = std::string(32, 'k');
    ASSERT_TRUE(Open(sw, "Security/802.1x"));
    EXPECT_EQ(Get<QComboBox>("m_Protocol")->currentText(), "Enable");
    EXPECT_EQ(Text("m_ServerIp"), "192.168.1.100");
    EXPECT_EQ(Text("m_NasId"), "sim-nas");
    EXPECT_EQ(Get<QLineEdit>("m_SharedKey")->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(Enabled("m_Apply"));
    // A key of the full 32 characters goes back whole.
    Click("m_Apply");
    EXPECT_EQ(radius.sharedKey, std::string(32, 'k'));
    EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(Radius8021xPageTest, OffersTheDefaultsWhenTheSettingsCouldNotBeRead)
{
    Pages::SetDefaultRadiusSharedKey("site-key");
    TSimSwitch& sw = AddSwitch(1);
    sw.ForceStatus(Vesk::kCmdSecurity8021xGet, 1);
    ASSERT_TRUE(Open(sw, "Security/802.1x"));
    Pages::SetDefaultRadiusSharedKey("40917362");
    EXPECT_EQ(Get<QComboBox>("m_Protocol")->currentText(), "Disable");
    EXPECT_EQ((QStringList{Text("m_ServerIp"), Text("m_SharedKey"), Text("m_NasId")}),
              (QStringList{"0.0.0.0", "site-key", "NAS_L2_SWITCH"}));
    EXPECT_EQ(Get<QSpinBox>("m_ServerPort")->value(), 1812);
    EXPECT_EQ(Get<QSpinBox>("m_ReAuth")->value(), 3600);
    EXPECT_FALSE(Enabled("m_Apply")) << "the defaults would overwrite the switch's settings";
    EXPECT_FALSE(Enabled("m_ServerIp"));
    Choose("m_Protocol", 1);
    Type("m_ServerIp", "10.1.1.9");
    EXPECT_FALSE(Enabled("m_Apply"));
}

// The shared key and the NAS identifier travel in 32-byte fields: a text
// the switch gave goes back byte for byte unless it is edited, and typing
// stops at 32 bytes of UTF-8, not at 32 characters.
TEST_F(Radius8021xPageTest, KeepsTheSwitchsTextsAndLimitsTypingToTheFieldsBytes)
{
    TSimSwitch& sw = AddSwitch(0);
    TSimRadiusState& radius = sw.State<TSimRadiusState>();
    // A key cut inside a character at byte 32, an identifier in another
    // encoding filling its field.
    const std::string key = std::string(31, 'k') + "\xC3";
    const std::string nas = std::string(16, '\xE9') + std::string(16, 'n');
    radius.sharedKey = key;
    radius.nasIdentifier = nas;
    ASSERT_TRUE(Open(sw, "Security/802.1x"));
    Click("m_Apply");
    EXPECT_EQ(radius.sharedKey, key);
    EXPECT_EQ(radius.nasIdentifier, nas);

    Choose("m_Protocol", 1);
    // Typed one key at a time, as a keyboard that has the letter sends it.
    const auto typeAccented = [this](const char* name) {
        auto* edit = Get<QLineEdit>(name);
        edit->setFocus();
        edit->selectAll();
        for (int i = 0; i < 20; ++i) // 40 bytes of UTF-8
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(QChar(0xE9)), Qt::NoModifier);
        w.Settle();
    };
    typeAccented("m_SharedKey");
    typeAccented("m_NasId");
    EXPECT_EQ(Text("m_SharedKey").toUtf8().size(), 32);
    EXPECT_EQ(Text("m_NasId"), QString(16, QChar(0xE9)));
    Type("m_ServerIp", "10.1.1.9");
    Click("m_Apply");
    EXPECT_EQ(radius.sharedKey, QString(16, QChar(0xE9)).toStdString());
    EXPECT_EQ(radius.nasIdentifier, QString(16, QChar(0xE9)).toStdString());
}

// A typed key is wiped from the edit once it is sent and when the page is
// left; what the edit shows afterwards is the switch's own read.
TEST_F(Radius8021xPageTest, WipesTheTypedKey)
{
    TSimSwitch& sw = AddSwitch(0);
    TSimRadiusState& radius = sw.State<TSimRadiusState>();
    radius.enabled = 1;
    ASSERT_TRUE(Open(sw, "Security/802.1x"));
    Type("m_SharedKey", "typed-secret");
    Get<QPushButton>("m_Apply")->click();
    EXPECT_EQ(Text("m_SharedKey"), "") << "the sent key stayed in the edit";
    w.Settle();
    EXPECT_EQ(radius.sharedKey, "typed-secret");

    Type("m_SharedKey", "left-behind");
    ASSERT_TRUE(GoTo("Security/802.1x/Port Auth"));
    auto* key = w.Find<QLineEdit>(w.PageArea(), "m_SharedKey");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->text(), "") << "the key stayed in the edit of the page left";
}

// The key goes from the edit once it is sent: until the switch is read
// again there is none to send, so a second Apply cannot send an empty key
// (the protocol off, the key is not needed to enable Apply).
TEST_F(Radius8021xPageTest, HoldsApplyUntilTheSentKeyIsReadBack)
{
    TSimSwitch& sw = AddSwitch(0);
    TSimRadiusState& radius = sw.State<TSimRadiusState>();
    radius.enabled = 1;
    ASSERT_TRUE(Open(sw, "Security/802.1x"));
    Type("m_SharedKey", "typed-secret");
    Choose("m_Protocol", 0);
    Get<QPushButton>("m_Apply")->click();
    EXPECT_FALSE(Enabled("m_Apply"));
    Get<QPushButton>("m_Apply")->click();
    w.Settle();
    EXPECT_EQ(std::tuple(radius.enabled, radius.sharedKey), std::tuple(u8{0}, std::string("typed-secret")));
    EXPECT_TRUE(Enabled("m_Apply")) << "the switch was read again";
}

// With the protocol on, Apply waits for a host address, a key and a NAS id.
TEST_F(Radius8021xPageTest, KeepsApplyDisabledUntilTheServerIsUsable)
{
    struct TCase {
        const char* server;
        const char* key;
        const char* nas;
        bool apply;
        const char* shownAfterLeaving;
    };
    const TCase cases[] = {
        {"10.1.1.9", "secret", "nas", true, "10.1.1.9"},    {"server", "secret", "nas", false, "255.255.255.255"},
        {"127.0.0.1", "secret", "nas", false, "127.0.0.1"}, {"0.0.0.0", "secret", "nas", false, "0.0.0.0"},
        {"10.1.1.9", "", "nas", false, "10.1.1.9"},         {"10.1.1.9", "secret", "", false, "10.1.1.9"},
    };
    TSimSwitch& sw = AddSwitch(0);
    ASSERT_TRUE(Open(sw, "Security/802.1x"));
    Choose("m_Protocol", 1);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.server + std::string(" / ") + c.key + " / " + c.nas);
        Type("m_SharedKey", c.key);
        Type("m_NasId", c.nas);
        Type("m_ServerIp", c.server);
        EXPECT_EQ(Enabled("m_Apply"), c.apply);
        Get<QLineEdit>("m_NasId")->setFocus();
        w.Settle();
        EXPECT_EQ(Text("m_ServerIp"), c.shownAfterLeaving);
    }
}

TEST_F(Radius8021xPageTest, SendsTheSettingsToEverySelectedSwitch)
{
    TSimSwitch& first = AddSwitch(0);
    TSimSwitch& second = AddSwitch(0);
    ASSERT_TRUE(Open({&first, &second}, "Security/802.1x"));
    Choose("m_Protocol", 1);
    Type("m_ServerIp", "10.20.30.40");
    Type("m_SharedKey", "new-key");
    SetNumber("m_MaxRequest", 7);
    SetNumber("m_ReAuth", 999999);
    Click("m_Apply");
    for (TSimSwitch* sw : {&first, &second}) {
        const TSimRadiusState& r = sw->State<TSimRadiusState>();
        EXPECT_EQ(r.enabled, 1);
        EXPECT_EQ(r.server, Ip("10.20.30.40"));
        EXPECT_EQ(r.sharedKey, "new-key");
        EXPECT_EQ(r.maxRequests, 7);
        EXPECT_EQ(r.reauthPeriod, 999999u);
    }
    // The page shows what the first switch reports after the change: here a
    // switch that keeps a NAS identifier of its own.
    first.OverrideCommand({Vesk::kCmdSecurity8021xSet,
                           [](TSimSwitch& sw, const VeskSim::TSimRequest&, VeskSim::TSimReplySink& out) {
                               sw.State<TSimRadiusState>().nasIdentifier = "renamed";
                               out.Ack();
                           },
                           VeskSim::kSimNeedsLogin});
    Click("m_Apply");
    EXPECT_EQ(Text("m_NasId"), "renamed");
}

TEST_F(Radius8021xPageTest, DisablesEverythingWhenDiscoveryRemovesTheSwitch)
{
    TSimSwitch& sw = AddSwitch(0);
    sw.State<TSimRadiusState>().enabled = 1;
    ASSERT_TRUE(Open(sw, "Security/802.1x"));
    Rediscover();
    EXPECT_FALSE(Enabled("m_Protocol") || Enabled("m_Apply") || Enabled("m_ServerIp"));
}

class PortAuthPageTest : public PageTest {};

TEST_F(PortAuthPageTest, EditsEveryListedPortAndKeepsTheHiddenOnes)
{
    TSimSwitch& first = AddSwitch(0);
    TSimSwitch& second = AddSwitch(0);
    first.State<VeskSim::TSimPortsState>().names[2] = "Port.XX";
    first.State<TSimPortAuthState>().modes = {1, 2, 3, 0, 1, 1, 1, 1};
    ASSERT_TRUE(Open({&first, &second}, "Security/802.1x/Port Auth"));
    ASSERT_EQ(Rows("m_ListView"), 7);
    EXPECT_EQ(Cell("m_ListView", 2, 0), "Port.03");
    EXPECT_EQ(Cell("m_ListView", 2, 1), "Reject") << "port 4's mode on the third row";
    EXPECT_FALSE(Enabled("m_Auth"));
    ClickRow("m_ListView", 1);
    EXPECT_EQ(Get<QComboBox>("m_Auth")->currentText(), "Authorize");
    Choose("m_Auth", 3);
    EXPECT_EQ(Cell("m_ListView", 1, 1), "Disable");
    Click("m_Apply");
    // Every listed port as listed on both; the hidden port as each switch
    // holds it.
    EXPECT_EQ(first.State<TSimPortAuthState>().modes, (std::vector<u8>{1, 3, 3, 0, 1, 1, 1, 1}));
    EXPECT_EQ(second.State<TSimPortAuthState>().modes, (std::vector<u8>{1, 3, 1, 0, 1, 1, 1, 1}));

    // Each header click gives every port the mode after the first row's.
    ClickHeader("m_ListView", 1);
    EXPECT_EQ(Cell("m_ListView", 6, 1), "Authorize");
    for (int i = 0; i < 3; ++i)
        ClickHeader("m_ListView", 1);
    EXPECT_EQ(Cell("m_ListView", 3, 1), "Accept");
}

class IpSecurityPageTest : public PageTest {
protected:
    QStringList Listed()
    {
        QStringList lines;
        if (auto* list = Get<QListWidget>("m_SecureIPs"))
            for (int i = 0; i < list->count(); ++i)
                lines << list->item(i)->text();
        return lines;
    }
};

TEST_F(IpSecurityPageTest, ListsTheAddressesUpToTheFirstEmptySlot)
{
    TSimSwitch& sw = AddSwitch(0);
    TSimSecureIpState& s = sw.State<TSimSecureIpState>();
    s.enabled = 1;
    s.mask = 5;
    s.addresses[0] = Ip("10.0.0.1");
    s.addresses[2] = Ip("10.0.0.3");
    ASSERT_TRUE(Open(sw, "Security/IP Security"));
    EXPECT_EQ(Listed(), QStringList{"10.0.0.1"});
    auto* interfaces = Get<QListWidget>("m_Management");
    ASSERT_EQ(interfaces->count(), 3);
    EXPECT_EQ(interfaces->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(interfaces->item(1)->checkState(), Qt::Unchecked);
    EXPECT_EQ(interfaces->item(2)->checkState(), Qt::Checked);
}

TEST_F(IpSecurityPageTest, AddsAndDeletesWithinTheSlotsAndSendsToEverySelectedSwitch)
{
    TSimSwitch& first = AddSwitch(0); // ten secure IP slots
    TSimSwitch& second = AddSwitch(0);
    TSimSecureIpState& s = first.State<TSimSecureIpState>();
    s.enabled = 1;
    for (u32 i = 0; i < 8; ++i)
        s.addresses[i] = Ip("10.0.0.1") + i;
    ASSERT_TRUE(Open({&first, &second}, "Security/IP Security"));
    ASSERT_EQ(Listed().size(), 8);
    Type("m_Address", "10.0.0.9");
    Click("m_Add");
    Type("m_Address", "10.0.0.1");
    Click("m_Add");
    EXPECT_EQ(TakeBoxes(), std::vector<QString>{"Entry already exists!"});
    Type("m_Address", "10.0.0.10");
    Click("m_Add");
    Type("m_Address", "10.0.0.11");
    EXPECT_FALSE(Enabled("m_Add")) << "every slot is taken";
    Click("m_Delete");
    EXPECT_EQ(TakeBoxes(), std::vector<QString>{"Entry not found!"});
    Type("m_Address", "10.0.0.2");
    Click("m_Delete");
    EXPECT_TRUE(Enabled("m_Add"));
    Type("m_Address", "127.0.0.1");
    EXPECT_FALSE(Enabled("m_Add") || Enabled("m_Delete"));
    Click("m_Apply");
    std::vector<u32> sent;
    for (const char* address :
         {"10.0.0.1", "10.0.0.3", "10.0.0.4", "10.0.0.5", "10.0.0.6", "10.0.0.7", "10.0.0.8", "10.0.0.9", "10.0.0.10"})
        sent.push_back(Ip(address));
    sent.push_back(0);
    for (TSimSwitch* sw : {&first, &second})
        EXPECT_EQ(sw->State<TSimSecureIpState>().addresses, sent);
    // The mode shown goes to both, changed or not.
    EXPECT_EQ(s.enabled, 1);
    EXPECT_EQ(second.State<TSimSecureIpState>().enabled, 1);
    EXPECT_EQ(Listed().size(), 9) << "the fresh read";

    // Switched off, the switch keeps its list and interfaces for later.
    s.mask = 7;
    Reopen();
    Choose("m_Mode", 0);
    Click("m_Apply");
    EXPECT_EQ(s.enabled, 0);
    EXPECT_EQ(s.addresses, sent);
    EXPECT_EQ(s.mask, 7u);
}

// The second form: ten fields, each checked when it is left.
TEST_F(IpSecurityPageTest, SecondFormChecksEachFieldWhenItIsLeft)
{
    TSimSwitch& sw = AddSwitch(3);
    TSimSecureIpState& s = sw.State<TSimSecureIpState>();
    s.enabled = 1;
    s.mask = 3;
    s.addresses[0] = Ip("10.0.0.1");
    s.addresses[2] = Ip("10.0.0.3");
    ASSERT_TRUE(Open(sw, "System/IP Security"));
    EXPECT_EQ((QStringList{Get<QLineEdit>("Edit1")->text(), Get<QLineEdit>("Edit2")->text(),
                           Get<QLineEdit>("Edit3")->text()}),
              (QStringList{"10.0.0.1", "0.0.0.0", "10.0.0.3"}));
    EXPECT_EQ(Get<QListWidget>("m_Management")->count(), 2);

    struct TCase {
        const char* text;
        bool refused;
    };
    for (const TCase& c :
         {TCase{"letters", true}, TCase{"127.0.0.1", true}, TCase{"0.0.0.0", false}, TCase{"10.0.0.2", false}}) {
        SCOPED_TRACE(c.text);
        Type("Edit2", c.text);
        Get<QLineEdit>("Edit4")->setFocus();
        w.Settle();
        if (c.refused) {
            EXPECT_EQ(TakeBoxes(), std::vector<QString>{"Invalid IP address"});
            EXPECT_FALSE(Enabled("m_Apply"));
            EXPECT_TRUE(Get<QLineEdit>("Edit2")->hasFocus()) << "the field keeps the focus";
        } else {
            EXPECT_TRUE(TakeBoxes().empty());
            EXPECT_TRUE(Enabled("m_Apply"));
        }
    }
    Click("m_Apply");
    EXPECT_EQ((std::vector<u32>(s.addresses.begin(), s.addresses.begin() + 4)),
              (std::vector<u32>{Ip("10.0.0.1"), Ip("10.0.0.2"), Ip("10.0.0.3"), 0}));
    EXPECT_EQ(s.addresses.size(), 16u);
    EXPECT_EQ(s.addresses[15], 0u) << "slots past the tenth";
}

// Return reaches Apply while a field still has the focus: the field is
// checked then too, and nothing goes out.
TEST_F(IpSecurityPageTest, SecondFormChecksAFieldLeftByReturn)
{
    TSimSwitch& sw = AddSwitch(3);
    TSimSecureIpState& s = sw.State<TSimSecureIpState>();
    s.enabled = 1;
    s.addresses[0] = Ip("10.0.0.1");
    const std::vector<u32> before = s.addresses;
    ASSERT_TRUE(Open(sw, "System/IP Security"));
    EXPECT_EQ(Get<QLabel>("m_Label2")->text(), "Secure IP List:");
    Type("Edit2", "letters");
    QTest::keyClick(Get<QLineEdit>("Edit2"), Qt::Key_Return);
    w.Settle();
    EXPECT_EQ(TakeBoxes(), std::vector<QString>{"Invalid IP address"});
    EXPECT_EQ(s.addresses, before);
}

// A read that fails after a good one: nothing of the earlier read shows,
// and Apply stays off until the switch is read.
TEST_F(IpSecurityPageTest, SecondFormSaysSoWhenTheSettingsCouldNotBeRead)
{
    TSimSwitch& sw = AddSwitch(3);
    TSimSecureIpState& s = sw.State<TSimSecureIpState>();
    s.enabled = 1;
    s.addresses[0] = Ip("10.0.0.1");
    ASSERT_TRUE(Open(sw, "System/IP Security"));
    ASSERT_EQ(Get<QLineEdit>("Edit1")->text(), "10.0.0.1");
    sw.ForceStatus(Vesk::kCmdSecurityIpGet, 1);
    Reopen();
    EXPECT_EQ(TakeBoxes(), std::vector<QString>{"Retrieve device info failed!"});
    EXPECT_EQ(Get<QLineEdit>("Edit1")->text(), "0.0.0.0");
    EXPECT_FALSE(Enabled("m_Apply"));
    QTest::keyClick(Get<QComboBox>("m_Mode"), Qt::Key_Return);
    w.Settle();
    EXPECT_EQ(s.addresses[0], Ip("10.0.0.1"));
}

// ---- What each selected switch receives ------------------------------------

auto RadiusFields(const TSimRadiusState& r)
{
    return std::tuple{r.enabled,     r.server,   r.serverPort,        r.accountingPort, r.sharedKey,   r.nasIdentifier,
                      r.quietPeriod, r.txPeriod, r.supplicantTimeout, r.serverTimeout,  r.maxRequests, r.reauthPeriod};
}

// Settings no control shows exactly: a NAS identifier that is not UTF-8,
// timers off their spin boxes' ranges.
TSimRadiusState FirstRadius()
{
    TSimRadiusState r;
    r.enabled = 1;
    r.server = Ip("10.0.0.1");
    r.serverPort = 1645;
    r.accountingPort = 1646;
    r.sharedKey = "first-key";
    r.nasIdentifier = "\xE9"
                      "first-nas";
    r.quietPeriod = 61;
    r.txPeriod = 31;
    r.supplicantTimeout = 0;
    r.serverTimeout = 29;
    r.maxRequests = 3;
    r.reauthPeriod = 1000000;
    return r;
}

TSimRadiusState SecondRadius()
{
    TSimRadiusState r;
    r.sharedKey = "second-key";
    r.nasIdentifier = "second-nas";
    r.quietPeriod = 99;
    r.txPeriod = 5;
    r.supplicantTimeout = 7;
    r.serverTimeout = 8;
    r.maxRequests = 9;
    r.reauthPeriod = 10;
    return r;
}

// Distinct addresses for the slots of a switch: base + slot.
std::vector<u32> Addresses(std::size_t count, const char* base)
{
    std::vector<u32> addresses(count);
    for (std::size_t i = 0; i < count; ++i)
        addresses[i] = Ip(base) + static_cast<u32>(i);
    return addresses;
}

std::tuple<u8, u32, std::vector<u32>> SecureIps(TSimSwitch& sw)
{
    const TSimSecureIpState& s = sw.State<TSimSecureIpState>();
    return {s.enabled, s.mask, s.addresses};
}

// Two switches of one model, the second holding other values; the first is
// shown. Apply sends what the page shows to both, changed or not, and what
// the page does not show stays each switch's own; but an allow-list is one
// value, which both end with as the first switch holds it.
struct TSentCase {
    const char* name;
    int pageSetType;
    const char* path;
    std::function<void(TSimSwitch& first, TSimSwitch& second)> seed;
    // The operator's change before Apply; none for an Apply of what the
    // page showed.
    std::function<void(PageTest&)> edit;
    std::function<void(TSimSwitch& first, TSimSwitch& second)> check;
};

void PrintTo(const TSentCase& c, std::ostream* os) { *os << c.name; }

class SentToEverySwitchTest : public PageTest, public ::testing::WithParamInterface<TSentCase> {};

TEST_P(SentToEverySwitchTest, ShownValuesGoToBothAndHiddenOnesStayEachSwitchs)
{
    const TSentCase& c = GetParam();
    TSimSwitch& first = AddSwitch(c.pageSetType);
    TSimSwitch& second = AddSwitch(c.pageSetType);
    c.seed(first, second);
    ASSERT_TRUE(Open({&first, &second}, c.path));
    if (c.edit)
        c.edit(*this);
    Click("m_Apply");
    EXPECT_TRUE(TakeBoxes().empty());
    c.check(first, second);
}

const TSentCase kSentCases[] = {
    {"RadiusAsShown", 0, "Security/802.1x",
     [](TSimSwitch& first, TSimSwitch& second) {
         first.State<TSimRadiusState>() = FirstRadius();
         second.State<TSimRadiusState>() = SecondRadius();
     },
     nullptr,
     [](TSimSwitch& first, TSimSwitch& second) {
         for (TSimSwitch* sw : {&first, &second})
             EXPECT_EQ(RadiusFields(sw->State<TSimRadiusState>()), RadiusFields(FirstRadius()));
     }},
    {"RadiusWithOneNumberChanged", 0, "Security/802.1x",
     [](TSimSwitch& first, TSimSwitch& second) {
         first.State<TSimRadiusState>() = FirstRadius();
         second.State<TSimRadiusState>() = SecondRadius();
     },
     [](PageTest& t) { t.SetNumber("m_MaxRequest", 7); },
     [](TSimSwitch& first, TSimSwitch& second) {
         TSimRadiusState sent = FirstRadius();
         sent.maxRequests = 7;
         for (TSimSwitch* sw : {&first, &second})
             EXPECT_EQ(RadiusFields(sw->State<TSimRadiusState>()), RadiusFields(sent));
     }},
    // The first switch's third port is hidden: each switch keeps its own.
    {"PortAuthWithAHiddenPort", 0, "Security/802.1x/Port Auth",
     [](TSimSwitch& first, TSimSwitch& second) {
         first.State<VeskSim::TSimPortsState>().names[2] = "Port.XX";
         first.State<TSimPortAuthState>().modes = {1, 2, 3, 0, 1, 2, 3, 0};
         second.State<TSimPortAuthState>().modes = {3, 3, 2, 3, 3, 3, 3, 3};
     },
     nullptr,
     [](TSimSwitch& first, TSimSwitch& second) {
         EXPECT_EQ(first.State<TSimPortAuthState>().modes, (std::vector<u8>{1, 2, 3, 0, 1, 2, 3, 0}));
         EXPECT_EQ(second.State<TSimPortAuthState>().modes, (std::vector<u8>{1, 2, 2, 0, 1, 2, 3, 0}));
     }},
    // The list shows the slots up to the first empty one; mask bit 3 has no
    // interface on the page. The second's addresses past those go.
    {"IpSecurityList", 0, "Security/IP Security",
     [](TSimSwitch& first, TSimSwitch& second) {
         TSimSecureIpState& a = first.State<TSimSecureIpState>();
         a.enabled = 1;
         a.mask = 0x0D;
         a.addresses[0] = Ip("10.0.0.1");
         a.addresses[2] = Ip("10.0.0.3");
         TSimSecureIpState& b = second.State<TSimSecureIpState>();
         b.mask = 0x12;
         b.addresses = Addresses(b.addresses.size(), "10.2.0.1");
     },
     nullptr,
     [](TSimSwitch& first, TSimSwitch& second) {
         std::vector<u32> kept(10, 0);
         kept[0] = Ip("10.0.0.1");
         kept[2] = Ip("10.0.0.3");
         for (TSimSwitch* sw : {&first, &second})
             EXPECT_EQ(SecureIps(*sw), std::tuple(u8{1}, u32{0x0D}, kept));
     }},
    // Nothing of the second's is needed: it gets the list unread.
    {"IpSecurityToASwitchNotRead", 0, "Security/IP Security",
     [](TSimSwitch& first, TSimSwitch& second) {
         first.State<TSimSecureIpState>().addresses[0] = Ip("10.0.0.1");
         second.State<TSimSecureIpState>().addresses = Addresses(10, "10.2.0.1");
         second.ForceStatus(Vesk::kCmdSecurityIpGet, 1);
     },
     [](PageTest& t) { t.Choose("m_Mode", 1); },
     [](TSimSwitch& first, TSimSwitch& second) {
         std::vector<u32> sent(10, 0);
         sent[0] = Ip("10.0.0.1");
         for (TSimSwitch* sw : {&first, &second})
             EXPECT_EQ(SecureIps(*sw), std::tuple(u8{1}, u32{0}, sent));
     }},
    // Ten fields for sixteen slots; mask bit 2 has no interface on the page.
    // The second's slots past the tenth go.
    {"IpSecurityFields", 3, "System/IP Security",
     [](TSimSwitch& first, TSimSwitch& second) {
         TSimSecureIpState& a = first.State<TSimSecureIpState>();
         a.enabled = 1;
         a.mask = 0x05;
         a.addresses = Addresses(a.addresses.size(), "10.1.0.1");
         a.addresses[1] = 0;
         TSimSecureIpState& b = second.State<TSimSecureIpState>();
         b.mask = 0x0A;
         b.addresses = Addresses(b.addresses.size(), "10.2.0.1");
     },
     [](PageTest& t) { t.Type("Edit4", "10.9.9.9"); },
     [](TSimSwitch& first, TSimSwitch& second) {
         std::vector<u32> shown = Addresses(16, "10.1.0.1");
         shown[1] = 0;
         shown[3] = Ip("10.9.9.9");
         for (TSimSwitch* sw : {&first, &second})
             EXPECT_EQ(SecureIps(*sw), std::tuple(u8{1}, u32{0x05}, shown));
     }},
    // An aging time beyond the spin box goes as the first switch holds it.
    {"MacAging", 0, "Security/MAC Address Aging",
     [](TSimSwitch& first, TSimSwitch& second) {
         first.State<VeskSim::TSimSecurityListsState>().agingTime = 0x90000000u;
         first.State<VeskSim::TSimSecurityListsState>().autoFlush = 1;
         second.State<VeskSim::TSimSecurityListsState>().agingTime = 45;
     },
     nullptr,
     [](TSimSwitch& first, TSimSwitch& second) {
         for (TSimSwitch* sw : {&first, &second}) {
             const auto& aging = sw->State<VeskSim::TSimSecurityListsState>();
             EXPECT_EQ(std::tuple(aging.agingTime, aging.autoFlush), std::tuple(0x90000000u, u8{1}));
         }
     }},
};

INSTANTIATE_TEST_SUITE_P(SettingsPages, SentToEverySwitchTest, ::testing::ValuesIn(kSentCases),
                         [](const ::testing::TestParamInfo<TSentCase>& c) { return std::string(c.param.name); });

// A switch the write cannot be made for gets nothing and is named, after
// the shown one got the change.
struct TLeftOutCase {
    const char* name;
    int secondType;
    const char* path;
    // The second switch's read of the page's settings fails when not 0.
    Vesk::u16 failedRead;
    const char* cause;
    std::function<void(PageTest&)> edit;
    // Whether the switch holds the change.
    std::function<bool(TSimSwitch&)> changed;
};

void PrintTo(const TLeftOutCase& c, std::ostream* os) { *os << c.name; }

class LeftOutTest : public PageTest, public ::testing::WithParamInterface<TLeftOutCase> {};

TEST_P(LeftOutTest, TheOtherSwitchGetsNothingAndIsNamed)
{
    const TLeftOutCase& c = GetParam();
    TSimSwitch& first = AddSwitch(0);
    TSimSwitch& second = AddSwitch(c.secondType);
    // A hidden port: the port modes carry values the page does not show.
    first.State<VeskSim::TSimPortsState>().names[2] = "Port.XX";
    if (c.failedRead)
        second.ForceStatus(c.failedRead, 1);
    ASSERT_TRUE(Open({&first, &second}, c.path));
    c.edit(*this);
    Click("m_Apply");
    EXPECT_TRUE(c.changed(first));
    EXPECT_FALSE(c.changed(second));
    const std::vector<QString> boxes = TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].startsWith("Nothing was sent to ")) << boxes[0].toStdString();
    EXPECT_TRUE(boxes[0].contains(QString::fromStdString(Vesk::IpToString(second.Ip())))) << boxes[0].toStdString();
    EXPECT_TRUE(boxes[0].contains(c.cause)) << boxes[0].toStdString();
}

void SetFirstPortToDisable(PageTest& t)
{
    t.ClickRow("m_ListView", 0);
    t.Choose("m_Auth", 3);
}
bool FirstPortDisabled(TSimSwitch& sw) { return sw.State<TSimPortAuthState>().modes[0] == 3; }
void EnableIpSecurity(PageTest& t) { t.Choose("m_Mode", 1); }
bool IpSecurityEnabled(TSimSwitch& sw) { return sw.State<TSimSecureIpState>().enabled == 1; }

const TLeftOutCase kLeftOutCases[] = {
    {"PortModesNotRead", 0, "Security/802.1x/Port Auth", Vesk::kCmdSecurity8021xPortGet, "its settings were not read",
     SetFirstPortToDisable, FirstPortDisabled},
    {"AnotherPortCount", 1, "Security/802.1x/Port Auth", 0, "its model has another port count", SetFirstPortToDisable,
     FirstPortDisabled},
    {"AnotherSecureIpCount", 4, "Security/IP Security", 0, "its model has another number of secure IP addresses",
     EnableIpSecurity, IpSecurityEnabled},
};

INSTANTIATE_TEST_SUITE_P(SettingsPages, LeftOutTest, ::testing::ValuesIn(kLeftOutCases),
                         [](const ::testing::TestParamInfo<TLeftOutCase>& c) { return std::string(c.param.name); });

} // namespace
} // namespace RedundancyPagesTest
