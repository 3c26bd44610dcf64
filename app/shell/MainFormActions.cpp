// The main window's actions, timers and the discovery with its
// basic-settings chain.
#include "app/shell/MainForm.h"

#include "app/api/LoginPrompt.h"
#include "app/api/StatusServer.h"
#include "app/shell/AboutForm.h"
#include "app/shell/DeviceTree.h"
#include "app/shell/SessionHost.h"
#include "app/syslog/SyslogSocketThread.h"
#include "platform/qt/ShellServices.h"
#include "platform/qt/UiInvoke.h"
#include "platform/qt/UiTimer.h"

#include "protocol/VeskAddress.h"
#include "protocol/VeskCommands.h"
#include "protocol/VeskDeviceType.h"
#include "protocol/VeskSecret.h"

#include <QApplication>

#include <algorithm>

namespace {

constexpr int kMaxFetchPasses = 6;

// One slice of a pass over many items: `step` for up to `slice` items from
// `next` on; the timer is set again for the next slice while some are left.
// True when the pass is done.
template <class T, class Step>
bool RunSlice(TUiTimer& timer, const std::vector<T>& items, std::size_t& next, std::size_t slice, Step step)
{
    timer.SetEnabled(false);
    const std::size_t end = std::min(items.size(), next + slice);
    for (; next < end; ++next)
        step(items[next]);
    timer.SetEnabled(next < items.size());
    return next >= items.size();
}

} // namespace

// The basics factory hands out new sessions (null when it has none); Start
// owns each one from here on.
void TMainForm::StartSession(Vesk::TSession* session, Vesk::TDevice* device, Vesk::TWizard* callback)
{
    Vesk::TSession::Start(std::unique_ptr<Vesk::TSession>(session), device, callback);
}

// One session per target device, without callback.
void TMainForm::StartOnTargets(Vesk::u16 command, const Vesk::u8* credential)
{
    Vesk::TDeviceList targets;
    GetTargetDevices(targets);
    for (Vesk::TDevice* device : targets) {
        if (command == Vesk::kCmdLogin) {
            auto* login = new Vesk::TSessionVeskLogin;
            login->SetData(credential);
            StartSession(login, device, nullptr);
        } else {
            StartSession(m_Basics->NewSession(command), device, nullptr);
        }
    }
}

// ---- Discovery --------------------------------------------------------------

void TMainForm::EventOnDiscoveryExecute()
{
    CancelFetchPass();
    m_SettingsFetchTimer->SetEnabled(true);
    m_Devices->BeforeDeletingAll();
    Vesk::DeleteAllDevices();
    TIpMaskList targets;
    m_FilterCore->GetTargets(targets);
    m_FindTargets.clear();
    for (const Vesk::TIpMask& target : targets)
        m_FindTargets.push_back(target.ip | ~target.mask);
    m_FindNext = 0;
    FindSlice();
}

// A filter of thousands of unicast addresses would hold the event loop for
// a send to each, so the Finds go in slices of kFindSlice, one slice per tick
// of the slice timer; a new Discovery starts the targets over.
void TMainForm::FindSlice()
{
    RunSlice(*m_FindSliceTimer, m_FindTargets, m_FindNext, kFindSlice,
             [this](Vesk::u32 target) { Vesk::SendFind(&m_FindHook, target); });
}

void TMainForm::EventOnFilterExecute()
{
    if (m_Services->RunDialog(m_FilterForm) == QDialog::Accepted)
        EventOnDiscoveryExecute();
}

void TFindHook::OnWizard(Vesk::TDevice* device, Vesk::u16 command, Vesk::u16 status, void*)
{
    m_Form->OnFindHook(device, command, status);
}

void TMainForm::OnFindHook(Vesk::TDevice* device, Vesk::u16 command, Vesk::u16 status)
{
    if (status != Vesk::kStatusOk || !device)
        return;
    Vesk::u16 next = 0;
    switch (command) {
    case Vesk::kCmdFind:
        if (device->GetTypeIndex() == 0 || !m_FilterCore->IsAcceptedIp(device->GetIp()))
            return;
        if (Status::TStatusServer* monitor = GetStatusServer())
            monitor->AddDevice(device);
        next = kCmdSysGet;
        break;
    case kCmdSysGet: next = kCmdNetGet; break;
    case kCmdNetGet: next = kCmdCardMacGet; break;
    case kCmdCardMacGet: next = Vesk::kCmdSipGet; break;
    default: return;
    }
    StartSession(m_Basics->NewSession(next), device, &m_FindHook);
}

