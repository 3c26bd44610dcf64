/*
 * Builds and runs the main window in two stages: the constructor wires the session host, filter
 * core and dialogs, and EventOnMainFormCreate then creates actions, layout and timers and fills
 * the tree with the root, Devices, status, syslog and optional wizard nodes, in that order.
 * Actions live in a name-keyed map that menus, tool bar, tray menu and tree context menu all draw
 * from. Every page frame sits in the same cell of the page area, hidden, and ShownPage maps the
 * selected node to the page that receives session results. The destructor stops the receive
 * threads and drops the device tree and session host before clearing the callbacks.
 */
#include "app/shell/MainForm.h"

#include "app/api/ReportWatch.h"
#include "app/shell/AboutForm.h"
#include "app/shell/DeviceTree.h"
#include "app/shell/MainTreeItem.h"
#include "app/shell/ModuleFrame.h"
#include "app/shell/ModuleTree.h"
#include "app/shell/SessionHost.h"
#include "app/status/StatusFrame.h"
#include "app/syslog/SyslogFrame.h"
#include "app/syslog/SyslogSocketThread.h"
#include "platform/qt/Bitmaps.h"
#include "platform/qt/NodeTree.h"
#include "platform/qt/ShellServices.h"
#include "platform/qt/UiInvoke.h"
#include "platform/qt/UiTimer.h"

#include "protocol/VeskCommands.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QToolBar>
#include <QUdpSocket>
#include <QVBoxLayout>
#include <QWindowStateChangeEvent>

// m_Services can read m_Setup.services here because m_Setup is declared first and is already moved
// in when this initializer runs.
TMainForm::TMainForm(TShellSetup setup)
    : m_Setup(std::move(setup)), m_Services(m_Setup.services), m_FindHook(this)
{
    setObjectName("TMainForm");
    // The setup's basics access is used when given; otherwise one is created and owned here, and
    // m_Basics points at whichever applies.
    if (!m_Setup.basics)
        m_OwnBasics = NewCoreBasicsAccess();
    m_Basics = m_Setup.basics ? m_Setup.basics : m_OwnBasics.get();
    m_Sessions = std::make_unique<TSessionHost>(*m_Services, m_Setup.transport, this);
    m_Sessions->onResult = [this](Vesk::TDevice* device, Vesk::u16 command, Vesk::u16 status) {
        // The pages following their writes hear it first, shown or not.
        const TReportDelivery delivery(device, command, status);
        NotifyShownPage(device, command, status);
    };
    // The filter core reads local subnets through the setup's function when one is given, else
    // from the system.
    m_FilterCore = std::make_unique<Filter::TFilterCore>(
        m_Setup.localSubnets ? m_Setup.localSubnets : Filter::ReadLocalSubnetsFromSystem);

    m_AboutForm = new TAboutForm(this, m_Services);
    m_AutoLogoutForm = new TAutoLogoutForm(this);
    // Assigned after the dialog's constructor, so its initial push of the never-logout flag does
    // not reach UpdateLoginTimers.
    m_AutoLogoutForm->onNeverLogoutChange = [this] { UpdateLoginTimers(); };
    TRouteLookup routes = m_Setup.routes;
    // The default lookup wraps Filter::LookupRoute, turning the interface name into a QString;
    // false from it is passed straight through as "no route".
    if (!routes)
        routes = [](Vesk::u32 address, TRouteInfo& out) {
            std::string name;
            if (!Filter::LookupRoute(address, out.nextHop, out.ifIndex, name))
                return false;
            out.ifName = QString::fromStdString(name);
            return true;
        };
    m_FilterForm = new TFilterForm(this, m_Services, m_FilterCore.get(), routes);
    m_FilterForm->onAllDevices = [this](Vesk::TDeviceList& out) { GetAllDevices(out); };
    m_FilterForm->onDiscovery = [this] { EventOnDiscoveryExecute(); };
    m_LoginForm = new TLoginForm(this);
}

