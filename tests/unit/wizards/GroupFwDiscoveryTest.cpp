// The Group Firmware Update wizard in the main window, cut by a Discovery:
// the switches whose firmware had not been fully sent are named in one box
// after the Discovery; one whose upgrade was done is not.
#include "pages/common/SelectedSend.h"
#include "pages/wizards/WizardPages.h"

#include "protocol/VeskDevice.h"
#include "tests/sim/SimTransfers.h"
#include "tests/window/PageWindow.h"
#include "tests/window/RowSteps.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QMainWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using VeskSim::TSimSwitch;
using WindowTest::TPageWindow;

constexpr Vesk::u16 kUpgradeBlocks = 0x0100;

std::string Listed(const std::vector<QString>& boxes)
{
    std::string out;
    for (const QString& box : boxes)
        out += "\n  \"" + box.toStdString() + "\"";
    return out.empty() ? " none" : out;
}

class GroupFwDiscovery : public ::testing::Test {
protected:
    void Click(const char* name)
    {
        auto* button = TPageWindow::Find<QPushButton>(Wizard(), name);
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->isEnabled()) << name;
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_TRUE(w.Settle()) << w.Error();
    }

    // The wizard's page, as the main window shows it.
    QWidget* Wizard() const { return w.Window()->findChild<QWidget*>("TWizardGroupFwFrame"); }

    TPageWindow w;
};

// Three switches of one model get a two-block image; A and C take the
// first block and answer no more, B finishes. Discovery: A and C are named
// in one box, B is not, and the wizard lets the operator go.
TEST_F(GroupFwDiscovery, NamesTheSwitchesWhoseFirmwareWasNotFullySent)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString image = folder.filePath("image.bin");
    {
        const std::vector<Vesk::u8> bytes = VeskSim::MakeSimFile(VeskSim::kSimImageMagic, 2 * 512);
        QFile file(image);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size())),
                  static_cast<qint64>(bytes.size()));
    }
    w.wizards = MakeWizardPages;
    std::vector<TSimSwitch*> all;
    for (int i = 0; i < 3; ++i)
        all.push_back(&w.AddSwitch(TPageWindow::SampleModel(1)));
    ASSERT_TRUE(w.Open()) << w.Error();
    for (TSimSwitch* sw : all)
        ASSERT_TRUE(w.SelectDevice(*sw) && w.LogIn(*sw)) << w.Error();
    QString names[3];
    for (int i = 0; i < 3; ++i)
        names[i] = Pages::SwitchName(Vesk::FindDevice(all[static_cast<std::size_t>(i)]->Mac(), false));
    const QString root = w.DeviceTree()->topLevelItem(0)->text(0);
    ASSERT_TRUE(w.OpenNode(root + "/Wizards/Group Firmware Update")) << w.Error();
    ASSERT_TRUE(Wizard() && Wizard()->isVisible());

    // Step 1: every switch chosen by mouse, then the image.
    Click("m_Next");
    auto* toSelect = TPageWindow::Find<QAbstractItemView>(Wizard(), "m_Step1ToSelect");
    ASSERT_NE(toSelect, nullptr);
    QCoreApplication::processEvents();
    ASSERT_EQ(toSelect->model()->rowCount(), 3);
    WindowTest::ClickRow(toSelect, 0);
    WindowTest::ShiftClickRow(toSelect, 2);
    Click("m_Step1Select");
    Click("m_Next");
    w.services.openFile = image;
    Click("m_Step2Open");
    for (TSimSwitch* sw : {all[0], all[2]})
        sw->HoldReplies(1000, kUpgradeBlocks);
    Click("m_Next");
    ASSERT_TRUE(all[1]->State<VeskSim::TSimFirmwareState>().complete);
    ASSERT_FALSE(all[0]->State<VeskSim::TSimFirmwareState>().complete);
    w.services.boxes.clear();

    w.Window()->findChild<QAction*>("acDiscovery")->trigger();
    ASSERT_TRUE(w.Settle()) << w.Error();
    EXPECT_EQ(Listed(w.services.boxes),
              Listed({"Group Firmware Update: not finished on these switches:\n" + names[0] +
                      ": removed by Discovery before it finished; the firmware was not fully sent\n" + names[2] +
                      ": removed by Discovery before it finished; the firmware was not fully sent"}));
    auto* next = TPageWindow::Find<QPushButton>(Wizard(), "m_Next");
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->isEnabled()) << "the run has ended";
}

} // namespace