// A pass asks the system settings of every device in the tree that lacks
// them. Thousands of devices would hold the event loop for the whole pass,
// so it goes in slices of kFetchSlice devices, each on a tick of the slice
// timer; the fetch timer waits meanwhile and is set again by the pass's end.
void TMainForm::EventOnSettingsFetchTimer()
{
    if (m_Devices->DeviceCount() == 0)
        return;
    ++m_FetchPasses;
    m_SettingsFetchTimer->SetEnabled(false);
    Vesk::TDeviceList devices;
    GetAllDevices(devices);
    m_FetchPass.clear();
    m_FetchPass.reserve(devices.size());
    for (Vesk::TDevice* device : devices)
        m_FetchPass.push_back(device->GetMac());
    m_FetchNext = 0;
    m_FetchMissing = false;
    FetchSlice();
}

// The devices of the pass are looked up again by MAC: one deleted or taken
// out of the tree since the pass began is passed over.
void TMainForm::FetchSlice()
{
    const bool done =
        RunSlice(*m_FetchSliceTimer, m_FetchPass, m_FetchNext, kFetchSlice, [this](const Vesk::TMacAddr& mac) {
            Vesk::TDevice* device = Vesk::FindDevice(mac, false);
            if (!device || !m_Devices->DeviceNode(device) || m_Basics->HasSystemSettings(device))
                return;
            StartSession(m_Basics->NewSession(kCmdSysGet), device, nullptr);
            m_FetchMissing = true;
        });
    if (!done)
        return;
    m_FetchPass.clear();
    m_SettingsFetchTimer->SetEnabled(m_FetchMissing);
    if (!m_FetchMissing || m_FetchPasses >= kMaxFetchPasses) {
        m_SettingsFetchTimer->SetEnabled(false);
        m_FetchPasses = 0;
    }
}

// A discovery starts the fetch over: a pass still in slices ends here.
void TMainForm::CancelFetchPass()
{
    m_FetchSliceTimer->SetEnabled(false);
    m_FetchPass.clear();
    m_FetchNext = 0;
}

// ---- Login, logout, keep-alive ----------------------------------------------

void TMainForm::EventOnLoginExecute()
{
    Vesk::u8 credential[16];
    if (!AskLoginDigest(*this, credential))
        return;
    StartOnTargets(Vesk::kCmdLogin, credential);
    Vesk::WipeBytes(credential, sizeof credential);
}

void TMainForm::EventOnLogoutExecute()
{
    const Vesk::u8 logout[16] = {};
    StartOnTargets(Vesk::kCmdLogin, logout);
}

void TMainForm::EventOnLogoutTimeExecute() { m_Services->RunDialog(m_AutoLogoutForm); }

void TMainForm::EventOnKeepAliveTimer()
{
    Vesk::TDeviceList devices;
    GetAllDevices(devices);
    for (Vesk::TDevice* device : devices) {
        if (!GetNeverLogout())
            break;
        if (device->IsLoggedIn())
            StartSession(m_Basics->NewSession(kCmdSysGet), device, nullptr);
    }
}

void TMainForm::EventOnLogoutCountdownTimer()
{
    if (GetNeverLogout())
        return;
    Vesk::TDeviceList devices;
    GetAllDevices(devices);
    const Vesk::u8 logout[16] = {};
    for (Vesk::TDevice* device : devices) {
        if (!device->IsLoggedIn())
            continue;
        if (device->GetLogoutCounter() == 0) {
            auto* session = new Vesk::TSessionVeskLogin;
            session->SetData(logout);
            StartSession(session, device, nullptr);
        } else {
            device->SetLogoutCounter(device->GetLogoutCounter() - 1);
        }
    }
}

// ---- Device actions ---------------------------------------------------------

void TMainForm::EventOnRebootExecute()
{
    if (m_Services->MessageBox(this, "Are you sure to reboot selected devices?", QString(), TBoxButtons::OkCancel,
                               TBoxIcon::Question) != kBoxOk)
        return;
    StartOnTargets(kCmdReboot, nullptr);
}

void TMainForm::EventOnOpenWebExecute()
{
    Vesk::TDeviceList targets;
    GetTargetDevices(targets);
    for (Vesk::TDevice* device : targets) {
        // Built from the numeric address only: nothing the device reports
        // can reach the URL.
        QUrl url;
        url.setScheme("http");
        url.setHost(QString::fromStdString(Vesk::IpToString(device->GetIp())));
        m_Services->OpenUrl(url);
    }
}

void TMainForm::EventOnRefreshExecute()
{
    if (TModule* page = ShownPage())
        page->Refresh(true);
}

void TMainForm::EventOnRefreshAllExecute()
{
    if (TModule* page = ShownPage())
        page->Refresh(false);
}

void TMainForm::EventOnTopologyExecute()
{
    m_Services->StartProgram(m_Setup.topologyProgram, {"-jar", m_Setup.topologyJar});
}

void TMainForm::EventOnAboutExecute() { m_Services->RunDialog(m_AboutForm); }

void TMainForm::EventOnExitExecute()
{
    for (TUiInvoke* invoke : {m_DeviceInvoke, m_Invoke})
        if (invoke)
            invoke->Abort();
    m_Sessions->Stop();
    if (m_SyslogThread)
        m_SyslogThread->Terminate();
    close();
    QApplication::quit();
}
