// The Fault Alarm, SMTP Settings and Syslog Settings pages in the real main
// window: each fills from the first selected switch, falls back to its reset
// state when the read failed, keeps Apply disabled while its checks fail,
// and sends the same settings to every selected switch, which the fresh
// read then shows. The SMTP password never outlives its sending.
#include "tests/unit/addresspages/PageDriver.h"

#include "pages/common/SelectedSend.h"
#include "protocol/VeskDevice.h"

#include "tests/sim/SimSwitching.h"
#include "tests/sim/SimWarning.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace AddressPagesTest {
namespace {

using VeskSim::TSimWarningState;

QStringList Captions(std::initializer_list<int> ports)
{
    QStringList out;
    for (int p : ports)
        out << QString::asprintf("Port.%02d", p);
    return out;
}

// ---- Fault Alarm ----------------------------------------------------------------

using FaultAlarmPage = TPageDriver;

TEST_F(FaultAlarmPage, TicksThePowerFailuresAndPortsTheDeviceAlarmsOn)
{
    TSimSwitch& sw = *Switches({0})[0];
    sw.State<TSimWarningState>().faultSystem = 2;
    sw.State<TSimWarningState>().faultPorts = 0x5;
    ASSERT_TRUE(OpenFor({&sw}, "Warning/Fault Alarm")) << w.Error();
    EXPECT_EQ(ItemTexts(Control<QListWidget>("m_SysList")), (QStringList{"Power 1 Failure", "Power 2 Failure"}));
    EXPECT_EQ(CheckedItems(Control<QListWidget>("m_SysList")), QStringList{"Power 2 Failure"});
    EXPECT_EQ(ItemTexts(Control<QListWidget>("m_PortList")), Captions({1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(CheckedItems(Control<QListWidget>("m_PortList")), Captions({1, 3}));
}

// A port named "Port.XX" gets no item; the items are numbered over the
// ports shown. Every selected switch gets the ticks shown and keeps its own
// bit of the port without an item.
TEST_F(FaultAlarmPage, EverySelectedSwitchGetsTheTicksAndKeepsItsBitOfTheHiddenPort)
{
    auto switches = Switches({3, 3});
    TSimSwitch& first = *switches[0];
    first.State<VeskSim::TSimPortsState>().names[1] = "Port.XX";
    first.State<TSimWarningState>().faultPorts = 0x6; // the hidden port and the third
    switches[1]->State<TSimWarningState>().faultPorts = 0x102;
    ASSERT_TRUE(OpenFor({&first, switches[1]}, "System/Fault Relay Alarm")) << w.Error();

    auto* ports = Control<QListWidget>("m_PortList");
    EXPECT_EQ(ItemTexts(ports), Captions({1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(CheckedItems(ports), Captions({2})) << "the second item is the third port";
    ClickCheck(Control<QListWidget>("m_SysList"), 0);
    ClickCheck(ports, 0);
    Click(Control<QPushButton>("m_Apply"));
    ASSERT_TRUE(w.Settle());
    for (TSimSwitch* sw : switches) {
        EXPECT_EQ(sw->State<TSimWarningState>().faultSystem, 1u);
        EXPECT_EQ(sw->State<TSimWarningState>().faultPorts, 0x7u) << "port 9 unticked as shown, port 2 its own";
    }
    EXPECT_EQ(CheckedItems(Control<QListWidget>("m_PortList")), Captions({1, 2})) << "the fresh read";
}

TEST_F(FaultAlarmPage, FailedReadLeavesEveryItemUntickedAndApplyOff)
{
    TSimSwitch& sw = *Switches({0})[0];
    sw.State<TSimWarningState>().faultSystem = 3;
    sw.State<TSimWarningState>().faultPorts = 0xFF;
    sw.ForceStatus(0x0900, 0x1100);
    ASSERT_TRUE(OpenFor({&sw}, "Warning/Fault Alarm")) << w.Error();
    EXPECT_TRUE(CheckedItems(Control<QListWidget>("m_SysList")).isEmpty());
    EXPECT_TRUE(CheckedItems(Control<QListWidget>("m_PortList")).isEmpty());
    EXPECT_EQ(Control<QListWidget>("m_PortList")->count(), 8);
    EXPECT_FALSE(Control<QPushButton>("m_Apply")->isEnabled());
}

TEST_F(FaultAlarmPage, DiscoveryWhileShownDisablesThePage)
{
    TSimSwitch& sw = *Switches({0})[0];
    ASSERT_TRUE(OpenFor({&sw}, "Warning/Fault Alarm")) << w.Error();
    ASSERT_TRUE(Discovery()) << w.Error();
    EXPECT_EQ(Control<QListWidget>("m_PortList")->count(), 0);
    for (const char* name : {"m_SysList", "m_PortList", "m_Apply"})
        EXPECT_FALSE(Control<QWidget>(name)->isEnabled()) << name;
}

// ---- SMTP Settings --------------------------------------------------------------

const char* const kSmtpPath = "Warning/SMTP Settings";

void SmtpOn(TSimSwitch& sw, std::vector<std::string> recipients)
{
    auto& s = sw.State<TSimWarningState>();
    s.smtpEnabled = 1;
    recipients.resize(s.smtpRecipients.size());
    s.smtpRecipients = std::move(recipients);
}

using SmtpSettingsPage = TPageDriver;

TEST_F(SmtpSettingsPage, ShowsTheDevicesSettingsWithoutAnyPassword)
{
    TSimSwitch& sw = *Switches({0})[0]; // four recipient slots
    SmtpOn(sw, {"admin@example.net", "", "ops@example.net"});
    ASSERT_TRUE(OpenFor({&sw}, kSmtpPath)) << w.Error();
    EXPECT_EQ(Control<QComboBox>("m_Mode")->currentText(), "Enable");
    EXPECT_EQ(Control<QLineEdit>("m_Address")->text(), "192.168.1.25");
    EXPECT_EQ(Control<QLineEdit>("m_Sender")->text(), "switch@example.net");
    EXPECT_EQ(Control<QLineEdit>("m_Subject")->text(), "Switch alarm");
    EXPECT_EQ(Control<QLineEdit>("m_Account")->text(), "alarm");
    EXPECT_EQ(Control<QPlainTextEdit>("m_Recipients")->toPlainText(), "admin@example.net\nops@example.net")
        << "empty slots are skipped";
    EXPECT_TRUE(Control<QLineEdit>("m_Password")->text().isEmpty());
    EXPECT_TRUE(Control<QLineEdit>("m_Password")->isEnabled()) << "the account needs its password";
    EXPECT_FALSE(Control<QPushButton>("m_Apply")->isEnabled()) << "until the password is given twice";
}

// Each check that keeps Apply disabled, from a state that passes them all.
TEST_F(SmtpSettingsPage, ApplyIsEnabledOnlyWhileEveryCheckHolds)
{
    TSimSwitch& sw = *Switches({0})[0];
    SmtpOn(sw, {"admin@example.net"});
    ASSERT_TRUE(OpenFor({&sw}, kSmtpPath)) << w.Error();
    struct TCase {
        const char* what;
        std::vector<std::pair<const char*, QString>> typed;
        bool enabled;
    };
    const std::vector<TCase> cases = {
        {"all valid, no account", {}, true},
        {"server 0.0.0.0", {{"m_Address", "0.0.0.0"}}, false},
        {"server 127.0.0.1", {{"m_Address", "127.0.0.1"}}, false},
        {"server not an address", {{"m_Address", "mail"}}, false},
        {"server 255.255.255.255", {{"m_Address", "255.255.255.255"}}, false},
        {"no sender", {{"m_Sender", ""}}, false},
        {"no subject", {{"m_Subject", ""}}, false},
        {"account without password", {{"m_Account", "user"}}, false},
        {"account, password not confirmed", {{"m_Account", "user"}, {"m_Password", "pw"}}, false},
        {"account, confirmation differs", {{"m_Account", "user"}, {"m_Password", "pw"}, {"m_Confirm", "pW"}}, false},
        {"account, password twice alike", {{"m_Account", "user"}, {"m_Password", "pw"}, {"m_Confirm", "pw"}}, true},
        {"no recipient", {{"m_Recipients", ""}}, false},
        {"as many recipients as slots", {{"m_Recipients", "a@x.net\nb@x.net\nc@x.net\nd@x.net"}}, true},
        {"more recipients than slots", {{"m_Recipients", "a@x.net\nb@x.net\nc@x.net\nd@x.net\ne@x.net"}}, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        Type(Control<QLineEdit>("m_Address"), "192.168.1.25");
        Type(Control<QLineEdit>("m_Sender"), "switch@example.net");
        Type(Control<QLineEdit>("m_Subject"), "alarm");
        Type(Control<QLineEdit>("m_Account"), "");
        Type(Control<QPlainTextEdit>("m_Recipients"), "admin@example.net");
        for (const auto& [name, text] : c.typed) {
            if (QString(name) == "m_Recipients")
                Type(Control<QPlainTextEdit>(name), text);
            else
                Type(Control<QLineEdit>(name), text);
        }
        EXPECT_EQ(Control<QPushButton>("m_Apply")->isEnabled(), c.enabled);
    }
}

TEST_F(SmtpSettingsPage, PasswordFieldsFollowTheAccountAndTheModeAllFields)
{
    TSimSwitch& sw = *Switches({0})[0];
    SmtpOn(sw, {"admin@example.net"});
    sw.State<TSimWarningState>().smtpAccount.clear();
    ASSERT_TRUE(OpenFor({&sw}, kSmtpPath)) << w.Error();
    const char* const password[] = {"m_Password", "m_Confirm", "m_Label6", "m_Label7"};
    for (const char* name : password)
        EXPECT_FALSE(Control<QWidget>(name)->isEnabled()) << name;
    Type(Control<QLineEdit>("m_Account"), "user");
    for (const char* name : password)
        EXPECT_TRUE(Control<QWidget>(name)->isEnabled()) << name;

    Choose(Control<QComboBox>("m_Mode"), "Disable");
    for (const char* name : {"m_Address", "m_Sender", "m_Subject", "m_Account", "m_Password", "m_Confirm",
                             "m_Recipients", "m_Label2", "m_Label8", "m_Label9"})
        EXPECT_FALSE(Control<QWidget>(name)->isEnabled()) << name;
    EXPECT_TRUE(Control<QPushButton>("m_Apply")->isEnabled()) << "with the mode off nothing is checked";
}

// The typed settings reach every selected switch whose model has as many
// recipient slots as the target's, the mode shown included; a switch of
// another count is named. The password goes out once and no copy is left.
TEST_F(SmtpSettingsPage, ApplySendsToSwitchesWithTheTargetsSlotCountAndWipesThePassword)
{
    auto switches = Switches({0, 0, 1}); // four, four and six slots
    SmtpOn(*switches[0], {"admin@example.net"});
    ASSERT_TRUE(OpenFor({switches[0], switches[1], switches[2]}, kSmtpPath)) << w.Error();
    const QString longest(64, 'r'); // fills its field, no terminator
    Type(Control<QLineEdit>("m_Address"), "10.1.2.3");
    Type(Control<QLineEdit>("m_Sender"), "sw@example.net");
    Type(Control<QLineEdit>("m_Subject"), "Alarm");
    Type(Control<QLineEdit>("m_Account"), "mailer");
    Type(Control<QLineEdit>("m_Password"), "s3cret");
    Type(Control<QLineEdit>("m_Confirm"), "s3cret");
    Type(Control<QPlainTextEdit>("m_Recipients"), "a@example.net\n" + longest);
    Click(Control<QPushButton>("m_Apply"));
    ASSERT_TRUE(w.Settle());

    for (TSimSwitch* sw : {switches[0], switches[1]}) {
        const auto& s = sw->State<TSimWarningState>();
        EXPECT_EQ(s.smtpEnabled, 1);
        EXPECT_EQ(s.smtpServer, 0x0A010203u);
        EXPECT_EQ(s.smtpSender, "sw@example.net");
        EXPECT_EQ(s.smtpSubject, "Alarm");
        EXPECT_EQ(s.smtpAccount, "mailer");
        EXPECT_EQ(s.smtpPassword, "s3cret");
        EXPECT_EQ(s.smtpRecipients, (std::vector<std::string>{"a@example.net", longest.toStdString(), "", ""}));
    }
    EXPECT_EQ(switches[2]->RequestCount(0x0905), 0u) << "six slots: not sent";
    const Vesk::TDevice* six = Vesk::FindDevice(switches[2]->Mac(), false);
    EXPECT_EQ(w.services.boxes, std::vector<QString>{"Nothing was sent to " + Pages::SwitchName(six) +
                                                     ": its model has another number of recipients."});
    for (auto* edit : Page()->findChildren<QLineEdit*>())
        EXPECT_FALSE(edit->text().contains("s3cret")) << edit->objectName().toStdString();
    EXPECT_EQ(Control<QPlainTextEdit>("m_Recipients")->toPlainText(), "a@example.net\n" + longest) << "the fresh read";
}

TEST_F(SmtpSettingsPage, RecipientOf65CharactersIsRefusedWithAMessage)
{
    TSimSwitch& sw = *Switches({0})[0];
    SmtpOn(sw, {"admin@example.net"});
    sw.State<TSimWarningState>().smtpAccount.clear();
    ASSERT_TRUE(OpenFor({&sw}, kSmtpPath)) << w.Error();
    const QString tooLong = QString(53, 'x') + "@example.net";
    ASSERT_EQ(tooLong.size(), 65);
    Type(Control<QPlainTextEdit>("m_Recipients"), "ok@example.net\n" + tooLong);
    Click(Control<QPushButton>("m_Apply"));
    ASSERT_TRUE(w.Settle());
    EXPECT_EQ(w.services.boxes, std::vector<QString>{"E-mail address too long!"});
    EXPECT_EQ(sw.RequestCount(0x0905), 0u);
    EXPECT_EQ(Control<QPlainTextEdit>("m_Recipients")->toPlainText(), "ok@example.net\n" + tooLong)
        << "the page keeps what was typed";
}

// A refused read leaves the reset values with the mode off, and they are
// never sent: Apply stays off and Return sends nothing either.
TEST_F(SmtpSettingsPage, FailedReadShowsTheResetValuesAndSendsNothing)
{
    TSimSwitch& sw = *Switches({0})[0];
    SmtpOn(sw, {"admin@example.net"});
    sw.ForceStatus(0x0904, 0x1100);
    ASSERT_TRUE(OpenFor({&sw}, kSmtpPath)) << w.Error();
    EXPECT_EQ(Control<QComboBox>("m_Mode")->currentText(), "Disable");
    EXPECT_EQ(Control<QLineEdit>("m_Address")->text(), "0.0.0.0");
    EXPECT_TRUE(Control<QLineEdit>("m_Sender")->text().isEmpty());
    EXPECT_TRUE(Control<QPlainTextEdit>("m_Recipients")->toPlainText().isEmpty());
    EXPECT_FALSE(Control<QPushButton>("m_Apply")->isEnabled());
    QTest::keyClick(Control<QComboBox>("m_Mode"), Qt::Key_Return);
    ASSERT_TRUE(w.Settle());
    EXPECT_EQ(sw.RequestCount(0x0905), 0u);
    EXPECT_EQ(sw.State<TSimWarningState>().smtpSender, "switch@example.net");
}

// Texts the page cannot show as they are (bytes that are no UTF-8, a field
// filled to its last byte, an account longer than 15 characters, a gap
// among the recipients, a recipient whose shown text is longer than its
// slot) go back byte for byte on Apply without an edit.
TEST_F(SmtpSettingsPage, ApplyWithoutAnEditSendsTheTextsBackAsTheyCame)
{
    TSimSwitch& sw = *Switches({0})[0];
    auto& s = sw.State<TSimWarningState>();
    s.smtpEnabled = 0;
    s.smtpSender = std::string(63, 'a') + "\xE9";                                // Latin-1, no terminator
    s.smtpSubject = std::string(62, 's') + "\xC3\xA9";                           // UTF-8 to the last byte
    s.smtpAccount = "account-name-of-forty-characters-long.xx";                  // 40 characters
    s.smtpRecipients = {"a@example.net", "", std::string(63, 'b') + "\xFC", ""}; // decodes past 64 bytes
    const TSimWarningState before = s;
    ASSERT_TRUE(OpenFor({&sw}, kSmtpPath)) << w.Error();
    EXPECT_EQ(Control<QLineEdit>("m_Account")->text(), QString::fromStdString(before.smtpAccount)) << "shown whole";
    Click(Control<QPushButton>("m_Apply"));
    ASSERT_TRUE(w.Settle());
    ASSERT_EQ(sw.RequestCount(0x0905), 1u);
    EXPECT_EQ(s.smtpSender, before.smtpSender);
    EXPECT_EQ(s.smtpSubject, before.smtpSubject);
    EXPECT_EQ(s.smtpAccount, before.smtpAccount);
    EXPECT_EQ(s.smtpRecipients, before.smtpRecipients);
    EXPECT_EQ(s.smtpServer, before.smtpServer);
    EXPECT_EQ(s.smtpEnabled, 0);

    // Typing stops at the field's 64 bytes.
    Choose(Control<QComboBox>("m_Mode"), "Enable");
    auto* subject = Control<QLineEdit>("m_Subject");
    Type(subject, QString(70, 'x'));
    EXPECT_EQ(subject->text(), QString(64, 'x'));
}

// The account and its password travel together: with the first switch
// showing no account, the second gets no account and no password either,
// not its own account with an empty password; its other settings become
// the ones shown too.
TEST_F(SmtpSettingsPage, TheSecondSwitchGetsTheShownAccountWithThePasswordTyped)
{
    auto switches = Switches({0, 0});
    SmtpOn(*switches[0], {"admin@example.net"});
    switches[0]->State<TSimWarningState>().smtpAccount.clear();
    auto& second = switches[1]->State<TSimWarningState>();
    second.smtpEnabled = 1;
    second.smtpServer = 0x0A000001;
    second.smtpSender = "other@example.net";
    second.smtpAccount = "keeper";
    second.smtpRecipients = {"", "x@example.net", "", ""};
    ASSERT_TRUE(OpenFor({switches[0], switches[1]}, kSmtpPath)) << w.Error();
    Type(Control<QLineEdit>("m_Subject"), "New subject");
    Click(Control<QPushButton>("m_Apply"));
    ASSERT_TRUE(w.Settle());
    ASSERT_EQ(switches[1]->RequestCount(0x0905), 1u);
    const auto& first = switches[0]->State<TSimWarningState>();
    EXPECT_EQ(second.smtpAccount, "");
    EXPECT_EQ(second.smtpPassword, "");
    EXPECT_EQ(second.smtpSubject, "New subject");
    EXPECT_EQ(second.smtpServer, first.smtpServer);
    EXPECT_EQ(second.smtpSender, first.smtpSender);
    EXPECT_EQ(second.smtpRecipients, first.smtpRecipients);
}

TEST_F(SmtpSettingsPage, AddressIsRewrittenInDottedFormWhenLeft)
{
    TSimSwitch& sw = *Switches({0})[0];
    SmtpOn(sw, {"admin@example.net"});
    ASSERT_TRUE(OpenFor({&sw}, kSmtpPath)) << w.Error();
    auto* address = Control<QLineEdit>("m_Address");
    Type(address, "10.1");
    Leave(address);
    EXPECT_EQ(address->text(), "10.0.0.1");
    Type(address, "mail");
    Leave(address);
    EXPECT_EQ(address->text(), "255.255.255.255");
    EXPECT_FALSE(Control<QPushButton>("m_Apply")->isEnabled());
}

// Leaving the page empties the recipients and the password edits; entering
// it again reads the device afresh.
TEST_F(SmtpSettingsPage, LeavingThePageDropsTypedPasswordsAndReentryReadsAgain)
{
    TSimSwitch& sw = *Switches({0})[0];
    SmtpOn(sw, {"admin@example.net"});
    ASSERT_TRUE(OpenFor({&sw}, kSmtpPath)) << w.Error();
    Type(Control<QLineEdit>("m_Password"), "typed");
    Type(Control<QLineEdit>("m_Confirm"), "typed");
    ASSERT_TRUE(w.OpenPage("Warning/Syslog Settings")) << w.Error();
    EXPECT_TRUE(Control<QLineEdit>("m_Password")->text().isEmpty());
    EXPECT_TRUE(Control<QLineEdit>("m_Confirm")->text().isEmpty());
    EXPECT_TRUE(Control<QPlainTextEdit>("m_Recipients")->toPlainText().isEmpty());
    sw.State<TSimWarningState>().smtpRecipients[1] = "new@example.net";
    ASSERT_TRUE(w.OpenPage(kSmtpPath)) << w.Error();
    EXPECT_EQ(Control<QPlainTextEdit>("m_Recipients")->toPlainText(), "admin@example.net\nnew@example.net");
}

TEST_F(SmtpSettingsPage, DiscoveryWhileShownDisablesThePage)
{
    TSimSwitch& sw = *Switches({0})[0];
    SmtpOn(sw, {"admin@example.net"});
    ASSERT_TRUE(OpenFor({&sw}, kSmtpPath)) << w.Error();
    ASSERT_TRUE(Discovery()) << w.Error();
    for (const char* name : {"m_Mode", "m_Address", "m_Apply"})
        EXPECT_FALSE(Control<QWidget>(name)->isEnabled()) << name;
}

// ---- Syslog Settings ------------------------------------------------------------

const char* const kSyslogPath = "Warning/Syslog Settings";

using SyslogSettingsPage = TPageDriver;

// Which mode needs the address, and when Apply is enabled.
TEST_F(SyslogSettingsPage, ModesThatNeedTheServerCheckItsAddress)
{
    TSimSwitch& sw = *Switches({0})[0];
    sw.State<TSimWarningState>().syslogMode = 2;
    ASSERT_TRUE(OpenFor({&sw}, kSyslogPath)) << w.Error();
    EXPECT_EQ(Control<QComboBox>("m_Mode")->currentText(), "Server Only");
    EXPECT_EQ(Control<QLineEdit>("m_Address")->text(), "192.168.1.10");
    EXPECT_EQ(Items(Control<QComboBox>("m_Mode")), (QStringList{"Disable", "Client Only", "Server Only", "Both"}));
    struct TCase {
        const char* mode;
        const char* address;
        bool addressEnabled;
        bool applyEnabled;
    };
    const TCase cases[] = {
        {"Server Only", "192.168.1.10", true, true},
        {"Both", "10.0.0.9", true, true},
        {"Both", "0.0.0.0", true, false},
        {"Server Only", "127.0.0.1", true, false},
        {"Both", "syslog", true, false},
        {"Client Only", "syslog", false, true},
        {"Disable", "0.0.0.0", false, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.address);
        Choose(Control<QComboBox>("m_Mode"), "Both");
        Type(Control<QLineEdit>("m_Address"), c.address);
        Choose(Control<QComboBox>("m_Mode"), c.mode);
        EXPECT_EQ(Control<QLineEdit>("m_Address")->isEnabled(), c.addressEnabled);
        EXPECT_EQ(Control<QLabel>("m_Label2")->isEnabled(), c.addressEnabled);
        EXPECT_EQ(Control<QPushButton>("m_Apply")->isEnabled(), c.applyEnabled);
    }
}

// "Client Only" sends the address shown as it is, to every selected switch.
TEST_F(SyslogSettingsPage, ApplySendsModeAndShownAddressToEverySelectedSwitch)
{
    auto switches = Switches({0, 0});
    switches[0]->State<TSimWarningState>().syslogMode = 3;
    ASSERT_TRUE(OpenFor({switches[0], switches[1]}, kSyslogPath)) << w.Error();
    Type(Control<QLineEdit>("m_Address"), "10.9.8.7");
    Choose(Control<QComboBox>("m_Mode"), "Client Only");
    Click(Control<QPushButton>("m_Apply"));
    ASSERT_TRUE(w.Settle());
    for (TSimSwitch* sw : switches) {
        EXPECT_EQ(sw->State<TSimWarningState>().syslogMode, 1);
        EXPECT_EQ(sw->State<TSimWarningState>().syslogServer, 0x0A090807u);
    }
    EXPECT_EQ(Control<QComboBox>("m_Mode")->currentText(), "Client Only") << "the fresh read";
}

// The fallback is shown but never sent: Apply stays off, Return sends
// nothing either, until a read of the switch comes in.
TEST_F(SyslogSettingsPage, FailedReadShowsModeDisableAndSendsNothing)
{
    TSimSwitch& sw = *Switches({0})[0];
    sw.State<TSimWarningState>().syslogMode = 3;
    sw.ForceStatus(0x0902, 0x1100);
    ASSERT_TRUE(OpenFor({&sw}, kSyslogPath)) << w.Error();
    EXPECT_EQ(Control<QComboBox>("m_Mode")->currentText(), "Disable");
    EXPECT_EQ(Control<QLineEdit>("m_Address")->text(), "0.0.0.0");
    EXPECT_FALSE(Control<QLineEdit>("m_Address")->isEnabled());
    EXPECT_FALSE(Control<QPushButton>("m_Apply")->isEnabled());
    QTest::keyClick(Control<QComboBox>("m_Mode"), Qt::Key_Return);
    ASSERT_TRUE(w.Settle());
    EXPECT_EQ(sw.RequestCount(0x0903), 0u);
    EXPECT_EQ(sw.State<TSimWarningState>().syslogMode, 3);
}

// The device may report mode 4, which the page does not offer: it shows as
// its number and Apply sends it back as it came; choosing a mode replaces it.
TEST_F(SyslogSettingsPage, ModeFourShowsAsItsNumberAndGoesBackUnchanged)
{
    TSimSwitch& sw = *Switches({0})[0];
    auto& s = sw.State<TSimWarningState>();
    s.syslogMode = 4;
    s.syslogServer = 0; // the address does not count for it
    ASSERT_TRUE(OpenFor({&sw}, kSyslogPath)) << w.Error();
    EXPECT_EQ(Control<QComboBox>("m_Mode")->currentText(), "4");
    EXPECT_FALSE(Control<QLineEdit>("m_Address")->isEnabled());
    Click(Control<QPushButton>("m_Apply"));
    ASSERT_TRUE(w.Settle());
    EXPECT_EQ(sw.RequestCount(0x0903), 1u);
    EXPECT_EQ(s.syslogMode, 4);
    EXPECT_EQ(s.syslogServer, 0u);
    Choose(Control<QComboBox>("m_Mode"), "Client Only");
    Click(Control<QPushButton>("m_Apply"));
    ASSERT_TRUE(w.Settle());
    EXPECT_EQ(s.syslogMode, 1);
    EXPECT_EQ(Items(Control<QComboBox>("m_Mode")), (QStringList{"Disable", "Client Only", "Server Only", "Both"}))
        << "the fresh read has an item";
}

TEST_F(SyslogSettingsPage, DiscoveryWhileShownDisablesThePage)
{
    TSimSwitch& sw = *Switches({0})[0];
    ASSERT_TRUE(OpenFor({&sw}, kSyslogPath)) << w.Error();
    ASSERT_TRUE(Discovery()) << w.Error();
    for (const char* name : {"m_Mode", "m_Apply"})
        EXPECT_FALSE(Control<QWidget>(name)->isEnabled()) << name;
}

} // namespace
} // namespace AddressPagesTest
