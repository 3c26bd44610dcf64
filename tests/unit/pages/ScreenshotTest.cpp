// Pictures of pages with simulated switches, grabbed offscreen. With
// PELLANOR_SCREENSHOT_DIR set they are written there as PNG files (the
// documentation's pictures); otherwise only their rendering is checked.
#include "tests/unit/pages/PageHarness.h"

#include "pages/system/ModuleBanners.h"
#include "pages/system/ModuleBasics.h"
#include "pages/system/ModuleBasics_IPConf.h"
#include "pages/system/ModuleBasics_Upgrade.h"

#include "tests/sim/SimTransfers.h"
#include "protocol/VeskAddress.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace PageTest {
namespace {

class Screenshots : public PageFixture {
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        const int model = AddModel("SW-8", 8);
        for (u64 mac = 1; mac <= 4; ++mac) {
            auto& sw = AddSwitch(0x0060E9000000ull + mac, Vesk::StringToIp("192.168.1.10") + static_cast<u32>(mac), model);
            sw.State<VeskSim::TSimFirmwareState>().length = 4096;
            switches.push_back(Discover(sw));
        }
    }
    // Shows the page alone in a window of the given size and grabs it.
    void Shoot(QWidget* page, const char* file, QSize size = {760, 420})
    {
        page->setParent(nullptr);
        page->resize(size);
        page->show();
        QApplication::processEvents();
        const QPixmap picture = page->grab();
        EXPECT_EQ(picture.size(), size);
        if (const QByteArray dir = qgetenv("PELLANOR_SCREENSHOT_DIR"); !dir.isEmpty()) {
            EXPECT_TRUE(picture.save(QDir(QString::fromLocal8Bit(dir)).filePath(file)));
        }
        page->setParent(host.get());
    }
    void EnterAll(TModule* page, std::size_t count = 4)
    {
        shell.selected.assign(switches.begin(), switches.begin() + static_cast<long>(count));
        shown = page;
        if (page->Refresh(true) == 0)
            page->Notify(shell.selected.front(), kPageEntered, 0);
        Pump();
    }
    std::vector<TDevice*> switches;
};

TEST_F(Screenshots, BasicsIPConfigurationUpgradeAndFrontPanel)
{
    net.Switches()[3]->password = "secret";
    auto* basics = new TModuleBasics(Context());
    EnterAll(basics);
    Find<QLineEdit>(basics, "m_Username")->setText("admin");
    Find<QPushButton>(basics, "m_Login")->click();
    Pump();
    Shoot(basics, "page-basics.png");

    auto* ipconf = new TModuleBasicsIPConf(Context());
    EnterAll(ipconf, 3);
    Find<QComboBox>(ipconf, "m_Method")->setCurrentIndex(TModuleBasicsIPConf::kAutoRange);
    ipconf->EventOnMethodChange();
    Find<QLineEdit>(ipconf, "m_Address")->setText("10.1.0.20");
    Find<QLineEdit>(ipconf, "m_Address2")->setText("10.1.0.40");
    Find<QLineEdit>(ipconf, "m_Mask")->setText("255.255.255.0");
    Find<QLineEdit>(ipconf, "m_Gateway")->setText("10.1.0.1");
    Find<QPushButton>(ipconf, "m_Set")->click();
    Shoot(ipconf, "page-ip-configuration.png");

    QTemporaryDir dir;
    const QString image = dir.filePath("firmware.img");
    {
        QFile f(image);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, '\x11'));
    }
    auto* upgrade = new TModuleBasicsUpgrade(Context());
    EnterAll(upgrade, 3);
    shell.services.openFile = image;
    Find<QPushButton>(upgrade, "m_Open")->click();
    net.Switches()[2]->ForceStatus(0x0100, 0x0009);
    Find<QPushButton>(upgrade, "m_Upgrade")->click();
    for (int i = 0; i < 12; ++i) // the first switch finishes, the second is under way
        net.Pump(1);
    Shoot(upgrade, "page-upgrade.png");
    Pump();

    TModuleBannerKelvoC banner(Context());
    *Vesk::GetProperty<Vesk::TPropertyVeskPing2>(switches[0]) = {1, 0, 0, 0x0B};
    shell.selected = {switches[0]};
    banner.Notify(switches[0], kPageEntered, 0);
    Pump();
    Shoot(&banner, "banner-8-ports.png", {760, 150});
}

} // namespace
} // namespace PageTest