// Sessions are stopped and the syslog thread terminated first, so no receive thread hands work to
// a window being torn down.
TMainForm::~TMainForm()
{
    m_Sessions->Stop();
    if (m_SyslogThread)
        m_SyslogThread->Terminate();
    // Nothing in the core may call back into the window any more.
    m_Devices.reset();
    m_Sessions.reset();
    // Cleared only if this window is still the registered callback, so one registered elsewhere is
    // left alone.
    if (GetModuleCallback() == this)
        SetModuleCallback(nullptr);
    Vesk::SetFindCallback(nullptr);
}

// A stopped window timer; each runs only while it has something to do.
TUiTimer* TMainForm::NewWindowTimer(Vesk::u32 interval, void (TMainForm::*handler)())
{
    TUiTimer* timer = m_Services->NewTimer(this);
    timer->SetEnabled(false);
    timer->SetInterval(interval);
    // The member function pointer is bound to this window, so one helper serves every timer
    // handler.
    timer->onTimer = [this, handler] { (this->*handler)(); };
    return timer;
}

bool TMainForm::EventOnMainFormCreate()
{
    // 1-2: icons, caption and the tray hint.
    setWindowIcon(QIcon(LoadBitmap("RC_ICON_16X16_DEVICE")));
    setWindowTitle(QApplication::applicationName());
    // Actions come before the layout: CreateLayout puts actions into the tree's context menu by
    // name, and Action returns null for names not yet created.
    CreateActions();
    CreateLayout();
    // The keep-alive and the auto-logout countdown run while a device is
    // logged in, the fetch while a discovery's devices lack their settings.
    m_KeepAliveTimer = NewWindowTimer(50000, &TMainForm::EventOnKeepAliveTimer);
    m_LogoutCountdownTimer = NewWindowTimer(1000, &TMainForm::EventOnLogoutCountdownTimer);
    m_SettingsFetchTimer = NewWindowTimer(400, &TMainForm::EventOnSettingsFetchTimer);
    // Interval 1: the slice timers fire as soon as the event loop is free, so a long fetch or Find
    // pass runs between other events.
    m_FetchSliceTimer = NewWindowTimer(1, &TMainForm::FetchSlice);
    m_FindSliceTimer = NewWindowTimer(1, &TMainForm::FindSlice);

    // 3-4: the page interface, the session callback and the device receive
    // thread, asleep until the first datagram. The device callback follows
    // with the Devices node.
    SetModuleCallback(this);
    // A reply whose handler shows a box does not hold the replies behind it
    // (the status monitor's polls among them) until the box is closed.
    m_DeviceInvoke = new TUiInvoke(this, TUiInvoke::kReleaseInModalLoops);
    // Started only once its invoke exists, since Start takes it by reference for delivering device
    // replies.
    m_Sessions->Start(*m_DeviceInvoke);

    // 5-6: root node, page host and its page tree for page-set type 0.
    m_Root = std::make_unique<TModuleDummy>(QApplication::applicationName());
    m_RootNode = AddPageNode(m_Root.get(), nullptr);
    m_RootNode->setIcon(0, QIcon(LoadBitmap("RC_BITMAP_16X16_ROOT")));
    m_PageHost = new TModuleFrame(m_FuncPages, *this);
    m_DevicesNode = AddPageNode(m_PageHost, m_RootNode);
    m_DevicesNode->setIcon(0, QIcon(LoadBitmap("RC_BITMAP_16X16_DEVICES")));
    // The device tree needs the tree, the Devices node and the filter core, so it can only be made
    // once all three exist; the device callback is set to it right after its handlers are
    // attached.
    m_Devices = std::make_unique<TDeviceTree>(*m_Tree, *m_DevicesNode, *m_FilterCore);
    m_Devices->onChanged = [this](Vesk::TDevice* device, Vesk::u16 code) { EventOnDeviceChanged(device, code); };
    m_Devices->onSelectionEmptied = [this] { EventOnSelectedDevicesRemoved(); };
    Vesk::SetDeviceCallback(m_Devices.get());
    BuildModuleTree(m_PageHost, 0);

    // 7: the status monitor, polling from now on.
    m_StatusFrame = new TStatusFrame(m_FuncPages, m_Services);
    AddPageNode(m_StatusFrame, m_RootNode)->setIcon(0, QIcon(LoadBitmap("RC_BITMAP_16X16_MONITOR")));

    // 8-9: the syslog page and its receive thread.
    m_SyslogFrame = new TSyslogFrame(m_Services, m_FuncPages, m_Setup.syslogFolder);
    AddPageNode(m_SyslogFrame, m_RootNode)->setIcon(0, QIcon(LoadBitmap("RC_BITMAP_16X16_SYSLOG")));
    // The syslog thread hands over batches it keeps: its calls are always
    // waited for.
    m_Invoke = new TUiInvoke(this);
    // Created before the bind so that Listen can be given the socket when the bind succeeds.
    m_SyslogThread = std::make_unique<TSyslogSocketThread>(m_Invoke);

    // 10: the syslog port. Bound without address sharing so that another
    // listener is noticed.
    m_SyslogSock = new QUdpSocket(this);
    m_SyslogSock->setObjectName("m_SyslogSock");
    const bool bound =
        m_SyslogSock->bind(QHostAddress::AnyIPv4, m_Setup.syslogPort, QAbstractSocket::DontShareAddress);
    // On a failed bind the thread is never given the socket; Ignore keeps the syslog page, Abort
    // ends creation with false.
    if (bound)
        m_SyslogThread->Listen(m_SyslogSock);
    if (!bound &&
        m_Services->MessageBox(this, "Cannot bind SYSLOG port, syslog function will be disabled. Press Ignore to continue.",
                               QString(), TBoxButtons::AbortIgnore, TBoxIcon::Warning) == kBoxAbort)
        return false;

    // 11-12: the wizard start page with the two wizards below it; their
    // actions appear only with them.
    if (m_Setup.wizards) {
        // The start page goes under the root and both wizard pages under the start page; the two
        // wizard actions, hidden and disabled by CreateActions, are only turned on here.
        const TWizardPages wizards = m_Setup.wizards(TPageContext{m_FuncPages, this});
        QTreeWidgetItem* start = AddPageNode(wizards.start, m_RootNode);
        for (QTreeWidgetItem* node : {start, AddPageNode(wizards.groupIp, start), AddPageNode(wizards.groupFw, start)})
            node->setIcon(0, QIcon(LoadBitmap("RC_BITMAP_16X16_WIZARD")));
        for (const char* name : {"acGroupIpWizard", "acGroupFwWizard"}) {
            Action(name)->setVisible(true);
            Action(name)->setEnabled(true);
        }
    }

    // 13: select the root, expand everything, the last sort mode.
    m_Tree->SelectNode(m_RootNode);
    m_Tree->expandAll();
    // Appended after the four entries of CreateLayout, so it becomes index 4.
    m_TreeSort->addItem("Local/Remote");
    return true;
}

