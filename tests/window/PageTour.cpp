/*
 * Lists where each registered page can be reached, for the window tests. A scratch module frame is
 * backed by a callback that reports no devices and no servers. The page tree of each page-set type
 * is built into it in turn, and a depth-first walk records each node whose page is registered,
 * with its caption path. The stop list is computed once and shared by the lookups, which return
 * pointers into it. Banner stops come from the sample device model file, read between two protocol
 * resets, and ShownTexts gathers what a page's edits, combos and views display.
 */
#include "tests/window/PageTour.h"

#include "tests/window/PageWindow.h"

#include "app/api/ModuleCallback.h"
#include "app/shell/ModuleFrame.h"
#include "app/shell/ModuleTree.h"
#include "app/startup/DeviceModelFile.h"

#include "tests/fixtures/ProtocolFixture.h"

#include "protocol/VeskDeviceType.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

#include <algorithm>
#include <functional>
#include <map>

namespace WindowTest {

namespace {

// Page-set types 0 to 5, each with a page tree of its own.
constexpr int kPageSetTypes = 6;

// What the pages of the scratch host are made with: no devices, no servers.
class TNoShell final : public TModuleCallback {
public:
    // Reports no selected or target device: count 0 and a null pointer.
    int GetSelectedDevice(Vesk::TDevice*& out) override { return (out = nullptr), 0; }
    int GetSelectedDevices(Vesk::TDeviceList&) override { return 0; }
    int GetTargetDevice(Vesk::TDevice*& out) override { return (out = nullptr), 0; }
    int GetTargetDevices(Vesk::TDeviceList&) override { return 0; }
    void GetAllTargetDevices(Vesk::TDeviceList&) override {}
    void GetAllDevices(Vesk::TDeviceList&) override {}
    bool AskLogin(std::string*, std::string*) override { return false; }
    bool IsSelectedDevice(Vesk::TDevice*) override { return false; }
    bool IsAmongSelectedDevices(Vesk::TDevice*) override { return false; }
    bool IsTargetDevice(Vesk::TDevice*) override { return false; }
    bool IsAmongTargetDevices(Vesk::TDevice*) override { return false; }
    bool SelectPage(const std::string&) override { return false; }
    Filter::TFilterServer* GetFilterServer() override { return nullptr; }
    Status::TStatusServer* GetStatusServer() override { return nullptr; }
    Syslog::TSyslogServer* GetSyslogServer() override { return nullptr; }
    // The only service the pages get: a window services object owned by this callback.
    TShellServices* GetServices() override { return &services; }
    TWindowServices services;
};

// Depth-first: the path grows by each node's caption and a "/", e.g. Wizards then Wizards/Group IP
// Setting; a node whose page is not registered adds no stop, but its children are still walked.
void Collect(QTreeWidgetItem* item, const QString& prefix, const std::map<TModule*, std::string>& classOf, int type,
             std::vector<TTourStop>& out)
{
    const QString path = prefix + item->text(0);
    if (auto it = classOf.find(TModuleFrame::PageOf(item)); it != classOf.end())
        out.push_back({it->second, type, path});
    for (int i = 0; i < item->childCount(); ++i)
        Collect(item->child(i), path + "/", classOf, type, out);
}

// Every cell row by row; children are looked up under column 0 only, where tree models hang them.
void CollectCells(const QAbstractItemModel* model, const QModelIndex& parent, QStringList& out)
{
    for (int r = 0; r < model->rowCount(parent); ++r)
        for (int c = 0; c < model->columnCount(parent); ++c) {
            const QModelIndex cell = model->index(r, c, parent);
            out << cell.data().toString();
            if (c == 0)
                CollectCells(model, cell, out);
        }
}

} // namespace

// What the page's edits, combos and lists show.
QStringList ShownTexts(QWidget* page)
{
    QStringList texts;
    // An editable combo's own line edit is skipped, the combo's current text counting for it.
    for (auto* edit : page->findChildren<QLineEdit*>())
        if (!qobject_cast<QComboBox*>(edit->parentWidget()))
            texts << edit->text();
    for (auto* combo : page->findChildren<QComboBox*>())
        texts << combo->currentText();
    // A view whose grandparent is a combo is the combo's popup list and is skipped, so combo items
    // are not listed beside the current text.
    for (auto* view : page->findChildren<QAbstractItemView*>())
        if (view->model() && !qobject_cast<QComboBox*>(view->parentWidget()->parentWidget()))
            CollectCells(view->model(), view->rootIndex(), texts);
    // Empty edits and cells are dropped.
    texts.removeAll(QString());
    return texts;
}

std::vector<TTourStop> PageTourStops()
{
    std::vector<TTourStop> stops;
    RegisterProgramPages();
    {
        // The scratch host and its callback live in this block, so they are destroyed before
        // ResetModuleTree runs.
        TNoShell shell;
        TModuleFrame host(nullptr, shell);
        std::map<TModule*, std::string> classOf;
        for (int type = 0; type < kPageSetTypes; ++type) {
            host.ClearPageTree();
            BuildModuleTree(&host, type);
            // Filled once, after the first tree is built, mapping each registered page object to
            // its class; later types are matched against those same objects.
            if (classOf.empty())
                for (const std::string& key : RegisteredPageClasses())
                    classOf[FindPage(key)] = key;
            TNodeTree* tree = host.PageTree();
            for (int i = 0; i < tree->topLevelItemCount(); ++i)
                Collect(tree->topLevelItem(i), QString(), classOf, type, stops);
        }
    }
    ResetModuleTree();
    return stops;
}

namespace {

const TTourStop* FindStop(const std::function<bool(const TTourStop&)>& wanted)
{
    // Built on the first lookup only; the returned pointers stay valid because the static vector
    // is never changed.
    static const std::vector<TTourStop> stops = PageTourStops();
    const auto found = std::find_if(stops.begin(), stops.end(), wanted);
    return found == stops.end() ? nullptr : &*found;
}

} // namespace

const TTourStop* FirstStopOf(const std::string& pageClass)
{
    return FindStop([&](const TTourStop& s) { return s.pageClass == pageClass; });
}

const TTourStop* StopOf(const std::string& pageClass, int pageSetType)
{
    return FindStop([&](const TTourStop& s) { return s.pageClass == pageClass && s.pageSetType == pageSetType; });
}

std::vector<TBannerStop> BannerStops()
{
    std::vector<TBannerStop> stops;
    // The protocol state is reset before the model file is loaded and again after, so the loading
    // leaves none of its state to the tests.
    VeskTest::ResetProtocolState();
    TStartupModels models;
    // When the sample model file fails to load, the list is empty.
    if (LoadDeviceModelFile(PELLANOR_SAMPLE_MODELS, models))
        for (const TStartupModel& m : models.models)
            stops.push_back({BannerPageClass(m.banner), m.typeRow, Vesk::GetTypeModelType(m.typeRow)});
    VeskTest::ResetProtocolState();
    return stops;
}

std::string StopName(const std::string& pageClass, int pageSetType)
{
    return pageClass + "-type" + std::to_string(pageSetType);
}

std::string TestName(const std::string& pageClass, int pageSetType)
{
    // Underscores, since googletest parameter names take only letters, digits and underscores.
    return pageClass + "_type" + std::to_string(pageSetType);
}

} // namespace WindowTest
