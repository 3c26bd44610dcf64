// The system pages in the page trees of every page-set type, and the
// front-panel page of each model's banner code.
#include "tests/unit/pages/PageHarness.h"

#include "app/shell/ModuleFrame.h"
#include "app/shell/ModuleTree.h"
#include "pages/system/ModuleBanners.h"
#include "pages/system/SystemPages.h"
#include "app/startup/DeviceModelFile.h"

namespace PageTest {
namespace {

// "caption" of every node, children indented by one '/' per level.
std::vector<std::string> Paths(QTreeWidgetItem* item, const std::string& prefix, std::vector<std::string>& out)
{
    const std::string path = prefix + item->text(0).toStdString();
    out.push_back(path);
    for (int i = 0; i < item->childCount(); ++i)
        Paths(item->child(i), path + "/", out);
    return out;
}

class PageTree : public PageFixture {
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        ResetModuleTree();
        StartupModels().models.clear();
        RegisterSystemPages();
        frame = new TModuleFrame(host.get(), shell);
    }
    void TearDown() override
    {
        ResetModuleTree();
        StartupModels().models.clear();
        PageFixture::TearDown();
    }
    std::vector<std::string> Build(int pageSet)
    {
        frame->ClearPageTree();
        BuildModuleTree(frame, pageSet);
        std::vector<std::string> out;
        for (int i = 0; i < frame->PageTree()->topLevelItemCount(); ++i)
            Paths(frame->PageTree()->topLevelItem(i), "", out);
        return out;
    }
    TModuleFrame* frame = nullptr;
};

bool Has(const std::vector<std::string>& paths, const std::string& path)
{
    return std::find(paths.begin(), paths.end(), path) != paths.end();
}

TEST_F(PageTree, EveryPageSetHoldsTheSystemPagesWhereTheTablesPutThem)
{
    struct TCase {
        int pageSet;
        std::vector<std::string> paths;
    };
    const TCase cases[] = {
        {0,
         {"Basics", "Basics/Admin Password", "Basics/IP Configuration", "Basics/Backup", "Basics/Restore",
          "Basics/Upgrade", "Basics/Factory Default", "Basics/Reboot", "Save To Flash"}},
        {1,
         {"System", "System/IP Configuration", "System/TFTP Transaction/Upgrade", "System/TFTP Transaction/Restore",
          "System/TFTP Transaction/Backup", "System/User Authentication", "Factory Default", "Save To Flash",
          "Reboot"}},
        {3, {"System", "System/IP Configuration", "System/TFTP Transaction/Backup", "Save To Flash", "Reboot"}},
        {4, {"System", "System/User Authentication", "Factory Default"}},
    };
    for (const TCase& t : cases) {
        const auto paths = Build(t.pageSet);
        ASSERT_FALSE(paths.empty());
        EXPECT_EQ(paths.front(), t.paths.front()) << "the login page comes first";
        for (const std::string& p : t.paths)
            EXPECT_TRUE(Has(paths, p)) << "page set " << t.pageSet << ": " << p;
    }
    EXPECT_NE(FindPage("TModuleBasicsIPConf"), nullptr);
}

TEST_F(PageTree, EachModelGetsTheFrontPanelOfItsBannerCode)
{
    const std::pair<int, const char*> codes[] = {{1, "TModuleBannerKelvoA"}, {2, "TModuleBannerKelvoC"},
                                                 {3, "TModuleBannerKelvoD"}, {4, "TModuleBannerKelvoB"},
                                                 {5, "TModuleBanner10port"}, {7, "TModuleBannerGeneral"}};
    std::vector<std::pair<TDevice*, const char*>> chosen;
    u64 mac = 1;
    for (const auto& [code, key] : codes) {
        TDevice* d = AddDevice(mac, ("10.0.0." + std::to_string(mac)).c_str());
        ++mac;
        StartupModels().models.push_back({d->GetTypeIndex(), code});
        chosen.emplace_back(d, key);
    }
    Build(0);
    for (const auto& [device, key] : chosen) {
        Select({device});
        frame->Notify(device, kPageEntered, 0);
        EXPECT_EQ(frame->GetCurrentBanner(), FindPage(key)) << key;
    }
    Select({});
    frame->Notify(nullptr, kPageEntered, 0);
    EXPECT_EQ(frame->GetCurrentBanner(), FindPage("TModuleBannerGeneral"));
}

// The sample devices.dev: every model shows a front panel with one jack per
// port, or the general one without a picture when no panel has that many.
TEST_F(PageTree, EverySampleModelShowsAFrontPanelWithOneJackPerPort)
{
    ASSERT_TRUE(LoadDeviceModelFile(PELLANOR_SAMPLE_MODELS, StartupModels()));
    const Pages::TBannerLayout* layouts[] = {&Pages::kBannerKelvoA, &Pages::kBannerKelvoB, &Pages::kBannerKelvoC,
                                             &Pages::kBannerKelvoD, &Pages::kBanner10port};
    Build(0);
    u64 mac = 1;
    for (const TStartupModel& model : StartupModels().models) {
        const Vesk::TDeviceType& type = Vesk::GetTypes()[static_cast<std::size_t>(model.typeRow)];
        SCOPED_TRACE(type.Name);
        TDevice* device = Discover(AddSwitch(mac, 0x0A000000u + static_cast<u32>(mac), model.typeRow));
        ++mac;
        ASSERT_NE(device, nullptr);
        Select({device});
        frame->Notify(device, kPageEntered, 0);
        const auto* banner = dynamic_cast<const Pages::TModuleBanner*>(frame->GetCurrentBanner());
        ASSERT_NE(banner, nullptr);
        const bool drawable = std::any_of(std::begin(layouts), std::end(layouts),
                                          [&](const Pages::TBannerLayout* l) { return l->jacks == type.PortNum; });
        EXPECT_EQ(banner->Layout().jacks, drawable ? type.PortNum : 0);
    }
}

} // namespace
} // namespace PageTest