// Left panel with the sort combo and the tree, page area on the right; the stretch factor gives
// any extra width to the page area, starting at 330 and 900 wide.
void TMainForm::CreateLayout()
{
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    auto* left = new QWidget(splitter);
    left->setObjectName("m_LeftPanel");
    left->setMinimumWidth(200);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(4, 4, 4, 4);
    auto* sortLabel = new QLabel("&Sort Devices By:", left);
    m_TreeSort = new QComboBox(left);
    m_TreeSort->setObjectName("m_TreeSort");
    m_TreeSort->addItems({"None", "Model", "IP Address", "Filter Method"});
    sortLabel->setBuddy(m_TreeSort);
    m_Tree = new TNodeTree(left);
    m_Tree->setObjectName("m_Tree");
    // With ActionsContextMenu the tree's own action list is its right-click menu; each "-" becomes
    // a separator action owned by the tree.
    m_Tree->setContextMenuPolicy(Qt::ActionsContextMenu);
    for (const char* name : {"acLogin", "acLogout", "acReboot", "acOpenWeb", "-", "acRefresh", "acRefreshAll", "-",
                             "acDiscovery"}) {
        if (QString(name) == "-") {
            auto* sep = new QAction(m_Tree);
            sep->setSeparator(true);
            m_Tree->addAction(sep);
        } else {
            m_Tree->addAction(Action(name));
        }
    }
    leftLayout->addWidget(sortLabel);
    leftLayout->addWidget(m_TreeSort);
    leftLayout->addWidget(m_Tree);
    // Zero-margin grid: AddPageNode puts every frame at cell 0,0, so frames overlap and only the
    // one shown is seen.
    m_FuncPages = new QWidget(splitter);
    m_FuncPages->setObjectName("m_FuncPages");
    auto* pages = new QGridLayout(m_FuncPages);
    pages->setContentsMargins(0, 0, 0, 0);
    splitter->addWidget(left);
    splitter->addWidget(m_FuncPages);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({330, 900});
    setCentralWidget(splitter);
    statusBar()->setObjectName("m_StatusBar");

    m_Tree->onChanging = [this](QTreeWidgetItem* next) { return EventOnTreeChanging(next); };
    m_Tree->onChange = [this] { EventOnTreeChange(); };
    // activated fires on an operator's choice, not when the current index is set from code.
    connect(m_TreeSort, &QComboBox::activated, this, [this] { EventOnTreeSortChange(); });
    // Last, so the tray icon takes the window icon that EventOnMainFormCreate set before calling
    // CreateLayout.
    CreateTrayIcon();
}

