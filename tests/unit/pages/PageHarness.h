// Pages against simulated switches: a stand-in shell (the selection, scripted
// message boxes, dialogs and login, fake timers) installed as the module
// callback, and session reports routed to the shown page as the page host
// does. Controls are found by their component names.
#pragma once

#include "app/api/Module.h"
#include "app/api/ModuleCallback.h"
#include "app/api/PageRegistry.h"
#include "platform/qt/RecordList.h"
#include "platform/qt/ShellServices.h"

#include "tests/fixtures/SimFixture.h"

#include "protocol/VeskNetTables.h"

#include <QAbstractItemModel>
#include <QColor>
#include <QTreeView>
#include <QWidget>

#include <ostream>

#include <deque>
#include <memory>
#include <string>
#include <vector>

// Readable QStrings in failure messages.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QColor& c, std::ostream* os) { *os << "rgb(" << c.red() << "," << c.green() << "," << c.blue() << ")"; }

namespace PageTest {

using namespace VeskTest;

// Neighbour table rows for every address asked; records the deletions,
// which answer `deleteResult` (kNetAccessDenied without the privilege).
class TArpTable final : public Vesk::TNetworkTables {
public:
    int ReadRoutes(std::vector<Vesk::TRouteRow>&) override { return Vesk::kNetOk; }
    int ReadAddresses(std::vector<Vesk::TAddressRow>&) override { return Vesk::kNetOk; }
    int ReadInterfaces(std::vector<Vesk::TInterfaceRow>&) override { return Vesk::kNetOk; }
    int ReadNeighbours(std::vector<Vesk::TNeighbourRow>& rows) override
    {
        for (u32 ip : entries)
            rows.push_back({ip, 1, {}, Vesk::kNeighbourStatic});
        return Vesk::kNetOk;
    }
    int DeleteNeighbour(const Vesk::TNeighbourRow& row) override
    {
        deleted.push_back(row.ip);
        return deleteResult;
    }
    std::vector<u32> entries;
    std::vector<u32> deleted;
    int deleteResult = Vesk::kNetOk;
};

class TManualTimer final : public TUiTimer {
public:
    void Expire() { Fire(); }
    bool released = false;

protected:
    void Arm(u32) override {}
    void Disarm() override {}
    void FreeLater() override { released = true; }
};

class TPageServices final : public TShellServices {
public:
    ~TPageServices() override;
    int MessageBox(QWidget*, const QString& text, const QString&, TBoxButtons, TBoxIcon) override
    {
        boxes.push_back(text);
        return kBoxOk;
    }
    int RunDialog(QDialog*) override { return 0; }
    QString GetOpenFileName(QWidget*, const QString&, const QString&, const QString&) override { return openFile; }
    QString GetSaveFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString GetDirectory(QWidget*, const QString&, const QString&) override { return directory; }
    void OpenUrl(const QUrl& url) override { urls.push_back(url.toString()); }
    bool StartProgram(const QString&, const QStringList&) override { return false; }
    void Beep() override {}
    void PlaySound(const QString&) override {}
    QDateTime Now() override { return {}; }
    TUiTimer* NewTimer(QObject*) override;

    std::vector<QString> boxes;
    std::vector<QString> urls;
    QString openFile;
    QString directory;
    std::vector<std::unique_ptr<TManualTimer>> timers;
};

class TFakeShell final : public TModuleCallback {
public:
    int GetSelectedDevice(Vesk::TDevice*& out) override;
    int GetSelectedDevices(Vesk::TDeviceList& out) override;
    int GetTargetDevice(Vesk::TDevice*& out) override { return GetSelectedDevice(out); }
    int GetTargetDevices(Vesk::TDeviceList& out) override { return GetSelectedDevices(out); }
    void GetAllTargetDevices(Vesk::TDeviceList& out) override { GetSelectedDevices(out); }
    void GetAllDevices(Vesk::TDeviceList& out) override { GetSelectedDevices(out); }
    bool AskLogin(std::string* user, std::string* password) override;
    bool IsSelectedDevice(Vesk::TDevice* device) override { return !selected.empty() && selected[0] == device; }
    bool IsAmongSelectedDevices(Vesk::TDevice* device) override;
    bool IsTargetDevice(Vesk::TDevice* device) override { return IsSelectedDevice(device); }
    bool IsAmongTargetDevices(Vesk::TDevice* device) override { return IsAmongSelectedDevices(device); }
    bool SelectPage(const std::string&) override { return false; }
    Filter::TFilterServer* GetFilterServer() override { return filter; }
    Status::TStatusServer* GetStatusServer() override { return status; }
    Syslog::TSyslogServer* GetSyslogServer() override { return syslog; }
    TShellServices* GetServices() override { return &services; }

    Vesk::TDeviceList selected;
    // The login dialog's answers; an empty queue cancels it.
    std::deque<std::pair<std::string, std::string>> logins;
    int loginPrompts = 0;
    Filter::TFilterServer* filter = nullptr;
    Status::TStatusServer* status = nullptr;
    Syslog::TSyslogServer* syslog = nullptr;
    TPageServices services;
};

// Writes `size` bytes of a fixed pattern to `path` (a firmware or
// configuration file to send); returns the path.
QString WritePatternFile(const QString& path, std::size_t size);

class PageFixture : public SimFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // A switch of a new model (ports, page-set type) discovered by the program.
    TDevice* AddDevice(u64 mac, const char* ip, int ports = 8, int pageSet = 0);
    // Selects devices and notifies the page as the page host does on entry:
    // Refresh (true), then Notify 0xFF01 at once when nothing started, and
    // the replies delivered.
    void Enter(TModule* page, std::initializer_list<TDevice*> list);
    void Select(std::initializer_list<TDevice*> list);
    // Delivers every pending reply.
    void Pump() { net.Pump(); }

    // What the pages under test are made with: the host widget and the stand-in shell.
    TPageContext Context() { return TPageContext{host.get(), &shell}; }

    template <class W>
    W* Find(QWidget* page, const char* name)
    {
        W* w = page->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << "no control " << name;
        return w;
    }
    // The control's own enabled flag (a disabled parent aside).
    static bool On(QWidget* w) { return !w->testAttribute(Qt::WA_Disabled); }
    // A list's rows as its view shows them: the model of the view of that name.
    QAbstractItemModel* ListModel(QWidget* page, const char* name)
    {
        QTreeView* view = Find<QTreeView>(page, name);
        return view ? view->model() : nullptr;
    }
    static int Rows(QAbstractItemModel* list) { return list->rowCount(); }
    static QString Cell(QAbstractItemModel* list, int row, int column = 0)
    {
        return list->index(row, column).data().toString();
    }
    // The image index of a row, -1 for none.
    static int Image(QAbstractItemModel* list, int row) { return list->index(row, 0).data(RecordList::kImageRole).toInt(); }

    TFakeShell shell;
    TModule* shown = nullptr;
    std::unique_ptr<QWidget> host;
    int m_NextModel = 0;
};

} // namespace PageTest
