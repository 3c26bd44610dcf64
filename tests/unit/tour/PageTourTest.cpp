// The page tour: every registered page opened in the real main window for a
// simulated switch of every page-set type whose page tree holds it, and each
// sample model's front panel for a switch of that model. A page is shown
// (in front, in the page area), its inputs are enabled for the target
// device, and it shows what the switch reported. One test per page and
// page-set type; new pages join by registering.
#include "tests/window/PageTour.h"
#include "tests/window/PageWindow.h"

#include "app/api/PageRegistry.h"
#include "app/shell/ModuleTree.h"

#include "platform/qt/RecordList.h"
#include "protocol/VeskAddress.h"
#include "tests/sim/SimBasics.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <ostream>
#include <set>

namespace WindowTest {

// Readable parameters in the test's messages.
void PrintTo(const TTourStop& stop, std::ostream* os)
{
    *os << stop.pageClass << " type " << stop.pageSetType << " at " << stop.path.toStdString();
}
void PrintTo(const TBannerStop& stop, std::ostream* os)
{
    *os << stop.bannerClass << " for type row " << stop.typeRow << " (page-set type " << stop.pageSetType << ")";
}

namespace {

using VeskSim::TSimSwitch;

QString Dotted(Vesk::u32 ip) { return QString::fromStdString(Vesk::IpToString(ip)); }
QString IpText(const TSimSwitch& sw) { return Dotted(sw.Ip()); }
QString MacText(const TSimSwitch& sw) { return QString::fromStdString(sw.Mac().ToString()); }

// The kernel and firmware versions the switch reports with its system settings.
QStringList VersionTexts(TSimSwitch& sw)
{
    const auto& sys = sw.State<VeskSim::TSimSystemState>();
    const auto text = [](Vesk::u16 v) { return QString::asprintf("v%d.%02d", v >> 8, v & 0xFF); };
    return {text(sys.kernelVersion), text(sys.firmwareVersion)};
}

// Pages the generic checks cannot judge. `shows`: the texts the page must
// show for the switch (in its edits, combos or list cells), null for a page
// that only takes new values; without a row, some edit, combo or list cell
// must hold text. `offUntilChosen`: inputs that stay disabled until another
// choice of the page enables them. A new page the generic checks misjudge
// adds its row here.
struct TFillRow {
    const char* pageClass;
    std::function<QStringList(TSimSwitch&)> shows;
    QStringList offUntilChosen;
};
// The last port's caption and queue name (the switch starts with queue 0).
QStringList PortQueueTexts(TSimSwitch& sw)
{
    return {QString::asprintf("Port.%02d", sw.Model().type.PortNum), "Lowest"};
}

const QStringList kTftpOnly = {"m_ServerIp", "m_RemoteFile", "m_Prefix"}; // with the TFTP method
// The ring options of every ring page form, and the editors of both RSTP
// forms.
const QStringList kRingOptions = {"m_Master",       "m_1stPort",     "m_2ndPort",    "m_CoupleMode",
                                  "m_CouplingPort", "m_ControlPort", "m_HomingMode", "m_HomingPort"};
const QStringList kRstpEditors = {"m_BridgePriority", "m_BridgeAge",        "m_BridgeHello", "m_BridgeDelay",
                                  "m_PortCost",       "m_PortPriority",     "m_PortP2p",     "m_PortEdge",
                                  "m_PortStp",        "qt_spinbox_lineedit"};
const std::vector<TFillRow> kFillTable = {
    {"TModuleBasics", [](TSimSwitch& sw) { return QStringList{IpText(sw)}; }, {}},
    {"TModuleBasicsIPConf", [](TSimSwitch& sw) { return QStringList{IpText(sw)}; }, {}},
    {"TModuleSave", VersionTexts, {}},
    {"TModuleBasicsBackup", VersionTexts, kTftpOnly},
    {"TModuleBasicsRestore", VersionTexts, kTftpOnly},
    {"TModuleBasicsUpgrade", VersionTexts, kTftpOnly},
    {"TModuleBasicsPassword", nullptr, {}}, // new user name and password
    {"TModuleBasicsDefault", nullptr, {}},  // what to keep
    {"TModuleBasicsReboot", nullptr, {}},   // one button
    // Switch, time, DHCP server, provisioning, storm filter, aging, jumbo frames.
    {"TModuleBasicsSettings",
     [](TSimSwitch& sw) { return QStringList{QString::fromStdString(sw.State<VeskSim::TSimSystemState>().name)}; },
     {}},
    {"TModuleBasicsSntp",
     [](TSimSwitch&) {
         return QStringList{"Disable", "0.0.0.0"};
     }, // with SNTP on
     {"m_Timezone", "m_Address", "m_Daylight", "m_BeginDate", "m_BeginTime", "m_EndDate", "m_EndTime", "m_Offset",
      "qt_spinbox_lineedit"}}, // the edits inside the pickers
    {"TModuleBasicsDhcp",
     [](TSimSwitch& sw) { return QStringList{Dotted(sw.State<VeskSim::TSimDhcpState>().startAddress)}; },
     {"m_Start", "m_End", "m_Mask", "m_Gateway", "m_Dns", "m_Lease", "qt_spinbox_lineedit"}}, // with the server on
    {"TModuleBasicsDhcpEntry",
     [](TSimSwitch& sw) { return QStringList{Dotted(sw.State<VeskSim::TSimDhcpState>().leases.front().address)}; },
     {}},
    {"TModuleBasicsDhcpPortIp",
     [](TSimSwitch&) {
         return QStringList{"Port.01", "0.0.0.0"};
     },
     {"m_IpAddress"}},
    {"TModuleAutoProvision",
     [](TSimSwitch&) { return QStringList{"0.0.0.0"}; },
     {"m_ConfigIp", "m_ConfigFile", "m_FirmwareIp", "m_FirmwareFile"}}, // with their source checked
    {"TModuleAdvConBSF", [](TSimSwitch&) { return QStringList{"Up to 1/2 of ingress rate"}; }, {}},
    {"TModuleAgingTime",
     [](TSimSwitch&) {
         return QStringList{"300 sec", "Disable"};
     },
     {}},
    {"TModuleJumboFrame", nullptr, {}}, // one check box

    // Port pages.
    {"TModulePortConfig",
     [](TSimSwitch&) {
         return QStringList{"Port.01", "Auto Negotiation"};
     },
     {"m_State", "m_Duplex", "m_Flow", "m_Security"}}, // the selected row's values
    {"TModulePortLimit",
     [](TSimSwitch&) {
         return QStringList{"Port.01", "All"};
     },
     {"m_Type", "m_Ingress", "m_Egress", "qt_spinbox_lineedit"}},
    {"TModulePortLimit2",
     [](TSimSwitch&) {
         return QStringList{"Port.01", "0"};
     },
     {"m_InRateEdit", "m_OutRateEdit"}},
    {"TModulePortTrunk",
     [](TSimSwitch&) {
         return QStringList{"Trunk.01", "1, 2"};
     },
     {"m_Type"}},
    {"TModulePortTrunkActivity", nullptr, {"m_Active"}},                           // "N/A" for ports of no LACP group
    {"TModulePOE", [](TSimSwitch&) { return QStringList{"300"}; }, {"CheckBox4"}}, // shown only
    {"TModulePOETable",
     [](TSimSwitch&) {
         return QStringList{"Port.01", "15400"};
     },
     {"ComboBox1", "ComboBox2", "ComboBox3", "ComboBox4", "CSpinEdit1", "qt_spinbox_lineedit"}},

    // Traffic prioritization pages: the value below a list waits for a row.
    {"TModuleQosPort", PortQueueTexts, {"m_Priority", "m_PriorityLabel"}},
    {"TModuleQosCos",
     [](TSimSwitch&) {
         return QStringList{"Priority.07", "High", "Port.01"};
     },
     {"m_CosMapping", "m_CosMappingLabel", "m_PortPriority", "m_PortPriorityLabel"}},
    {"TModuleQosTos",
     [](TSimSwitch&) {
         return QStringList{"63", "High"};
     },
     {"m_Priority", "m_PriorityLabel"}},
    {"TModuleQos2Cos",
     [](TSimSwitch&) {
         return QStringList{"Priority.07", "Highest"};
     },
     {"m_Mapping", "m_MappingLabel"}},
    {"TModuleQos2Port",
     [](TSimSwitch&) {
         return QStringList{"Port.01", "OFF"};
     },
     {"m_Priority", "m_PriorityLabel"}},
    {"TModuleQos2Tos",
     [](TSimSwitch&) {
         return QStringList{"63", "Priority.07"};
     },
     {"m_Priority", "m_PriorityLabel"}},

    // Monitoring pages.
    {"TModuleMonitorMirror", [](TSimSwitch&) { return QStringList{"Port.01"}; }, {"m_SrcTx", "m_SrcRx"}}, // no row yet
    {"TModuleMonitorMirror2", [](TSimSwitch&) { return QStringList{"Port.01"}; }, {"m_SrcPort", "m_DstPort"}}, // off

    // Redundancy and access security pages. A factory switch runs neither a
    // ring nor RSTP: their options stay off until one is switched on, and the
    // per-row editors wait for a row (a spin box's edit, "qt_spinbox_lineedit",
    // with it).
    {"TModuleRedundancyRing",
     [](TSimSwitch&) {
         return QStringList{"Port.02", "Port.05"};
     },
     kRingOptions},
    {"TModuleRedundancyRing2",
     [](TSimSwitch&) {
         return QStringList{"Port.02", "Port.07"};
     },
     kRingOptions + QStringList{"m_DoulRingMode", "m_DR1stPort", "m_DR2stPort"}},
    {"TModuleRedundancyCRing", [](TSimSwitch&) { return QStringList{"Port.01"}; },
     kRingOptions + QStringList{"m_CentralRingMode1", "m_CentralRingMode2", "m_CentralRingMode3", "m_CentralRingMode4",
                                "m_CR11stPort", "m_CR12stPort", "m_CR21stPort", "m_CR22stPort", "m_CR31stPort",
                                "m_CR32stPort", "m_CR41stPort", "m_CR42stPort"}},
    {"TModuleRedundancyRstp",
     [](TSimSwitch&) {
         return QStringList{"Port.01", "200000"};
     },
     kRstpEditors},
    {"TModuleRedundancyRstp2",
     [](TSimSwitch&) {
         return QStringList{"Port.01", "200000"};
     },
     kRstpEditors},
    {"TModuleRedundancyRstpInfo", nullptr, {}}, // "N/A" labels while RSTP is off
    {"TModuleRedundancyFastRecovery",
     [](TSimSwitch&) {
         return QStringList{"Port.01", "Not Included"};
     },
     {"m_Priority"}},
    {"TModuleSecurity8021x",
     [](TSimSwitch&) {
         return QStringList{"192.168.1.100", "sim-nas"};
     },
     {"m_ServerIp", "m_ServerPort", "m_AccountingPort", "m_SharedKey", "m_NasId", "m_Quiet", "m_TX", "m_Supplicant",
      "m_ServerTimeout", "m_MaxRequest", "m_ReAuth", "qt_spinbox_lineedit"}},
    {"TModuleSecurity8021xPort",
     [](TSimSwitch&) {
         return QStringList{"Port.01", "Accept"};
     },
     {"m_Auth"}},
    {"TModuleSecurityIP", [](TSimSwitch&) { return QStringList{"Disable"}; }, {"m_Address"}},
    {"TModuleSecurityIP2",
     [](TSimSwitch&) {
         return QStringList{"Disable", "0.0.0.0"};
     },
     {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Edit8", "Edit9", "Edit10"}},

    // Address list and warning pages.
    // The event editors wait for a row; the SMTP fields and the syslog server
    // for a mode that uses them (the switches start with both off).
    {"TModuleWarningEvent",
     [](TSimSwitch&) {
         return QStringList{"Port.01", "Disable"};
     },
     {"m_SysSyslog", "m_SysSmtp", "m_PortSyslog", "m_PortSmtp"}},
    {"TModuleWarningSmtp",
     [](TSimSwitch&) {
         return QStringList{"192.168.1.25", "switch@example.net"};
     },
     {"m_Address", "m_Sender", "m_Subject", "m_Account", "m_Password", "m_Confirm"}},
    {"TModuleWarningSyslog", [](TSimSwitch&) { return QStringList{"192.168.1.10"}; }, {"m_Address"}},

    // SNMP and VLAN pages.
    {"TModuleVlan8021qPort",
     [](TSimSwitch&) {
         return QStringList{"Port.01", "Port.02"};
     },
     {"m_Type", "m_Untagged", "qt_spinbox_lineedit", "m_Tagged"}}, // the row editors wait for a row
    {"TModuleVlanPortBased",
     nullptr,
     {"m_GroupName", "m_Vid", "qt_spinbox_lineedit"}}, // the switches run 802.1Q, not port-based VLANs
    {"TModuleSnmpCommunity",
     [](TSimSwitch&) {
         return QStringList{"public", "private"};
     },
     {"m_Community", "m_Privilege"}}, // the row editors wait for a row

};

// The columns of a page's lists whose numbers line up on the right, caption
// and cells; every other column of a record list is aligned as text.
const QStringList kPortCounters = {"TX Good", "TX Bad", "RX Good", "RX Bad", "TX Abort", "Collision"};
const std::map<std::string, QStringList> kRightAligned = {
    {"TModulePortLimit2", {"In Rate", "Out Rate"}},
    {"TModuleMonitorPort", kPortCounters},
    {"TModuleMonitorPort2", kPortCounters + QStringList{"Dropped", "RX Bcast", "RX Mcast"}},
    {"TModuleMonitorPortCounter",
     {"RxFCSErr", "RxOverSizePkt", "RxAlignErr", "RxJabber", "RxFragment", "RxUnderSizePkt"}},
    {"TModuleIgmpTable", {"VLAN ID"}},
    {"TModuleIgmp2Table", {"VLAN ID"}},
    {"TModuleRedundancyRstpInfo", {"Path Cost", "Port Priority"}},
    {"TModuleSecurityAcl", {"Group ID", "VLAN ID", "TCP/UDP Port"}},
    {"TModuleSecurityMac2Filter", {"VLAN ID"}},
    {"TModuleSecurityMac2Static", {"VLAN ID"}},
    {"TModuleVlan8021qPort", {"Untagged VID"}},
    {"TModuleVlanPortBased", {"VLAN ID"}},
};

bool RightAligned(const QVariant& alignment) { return Qt::Alignment(alignment.toInt()).testFlag(Qt::AlignRight); }

void ExpectColumnAlignment(QWidget* page, const std::string& pageClass)
{
    const auto entry = kRightAligned.find(pageClass);
    const QStringList right = entry == kRightAligned.end() ? QStringList() : entry->second;
    QStringList found;
    for (auto* view : page->findChildren<QAbstractItemView*>()) {
        const auto* model = qobject_cast<const RecordList::TRecordListModelBase*>(view->model());
        for (int column = 0; model && column < model->columnCount(); ++column) {
            const QString caption = model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
            const bool wanted = right.contains(caption);
            found << caption;
            EXPECT_EQ(RightAligned(model->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole)), wanted)
                << "caption of \"" << caption.toStdString() << "\"";
            if (model->rowCount() > 0) {
                EXPECT_EQ(RightAligned(model->index(0, column).data(Qt::TextAlignmentRole)), wanted)
                    << "cells of \"" << caption.toStdString() << "\"";
            }
        }
    }
    for (const QString& caption : right)
        EXPECT_TRUE(found.contains(caption)) << "no list column \"" << caption.toStdString() << "\"";
}

const TFillRow* FillRowOf(const std::string& pageClass)
{
    for (const TFillRow& row : kFillTable)
        if (pageClass == row.pageClass)
            return &row;
    return nullptr;
}

// The first visible widget drawn over `w` (a later sibling of it or of one of
// its parents that overlaps it), or null.
QWidget* CoveringWidget(QWidget* w)
{
    for (QWidget* level = w; level && !level->isWindow(); level = level->parentWidget()) {
        const QObjectList& siblings = level->parentWidget()->children();
        for (qsizetype i = siblings.indexOf(level) + 1; i < siblings.size(); ++i) {
            auto* other = qobject_cast<QWidget*>(siblings[i]);
            if (other && !other->isWindow() && other->isVisible() && other->geometry().intersects(level->geometry()))
                return other;
        }
    }
    return nullptr;
}

// A page is seen when it is visible, not empty, inside the window and
// nothing is drawn over it.
void ExpectInFront(QWidget* page, QMainWindow* window)
{
    EXPECT_TRUE(page->isVisible());
    EXPECT_FALSE(page->visibleRegion().isEmpty()) << "nothing of the page can be seen";
    const QRect placed(page->mapTo(window, QPoint(0, 0)), page->size());
    EXPECT_TRUE(!placed.isEmpty() && window->rect().contains(placed)) << "the page lies outside the window";
    if (QWidget* over = CoveringWidget(page))
        ADD_FAILURE() << over->metaObject()->className() << " \"" << over->objectName().toStdString()
                      << "\" is shown over the page";
}

// Enabled for a target device: the page itself, and every edit, combo,
// check box, radio button and spin box of it that can be seen (buttons follow
// what has been typed, so they are not counted).
void ExpectInputsEnabled(QWidget* page, const QStringList& offUntilChosen)
{
    EXPECT_TRUE(page->isEnabled()) << "the page is disabled";
    QStringList disabled;
    for (auto* w : page->findChildren<QWidget*>()) {
        const bool input = qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
                           qobject_cast<QAbstractSpinBox*>(w) ||
                           (qobject_cast<QAbstractButton*>(w) && qobject_cast<QAbstractButton*>(w)->isCheckable());
        if (!input || !w->isVisibleTo(page) || qobject_cast<QComboBox*>(w->parentWidget()) ||
            offUntilChosen.contains(w->objectName()))
            continue;
        if (!w->isEnabled())
            disabled << w->objectName();
    }
    EXPECT_TRUE(disabled.isEmpty()) << "disabled inputs: " << disabled.join(", ").toStdString();
}

std::string Where(const TTourStop& stop)
{
    return stop.pageClass + ", page-set type " + std::to_string(stop.pageSetType) + " (" + stop.path.toStdString() +
           ")";
}

class PageTour : public ::testing::TestWithParam<TTourStop> {};

TEST_P(PageTour, ShowsThePageFilledFromTheSwitch)
{
    const TTourStop& stop = GetParam();
    SCOPED_TRACE(Where(stop));
    TPageWindow w;
    const int model = TPageWindow::SampleModel(stop.pageSetType);
    ASSERT_GE(model, 0) << "no sample model of page-set type " << stop.pageSetType;
    TSimSwitch& sw = w.AddSwitch(model);
    ASSERT_TRUE(w.Open() && w.SelectDevice(sw) && w.LogIn(sw) && w.OpenPage(stop.path)) << w.Error();

    QWidget* page = w.ShownPage();
    ASSERT_NE(page, nullptr) << "the page area shows nothing";
    ASSERT_EQ(page->objectName().toStdString(), stop.pageClass) << "another page is shown";
    ExpectInFront(page, w.Window());
    const TFillRow* row = FillRowOf(stop.pageClass);
    ExpectInputsEnabled(page, row ? row->offUntilChosen : QStringList());

    const QStringList shown = ShownTexts(page);
    if (row) {
        const QStringList wanted = row->shows ? row->shows(sw) : QStringList();
        for (const QString& text : wanted) {
            EXPECT_TRUE(shown.contains(text)) << "the page does not show \"" << text.toStdString()
                                              << "\"; it shows: " << shown.join(" | ").toStdString();
        }
    } else {
        EXPECT_FALSE(shown.isEmpty()) << "the page's edits, combos and lists are all empty";
    }
    ExpectColumnAlignment(page, stop.pageClass);
    EXPECT_TRUE(w.services.boxes.empty()) << "message box: " << w.services.boxes.front().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Pages, PageTour, ::testing::ValuesIn(PageTourStops()),
                         [](const ::testing::TestParamInfo<TTourStop>& stop) {
                             return TestName(stop.param.pageClass, stop.param.pageSetType);
                         });

// A registered page that no tree places and no banner code makes the front
// panel could never be opened.
TEST(PageTourStops, VisitEveryRegisteredPage)
{
    std::set<std::string> visited;
    for (const TTourStop& s : PageTourStops())
        visited.insert(s.pageClass);
    // Front panels are reached by a model's banner code (0..5 in use; any
    // other code gets the general one), whether or not a sample model has it.
    for (int code = 0; code <= 6; ++code)
        visited.insert(BannerPageClass(code));
    // Made by the builder with every other page, though no page set places it.
    const std::set<std::string> placedNowhere = {"TModulePortConfigOstix"};
    RegisterProgramPages();
    for (const std::string& key : RegisteredPageClasses())
        EXPECT_TRUE(visited.count(key) || placedNowhere.count(key)) << key << " is in no page tree";
    ResetModuleTree();
}

class BannerTour : public ::testing::TestWithParam<TBannerStop> {};

TEST_P(BannerTour, ShowsTheModelsFrontPanel)
{
    const TBannerStop& stop = GetParam();
    SCOPED_TRACE(StopName(stop.bannerClass, stop.pageSetType));
    TPageWindow w;
    TSimSwitch& sw = w.AddSwitch(stop.typeRow);
    ASSERT_TRUE(w.Open() && w.SelectDevice(sw)) << w.Error();

    QWidget* banner = w.ShownBanner();
    ASSERT_NE(banner, nullptr) << "no front panel shown";
    ASSERT_EQ(banner->objectName().toStdString(), stop.bannerClass);
    ExpectInFront(banner, w.Window());
    auto* ip = TPageWindow::Find<QLabel>(banner, "m_IpAddr");
    auto* mac = TPageWindow::Find<QLabel>(banner, "m_MacAddr");
    ASSERT_TRUE(ip && mac);
    EXPECT_EQ(ip->text(), IpText(sw));
    EXPECT_EQ(mac->text(), MacText(sw));
}

INSTANTIATE_TEST_SUITE_P(Models, BannerTour, ::testing::ValuesIn(BannerStops()),
                         [](const ::testing::TestParamInfo<TBannerStop>& stop) {
                             return TestName(stop.param.bannerClass, stop.param.pageSetType);
                         });

} // namespace
} // namespace WindowTest
