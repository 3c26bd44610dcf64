// Takes a picture of the main window with discovered simulated switches and
// one of them selected: the switches answer over UDP on loopback addresses,
// the window runs offscreen, and the picture goes to the path given.
//   pellanor_screenshot OUTPUT.png
#include "app/shell/MainForm.h"
#include "tests/fixtures/MainWindowControls.h"
#include "platform/qt/ShellServices.h"
#include "pages/AllPages.h"
#include "app/startup/DeviceModelFile.h"

#include "tests/sim/SimSwitch.h"
#include "tests/sim/udp/SimUdpServer.h"

#include "protocol/VeskAddress.h"
#include "protocol/VeskDeviceType.h"

#include <QApplication>
#include <QElapsedTimer>

#include <atomic>
#include <cstdio>
#include <thread>

// Serves five simulated switches over real UDP on a background thread, runs the real main window
// offscreen through discovery, selects one switch and saves the window's picture. It returns 2 on
// wrong usage, and 1 when the switches cannot be served or the picture cannot be written.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
        return 2;
    }
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName("Pellanor");
    QApplication::setApplicationVersion("0.1.0");
    RegisterAllPages();

    Vesk::RegisterUnknownType();
    std::vector<VeskSim::TSimModel> models = {VeskSim::TSimModel::FromText("SW-8T", 8),
                                              VeskSim::TSimModel::FromText("SW-16P", 16)};
    models[0].type.Name = "SW-8T Managed Switch";
    models[1].type.Name = "SW-16P Managed Switch";
    // Each model is registered as a device type under its name, port count and id text, and is
    // added to the startup models.
    for (const auto& m : models) {
        const Vesk::TDeviceTypeRecord rec{m.type.Name.c_str(), m.type.PortNum, 2, 4, 4, 10, 4, 64, 0};
        StartupModels().models.push_back({Vesk::AddDeviceType(&rec, {m.idText.c_str()}), 0});
    }
    std::vector<std::unique_ptr<VeskSim::TSimSwitch>> switches;
    std::vector<VeskSim::TSimSwitch*> served;
    for (Vesk::u32 i = 0; i < 5; ++i) {
        Vesk::u8 mac[6] = {0x02, 0x00, 0x5E, 0x10, 0x00, static_cast<Vesk::u8>(0x21 + i)};
        switches.push_back(std::make_unique<VeskSim::TSimSwitch>(Vesk::TMacAddr(mac),
                                                                 Vesk::StringToIp("127.62.0.10") + i, models[i % 2]));
        served.push_back(switches.back().get());
    }
    VeskSim::TSimUdpServer server;
    std::string error;
    if (!server.Open(served, Vesk::kDevicePort, error)) {
        std::fprintf(stderr, "cannot serve the simulated switches: %s\n", error.c_str());
        return 1;
    }
    std::atomic<bool> stop{false};
    // The serving thread ends when stop is set or after 30 seconds, whichever comes first, and
    // checks both at least every 20 ms.
    std::thread serving([&] { server.Run(stop, std::chrono::steady_clock::now() + std::chrono::seconds(30), 20); });

    TQtShellServices services;
    TShellSetup setup;
    setup.services = &services;
    // With no local subnets, discovery reaches only the unicast addresses added below.
    setup.localSubnets = [] { return TIpMaskVector{}; }; // loopback switches only
    setup.syslogPort = 0;
    bool saved = false;
    {
        // The form lives in this block, so it is destroyed before the serving thread is stopped.
        TMainForm form(setup);
        if (form.EventOnMainFormCreate()) {
            Filter::TFilterSettings& s = MainWindow::FilterDialog(&form)->Core()->Settings();
            for (VeskSim::TSimSwitch* sw : served)
                s.unicast.push_back({sw->Ip(), 0xFFFFFFFFu});
            form.resize(1100, 680);
            form.show();
            MainWindow::Action(&form, "acDiscovery")->trigger();
            QElapsedTimer clock;
            clock.start();
            auto named = [&] {
                Vesk::TDeviceList all;
                form.GetAllDevices(all);
                std::size_t n = 0;
                for (Vesk::TDevice* d : all)
                    n += !d->GetName().empty();
                return n;
            };
            // Waits until every served switch has a name, for at most 10 seconds; the picture is
            // taken even if some switches never answer.
            while (named() < served.size() && clock.elapsed() < 10000)
                QApplication::processEvents(QEventLoop::AllEvents, 10);
            // The selection is made only if the window knows a device at 127.62.0.11.
            if (QTreeWidgetItem* node = MainWindow::DeviceNode(&form, Vesk::FindDeviceByIp(Vesk::StringToIp("127.62.0.11"))))
                MainWindow::Tree(&form)->SelectNode(node);
            // Long enough for the page's replies and for the tree's held
            // repaints to be painted.
            QElapsedTimer settle;
            settle.start();
            while (settle.elapsed() < 500)
                QApplication::processEvents(QEventLoop::AllEvents, 10);
            saved = form.grab().save(QString::fromLocal8Bit(argv[1]));
        }
    }
    // Reached on every path after Open succeeds, so the thread is always joined before the
    // std::thread object is destroyed.
    stop = true;
    serving.join();
    if (!saved) {
        std::fprintf(stderr, "the picture could not be written\n");
        return 1;
    }
    return 0;
}
