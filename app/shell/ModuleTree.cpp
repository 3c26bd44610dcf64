/*
 * Turns fixed row tables, one per page-set type, into nodes of a TModuleFrame's page tree. One
 * static TBuilderState outlives every build. It caches each page object by key, owns the
 * placeholder objects of category rows, and remembers whether banners were registered.
 * BuildModuleTree creates a page for every registered class through PageFor, hands each
 * TPageTreeSetup page the default settings, and registers banners on the first build only. It then
 * walks one table depth by depth and prunes empty categories. ResetModuleTree starts that state
 * afresh.
 */
#include "app/shell/ModuleTree.h"

#include "app/shell/ModuleFrame.h"
#include "app/api/PageTreeSetup.h"
#include "app/startup/DeviceModelFile.h"

#include <map>
#include <memory>
#include <vector>

namespace {

// One node of a page set: its depth (0 = top level), the page key (a key
// beginning with '@' is a category node of that caption; "#2" after it names
// a second category object of the same caption) and the caption the
// node takes instead of the page's title (null: the title).
struct TPageRow {
    int depth;
    const char* key;
    const char* caption;
};

// The page sets by type. The page units add their rows here as they are
// built; a type without rows gets an empty tree.
const std::vector<TPageRow> kPageSet0 = {
    {0, "TModuleBasics", nullptr},
    {1, "TModuleBasicsSettings", nullptr}, {1, "TModuleBasicsPassword", nullptr},
    {1, "TModuleBasicsIPConf", nullptr}, {1, "TModuleBasicsSntp", nullptr},
    {1, "TModuleBasicsDhcp", nullptr},
    {2, "TModuleBasicsDhcpEntry", nullptr}, {2, "TModuleBasicsDhcpPortIp", nullptr},
    {1, "TModuleBasicsBackup", nullptr}, {1, "TModuleBasicsRestore", nullptr},
    {1, "TModuleBasicsUpgrade", nullptr}, {1, "TModuleAutoProvision", nullptr},
    {1, "TModuleBasicsDefault", nullptr}, {1, "TModuleBasicsReboot", nullptr},
    {0, "TModulePortConfig", nullptr},
    {1, "TModulePortStatus", nullptr}, {1, "TModulePortLimit", nullptr},
    {1, "TModulePortTrunk", nullptr},
    {2, "TModulePortTrunkStatus", nullptr},
    {0, "@Redundancy", nullptr},
    {1, "TModuleRedundancyFastRecovery", nullptr}, {1, "TModuleRedundancyRing", nullptr},
    {1, "TModuleRedundancyRstp", nullptr},
    {2, "TModuleRedundancyRstpInfo", nullptr},
    {0, "TModuleQos", nullptr},
    {1, "TModuleQosPort", nullptr}, {1, "TModuleQosCos", nullptr}, {1, "TModuleQosTos", nullptr},
    {0, "TModuleVlan", nullptr},
    {1, "TModuleVlanPortBased", nullptr},
    {1, "TModuleVlan8021q", nullptr},
    {2, "TModuleVlan8021qPort", nullptr},
    {1, "TModuleVlanTable", nullptr},
    {0, "TModuleSnmp", nullptr},
    {1, "TModuleSnmpCommunity", nullptr}, {1, "TModuleSnmpUser", nullptr}, {1, "TModuleSnmpTrap", nullptr},
    {0, "@Security", nullptr},
    {1, "TModuleSecurityIP", nullptr}, {1, "TModuleSecurityPort", nullptr},
    {1, "TModuleSecurityMac", nullptr}, {1, "TModuleSecurityMacAging", nullptr},
    {1, "TModuleSecurity8021x", nullptr},
    {2, "TModuleSecurity8021xPort", nullptr},
    {0, "@Warning", nullptr},
    {1, "TModuleWarningFault", nullptr}, {1, "TModuleWarningSyslog", nullptr},
    {1, "TModuleWarningSmtp", nullptr}, {1, "TModuleWarningEvent", nullptr},
    {0, "@Monitor And Diagnostic", nullptr},
    {1, "TModuleMonitorMac", nullptr}, {1, "TModuleMonitorPort", nullptr}, {1, "TModuleMonitorMirror", nullptr},
    {1, "TModuleMonitorEvent", nullptr}, {1, "TModuleLldp", nullptr},
    {0, "TModulePOE", nullptr},
    {1, "TModulePOETable", nullptr},
    {0, "TModuleSave", nullptr},
};

// Page sets 1 and 4 share everything but the redundancy nodes at the end of
// "Protocol"; page set 3 differs in place.
std::vector<TPageRow> PageSet1Or4(bool four)
{
    // These rows are shared by both sets up to LLDP under "@Protocol". The redundancy rows pushed
    // next land at depth 1 after it, still under "@Protocol", because no depth-0 row comes
    // between.
    std::vector<TPageRow> rows = {
        {0, "TModuleBasics", "System"},
        {1, "TModuleBasicsSettings", "System Information"},
        {1, "TModuleBasicsIPConf", nullptr},
        {1, "TModuleBasicsDhcp", nullptr},
        {2, "TModuleBasicsDhcpEntry", nullptr}, {2, "TModuleBasicsDhcpPortIp", nullptr},
        {1, "@TFTP Transaction", nullptr},
        {2, "TModuleBasicsUpgrade", nullptr}, {2, "TModuleBasicsRestore", nullptr}, {2, "TModuleBasicsBackup", nullptr},
        {1, "@System Event Log", nullptr},
        {2, "TModuleWarningSyslog", nullptr}, {2, "TModuleMonitorEvent", nullptr},
        {2, "TModuleWarningSmtp", nullptr}, {2, "TModuleWarningEvent", nullptr},
        {1, "TModuleBasicsSntp", nullptr}, {1, "TModuleSecurityIP", nullptr},
        {1, "TModuleBasicsPassword", "User Authentication"},
        {1, "@Advanced Configuration", nullptr},
        {2, "TModuleAdvConBSF", nullptr}, {2, "TModuleAgingTime", nullptr}, {2, "TModuleJumboFrame", nullptr},
        {0, "@Port", nullptr},
        {1, "TModuleMonitorPort", nullptr}, {1, "TModuleMonitorPortCounter", nullptr},
        {1, "TModulePortConfig", nullptr}, {1, "TModulePortStatus2", nullptr},
        {1, "TModulePortTrunk2", nullptr},
        {2, "TModulePortTrunkActivity", nullptr}, {2, "TModulePortTrunkStatus2", nullptr},
        {1, "TModuleMonitorMirror2", nullptr}, {1, "TModulePortLimit2", nullptr},
        {0, "@Protocol", nullptr},
        {1, "@Vlan", nullptr},
        {2, "TModuleVlan", nullptr}, {2, "TModuleVlan8021q", nullptr}, {2, "TModuleVlan8021qPort", nullptr},
        {2, "TModuleVlanTable", nullptr}, {2, "TModuleVlanPortBased", nullptr},
        {1, "TModuleRedundancyRstp", nullptr},
        {2, "TModuleRedundancyRstpInfo", nullptr},
        {1, "TModuleSnmp", nullptr},
        {2, "TModuleSnmpCommunity", nullptr}, {2, "TModuleSnmpTrap", nullptr}, {2, "TModuleSnmpContext", nullptr},
        {2, "TModuleSnmpUser", nullptr}, {2, "TModuleSnmpGroup", nullptr}, {2, "TModuleSnmpAccess", nullptr},
        {2, "TModuleSnmpMibview", nullptr},
        {1, "TModuleQos2", "Qos Mode"},
        {2, "TModuleQos2Cos", nullptr}, {2, "TModuleQos2Port", nullptr}, {2, "TModuleQos2Tos", nullptr},
        {1, "TModuleIgmp2", nullptr},
        {2, "TModuleIgmp2Table", nullptr},
        {1, "TModuleLldp", nullptr},
    };
    // Set 4 gets the ring page captioned "Tarnloop" plus the "Tarnspan" node; set 1 gets only the
    // plain ring page under its own title.
    if (four) {
        rows.push_back({1, "TModuleRedundancyCRing", "Tarnloop"});
        rows.push_back({1, "TModuleTarnspan", "Tarnspan"});
    } else {
        rows.push_back({1, "TModuleRedundancyRing", nullptr});
    }
    // These rows restart at depth 0, so "@Security#2" and the last three pages become top-level
    // nodes after "@Protocol".
    const std::vector<TPageRow> tail = {
        {0, "@Security#2", nullptr},
        {1, "TModuleSecurity8021x", nullptr},
        {2, "TModuleSecurity8021xPort", nullptr},
        {1, "@MAC Address Table", nullptr},
        {2, "TModuleSecurityMac2Static", nullptr}, {2, "TModuleSecurityMac2Filter", nullptr},
        {2, "TModuleMonitorMac", "All Mac Addresses"}, {2, "TModuleSecurityMultiFilter", nullptr},
        {1, "TModuleSecurityAcl", nullptr},
        {0, "TModuleBasicsDefault", nullptr},
        {0, "TModuleSave", nullptr},
        {0, "TModuleBasicsReboot", nullptr},
    };
    rows.insert(rows.end(), tail.begin(), tail.end());
    return rows;
}

// Set 3 follows the System/Port/Protocol/Security layout of sets 1 and 4, but gives several pages
// other captions and uses other classes in places, such as TModuleSecurityIP2 and
// TModuleRedundancyRing2.
const std::vector<TPageRow> kPageSet3 = {
    {0, "TModuleBasics", "System"},
    {1, "TModuleBasicsSettings", "System Information"}, {1, "TModuleBasicsIPConf", nullptr},
    {1, "TModuleBasicsDhcp", nullptr},
    {2, "TModuleBasicsDhcpEntry", nullptr}, {2, "TModuleBasicsDhcpPortIp", nullptr},
    {1, "@TFTP Transaction", nullptr},
    {2, "TModuleBasicsUpgrade", nullptr}, {2, "TModuleBasicsRestore", nullptr}, {2, "TModuleBasicsBackup", nullptr},
    {1, "@System Event Log", nullptr},
    {2, "TModuleWarningSyslog", "Syslog Configuration"}, {2, "TModuleMonitorEvent", "Syslog Table"},
    {2, "TModuleWarningSmtp", "SMTP Configuration"}, {2, "TModuleWarningEvent", "Event Configuration"},
    {1, "TModuleWarningFault", "Fault Relay Alarm"},
    {1, "TModuleBasicsSntp", nullptr}, {1, "TModuleSecurityIP2", nullptr},
    {1, "TModuleBasicsPassword", "User Authentication"},
    {0, "@Port", nullptr},
    {1, "TModuleMonitorPort2", nullptr}, {1, "TModulePortConfig", nullptr}, {1, "TModulePortStatus2", nullptr},
    {1, "TModulePortTrunk2", nullptr},
    {2, "TModulePortTrunkActivity", nullptr}, {2, "TModulePortTrunkStatus2", nullptr},
    {1, "TModuleMonitorMirror", nullptr}, {1, "TModulePortLimit", nullptr},
    {0, "@Protocol", nullptr},
    {1, "@Vlan", nullptr},
    {2, "TModuleVlan", nullptr}, {2, "TModuleVlan8021q", nullptr}, {2, "TModuleVlan8021qPort", nullptr},
    {2, "TModuleVlanTable", nullptr}, {2, "TModuleVlanPortBased", nullptr},
    {1, "TModuleRedundancyRstp2", nullptr},
    {2, "TModuleRedundancyRstpInfo", nullptr},
    {1, "TModuleSnmp", nullptr},
    {2, "TModuleSnmpCommunity", "Commutity Strings"}, {2, "TModuleSnmpTrap", "Trap Configuration"},
    {2, "TModuleSnmpContext", nullptr}, {2, "TModuleSnmpUser", nullptr}, {2, "TModuleSnmpGroup", nullptr},
    {2, "TModuleSnmpAccess", nullptr}, {2, "TModuleSnmpMibview", nullptr},
    {1, "TModuleQos2", "Qos Mode"},
    {2, "TModuleQosPort", nullptr}, {2, "TModuleQos3Cos", nullptr}, {2, "TModuleQosTos", nullptr},
    {1, "TModuleIgmp", nullptr},
    {2, "TModuleIgmpTable", nullptr},
    {1, "TModuleRedundancyRing2", "Tarnloop"}, {1, "TModuleLldp", nullptr},
    {0, "@Security#2", nullptr},
    {1, "TModuleSecurity8021x", nullptr},
    {2, "TModuleSecurity8021xPort", nullptr},
    {1, "@MAC Address Table", nullptr},
    {2, "TModuleSecurityPort", "Static MAC Addresse"}, {2, "TModuleSecurityMac", "MAC Filtering"},
    {2, "TModuleMonitorMac", "All Mac Addresses"}, {2, "TModuleSecurityMultiFilter2", nullptr},
    {0, "TModuleBasicsDefault", nullptr}, {0, "TModuleSave", nullptr}, {0, "TModuleBasicsReboot", nullptr},
};

// Built on the first call. Only types 0, 1, 3 and 4 have tables; type 2 or any other type finds
// nothing here, so BuildModuleTree adds no node for it.
const std::map<int, std::vector<TPageRow>>& PageSets()
{
    static const std::map<int, std::vector<TPageRow>> sets = {
        {0, kPageSet0},
        {1, PageSet1Or4(false)},
        {3, kPageSet3},
        {4, PageSet1Or4(true)},
    };
    return sets;
}

// Front-panel page by the model's banner code; other codes get the general one.
const char* const kGeneralBanner = "TModuleBannerGeneral";
// Code 0 names the general page itself, so it resolves the same as unlisted codes.
const std::map<int, const char*>& BannerKeys()
{
    static const std::map<int, const char*> keys = {
        {0, kGeneralBanner},          {1, "TModuleBannerKelvoA"}, {2, "TModuleBannerKelvoC"},
        {3, "TModuleBannerKelvoD"},   {4, "TModuleBannerKelvoB"}, {5, "TModuleBanner10port"},
    };
    return keys;
}

struct TBuilderState {
    // Page objects by class key, each made at most once; the map holds raw pointers and does not
    // delete them.
    std::map<std::string, TModule*> pages;
    std::vector<std::unique_ptr<TModuleDummy>> categories;
    // Keyed by the full '@' key including any "#2" suffix, so "@Security" and "@Security#2" are
    // separate objects that share the caption "Security".
    std::map<std::string, TModuleDummy*> categoryByKey;
    bool bannersRegistered = false;
};

TBuilderState& State()
{
    static TBuilderState state;
    return state;
}

// For an '@' key this returns the category placeholder; otherwise it returns the cached page or a
// newly made one. A key with no factory yields null and is not cached, so each call looks it up
// again.
TModule* PageFor(TModuleFrame* host, const std::string& key)
{
    TBuilderState& s = State();
    if (!key.empty() && key[0] == '@') {
        TModuleDummy*& dummy = s.categoryByKey[key];
        if (!dummy) {
            // The caption drops the '@' and everything from '#' on. For "@Security#2", find gives
            // 9, so substr(1, 8) yields "Security"; for "@Vlan" the length is npos, giving "Vlan".
            const std::string caption = key.substr(1, key.find('#') == std::string::npos ? std::string::npos : key.find('#') - 1);
            s.categories.push_back(std::make_unique<TModuleDummy>(QString::fromStdString(caption)));
            dummy = s.categories.back().get();
        }
        return dummy;
    }
    if (auto it = s.pages.find(key); it != s.pages.end())
        return it->second;
    const TPageFactory* factory = FindPageClass(key);
    if (!factory)
        return nullptr;
    // The page is made with the host of the build that first reaches this key; later builds reuse
    // the object whatever host they pass.
    TModule* page = (*factory)(TPageContext{host, &host->Shell()});
    s.pages[key] = page;
    return page;
}

// A node counts as a category when its page is a TModuleDummy, which PageFor makes for every '@'
// key.
bool IsCategory(const QTreeWidgetItem* item)
{
    return dynamic_cast<TModuleDummy*>(TModuleFrame::PageOf(item)) != nullptr;
}

// Category nodes that got no child are not shown.
void DropEmptyCategories(QTreeWidgetItem* item)
{
    // The loop runs backwards because deleting a QTreeWidgetItem removes it from its parent and
    // shifts later indices. Children are pruned first, so a category holding only empty categories
    // is dropped too.
    for (int i = item->childCount() - 1; i >= 0; --i) {
        QTreeWidgetItem* child = item->child(i);
        DropEmptyCategories(child);
        if (IsCategory(child) && child->childCount() == 0)
            delete child;
    }
}

} // namespace

