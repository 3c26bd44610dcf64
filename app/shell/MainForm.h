// The program's main window: the menus, tool bar, tray icon and timers, the
// main tree with its page nodes and the page area. The protocol core's
// session side lives in TSessionHost, the device nodes in TDeviceTree.
#pragma once

#include "app/api/Module.h"
#include "app/api/ModuleCallback.h"
#include "app/shell/FilterForm.h"
#include "app/shell/LoginForm.h"
#include "app/shell/ShellSetup.h"

#include "protocol/VeskDevice.h"

#include <QMainWindow>

#include <map>
#include <memory>
#include <vector>

class QAction;
class QComboBox;
class QSystemTrayIcon;
class QTreeWidgetItem;
class QUdpSocket;
class TAboutForm;
class TDeviceTree;
class TModuleFrame;
class TNodeTree;
class TSessionHost;
class TSyslogFrame;
class TSyslogSocketThread;
class TStatusFrame;
class TUiInvoke;
class TUiTimer;
class TMainForm;

// Receives every Find reply and the replies of the basic-settings chain.
class TFindHook final : public Vesk::TWizard {
public:
    explicit TFindHook(TMainForm* form) : m_Form(form) {}
    virtual ~TFindHook() = default;
    void OnWizard(Vesk::TDevice* device, Vesk::u16 command, Vesk::u16 status, void* extra) override;

private:
    TMainForm* m_Form;
};

class TMainForm final : public QMainWindow, public TModuleCallback {
    Q_OBJECT
public:
    explicit TMainForm(TShellSetup setup);
    ~TMainForm() override;

    // The create sequence; false when the operator chose Abort at the syslog
    // port warning (the program then ends).
    bool EventOnMainFormCreate();

    // TModuleCallback
    int GetSelectedDevice(Vesk::TDevice*& out) override;
    int GetSelectedDevices(Vesk::TDeviceList& out) override;
    int GetTargetDevice(Vesk::TDevice*& out) override { return GetSelectedDevice(out); }
    int GetTargetDevices(Vesk::TDeviceList& out) override { return GetSelectedDevices(out); }
    void GetAllTargetDevices(Vesk::TDeviceList& out) override { GetAllDevices(out); }
    void GetAllDevices(Vesk::TDeviceList& out) override;
    bool AskLogin(std::string* user, std::string* password) override;
    bool IsSelectedDevice(Vesk::TDevice* device) override;
    bool IsAmongSelectedDevices(Vesk::TDevice* device) override;
    bool IsTargetDevice(Vesk::TDevice* device) override { return IsSelectedDevice(device); }
    bool IsAmongTargetDevices(Vesk::TDevice* device) override { return IsAmongSelectedDevices(device); }
    bool SelectPage(const std::string& path) override;
    Filter::TFilterServer* GetFilterServer() override { return m_FilterCore.get(); }
    Status::TStatusServer* GetStatusServer() override;
    Syslog::TSyslogServer* GetSyslogServer() override;
    TShellServices* GetServices() override { return m_Services; }

    // The device socket's read handler: drops empty and oversized datagrams,
    // queues the rest for the receive thread.
    void EventOnVeskSockRead(Vesk::u32 senderIp, const QByteArray& datagram);
    // Waits (running the event loop) until the receive queue is empty; false
    // after timeoutMs.
    bool WaitReceiveIdle(int timeoutMs);

    // The page whose frame is shown: the selected page, or the page host for
    // any node below the Devices node; null when nothing is selected.
    TModule* ShownPage() const;
    // Appends a node for page under parent (top level when null) and parents
    // its frame into the page area, hidden.
    QTreeWidgetItem* AddPageNode(TModule* page, QTreeWidgetItem* parent);

    // The syslog receive thread: its port (0 when the port could not be
    // bound) and its queue.
    TSyslogSocketThread* SyslogThread() const { return m_SyslogThread.get(); }

protected:
    void changeEvent(QEvent* event) override;

private:
    friend class TFindHook;
    void CreateActions();
    void CreateLayout();
    void CreateTrayIcon();
    TUiTimer* NewWindowTimer(Vesk::u32 interval, void (TMainForm::*handler)());
    QAction* Action(const QString& name) const;
    void NotifyShownPage(Vesk::TDevice* device, Vesk::u16 code, Vesk::u16 status);
    void EventOnDeviceChanged(Vesk::TDevice* device, Vesk::u16 code);
    void EventOnSelectedDevicesRemoved();
    void UpdateLoginTimers();

