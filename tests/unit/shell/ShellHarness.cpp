/*
 * Implements the shell test doubles and the TShellTest fixture. Timers live on a fake clock that
 * fires them only when a test calls Advance, in order of due time, and deletes the ones freed
 * during a firing once that firing has returned. The scripted services answer message boxes and
 * dialogs from what the test queued, and fail the test when nothing was queued; the transport
 * records each datagram it is given. The fixture builds the main window from these doubles and
 * feeds datagrams through the window's socket read handler, waiting for the receive side to go
 * idle before it returns.
 */
#include "tests/unit/shell/ShellHarness.h"

#include "app/shell/ModuleTree.h"
#include "app/startup/DeviceModelFile.h"
#include "tests/fixtures/TreeClick.h"

#include "protocol/VeskAddress.h"
#include "protocol/VeskCommands.h"
#include "protocol/VeskDeviceType.h"
#include "protocol/VeskProperty.h"

#include <QDialog>

#include <algorithm>

namespace ShellTest {

void TFakeUiTimer::Arm(u32 milliseconds)
{
    armed = true;
    // The due time is absolute on the fake clock: arming 500 ms at time 1000 makes the timer due
    // at 1500.
    due = m_Clock->Now() + milliseconds;
}

// The timer is only queued here and Collect deletes it after the current firing, because FreeLater
// may be called from inside the timer's own callback.
void TFakeUiTimer::FreeLater() { m_Clock->Garbage(this); }

TFakeUiTimer* TFakeClock::NewTimer()
{
    m_Timers.push_back(std::make_unique<TFakeUiTimer>(this));
    return m_Timers.back().get();
}

void TFakeClock::Advance(Vesk::u64 milliseconds)
{
    // Every timer due at or before the target fires, earliest first; on a tie the timer created
    // first wins, because only a strictly earlier due time replaces the current pick.
    const Vesk::u64 target = m_Now + milliseconds;
    for (;;) {
        TFakeUiTimer* next = nullptr;
        for (auto& t : m_Timers)
            if (t->armed && t->due <= target && (!next || t->due < next->due))
                next = t.get();
        if (!next)
            break;
        m_Now = next->due;
        // The next due time is set before the firing, so a callback that rearms or disarms the
        // timer has the last word; with a 2000 ms interval armed at 0, Advance(5000) fires it at
        // 2000 and 4000 and leaves it due at 6000.
        next->due += next->GetInterval(); // periodic, like the platform timer
        next->Expire();
        // Timers freed by the callback are deleted only now, after it has returned.
        Collect();
    }
    // The clock ends at the target even when nothing was due there.
    m_Now = target;
}

std::size_t TFakeClock::LiveTimers() const
{
    // Freed timers that are not yet collected are still in the list, so they are left out by their
    // released flag.
    return static_cast<std::size_t>(
        std::count_if(m_Timers.begin(), m_Timers.end(), [](const auto& t) { return !t->Released(); }));
}

std::vector<u32> TFakeClock::ArmedIntervals() const
{
    std::vector<u32> out;
    for (const auto& t : m_Timers)
        if (t->armed && !t->Released())
            out.push_back(t->GetInterval());
    return out;
}

// Runs only inside Advance, so a timer freed outside a firing stays in the list until the next
// Advance.
void TFakeClock::Collect()
{
    for (TFakeUiTimer* dead : m_Garbage)
        m_Timers.erase(std::remove_if(m_Timers.begin(), m_Timers.end(), [&](const auto& t) { return t.get() == dead; }),
                       m_Timers.end());
    m_Garbage.clear();
}

// A leftover answer means a message box the test scripted never appeared.
TTestServices::~TTestServices() { EXPECT_TRUE(answers.empty()) << "scripted box answers left over"; }

int TTestServices::MessageBox(QWidget*, const QString& text, const QString&, TBoxButtons buttons, TBoxIcon)
{
    // Every box is recorded, expected or not, so a test can check its text afterwards.
    boxes.push_back({text, buttons});
    if (answers.empty()) {
        ADD_FAILURE() << "unexpected message box: " << text.toStdString();
        // Returning Cancel lets the code under test go on after the failure has been reported.
        return kBoxCancel;
    }
    const int answer = answers.front();
    answers.pop_front();
    return answer;
}

int TTestServices::RunDialog(QDialog* dialog)
{
    if (!onDialog) {
        ADD_FAILURE() << "unexpected dialog: " << dialog->objectName().toStdString();
        // Rejected, as if the operator had closed the dialog.
        return QDialog::Rejected;
    }
    return onDialog(dialog);
}

void TRecordingTransport::SendTo(u32 ip, const void* data, u32 length)
{
    const auto* bytes = static_cast<const u8*>(data);
    // The bytes are copied, so the record no longer depends on the sender's buffer once the call
    // returns.
    sent.push_back({ip, std::vector<u8>(bytes, bytes + length)});
}

std::vector<u16> TRecordingTransport::CommandsTo(u32 ip) const
{
    std::vector<u16> out;
    for (const auto& d : sent)
        if (d.ip == ip)
            out.push_back(d.Command());
    return out;
}

std::vector<u32> TRecordingTransport::FindTargets() const
{
    std::vector<u32> out;
    for (const auto& d : sent)
        if (d.Command() == Vesk::kCmdFind)
            out.push_back(d.ip);
    return out;
}

namespace {

// A Get of any command; the system settings reply stores its text.
class TTestGet final : public Vesk::TSessionGeneralBase {
public:
    explicit TTestGet(u16 command) : TSessionGeneralBase(command, 4, 4) {}
    const char* GetName() const override { return "TestGet"; }
    int OnResponse(Vesk::TDevice* device, const Vesk::TVeskHeader& header, const u8* payload) override
    {
        // Only a successful reply to the system settings command stores anything: it marks the
        // property valid and keeps the first header.length bytes of the payload as the text.
        if (header.status == 0 && GetCommand() == TTestSystemSettings::kGetCode) {
            auto* sys = Vesk::GetProperty<TTestSystemSettings>(device);
            sys->valid = 1;
            sys->text4 = Vesk::PacketText(reinterpret_cast<const char*>(payload), header.length);
        }
        // Every reply is reported with its status, whether anything was stored or not.
        ReportResult(device, header.status);
        return 0;
    }
};

} // namespace

Vesk::TSession* TTestBasics::NewSession(u16 command)
{
    // A command listed in unavailable yields no session, so callers see the feature as missing;
    // otherwise the caller takes ownership of the new session.
    if (std::find(unavailable.begin(), unavailable.end(), command) != unavailable.end())
        return nullptr;
    return new TTestGet(command);
}

bool TTestBasics::HasSystemSettings(Vesk::TDevice* device)
{
    const auto* sys = Vesk::PeekProperty<TTestSystemSettings>(device);
    // False when the device has no such property or no successful reply has filled it.
    return sys && sys->valid;
}

std::string TTestBasics::GetSystemText4(Vesk::TDevice* device)
{
    const auto* sys = Vesk::PeekProperty<TTestSystemSettings>(device);
    return sys ? sys->text4 : std::string();
}

u32 Ip(const char* text) { return Vesk::StringToIp(text); }

void TShellTest::SetUp()
{
    // The callbacks, protocol state, module tree, startup models and logout setting are global, so
    // each test resets them before it begins.
    Vesk::SetSessionCallback(nullptr);
    Vesk::SetDeviceCallback(nullptr);
    VeskTest::ResetProtocolState();
    ResetModuleTree();
    StartupModels().models.clear();
    SetNeverLogout(false);
}

void TShellTest::TearDown()
{
    // The window is destroyed before the global state is reset.
    form.reset();
    VeskTest::ResetProtocolState();
    ResetModuleTree();
    StartupModels().models.clear();
}

int TShellTest::AddModel(const char* id, int pageSetType)
{
    const Vesk::TDeviceTypeRecord rec{id, 8, 2, 4, 4, 10, 4, 64, pageSetType};
    const int row = Vesk::AddDeviceType(&rec, {id});
    // The row goes into the startup models that CreateForm's window is built from.
    StartupModels().models.push_back({row, 0});
    return row;
}

void TShellTest::CreateForm()
{
    TShellSetup setup;
    setup.services = &services;
    setup.transport = &transport;
    setup.basics = &basics;
    // The lambda reads the fixture's field each time it is called, so a test may change
    // localSubnets after the window exists.
    setup.localSubnets = [this] { return localSubnets; };
    setup.syslogPort = 0;
    setup.wizards = wizards;
    // An empty folder leaves the setup's own default in place.
    if (!syslogFolder.isEmpty())
        setup.syslogFolder = syslogFolder;
    form = std::make_unique<TMainForm>(setup);
    // An ASSERT in a void helper returns only from the helper; the calling test continues but is
    // marked failed.
    ASSERT_TRUE(form->EventOnMainFormCreate());
}

void TShellTest::Receive(u32 ip, const std::vector<u8>& datagram)
{
    form->EventOnVeskSockRead(
        ip, QByteArray(reinterpret_cast<const char*>(datagram.data()), static_cast<qsizetype>(datagram.size())));
    // Waits up to five seconds for the receive side to finish, so the window has handled the
    // datagram by the time this returns.
    ASSERT_TRUE(form->WaitReceiveIdle(5000));
}

Vesk::TDevice* TShellTest::Discovered(Vesk::u64 mac, const char* id, u32 ip)
{
    // Eight bytes: the model's product id, big-endian, in the first four, and zeros after it.
    std::vector<u8> payload(8, 0);
    Vesk::PutBE32(payload.data(), Vesk::ProductIdOf(id));
    Receive(ip, VeskTest::MakeDatagram(Vesk::kCmdFind, 0, VeskTest::MacOf(mac), payload));
    return Vesk::FindDevice(VeskTest::MacOf(mac), false);
}

void TShellTest::Answer(Vesk::TDevice* device, u16 command, u16 status, const std::vector<u8>& payload)
{
    Receive(device->GetIp(), VeskTest::MakeDatagram(command, status, device->GetMac(), payload));
}

void ClickTreeNode(QTreeWidget* tree, QTreeWidgetItem* node, Qt::KeyboardModifiers modifiers)
{
    // An empty error string means the node was shown and clicked.
    const std::string error = ClickShownTreeNode(tree, node, modifiers);
    ASSERT_TRUE(error.empty()) << error;
}

void TShellTest::ClickNode(QTreeWidgetItem* node, Qt::KeyboardModifiers modifiers)
{
    // The window is shown at 1024 by 768 on the first click only, because clicks need a tree that
    // is on screen.
    if (!form->isVisible()) {
        form->resize(1024, 768);
        form->show();
    }
    ClickTreeNode(Tree(), node, modifiers);
}

void TShellTest::SelectDevices(std::initializer_list<Vesk::TDevice*> devices)
{
    // A click on the first node, a Ctrl+click on each further one.
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    for (Vesk::TDevice* d : devices) {
        QTreeWidgetItem* node = DeviceNode(d);
        // A missing node, or one the click did not select, stops the loop at that device.
        ASSERT_NE(node, nullptr);
        ClickNode(node, modifiers);
        ASSERT_TRUE(node->isSelected()) << "a click did not select " << node->text(0).toStdString();
        modifiers = Qt::ControlModifier;
    }
}

} // namespace ShellTest
