// Login, logout, the keep-alive and auto-logout timers, reboot, web page,
// topology viewer, and the login and auto-logout dialogs.
#include "tests/fixtures/Controls.h"
#include "tests/unit/shell/ShellHarness.h"

#include "protocol/VeskCommands.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>

#include <cstring>

namespace ShellTest {
namespace {

class LoginTest : public TShellTest {
protected:
    void SetUp() override
    {
        TShellTest::SetUp();
        AddModel("M1");
        CreateForm();
        for (Vesk::u64 i = 0; i < 3; ++i)
            devices.push_back(Discovered(i + 1, "M1", Ip("10.0.0.1") + static_cast<u32>(i)));
    }
    // Keeps the recorded datagrams with the given command in the order they were sent; tests clear
    // transport.sent first, so only what follows that point counts.
    std::vector<VeskTest::TSentDatagram> SentOf(u16 command) const
    {
        std::vector<VeskTest::TSentDatagram> out;
        for (const auto& d : transport.sent)
            if (d.Command() == command)
                out.push_back(d);
        return out;
    }
    std::vector<Vesk::TDevice*> devices;
};

TEST_F(LoginTest, LoginSendsTheSameCredentialToEverySelectedDevice)
{
    SelectDevices({devices[0], devices[1], devices[2]});
    // Stands in for the operator: fills in the credentials and accepts the dialog as if Login were
    // pressed.
    services.onDialog = [](QDialog* dialog) {
        dialog->findChild<QLineEdit*>("m_Username")->setText("admin");
        dialog->findChild<QLineEdit*>("m_Password")->setText("secret");
        return int(QDialog::Accepted);
    };
    Action("acLogin")->trigger();
    const auto logins = SentOf(Vesk::kCmdLogin);
    ASSERT_EQ(logins.size(), 3u);
    // The digest is computed once from the same name and password, so each of the three 16-byte
    // payloads must match it byte for byte.
    u8 expected[16];
    Vesk::MakeLoginDigest("admin", "secret", expected);
    for (const auto& d : logins) {
        ASSERT_EQ(d.PayloadSize(), 16u);
        EXPECT_EQ(std::memcmp(d.Payload(), expected, 16), 0);
    }

    // Read after the dialog closed: the name is kept, the password is emptied and has no undo step
    // left that could bring it back.
    QLineEdit* password = Control<QLineEdit>(LoginDialog(), "m_Password");
    EXPECT_EQ(Control<QLineEdit>(LoginDialog(), "m_Username")->text(), "admin") << "the name stays for the next time";
    EXPECT_TRUE(password->text().isEmpty()) << "the password does not stay in the dialog";
    EXPECT_FALSE(password->isUndoAvailable());

    transport.sent.clear();
    // A rejected dialog sends no login at all.
    services.onDialog = [](QDialog*) { return int(QDialog::Rejected); };
    Action("acLogin")->trigger();
    EXPECT_TRUE(transport.sent.empty());
}

TEST_F(LoginTest, LogoutSendsTheEmptyCredential)
{
    SelectDevices({devices[1]});
    Action("acLogout")->trigger();
    const auto logins = SentOf(Vesk::kCmdLogin);
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0].ip, devices[1]->GetIp());
    // Logout is a login command whose 16-byte credential is all zero bytes.
    const u8 zero[16] = {};
    EXPECT_EQ(std::memcmp(logins[0].Payload(), zero, 16), 0);
}

TEST_F(LoginTest, AutoLogoutSendsTheFirstLogoutAfterTheCountdown)
{
    Control<QSpinBox>(AutoLogoutDialog(), "m_Interval")->setValue(30);
    devices[0]->SetLoggedIn(true); // loads 30 s
    transport.sent.clear();
    // Trace with a 30 s interval: after 30000 ms nothing is sent yet, the first logout goes out on
    // the tick at 31 s, and two more ticks by 33 s give three; no keep-alive (0x0104) goes out
    // because Never Logout is off.
    services.clock.Advance(30000); // 30 decrements
    EXPECT_TRUE(SentOf(Vesk::kCmdLogin).empty());
    services.clock.Advance(1000);
    ASSERT_EQ(SentOf(Vesk::kCmdLogin).size(), 1u);
    services.clock.Advance(2000); // every second while still marked logged in
    EXPECT_EQ(SentOf(Vesk::kCmdLogin).size(), 3u);
    EXPECT_TRUE(SentOf(0x0104).empty());
}

