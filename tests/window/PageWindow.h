// The real main window, offscreen, on an in-process network of simulated
// switches: the sample models of devices.dev, the switches found by the
// window's own Discovery action, device and page nodes chosen by mouse
// clicks on the trees, and every reply handed to the window's socket read
// handler as the device socket does. Controls are found by objectName.
// Page tests and the page gallery start from here:
//
//     TPageWindow w;
//     auto& sw = w.AddSwitch(w.SampleModel(1));
//     ASSERT_TRUE(w.Open() && w.SelectDevice(sw) && w.LogIn(sw) && w.OpenPage("System/IP Configuration"))
//         << w.Error();
//     auto* edit = w.Find<QLineEdit>(w.ShownPage(), "m_Address");
#pragma once

#include "app/api/WizardPages.h"
#include "platform/qt/ShellServices.h"

#include "tests/sim/SimNetwork.h"

#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QMainWindow;
class TDeviceTransport;
class QTreeWidget;
class QTreeWidgetItem;
class TMainForm;

namespace WindowTest {

// Boxes and dialogs are answered at once (OK / rejected) and recorded; the
// clock and timers are real, so session time-outs and polling run as at run
// time. AdvanceClock moves the clock forward so that a session's time-out
// comes without waiting for it.
class TWindowServices final : public TShellServices {
public:
    int MessageBox(QWidget*, const QString& text, const QString&, TBoxButtons, TBoxIcon) override;
    // Recorded as a box, with its details beside it.
    void ListBox(QWidget* parent, const QString& text, const QString& details, TBoxIcon icon) override;
    int RunDialog(QDialog* dialog) override;
    QString GetOpenFileName(QWidget*, const QString&, const QString&, const QString&) override { return openFile; }
    QString GetSaveFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString GetDirectory(QWidget*, const QString&, const QString&) override { return directory; }
    void OpenUrl(const QUrl& url) override { urls.push_back(url); }
    bool StartProgram(const QString&, const QStringList&) override { return false; }
    void Beep() override {}
    void PlaySound(const QString&) override {}
    QDateTime Now() override { return QDateTime::currentDateTime(); }
    // The real steady clock plus every advance.
    Vesk::u64 ElapsedMs() override;
    TUiTimer* NewTimer(QObject* owner) override;
    // As if that much time had passed: the clock moves on, and every timer
    // whose interval has run out on it fires once now (the session host
    // then times out the sessions that are due).
    void AdvanceClock(Vesk::u64 milliseconds);

    // Runs while a box is open, before it is answered: a test keeps the box
    // open by running the event loop here, as the real box does.
    std::function<void(const QString& text)> onBox;
    std::vector<QString> boxes; // texts of the message boxes shown
    // The boxes shown with a list in their details: text and details.
    std::vector<std::pair<QString, QString>> listBoxes;
    std::vector<QString> dialogs; // objectNames of the dialogs run
    std::vector<QUrl> urls;       // the web pages opened, in order
    QString directory;            // the folder a folder dialog picks (none: cancelled)
    QString openFile;             // the file an open dialog picks (none: cancelled)

private:
    Vesk::u64 m_Advanced = 0;
    std::vector<QPointer<QObject>> m_Timers; // the timers made, until freed
};

// Registers every page class the program registers (the registry is reset
// first).
void RegisterProgramPages();

class TPageWindow {
public:
    // Fresh protocol state, the program's pages registered, the sample models
    // of devices.dev loaded.
    TPageWindow();
    ~TPageWindow();
    TPageWindow(const TPageWindow&) = delete;
    TPageWindow& operator=(const TPageWindow&) = delete;

    // The type row of the first sample model of the page-set type; -1 when
    // none has it.
    static int SampleModel(int pageSetType);
    // A switch of the type row, on the next address of 10.77.0.0/24.
    VeskSim::TSimSwitch& AddSwitch(int typeRow);

    // Builds and shows the window (1000 x 700, offscreen) and runs Discovery
    // until every switch is listed with its name.
    bool Open();
    // The Discovery action again: every device is deleted and found anew,
    // logged out; true once every switch is listed with its name.
    bool Rediscover();
    // Clicks the switch's node in the device tree; the page host then shows
    // its pages (the login page first while it is logged out).
    bool SelectDevice(const VeskSim::TSimSwitch& sw);
    // Selects several switches as the operator does: a click on the first
    // node, Ctrl+clicks on the others; the first is the target device.
    bool SelectDevices(const std::vector<VeskSim::TSimSwitch*>& switches);
    // Logs in on the login page as the operator does: user name, password,
    // the Login button; true once the program marks the device logged in.
    bool LogIn(const VeskSim::TSimSwitch& sw);
    // Clicks the main tree's node at the "/"-separated captions, from its
    // root's caption on (e.g. a wizard's node), and waits for the replies.
    bool OpenNode(const QString& path);
    // Clicks the page tree node at the "/"-separated captions, e.g.
    // "System/TFTP Transaction/Backup", and waits until the replies are in.
    bool OpenPage(const QString& path);
    // The same click without the wait: benchmarks time what follows it.
    bool ClickPage(const QString& path);
    // Hands queued replies to the window and runs its event loop until
    // nothing is left to deliver for a while; false after timeoutMs.
    bool Settle(int timeoutMs = 5000);
    // Hands one datagram of a switch to the window's socket read handler, as
    // Settle does with every queued reply.
    void HandReply(Vesk::u32 from, const VeskSim::TDatagram& datagram);
    // Runs the event loop for that long (held repaints of the trees get
    // painted: before a picture is taken).
    void Idle(int milliseconds);

    QMainWindow* Window() const;
    // The device tree, and the page host's page tree.
    QTreeWidget* DeviceTree() const;
    QTreeWidget* PageTree() const;
    // The area pages are shown in, and the one above it for the front panel.
    QWidget* PageArea() const;
    QWidget* BannerArea() const;
    // The topmost visible page of the page area (the wait label aside), or null.
    QWidget* ShownPage() const;
    // The visible front-panel page, or null.
    QWidget* ShownBanner() const;
    // The "/"-separated captions of every page tree node, in tree order.
    std::vector<QString> PagePaths() const;

    // The control named `name` under `within`; null when there is none or
    // it is of another class.
    template <class W>
    static W* Find(QWidget* within, const char* name)
    {
        return within ? within->findChild<W*>(QString::fromLatin1(name)) : nullptr;
    }

    // Why the last step that failed failed.
    const std::string& Error() const { return m_Error; }

    VeskSim::TSimNetwork net;
    TWindowServices services;
    // Makes the wizard pages as the program does; set before Open (none
    // without it).
    std::function<TWizardPages(const TPageContext& context)> wizards;

private:
    bool Fail(std::string why);
    bool Click(QTreeWidget* tree, QTreeWidgetItem* item, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    bool ClickDevice(const VeskSim::TSimSwitch& sw, Qt::KeyboardModifiers modifiers);
    void DeliverReplies();

    std::unique_ptr<TDeviceTransport> m_Transport;
    std::unique_ptr<TMainForm> m_Form;
    std::string m_Error;
    Vesk::u32 m_NextIp;
};

} // namespace WindowTest
