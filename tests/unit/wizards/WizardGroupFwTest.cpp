// The wizard steps and the group firmware update: the device lists, one
// model only, the file length for the models that want it, and built-in or
// TFTP runs with each device's progress in the preview.
#include "tests/unit/wizards/WizardFixture.h"

#include "pages/common/OutcomeList.h"
#include "pages/wizards/WizardGroupFwFrame.h"

#include "tests/sim/SimTransfers.h"
#include "protocol/features/VeskBasicsSettings.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>

namespace PageTest {
namespace {

using Pages::TRowState;
using VeskSim::TSimFirmwareState;

// Column indexes shared by the step 1 lists and the step 2 preview, as passed to Column().
enum { kColModel, kColKernel, kColFirmware, kColMac, kColIp };

class GroupFwWizard : public WizardFixture {
protected:
    void SetUp() override
    {
        WizardFixture::SetUp();
        // Each test gets a new page, shown as the main window would show it and entered at its
        // introduction, step 0.
        Show(page = new TWizardGroupFwFrame(Context()));
    }
    // Files go in the fixture's temporary folder and are removed with it.
    QString WriteFile(const char* name, std::size_t size) { return WritePatternFile(dir.filePath(name), size); }
    void ChooseFile(const QString& path)
    {
        // The shell's open dialog answers with this path; an empty path acts as a cancelled dialog
        // and leaves the path box empty.
        shell.services.openFile = path;
        Click("m_Step2Open");
    }
    Pages::TOutcomeList* Preview() { return Find<Pages::TOutcomeList>(page, "m_Step2Preview"); }
    // Row states of the preview, top to bottom, in the same order as the chosen list.
    std::vector<TRowState> States()
    {
        std::vector<TRowState> out;
        for (int row = 0; row < Preview()->Rows(); ++row)
            out.push_back(Preview()->State(row));
        return out;
    }
    // Dereferences the lookup unchecked, so the device must be one made by Switches.
    VeskSim::TSimSwitch& Sim(TDevice* device) { return *net.FindByMac(device->GetMac()); }