TEST_F(LoginTest, NeverLogoutPausesTheCountdownAndKeepsLoginsAlive)
{
    devices[0]->SetLoggedIn(true);
    devices[2]->SetLoggedIn(true);
    const u32 counter = devices[0]->GetLogoutCounter();
    // CheckBox1 is the Never Logout box; while it is checked the counter stays frozen and each
    // logged-in device gets one 0x0104 datagram in 50 s, in device order, while devices[1], not
    // logged in, gets none.
    Control<QCheckBox>(AutoLogoutDialog(), "CheckBox1")->setChecked(true);
    transport.sent.clear();
    services.clock.Advance(50000);
    EXPECT_EQ(devices[0]->GetLogoutCounter(), counter);
    const auto gets = SentOf(0x0104);
    ASSERT_EQ(gets.size(), 2u);
    EXPECT_EQ(gets[0].ip, devices[0]->GetIp());
    EXPECT_EQ(gets[1].ip, devices[2]->GetIp());
    EXPECT_TRUE(SentOf(Vesk::kCmdLogin).empty());
}

TEST_F(LoginTest, RebootAsksFirstAndSendsOnlyOnOk)
{
    struct TCase {
        int answer;
        bool select;
        std::size_t sent;
    };
    // Cancel sends nothing, OK with two selected devices sends two 0x0103 datagrams, and OK with
    // only the Devices node clicked sends none; the question is asked in every case.
    const TCase cases[] = {{kBoxCancel, true, 0}, {kBoxOk, true, 2}, {kBoxOk, false, 0}};
    for (const TCase& c : cases) {
        if (c.select)
            SelectDevices({devices[0], devices[1]});
        else
            ClickNode(DevicesNode());
        transport.sent.clear();
        services.answers = {c.answer};
        Action("acReboot")->trigger();
        EXPECT_EQ(services.boxes.back().text, "Are you sure to reboot selected devices?");
        EXPECT_EQ(SentOf(0x0103).size(), c.sent);
    }
}

TEST_F(LoginTest, WebPageUrlComesFromTheNumericAddressOnly)
{
    // Path, query and fragment characters in the name must not reach the URL, which is built from
    // the address alone.
    devices[0]->SetName("evil/../x?y#z");
    SelectDevices({devices[0]});
    Action("acOpenWeb")->trigger();
    ASSERT_EQ(services.urls.size(), 1u);
    EXPECT_EQ(services.urls[0].toString(), "http://10.0.0.1");
}

TEST_F(LoginTest, TopologyViewerStartsWithAnArgumentList)
{
    Action("acTopology")->trigger();
    ASSERT_EQ(services.programs.size(), 1u);
    // The viewer is started from a program name and separate arguments rather than from one
    // command line string.
    EXPECT_EQ(services.programs[0], (QStringList{"java", "-jar", "Lumigraph.jar"}));
}

TEST_F(LoginTest, LoginButtonNeedsAUserName)
{
    TLoginForm* login = LoginDialog();
    QLineEdit* user = Control<QLineEdit>(login, "m_Username");
    QLineEdit* password = Control<QLineEdit>(login, "m_Password");
    password->setText("only-a-password");
    // The button follows the user name only: a password alone leaves it disabled, and clearing the
    // name disables it again.
    EXPECT_FALSE(Control<QPushButton>(login, "m_Login")->isEnabled());
    user->setText("a");
    EXPECT_TRUE(Control<QPushButton>(login, "m_Login")->isEnabled());
    user->clear();
    EXPECT_FALSE(Control<QPushButton>(login, "m_Login")->isEnabled());
    EXPECT_EQ(user->maxLength(), 16);
    EXPECT_EQ(password->maxLength(), 16);
}

