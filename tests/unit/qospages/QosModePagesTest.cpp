// The traffic prioritization pages without lists: the scheduling and
// priority type of the first form, the mode of the second, and the third
// form's class-of-service map in eight combo boxes, in the real main window.
#include "tests/unit/qospages/QosWindow.h"

#include "protocol/features/VeskQos2.h"

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QRadioButton>
#include <QTest>

namespace QosTest {
namespace {

const char* const kQosPage = "Traffic Prioritization";
const char* const kModePage = "Protocol/Qos Mode";
const char* const kCos3Page = "Protocol/Qos Mode/COS Settings";

const QStringList kModes = {"Disable", "High Empty Then Low", "Highest:SecHigh:SecLow:Lowest = 8:4:2:1",
                            "Highest:SecHigh:SecLow:Lowest = 15:7:3:1", "Highest:SecHigh:SecLow:Lowest = 15:10:5:1"};

TEST(QosPolicyPage, ShowsTheSchedulingAndPriorityTypeAndSendsThemToEverySwitch)
{
    TQosWindow win;
    TSimSwitch& first = win.AddSwitch(0);
    TSimSwitch& second = win.AddSwitch(0);
    Qos(first).scheduling = 1;
    Qos(first).priorityType = 4;
    ASSERT_TRUE(win.OpenPage(kQosPage)) << win.Error();
    EXPECT_TRUE(win.Find<QRadioButton>("m_Strict")->isChecked());
    EXPECT_EQ(win.Find<QComboBox>("m_Mode")->currentText(), "COS First");
    EXPECT_EQ(win.Find<QComboBox>("m_Mode")->count(), 6);

    QTest::mouseClick(win.Find<QRadioButton>("m_Weighted"), Qt::LeftButton);
    win.Choose("m_Mode", 5);
    win.Apply();
    for (TSimSwitch* sw : {&first, &second}) {
        EXPECT_EQ(Qos(*sw).scheduling, 0);
        EXPECT_EQ(Qos(*sw).priorityType, 5);
    }
    EXPECT_EQ(win.Find<QComboBox>("m_Mode")->currentText(), "TOS First");
}

// Not read: weighted fair queuing and "Disable", the failed read reported,
// and nothing to send until a read comes in; a refused change is read again.
TEST(QosPolicyPage, ShowsTheDefaultsForWhatItCouldNotRead)
{
    TQosWindow win;
    TSimSwitch& sw = win.AddSwitch(0);
    Qos(sw).scheduling = 1;
    Qos(sw).priorityType = 3;
    sw.ForceStatus(Vesk::kCmdQosGet, 1);
    ASSERT_TRUE(win.OpenPage(kQosPage)) << win.Error();
    EXPECT_TRUE(win.Find<QRadioButton>("m_Weighted")->isChecked());
    EXPECT_EQ(win.Find<QComboBox>("m_Mode")->currentText(), "Disable");
    EXPECT_EQ(win.w.services.boxes, std::vector<QString>{"Retrieve device info failed!"});
    EXPECT_FALSE(win.Find<QPushButton>("m_Apply")->isEnabled());

    win.w.Window()->findChild<QAction*>("acRefresh")->trigger();
    ASSERT_TRUE(win.Settle());
    EXPECT_EQ(win.Find<QComboBox>("m_Mode")->currentText(), "TOS Only");
    sw.ForceStatus(Vesk::kCmdQosSet, 1);
    win.Choose("m_Mode", 1);
    win.Apply();
    EXPECT_EQ(Qos(sw).priorityType, 3);
    EXPECT_TRUE(win.Find<QRadioButton>("m_Strict")->isChecked());
    EXPECT_EQ(win.Find<QComboBox>("m_Mode")->currentText(), "TOS Only");
}

TEST(QosModePage, ShowsTheFormsModeUntilTheFirstFill)
{
    TQosWindow win;
    TSimSwitch& sw = win.AddSwitch(1);
    ASSERT_TRUE(win.w.Open() && win.w.SelectDevice(sw) && win.w.LogIn(sw)) << win.Error();
    auto* page = TPageWindow::Find<QWidget>(win.w.PageArea(), "TModuleQos2");
    ASSERT_NE(page, nullptr) << "made with the page tree";
    EXPECT_EQ(TPageWindow::Find<QComboBox>(page, "m_Mode")->currentText(), kModes[3]);
    ASSERT_TRUE(win.w.OpenPage(kModePage)) << win.Error();
    EXPECT_EQ(TPageWindow::Find<QComboBox>(page, "m_Mode")->currentText(), kModes[0]);
}

// Four bytes: the mode and three zeros, to every selected switch; a mode
// that was not read shows as "Disable".
TEST(QosModePage, SendsTheModeInFourBytes)
{
    for (int pageSetType : {1, 3, 4}) {
        SCOPED_TRACE(pageSetType);
        TQosWindow win;
        TSimSwitch& first = win.AddSwitch(pageSetType);
        TSimSwitch& second = win.AddSwitch(pageSetType);
        Qos(first).qos2Mode = 2;
        ASSERT_TRUE(win.OpenPage(kModePage)) << win.Error();
        EXPECT_EQ(win.Find<QComboBox>("m_Mode")->currentText(), kModes[2]);
        EXPECT_EQ(win.Find<QComboBox>("m_Mode")->count(), kModes.size());

        win.Choose("m_Mode", 4);
        win.Apply();
        for (TSimSwitch* sw : {&first, &second}) {
            EXPECT_EQ(Qos(*sw).qos2Mode, 4);
            const auto* set = sw->LastRequest(Vesk::kCmdQos2Set);
            ASSERT_NE(set, nullptr);
            EXPECT_EQ(std::vector<Vesk::u8>(set->Payload(), set->Payload() + set->PayloadSize()),
                      std::vector<Vesk::u8>({4, 0, 0, 0}));
        }
        EXPECT_EQ(win.Find<QComboBox>("m_Mode")->currentText(), kModes[4]);
    }
}

TEST(QosModePage, UnreadModeShowsDisable)
{
    TQosWindow win;
    TSimSwitch& sw = win.AddSwitch(4);
    Qos(sw).qos2Mode = 2;
    sw.ForceStatus(Vesk::kCmdQos2Get, 1);
    ASSERT_TRUE(win.OpenPage(kModePage)) << win.Error();
    EXPECT_EQ(win.Find<QComboBox>("m_Mode")->currentText(), kModes[0]);
    EXPECT_EQ(win.w.services.boxes, std::vector<QString>{"Retrieve device info failed!"});
    EXPECT_FALSE(win.Find<QPushButton>("m_Apply")->isEnabled());
}

QStringList Cos3Texts(const TQosWindow& win)
{
    QStringList texts;
    for (int priority = 0; priority < 8; ++priority)
        texts << win.Find<QComboBox>(QString("m_Priority%1").arg(priority).toLatin1().constData())->currentText();
    return texts;
}

TEST(QosCos3Page, ShowsTheEightQueuesAndSendsTheMapAlone)
{
    TQosWindow win;
    TSimSwitch& first = win.AddSwitch(3);
    TSimSwitch& second = win.AddSwitch(3);
    Qos(first).cosMap = {3, 3, 2, 2, 1, 1, 0, 0};
    ASSERT_TRUE(win.OpenPage(kCos3Page)) << win.Error();
    EXPECT_EQ(win.Page()->objectName(), "TModuleQos3Cos");
    EXPECT_EQ(Cos3Texts(win), QStringList({"High", "High", "Middle", "Middle", "Low", "Low", "Lowest", "Lowest"}));
    for (int priority = 0; priority < 8; ++priority) {
        const QByteArray label = QString("m_Label1%1").arg(priority).toLatin1();
        EXPECT_EQ(win.Find<QLabel>(label.constData())->text(), QString("%1.").arg(priority));
    }

    win.Choose("m_Priority0", 0);
    win.Choose("m_Priority7", 3);
    win.Apply();
    const std::array<Vesk::u8, 8> wanted = {0, 3, 2, 2, 1, 1, 0, 3};
    for (TSimSwitch* sw : {&first, &second}) {
        EXPECT_EQ(Qos(*sw).cosMap, wanted);
        const auto* set = sw->LastRequest(Vesk::kCmdQosCosSet);
        ASSERT_NE(set, nullptr);
        EXPECT_EQ(set->PayloadSize(), 8u) << "no per-port part";
    }
    EXPECT_EQ(Cos3Texts(win), QStringList({"Lowest", "High", "Middle", "Middle", "Low", "Low", "Lowest", "High"}));
    EXPECT_TRUE(win.w.services.boxes.empty());
}

// A map the switch did not give: every combo box at "Lowest" and one
// message.
TEST(QosCos3Page, ReportsAMapItCouldNotRead)
{
    TQosWindow win;
    TSimSwitch& sw = win.AddSwitch(3);
    Qos(sw).cosMap.fill(2);
    sw.ForceStatus(Vesk::kCmdQosCosGet, 1);
    ASSERT_TRUE(win.OpenPage(kCos3Page)) << win.Error();
    EXPECT_EQ(Cos3Texts(win), QStringList(8, "Lowest"));
    EXPECT_EQ(win.w.services.boxes, std::vector<QString>{"Retrieve device info failed!"});
    EXPECT_FALSE(win.Find<QPushButton>("m_Apply")->isEnabled());
}

// Asking for the map clears it until the answer is in. A page event while
// the target's answer is still out (here a Discovery deleting the first of
// two selected switches, which makes the second the target) is no failure
// to report.
TEST(QosCos3Page, AMapStillAskedForIsNoFailure)
{
    TQosWindow win;
    TSimSwitch& first = win.AddSwitch(3);
    TSimSwitch& second = win.AddSwitch(3);
    ASSERT_TRUE(win.OpenPage(kCos3Page)) << win.Error();
    ASSERT_TRUE(win.w.services.boxes.empty());

    second.HoldReplies(1, Vesk::kCmdQosCosGet);
    win.w.Window()->findChild<QAction*>("acRefresh")->trigger();
    ASSERT_TRUE(win.Settle());
    ASSERT_EQ(second.HeldCount(), 1u);
    win.Discovery();
    EXPECT_TRUE(win.w.services.boxes.empty()) << win.w.services.boxes.front().toStdString();
    (void)first;
}

} // namespace
} // namespace QosTest
