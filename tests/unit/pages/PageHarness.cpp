#include "tests/unit/pages/PageHarness.h"

#include "app/api/ReportWatch.h"

#include "protocol/VeskAddress.h"
#include "protocol/VeskDeviceType.h"

#include <QFile>

#include <algorithm>

namespace PageTest {

TPageServices::~TPageServices() = default;

TUiTimer* TPageServices::NewTimer(QObject*)
{
    // The vector keeps ownership, so the returned pointer stays valid while the services live and
    // tests can fire it through `timers.back()`.
    timers.push_back(std::make_unique<TManualTimer>());
    return timers.back().get();
}

int TFakeShell::GetSelectedDevice(Vesk::TDevice*& out)
{
    // Returns the selection count together with the first device, or null when nothing is
    // selected.
    out = selected.empty() ? nullptr : selected[0];
    return static_cast<int>(selected.size());
}

int TFakeShell::GetSelectedDevices(Vesk::TDeviceList& out)
{
    out.insert(out.end(), selected.begin(), selected.end());
    return static_cast<int>(selected.size());
}

bool TFakeShell::AskLogin(std::string* user, std::string* password)
{
    // Every prompt is counted, including ones cancelled because the queue is empty.
    ++loginPrompts;
    if (logins.empty())
        return false;
    *user = logins.front().first;
    *password = logins.front().second;
    logins.pop_front();
    return true;
}

bool TFakeShell::IsAmongSelectedDevices(Vesk::TDevice* device)
{
    return std::find(selected.begin(), selected.end(), device) != selected.end();
}

QString WritePatternFile(const QString& path, std::size_t size)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    QByteArray bytes(static_cast<qsizetype>(size), '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[static_cast<qsizetype>(i)] = static_cast<char>(i * 7);
    f.write(bytes);
    return path;
}

void PageFixture::SetUp()
{
    SimFixture::SetUp();
    host = std::make_unique<QWidget>();
    host->resize(900, 600);
    // As the shell: the pages following their writes hear a report first.
    callback.onReport = [this](const TReportRecord& r) {
        // The delivery object lives for the whole Notify call on the shown page.
        const TReportDelivery delivery(r.device, r.command, r.status);
        if (shown)
            shown->Notify(r.device, r.command, r.status);
    };
}

void PageFixture::TearDown()
{
    // The report route is cut before the page pointer and the host widget go, so no late report
    // reaches a destroyed page.
    callback.onReport = nullptr;
    shown = nullptr;
    host.reset();
    SimFixture::TearDown();
}

TDevice* PageFixture::AddDevice(u64 mac, const char* ip, int ports, int pageSet)
{
    // Each device gets a fresh model id (PT-0, PT-1, …), so two devices never share a model row.
    const std::string id = "PT-" + std::to_string(m_NextModel++);
    const int row = AddModel(id.c_str(), ports, 0, pageSet);
    auto& sw = AddSwitch(mac, Vesk::StringToIp(ip), row);
    TDevice* device = Discover(sw);
    EXPECT_NE(device, nullptr);
    return device;
}

void PageFixture::Select(std::initializer_list<TDevice*> list) { shell.selected.assign(list); }

void PageFixture::Enter(TModule* page, std::initializer_list<TDevice*> list)
{
    Select(list);
    shown = page;
    // A zero from Refresh means no read was started, so the entered notification is sent at once
    // with the first selected device or null.
    if (page->Refresh(true) == 0)
        page->Notify(shell.selected.empty() ? nullptr : shell.selected[0], kPageEntered, 0);
    net.Pump();
}

} // namespace PageTest
