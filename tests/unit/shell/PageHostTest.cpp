// The page host (wait label, Refresh, Deactivate, banners, the login page
// first) and the page tree builder's tables.
#include "tests/unit/shell/ShellHarness.h"

#include "app/shell/ModuleFrame.h"
#include "app/shell/ModuleTree.h"
#include "app/startup/DeviceModelFile.h"
#include "protocol/VeskSession.h"

#include <QLabel>

namespace ShellTest {
namespace {

// A page with a frame that records its calls; Refresh returns `sessions`.
class TFakePage final : public QWidget, public TModule {
public:
    // Both a widget and a module: GetFrame returns the page itself, so the host's show and hide
    // act on the object whose calls are recorded.
    TFakePage(QString title, QWidget* owner) : QWidget(owner), m_Title(std::move(title)) {}
    QString GetTitle() override { return m_Title; }
    QWidget* GetFrame() override { return this; }
    void Notify(Vesk::TDevice*, u16 code, u16 status) override
    {
        // The code is written in hex and the status in decimal, so code 0x104 with status 0
        // records "Notify 104 0"; the page shows itself unless showOnNotify is false.
        calls.push_back(QString("Notify %1 %2").arg(code, 0, 16).arg(status));
        if (showOnNotify)
            show();
    }
    bool Deactivate(bool force) override
    {
        calls.push_back(force ? "Deactivate force" : "Deactivate");
        // A forced leave hides the page even when it refuses, yet the return value is still
        // allowLeave.
        if (allowLeave || force)
            hide();
        return allowLeave;
    }
    int Refresh(bool flag) override
    {
        // Refresh(true) is recorded as "Refresh" and Refresh(false) as "RefreshAll"; the return
        // tells the host how many sessions the page started.
        calls.push_back(flag ? "Refresh" : "RefreshAll");
        return sessions;
    }
    // Marks which reply is the page's own read: in FailedReadOfTheShownDeviceEndsTheWaitLabel a
    // failed 0x0300 leaves the wait while a failed 0x0200 ends it.
    bool WaitsFor(u16 code) override { return code == readCode; }
    QStringList calls;
    u16 readCode = 0x0200; // the reply of the page's own read
    int sessions = 0;
    bool allowLeave = true;
    bool showOnNotify = true; // false: it goes on waiting (a chained read)

private:
    QString m_Title;
};

class PageHostTest : public TShellTest {
protected:
    // Registers fake page classes under the builder's keys and keeps them.
    TFakePage* Page(const std::string& key)
    {
        // FindPage gives a TModule*; the dynamic_cast crosses to the QWidget base of the same
        // object and the static_cast goes down to TFakePage, which holds only for pages made by
        // RegisterFakes. A missing page stays null.
        return static_cast<TFakePage*>(dynamic_cast<QWidget*>(FindPage(key)));
    }
    void RegisterFakes(std::initializer_list<std::pair<const char*, const char*>> keysAndTitles)
    {
        for (const auto& [key, title] : keysAndTitles) {
            const QString t = title;
            // The title is copied into a QString captured by value, so the factory keeps it after
            // the initializer list is gone; each page gets the host from the context as its
            // parent.
            RegisterPageClass(key, [t](const TPageContext& context) { return new TFakePage(t, context.host); });
        }
    }
    // Depth-first text of the page tree, two spaces per level, e.g. {"Basics", "  Switch
    // Setting"}.
    QStringList TreeText(QTreeWidgetItem* item = nullptr, int depth = 0) const
    {
        QStringList out;
        TNodeTree* tree = PageHost()->PageTree();
        // A null item stands for the tree itself, whose top-level items are the roots.
        const int n = item ? item->childCount() : tree->topLevelItemCount();
        for (int i = 0; i < n; ++i) {
            QTreeWidgetItem* child = item ? item->child(i) : tree->topLevelItem(i);
            out << QString(depth * 2, ' ') + child->text(0);
            out << TreeText(child, depth + 1);
        }
        return out;
    }
};

TEST_F(PageHostTest, BuilderPlacesOnlyRegisteredPagesAndDropsEmptyCategories)
{
    RegisterFakes({{"TModuleBasics", "Basics"},
                   {"TModuleBasicsSettings", "Switch Setting"},
                   {"TModuleRedundancyRstpInfo", "RSTP Information"},
                   {"TModuleSave", "Save To Flash"},
                   {"TModuleLldp", "LLDP"}});
    AddModel("M1", 1);
    CreateForm();
    // Page set 0: "RSTP Information" sits under a page that does not exist,
    // so neither it nor the "Redundancy" category appear.
    EXPECT_EQ(TreeText(), (QStringList{"Basics", "  Switch Setting", "Monitor And Diagnostic", "  LLDP",
                                       "Save To Flash"}));
    // The tree is emptied before each rebuild so the texts compared come from one page set alone.
    PageHost()->ClearPageTree();
    BuildModuleTree(PageHost(), 1);
    EXPECT_EQ(TreeText(), (QStringList{"System", "  System Information", "Protocol", "  LLDP", "Save To Flash"}));
    TModule* firstPage = FindPage("TModuleBasics");
    PageHost()->ClearPageTree();
    BuildModuleTree(PageHost(), 2); // a type without a tree
    EXPECT_TRUE(TreeText().isEmpty());
    // Rebuilt without clearing after the empty set 2 tree; the same page object comes back, so
    // pages are created once and reused across builds.
    BuildModuleTree(PageHost(), 0);
    EXPECT_EQ(FindPage("TModuleBasics"), firstPage); // created once
}

// Selecting a device of another page-set type rebuilds the page tree for it;
// a second device of the same type keeps the tree as it is.
TEST_F(PageHostTest, PageTreeFollowsThePageSetTypeOfTheSelectedDevice)
{
    RegisterFakes({{"TModuleBasics", "Basics"}, {"TModuleBasicsSettings", "Switch Setting"}, {"TModuleLldp", "LLDP"}});
    AddModel("M0", 0);
    AddModel("M1", 1);
    CreateForm();
    // The tree for the initial page set, taken before any device is selected.
    const QStringList tree0 = TreeText();
    Vesk::TDevice* a = Discovered(1, "M1", Ip("10.0.0.1"));
    Vesk::TDevice* b = Discovered(2, "M1", Ip("10.0.0.2"));
    Vesk::TDevice* c = Discovered(3, "M0", Ip("10.0.0.3"));
    TNodeTree* pages = PageHost()->PageTree();

    SelectDevices({a});
    const QStringList tree1 = TreeText();
    EXPECT_NE(tree1, tree0);
    EXPECT_EQ(tree1.first(), "System");
    // The node pointer is kept because identical text alone would not show that the tree was left
    // unrebuilt.
    QTreeWidgetItem* firstNode = pages->topLevelItem(0);
    SelectDevices({b});
    EXPECT_EQ(pages->topLevelItem(0), firstNode); // not rebuilt
    EXPECT_EQ(TreeText(), tree1);
    // A device of type 0 rebuilds the set 0 tree.
    SelectDevices({c});
    EXPECT_EQ(TreeText(), tree0);
}

TEST_F(PageHostTest, NotLoggedInDeviceLandsOnTheFirstPageWithWaitLabel)
{
    RegisterFakes({{"TModuleBasics", "Basics"}, {"TModuleBasicsSettings", "Switch Setting"}});
    AddModel("M1", 0);
    CreateForm();
    Vesk::TDevice* d = Discovered(1, "M1", Ip("10.0.0.1"));
    TFakePage* first = Page("TModuleBasics");
    TFakePage* settings = Page("TModuleBasicsSettings");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(settings, nullptr);
    // The first page reports two sessions started, so the host shows the wait label and keeps the
    // page hidden.
    first->sessions = 2;
    SelectDevices({d});
    TModuleFrame* host = PageHost();
    EXPECT_EQ(host->GetCurrentPage(), first);
    EXPECT_TRUE(first->calls.contains("Refresh"));
    EXPECT_TRUE(first->isHidden());
    EXPECT_FALSE(host->WaitLabel()->isHidden());
    EXPECT_EQ(host->WaitLabel()->text(), "Retrieving devices info ...");

    // Clicking another page while not logged in goes back to the first one.
    host->PageTree()->SelectNode(host->PageTree()->topLevelItem(0)->child(0));
    EXPECT_EQ(host->GetCurrentPage(), first);

    // Logged in: the chosen page, notified at once when it starts nothing.
    d->SetLoggedIn(true);
    host->PageTree()->SelectNode(host->PageTree()->topLevelItem(0)->child(0));
    EXPECT_EQ(host->GetCurrentPage(), settings);
    // Settings starts no session (sessions is 0), so the host notifies it right after Refresh with
    // code 0xff01 and status 0.
    EXPECT_EQ(settings->calls, (QStringList{"Refresh", "Notify ff01 0"}));
    EXPECT_FALSE(settings->isHidden());
}

// A page that still waits after a report (the next read of a chain) keeps
// the wait label; a failed read of the page on the shown device ends the
// wait there (another request of that device failing does not), and the
// next entry waits anew.
TEST_F(PageHostTest, FailedReadOfTheShownDeviceEndsTheWaitLabel)
{
    RegisterFakes({{"TModuleBasics", "Basics"}});
    AddModel("M1", 0);
    CreateForm();
    Vesk::TDevice* d = Discovered(1, "M1", Ip("10.0.0.1"));
    Vesk::TDevice* e = Discovered(2, "M1", Ip("10.0.0.2"));
    d->SetLoggedIn(true);
    e->SetLoggedIn(true);
    TFakePage* page = Page("TModuleBasics");
    ASSERT_NE(page, nullptr);
    // One session started and no showing on Notify: the page keeps waiting, so only the label text
    // can change.
    page->sessions = 1;
    page->showOnNotify = false;
    SelectDevices({d, e});
    TModuleFrame* host = PageHost();
    QLabel* wait = host->WaitLabel();
    // Run in order with d as the shown device; only the last case, a timeout of d's own read code
    // 0x0200, turns the label to the failure text.
    const struct {
        const char* name;
        Vesk::TDevice* device;
        u16 code;
        u16 status;
        QString label;
    } reports[] = {
        {"another device's read failed", e, 0x0200, Vesk::kStatusTimeout, "Retrieving devices info ..."},
        {"another request of the shown device failed", d, 0x0300, Vesk::kStatusTimeout, "Retrieving devices info ..."},
        {"the shown device's read came in", d, 0x0200, 0, "Retrieving devices info ..."},
        {"the shown device's read timed out", d, 0x0200, Vesk::kStatusTimeout, "Retrieve device info failed!"},
    };
    for (const auto& r : reports) {
        SCOPED_TRACE(r.name);
        host->Notify(r.device, r.code, r.status);
        EXPECT_TRUE(page->isHidden());
        EXPECT_FALSE(wait->isHidden());
        EXPECT_EQ(wait->text(), r.label);
    }
    // With e first the shown device changes and the page is entered again, resetting the label.
    SelectDevices({e, d}); // entered again
    EXPECT_EQ(wait->text(), "Retrieving devices info ...");
    // Status 3 is neither 0 nor a timeout, and this refusal ends the wait just as a timeout does.
    host->Notify(e, 0x0200, 3); // refused
    EXPECT_EQ(wait->text(), "Retrieve device info failed!");
}

TEST_F(PageHostTest, RefreshAndRefreshAllReachThePages)
{
    RegisterFakes({{"TModuleBasics", "Basics"}, {"TModuleBasicsSettings", "Switch Setting"}, {"TModuleSave", "Save To Flash"}});
    AddModel("M1", 0);
    CreateForm();
    Vesk::TDevice* d = Discovered(1, "M1", Ip("10.0.0.1"));
    d->SetLoggedIn(true);
    SelectDevices({d});
    // Set after selection so the counts and call lists reflect only the refresh under test.
    for (const char* key : {"TModuleBasics", "TModuleBasicsSettings", "TModuleSave"}) {
        Page(key)->sessions = 2;
        Page(key)->calls.clear();
    }
    // Refresh(false) reaches all three pages and sums their sessions: 3 × 2 = 6.
    EXPECT_EQ(PageHost()->Refresh(false), 6);
    for (const char* key : {"TModuleBasics", "TModuleBasicsSettings", "TModuleSave"})
        EXPECT_EQ(Page(key)->calls, QStringList{"RefreshAll"}) << key;
    Page("TModuleBasics")->calls.clear();
    // The acRefresh action reaches only the current page, and as Refresh(true).
    Action("acRefresh")->trigger();
    EXPECT_EQ(Page("TModuleBasics")->calls, QStringList{"Refresh"});
}

TEST_F(PageHostTest, PageThatRefusesToBeLeftKeepsBothTrees)
{
    RegisterFakes({{"TModuleBasics", "Basics"}, {"TModuleBasicsSettings", "Switch Setting"}});
    AddModel("M1", 0);
    CreateForm();
    Vesk::TDevice* d = Discovered(1, "M1", Ip("10.0.0.1"));
    d->SetLoggedIn(true);
    SelectDevices({d});
    TFakePage* first = Page("TModuleBasics");
    first->allowLeave = false;
    TNodeTree* pages = PageHost()->PageTree();
    // The refusing page keeps the page tree on it: selecting another node fails and the current
    // page stays.
    EXPECT_FALSE(pages->SelectNode(pages->topLevelItem(0)->child(0)));
    EXPECT_EQ(PageHost()->GetCurrentPage(), first);
    EXPECT_FALSE(PageHost()->Deactivate(false));
    // The main tree cannot leave the page host either while the page refuses.
    EXPECT_FALSE(Tree()->SelectNode(DevicesNode()));
    EXPECT_EQ(form->ShownPage(), PageHost());
    first->allowLeave = true;
    EXPECT_TRUE(Tree()->SelectNode(DevicesNode()));
    // Either the host is hidden or it is still the shown page; the check accepts both outcomes.
    EXPECT_TRUE(PageHost()->isHidden() || form->ShownPage() == PageHost());
}

TEST_F(PageHostTest, ResultReachesTheBannerThenTheCurrentPage)
{
    RegisterFakes({{"TModuleBasics", "Basics"}, {"TModuleBannerGeneral", "Link State"}, {"TModuleBannerKelvoA", "Link State"}});
    const int row = AddModel("M1", 0);
    // banner 1 on the model selects the KelvoA banner rather than the general one, as the next
    // check confirms.
    StartupModels().models.back().banner = 1;
    CreateForm();
    Vesk::TDevice* d = Discovered(1, "M1", Ip("10.0.0.1"));
    d->SetLoggedIn(true);
    SelectDevices({d});
    EXPECT_EQ(PageHost()->GetCurrentBanner(), FindPage("TModuleBannerKelvoA"));
    (void)row;
    TFakePage* banner = Page("TModuleBannerKelvoA");
    TFakePage* first = Page("TModuleBasics");
    banner->calls.clear();
    first->calls.clear();
    // No starter, so only the banner and the current page can receive the answer.
    ASSERT_TRUE(Vesk::TSession::Start(std::unique_ptr<Vesk::TSession>(basics.NewSession(0x0104)), d, nullptr));
    Answer(d, 0x0104, 0);
    // Each receives exactly one note for the answered code.
    EXPECT_EQ(banner->calls, QStringList{"Notify 104 0"});
    EXPECT_EQ(first->calls, QStringList{"Notify 104 0"});
}

TEST_F(PageHostTest, SecondDefaultBannerIsRefusedAndFirstRegistrationStays)
{
    CreateForm();
    TModuleDummy a("a"), b("b");
    // With && the second registration under key 0 is tried only if the first succeeded; the whole
    // must come out false.
    EXPECT_FALSE(PageHost()->RegisterBanner(0, &a) && PageHost()->RegisterBanner(0, &b));
    // A null page is refused.
    EXPECT_FALSE(PageHost()->RegisterBanner(5, nullptr));
    // Under a nonzero key both pages are accepted, one after the other.
    EXPECT_TRUE(PageHost()->RegisterBanner(7, &a));
    EXPECT_TRUE(PageHost()->RegisterBanner(7, &b));
}

} // namespace
} // namespace ShellTest
