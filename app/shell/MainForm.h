// The program's main window: host of the protocol core (device socket,
// receive thread, session timers, result routing), the device tree with its
// groups and selection, the page host, the actions, menus and timers.
#pragma once

#include "app/shell/FilterForm.h"
#include "app/shell/LoginForm.h"
#include "app/api/Module.h"
#include "app/api/ModuleCallback.h"
#include "platform/qt/NodeTree.h"
#include "app/shell/ShellSetup.h"
#include "platform/qt/UdpTransport.h"
#include "platform/qt/UiTimer.h"

#include "protocol/VeskDevice.h"
#include "protocol/VeskSession.h"
#include "protocol/VeskSocketThread.h"

#include <QMainWindow>

#include <map>
#include <memory>
#include <unordered_map>

class QAction;
class QComboBox;
class QSystemTrayIcon;
class QUdpSocket;
class TAboutForm;
class TModuleFrame;
class TSyslogFrame;
class TSyslogSocketThread;
class TStatusFrame;
class TUiInvoke;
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

// Sort modes of the device tree.
enum TSortMode : int { kSortNone, kSortModel, kSortIp, kSortFilter, kSortLocalRemote };

class TMainForm final : public QMainWindow,
                        public TModuleCallback,
                        public Vesk::TSessionCallback,
                        public Vesk::TDeviceCallback {
    Q_OBJECT
public:
    explicit TMainForm(TShellSetup setup);
    ~TMainForm() override;

    // The create sequence; false when the operator chose Abort at the syslog
    // port warning (the program then ends).
    bool EventOnMainFormCreate();

    // Vesk::TSessionCallback
    void CreateTimer(Vesk::TSession* session, Vesk::u32 milliseconds) override;
    void DestroyTimer(Vesk::TSession* session) override;
    void EnableTimer(Vesk::TSession* session, bool on) override;
    void SendTo(Vesk::u32 ip, const void* bytes, Vesk::u32 length) override;
    void Report(Vesk::TDevice* device, Vesk::u16 command, Vesk::u16 status, void* extra, Vesk::TWizard* callback,
                const char* name) override;
    void SetTimerInterval(Vesk::TSession* session, Vesk::u32 milliseconds) override;

    // Vesk::TDeviceCallback
    void OnDeviceAdded(Vesk::TDevice* device) override;
    void OnDeviceRemoved(Vesk::TDevice* device) override;
    void OnFlagsChanged(Vesk::TDevice* device, Vesk::u32 changedBits) override;
    void OnIpChanged(Vesk::TDevice* device) override;
    void OnTypeChanged(Vesk::TDevice* device) override;
    void OnNameChanged(Vesk::TDevice* device) override;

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

    // Socket read: drops empty and oversized datagrams, queues the rest.
    void EventOnVeskSockRead(Vesk::u32 senderIp, const QByteArray& datagram);
    // Waits (running the event loop) until the receive queue is empty; false
    // after timeoutMs.
    bool WaitReceiveIdle(int timeoutMs);

    void NotifyShownPage(Vesk::TDevice* device, Vesk::u16 code, Vesk::u16 status);
    TModule* ShownPage() const;
    QTreeWidgetItem* AddPageNode(TModule* page, QTreeWidgetItem* parent);

    // Tree and selection.
    void EventOnTreeSortChange();
    bool EventOnTreeChanging(QTreeWidgetItem* next);
    void EventOnTreeChange();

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
    void Timer1Timer();
    void Timer2Timer();
    void Timer4Timer();
    void OnFindHook(Vesk::TDevice* device, Vesk::u16 command, Vesk::u16 status);

    // For the tests and the screenshot tool.
    TNodeTree* Tree() const { return m_Tree; }
    QComboBox* TreeSort() const { return m_TreeSort; }
    TModuleFrame* PageHost() const { return m_PageHost; }
    TStatusFrame* StatusFrame() const { return m_StatusFrame; }
    QTreeWidgetItem* DevicesNode() const { return m_DevicesNode; }
    QTreeWidgetItem* DeviceNode(Vesk::TDevice* device) const;
    TUiTimer* KeepAliveTimer() const { return m_Timer1; }
    TUiTimer* CountdownTimer() const { return m_Timer2; }
    TUiTimer* FetchTimer() const { return m_Timer4; }
    int FetchPasses() const { return m_FetchPasses; }
    TFilterForm* FilterForm() const { return m_FilterForm; }
    TLoginForm* LoginForm() const { return m_LoginForm; }
    TAutoLogoutForm* AutoLogoutForm() const { return m_AutoLogoutForm; }
    TAboutForm* AboutForm() const { return m_AboutForm; }
    QAction* Action(const QString& name) const;
    bool SyslogBound() const { return m_SyslogBound; }
    TSyslogFrame* SyslogFrame() const { return m_SyslogFrame; }
    TSyslogSocketThread* SyslogThread() const { return m_SyslogThread.get(); }
    std::size_t SessionTimerCount() const { return m_TimerOfSession.size(); }

private:
    struct TGroupKey {
        Vesk::u32 a = 0, b = 0;
    };
    void CreateActions();
    void CreateLayout();
    TUiTimer* NewWindowTimer(Vesk::u32 interval, bool enabled, void (TMainForm::*handler)());
    void EventOnSessionTimer(TUiTimer* timer);

    bool GroupFor(Vesk::TDevice* device, TGroupKey& key, QString& caption);
    std::pair<Vesk::u32, Vesk::u32> GroupIndexKey(const TGroupKey& key) const;
    QTreeWidgetItem* FindOrCreateGroup(const TGroupKey& key, const QString& caption);
    void DeleteGroup(QTreeWidgetItem* group);
    void DeviceChanged(Vesk::TDevice* device, Vesk::u16 code);
    Vesk::u16 AddDeviceNode(Vesk::TDevice* device);
    Vesk::u16 UpdateDeviceNode(Vesk::TDevice* device, QTreeWidgetItem* node, Vesk::u16 code);
    void RemoveDeviceNode(QTreeWidgetItem* node);
    // Removes a device node and tells the page host (selection kept sensible).
    void DropDeviceNode(QTreeWidgetItem* node, Vesk::TDevice* reported);
    void SetDeviceCaption(Vesk::TDevice* device, QTreeWidgetItem* node);
    void SetDeviceImage(Vesk::TDevice* device, QTreeWidgetItem* node);
    int SortedGroupPosition(const QTreeWidgetItem* group) const;
    void SortGroups();
    void UpdateDevicesCaption();
    bool IsDeviceNodeSelected() const;
    bool IsSupported(Vesk::TDevice* device);
    void StartOnTargets(Vesk::u16 command, const Vesk::u8* credential);
    void StartSession(Vesk::TSession* session, Vesk::TDevice* device, Vesk::TWizard* callback);

    TShellSetup m_Setup;
    TShellServices* m_Services;
    std::unique_ptr<TBasicsAccess> m_OwnBasics;
    TBasicsAccess* m_Basics;
    std::unique_ptr<TUdpTransport> m_OwnTransport;
    TDeviceTransport* m_Transport;
    QUdpSocket* m_SyslogSock = nullptr;
    bool m_SyslogBound = false;
    TSyslogFrame* m_SyslogFrame = nullptr;
    std::unique_ptr<TSyslogSocketThread> m_SyslogThread;
    TUiInvoke* m_Invoke = nullptr;
    std::unique_ptr<Vesk::TVeskSocketThread> m_ReceiveThread;
    std::map<Vesk::TSession*, TUiTimer*> m_TimerOfSession;
    std::map<TUiTimer*, Vesk::TSession*> m_SessionOfTimer;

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
    std::unique_ptr<TModuleDummy> m_Root;
    TModuleFrame* m_PageHost = nullptr;
    TStatusFrame* m_StatusFrame = nullptr;
    QTreeWidgetItem* m_RootNode = nullptr;
    QTreeWidgetItem* m_DevicesNode = nullptr;
    std::unordered_map<Vesk::TDevice*, QTreeWidgetItem*> m_DeviceNodes;
    std::map<std::pair<Vesk::u32, Vesk::u32>, QTreeWidgetItem*> m_Groups;
    Vesk::u64 m_NodeSeq = 0;
    int m_SortMode = kSortNone;
    int m_CurrentPageSet = 0;
    std::map<QString, QAction*> m_Actions;

    TUiTimer* m_Timer1 = nullptr;
    TUiTimer* m_Timer2 = nullptr;
    TUiTimer* m_Timer4 = nullptr;
    int m_FetchPasses = 0;
};