    TWizardGroupFwFrame* page = nullptr;
    QTemporaryDir dir;
};

TEST_F(GroupFwWizard, StepsMoveTheChosenRowsInReverseAndKeepThemWhenGoingBack)
{
    auto sws = Switches(3);
    // Step 0 is the introduction: there is nothing to go back to, and no step 1 panel is shown.
    EXPECT_FALSE(On("m_Prev"));
    EXPECT_TRUE(On("m_Next"));
    EXPECT_FALSE(On("m_Step1Panel") && !Find<QWidget>(page, "m_Step1Panel")->isHidden());

    Click("m_Next");
    ASSERT_EQ(page->Step(), 1);
    EXPECT_TRUE(On("m_Prev"));
    EXPECT_FALSE(On("m_Next")) << "nothing chosen yet";
    EXPECT_TRUE(On("m_Step1SelectAll"));
    EXPECT_FALSE(On("m_Step1Select"));
    EXPECT_FALSE(On("m_Step1Unselect"));
    EXPECT_FALSE(On("m_Step1UnselectAll"));

    // Rows 0..2 move in one go and land reversed (sws[2] first); they stay selected in the chosen
    // list, so they can be sent back at once.
    SelectRows("m_Step1ToSelect", {0, 1, 2});
    EXPECT_TRUE(On("m_Step1Select"));
    Click("m_Step1Select");
    EXPECT_EQ(Column("m_Step1Selected", kColMac), MacTexts({sws[2], sws[1], sws[0]}));
    EXPECT_EQ(List("m_Step1Selected")->SelectedRows().size(), 3u);
    EXPECT_EQ(List("m_Step1ToSelect")->Rows(), 0);
    EXPECT_TRUE(On("m_Step1Unselect"));
    EXPECT_TRUE(On("m_Step1UnselectAll"));
    EXPECT_FALSE(On("m_Step1SelectAll"));
    EXPECT_TRUE(On("m_Next"));

    // Row 0 of the chosen list is sws[2], so only it goes back.
    SelectRows("m_Step1Selected", {0});
    Click("m_Step1Unselect");
    EXPECT_EQ(Column("m_Step1ToSelect", kColMac), MacTexts({sws[2]}));
    EXPECT_EQ(Column("m_Step1Selected", kColMac), MacTexts({sws[1], sws[0]}));

    Click("m_Next");
    ASSERT_EQ(page->Step(), 2);
    EXPECT_EQ(Find<QPushButton>(page, "m_Next")->text(), "&Upgrade");
    EXPECT_FALSE(On("m_Next")) << "no file chosen";
    // The preview copies the chosen list in its order, with every row not yet started.
    EXPECT_EQ(Column("m_Step2Preview", kColMac), MacTexts({sws[1], sws[0]}));
    EXPECT_EQ(States(), std::vector<TRowState>(2, TRowState::NotStarted));

    Click("m_Prev");
    ASSERT_EQ(page->Step(), 1);
    EXPECT_EQ(Find<QPushButton>(page, "m_Next")->text(), "&Next");
    EXPECT_TRUE(On("m_Next"));
    EXPECT_EQ(Column("m_Step1Selected", kColMac), MacTexts({sws[1], sws[0]}));
    EXPECT_EQ(Column("m_Step1ToSelect", kColMac), MacTexts({sws[2]}));

    // Going back to the introduction drops the choice, so step 1 lists all three as choosable
    // again.
    Click("m_Prev");
    EXPECT_EQ(page->Step(), 0);
    EXPECT_FALSE(On("m_Prev"));
    EXPECT_TRUE(On("m_Next"));
    Click("m_Next");
    EXPECT_EQ(List("m_Step1Selected")->Rows(), 0) << "step 1 starts afresh";
    EXPECT_EQ(List("m_Step1ToSelect")->Rows(), 3);
}

TEST_F(GroupFwWizard, StepOneListsLoggedInDevicesWithTheirVersions)
{
    auto in = Switches(2);
    auto out = Switches(1, 0, false);
    // Only in[0] has its settings read, so only it shows the simulated versions, while in[1] shows
    // Invalid.
    Run(new Vesk::TSessionBasicsSettingsGet, in[0]);
    Click("m_Next");
    EXPECT_EQ(Column("m_Step1ToSelect", kColMac), MacTexts({in[0], in[1]}));
    EXPECT_EQ(Column("m_Step1ToSelect", kColKernel), (QStringList{"v1.03", "Invalid"}));
    EXPECT_EQ(Column("m_Step1ToSelect", kColFirmware), (QStringList{"v2.16", "Invalid"}));
    EXPECT_EQ(Column("m_Step1ToSelect", kColIp), (QStringList{"10.1.0.1", "10.1.0.2"}));
}

TEST_F(GroupFwWizard, DevicesOfAnotherModelAreRefused)
{
    // a[0] and a[1] share one model and b[0] has another, so rows 0 and 2 mix models.
    auto a = Switches(2);
    auto b = Switches(1);
    Click("m_Next");
    SelectRows("m_Step1ToSelect", {0, 2});
    Click("m_Step1Select");
    EXPECT_EQ(shell.services.boxes, std::vector<QString>{"You cannot select devices of different model!"});
    EXPECT_EQ(List("m_Step1Selected")->Rows(), 0) << "nothing moves";

    // After a[0] moves, row 1 is b[0]; with the chosen list's selection cleared, its model still
    // refuses b[0], giving a second box.
    SelectRows("m_Step1ToSelect", {0});
    Click("m_Step1Select");
    List("m_Step1Selected")->clearSelection();
    SelectRows("m_Step1ToSelect", {1});
    Click("m_Step1Select");
    EXPECT_EQ(shell.services.boxes.size(), 2u) << "the chosen list's model counts without a selection there";
    EXPECT_EQ(Column("m_Step1Selected", kColMac), MacTexts({a[0]}));

    SelectRows("m_Step1ToSelect", {0});
    Click("m_Step1Select");
    // A later move adds below the rows already chosen.
    EXPECT_EQ(Column("m_Step1Selected", kColMac), MacTexts({a[0], a[1]}));
    EXPECT_EQ(Column("m_Step1ToSelect", kColMac), MacTexts({b[0]}));
}

TEST_F(GroupFwWizard, FileLengthGoesOnlyToModelsThatWantItAndAgainForAnotherFile)
{
    // Page-set type 2 marks the model that wants the file length; the wanting switches are rows 0
    // and 1.
    auto wanting = Switches(2, 2);
    auto plain = Switches(1, 0);
    ChooseAndEnterSettings({0, 1});
    shell.services.openFile.clear();
    Click("m_Step2Open");
    EXPECT_TRUE(Find<QLineEdit>(page, "m_Step2Path")->text().isEmpty()) << "cancelled";
    EXPECT_FALSE(On("m_Next"));

    // Each chosen file sends its length to the chosen switches, 1000 then 3000, so each gets two
    // requests and ends holding 3000.
    ChooseFile(WriteFile("a.bin", 1000));
    EXPECT_TRUE(On("m_Next"));
    Pump();
    ChooseFile(WriteFile("b.bin", 3000));
    Pump();
    for (TDevice* d : wanting) {
        EXPECT_EQ(Sim(d).RequestCount(0x0120), 2u);
        EXPECT_EQ(Sim(d).State<VeskSim::TSimFileLengthState>().length, 3000u);
    }

    // With only the plain switch chosen, another file sends it no length request.
    Click("m_Prev");
    Click("m_Step1UnselectAll");
    SelectRows("m_Step1ToSelect", {2});
    Click("m_Step1Select");
    Click("m_Next");
    ChooseFile(WriteFile("c.bin", 500));
    Pump();
    EXPECT_EQ(Sim(plain[0]).RequestCount(0x0120), 0u);
}

TEST_F(GroupFwWizard, BuiltInUpgradeShowsEachDeviceAndOneFailing)
{
    auto sws = Switches(3);
    // 1300 bytes make three blocks (512 + 512 + 276), and sws[1] answers block 1 with code 4.
    for (TDevice* d : sws)
        Sim(d).State<TSimFirmwareState>().length = 1300;
    Sim(sws[1]).State<TSimFirmwareState>().failAtBlock = 1;
    Sim(sws[1]).State<TSimFirmwareState>().failCode = 4;
    ChooseAndEnterSettings({0, 1, 2});
    ChooseFile(WriteFile("fw.bin", 1300));
    ASSERT_TRUE(On("m_Next"));

    // While the run lasts, every row waits, the controls are off and the page refuses to be left.
    Click("m_Next");
    EXPECT_EQ(States(), std::vector<TRowState>(3, TRowState::Waiting));
    EXPECT_TRUE(page->RunInProgress());
    EXPECT_FALSE(On("m_Prev"));
    EXPECT_FALSE(On("m_Next"));
    EXPECT_FALSE(On("m_Step2SettingsPanel"));
    EXPECT_FALSE(page->Deactivate(false)) << "the page is kept during the run";

    Pump();
    // The preview holds the chosen list's order: the devices in reverse.
    EXPECT_EQ(States(), (std::vector<TRowState>{TRowState::Done, TRowState::Failed, TRowState::Done}));
    // sws[1] failed, and the other two took the whole image.
    for (TDevice* d : {sws[0], sws[2]})
        EXPECT_TRUE(Sim(d).State<TSimFirmwareState>().complete);
    EXPECT_FALSE(page->RunInProgress());
    EXPECT_TRUE(On("m_Next"));
    EXPECT_EQ(Find<QPushButton>(page, "m_Next")->text(), "&Upgrade");
    EXPECT_TRUE(On("m_Step2SettingsPanel"));

    // Leaving after the run resets the wizard to the introduction.
    EXPECT_TRUE(page->Deactivate(false));
    EXPECT_EQ(page->Step(), 0) << "the next visit starts with the introduction";
}

TEST_F(GroupFwWizard, TftpNeedsAServerAndANameAndARunEndsWithDoneAndTimedOut)
{
    auto sws = Switches(2);
    ChooseAndEnterSettings({0, 1});
    // Remote mode moves the input from the local file to a server and a file name.
    Find<QRadioButton>(page, "m_Step2Remote")->click();
    EXPECT_FALSE(On("m_Step2Path"));
    EXPECT_FALSE(On("m_Step2Open"));
    EXPECT_TRUE(On("m_Step2Server"));
    EXPECT_TRUE(On("m_Step2Filename"));
    auto* server = Find<QLineEdit>(page, "m_Step2Server");
    auto* name = Find<QLineEdit>(page, "m_Step2Filename");
    struct TCase {
        const char* server;
        const char* file;
        bool ready;
    };
    // Loopback, any and broadcast addresses are refused as servers, and an empty name is refused
    // too.
    const TCase cases[] = {
        {"127.0.0.1", "fw.bin", false}, {"0.0.0.0", "fw.bin", false}, {"255.255.255.255", "fw.bin", false},
        {"10.1.0.200", "", false},
        // 17 characters but 34 bytes: more than the request's 32.
        {"10.1.0.200", "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9"
                       "\u00e9\u00e9\u00e9\u00e9\u00e9", false},
        {"10.1.0.200", "fw.bin", true},
    };
    for (const TCase& c : cases) {
        server->setText(c.server);
        name->setText(QString::fromUtf8(c.file));
        EXPECT_EQ(On("m_Next"), c.ready) << c.server << " " << c.file;
    }

    // sws[0] gets no answer to that command, so its row waits while sws[1] finishes; sws[1] is row
    // 0 because the chosen list is reversed.
    Sim(sws[0]).DropReplies(VeskSim::kForever, 0x010B);
    Click("m_Next");
    Pump();
    EXPECT_EQ(States(), (std::vector<TRowState>{TRowState::Done, TRowState::Waiting}));
    const auto& request = Sim(sws[1]).State<VeskSim::TSimTftpState>();
    EXPECT_EQ(request.server, Vesk::StringToIp("10.1.0.200"));
    // Port 69 is the standard TFTP port.
    EXPECT_EQ(request.port, 69);
    EXPECT_EQ(request.file, "fw.bin");
    EXPECT_TRUE(page->RunInProgress());

    // After 60000 ms the silent switch times out and the run ends, turning both buttons back on.
    callback.Advance(60000);
    EXPECT_EQ(States(), (std::vector<TRowState>{TRowState::Done, TRowState::TimedOut}));
    EXPECT_FALSE(page->RunInProgress());
    EXPECT_TRUE(On("m_Prev"));
    EXPECT_TRUE(On("m_Next"));
}

TEST_F(GroupFwWizard, DevicesDeletedDuringARunNoLongerKeepThePage)
{
    auto sws = Switches(2);
    // Neither switch answers, so without the deletion the run could end only by timeout.
    for (TDevice* d : sws)
        Sim(d).DropReplies(VeskSim::kForever, 0x010B);
    ChooseAndEnterSettings({0, 1});
    Find<QRadioButton>(page, "m_Step2Remote")->click();
    Find<QLineEdit>(page, "m_Step2Server")->setText("10.1.0.200");
    Find<QLineEdit>(page, "m_Step2Filename")->setText("fw.bin");
    Click("m_Next");
    ASSERT_TRUE(page->RunInProgress());
    EXPECT_FALSE(page->Deactivate(false));

    // Deleting the devices and telling the page its nodes are gone marks every row failed and ends
    // the run at once.
    Vesk::DeleteAllDevices();
    page->Notify(nullptr, kPageNodeRemoved, 0);
    EXPECT_FALSE(page->RunInProgress());
    EXPECT_EQ(States(), std::vector<TRowState>(2, TRowState::Failed));
    EXPECT_TRUE(page->Deactivate(false));
    // Leaving the page already reset the step, and the later expiry leaves it at 0.
    callback.Advance(60000);
    EXPECT_EQ(page->Step(), 0);
}

} // namespace
} // namespace PageTest