// Only where the desktop shows tray icons: elsewhere the minimized window
// stays on the task bar, the only way back to it.
void TMainForm::CreateTrayIcon()
{
    if (!m_Services->HasSystemTray())
        return;
    m_TrayIcon = new QSystemTrayIcon(windowIcon(), this);
    m_TrayIcon->setObjectName("m_TrayIcon");
    m_TrayIcon->setToolTip(QApplication::applicationName());
    auto* menu = new QMenu(this);
    menu->setObjectName("m_TrayMenu");
    menu->addAction(Action("acAbout"));
    menu->addSeparator();
    QAction* restore = menu->addAction("&Restore", this, &TMainForm::EventOnRestoreClick);
    restore->setObjectName("m_TrayRestore");
    menu->addAction(Action("acExit"));
    m_TrayIcon->setContextMenu(menu);
    // Only a double click restores; a single click does nothing here, and the context menu offers
    // Restore as well.
    connect(m_TrayIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::DoubleClick)
            EventOnRestoreClick();
    });
    m_TrayIcon->show();
}

// Minimized with a tray icon: the window leaves the task bar; the state it
// had (maximized or normal, with its size) is what the tray brings back.
void TMainForm::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !m_TrayIcon || !isMinimized())
        return;
    // Minimizing a maximized window stores WindowMaximized, so Restore brings it back maximized
    // rather than at normal size.
    m_StateBeforeTray = static_cast<QWindowStateChangeEvent*>(event)->oldState() & ~Qt::WindowMinimized;
    // Hidden once the state change is through, not from inside it.
    QMetaObject::invokeMethod(this, [this] {
        // Checked again because the window may have been restored before the queued call ran.
        if (isMinimized())
            hide();
    }, Qt::QueuedConnection);
}

void TMainForm::EventOnRestoreClick()
{
    // The state is set before show, so the window reappears at its old size rather than minimized.
    setWindowState(m_StateBeforeTray);
    show();
    raise();
    activateWindow();
}

