// Which form of the traffic prioritization pages a page-set type gets. The
// first and third forms of the class-of-service map share their command
// codes and the device's property key, so a device must only ever meet the
// form of its own page set.
#include "tests/unit/qospages/QosWindow.h"

#include "tests/window/PageTour.h"

#include <algorithm>
#include <map>
#include <set>

namespace QosTest {
namespace {

const std::set<std::string> kFirstForm = {"TModuleQos", "TModuleQosCos"};
const std::set<std::string> kThirdForm = {"TModuleQos3Cos"};

TEST(QosForms, EachPageSetTypeHoldsTheFormsOfItsOwn)
{
    std::map<int, std::set<std::string>> placed;
    for (const WindowTest::TTourStop& stop : WindowTest::PageTourStops())
        if (stop.pageClass.rfind("TModuleQos", 0) == 0)
            placed[stop.pageSetType].insert(stop.pageClass);

    const std::set<std::string> set0 = {"TModuleQos", "TModuleQosPort", "TModuleQosCos", "TModuleQosTos"};
    const std::set<std::string> set1 = {"TModuleQos2", "TModuleQos2Cos", "TModuleQos2Port", "TModuleQos2Tos"};
    const std::set<std::string> set3 = {"TModuleQos2", "TModuleQosPort", "TModuleQos3Cos", "TModuleQosTos"};
    EXPECT_EQ(placed[0], set0);
    EXPECT_EQ(placed[1], set1);
    EXPECT_EQ(placed[3], set3);
    EXPECT_EQ(placed[4], set1);
    for (const auto& [type, pages] : placed) {
        const bool first = std::any_of(pages.begin(), pages.end(), [](auto& p) { return kFirstForm.count(p); });
        const bool third = std::any_of(pages.begin(), pages.end(), [](auto& p) { return kThirdForm.count(p); });
        EXPECT_FALSE(first && third) << "page-set type " << type << " holds both maps of one command code";
    }
}

// The node both maps are captioned with opens the form of the switch's page
// set, which reads the map in that form's shape.
TEST(QosForms, TheCosNodeOpensTheFormOfTheSwitchsPageSet)
{
    struct TCase {
        int pageSetType;
        const char* path;
        const char* pageClass;
        const char* shows;
    };
    const TCase cases[] = {
        {0, "Traffic Prioritization/COS Settings", "TModuleQosCos", "m_PortList"},
        {3, "Protocol/Qos Mode/COS Settings", "TModuleQos3Cos", "m_Priority0"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.pageClass);
        TQosWindow win;
        TSimSwitch& sw = win.AddSwitch(c.pageSetType);
        Qos(sw).cosMap.fill(3);
        ASSERT_TRUE(win.OpenPage(c.path)) << win.Error();
        EXPECT_EQ(win.Page()->objectName().toStdString(), c.pageClass);
        EXPECT_NE(TPageWindow::Find<QWidget>(win.Page(), c.shows), nullptr);
        EXPECT_TRUE(win.w.services.boxes.empty()) << "the map is read in the page's own shape";
        const QStringList shown = win.Page()->findChild<QComboBox*>("m_Priority0")
                                      ? QStringList{win.Find<QComboBox>("m_Priority0")->currentText()}
                                      : win.Column("m_CosList", 1);
        EXPECT_EQ(shown.front(), "High");
    }
}

} // namespace
} // namespace QosTest
