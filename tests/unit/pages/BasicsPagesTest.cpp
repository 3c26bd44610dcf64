// Basics (login/logout), Admin Password, Reboot, Factory Default and Save To
// Flash against simulated switches.
#include "tests/unit/pages/PageHarness.h"

#include "pages/system/ModuleBasics.h"
#include "pages/system/ModuleBasics_Default.h"
#include "pages/system/ModuleBasics_Password.h"
#include "pages/system/ModuleBasics_Reboot.h"
#include "pages/system/ModuleSave.h"
#include "pages/common/OutcomeList.h"
#include "pages/common/PageMessages.h"

#include "tests/sim/SimBasics.h"
#include "protocol/features/VeskBasicsReboot.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace PageTest {
namespace {

using VeskSim::TSimSystemState;

// Returns the simulated switch at index i of the network, in the order the switches were added.
VeskSim::TSimSwitch& Sim(VeskSim::TSimNetwork& net, std::size_t i) { return *net.Switches()[i]; }

class BasicsPage : public PageFixture {
protected:
    // The page and its controls are found once by object name, so every test in this fixture works
    // on the same widgets.
    void SetUp() override
    {
        PageFixture::SetUp();
        page = new TModuleBasics(Context());
        user = Find<QLineEdit>(page, "m_Username");
        password = Find<QLineEdit>(page, "m_Password");
        login = Find<QPushButton>(page, "m_Login");
        logout = Find<QPushButton>(page, "m_Logout");
        list = ListModel(page, "m_Devices");
    }
    TModuleBasics* page = nullptr;
    QLineEdit* user = nullptr;
    QLineEdit* password = nullptr;
    QPushButton* login = nullptr;
    QPushButton* logout = nullptr;
    QAbstractItemModel* list = nullptr;
};

TEST_F(BasicsPage, NoSelectionDisablesEverythingAndListsNothing)
{
    // A typed user name does not turn the controls on when no device is selected.
    user->setText("admin");
    Enter(page, {});
    for (QWidget* w : std::initializer_list<QWidget*>{user, password, login, logout})
        EXPECT_FALSE(On(w)) << w->objectName().toStdString();
    EXPECT_EQ(Rows(list), 0);
    EXPECT_FALSE(page->isHidden());
}

TEST_F(BasicsPage, LoginNeedsAUserNameButNotAPassword)
{
    TDevice* a = AddDevice(1, "10.0.0.1");
    Enter(page, {a});
    // Logout needs no user name, while login needs one and does not need a password.
    user->clear();
    EXPECT_FALSE(On(login));
    EXPECT_TRUE(On(logout));
    user->setText("admin");
    EXPECT_TRUE(On(login));
}

TEST_F(BasicsPage, LoginAndLogoutOfSeveralDevicesShowEachOutcome)
{
    TDevice* a = AddDevice(1, "10.0.0.1");
    TDevice* b = AddDevice(2, "10.0.0.2");
    // The second switch expects a password other than the empty one typed below, so only the first
    // login succeeds.
    Sim(net, 1).password = "other";
    Enter(page, {a, b});
    ASSERT_EQ(Rows(list), 2);
    EXPECT_EQ(Cell(list, 0), "10.0.0.1");
    EXPECT_EQ(Image(list, 0), TModuleBasics::kIconLoggedOut);

    user->setText("admin");
    password->setText("");
    login->click();
    // While a login reply is still outstanding, row 0 shows no icon at all.
    EXPECT_EQ(Image(list, 0), -1) << "no icon while the login is under way";
    Pump();
    EXPECT_TRUE(a->IsLoggedIn());
    EXPECT_FALSE(b->IsLoggedIn());
    EXPECT_EQ(Image(list, 0), TModuleBasics::kIconLoggedIn);
    EXPECT_EQ(Image(list, 1), TModuleBasics::kIconLoggedOut);

    // Logout goes to the logged-in device, and its row returns to the logged-out icon.
    logout->click();
    Pump();
    EXPECT_FALSE(a->IsLoggedIn());
    EXPECT_EQ(Image(list, 0), TModuleBasics::kIconLoggedOut);
}

TEST_F(BasicsPage, OnlyTheFirstSixteenBytesOfEachTextCount)
{
    TDevice* a = AddDevice(1, "10.0.0.1");
    // Both stored texts are exactly 16 characters. The typed values add extra characters after
    // them, and the login succeeds only if those extra characters are left out.
    Sim(net, 0).user = "abcdefghijklmnop";
    Sim(net, 0).password = "0123456789ABCDEF";
    Enter(page, {a});
    user->setText("abcdefghijklmnopXYZ");
    password->setText("0123456789ABCDEFtail");
    login->click();
    Pump();
    EXPECT_TRUE(a->IsLoggedIn());
}

class SmallPages : public PageFixture {
protected:
    // Logs the new device in on the switch added with it, which is the last one in the network.
    TDevice* LoggedIn(u64 mac, const char* ip)
    {
        TDevice* d = AddDevice(mac, ip);
        EXPECT_TRUE(Login(d, Sim(net, net.Switches().size() - 1)));
        return d;
    }
};

TEST_F(SmallPages, PasswordApplyNeedsAllThreeAndAMatchingConfirmation)
{
    auto* page = new TModuleBasicsPassword(Context());
    TDevice* a = LoggedIn(1, "10.0.0.1");
    Enter(page, {a});
    auto* user = Find<QLineEdit>(page, "m_Username");
    auto* pass = Find<QLineEdit>(page, "m_Password");
    auto* confirm = Find<QLineEdit>(page, "m_Confirm");
    auto* apply = Find<QPushButton>(page, "m_Apply");
    struct TCase {
        const char *u, *p, *c;
        bool on;
    };
    // Apply needs a user name, a password and a confirmation that matches exactly; pW against pw
    // differs only in case and still keeps Apply off.
    for (const TCase& t : {TCase{"", "pw", "pw", false}, TCase{"root", "", "", false},
                           TCase{"root", "pw", "pW", false}, TCase{"root", "pw", "pw", true}}) {
        user->setText(t.u);
        pass->setText(t.p);
        confirm->setText(t.c);
        EXPECT_EQ(On(apply), t.on) << t.u << "/" << t.p << "/" << t.c;
    }
    // An 18-character password is applied with user root, left from the last case, and the switch
    // ends up with only its first 16 characters.
    pass->setText("0123456789ABCDEFGH");
    confirm->setText("0123456789ABCDEFGH");
    apply->click();
    Pump();
    EXPECT_EQ(Sim(net, 0).user, "root");
    EXPECT_EQ(Sim(net, 0).password, "0123456789ABCDEF");
    page->Notify(nullptr, kPageEntered, 0);
    EXPECT_TRUE(pass->text().isEmpty()) << "entering the page empties the secrets";

    // With no selection, both Apply and the user field are off.
    Enter(page, {});
    EXPECT_FALSE(On(apply));
    EXPECT_FALSE(On(user));
}

TEST_F(SmallPages, RebootGoesToEverySelectedDevice)
{
    auto* page = new TModuleBasicsReboot(Context());
    TDevice* a = LoggedIn(1, "10.0.0.1");
    TDevice* b = LoggedIn(2, "10.0.0.2");
    Enter(page, {a, b});
    Find<QPushButton>(page, "m_Reboot")->click();
    Pump();
    EXPECT_EQ(Sim(net, 0).State<TSimSystemState>().reboots, 1u);
    EXPECT_EQ(Sim(net, 1).State<TSimSystemState>().reboots, 1u);
    Enter(page, {});
    EXPECT_FALSE(On(Find<QPushButton>(page, "m_Reboot")));
}

TEST_F(SmallPages, FactoryDefaultSendsTheKeepMaskAndRebootsOnlyAfterSuccess)
{
    auto* page = new TModuleBasicsDefault(Context());
    TDevice* a = LoggedIn(1, "10.0.0.1");
    Enter(page, {a});
    auto* keepNet = Find<QCheckBox>(page, "m_KeepNet");
    auto* keepAuth = Find<QCheckBox>(page, "m_KeepAuth");
    auto* reboot = Find<QCheckBox>(page, "m_Reboot");
    // Keeping the network and authentication settings is the default, and rebooting is not.
    EXPECT_TRUE(keepNet->isChecked() && keepAuth->isChecked() && !reboot->isChecked());
    struct TCase {
        bool net, auth;
        u32 mask;
    };
    // Keeping the network settings adds 2 to the mask and keeping authentication adds 1, so both
    // give 3, network alone gives 2 and neither gives 0.
    for (const TCase& t : {TCase{false, false, 0}, TCase{true, true, 3}, TCase{true, false, 2}}) {
        keepNet->setChecked(t.net);
        keepAuth->setChecked(t.auth);
        Find<QPushButton>(page, "m_Apply")->click();
        const auto* req = Sim(net, 0).LastRequest(Vesk::kCmdBasicsDefault);
        ASSERT_NE(req, nullptr);
        // The mask is read big-endian from the start of the request payload.
        EXPECT_EQ(Vesk::GetBE32(req->Payload()), t.mask);
        Pump();
        // Each round logs in again before the next Apply is sent.
        ASSERT_TRUE(Login(a, Sim(net, 0)));
    }
    keepAuth->setChecked(true);
    reboot->setChecked(true);
    // The switch refuses the default with status 1, and the reboot must then not be sent.
    Sim(net, 0).ForceStatus(Vesk::kCmdBasicsDefault, 1);
    Find<QPushButton>(page, "m_Apply")->click();
    Pump();
    EXPECT_EQ(Sim(net, 0).State<TSimSystemState>().reboots, 0u) << "no reboot after a refused default";
    // The next Apply is answered normally and brings exactly one reboot.
    Find<QPushButton>(page, "m_Apply")->click();
    Pump();
    EXPECT_EQ(Sim(net, 0).State<TSimSystemState>().reboots, 1u);
}

class SavePage : public SmallPages {
protected:
    void SetUp() override
    {
        SmallPages::SetUp();
        page = new TModuleSave(Context());
        list = Find<Pages::TOutcomeList>(page, "m_ListView");
        save = Find<QPushButton>(page, "m_Save");
    }
    TModuleSave* page = nullptr;
    Pages::TOutcomeList* list = nullptr;
    QPushButton* save = nullptr;
};

TEST_F(SavePage, ListsLoggedInDevicesAndFollowsEachOutcome)
{
    TDevice* a = LoggedIn(1, "10.0.0.1");
    TDevice* b = LoggedIn(2, "10.0.0.2");
    TDevice* c = AddDevice(3, "10.0.0.3"); // not logged in: no row
    TDevice* d = LoggedIn(4, "10.0.0.4");
    Select({a, b, c, d});
    shown = page;
    // Refresh is called before the entry notification, as the page host does, so the list is built
    // for the current selection.
    page->Refresh(true);
    page->Notify(a, kPageEntered, 0);
    ASSERT_EQ(list->Rows(), 3);
    // Columns 1 and 2 show Invalid until each device's version reply arrives.
    EXPECT_EQ(Cell(ListModel(page, "m_ListView"), 0, 1), "Invalid") << "versions fill as the replies arrive";
    Pump();
    EXPECT_EQ(Cell(ListModel(page, "m_ListView"), 0, 1), "v1.03");
    EXPECT_EQ(Cell(ListModel(page, "m_ListView"), 0, 2), "v2.16");

    // Switch 1 answers the save with status 0x0007, which row 1 shows as an error. Switch 3
    // belongs to device d, the third row, and drops its save replies.
    Sim(net, 1).ForceStatus(Vesk::kCmdBasicsSave, 0x0007);
    Sim(net, 3).DropReplies(10, Vesk::kCmdBasicsSave);
    save->click();
    EXPECT_TRUE(page->IsBusy());
    EXPECT_FALSE(On(save));
    EXPECT_EQ(list->StatusText(0), Pages::kRowSending);
    // A page that is saving refuses to be left and ignores a new entry, so its rows stay as they
    // were.
    EXPECT_FALSE(page->Deactivate(false)) << "cannot be left while saving";
    page->Notify(a, kPageEntered, 0);
    EXPECT_EQ(list->Rows(), 3) << "the list is frozen while saving";
    Pump();
    EXPECT_EQ(list->StatusText(0), Pages::kRowDone);
    EXPECT_EQ(list->State(0), Pages::TRowState::Done);
    EXPECT_EQ(list->StatusText(1), "Error: 0x0007");
    // Two rows are settled, but the page stays busy until the silent row times out.
    EXPECT_TRUE(page->IsBusy());
    // Advancing the clock by 60000 ms lets the third row time out. That frees the page and turns
    // Save back on.
    callback.Advance(60000);
    EXPECT_EQ(list->StatusText(2), Pages::kRowTimeout);
    EXPECT_EQ(list->State(2), Pages::TRowState::TimedOut);
    EXPECT_FALSE(page->IsBusy());
    EXPECT_TRUE(On(save));
    EXPECT_EQ(Sim(net, 0).State<TSimSystemState>().saves, 1u);
}

TEST_F(SavePage, NothingLoggedInLeavesSaveDisabled)
{
    TDevice* a = AddDevice(1, "10.0.0.1");
    Enter(page, {a});
    EXPECT_EQ(list->Rows(), 0);
    EXPECT_FALSE(On(save));
}

TEST_F(SavePage, ADeviceGoneWhilePendingEndsAsFailedAndFreesThePage)
{
    TDevice* a = LoggedIn(1, "10.0.0.1");
    Enter(page, {a});
    Sim(net, 0).DropReplies(10, Vesk::kCmdBasicsSave);
    save->click();
    ASSERT_TRUE(page->IsBusy());
    // The device is deleted while its save is still pending. The removal notice must end that row
    // as having no device and leave the page idle.
    Vesk::DeleteAllDevices();
    Select({});
    page->Notify(nullptr, kPageNodeRemoved, 0);
    EXPECT_EQ(list->StatusText(0), Pages::kRowNoDevice);
    EXPECT_FALSE(page->IsBusy());
}

} // namespace
} // namespace PageTest