void TMainForm::CreateActions()
{
    struct TActionRow {
        const char* name;
        const char* caption;
        const char* shortcut;
        const char* image;
        void (TMainForm::*handler)();
    };
    static const TActionRow rows[] = {
        {"acDiscovery", "&Discovery", "Ctrl+D", "DISCOVERY", &TMainForm::EventOnDiscoveryExecute},
        {"acFilter", "Discovery &Filter", "Ctrl+F", "FILTER", &TMainForm::EventOnFilterExecute},
        {"acLogin", "&Login", "Ctrl+L", "LOGIN", &TMainForm::EventOnLoginExecute},
        {"acLogout", "Log&out", "", "LOGOUT", &TMainForm::EventOnLogoutExecute},
        {"acLogoutTime", "Auto Logout Time", "", "TIMER", &TMainForm::EventOnLogoutTimeExecute},
        {"acReboot", "Re&boot", "Ctrl+B", "REBOOT", &TMainForm::EventOnRebootExecute},
        {"acOpenWeb", "Open &Web", "Ctrl+W", "INTERNET", &TMainForm::EventOnOpenWebExecute},
        {"acRefresh", "&Refresh", "Ctrl+R", "REFRESH", &TMainForm::EventOnRefreshExecute},
        {"acRefreshAll", "Refresh &All", "", "REFRESH_ALL", &TMainForm::EventOnRefreshAllExecute},
        {"acTopology", "Devices Topology", "", "TOPOLOGY", &TMainForm::EventOnTopologyExecute},
        {"acGroupIpWizard", "Group IP Wizard", "Ctrl+I", "WIZARD", &TMainForm::EventOnGroupIpWizardExecute},
        {"acGroupFwWizard", "Group Firmware Wizard", "", "WIZARD", &TMainForm::EventOnGroupFwWizardExecute},
        {"acAbout", "&About", "F1", "ABOUT", &TMainForm::EventOnAboutExecute},
        {"acExit", "E&xit", "Ctrl+X", "EXIT", &TMainForm::EventOnExitExecute},
        {"acSaveConfig", "Save Device", "Ctrl+S", "SAVE", &TMainForm::EventOnSaveConfigExecute},
        {"acLoadConfig", "Load Device", "Ctrl+O", "OPEN", &TMainForm::EventOnLoadConfigExecute},
    };
    // Each icon is "RC_BITMAP_16X16_" plus the row's image word; an empty shortcut string leaves
    // the action without one.
    for (const TActionRow& row : rows) {
        auto* action = new QAction(QIcon(LoadBitmap(QString("RC_BITMAP_16X16_") + row.image)), row.caption, this);
        action->setObjectName(row.name);
        if (*row.shortcut)
            action->setShortcut(QKeySequence(row.shortcut));
        connect(action, &QAction::triggered, this, row.handler);
        m_Actions[row.name] = action;
    }
    // Replaces the single Ctrl+R set in the loop with Ctrl+R and F5.
    Action("acRefresh")->setShortcuts({QKeySequence("Ctrl+R"), QKeySequence("F5")});
    // Hidden and disabled until EventOnMainFormCreate finds wizards in the setup.
    for (const char* name : {"acGroupIpWizard", "acGroupFwWizard"}) {
        Action(name)->setVisible(false);
        Action(name)->setEnabled(false);
    }

    QMenu* task = menuBar()->addMenu("&Task");
    task->setObjectName("m_TaskMenu");
    for (const char* name : {"acDiscovery", "acFilter", "-", "acLogin", "acLogout", "acLogoutTime", "acReboot",
                             "acOpenWeb", "-", "acRefresh", "acRefreshAll", "-", "acTopology", "-", "acExit"}) {
        if (QString(name) == "-")
            task->addSeparator();
        else
            task->addAction(Action(name));
    }
    QMenu* settings = menuBar()->addMenu("&Settings");
    settings->setObjectName("m_SettingsMenu");
    settings->addActions({Action("acLoadConfig"), Action("acSaveConfig")});
    QMenu* help = menuBar()->addMenu("&Help");
    help->addAction(Action("acAbout"));

    QToolBar* bar = addToolBar("Tools");
    bar->setObjectName("m_ToolBar");
    bar->setIconSize(QSize(24, 24));
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    for (const char* name : {"acDiscovery", "acFilter", "-", "acLogin", "acLogout", "acReboot", "acOpenWeb", "-",
                             "acRefresh", "acRefreshAll", "-", "acGroupIpWizard", "acGroupFwWizard", "-", "acTopology",
                             "-", "acAbout"}) {
        if (QString(name) == "-") {
            bar->addSeparator();
            continue;
        }
        QAction* action = Action(name);
        bar->addAction(action);
    }
    // Adds the 24 by 24 pixmap to each action's icon beside its 16 by 16 one, so the tool bar,
    // asking for 24 by 24, gets the larger image while menus keep the small one; e.g. acRefreshAll
    // looks up "REFRESH_ALL" and loads "RC_BITMAP_24X24_REFRESH_ALL".
    for (auto& [actionName, action] : m_Actions) {
        QIcon icon = action->icon();
        const QString& name = actionName; // clang 14 cannot capture a structured binding in a lambda
        const QString word = [&] {
            for (const TActionRow& row : rows)
                if (name == row.name)
                    return QString(row.image);
            return QString();
        }();
        icon.addPixmap(LoadBitmap("RC_BITMAP_24X24_" + word));
        action->setIcon(icon);
    }
}

