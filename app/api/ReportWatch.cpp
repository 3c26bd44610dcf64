/*
 * Keeps the list of report watchers and numbers each report delivery. A TReportDelivery tells the
 * watchers as it is built and stays the current report until destroyed. g_LastReport only grows,
 * so each delivery gets a new number, and g_CurrentReport holds the innermost one.
 */
#include "app/api/ReportWatch.h"

#include "protocol/VeskSession.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<TReportWatcher*>& Watchers()
{
    static std::vector<TReportWatcher*> watchers;
    return watchers;
}

Vesk::u64 g_LastReport = 0;
Vesk::u64 g_CurrentReport = 0;

// A watcher may come or go while an event is handed out: the ones present
// at the start hear it, unless they left meanwhile.
template <class F>
void ForEachWatcher(const F& tell)
{
    // The list is copied, so watchers added or removed during a call do not disturb the loop.
    const std::vector<TReportWatcher*> present = Watchers();
    for (TReportWatcher* watcher : present) {
        const auto& now = Watchers();
        if (std::find(now.begin(), now.end(), watcher) != now.end())
            tell(watcher);
    }
}

} // namespace

void WatchReports(TReportWatcher* watcher)
{
    auto& all = Watchers();
    if (watcher && std::find(all.begin(), all.end(), watcher) == all.end())
        all.push_back(watcher);
}

void UnwatchReports(TReportWatcher* watcher)
{
    auto& all = Watchers();
    all.erase(std::remove(all.begin(), all.end(), watcher), all.end());
}

TReportDelivery::TReportDelivery(Vesk::TDevice* device, Vesk::u16 code, Vesk::u16 status) : m_Outer(g_CurrentReport)
{
    // Saving the enclosing number lets deliveries nest: inside delivery 5 a new one becomes 6, and
    // when 6 ends the current report is 5 again.
    g_CurrentReport = ++g_LastReport;
    const Vesk::u64 session = Vesk::ReportingSession();
    ForEachWatcher([&](TReportWatcher* watcher) { watcher->OnReport(device, code, status, session); });
}

TReportDelivery::~TReportDelivery() { g_CurrentReport = m_Outer; }

void TellDeviceGone(const Vesk::TDevice* device)
{
    ForEachWatcher([&](TReportWatcher* watcher) { watcher->OnDeviceGone(device); });
}

Vesk::u64 CurrentReport() { return g_CurrentReport; }
