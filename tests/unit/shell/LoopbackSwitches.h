// Simulated switches served over UDP on loopback for the shell's end-to-end
// tests.
#pragma once

#include "tests/unit/shell/ShellHarness.h"

#include "tests/sim/udp/SimUdpServer.h"

#include <atomic>
#include <functional>
#include <thread>

namespace ShellTest {

// Simulated switches of one model served over UDP on consecutive loopback
// addresses for the length of a test, with the model registered for the
// program; the server stops and the protocol state is reset on destruction.
class TLoopbackSwitches {
public:
    TLoopbackSwitches(const char* modelId, Vesk::u64 firstMac, u32 firstIp, u32 count);
    ~TLoopbackSwitches();
    // Serves them from now on (at most 30 s); false with the reason.
    bool Start(std::string& error);
    // A main window on the real device socket with these services, each
    // switch a unicast discovery target.
    std::unique_ptr<TMainForm> NewForm(TTestServices& services);

    const std::vector<VeskSim::TSimSwitch*>& Served() const { return m_Set.served; }

private:
    VeskSim::TSimSwitchSet m_Set;
    std::atomic<bool> m_Stop{false};
    std::thread m_Serving;
};

// Runs the event loop until done() holds or 10 s pass; done()'s last value.
bool WaitFor(const std::function<bool()>& done);

} // namespace ShellTest
