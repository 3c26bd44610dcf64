/*
 * Drives the real main form offscreen against a simulated switch network, using mouse clicks on
 * its trees and controls. TSimTransport passes every request the form sends into `net`.
 * TWindowServices answers boxes and dialogs at once and records them; its timers run on real
 * QTimers and also fire when AdvanceClock moves its clock past their due time. TPageWindow keeps
 * the order of a test: the constructor resets protocol state and loads the sample models,
 * AddSwitch comes before Open, and Open comes before selecting, logging in or opening pages. Each
 * step that fails stores its reason through Fail and returns false, and Open returns false at once
 * if a reason is already stored.
 */
#include "tests/window/PageWindow.h"

#include "app/shell/MainForm.h"
#include "app/shell/ModuleTree.h"
#include "app/startup/DeviceModelFile.h"
#include "pages/AllPages.h"
#include "platform/qt/UdpTransport.h"
#include "platform/qt/UiTimer.h"

#include "tests/fixtures/ProtocolFixture.h"
#include "tests/fixtures/TreeClick.h"

#include "protocol/VeskAddress.h"
#include "protocol/VeskDeviceType.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

namespace WindowTest {

namespace {

// The switches' subnet: the window takes it for this computer's own, so
// Discovery's directed broadcast reaches them (only ever in process).
constexpr Vesk::u32 kSubnet = 0x0A4D0000; // 10.77.0.0
constexpr Vesk::u32 kSubnetMask = 0xFFFF0000;

// Requests the window sends go into the simulated network.
class TSimTransport final : public TDeviceTransport {
public:
    explicit TSimTransport(VeskSim::TSimNetwork& net) : m_Net(net) {}
    void SendTo(Vesk::u32 ip, const void* data, Vesk::u32 length) override
    {
        // The bytes are passed on unchanged, addressed only by IP, with the length as given.
        m_Net.Send(ip, static_cast<const Vesk::u8*>(data), length);
    }

private:
    VeskSim::TSimNetwork& m_Net;
};

// Runs the event loop until done() holds or timeoutMs pass.
bool RunUntil(const std::function<bool()>& done, int timeoutMs)
{
    // `done` is checked before the timeout, so a condition that already holds returns true without
    // running the event loop.
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        // Each round handles events for at most 5 ms, so `done` is checked again often.
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Adds paths in tree order, each node before its children: a node "System" with a child "Backup"
// gives "System", then "System/Backup".
void CollectPaths(QTreeWidgetItem* item, const QString& prefix, std::vector<QString>& out)
{
    const QString path = prefix + item->text(0);
    out.push_back(path);
    for (int i = 0; i < item->childCount(); ++i)
        CollectPaths(item->child(i), path + "/", out);
}

// A caption may hold a '/' itself ("TOS/DSCP Priority Mapping"): a child
// matches the whole rest of the path or a part of it that ends at a '/'.
QTreeWidgetItem* ItemBelow(QTreeWidget* tree, QTreeWidgetItem* parent, const QString& path)
{
    // A null parent stands for the invisible root, so the search starts at the top-level items.
    const int count = parent ? parent->childCount() : tree->topLevelItemCount();
    for (int i = 0; i < count; ++i) {
        QTreeWidgetItem* child = parent ? parent->child(i) : tree->topLevelItem(i);
        const QString caption = child->text(0);
        if (path == caption)
            return child;
        // A failed descent goes on to the next sibling. For "TOS/DSCP Priority Mapping/Edit", a
        // child "TOS" is tried first, and if nothing below it matches "DSCP Priority
        // Mapping/Edit", the child "TOS/DSCP Priority Mapping" is searched for "Edit".
        if (path.startsWith(caption + '/'))
            if (QTreeWidgetItem* found = ItemBelow(tree, child, path.mid(caption.size() + 1)))
                return found;
    }
    return nullptr;
}

QTreeWidgetItem* ItemAt(QTreeWidget* tree, const QString& path) { return ItemBelow(tree, nullptr, path); }

// The last visible child widget of `area` (the topmost one), the named
// widget aside.
QWidget* TopmostVisible(QWidget* area, const char* except)
{
    if (!area)
        return nullptr;
    const QObjectList& children = area->children();
    // Walked from the back because the end of the children list holds the child most recently
    // created or raised.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* w = qobject_cast<QWidget*>(*it);
        if (w && w->isVisible() && w->objectName() != QLatin1String(except))
            return w;
    }
    return nullptr;
}

// A user-interface timer on a QTimer that also counts on the services'
// clock, so that an advance of that clock can fire it early.
class TWindowTimer final : public QObject, public TUiTimer {
public:
    TWindowTimer(QObject* owner, TWindowServices& services) : QObject(owner), m_Services(services)
    {
        m_Timer.setTimerType(Qt::CoarseTimer);
        // A real timeout goes through Expire, which also moves m_Due on.
        connect(&m_Timer, &QTimer::timeout, this, [this] { Expire(); });
    }
    // Fires when its interval has run out on the services' clock.
    void FireIfDue()
    {
        // m_Due is read on the services' clock, so an advance of that clock makes the timer due
        // before the QTimer's own interval has run out.
        if (m_Timer.isActive() && m_Due <= m_Services.ElapsedMs()) {
            // Restarting the QTimer with its current interval keeps it from firing again soon
            // after this early firing.
            m_Timer.start(); // the next period counts from now
            Expire();
        }
    }

protected:
    void Arm(Vesk::u32 milliseconds) override
    {
        // QTimer::start takes an int, so longer intervals are clamped for the QTimer. m_Due still
        // keeps the full interval in 64 bits.
        constexpr Vesk::u32 kLongest = 0x7FFFFFFF;
        m_Due = m_Services.ElapsedMs() + milliseconds;
        m_Timer.start(static_cast<int>(milliseconds < kLongest ? milliseconds : kLongest));
    }
    void Disarm() override { m_Timer.stop(); }
    // deleteLater nulls the QPointer held in m_Timers once the timer is deleted, and AdvanceClock
    // then drops that entry.
    void FreeLater() override { deleteLater(); }

private:
    // The destructor is private, so the timer goes away only through deleteLater or through its
    // QObject owner.
    ~TWindowTimer() override = default;
    void Expire()
    {
        // The next due time counts from this firing: if ElapsedMs is 5000 and the interval is
        // 1000, m_Due becomes 6000.
        m_Due = m_Services.ElapsedMs() + GetInterval();
        Fire();
    }
    TWindowServices& m_Services;
    QTimer m_Timer;
    Vesk::u64 m_Due = 0;
};

} // namespace

// For example, 1200 ms of real time after two advances of 30000 ms gives 61200.
Vesk::u64 TWindowServices::ElapsedMs() { return TShellServices::ElapsedMs() + m_Advanced; }

void TWindowServices::AdvanceClock(Vesk::u64 milliseconds)
{
    m_Advanced += milliseconds;
    // A handler may make or free timers: the list is walked as it was.
    const std::vector<QPointer<QObject>> timers = m_Timers;
    for (const QPointer<QObject>& timer : timers)
        if (auto* windowTimer = static_cast<TWindowTimer*>(timer.data()))
            windowTimer->FireIfDue();
    std::erase_if(m_Timers, [](const QPointer<QObject>& timer) { return timer.isNull(); });
}

void TWindowServices::ListBox(QWidget* parent, const QString& text, const QString& shownDetails, TBoxIcon icon)
{
    // The box is also passed through MessageBox, so it lands in `boxes` as well and runs onBox.
    listBoxes.emplace_back(text, shownDetails);
    MessageBox(parent, text, QString(), TBoxButtons::Ok, icon);
}

int TWindowServices::MessageBox(QWidget*, const QString& text, const QString&, TBoxButtons, TBoxIcon)
{
    boxes.push_back(text);
    if (onBox)
        onBox(text);
    // Every box is answered with OK, whatever buttons it offers.
    return kBoxOk;
}

int TWindowServices::RunDialog(QDialog* dialog)
{
    dialogs.push_back(dialog->objectName());
    // The dialog is never shown. Its objectName is recorded, and it always reports Rejected.
    return QDialog::Rejected;
}

TUiTimer* TWindowServices::NewTimer(QObject* owner)
{
    auto* timer = new TWindowTimer(owner, *this);
    // The timer is owned by `owner` and is also tracked here, so that AdvanceClock can reach it.
    m_Timers.emplace_back(timer);
    return timer;
}

void RegisterProgramPages()
{
    // The registry is emptied first, so a second registration in one process does not list pages
    // twice.
    ResetModuleTree();
    RegisterAllPages();
}

// The first switch gets host part 0x0A of the subnet. Each AddSwitch takes the next address.
TPageWindow::TPageWindow() : m_NextIp(kSubnet | 0x0A)
{
    // Callbacks and protocol state left behind by an earlier window in the same process are
    // cleared before this window builds anything.
    Vesk::SetSessionCallback(nullptr);
    Vesk::SetDeviceCallback(nullptr);
    VeskTest::ResetProtocolState();
    RegisterProgramPages();
    // The list is cleared because loading adds to StartupModels rather than replacing it.
    StartupModels().models.clear();
    if (!LoadDeviceModelFile(PELLANOR_SAMPLE_MODELS, StartupModels()))
        Fail("the sample models " PELLANOR_SAMPLE_MODELS " could not be read");
    m_Transport = std::make_unique<TSimTransport>(net);
}

TPageWindow::~TPageWindow()
{
    // The form is destroyed first, while the protocol state and the page registry it was built on
    // still exist.
    m_Form.reset();
    VeskTest::ResetProtocolState();
    ResetModuleTree();
    StartupModels().models.clear();
}

int TPageWindow::SampleModel(int pageSetType)
{
    // Models are checked in file order, and the first with the page-set type wins.
    for (const TStartupModel& model : StartupModels().models)
        if (Vesk::GetTypeModelType(model.typeRow) == pageSetType)
            return model.typeRow;
    return -1;
}

VeskSim::TSimSwitch& TPageWindow::AddSwitch(int typeRow)
{
    // The MAC follows the address's low 16 bits: address 0x0A4D000A gives MAC 0x02005E77000A, so
    // switches on different addresses get different MACs.
    const Vesk::u64 mac = 0x02005E770000ull + (m_NextIp & 0xFFFF);
    return net.Add(VeskTest::MacOf(mac), m_NextIp++, VeskSim::TSimModel::FromTypeRow(typeRow));
}

bool TPageWindow::Fail(std::string why)
{
    // Any earlier reason is replaced. Returning false lets callers write `return Fail(...)`.
    m_Error = std::move(why);
    return false;
}

bool TPageWindow::Open()
{
    if (!m_Error.empty())
        return false;
    TShellSetup setup;
    setup.services = &services;
    setup.transport = m_Transport.get();
    setup.localSubnets = [] { return TIpMaskVector{{kSubnet, kSubnetMask}}; };
    setup.syslogPort = 0;
    // The factory is copied when the form is built, so a later change to `wizards` has no effect
    // on this form.
    setup.wizards = wizards;
    m_Form = std::make_unique<TMainForm>(setup);
    if (!m_Form->EventOnMainFormCreate())
        return Fail("the window did not open");
    m_Form->resize(1000, 700);
    m_Form->show();
    return Rediscover();
}

bool TPageWindow::Rediscover()
{
    auto* discovery = m_Form ? m_Form->findChild<QAction*>("acDiscovery") : nullptr;
    if (!discovery)
        return Fail("no Discovery action");
    // Triggering the action starts discovery. Its replies reach the form only through Settle, in
    // the loop below.
    discovery->trigger();
    const auto listed = [this] {
        for (const auto& sw : net.Switches()) {
            const Vesk::TDevice* device = Vesk::FindDevice(sw->Mac(), false);
            if (!device || device->GetName().empty())
                return false;
        }
        return true;
    };
    // Each round settles for up to 5 s before checking names, and the whole wait is capped at 10
    // s.
    if (!RunUntil([&] { return Settle(5000) && listed(); }, 10000))
        return Fail("discovery did not list every switch with its name");
    return true;
}

QMainWindow* TPageWindow::Window() const { return m_Form.get(); }

QTreeWidget* TPageWindow::DeviceTree() const
{
    // Find returns null for a null parent, so a missing panel makes the whole chain null instead
    // of crashing.
    return m_Form ? Find<QTreeWidget>(Find<QWidget>(m_Form.get(), "m_LeftPanel"), "m_Tree") : nullptr;
}

QTreeWidget* TPageWindow::PageTree() const
{
    // Pages have trees named m_Tree too: the page tree is the one of the left panel.
    return m_Form ? Find<QTreeWidget>(Find<QWidget>(Find<QWidget>(m_Form.get(), "TModuleFrame"), "m_LPanel"), "m_Tree")
                  : nullptr;
}

QWidget* TPageWindow::PageArea() const { return m_Form ? Find<QWidget>(m_Form.get(), "m_MPanel") : nullptr; }

QWidget* TPageWindow::BannerArea() const { return m_Form ? Find<QWidget>(m_Form.get(), "m_LinkPanel") : nullptr; }

QWidget* TPageWindow::ShownPage() const { return TopmostVisible(PageArea(), "m_Wait"); }

// Because the excluded name is empty, widgets without an objectName are skipped and only named
// ones count.
QWidget* TPageWindow::ShownBanner() const { return TopmostVisible(BannerArea(), ""); }

std::vector<QString> TPageWindow::PagePaths() const
{
    std::vector<QString> out;
    if (QTreeWidget* tree = PageTree())
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            CollectPaths(tree->topLevelItem(i), QString(), out);
    return out;
}

bool TPageWindow::Click(QTreeWidget* tree, QTreeWidgetItem* item, Qt::KeyboardModifiers modifiers)
{
    // A non-empty string from ClickShownTreeNode is the reason the click could not be made.
    if (const std::string error = ClickShownTreeNode(tree, item, modifiers); !error.empty())
        return Fail(error);
    // A click that arrived but left the node unselected also counts as a failure.
    if (!tree->selectedItems().contains(item))
        return Fail("a click did not select the node \"" + item->text(0).toStdString() + "\"");
    return true;
}

bool TPageWindow::ClickDevice(const VeskSim::TSimSwitch& sw, Qt::KeyboardModifiers modifiers)
{
    QTreeWidget* tree = DeviceTree();
    if (!tree)
        return Fail("no device tree");
    const QString mac = QString::fromStdString(sw.Mac().ToString());
    // The node's text only has to contain the MAC, and exactly one such node may exist.
    const QList<QTreeWidgetItem*> nodes = tree->findItems(mac, Qt::MatchContains | Qt::MatchRecursive);
    if (nodes.size() != 1)
        return Fail("the device tree lists " + mac.toStdString() + " " + std::to_string(nodes.size()) + " times");
    return Click(tree, nodes.front(), modifiers) && Settle();
}

bool TPageWindow::SelectDevice(const VeskSim::TSimSwitch& sw) { return ClickDevice(sw, Qt::NoModifier); }

bool TPageWindow::SelectDevices(const std::vector<VeskSim::TSimSwitch*>& switches)
{
    if (switches.empty())
        return Fail("no switch to select");
    // The plain click comes first, so the first switch is the target. Each later Ctrl+click adds
    // one more switch to the selection.
    if (!SelectDevice(*switches.front()))
        return false;
    for (std::size_t i = 1; i < switches.size(); ++i)
        if (!ClickDevice(*switches[i], Qt::ControlModifier))
            return false;
    return true;
}

bool TPageWindow::LogIn(const VeskSim::TSimSwitch& sw)
{
    QTreeWidget* pages = PageTree();
    if (!pages || pages->topLevelItemCount() == 0)
        return Fail(std::string("the page host shows no pages") + (pages ? " (empty tree)" : " (no tree)"));
    // The first top-level page is the one expected to be the login page while the device is logged
    // out.
    if (!Click(pages, pages->topLevelItem(0)) || !Settle())
        return false;
    QWidget* login = ShownPage();
    auto* user = Find<QLineEdit>(login, "m_Username");
    auto* password = Find<QLineEdit>(login, "m_Password");
    auto* button = Find<QPushButton>(login, "m_Login");
    if (!user || !password || !button)
        return Fail("the first page is not the login page");
    user->setText(QString::fromStdString(sw.user));
    password->setText(QString::fromStdString(sw.password));
    QTest::mouseClick(button, Qt::LeftButton);
    const Vesk::TDevice* device = Vesk::FindDevice(sw.Mac(), false);
    // The device's login state is read only after the replies to the Login click have been
    // handled.
    if (!Settle() || !device || !device->IsLoggedIn())
        return Fail("the login did not take");
    return true;
}

bool TPageWindow::OpenPage(const QString& path) { return ClickPage(path) && Settle(); }

bool TPageWindow::OpenNode(const QString& path)
{
    QTreeWidget* tree = DeviceTree();
    QTreeWidgetItem* node = tree ? ItemAt(tree, path) : nullptr;
    if (!node)
        return Fail("the main tree has no node " + path.toStdString());
    return Click(tree, node) && Settle();
}

bool TPageWindow::ClickPage(const QString& path)
{
    QTreeWidget* pages = PageTree();
    QTreeWidgetItem* node = pages ? ItemAt(pages, path) : nullptr;
    if (!node)
        return Fail("the page tree has no node " + path.toStdString());
    return Click(pages, node);
}

void TPageWindow::HandReply(Vesk::u32 from, const VeskSim::TDatagram& datagram)
{
    // The datagram's bytes are copied into a QByteArray in the form the socket read handler takes.
    m_Form->EventOnVeskSockRead(
        from, QByteArray(reinterpret_cast<const char*>(datagram.data()), static_cast<qsizetype>(datagram.size())));
}

void TPageWindow::DeliverReplies()
{
    net.Deliver([this](Vesk::u32 from, VeskSim::TDatagram& d) { HandReply(from, d); });
}

void TPageWindow::Idle(int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    // The extra 1000 ms leaves room for the elapsed-time condition to end the loop before
    // RunUntil's own limit.
    RunUntil([&] { return clock.elapsed() >= milliseconds; }, milliseconds + 1000);
}

bool TPageWindow::Settle(int timeoutMs)
{
    if (!m_Form)
        return Fail("the window is not open");
    // Quiet: nothing queued, the receive thread idle, for a few rounds of
    // the event loop (a reply's handler may send the next request).
    int quietRounds = 0;
    const bool settled = RunUntil(
        [&] {
            // Idle first: waiting for the receive thread runs the replies'
            // handlers, which may send; what they sent counts as not quiet.
            const bool idle = m_Form->WaitReceiveIdle(0);
            // Pending is read before this round's delivery, so replies delivered now are handled,
            // and judged, in a later round.
            const bool quiet = idle && net.Pending() == 0;
            DeliverReplies();
            // Three quiet rounds in a row are needed. A single busy round starts the count again
            // from zero.
            quietRounds = quiet ? quietRounds + 1 : 0;
            return quietRounds >= 3;
        },
        timeoutMs);
    // The `||` returns true when the window settled, and otherwise the false that Fail returns.
    return settled || Fail("replies still arriving after " + std::to_string(timeoutMs) + " ms");
}

} // namespace WindowTest