// Looks only at pages, never at categories. Returns null before the first build, after
// ResetModuleTree, or for a class with no factory.
TModule* FindPage(const std::string& key)
{
    auto it = State().pages.find(key);
    return it == State().pages.end() ? nullptr : it->second;
}

std::string BannerPageClass(int bannerCode)
{
    const auto code = BannerKeys().find(bannerCode);
    return code != BannerKeys().end() ? code->second : kGeneralBanner;
}

// Destroys the category placeholders and forgets the page pointers without deleting the pages, so
// a later build makes fresh page objects.
void ResetModuleTree()
{
    State() = TBuilderState();
    ResetPageRegistry();
}

void BuildModuleTree(TModuleFrame* host, int pageSetType)
{
    TBuilderState& s = State();
    // Every page exists from the first build on, in or out of the tree.
    for (const std::string& key : RegisteredPageClasses())
        PageFor(host, key);
    // The pages that take the builder's settings get them on every build.
    const TPageTreeSettings settings;
    // Every cached page is visited, including pages no table row places, and each one gets the
    // same default-constructed settings.
    for (const auto& [key, page] : s.pages)
        if (auto* setup = dynamic_cast<TPageTreeSetup*>(page))
            setup->OnTreeBuild(settings);

    // Each startup model maps its type row to its banner code's page; type 0 is registered last,
    // with the general page.
    if (!s.bannersRegistered) {
        for (const TStartupModel& model : StartupModels().models)
            host->RegisterBanner(model.typeRow, PageFor(host, BannerPageClass(model.banner)));
        host->RegisterBanner(0, PageFor(host, kGeneralBanner));
        s.bannersRegistered = true;
    }

    // An unknown type returns with its pages made and banners registered but no node added.
    auto set = PageSets().find(pageSetType);
    if (set == PageSets().end())
        return;
    // parents[d] is the node rows of depth d + 1 go under; null when that row
    // was left out, so its subtree is left out too.
    std::vector<QTreeWidgetItem*> parents;
    std::vector<bool> placed;
    for (const TPageRow& row : set->second) {
        // Truncating to row.depth keeps only the ancestors at depths 0 to depth-1, so back() is
        // the latest row one level up. For example, after Basics(0), Dhcp(1) and DhcpEntry(2), the
        // next depth-1 row trims to [Basics]. A row deeper by more than one is padded with
        // null/false and left out.
        parents.resize(static_cast<std::size_t>(row.depth));
        placed.resize(static_cast<std::size_t>(row.depth));
        // Depth 0 is tested first because placed is empty then, and back() would have no element.
        const bool parentPlaced = row.depth == 0 || placed.back();
        // Below a missing row, PageFor is never called, so a category key there creates no
        // placeholder.
        TModule* page = parentPlaced ? PageFor(host, row.key) : nullptr;
        QTreeWidgetItem* parent = row.depth == 0 ? nullptr : parents.back();
        QTreeWidgetItem* item = nullptr;
        if (page)
            item = row.caption ? host->AddPageNodeNamed(page, parent, QString::fromUtf8(row.caption))
                               : host->AddPageNode(page, parent);
        // A null item is pushed too, keeping the length at depth + 1 so that descendants see
        // placed as false.
        parents.push_back(item);
        placed.push_back(item != nullptr);
    }
    TNodeTree* tree = host->PageTree();
    // DropEmptyCategories only prunes children, so top-level categories are checked here, again
    // backwards because delete removes the item from the tree. In set 0, "@Redundancy" goes when
    // none of its pages is registered.
    for (int i = tree->topLevelItemCount() - 1; i >= 0; --i) {
        QTreeWidgetItem* top = tree->topLevelItem(i);
        DropEmptyCategories(top);
        if (IsCategory(top) && top->childCount() == 0)
            delete top;
    }
}