TEST_F(LoginTest, AutoLogoutIntervalAppliesAtTheNextLogin)
{
    devices[0]->SetLoggedIn(true);
    // A login loads the default 300 s; changing the interval leaves a running counter alone until
    // the next login reloads it, here with 60.
    EXPECT_EQ(devices[0]->GetLogoutCounter(), 300u);
    Control<QSpinBox>(AutoLogoutDialog(), "m_Interval")->setValue(60);
    EXPECT_EQ(devices[0]->GetLogoutCounter(), 300u);
    devices[0]->SetLoggedIn(true);
    EXPECT_EQ(devices[0]->GetLogoutCounter(), 60u);
}

// A title bar shows the caption (bold) beside the window's icon, its three
// buttons and the margins around the caption, each about a title bar's
// height wide: the dialog leaves the whole caption room there (laid out for
// its controls alone it did not), and its own captions show whole.
TEST_F(LoginTest, AutoLogoutDialogShowsItsWholeCaption)
{
    TAutoLogoutForm* dialog = AutoLogoutDialog();
    dialog->show();
    QApplication::processEvents();
    QFont bold = dialog->font();
    bold.setBold(true);
    const int titleBarRoom = 5 * dialog->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, dialog);
    EXPECT_EQ(dialog->windowTitle(), "AutoLogout Time");
    EXPECT_GE(dialog->width() - titleBarRoom, QFontMetrics(bold).horizontalAdvance(dialog->windowTitle()));
    // Each label must be at least as wide as its text, so none of it is cut off.
    for (const char* name : {"Label2", "Label1"}) {
        const QLabel* label = Control<QLabel>(dialog, name);
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text())) << name;
    }
    dialog->hide();
}

// Idle, nothing wakes the program: the auto-logout countdown runs only while
// a device is logged in, the keep-alive only while one is and "Never Logout"
// is on.
TEST_F(LoginTest, LoginTimersRunOnlyWhileADeviceIsLoggedIn)
{
    // Keeps only the 1000 ms countdown and the 50000 ms keep-alive among the intervals the clock
    // has armed, ignoring any other timers.
    auto loginTimers = [&] {
        std::vector<u32> out;
        for (u32 interval : services.clock.ArmedIntervals())
            if (interval == 1000 || interval == 50000)
                out.push_back(interval);
        return out;
    };
    EXPECT_TRUE(loginTimers().empty());
    SelectDevices({devices[0], devices[1]});
    services.onDialog = [](QDialog* dialog) {
        dialog->findChild<QLineEdit*>("m_Username")->setText("admin");
        return int(QDialog::Accepted);
    };
    Action("acLogin")->trigger();
    // The timers follow the replies: a login answered with status 0 counts as logged in and arms
    // the countdown.
    Answer(devices[0], Vesk::kCmdLogin, 0);
    Answer(devices[1], Vesk::kCmdLogin, 0);
    EXPECT_EQ(loginTimers(), std::vector<u32>{1000}); // the countdown

    QCheckBox* neverLogout = Control<QCheckBox>(AutoLogoutDialog(), "CheckBox1");
    neverLogout->setChecked(true);
    // Checking Never Logout swaps the countdown for the keep-alive; unchecking restores the
    // countdown before logging out.
    EXPECT_EQ(loginTimers(), std::vector<u32>{50000}); // the keep-alive instead
    neverLogout->setChecked(false);

    Action("acLogout")->trigger();
    // A status 1 answer to the logout takes devices[0] out; the countdown stays armed until
    // devices[1] is out too.
    Answer(devices[0], Vesk::kCmdLogin, 1);
    EXPECT_EQ(loginTimers(), std::vector<u32>{1000}); // one is still logged in
    Answer(devices[1], Vesk::kCmdLogin, 1);
    EXPECT_TRUE(loginTimers().empty());
}

} // namespace
} // namespace ShellTest