    // Tree and selection.
    void EventOnTreeSortChange();
    bool EventOnTreeChanging(QTreeWidgetItem* next);
    void EventOnTreeChange();
    bool IsSupported(Vesk::TDevice* device);

    // Actions and timers.
    void EventOnDiscoveryExecute();
    void EventOnFilterExecute();
    void EventOnLoginExecute();
    void EventOnLogoutExecute();
    void EventOnLogoutTimeExecute();
    void EventOnRebootExecute();
    void EventOnOpenWebExecute();
    void EventOnRefreshExecute();
    void EventOnRefreshAllExecute();
    void EventOnTopologyExecute();
    void EventOnGroupIpWizardExecute() { SelectPage(kGroupIpWizardPath); }
    void EventOnGroupFwWizardExecute() { SelectPage(kGroupFwWizardPath); }
    void EventOnAboutExecute();
    void EventOnExitExecute();
    void EventOnSaveConfigExecute();
    void EventOnLoadConfigExecute();
    void EventOnRestoreClick();
    void EventOnKeepAliveTimer();
    void EventOnLogoutCountdownTimer();
    void EventOnSettingsFetchTimer();
    void FetchSlice();
    void CancelFetchPass();
    void FindSlice();
    void OnFindHook(Vesk::TDevice* device, Vesk::u16 command, Vesk::u16 status);
    void StartOnTargets(Vesk::u16 command, const Vesk::u8* credential);
    void StartSession(Vesk::TSession* session, Vesk::TDevice* device, Vesk::TWizard* callback);

    TShellSetup m_Setup;
    TShellServices* m_Services;
    std::unique_ptr<TBasicsAccess> m_OwnBasics;
    TBasicsAccess* m_Basics;
    std::unique_ptr<TSessionHost> m_Sessions;
    QUdpSocket* m_SyslogSock = nullptr;
    TSyslogFrame* m_SyslogFrame = nullptr;
    std::unique_ptr<TSyslogSocketThread> m_SyslogThread;
    TUiInvoke* m_DeviceInvoke = nullptr; // the device receive thread's
    TUiInvoke* m_Invoke = nullptr;       // the syslog receive thread's

    std::unique_ptr<Filter::TFilterCore> m_FilterCore;
    TAboutForm* m_AboutForm;
    TAutoLogoutForm* m_AutoLogoutForm;
    TFilterForm* m_FilterForm;
    TLoginForm* m_LoginForm;
    TFindHook m_FindHook;

    TNodeTree* m_Tree = nullptr;
    QComboBox* m_TreeSort = nullptr;
    QWidget* m_FuncPages = nullptr;
    QSystemTrayIcon* m_TrayIcon = nullptr;
    // The window state to come back to from the tray.
    Qt::WindowStates m_StateBeforeTray = Qt::WindowNoState;
    std::unique_ptr<TModuleDummy> m_Root;
    TModuleFrame* m_PageHost = nullptr;
    TStatusFrame* m_StatusFrame = nullptr;
    QTreeWidgetItem* m_RootNode = nullptr;
    QTreeWidgetItem* m_DevicesNode = nullptr;
    std::unique_ptr<TDeviceTree> m_Devices;
    Vesk::u64 m_NodeSeq = 0;
    int m_CurrentPageSet = 0;
    std::map<QString, QAction*> m_Actions;

    TUiTimer* m_KeepAliveTimer = nullptr;
    TUiTimer* m_LogoutCountdownTimer = nullptr;
    TUiTimer* m_SettingsFetchTimer = nullptr;
    int m_FetchPasses = 0;
    // A fetch pass over many devices runs in slices, each on a tick of its
    // own timer: the devices of the pass (by MAC, in tree order), the next
    // one, and whether one so far was missing its settings.
    static constexpr std::size_t kFetchSlice = 500;
    TUiTimer* m_FetchSliceTimer = nullptr;
    std::vector<Vesk::TMacAddr> m_FetchPass;
    std::size_t m_FetchNext = 0;
    bool m_FetchMissing = false;
    // A Discovery's Find targets, sent in slices from the next one on.
    static constexpr std::size_t kFindSlice = 1000;
    TUiTimer* m_FindSliceTimer = nullptr;
    std::vector<Vesk::u32> m_FindTargets;
    std::size_t m_FindNext = 0;
};
