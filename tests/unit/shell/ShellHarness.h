// Test doubles for the shell: scripted message boxes and dialogs, fake
// timers on a clock the test advances, a recording transport, and basic
// settings sessions whose replies the test writes. TShellTest builds a main
// window from them.
#pragma once

#include "app/shell/MainForm.h"
#include "platform/qt/ShellServices.h"
#include "platform/qt/UdpTransport.h"
#include "platform/qt/UiTimer.h"

#include "tests/fixtures/FakeSessionCallback.h"
#include "tests/fixtures/MainWindowControls.h"
#include "tests/fixtures/ProtocolFixture.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <vector>

namespace ShellTest {

using Vesk::u16;
using Vesk::u32;
using Vesk::u8;

class TFakeClock;

class TFakeUiTimer final : public TUiTimer {
public:
    explicit TFakeUiTimer(TFakeClock* clock) : m_Clock(clock) {}
    ~TFakeUiTimer() override = default;
    bool armed = false;
    Vesk::u64 due = 0;
    void Expire() { Fire(); }
    bool Released() const { return IsReleased(); }

protected:
    void Arm(u32 milliseconds) override;
    void Disarm() override { armed = false; }
    void FreeLater() override;

private:
    TFakeClock* m_Clock;
};

// Owns every fake timer; Advance fires those that fall due, in time order.
class TFakeClock {
public:
    TFakeUiTimer* NewTimer();
    void Advance(Vesk::u64 milliseconds);
    Vesk::u64 Now() const { return m_Now; }
    std::size_t LiveTimers() const;
    // The intervals of the timers that are counting, in creation order.
    std::vector<u32> ArmedIntervals() const;
    void Garbage(TFakeUiTimer* timer) { m_Garbage.push_back(timer); }

private:
    void Collect();
    Vesk::u64 m_Now = 0;
    std::vector<std::unique_ptr<TFakeUiTimer>> m_Timers;
    std::vector<TFakeUiTimer*> m_Garbage;
};

struct TBoxRecord {
    QString text;
    TBoxButtons buttons;
};

class TTestServices final : public TShellServices {
public:
    ~TTestServices() override;
    int MessageBox(QWidget*, const QString& text, const QString&, TBoxButtons buttons, TBoxIcon) override;
    int RunDialog(QDialog* dialog) override;
    QString GetOpenFileName(QWidget*, const QString&, const QString&, const QString&) override { return openName; }
    QString GetSaveFileName(QWidget*, const QString&, const QString&, const QString&) override { return saveName; }
    QString GetDirectory(QWidget*, const QString&, const QString&) override { return {}; }
    void OpenUrl(const QUrl& url) override { urls.push_back(url); }
    bool StartProgram(const QString& program, const QStringList& arguments) override
    {
        programs.push_back(QStringList{program} + arguments);
        return true;
    }
    void Beep() override { ++beeps; }
    void PlaySound(const QString& file) override { playing = file; }
    void StopSound() override { playing.clear(); }
    QDateTime Now() override { return now; }
    Vesk::u64 ElapsedMs() override { return clock.Now(); }
    TUiTimer* NewTimer(QObject*) override { return clock.NewTimer(); }
    bool HasSystemTray() override { return tray; }

    // The next boxes' answers, in order; a box without an answer fails the test.
    std::deque<int> answers;
    std::vector<TBoxRecord> boxes;
    // Sets a dialog's fields and returns its result; none fails the test.
    std::function<int(QDialog*)> onDialog;
    // The file the open and save dialogs give; empty is Cancel.
    QString openName, saveName;
    std::vector<QUrl> urls;
    std::vector<QStringList> programs;
    int beeps = 0;
    QString playing; // the sound file playing, empty when none
    QDateTime now;
    TFakeClock clock;
    // Whether the desktop shows tray icons.
    bool tray = false;
};

class TRecordingTransport final : public TDeviceTransport {
public:
    void SendTo(u32 ip, const void* data, u32 length) override;
    std::vector<VeskTest::TSentDatagram> sent;
    // Commands sent to one address, in order.
    std::vector<u16> CommandsTo(u32 ip) const;
    // The addresses of the Find requests, in order.
    std::vector<u32> FindTargets() const;
};

// The fourth system text a test device reports with its system settings.
struct TTestSystemSettings {
    static constexpr u16 kGetCode = 0x0104;
    u8 valid = 0;
    std::string text4;
};

// Basic-settings sessions of the given command that store the system
// settings reply (payload: the fourth system text).
class TTestBasics final : public TBasicsAccess {
public:
    Vesk::TSession* NewSession(u16 command) override;
    bool HasSystemSettings(Vesk::TDevice* device) override;
    std::string GetSystemText4(Vesk::TDevice* device) override;
    // Commands it refuses to create (as before the feature exists).
    std::vector<u16> unavailable;
};

u32 Ip(const char* text);

// A mouse click on a node of a shown tree, as the operator clicks: its
// parents opened and the node scrolled into view first.
void ClickTreeNode(QTreeWidget* tree, QTreeWidgetItem* node, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

class TShellTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Registers a model; returns its type row.
    int AddModel(const char* id, int pageSetType = 0);
    // Builds the window (after the models are in).
    void CreateForm();
    // A datagram from ip through the socket read handler and receive thread.
    void Receive(u32 ip, const std::vector<u8>& datagram);
    // A Find reply of a device of model `id`.
    Vesk::TDevice* Discovered(Vesk::u64 mac, const char* id, u32 ip);
    // Replies to a request with the given status and payload.
    void Answer(Vesk::TDevice* device, u16 command, u16 status, const std::vector<u8>& payload = {0, 0, 0, 0});
    // Selects device nodes: a click on the first, a Ctrl+click on each further one.
    void SelectDevices(std::initializer_list<Vesk::TDevice*> devices);
    // A mouse click on the node in the shown window, as the operator clicks.
    void ClickNode(QTreeWidgetItem* node, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    // The window's parts, found by objectName (MainWindowControls.h).
    TNodeTree* Tree() const { return MainWindow::Tree(form.get()); }
    QComboBox* TreeSort() const { return MainWindow::TreeSort(form.get()); }
    TModuleFrame* PageHost() const { return MainWindow::PageHost(form.get()); }
    TStatusFrame* StatusMonitor() const { return MainWindow::StatusMonitor(form.get()); }
    TSyslogFrame* SyslogPage() const { return MainWindow::SyslogPage(form.get()); }
    TFilterForm* FilterDialog() const { return MainWindow::FilterDialog(form.get()); }
    TLoginForm* LoginDialog() const { return MainWindow::LoginDialog(form.get()); }
    TAutoLogoutForm* AutoLogoutDialog() const { return MainWindow::AutoLogoutDialog(form.get()); }
    TAboutForm* AboutDialog() const { return MainWindow::AboutDialog(form.get()); }
    QAction* Action(const QString& name) const { return MainWindow::Action(form.get(), name); }
    QTreeWidgetItem* DevicesNode() const { return MainWindow::DevicesNode(form.get()); }
    QTreeWidgetItem* DeviceNode(const Vesk::TDevice* device) const
    {
        return MainWindow::DeviceNode(form.get(), device);
    }

    TTestServices services;
    TRecordingTransport transport;
    TTestBasics basics;
    TIpMaskVector localSubnets;
    // The wizard pages the window is built with; none when empty.
    std::function<TWizardPages(const TPageContext&)> wizards;
    std::unique_ptr<TMainForm> form;
    // The folder of the automatic syslog files; empty: the default.
    QString syslogFolder;
};

} // namespace ShellTest
