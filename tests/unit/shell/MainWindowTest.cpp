// The main window as the protocol core's host: datagram size rules, session
// timers, result routing and the syslog port.
#include "tests/fixtures/Controls.h"
#include "tests/unit/shell/ShellHarness.h"

#include "app/shell/AboutForm.h"
#include "app/shell/ModuleFrame.h"
#include "app/syslog/SyslogSocketThread.h"

#include "protocol/VeskCommands.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTest>
#include <QUdpSocket>

namespace ShellTest {
namespace {

using VeskTest::MacOf;
using VeskTest::MakeDatagram;

// A page that records what reaches it.
class TRecordingPage final : public TModule {
public:
    // Records every Notify in call order with its device, code and status; it has no frame, always
    // lets itself be left and starts nothing on Refresh, so the notes show only what the host
    // routes to it.
    virtual ~TRecordingPage() = default;
    QString GetTitle() override { return title; }
    QWidget* GetFrame() override { return nullptr; }
    void Notify(Vesk::TDevice* device, u16 code, u16 status) override { notes.push_back({device, code, status}); }
    bool Deactivate(bool) override { return true; }
    int Refresh(bool) override { return 0; }
    struct TNote {
        Vesk::TDevice* device;
        u16 code;
        u16 status;
    };
    QString title = "Recorder";
    std::vector<TNote> notes;
};

class MainWindowTest : public TShellTest {};

TEST_F(MainWindowTest, DatagramOfMaximumSizeIsQueuedOneByteMoreIsDropped)
{
    AddModel("M1");
    CreateForm();
    struct TCase {
        std::size_t size;
        bool created;
    };
    // 65534 bytes is still accepted and creates a device, while 65535 is dropped; the empty
    // datagram, left all zero, creates nothing either.
    const TCase cases[] = {{65534, true}, {65535, false}, {0, false}};
    Vesk::u64 mac = 1;
    for (const TCase& c : cases) {
        std::vector<u8> datagram(c.size, 0);
        // Only sizes that fit the header plus 8 payload bytes become real find replies, with a
        // payload of c.size minus the header size; smaller cases are sent as the zero-filled
        // buffer.
        if (c.size >= Vesk::kHeaderSize + 8) {
            datagram = MakeDatagram(Vesk::kCmdFind, 0, MacOf(mac), std::vector<u8>(c.size - Vesk::kHeaderSize, 0));
            // The first payload word carries the product id of the registered model M1, so a
            // missing device can only mean the size was refused and not that the model was
            // unknown.
            Vesk::PutBE32(datagram.data() + Vesk::kHeaderSize, Vesk::ProductIdOf("M1"));
        }
        Receive(Ip("10.0.0.1"), datagram);
        // A fresh MAC per case (1, 2, 3) keeps a device made by an earlier case from satisfying a
        // later check.
        EXPECT_EQ(Vesk::FindDevice(MacOf(mac), false) != nullptr, c.created) << c.size;
        ++mac;
    }
}

TEST_F(MainWindowTest, TimedOutSessionIsReportedToTheShownPageAndItsTimerGoes)
{
    AddModel("M1");
    CreateForm();
    localSubnets = {};
    Vesk::TDevice* device = Discovered(7, "M1", Ip("10.0.0.7"));
    ASSERT_NE(device, nullptr);
    TRecordingPage page;
    // The recorder is hung under the first top-level node and selected, so it is the shown page
    // when the session times out.
    form->AddPageNode(&page, Tree()->topLevelItem(0));
    ASSERT_TRUE(form->SelectPage("Recorder"));

    // Counted after the form and discovery have made their timers, so the expected +1 belongs to
    // the session alone.
    const std::size_t timersBefore = services.clock.LiveTimers();
    VeskTest::TWizardRecorder starter;
    auto* session = basics.NewSession(0x0104);
    ASSERT_TRUE(Vesk::TSession::Start(std::unique_ptr<Vesk::TSession>(session), device, &starter));
    EXPECT_EQ(services.clock.LiveTimers(), timersBefore + 1);

    // Selecting the page may already have notified it, and only the timeout report is to be
    // counted.
    page.notes.clear();
    // Sixty seconds on the fake clock must be enough for the session's timeout to fire.
    services.clock.Advance(60000);
    ASSERT_EQ(page.notes.size(), 1u);
    EXPECT_EQ(page.notes[0].code, 0x0104);
    EXPECT_EQ(page.notes[0].status, Vesk::kStatusTimeout);
    ASSERT_EQ(starter.calls.size(), 1u); // the starter after the page
    EXPECT_EQ(services.clock.LiveTimers(), timersBefore);
    // Two more minutes with no second note and no live session show the timer was released rather
    // than left running.
    services.clock.Advance(120000);
    EXPECT_EQ(page.notes.size(), 1u);
    EXPECT_EQ(Vesk::GetLiveSessionCount(), 0u);
}

TEST_F(MainWindowTest, ResultWithoutShownPageReachesOnlyTheStarter)
{
    AddModel("M1");
    CreateForm();
    Vesk::TDevice* device = Discovered(7, "M1", Ip("10.0.0.7"));
    ASSERT_NE(device, nullptr);
    // With no node selected no page is shown, so the answer has nowhere to go but the starter.
    Tree()->clearSelection();
    VeskTest::TWizardRecorder starter;
    ASSERT_TRUE(Vesk::TSession::Start(std::unique_ptr<Vesk::TSession>(basics.NewSession(0x0104)), device, &starter));
    Answer(device, 0x0104, 0);
    EXPECT_EQ(starter.calls.size(), 1u);
}

TEST_F(MainWindowTest, SendGoesThroughTheTransport)
{
    CreateForm();
    Vesk::SendFind(nullptr, Ip("127.0.0.9"));
    ASSERT_EQ(transport.sent.size(), 1u);
    EXPECT_EQ(transport.sent[0].ip, Ip("127.0.0.9"));
    // A find sent with a null device goes to the given address and carries four bytes after the
    // header.
    EXPECT_EQ(transport.sent[0].bytes.size(), Vesk::kHeaderSize + 4);
}

TEST_F(MainWindowTest, SyslogPortInUseAsksAbortOrIgnore)
{
    QUdpSocket holder;
    // Port 0 lets the system pick a free port, and DontShareAddress holds it exclusively, so the
    // window's syslog socket cannot bind the same port.
    ASSERT_TRUE(holder.bind(QHostAddress::AnyIPv4, 0, QAbstractSocket::DontShareAddress));
    for (int answer : {kBoxIgnore, kBoxAbort}) {
        TShellSetup setup;
        setup.services = &services;
        setup.transport = &transport;
        setup.basics = &basics;
        setup.syslogPort = holder.localPort();
        TMainForm window(setup);
        // The answer is queued before EventOnMainFormCreate because the bind failure asks its box
        // during it; Ignore lets creation go on, Abort makes it return false.
        services.answers = {answer};
        const bool created = window.EventOnMainFormCreate();
        EXPECT_EQ(created, answer == kBoxIgnore);
        EXPECT_EQ(window.SyslogThread()->LocalPort(), 0); // not listening
        ASSERT_FALSE(services.boxes.empty());
        EXPECT_EQ(services.boxes.back().text,
                  "Cannot bind SYSLOG port, syslog function will be disabled. Press Ignore to continue.");
        EXPECT_EQ(services.boxes.back().buttons, TBoxButtons::AbortIgnore);
    }
}

TEST_F(MainWindowTest, TreeHoldsRootAndDevicesNodes)
{
    CreateForm();
    QTreeWidgetItem* root = Tree()->topLevelItem(0);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->text(0), "Pellanor");
    EXPECT_EQ(DevicesNode()->parent(), root);
    EXPECT_EQ(DevicesNode()->text(0), "Devices");
    EXPECT_EQ(Tree()->Selected(), root);
    // The sort combo holds five choices, the fifth being Local/Remote.
    EXPECT_EQ(TreeSort()->count(), 5);
    EXPECT_EQ(TreeSort()->itemText(4), "Local/Remote");
}

TEST_F(MainWindowTest, SettingsMenuListsLoadDeviceBeforeSaveDevice)
{
    CreateForm();
    auto* menu = form->findChild<QMenu*>("m_SettingsMenu");
    ASSERT_NE(menu, nullptr);
    QStringList shown;
    // Only visible actions count, in menu order, so hidden entries do not break the expected pair.
    for (const QAction* action : menu->actions())
        if (action->isVisible())
            shown << action->text();
    EXPECT_EQ(shown, (QStringList{"Load Device", "Save Device"}));
}

TEST_F(MainWindowTest, AboutBoxShowsTitleAndVersionAndHidesAnEmptyLink)
{
    struct TCase {
        const char* version;
        const char* shown;
    };
    // Four parts give version and build, three parts give build 0; an empty or one-part string
    // gives the fallback text.
    const TCase cases[] = {
        {"2.1.0.17", "Version 2.1.0 (build 17)"},
        {"0.1.0", "Version 0.1.0 (build 0)"},
        {"", "(No Version Info)"},
        {"7", "(No Version Info)"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(TAboutForm::VersionText(c.version), c.shown) << c.version;

    CreateForm();
    TAboutForm* about = AboutDialog();
    EXPECT_EQ(Control<QLabel>(about, "m_ProductName")->text(), "Pellanor");
    EXPECT_EQ(Control<QLabel>(about, "m_Version")->text(), TAboutForm::VersionText(QApplication::applicationVersion()));
    // No link text: the link stays hidden and a click on the logo opens nothing.
    EXPECT_TRUE(Control<QLabel>(about, "m_Url")->isHidden());
    QTest::mouseClick(Control<QLabel>(about, "m_Logo"), Qt::LeftButton);
    EXPECT_TRUE(services.urls.empty());
    // Answers the modal about dialog at once so the trigger returns instead of blocking, and
    // checks that the dialog run is the same form.
    services.onDialog = [&](QDialog* dialog) {
        EXPECT_EQ(dialog, about);
        return int(QDialog::Accepted);
    };
    Action("acAbout")->trigger();
}

// Minimized with a tray icon the window leaves the task bar; the tray's
// Restore brings it back maximized or at its former size.
TEST_F(MainWindowTest, MinimizedWindowHidesInTheTrayAndComesBackAsItWas)
{
    services.tray = true;
    CreateForm();
    // Both start states are checked on one form: first maximized, then normal at 800 by 600.
    for (bool maximized : {true, false}) {
        if (maximized) {
            form->showMaximized();
        } else {
            form->showNormal();
            form->resize(800, 600);
        }
        // Events are pumped after each state change so the size read and the checks see the
        // handled state.
        QApplication::processEvents();
        const QSize size = form->size();
        form->setWindowState(form->windowState() | Qt::WindowMinimized);
        QApplication::processEvents();
        EXPECT_TRUE(form->isHidden()) << maximized;

        Control<QAction>(form.get(), "m_TrayRestore")->trigger();
        QApplication::processEvents();
        EXPECT_TRUE(form->isVisible()) << maximized;
        EXPECT_FALSE(form->isMinimized()) << maximized;
        EXPECT_EQ(form->isMaximized(), maximized);
        EXPECT_EQ(form->size(), size) << maximized;
    }
}

TEST_F(MainWindowTest, WithoutATrayTheMinimizedWindowStaysOnTheTaskBar)
{
    CreateForm();
    // services.tray is left unset here, so the form creates no tray icon.
    EXPECT_EQ(form->findChild<QSystemTrayIcon*>(), nullptr);
    form->show();
    form->setWindowState(Qt::WindowMinimized);
    QApplication::processEvents();
    EXPECT_FALSE(form->isHidden());
}

} // namespace
} // namespace ShellTest
