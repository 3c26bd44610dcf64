// Writes a picture of the main window with every page shown, as the page
// tour opens it: for a simulated switch of each page-set type whose page
// tree holds the page, logged in, the page filled from the switch's replies;
// and each sample model's front panel. Files: DIR/<page class>-type<N>.png.
//   pellanor_gallery DIR
#include "tests/window/PageTour.h"
#include "tests/window/PageWindow.h"

#include "tests/sim/SimSwitching.h"

#include <QApplication>
#include <QDir>
#include <QMainWindow>

#include <cstdio>

namespace {

// Opens the window for a switch of the type row (-1: the sample model of the
// page-set type), runs `open` and writes the window's picture; false with
// the reason printed.
template <class F>
bool Shoot(const QDir& dir, const std::string& name, int pageSetType, int typeRow, F open)
{
    WindowTest::TPageWindow w;
    if (typeRow < 0)
        typeRow = WindowTest::TPageWindow::SampleModel(pageSetType);
    VeskSim::TSimSwitch& sw = w.AddSwitch(typeRow);
    const bool shown = typeRow >= 0 && w.Open() && w.SelectDevice(sw) && open(w, sw);
    w.Idle(200); // the trees paint what they held back
    const QString file = dir.filePath(QString::fromStdString(name) + ".png");
    if (!shown || !w.Window()->grab().save(file, "PNG", 0)) { // 0: the smallest file
        std::fprintf(stderr, "%s: %s\n", name.c_str(), shown ? "the picture could not be written" : w.Error().c_str());
        return false;
    }
    std::printf("%s\n", file.toLocal8Bit().constData());
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName("Pellanor");
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(dir.path())) {
        std::fprintf(stderr, "cannot make %s\n", argv[1]);
        return 1;
    }
    int failed = 0;
    for (const WindowTest::TTourStop& stop : WindowTest::PageTourStops())
        failed += !Shoot(dir, WindowTest::StopName(stop.pageClass, stop.pageSetType), stop.pageSetType, -1,
                         [&](WindowTest::TPageWindow& w, const VeskSim::TSimSwitch& sw) {
                             return w.LogIn(sw) && w.OpenPage(stop.path);
                         });
    // A long list: the MAC Address Table with 4,096 entries on the port shown.
    failed += !Shoot(dir, WindowTest::StopName("TModuleMonitorMac", 0) + "-4096", 0, -1,
                     [](WindowTest::TPageWindow& w, const VeskSim::TSimSwitch& sw) {
                         w.net.FindByMac(sw.Mac())->State<VeskSim::TSimMonitorState>().FillMacTable(4096, 1);
                         return w.LogIn(sw) && w.OpenPage("Monitor And Diagnostic/MAC Address Table");
                     });
    for (const WindowTest::TBannerStop& stop : WindowTest::BannerStops())
        failed += !Shoot(dir, WindowTest::StopName(stop.bannerClass, stop.pageSetType), stop.pageSetType,
                         stop.typeRow,
                         [](WindowTest::TPageWindow&, const VeskSim::TSimSwitch&) { return true; });
    return failed == 0 ? 0 : 1;
}