// Null for names not in the table; every caller here dereferences the result, so names passed in
// must match a row of CreateActions.
QAction* TMainForm::Action(const QString& name) const
{
    auto it = m_Actions.find(name);
    return it == m_Actions.end() ? nullptr : it->second;
}

// Must run after CreateLayout, which gives m_FuncPages the grid layout cast to here; a page
// without a frame gets only its tree node. Each node gets the next sequence number, starting at 1.
QTreeWidgetItem* TMainForm::AddPageNode(TModule* page, QTreeWidgetItem* parent)
{
    if (QWidget* frame = page->GetFrame()) {
        frame->setParent(m_FuncPages);
        static_cast<QGridLayout*>(m_FuncPages->layout())->addWidget(frame, 0, 0);
        frame->hide();
    }
    auto* node = new TMainTreeItem(TNodeKind::Page, page->GetTitle());
    node->page = page;
    node->seq = ++m_NodeSeq;
    if (parent)
        parent->addChild(node);
    else
        m_Tree->addTopLevelItem(node);
    return node;
}

Status::TStatusServer* TMainForm::GetStatusServer() { return m_StatusFrame; }

Syslog::TSyslogServer* TMainForm::GetSyslogServer() { return m_SyslogFrame; }

// Any node at any depth under Devices maps to the page host. The Devices node itself has the root
// as parent, so it returns its own page, which is also the page host.
TModule* TMainForm::ShownPage() const
{
    QTreeWidgetItem* node = m_Tree ? m_Tree->Selected() : nullptr;
    if (!node)
        return nullptr;
    for (QTreeWidgetItem* p = node->parent(); p; p = p->parent())
        if (p == m_DevicesNode)
            return m_PageHost;
    return TMainTreeItem::Of(node)->page;
}

void TMainForm::NotifyShownPage(Vesk::TDevice* device, Vesk::u16 code, Vesk::u16 status)
{
    if (TModule* page = ShownPage())
        page->Notify(device, code, status);
}

// ---- Device socket ----------------------------------------------------------

void TMainForm::EventOnVeskSockRead(Vesk::u32 senderIp, const QByteArray& datagram)
{
    m_Sessions->Receive(senderIp, datagram);
}

bool TMainForm::WaitReceiveIdle(int timeoutMs) { return m_Sessions->WaitReceiveIdle(timeoutMs); }
