/*
 * Serves simulated switches of one model over UDP on consecutive loopback addresses from a
 * background thread, and builds main windows that already list those addresses for discovery. The
 * constructor resets shared protocol state, module tree and startup models and registers the
 * model, so it must run before NewForm. Start opens the device port and serves until the
 * destructor's stop flag or 30 seconds pass; the destructor joins the thread and resets the same
 * state.
 */
#include "tests/unit/shell/LoopbackSwitches.h"

#include "app/shell/ModuleTree.h"
#include "app/startup/DeviceModelFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace ShellTest {

TLoopbackSwitches::TLoopbackSwitches(const char* modelId, Vesk::u64 firstMac, u32 firstIp, u32 count)
{
    VeskTest::ResetProtocolState();
    ResetModuleTree();
    StartupModels().models.clear();
    const VeskSim::TSimModel model = VeskSim::TSimModel::FromText(modelId, 8);
    StartupModels().models.push_back({model.Register(), 0});
    for (u32 i = 0; i < count; ++i)
        m_Set.Add(VeskTest::MacOf(firstMac + i), firstIp + i, model);
}

TLoopbackSwitches::~TLoopbackSwitches()
{
    m_Stop = true;
    if (m_Serving.joinable())
        m_Serving.join();
    VeskTest::ResetProtocolState();
    ResetModuleTree();
    StartupModels().models.clear();
}

bool TLoopbackSwitches::Start(std::string& error)
{
    if (!m_Set.Open(Vesk::kDevicePort, error))
        return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    m_Serving = std::thread([this, deadline] { m_Set.server.Run(m_Stop, deadline, 20); });
    return true;
}

std::unique_ptr<TMainForm> TLoopbackSwitches::NewForm(TTestServices& services)
{
    TShellSetup setup;
    setup.services = &services;
    setup.localSubnets = [] { return TIpMaskVector{}; }; // never the real networks
    setup.syslogPort = 0;
    auto form = std::make_unique<TMainForm>(setup);
    if (!form->EventOnMainFormCreate())
        return nullptr;
    Filter::TFilterSettings& s = MainWindow::FilterDialog(form.get())->Core()->Settings();
    for (VeskSim::TSimSwitch* sw : Served())
        s.unicast.push_back({sw->Ip(), 0xFFFFFFFFu});
    return form;
}

bool WaitFor(const std::function<bool()>& done)
{
    QElapsedTimer clock;
    clock.start();
    // Pumps Qt events for at most 10 s, so replies handled on the event loop can arrive.
    while (!done() && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

} // namespace ShellTest
