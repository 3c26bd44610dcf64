// Save Device and Load Device through the main window's actions, and the
// filter dialog's Save and Load: loaded devices take the discovery path,
// a bad file changes nothing.
#include "tests/fixtures/Controls.h"
#include "tests/unit/shell/ShellHarness.h"

#include "app/status/StatusFrame.h"

#include "protocol/VeskCommands.h"

#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace ShellTest {
namespace {

class ConfigFileShellTest : public TShellTest {
protected:
    void SetUp() override
    {
        TShellTest::SetUp();
        AddModel("M1");
        AddModel("M2");
        localSubnets = {{Ip("192.168.1.20"), Ip("255.255.255.0")}};
        CreateForm();
        // Settings() reaches through the form's filter dialog, so it can only be used once
        // CreateForm has run.
        Settings().unicast = {{Ip("10.0.0.200"), 0xFFFFFFFFu}};
        Action("acDiscovery")->trigger(); // installs the Find hook
        // Stops the test before any path under the temporary directory is handed out.
        ASSERT_TRUE(dir.isValid());
    }
    Filter::TFilterSettings& Settings() { return FilterDialog()->Core()->Settings(); }
    // Writes the bytes under the temporary directory. A failed open is reported, but the path is
    // still returned, so the load that follows fails as well.
    QString Write(const char* name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // openName is what the file dialog answers, and an empty name stands for a cancelled dialog.
    // The wait, at most 5000 ms, lets the traffic the load starts settle before the checks run.
    void LoadDevices(const QString& path)
    {
        services.openName = path;
        Action("acLoadConfig")->trigger();
        ASSERT_TRUE(form->WaitReceiveIdle(5000));
    }
    QTemporaryDir dir;
};

TEST_F(ConfigFileShellTest, SavedDevicesComeBackThroughTheFindHookWithoutDuplicates)
{
    Discovered(1, "M1", Ip("10.0.0.1"));
    Discovered(2, "M2", Ip("10.0.0.2"));
    Discovered(3, "UNKNOWN", Ip("10.0.0.3")); // no tree node: not saved
    services.saveName = dir.filePath("devices.xml");
    Action("acSaveConfig")->trigger();

    Action("acDiscovery")->trigger(); // every device goes
    ASSERT_TRUE(Vesk::GetDeviceMap().empty());
    // Clears the log so that CommandsTo sees only what the load sent.
    transport.sent.clear();
    LoadDevices(services.saveName);
    EXPECT_EQ(Vesk::GetDeviceMap().size(), 2u);
    // Macs 1 and 2 become 00:00:00:00:00:01 and :02 through MacOf, as in the device tree tests.
    for (auto [mac, model, ip] : {std::tuple{1, "M1", "10.0.0.1"}, {2, "M2", "10.0.0.2"}}) {
        Vesk::TDevice* d = Vesk::FindDevice(VeskTest::MacOf(static_cast<Vesk::u64>(mac)), false);
        ASSERT_NE(d, nullptr) << model;
        EXPECT_EQ(d->GetTypeName(), model);
        EXPECT_EQ(d->GetIp(), Ip(ip));
        EXPECT_NE(DeviceNode(d), nullptr);
        const std::vector<u16> sent = transport.CommandsTo(Ip(ip));
        EXPECT_NE(std::find(sent.begin(), sent.end(), u16(0x0104)), sent.end()) << "the settings chain starts";
    }
    EXPECT_EQ(DevicesNode()->text(0), "Devices (2)");
    EXPECT_EQ(StatusMonitor()->List()->Count(), 2);

    // Loading again overwrites what is known and adds nothing.
    Vesk::FindDevice(VeskTest::MacOf(1), false)->SetIp(Ip("10.0.0.77"));
    LoadDevices(services.saveName);
    EXPECT_EQ(Vesk::FindDevice(VeskTest::MacOf(1), false)->GetIp(), Ip("10.0.0.1"));
    EXPECT_EQ(DevicesNode()->text(0), "Devices (2)");
    EXPECT_EQ(StatusMonitor()->List()->Count(), 2);
}

// The directory "missing" is never made, so writing Config.xml under it fails.
TEST_F(ConfigFileShellTest, SaveThatCannotWriteSaysSo)
{
    Discovered(1, "M1", Ip("10.0.0.1"));
    services.saveName = dir.filePath("missing/Config.xml");
    // Both save paths are tried: the main window's action and the filter dialog's BitBtn1.
    const std::function<void()> saves[] = {[&] { Action("acSaveConfig")->trigger(); },
                                           [&] { Control<QPushButton>(FilterDialog(), "BitBtn1")->click(); }};
    for (const auto& save : saves) {
        // Queues the OK answer that the error box takes.
        services.answers.push_back(kBoxOk);
        save();
        ASSERT_FALSE(services.boxes.empty());
        EXPECT_TRUE(services.boxes.back().text.startsWith("Cannot write " + services.saveName + ": "))
            << services.boxes.back().text.toStdString();
        services.boxes.clear();
    }
    // Neither failed save leaves a file behind.
    EXPECT_FALSE(QFile::exists(services.saveName));
}

TEST_F(ConfigFileShellTest, FileThatDoesNotLoadChangesNothing)
{
    Discovered(1, "M1", Ip("10.0.0.1"));
    const struct {
        const char* name;
        QString path;
    } cases[] = {
        {"missing", dir.filePath("none.xml")},
        {"not well-formed", Write("broken.xml", "<Config><Devices><Device MacAddr=\"02:00:00:00:00:09\" Type=\"1\"")},
        {"entities", Write("dtd.xml", "<!DOCTYPE c [<!ENTITY a \"x\">]><Config><Devices/></Config>")},
    };
    // Each case must give the same message and leave the single discovered device in place.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        services.answers.push_back(kBoxOk);
        LoadDevices(c.path);
        ASSERT_FALSE(services.boxes.empty());
        EXPECT_EQ(services.boxes.back().text, "Failed to load config");
        EXPECT_EQ(Vesk::GetDeviceMap().size(), 1u);
    }
    // Cancelled: no box, nothing queued.
    services.boxes.clear();
    // An empty name, as from a cancelled dialog, shows no box.
    LoadDevices(QString());
    EXPECT_TRUE(services.boxes.empty());
}

// A file loads whole or not at all: one bad entry anywhere is reported and
// adds no device, nor changes a known one.
TEST_F(ConfigFileShellTest, BadEntryAnywhereAddsNoDevice)
{
    // The MAC comes from n as two hex digits. For example, n = 12 gives 02:00:00:00:00:0c, and the
    // address is 10.0.0.12. Type defaults to "1".
    const auto entry = [](int n, const char* type = "1", const char* mac = nullptr) {
        const QByteArray macText =
            mac ? QByteArray(mac) : "02:00:00:00:00:" + QByteArray::number(n, 16).rightJustified(2, '0');
        return "<Device MacAddr=\"" + macText + "\" Type=\"" + type + "\" Address=\"10.0.0." + QByteArray::number(n) +
               "\"/>";
    };
    const auto file = [](const std::vector<QByteArray>& entries) {
        QByteArray out = "<Config><Devices>";
        for (const QByteArray& e : entries)
            out += e;
        return out + "</Devices></Config>";
    };
    std::vector<QByteArray> twelveThenAbc;
    for (int n = 1; n <= 12; ++n)
        twelveThenAbc.push_back(entry(n));
    // The thirteenth entry carries the bad Type, so twelve valid entries are read before the
    // failure.
    twelveThenAbc.push_back(entry(13, "abc"));
    const struct {
        const char* name;
        QByteArray bytes;
        QString box;
    } cases[] = {
        {"Type abc after twelve good ones", file(twelveThenAbc), "'abc' is not a valid integer value"},
        {"first Type bad", file({entry(2, "zz"), entry(3)}), "'zz' is not a valid integer value"},
        {"middle Type bad", file({entry(2), entry(3, "zz"), entry(4)}), "'zz' is not a valid integer value"},
        {"Type missing", file({entry(2), "<Device MacAddr=\"02:00:00:00:00:03\" Address=\"10.0.0.3\"/>"}),
         "'' is not a valid integer value"},
        {"MAC bad", file({entry(2), entry(3), entry(4, "1", "02:00")}), "Failed to load config"},
        {"known device listed before a bad entry", file({entry(1), entry(2, "1", "bad")}), "Failed to load config"},
    };
    Discovered(0x020000000001, "M1", Ip("10.0.0.77"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        services.boxes.clear();
        services.answers.push_back(kBoxOk);
        LoadDevices(Write("bad.xml", c.bytes));
        // One box per load: the first bad entry is reported once.
        ASSERT_EQ(services.boxes.size(), 1u);
        EXPECT_EQ(services.boxes[0].text, c.box);
        EXPECT_EQ(Vesk::GetDeviceMap().size(), 1u);
        EXPECT_EQ(Vesk::FindDevice(VeskTest::MacOf(0x020000000001), false)->GetIp(), Ip("10.0.0.77"));
        EXPECT_EQ(DevicesNode()->text(0), "Devices (1)");
    }
}

TEST_F(ConfigFileShellTest, FilterDialogSavesAndLoadsTheCommittedFilterAndStartsDiscovery)
{
    Settings().method = Filter::kMethodCustomize;
    Settings().address = Ip("10.1.0.0");
    Settings().mask = Ip("255.255.0.0");
    Settings().begin = Ip("10.1.0.10");
    Settings().end = Ip("10.1.0.99");
    Settings().unicast = {{Ip("10.2.0.5"), 0xFFFFFFFFu}};
    TFilterForm* dialog = FilterDialog();
    services.saveName = dir.filePath("filter.xml");
    // BitBtn1 saves the filter, as in the failed-save test.
    Control<QPushButton>(dialog, "BitBtn1")->click();

    // Overwrites the filter so the load must restore it.
    Settings().method = Filter::kMethodLocalSubnet;
    Settings().unicast.clear();
    Settings().localSubnets.clear();
    transport.sent.clear();
    services.openName = services.saveName;
    // BitBtn2 loads the file named by openName.
    Control<QPushButton>(dialog, "BitBtn2")->click();
    EXPECT_EQ(Settings().method, Filter::kMethodCustomize);
    EXPECT_EQ(Settings().begin, Ip("10.1.0.10"));
    EXPECT_EQ(Settings().end, Ip("10.1.0.99"));
    ASSERT_EQ(Settings().localSubnets.size(), 1u);
    EXPECT_EQ(Settings().localSubnets[0].ip, Ip("192.168.1.20"));
    // The dialog shows the loaded filter, and discovery runs with it.
    EXPECT_TRUE(Control<QRadioButton>(dialog, "m_Custom")->isChecked());
    ASSERT_EQ(Control<QTreeWidget>(dialog, "m_RemoteList")->topLevelItemCount(), 1);
    EXPECT_EQ(Control<QTreeWidget>(dialog, "m_RemoteList")->topLevelItem(0)->text(0), "10.2.0.5");
    EXPECT_EQ(transport.FindTargets(), (std::vector<u32>{Ip("192.168.1.255"), Ip("10.2.0.5")}));

    // A bad file: the message, no change, no discovery.
    transport.sent.clear();
    services.answers.push_back(kBoxOk);
    // The Discovery element is left unclosed, so the file is not well formed.
    services.openName = Write("bad.xml", "<Config><Discovery>");
    Control<QPushButton>(dialog, "BitBtn2")->click();
    EXPECT_EQ(services.boxes.back().text, "Failed to load config");
    EXPECT_EQ(Settings().unicast.size(), 1u);
    EXPECT_TRUE(transport.FindTargets().empty());

    // No Discovery element: the filter stays, discovery still runs.
    services.openName = Write("nodiscovery.xml", "<Config><Devices/></Config>");
    // This file has Devices but no Discovery, so the filter keeps the values loaded before.
    Control<QPushButton>(dialog, "BitBtn2")->click();
    EXPECT_EQ(Settings().begin, Ip("10.1.0.10"));
    // The same two targets as after the full load show that discovery ran again.
    EXPECT_EQ(transport.FindTargets(), (std::vector<u32>{Ip("192.168.1.255"), Ip("10.2.0.5")}));
}

} // namespace
} // namespace ShellTest
