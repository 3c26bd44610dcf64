// Switch Setting against simulated switches in the main window: the identity
// of the first selected switch, the four texts written to every selected
// switch in their 256-byte fields, the location alert and the web pages.
#include "tests/unit/systempages/SystemPagesWindow.h"

#include "tests/sim/SimBasics.h"

#include "protocol/VeskAddress.h"
#include "protocol/features/VeskBasicsSettings.h"
#include "protocol/features/VeskLocationAlert.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace SystemPagesTest {
namespace {

using VeskSim::TSimOptionsState;
using VeskSim::TSimSystemState;

// Type 0 opens "Basics/Switch Setting"; every other type opens "System/System Information", e.g. 3
// and 4 in the hardware row test.
QString SwitchSettingPath(int pageSetType)
{
    return pageSetType == 0 ? "Basics/Switch Setting" : "System/System Information";
}

class SwitchSetting : public SystemPages {};

TEST_F(SwitchSetting, ShowsTheFirstSelectedSwitchAndWritesTheTextsToEverySelectedOne)
{
    TSimSwitch& a = AddSwitch(1);
    TSimSwitch& b = AddSwitch(1);
    // Only the first switch gets these values, and the second a location of its own, so what the
    // page shows can only have come from the first.
    auto& sysA = a.State<TSimSystemState>();
    sysA.description = "core switch";
    sysA.location = "rack 4";
    sysA.contact = "noc@example.net";
    sysA.objectId = "3833.9";
    // Versions show the high byte, a dot and the low byte as two decimal digits: 0x0203 gives
    // "v2.03", 0x0110 gives "v1.16".
    sysA.kernelVersion = 0x0203;
    sysA.firmwareVersion = 0x0110;
    // The upper half is one board and the lower the other: 0x01020304 gives "v1.02(MPCB),
    // v3.04(APCB)".
    sysA.hardwareVersion = 0x01020304;
    b.State<TSimSystemState>().location = "elsewhere";
    // With the alert on, Label2 shows "Enable".
    a.State<TSimOptionsState>().locationAlert = true;
    ASSERT_TRUE(Show({&a, &b}, SwitchSettingPath(1))) << w.Error();

    EXPECT_EQ(Get<QLineEdit>("m_Name")->text().toStdString(), sysA.name);
    EXPECT_EQ(Get<QLineEdit>("m_Desc")->text(), "core switch");
    EXPECT_EQ(Get<QLineEdit>("m_Location")->text(), "rack 4");
    EXPECT_EQ(Get<QLineEdit>("m_Contact")->text(), "noc@example.net");
    // The object id is shown after the SNMP enterprises prefix 1.3.6.1.4.1.
    EXPECT_EQ(Get<QLabel>("m_OID")->text(), "1.3.6.1.4.1.3833.9");
    EXPECT_EQ(Get<QLabel>("m_KVer")->text(), "v2.03");
    EXPECT_EQ(Get<QLabel>("m_FVer")->text(), "v1.16");
    EXPECT_EQ(Get<QLabel>("m_HVer")->text(), "v1.02(MPCB), v3.04(APCB)");
    EXPECT_EQ(Get<QLabel>("m_MAC")->text().toStdString(), a.Mac().ToString());
    EXPECT_EQ(Get<QLineEdit>("m_Type")->text(), "Birch 16G2SFP");
    EXPECT_TRUE(Get<QLabel>("Label2")->isVisible());
    EXPECT_EQ(Get<QLabel>("Label2")->text(), "Enable");

    // Counted before Apply, so the later check proves the page reads the settings again after
    // writing them.
    const std::size_t reads = a.RequestCount(Vesk::kCmdBasicsSettingsGet);
    Type("m_Name", "edge-7");
    // An empty description is still written, as an empty text.
    Type("m_Desc", "");
    Type("m_Location", "hall B");
    Type("m_Contact", "ops");
    Click("m_Apply");
    // Both switches get the four texts, the second one too, though its location differed.
    for (TSimSwitch* sw : {&a, &b}) {
        const auto& sys = sw->State<TSimSystemState>();
        EXPECT_EQ(sys.name, "edge-7");
        EXPECT_EQ(sys.description, "");
        EXPECT_EQ(sys.location, "hall B");
        EXPECT_EQ(sys.contact, "ops");
    }
    EXPECT_GT(a.RequestCount(Vesk::kCmdBasicsSettingsGet), reads) << "the settings are read again";
    EXPECT_EQ(Get<QLineEdit>("m_Location")->text(), "hall B");
}

TEST_F(SwitchSetting, ATextFillsItsFieldWithoutTerminatorAndLongerInputIsRefused)
{
    TSimSwitch& sw = AddSwitch(0);
    ASSERT_TRUE(Show({&sw}, SwitchSettingPath(0))) << w.Error();
    // 256 ASCII characters fill the 256-byte field exactly; the extra "yz" is refused.
    const QString full(256, QChar('x'));
    Type("m_Contact", full + "yz");
    EXPECT_EQ(Get<QLineEdit>("m_Contact")->text(), full) << "typing stops at the field's width";
    // Two bytes a character: 128 fill the field; the 129th is refused.
    const QString wide(129, QChar(0x00E9));
    Type("m_Location", wide);
    EXPECT_EQ(Get<QLineEdit>("m_Location")->text(), wide.left(128));
    Click("m_Apply");

    const VeskSim::TSimSwitch::TRecord* set = sw.LastRequest(Vesk::kCmdBasicsSettingsSet);
    ASSERT_NE(set, nullptr);
    // Four 256-byte fields: name, description, location and contact at offsets 0, 256, 512 and
    // 768.
    ASSERT_EQ(set->PayloadSize(), 1024u);
    const Vesk::u8* contact = set->Payload() + 768;
    // Exactly 256 bytes compared: the text fills the field with no NUL after it.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(contact), 256), full.toStdString()) << "no terminator";
    // 128 two-byte characters are 256 bytes of UTF-8.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(set->Payload() + 512), 256), wide.left(128).toStdString());
}

TEST_F(SwitchSetting, TheLocationAlertFollowsTheButtons)
{
    TSimSwitch& sw = AddSwitch(1);
    ASSERT_TRUE(Show({&sw}, SwitchSettingPath(1))) << w.Error();
    EXPECT_EQ(Get<QLabel>("Label2")->text(), "Disable");
    Click("Button1");
    EXPECT_TRUE(sw.State<TSimOptionsState>().locationAlert);
    EXPECT_EQ(Get<QLabel>("Label2")->text(), "Enable");
    Click("Button2");
    EXPECT_FALSE(sw.State<TSimOptionsState>().locationAlert);
    EXPECT_EQ(Get<QLabel>("Label2")->text(), "Disable");
}

TEST_F(SwitchSetting, ASwitchWithoutLocationAlertShowsNoAlertControls)
{
    TSimSwitch& sw = AddSwitch(1);
    // The alert read fails, so the page hides the alert controls but still reads and shows the
    // rest.
    sw.ForceStatus(Vesk::kCmdLocationAlertGet, 0x0100, 100);
    ASSERT_TRUE(Show({&sw}, SwitchSettingPath(1))) << w.Error();
    for (const char* name : {"Button1", "Button2", "Label1", "Label2"})
        EXPECT_FALSE(Get<QWidget>(name)->isVisible()) << name;
    EXPECT_FALSE(Get<QLineEdit>("m_Name")->text().isEmpty());
}

TEST_F(SwitchSetting, UnreadSettingsShowOnlyTheMacAndNothingIsSentUntilARefreshReadsThem)
{
    TSimSwitch& sw = AddSwitch(1);
    sw.State<TSimSystemState>().contact = "noc";
    ASSERT_TRUE(w.Open() && w.SelectDevice(sw) && w.LogIn(sw)) << w.Error();
    // The failure is forced after login, so only the page's own read fails.
    sw.ForceStatus(Vesk::kCmdBasicsSettingsGet, 0x0100, 100);
    ASSERT_TRUE(w.OpenPage(SwitchSettingPath(1))) << w.Error();
    EXPECT_EQ(Get<QLabel>("m_MAC")->text().toStdString(), sw.Mac().ToString());
    for (const char* name : {"m_Name", "m_Desc", "m_Location", "m_Contact"})
        EXPECT_TRUE(Get<QLineEdit>(name)->text().isEmpty()) << name;
    for (const char* name : {"m_OID", "m_FVer", "m_KVer", "m_HVer"})
        EXPECT_TRUE(Get<QLabel>(name)->text().isEmpty()) << name;
    EXPECT_FALSE(Get<QPushButton>("m_Apply")->isEnabled());
    // Faults cleared, so only the page's own state can keep it from sending.
    sw.ClearFaults();
    Type("m_Location", "hall B");
    // Return tries to apply; with the settings unread, nothing may be sent.
    PressReturn("m_Location");
    EXPECT_EQ(sw.LastRequest(Vesk::kCmdBasicsSettingsSet), nullptr) << "the empty fallback wipes the switch";

    // A read that now succeeds fills the texts and enables Apply.
    Refresh();
    EXPECT_EQ(Get<QLineEdit>("m_Contact")->text(), "noc");
    EXPECT_TRUE(Get<QPushButton>("m_Apply")->isEnabled());
}

// Texts that do not decode (a Latin-1 byte, a field cut inside a character)
// go back byte for byte when only another field was edited.
TEST_F(SwitchSetting, TextsTheOperatorDidNotEditGoBackAsTheSwitchGaveThem)
{
    TSimSwitch& sw = AddSwitch(1);
    auto& sys = sw.State<TSimSystemState>();
    // A Latin-1 byte that is not valid UTF-8, a description cut after two of a three-byte
    // character's bytes, and a location filling its field with no terminator.
    sys.name = "Caf\xE9";
    sys.description = std::string(254, 'd') + "\xE2\x82"; // 256 bytes, the last character cut
    sys.location = std::string(256, 'l');
    ASSERT_TRUE(Show({&sw}, SwitchSettingPath(1))) << w.Error();
    // Copied before Apply, so the sent and stored texts can be compared with what the switch gave.
    const VeskSim::TSimSystemState before = sys;
    Type("m_Contact", "ops");
    Click("m_Apply");

    const auto* set = sw.LastRequest(Vesk::kCmdBasicsSettingsSet);
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(set->PayloadSize(), 1024u);
    // The i-th 256-byte slice of the payload.
    const auto field = [set](int i) {
        return std::string(reinterpret_cast<const char*>(set->Payload()) + 256 * i, 256);
    };
    // The name goes back as its own four bytes plus 252 NUL bytes, not re-encoded.
    EXPECT_EQ(field(0), std::string("Caf\xE9") + std::string(252, '\0'));
    EXPECT_EQ(field(1), before.description);
    EXPECT_EQ(field(2), before.location);
    EXPECT_EQ(field(3), std::string("ops") + std::string(253, '\0'));
    EXPECT_EQ(sys.name, before.name);
    EXPECT_EQ(sys.description, before.description);

    // An edited text is the operator's, bounded by the field's bytes: the
    // cut text, shown with a replacement character, may only shrink.
    QLineEdit* desc = Get<QLineEdit>("m_Desc");
    // The cut description is shown with a replacement character; it already takes the field's 256
    // bytes, so a character typed at the start is refused.
    const QString shown = desc->text();
    desc->setFocus();
    desc->home(false);
    QTest::keyClicks(desc, "x");
    EXPECT_EQ(desc->text(), shown) << "typing may not lengthen a text over the field";
    desc->end(false);
    // Deletes from the end until no replacement character is left, at most four keys, so a cut
    // shown as several replacement characters is also cleared.
    for (int i = 0; i < 4 && desc->text().contains(QChar::ReplacementCharacter); ++i)
        QTest::keyClick(desc, Qt::Key_Backspace);
    EXPECT_EQ(desc->text(), QString(254, QChar('d')));
    Click("m_Apply");
    // The edited text is written as shown; the name, not edited, still goes back byte for byte.
    EXPECT_EQ(sys.description, std::string(254, 'd'));
    EXPECT_EQ(sys.name, before.name);
}

// The four texts as shown go to every selected switch, edited or not, and
// to one whose own texts were never read: the page sends nothing of its own.
TEST_F(SwitchSetting, EverySelectedSwitchGetsTheFourTextsAsShown)
{
    TSimSwitch& a = AddSwitch(1);
    TSimSwitch& b = AddSwitch(1);
    TSimSwitch& c = AddSwitch(1);
    a.State<TSimSystemState>().location = "rack 4";
    b.State<TSimSystemState>().location = "elsewhere";
    b.State<TSimSystemState>().description = "B's own";
    ASSERT_TRUE(w.Open()) << w.Error();
    for (TSimSwitch* sw : {&a, &b, &c})
        ASSERT_TRUE(w.SelectDevice(*sw) && w.LogIn(*sw)) << w.Error();
    // The third switch is logged in, but its settings read fails while the page opens.
    c.ForceStatus(Vesk::kCmdBasicsSettingsGet, 0x0100, 100);
    ASSERT_TRUE(w.SelectDevices({&a, &b, &c}) && w.OpenPage(SwitchSettingPath(1))) << w.Error();
    // Cleared, so the set to the third switch succeeds.
    c.ClearFaults();
    const VeskSim::TSimSystemState beforeA = a.State<TSimSystemState>();
    Type("m_Contact", "ops");
    Click("m_Apply");

    for (TSimSwitch* sw : {&a, &b, &c}) {
        const auto& sys = sw->State<TSimSystemState>();
        EXPECT_EQ(sys.contact, "ops");
        // Each switch gets the first switch's name, description and location and the typed
        // contact: the second loses "B's own", and the third is written though its texts were
        // never read.
        EXPECT_EQ(sys.location, "rack 4");
        EXPECT_EQ(sys.description, beforeA.description);
        EXPECT_EQ(sys.name, beforeA.name);
    }
}

// The hardware version row belongs to the models that report a second board.
TEST_F(SwitchSetting, TheHardwareVersionRowFollowsTheModelShown)
{
    struct TCase {
        int pageSetType;
        bool hardwareRow;
    };
    // Types 0 and 1 show the hardware version row, 3 and 4 hide it.
    for (const TCase& c : {TCase{0, true}, TCase{1, true}, TCase{3, false}, TCase{4, false}}) {
        SCOPED_TRACE(c.pageSetType);
        // A fresh window per model, so no page or switch carries over.
        WindowTest::TPageWindow window;
        TSimSwitch& sw = window.AddSwitch(TPageWindow::SampleModel(c.pageSetType));
        ASSERT_TRUE(window.Open() && window.SelectDevice(sw) && window.LogIn(sw) &&
                    window.OpenPage(SwitchSettingPath(c.pageSetType)))
            << window.Error();
        // The value and its label are shown or hidden together.
        for (const char* name : {"m_HVer", "m_Label9"})
            EXPECT_EQ(TPageWindow::Find<QWidget>(window.ShownPage(), name)->isVisible(), c.hardwareRow) << name;
    }
}

TEST_F(SwitchSetting, TheWebButtonAndTheIconOpenEverySelectedSwitchByAddress)
{
    TSimSwitch& a = AddSwitch(1);
    TSimSwitch& b = AddSwitch(1);
    // Selected second switch first, so the expected order proves each click opens every selected
    // switch in selection order.
    ASSERT_TRUE(Show({&b, &a}, SwitchSettingPath(1))) << w.Error();
    const auto url = [](const TSimSwitch& sw) { return "http://" + Vesk::IpToString(sw.Ip()); };
    Click("m_Web");
    Click("m_Icon");
    std::vector<std::string> opened;
    for (const QUrl& u : w.services.urls)
        opened.push_back(u.toString().toStdString());
    // Two clicks, each opening both switches: b, a, b, a.
    EXPECT_EQ(opened, (std::vector<std::string>{url(b), url(a), url(b), url(a)}));
}

// However a switch that is not logged in becomes the one shown, the page
// host opens the login page for it instead of the page chosen before, whose
// reads the switch would refuse: a click in the device tree, a click coming
// back from the Status Monitor, or the shown switch leaving the selection
// (rebooted) so that the next selected one is shown.
enum class TWayIn { TreeClick, FromStatusMonitor, ShownSwitchRebooted };

// Names each way in in test output.
void PrintTo(TWayIn way, std::ostream* os)
{
    *os << (way == TWayIn::TreeClick           ? "TreeClick"
            : way == TWayIn::FromStatusMonitor ? "FromStatusMonitor"
                                               : "ShownSwitchRebooted");
}

class LoginFirst : public SwitchSetting, public ::testing::WithParamInterface<TWayIn> {};

TEST_P(LoginFirst, ASwitchNotLoggedInOpensAtTheLoginPage)
{
    TSimSwitch& a = AddSwitch(0);
    TSimSwitch& b = AddSwitch(0);
    // Show logs in only the first switch; the second is never logged in.
    ASSERT_TRUE(Show({&a}, SwitchSettingPath(0))) << w.Error();
    QWidget* settings = PageObject("TModuleBasicsSettings");
    QWidget* login = PageObject("TModuleBasics");
    ASSERT_NE(settings, nullptr);
    ASSERT_NE(login, nullptr);
    ASSERT_EQ(w.ShownPage(), settings);

    switch (GetParam()) {
    case TWayIn::TreeClick: ASSERT_TRUE(w.SelectDevice(b)) << w.Error(); break;
    case TWayIn::FromStatusMonitor:
        // Opens the Status Monitor under the first device in the tree, then selects the second
        // switch from there.
        ASSERT_TRUE(w.OpenNode(w.DeviceTree()->topLevelItem(0)->text(0) + "/Status Monitor")) << w.Error();
        ASSERT_TRUE(w.SelectDevice(b)) << w.Error();
        break;
    case TWayIn::ShownSwitchRebooted: {
        // With both selected, the first, logged in, is still the one shown.
        ASSERT_TRUE(w.SelectDevices({&a, &b})) << w.Error();
        ASSERT_EQ(w.ShownPage(), settings) << "the logged-in switch keeps the page chosen";
        auto* reboot = w.Window()->findChild<QAction*>("acReboot");
        ASSERT_NE(reboot, nullptr);
        // Rebooting removes the shown switch from the tree, so the second selected one becomes
        // shown.
        reboot->trigger();
        ASSERT_TRUE(w.Settle()) << w.Error();
        ASSERT_EQ(w.DeviceTree()
                      ->findItems(QString::fromStdString(a.Mac().ToString()), Qt::MatchContains | Qt::MatchRecursive)
                      .size(),
                  0)
            << "the rebooted switch leaves the tree";
        break;
    }
    }
    ASSERT_TRUE(w.Settle()) << w.Error();
    // The login page, not Switch Setting, is shown, and no read of the chosen page was tried, so
    // no read failure box opened.
    EXPECT_EQ(w.ShownPage(), login);
    EXPECT_TRUE(settings->isHidden());
    ASSERT_EQ(w.PageTree()->selectedItems().size(), 1);
    EXPECT_EQ(w.PageTree()->selectedItems().first()->text(0), "Basics");
    for (const QString& box : w.services.boxes)
        EXPECT_NE(box, "Retrieve device info failed!");

    // Logged in there, the switch gets the pages the operator chooses.
    ASSERT_TRUE(w.LogIn(b) && w.OpenPage(SwitchSettingPath(0))) << w.Error();
    EXPECT_EQ(w.ShownPage(), settings);
}

INSTANTIATE_TEST_SUITE_P(Ways, LoginFirst,
                         ::testing::Values(TWayIn::TreeClick, TWayIn::FromStatusMonitor, TWayIn::ShownSwitchRebooted));

} // namespace
} // namespace SystemPagesTest
