// The program itself (its own main), run as an operator would run it: the
// window comes up, a Discovery finds simulated switches, a device is
// selected, and the Exit action ends the program (with the argument
// "close": the window is closed instead, as by its title bar). Built with the sanitizers,
// the leak check at the end of the process then covers everything the
// program made and has to free on the way out: the devices, the sessions
// still running, the threads and the window.
//
// The run gets a network namespace of its own before main starts (only
// loopback, up), so the device and syslog ports are free and nothing leaves
// the machine; where none can be made it reports itself skipped (77).
#include "app/shell/MainForm.h"
#include "tests/fixtures/MainWindowControls.h"
#include "tests/sim/udp/SimUdpServer.h"

#include "protocol/VeskAddress.h"
#include "protocol/VeskCommands.h"
#include "protocol/VeskDeviceType.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>

#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

namespace {

constexpr int kSkipped = 77;
constexpr int kSwitches = 4;
constexpr qint64 kDeadlineMs = 60000;

// Before main: a network namespace with loopback up.
struct TOwnNetwork {
    TOwnNetwork()
    {
        if (::unshare(CLONE_NEWNET) != 0) {
            std::fprintf(stderr, "skipped: no network namespace of its own (%s)\n", std::strerror(errno));
            std::_Exit(kSkipped);
        }
        const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
        ifreq request{};
        std::strcpy(request.ifr_name, "lo");
        const bool up = fd >= 0 && ::ioctl(fd, SIOCGIFFLAGS, &request) == 0 &&
                        (request.ifr_flags |= IFF_UP, ::ioctl(fd, SIOCSIFFLAGS, &request) == 0);
        if (fd >= 0)
            ::close(fd);
        if (!up) {
            std::fprintf(stderr, "skipped: loopback cannot be brought up (%s)\n", std::strerror(errno));
            std::_Exit(kSkipped);
        }
    }
} g_OwnNetwork;

// Ends the run as a failure, without the program's own way out.
[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "FAILED: %s\n", what);
    std::fflush(stderr);
    std::_Exit(1);
}

// Steps through the run on a timer of the application.
class TDriver final : public QObject {
public:
    TDriver()
    {
        m_Clock.start();
        connect(&m_Tick, &QTimer::timeout, this, [this] { Step(); });
        m_Tick.start(20);
    }
    ~TDriver() override { StopSwitches(); }

private:
    void Step()
    {
        if (m_Clock.elapsed() > kDeadlineMs)
            Fail("the run did not end in time");
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            Fail(qPrintable("a message box: " + box->text()));
        TMainForm* form = Form();
        if (!form || !form->isVisible())
            return;
        switch (m_Stage) {
        case 0: Discover(form); break;
        case 1: SelectWhenNamed(form); break;
        case 2:
            if (m_Clock.elapsed() - m_SelectedAt > 500)
                Exit(form);
            break;
        default: break;
        }
    }

    static TMainForm* Form()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* form = qobject_cast<TMainForm*>(w))
                return form;
        return nullptr;
    }

    // Switches of the first model of the program's model table on
    // 127.0.1.1 and on, the only discovery targets.
    void Discover(TMainForm* form)
    {
        if (Vesk::GetTypeCount() < 2)
            Fail("no device models");
        const VeskSim::TSimModel model = VeskSim::TSimModel::FromTypeRow(1);
        for (int i = 0; i < kSwitches; ++i)
            m_Set.Add(Vesk::TMacAddr::FromU64(0x024a00000001u + static_cast<Vesk::u64>(i)),
                      Vesk::StringToIp("127.0.1.1") + static_cast<Vesk::u32>(i), model);
        std::string error;
        if (!m_Set.Open(Vesk::kDevicePort, error))
            Fail(error.c_str());
        m_Serving = std::thread([this] {
            m_Set.server.Run(m_Stop, std::chrono::steady_clock::now() + std::chrono::milliseconds(kDeadlineMs), 20);
        });
        Filter::TFilterSettings& s = MainWindow::FilterDialog(form)->Core()->Settings();
        s.method = Filter::kMethodCustomize;
        s.localSubnets.clear();
        s.unicast.clear();
        for (VeskSim::TSimSwitch* sw : m_Set.served)
            s.unicast.push_back({sw->Ip(), 0xFFFFFFFFu});
        MainWindow::Action(form, "acDiscovery")->trigger();
        m_Stage = 1;
    }

    void SelectWhenNamed(TMainForm* form)
    {
        Vesk::TDeviceList devices;
        form->GetAllDevices(devices);
        int named = 0;
        for (Vesk::TDevice* d : devices)
            named += !d->GetName().empty();
        if (named < kSwitches)
            return;
        if (!MainWindow::Tree(form)->SelectNode(MainWindow::DeviceNode(form, devices.front())))
            Fail("the device node could not be selected");
        m_SelectedAt = m_Clock.elapsed();
        m_Stage = 2;
    }

    // The switches stop answering first: their thread and sockets are the
    // run's, not the program's.
    void Exit(TMainForm* form)
    {
        m_Tick.stop();
        StopSwitches();
        m_Stage = 3;
        const bool close = QCoreApplication::arguments().contains(QStringLiteral("close"));
        std::fprintf(stderr, "%d switches found and named; %s\n", kSwitches, close ? "close" : "Exit");
        if (close)
            form->close();
        else
            MainWindow::Action(form, "acExit")->trigger();
    }

    void StopSwitches()
    {
        m_Stop = true;
        if (m_Serving.joinable())
            m_Serving.join();
        m_Set.server.Close();
    }

    QTimer m_Tick;
    QElapsedTimer m_Clock;
    int m_Stage = 0;
    qint64 m_SelectedAt = 0;
    VeskSim::TSimSwitchSet m_Set;
    std::atomic<bool> m_Stop{false};
    std::thread m_Serving;
};

// Starts with the application object, before main builds the window; the
// application deletes it at its end.
void StartDriver() { (new TDriver)->setParent(QCoreApplication::instance()); }

} // namespace

Q_COREAPP_STARTUP_FUNCTION(StartDriver)
