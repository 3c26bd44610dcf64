// Auto Provision and the switch-wide options (storm filter, MAC aging, jumbo
// frames) against simulated switches in the main window.
#include "tests/unit/systempages/SystemPagesWindow.h"

#include "tests/sim/SimBasics.h"

#include "protocol/VeskAddress.h"
#include "protocol/features/VeskAdvConBSF.h"
#include "protocol/features/VeskAgingTime.h"
#include "protocol/features/VeskBasicsAutoProvision.h"
#include "protocol/features/VeskJumboFrame.h"
#include "tests/fixtures/Ipv4.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace SystemPagesTest {
namespace {

using VeskSim::TSimOptionsState;
using VeskSim::TSimProvisionState;

// The Auto Provision page sits in the Basics tree. The three option pages sit under
// System/Advanced Configuration.
const QString kProvision = "Basics/Auto Provision";
const QString kStorm = "System/Advanced Configuration/Broadcast Storm Filter";
const QString kAging = "System/Advanced Configuration/Aging Time";
const QString kJumbo = "System/Advanced Configuration/Jumbo Frame";

using VeskTest::Ip;

// A fixture that only gives the Auto Provision tests their own suite name.
class AutoProvision : public SystemPages {};

TEST_F(AutoProvision, ShowsTheFirstSelectedSwitchAndSendsWhatItShowsToEveryOne)
{
    TSimSwitch& a = AddSwitch(0);
    TSimSwitch& b = AddSwitch(0);
    // a has only configuration provisioning on. Its firmware server is set, but firmware
    // provisioning stays off.
    auto& p = a.State<TSimProvisionState>();
    p.configuration = true;
    p.configurationServer = Ip("10.6.0.1");
    p.configurationFile = "switch.cfg";
    p.firmwareServer = Ip("10.6.0.2");
    p.firmwareFile = "image.bin";
    ASSERT_TRUE(Show({&a, &b}, kProvision)) << w.Error();
    EXPECT_TRUE(Get<QCheckBox>("m_Config")->isChecked());
    EXPECT_EQ(Get<QLineEdit>("m_ConfigIp")->text(), "10.6.0.1");
    EXPECT_EQ(Get<QLineEdit>("m_ConfigFile")->text(), "switch.cfg");
    EXPECT_FALSE(Get<QCheckBox>("m_Firmware")->isChecked());
    EXPECT_EQ(Get<QLineEdit>("m_FirmwareIp")->text(), "10.6.0.2");
    // The firmware address shows the read value even while its source is unchecked, but its edit
    // is disabled.
    EXPECT_FALSE(Get<QLineEdit>("m_FirmwareIp")->isEnabled());

    // Checking firmware enables its edits, so the file name can be typed.
    Click("m_Firmware");
    Type("m_FirmwareFile", "image-2.bin");
    const QString longName(256, QChar('f'));
    // 258 characters are typed. The check below expects the first 256 to be kept.
    Type("m_ConfigFile", longName + "gh");
    EXPECT_EQ(Get<QLineEdit>("m_ConfigFile")->text(), longName) << "typing stops at the field's width";
    // The reads of a made so far; the check after Apply compares against this count to prove the
    // page read again.
    const std::size_t reads = a.RequestCount(Vesk::kCmdBasicsAutoProvisionGet);
    Click("m_Apply");
    // Both get what the page shows, the values the operator left alone too.
    for (TSimSwitch* sw : {&a, &b}) {
        const TSimProvisionState& s = sw->State<TSimProvisionState>();
        EXPECT_TRUE(s.configuration);
        EXPECT_EQ(s.configurationServer, Ip("10.6.0.1"));
        // b gets a's configuration file too, although only a held it: Apply sends everything the
        // page shows.
        EXPECT_EQ(s.configurationFile, longName.toStdString());
        EXPECT_TRUE(s.firmware);
        EXPECT_EQ(s.firmwareServer, Ip("10.6.0.2"));
        EXPECT_EQ(s.firmwareFile, "image-2.bin");
    }
    EXPECT_GT(a.RequestCount(Vesk::kCmdBasicsAutoProvisionGet), reads);
}

TEST_F(AutoProvision, ApplyWaitsForAServerAndAFileOfEveryCheckedSource)
{
    TSimSwitch& sw = AddSwitch(0);
    ASSERT_TRUE(Show({&sw}, kProvision)) << w.Error();
    // Each case gives the state of both checkboxes, the texts to type for each checked source, and
    // whether Apply should then be on.
    struct TCase {
        bool config;
        const char *configIp, *configFile;
        bool firmware;
        const char *firmwareIp, *firmwareFile;
        bool enabled;
    };
    const TCase cases[] = {
        {false, "", "", false, "", "", true},
        {true, "10.0.0.9", "a.cfg", false, "", "", true},
        {true, "0.0.0.0", "a.cfg", false, "", "", false},
        {true, "10.0.0.9", "", false, "", "", false},
        {true, "server", "a.cfg", false, "", "", false},
        {false, "", "", true, "10.0.0.9", "b.bin", true},
        {false, "", "", true, "127.0.0.1", "b.bin", false},
        {true, "10.0.0.9", "a.cfg", true, "10.0.0.9", "", false},
        {true, "10.0.0.9", "a.cfg", true, "10.0.0.8", "b.bin", true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.config << c.configIp << "/" << c.configFile << " " << c.firmware
                                        << c.firmwareIp << "/" << c.firmwareFile);
        // Click toggles, so each box is clicked only when it differs from the case.
        for (const auto& [name, on] : {std::pair{"m_Config", c.config}, std::pair{"m_Firmware", c.firmware}})
            if (Get<QCheckBox>(name)->isChecked() != on)
                Click(name);
        // Only the edits of checked sources are typed into. The others keep the text of earlier
        // cases.
        if (c.config) {
            Type("m_ConfigIp", c.configIp);
            Type("m_ConfigFile", c.configFile);
        }
        if (c.firmware) {
            Type("m_FirmwareIp", c.firmwareIp);
            Type("m_FirmwareFile", c.firmwareFile);
        }
        EXPECT_EQ(Get<QPushButton>("m_Apply")->isEnabled(), c.enabled);
    }
}

TEST_F(AutoProvision, UnreadSettingsShowBothSourcesOffAndEmptyAndSendNothing)
{
    TSimSwitch& sw = AddSwitch(0);
    sw.State<TSimProvisionState>().configuration = true;
    sw.State<TSimProvisionState>().configurationFile = "x.cfg";
    // The first read already fails, so the switch's own settings never reach the page.
    sw.ForceStatus(Vesk::kCmdBasicsAutoProvisionGet, 0x0100, 100);
    ASSERT_TRUE(Show({&sw}, kProvision)) << w.Error();
    EXPECT_FALSE(Get<QCheckBox>("m_Config")->isChecked());
    for (const char* name : {"m_ConfigIp", "m_ConfigFile", "m_FirmwareIp", "m_FirmwareFile"})
        EXPECT_TRUE(Get<QLineEdit>(name)->text().isEmpty()) << name;
    EXPECT_FALSE(Get<QPushButton>("m_Apply")->isEnabled());
    sw.ClearFaults();
    // Even after the fault is cleared, checking a source leaves Apply off.
    Click("m_Firmware");
    EXPECT_FALSE(Get<QPushButton>("m_Apply")->isEnabled()) << "the page's own checks do not turn it on";
}

// A fixture that only gives the switch-wide option tests their own suite name.
class SwitchOptions : public SystemPages {};

TEST_F(SwitchOptions, TheStormFilterAsShownGoesToEverySelectedSwitch)
{
    TSimSwitch& a = AddSwitch(4);
    TSimSwitch& b = AddSwitch(4);
    auto& o = a.State<TSimOptionsState>();
    o.stormFilters[1] = 1;
    o.stormFilters[3] = 1;
    o.stormLevel = 2;
    ASSERT_TRUE(Show({&a, &b}, kStorm)) << w.Error();
    const char* checks[] = {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4"};
    // CheckBoxN mirrors stormFilters[N - 1], so boxes 2 and 4 start checked.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Get<QCheckBox>(checks[i])->isChecked(), o.stormFilters[i] != 0) << checks[i];
    EXPECT_EQ(Get<QComboBox>("m_Enable")->currentText(), "Up to 1/8 of ingress rate");
    Click("CheckBox1");
    // The filters go from {0, 1, 0, 1} to {1, 1, 0, 0}, and box 2, left alone, is still sent as
    // on.
    Click("CheckBox4");
    // Combo index 3 reaches the switch as level 3 (see the check below).
    Choose("m_Enable", 3);
    Click("m_Apply");
    // Every box as shown goes to both, the ones left alone too.
    for (TSimSwitch* sw : {&a, &b}) {
        const TSimOptionsState& s = sw->State<TSimOptionsState>();
        EXPECT_EQ(std::vector<Vesk::u8>(s.stormFilters, s.stormFilters + 4), (std::vector<Vesk::u8>{1, 1, 0, 0}));
        EXPECT_EQ(s.stormLevel, 3);
    }
}

TEST_F(SwitchOptions, AgingAndJumboFramesRoundTripToEverySelectedSwitch)
{
    TSimSwitch& a = AddSwitch(1);
    TSimSwitch& b = AddSwitch(1);
    a.State<TSimOptionsState>().agingTime = 3;
    a.State<TSimOptionsState>().agingFlush = 1;
    a.State<TSimOptionsState>().jumboFrames = true;
    ASSERT_TRUE(Show({&a, &b}, kAging)) << w.Error();
    // a's aging value 3 shows as "600 sec", and its flush flag 1 shows as "Enable".
    EXPECT_EQ(Get<QComboBox>("m_Enable")->currentText(), "600 sec");
    EXPECT_EQ(Get<QComboBox>("ComboBox1")->currentText(), "Enable");
    Choose("m_Enable", 1);
    Choose("ComboBox1", 0);
    Click("m_Apply");
    for (TSimSwitch* sw : {&a, &b}) {
        EXPECT_EQ(sw->State<TSimOptionsState>().agingTime, 1);
        EXPECT_EQ(sw->State<TSimOptionsState>().agingFlush, 0);
    }

    // Same two switches, but now the jumbo page, which starts from a's frames on.
    ASSERT_TRUE(w.OpenPage(kJumbo)) << w.Error();
    EXPECT_TRUE(Get<QCheckBox>("CheckBox1")->isChecked());
    Click("CheckBox1");
    Click("m_Apply");
    EXPECT_FALSE(a.State<TSimOptionsState>().jumboFrames);
    EXPECT_FALSE(b.State<TSimOptionsState>().jumboFrames);
    // Checking the box again and applying turns frames back on in both switches.
    Click("CheckBox1");
    Click("m_Apply");
    EXPECT_TRUE(b.State<TSimOptionsState>().jumboFrames);
    // The box stays checked after the fresh read that follows Apply.
    EXPECT_TRUE(Get<QCheckBox>("CheckBox1")->isChecked()) << "the fresh read";
}

// A level or aging value without an item selects none, and Apply gives the
// switch back what it reported.
TEST_F(SwitchOptions, AValueOutOfTheListSelectsNothingAndIsKept)
{
    TSimSwitch& sw = AddSwitch(1);
    // Neither value has an item in its page's list.
    sw.State<TSimOptionsState>().stormLevel = 7;
    sw.State<TSimOptionsState>().agingTime = 9;
    ASSERT_TRUE(Show({&sw}, kStorm)) << w.Error();
    EXPECT_EQ(Get<QComboBox>("m_Enable")->currentIndex(), -1);
    // Only a filter box changes. Level 7 goes back to the switch unchanged, next to the new
    // filter.
    Click("CheckBox3");
    Click("m_Apply");
    EXPECT_EQ(sw.State<TSimOptionsState>().stormLevel, 7);
    EXPECT_EQ(sw.State<TSimOptionsState>().stormFilters[2], 1);

    ASSERT_TRUE(w.OpenPage(kAging)) << w.Error();
    EXPECT_EQ(Get<QComboBox>("m_Enable")->currentIndex(), -1);
    // With no item chosen, Apply sends the reported 9 back.
    Click("m_Apply");
    EXPECT_EQ(sw.State<TSimOptionsState>().agingTime, 9);
}

// After a switch whose settings were read, one whose read fails shows the
// pages' fallback, never the first one's settings, and gets nothing.
TEST_F(SwitchOptions, AFailedReadAfterAnotherSwitchShowsTheFallbackAndSendsNothing)
{
    struct TCase {
        // A reference to the page constants, which live as long as the program, so the cases do
        // not copy the paths.
        const QString& path;
        Vesk::u16 get;
        Vesk::u16 set;
        const char* focus; // where Return is pressed
    };
    const TCase cases[] = {{kStorm, Vesk::kCmdAdvConBSFGet, Vesk::kCmdAdvConBSFSet, "CheckBox1"},
                           {kAging, Vesk::kCmdAgingTimeGet, Vesk::kCmdAgingTimeSet, "m_Enable"},
                           {kJumbo, Vesk::kCmdJumboFrameGet, Vesk::kCmdJumboFrameSet, "CheckBox1"}};
    TSimSwitch& a = AddSwitch(1);
    TSimSwitch& b = AddSwitch(1);
    auto& o = a.State<TSimOptionsState>();
    // a has everything on, so anything left from it on the page would show up in the checks below.
    std::fill(o.stormFilters, o.stormFilters + 4, Vesk::u8(1));
    o.stormLevel = 3;
    o.agingTime = 3;
    o.agingFlush = 1;
    o.jumboFrames = true;
    // b comes first, so b is the switch the page sends to.
    ASSERT_TRUE(Show({&b, &a}, kStorm)) << w.Error();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // b's read fails for this page's command only.
        b.ForceStatus(c.get, 0x0100, 100);
        // Show a first, so the page holds a's settings before b's read fails.
        ASSERT_TRUE(w.SelectDevice(a) && w.OpenPage(c.path)) << w.Error();
        ASSERT_TRUE(Get<QPushButton>("m_Apply")->isEnabled());
        ASSERT_TRUE(w.SelectDevice(b) && w.Settle()) << w.Error();
        // The fallback: every box unchecked and every list on its first item.
        for (QCheckBox* box : w.ShownPage()->findChildren<QCheckBox*>())
            EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
        for (QComboBox* list : w.ShownPage()->findChildren<QComboBox*>())
            EXPECT_EQ(list->currentIndex(), 0) << list->objectName().toStdString();
        EXPECT_FALSE(Get<QPushButton>("m_Apply")->isEnabled());
        // Return is pressed in each page's own input, as a second way to send.
        PressReturn(c.focus);
        EXPECT_EQ(b.LastRequest(c.set), nullptr);
        // Clear b's fault so that the next case starts with only its own command failing.
        b.ClearFaults();
    }
}

} // namespace
} // namespace SystemPagesTest
