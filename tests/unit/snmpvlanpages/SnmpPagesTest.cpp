// The SNMP pages in the real main window on simulated switches: the agent
// version, the communities, the trap receivers and the SNMPv3 users, context,
// groups, access entries and MIB views, each filled from the first selected
// switch and sent to every selected one.
#include "tests/unit/snmpvlanpages/PageSteps.h"

#include "tests/sim/SimSnmp.h"

#include "protocol/VeskTypes.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeView>

#include <cstring>

namespace SnmpVlanTest {
namespace {

using Vesk::u32;
using VeskSim::TSimSnmpState;
using VeskSim::TSimSwitch;

// The switch's simulated SNMP tables, which tests fill before Open and check after Apply or Add.
TSimSnmpState& Snmp(TSimSwitch& sw) { return sw.State<TSimSnmpState>(); }

// The text of a record field of the switch's table.
std::string Field(const VeskSim::TSimRecord& r, std::size_t at, std::size_t width)
{
    // Reads up to the first zero byte or `width` bytes, whichever comes first, so a field filled
    // to its width with no terminator reads no further.
    const char* text = reinterpret_cast<const char*>(r.data() + at);
    return std::string(text, strnlen(text, width));
}
// The values of one field over a table's records.
std::vector<std::string> Fields(const VeskSim::TSimTable& table, std::size_t at, std::size_t width)
{
    // One string per record in the table's order, so a test compares a whole field column at once.
    std::vector<std::string> out;
    for (const auto& r : table.rows)
        out.push_back(Field(r, at, width));
    return out;
}

// ---- Agent version --------------------------------------------------------------

class SnmpPage : public TPageTest {};

TEST_F(SnmpPage, SetsTheVersionOnEverySelectedSwitchAndOffersTheThirdOnceSeen)
{
    TSimSwitch& a = AddSwitch(3);
    TSimSwitch& b = AddSwitch(3);
    TSimSwitch& older = AddSwitch(0);
    // Only the first switch's value fills the page. Version 1 is expected to show as "SNMP V3",
    // and the choice made below is expected to reach both switches as 2.
    Snmp(a).version = 1;
    ASSERT_TRUE(Open({&a, &b}, "Protocol/SNMP")) << w.Error();
    auto* version = Get<QComboBox>("m_Version");
    EXPECT_EQ(version->currentText(), "SNMP V3");
    // Three items, because the version read from the first switch needs the third.
    ASSERT_EQ(version->count(), 3);
    Choose("m_Version", "SNMP V1/V2C/V3");
    Click("m_Apply");
    EXPECT_EQ(Snmp(a).version, 2);
    EXPECT_EQ(Snmp(b).version, 2);
    EXPECT_EQ(Get<QComboBox>("m_Version")->currentText(), "SNMP V1/V2C/V3");

    // Still offered for a model of another page set.
    ASSERT_TRUE(w.SelectDevice(older) && w.LogIn(older) && w.OpenPage("SNMP")) << w.Error();
    EXPECT_EQ(Get<QComboBox>("m_Version")->count(), 3);
    EXPECT_EQ(Get<QComboBox>("m_Version")->currentText(), "SNMP V1/V2c");
}

// The fallback is shown, never sent: Apply waits for a read of the switch.
TEST_F(SnmpPage, ShowsTheFirstVersionWhenItCannotBeReadAndSendsNothing)
{
    TSimSwitch& sw = AddSwitch(0);
    Snmp(sw).version = 1;
    // The forced status makes the version unreadable, so the combo falls back to its first item.
    sw.ForceStatus(0x0700, 1, 10);
    ASSERT_TRUE(Open({&sw}, "SNMP")) << w.Error();
    EXPECT_EQ(Get<QComboBox>("m_Version")->currentText(), "SNMP V1/V2c");
    // A type-0 model's read failure leaves two items. The combo stays on, but Apply stays off
    // until a read succeeds.
    EXPECT_EQ(Get<QComboBox>("m_Version")->count(), 2);
    EXPECT_TRUE(Enabled("m_Version"));
    EXPECT_FALSE(Enabled("m_Apply"));
    // Return on the combo is the other way to send; the count checked below must stay zero.
    QTest::keyClick(Get<QComboBox>("m_Version"), Qt::Key_Return);
    ASSERT_TRUE(w.Settle());
    EXPECT_EQ(sw.RequestCount(0x0701), 0u);
}

// ---- Communities ----------------------------------------------------------------

class CommunityPage : public TPageTest {};

TEST_F(CommunityPage, EditsTheModelsCommunitiesAndSendsThemToSwitchesOfTheSameCount)
{
    TSimSwitch& a = AddSwitch(0); // four communities
    TSimSwitch& b = AddSwitch(0);
    TSimSwitch& other = AddSwitch(4); // eight
    // a and b have the shown switch's four communities and `other` has eight, so Apply has to skip
    // `other`.
    ASSERT_TRUE(Open({&a, &b, &other}, "SNMP/Community")) << w.Error();
    EXPECT_EQ(Column("m_ListView", 0), (QStringList{"0", "1", "2", "3"}));
    EXPECT_EQ(Column("m_ListView", 1), (QStringList{"public", "private", "", ""}));
    EXPECT_EQ(Column("m_ListView", 2), (QStringList{"Read Only", "Read And Write", "Read Only", "Read Only"}));
    // With no row chosen the editors are off; clicking a row turns them on.
    EXPECT_FALSE(Enabled("m_Community") || Enabled("m_Privilege"));

    ClickRow("m_ListView", 2);
    EXPECT_TRUE(Enabled("m_Community") && Enabled("m_Privilege"));
    // The edits land in row 2 in place. Clicking row 1 next must keep them and load "private" into
    // the editor.
    Type("m_Community", "ops");
    Choose("m_Privilege", "Read And Write");
    ClickRow("m_ListView", 1);
    EXPECT_EQ(Get<QLineEdit>("m_Community")->text(), "private");
    Click("m_Apply");
    for (TSimSwitch* sw : {&a, &b}) {
        ASSERT_EQ(Snmp(*sw).communities.size(), 4u);
        EXPECT_EQ(Snmp(*sw).communities[2].community, "ops");
        EXPECT_EQ(Snmp(*sw).communities[2].privilege, 1);
        EXPECT_EQ(Snmp(*sw).communities[0].community, "public");
    }
    // The switch with another count gets none of the counted requests, and exactly one box names
    // it by the program's own switch name.
    EXPECT_EQ(other.RequestCount(0x0703), 0u);
    EXPECT_EQ(TakeBoxes(), QStringList{"Nothing was sent to " + SwitchName(other) +
                                       ": its model has another number of communities."});
    // The list keeps the typed community after Apply.
    EXPECT_EQ(Column("m_ListView", 1), (QStringList{"public", "private", "ops", ""}));
}

// Apply gives every switch of the same count the communities as shown: one
// the operator did not type goes as the first switch gave it, byte for byte.
TEST_F(CommunityPage, UntypedCommunitiesGoAsTheShownSwitchGaveThem)
{
    TSimSwitch& a = AddSwitch(0);
    TSimSwitch& b = AddSwitch(0);
    const std::string full = std::string(31, 'c') + "\xE9"; // not UTF-8, to the last byte
    Snmp(a).communities[0].community = full;
    Snmp(b).communities[0].community = "bee";
    // b's own values differ from a's in rows 0 and 1, so finding a's values there after Apply
    // proves untyped rows travel from the shown switch.
    Snmp(b).communities[1].privilege = 0;
    ASSERT_TRUE(Open({&a, &b}, "SNMP/Community")) << w.Error();
    ClickRow("m_ListView", 0); // loads the full text, changes nothing
    // Rows 2 and 3 are only clicked through; only row 3 gets typed text.
    ClickRow("m_ListView", 2);
    ClickRow("m_ListView", 3);
    Type("m_Community", "new");
    Click("m_Apply");
    for (TSimSwitch* sw : {&a, &b}) {
        // One counted request per switch, however many rows were clicked or typed.
        ASSERT_EQ(sw->RequestCount(0x0703), 1u);
        EXPECT_EQ(Snmp(*sw).communities[3].community, "new");
        EXPECT_EQ(Snmp(*sw).communities[0].community, full);
        EXPECT_EQ(Snmp(*sw).communities[1].privilege, 1);
    }

    // The read bytes decode longer than the field: shortened by one letter
    // the text still does not fit, and nothing goes out cut.
    ClickRow("m_ListView", 0);
    auto* edit = Get<QLineEdit>("m_Community");
    // Home then Delete removes the first letter only, a change the operator made that still does
    // not fit 32 bytes.
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClick(edit, Qt::Key_Delete);
    // Apply must refuse with the length message. a's request count stays at one and its community
    // keeps the full bytes.
    Click("m_Apply");
    EXPECT_EQ(TakeBoxes(), QStringList{"The text is longer than its field of 32 bytes!"});
    EXPECT_EQ(a.RequestCount(0x0703), 1u);
    EXPECT_EQ(Snmp(a).communities[0].community, full);
}

TEST_F(CommunityPage, PrivilegeHeaderStepsEveryRow)
{
    // Type 1 reaches the same page under Protocol/SNMP.
    TSimSwitch& sw = AddSwitch(1);
    ASSERT_TRUE(Open({&sw}, "Protocol/SNMP/Community")) << w.Error();
    // A header click sets the privilege of every row, one value per click in turn, instead of
    // sorting. Nothing goes to the switch without Apply.
    ClickHeader("m_ListView", 2);
    EXPECT_EQ(Column("m_ListView", 2), QStringList(4, "Read And Write"));
    ClickHeader("m_ListView", 2);
    EXPECT_EQ(Column("m_ListView", 2), QStringList(4, "Read Only"));
    EXPECT_EQ(sw.RequestCount(0x0703), 0u);
}

// The empty slots of a failed read are never sent: Apply stays off, and
// Return sends nothing either, until the communities are read.
TEST_F(CommunityPage, ShowsEmptyReadOnlySlotsWhenTheCommunitiesCannotBeReadAndForgetsThemWhenLeft)
{
    TSimSwitch& sw = AddSwitch(3);
    // The forced status fails the community read for this switch.
    sw.ForceStatus(0x0702, 1, 1);
    ASSERT_TRUE(Open({&sw}, "Protocol/SNMP/Commutity Strings")) << w.Error();
    // The failed read still lists four rows, each empty and Read Only.
    EXPECT_EQ(Column("m_ListView", 1), QStringList(4, ""));
    EXPECT_EQ(Column("m_ListView", 2), QStringList(4, "Read Only"));
    EXPECT_FALSE(Enabled("m_Apply"));
    ClickRow("m_ListView", 0);
    // Return in the editor, the keyboard route to sending, must send nothing either.
    QTest::keyClick(Get<QLineEdit>("m_Community"), Qt::Key_Return);
    ASSERT_TRUE(w.Settle());
    EXPECT_EQ(sw.RequestCount(0x0703), 0u);
    QWidget* page = Page();
    // Reopening reads the switch again, and this time its sample community appears.
    ASSERT_TRUE(Reopen("Protocol/SNMP/Commutity Strings")) << w.Error();
    EXPECT_EQ(Column("m_ListView", 1)[0], "public");
    // `page` was kept before leaving so its list can be checked while hidden; leaving must empty
    // it.
    ASSERT_TRUE(w.OpenPage("Protocol/SNMP")) << w.Error();
    // The community strings do not stay behind the hidden page.
    auto* list = WindowTest::TPageWindow::Find<QAbstractItemView>(page, "m_ListView");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->model()->rowCount(), 0);
}

// ---- Trap receivers ---------------------------------------------------------------

class TrapPage : public TPageTest {
protected:
    void SetUpTraps(TSimSwitch& sw) { Snmp(sw).traps.rows.push_back(VeskSim::SimTrapRecord(0x0A000001, "lab", 0)); }
};

TEST_F(TrapPage, ListsTheReceiversAndEnablesAddOrDeleteByTheTypedAddress)
{
    struct TCase {
        const char* ip;
        const char* community;
        bool add, del;
    };
    const TCase cases[] = {
        {"0.0.0.0", "x", false, false},      {"127.0.0.1", "x", false, false}, {"255.255.255.255", "x", false, false},
        {"10.0.0.9", "", false, false},      {"not an ip", "x", false, false}, {"10.0.0.9", "x", true, false},
        {"192.168.1.101", "x", false, true}, {"10.0.0.01", "x", true, false}, // read as 10.0.0.1, not the listed text
    };
    TSimSwitch& sw = AddSwitch(0);
    SetUpTraps(sw);
    ASSERT_TRUE(Open({&sw}, "SNMP/Trap Settings")) << w.Error();
    EXPECT_EQ(Column("m_List", 0), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(Column("m_List", 1), (QStringList{"192.168.1.100", "192.168.1.101", "10.0.0.1"}));
    EXPECT_EQ(Column("m_List", 2), (QStringList{"public", "traps", "lab"}));
    EXPECT_EQ(Column("m_List", 3), (QStringList{"V1", "V2c", "V1"}));
    EXPECT_EQ(Get<QLineEdit>("m_ServerIp")->text(), "0.0.0.0");
    // Community first, then address, so each case's button states reflect both typed fields.
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.ip) + " / " + c.community);
        Type("m_Community", c.community);
        Type("m_ServerIp", c.ip);
        EXPECT_EQ(Enabled("m_Add"), c.add);
        EXPECT_EQ(Enabled("m_Delete"), c.del);
    }
    // Leaving the field (or ending it with Return) writes the address as
    // read: now it is the listed one.
    QTest::keyClick(Get<QLineEdit>("m_ServerIp"), Qt::Key_Return);
    w.Settle();
    EXPECT_EQ(Get<QLineEdit>("m_ServerIp")->text(), "10.0.0.1");
    EXPECT_TRUE(Enabled("m_Delete") && !Enabled("m_Add"));
}

TEST_F(TrapPage, AddsAndDeletesAReceiverOnEverySelectedSwitch)
{
    TSimSwitch& a = AddSwitch(1);
    TSimSwitch& b = AddSwitch(1);
    ASSERT_TRUE(Open({&a, &b}, "Protocol/SNMP/Trap Settings")) << w.Error();
    Type("m_ServerIp", "10.1.2.3");
    auto* community = Get<QLineEdit>("m_Community");
    // Emptied first, so the loop starts from an empty field.
    Type("m_Community", "");
    for (int i = 0; i < 20; ++i) // two bytes each
        QTest::sendKeyEvent(QTest::Click, community, Qt::Key_unknown, QString(QChar(0xE9)), Qt::NoModifier);
    // Twenty two-byte characters would be 40 bytes; the field stops at 16 of them, 32 bytes.
    EXPECT_EQ(community->text(), QString(16, QChar(0xE9))) << "the field holds 32 bytes";
    // Type replaces the filled field with the real community before Add.
    Type("m_Community", "ops-community");
    Get<QRadioButton>("m_V2C")->click();
    Click("m_Add");
    for (TSimSwitch* sw : {&a, &b}) {
        ASSERT_EQ(Snmp(*sw).traps.rows.size(), 3u);
        const auto& r = Snmp(*sw).traps.rows.back();
        // The record layout as read here: the address big-endian in bytes 0-3, the community from
        // byte 4 for 32 bytes, and the version at byte 36, where V2C is 1.
        EXPECT_EQ(Vesk::GetBE32(r.data()), 0x0A010203u);
        EXPECT_EQ(Field(r, 4, 32), "ops-community");
        EXPECT_EQ(r[36], 1);
    }
    EXPECT_EQ(Column("m_List", 3), (QStringList{"V1", "V2c", "V2c"}));

    // Row 0 loads its address, community and version radio, and Delete then removes that receiver
    // from both switches.
    ClickRow("m_List", 0);
    EXPECT_EQ(Get<QLineEdit>("m_ServerIp")->text(), "192.168.1.100");
    EXPECT_EQ(Get<QLineEdit>("m_Community")->text(), "public");
    EXPECT_TRUE(Get<QRadioButton>("m_V1")->isChecked());
    Click("m_Delete");
    for (TSimSwitch* sw : {&a, &b})
        EXPECT_EQ(Fields(Snmp(*sw).traps, 4, 32), (std::vector<std::string>{"traps", "ops-community"}));
    EXPECT_EQ(Column("m_List", 1), (QStringList{"192.168.1.101", "10.1.2.3"}));
}

TEST_F(TrapPage, SortsByAddressAsNumbers)
{
    TSimSwitch& sw = AddSwitch(0);
    SetUpTraps(sw);
    ASSERT_TRUE(Open({&sw}, "SNMP/Trap Settings")) << w.Error();
    // The first header click sorts ascending and the second reverses the order.
    ClickHeader("m_List", 1);
    EXPECT_EQ(Column("m_List", 1), (QStringList{"10.0.0.1", "192.168.1.100", "192.168.1.101"}));
    ClickHeader("m_List", 1);
    EXPECT_EQ(Column("m_List", 1), (QStringList{"192.168.1.101", "192.168.1.100", "10.0.0.1"}));
}

// ---- SNMPv3 users -----------------------------------------------------------------

class UserPage : public TPageTest {};

TEST_F(UserPage, ListsUsersWithoutTheirPasswordsAndAddsOneToEverySelectedSwitch)
{
    TSimSwitch& a = AddSwitch(0);
    TSimSwitch& b = AddSwitch(0);
    ASSERT_TRUE(Open({&a, &b}, "SNMP/SNMPv3 User")) << w.Error();
    EXPECT_EQ(Column("m_List", 1), (QStringList{"observer", "operator"}));
    EXPECT_EQ(Column("m_List", 2), (QStringList{"Disabled", "Enabled"}));
    EXPECT_EQ(Column("m_List", 3), (QStringList{"Disabled", "Enabled"}));
    EXPECT_EQ(Get<QLineEdit>("m_Auth")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(Get<QLineEdit>("m_Privacy")->echoMode(), QLineEdit::Password);
    // Both buttons stay off until a user name is typed.
    EXPECT_FALSE(Enabled("m_Add") || Enabled("m_Delete"));

    // A name already listed is refused with a box and nothing is added.
    Type("m_Username", "operator");
    Click("m_Add");
    EXPECT_EQ(TakeBoxes(), QStringList{"Entry already exists!"});
    Type("m_Username", "alice");
    // Only the auth password is typed, so the privacy password goes out empty.
    Type("m_Auth", "alice-auth-pw");
    Click("m_Add");
    for (TSimSwitch* sw : {&a, &b}) {
        ASSERT_EQ(Snmp(*sw).users.size(), 3u);
        EXPECT_EQ(Snmp(*sw).users.back().name, "alice");
        EXPECT_EQ(Snmp(*sw).users.back().authPassword, "alice-auth-pw");
        EXPECT_EQ(Snmp(*sw).users.back().privPassword, "");
    }
    EXPECT_EQ(Column("m_List", 1), (QStringList{"observer", "operator", "alice"}));
    EXPECT_EQ(Column("m_List", 2)[2], "Enabled");

    ClickRow("m_List", 1);
    EXPECT_EQ(Get<QLineEdit>("m_Username")->text(), "operator");
    // A chosen row loads its name but never a password, since the list holds none.
    EXPECT_TRUE(Get<QLineEdit>("m_Auth")->text().isEmpty());
}

TEST_F(UserPage, DeletesAUserOnlyWithThePasswordsItNeeds)
{
    struct TCase {
        const char* name;
        const char* auth;
        const char* privacy;
        const char* box; // null: deleted
    };
    // Delete checks in order: a listed name (case matters, so "Operator" is not found), then the
    // auth password and then the privacy password, as far as the user needs them. observer needs
    // neither.
    const TCase cases[] = {
        {"nobody", "", "", "Entry not found!"},
        {"operator", "", "", "Auth Password needed!"},
        {"operator", "auth-secret-1", "", "Privacy Password needed!"},
        {"Operator", "auth-secret-1", "priv-secret-1", "Entry not found!"},
        {"operator", "auth-secret-1", "priv-secret-1", nullptr},
        {"observer", "", "", nullptr},
    };
    TSimSwitch& sw = AddSwitch(1);
    ASSERT_TRUE(Open({&sw}, "Protocol/SNMP/SNMPv3 User")) << w.Error();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The size is taken per case, because the cases run in order on one switch and each
        // deletion lowers it.
        const std::size_t before = Snmp(sw).users.size();
        Type("m_Username", c.name);
        Type("m_Auth", c.auth);
        Type("m_Privacy", c.privacy);
        Click("m_Delete");
        if (c.box) {
            EXPECT_EQ(TakeBoxes(), QStringList{c.box});
            EXPECT_EQ(Snmp(sw).users.size(), before);
        } else {
            EXPECT_TRUE(TakeBoxes().isEmpty());
            EXPECT_EQ(Snmp(sw).users.size(), before - 1);
            EXPECT_FALSE(Column("m_List", 1).contains(c.name));
        }
    }
}

// A listed user whose name is not UTF-8 and fills its field is deleted by
// the name the switch gave.
TEST_F(UserPage, DeletesAListedUserByItsNameAsRead)
{
    TSimSwitch& sw = AddSwitch(1);
    const std::string name = std::string(31, 'u') + "\xE9";
    Snmp(sw).users.push_back({name, "", ""});
    ASSERT_TRUE(Open({&sw}, "Protocol/SNMP/SNMPv3 User")) << w.Error();
    // Row 2 is the added user, after the sample's two.
    ClickRow("m_List", 2);
    Click("m_Delete");
    EXPECT_TRUE(TakeBoxes().isEmpty());
    ASSERT_EQ(Snmp(sw).users.size(), 2u);
    // The last user left is a sample one, so the added name was the one deleted.
    EXPECT_NE(Snmp(sw).users.back().name, name);
}

// A typed password outlives neither its sending nor the page: Add and
// Delete empty both password edits, and so does leaving the page.
TEST_F(UserPage, TypedPasswordsAreWipedOnceSentAndWhenThePageIsLeft)
{
    TSimSwitch& sw = AddSwitch(1);
    ASSERT_TRUE(Open({&sw}, "Protocol/SNMP/SNMPv3 User")) << w.Error();
    // A missing edit counts as not empty, so the check fails instead of passing on a page without
    // the edits.
    const auto passwordsEmpty = [](QWidget* page) {
        for (const char* name : {"m_Auth", "m_Privacy"}) {
            auto* edit = WindowTest::TPageWindow::Find<QLineEdit>(page, name);
            if (!edit || !edit->text().isEmpty())
                return false;
        }
        return true;
    };
    // Each pass types the same name and both passwords. m_Add adds carol and m_Delete then deletes
    // her, each without a message.
    for (const char* button : {"m_Add", "m_Delete"}) {
        SCOPED_TRACE(button);
        Type("m_Username", "carol");
        Type("m_Auth", "carol-auth-pw");
        Type("m_Privacy", "carol-priv-pw");
        Click(button);
        EXPECT_TRUE(TakeBoxes().isEmpty());
        EXPECT_TRUE(passwordsEmpty(Page()));
    }
    Type("m_Auth", "left-behind");
    Type("m_Privacy", "left-behind");
    // Kept before leaving, because Page() then returns the group page.
    QWidget* page = Page();
    ASSERT_TRUE(w.OpenPage("Protocol/SNMP/SNMPv3 Group Table")) << w.Error();
    EXPECT_TRUE(passwordsEmpty(page)) << "the hidden page holds none";
}

// Every column caption of the SNMPv3 lists shows whole.
TEST(SnmpV3Lists, ShowEveryColumnCaptionWhole)
{
    for (const char* path :
         {"Protocol/SNMP/SNMPv3 User", "Protocol/SNMP/SNMPv3 Access Table", "Protocol/SNMP/SNMPv3 Group Table",
          "Protocol/SNMP/SNMPv3 MIBView Table", "Protocol/SNMP/Trap Settings"}) {
        SCOPED_TRACE(path);
        TPageSteps steps;
        TSimSwitch& sw = steps.AddSwitch(1);
        ASSERT_TRUE(steps.Open({&sw}, path)) << steps.w.Error();
        auto* list = steps.Get<QTreeView>("m_List");
        ASSERT_NE(list, nullptr);
        QHeaderView* header = list->header();
        // A section at least as wide as its size hint shows its caption uncut.
        for (int column = 0; column < header->count(); ++column)
            EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column))
                << list->model()->headerData(column, Qt::Horizontal).toString().toStdString();
    }
}

TEST_F(UserPage, HeaderClicksSortTheWholeListOneWayAtATime)
{
    TSimSwitch& sw = AddSwitch(0);
    Snmp(sw).users.push_back({"Mallory", "", ""});
    ASSERT_TRUE(Open({&sw}, "SNMP/SNMPv3 User")) << w.Error();
    ClickHeader("m_List", 1);
    EXPECT_EQ(Column("m_List", 1), (QStringList{"Mallory", "observer", "operator"}));
    ClickHeader("m_List", 1);
    EXPECT_EQ(Column("m_List", 1), (QStringList{"operator", "observer", "Mallory"}));
    ClickHeader("m_List", 0); // another column starts ascending
    EXPECT_EQ(Column("m_List", 0), (QStringList{"1", "2", "3"}));
}

// ---- SNMPv3 context ----------------------------------------------------------------

class ContextPage : public TPageTest {};

// The name shown goes to every selected switch; typing stops at the 32
// bytes the field takes.
TEST_F(ContextPage, SetsTheShownContextNameOnEverySelectedSwitch)
{
    TSimSwitch& a = AddSwitch(1);
    TSimSwitch& b = AddSwitch(1);
    ASSERT_TRUE(Open({&a, &b}, "Protocol/SNMP/SNMPv3 Context Table")) << w.Error();
    EXPECT_EQ(Get<QLineEdit>("m_ContextName")->text(), "switch");
    EXPECT_FALSE(Get<QPushButton>("m_Apply")->icon().isNull()) << "the icon of the other Apply buttons";
    // 40 characters typed, 32 kept: the edit stops at the field's width, and those 32 go out and
    // stay shown.
    Type("m_ContextName", QString(40, 'c'));
    Click("m_Apply");
    for (TSimSwitch* sw : {&a, &b})
        EXPECT_EQ(Snmp(*sw).context, std::string(32, 'c'));
    EXPECT_EQ(Get<QLineEdit>("m_ContextName")->text(), QString(32, 'c'));
}

// After a fill Apply is on exactly when a name was set; any edit turns it on.
TEST(ContextPageApply, IsOnAfterAFillExactlyWhenANameWasSet)
{
    for (const std::string name : {"switch", ""}) {
        SCOPED_TRACE(name);
        TPageSteps steps;
        TSimSwitch& sw = steps.AddSwitch(1);
        Snmp(sw).context = name;
        ASSERT_TRUE(steps.Open({&sw}, "Protocol/SNMP/SNMPv3 Context Table")) << steps.w.Error();
        EXPECT_EQ(steps.Enabled("m_Apply"), !name.empty());
        steps.Type("m_ContextName", "x");
        EXPECT_TRUE(steps.Enabled("m_Apply"));
    }
}

// The list pages and the context page say so when their table cannot be
// read; the User page has no message of its own, and the refused read is
// told all the same.
TEST(SnmpV3Pages, SayWhenTheirTableCannotBeRead)
{
    struct TCase {
        const char* path;
        Vesk::u16 get;
        const char* list;
    };
    // The context page has no list, so its failure shows as Apply off; the list pages show zero
    // rows.
    for (const TCase& c : {TCase{"Protocol/SNMP/SNMPv3 Context Table", 0x070A, nullptr},
                           TCase{"Protocol/SNMP/SNMPv3 Group Table", 0x070C, "m_List"},
                           TCase{"Protocol/SNMP/SNMPv3 Access Table", 0x070F, "m_List"},
                           TCase{"Protocol/SNMP/SNMPv3 MIBView Table", 0x0712, "m_List"},
                           TCase{"Protocol/SNMP/SNMPv3 User", 0x0704, "m_List"}}) {
        SCOPED_TRACE(c.path);
        TPageSteps steps;
        TSimSwitch& sw = steps.AddSwitch(4);
        // Each case's request code is forced to fail, so every page meets a failing read.
        sw.ForceStatus(c.get, 1, 1);
        ASSERT_TRUE(steps.Open({&sw}, c.path)) << steps.w.Error();
        // Exactly one box with the shared failure text, the User page included.
        EXPECT_EQ(steps.TakeBoxes(), QStringList{"Retrieve device info failed!"});
        if (c.list)
            EXPECT_EQ(steps.Rows(c.list), 0);
        else
            EXPECT_FALSE(steps.Enabled("m_Apply"));
    }
}

// ---- SNMPv3 groups -----------------------------------------------------------------

class GroupPage : public TPageTest {};

TEST_F(GroupPage, AddsAndDeletesSecurityNamesOnEverySelectedSwitch)
{
    TSimSwitch& a = AddSwitch(3);
    TSimSwitch& b = AddSwitch(3);
    ASSERT_TRUE(Open({&a, &b}, "Protocol/SNMP/SNMPv3 Group Table")) << w.Error();
    EXPECT_EQ(Column("m_List", 1), (QStringList{"observer", "operator"}));
    EXPECT_EQ(Column("m_List", 2), (QStringList{"readers", "writers"}));
    EXPECT_FALSE(Enabled("m_Add") || Enabled("m_Delete"));

    // The chosen row fills both edits, so Add with them unchanged meets the duplicate check.
    ClickRow("m_List", 1);
    EXPECT_EQ(Get<QLineEdit>("m_SecName")->text(), "operator");
    EXPECT_EQ(Get<QLineEdit>("m_GrpName")->text(), "writers");
    Click("m_Add");
    EXPECT_EQ(TakeBoxes(), QStringList{"Entry already exists!"});
    Type("m_SecName", "auditor");
    Type("m_GrpName", "readers");
    Click("m_Add");
    for (TSimSwitch* sw : {&a, &b})
        EXPECT_EQ(Fields(Snmp(*sw).groups, 0, 33), (std::vector<std::string>{"observer", "operator", "auditor"}));
    Type("m_SecName", "nobody");
    Click("m_Delete");
    EXPECT_EQ(TakeBoxes(), QStringList{"Entry not found!"});
    // Delete with row 0 chosen removes observer from both switches.
    ClickRow("m_List", 0);
    Click("m_Delete");
    for (TSimSwitch* sw : {&a, &b})
        EXPECT_EQ(Fields(Snmp(*sw).groups, 0, 33), (std::vector<std::string>{"operator", "auditor"}));
    EXPECT_EQ(Column("m_List", 1), (QStringList{"operator", "auditor"}));
}

// ---- SNMPv3 access -----------------------------------------------------------------

class AccessPage : public TPageTest {
protected:
    // The radio's name is the group name followed by the item number, for example m_SecLevel and 2
    // give m_SecLevel2. It settles like the other input helpers.
    void ChooseRadio(const char* group, int item)
    {
        Get<QRadioButton>((std::string(group) + std::to_string(item)).c_str())->click();
        w.Settle();
    }
};

TEST_F(AccessPage, ChecksEveryFieldInOrderAndAddsTheEntryWithTheSwitchsCodes)
{
    TSimSwitch& sw = AddSwitch(4);
    // An extra entry the list must show with an Invalid level and an Invalid match.
    Snmp(sw).access.rows.push_back(VeskSim::SimAccessRecord("odd", "odd-ctx", 2, 5, "r", "w", "n"));
    ASSERT_TRUE(Open({&sw}, "Protocol/SNMP/SNMPv3 Access Table")) << w.Error();
    // The entry without a context prefix is not listed.
    EXPECT_EQ(Column("m_List", 1), (QStringList{"ctx", "odd-ctx"}));
    EXPECT_EQ(Column("m_List", 3), (QStringList{"AuthPriv", "Invalid"}));
    EXPECT_EQ(Column("m_List", 4), (QStringList{"Prefix", "Invalid"}));

    struct TStep {
        const char* field; // an edit to type into, or a radio group to choose in
        const char* value;
        const char* box; // the message Add then shows
    };
    // Each step fills one more field, and Add then names the next missing one, which proves the
    // order of the checks. After the last step Add sends.
    const TStep steps[] = {
        {"m_ContextName", "new-ctx", "Must specify a group name!"},
        {"m_GroupName", "writers", "At least one security level should be specified!"},
        {"m_SecLevel", "2", "At least one context match should be specified!"},
        {"m_ContextMatch", "0", "Must specify a read view name!"},
        {"m_ReadViewName", "all", "Must specify a write view name!"},
        {"m_WriteViewName", "all", "Must specify a notify view name!"},
        {"m_NotifyViewName", "all", nullptr},
    };
    EXPECT_FALSE(Enabled("m_Add")); // no context prefix yet
    for (const TStep& s : steps) {
        SCOPED_TRACE(s.box ? s.box : "sent");
        // Names starting with m_Sec, and m_ContextMatch, are radio groups chosen by index; every
        // other field is an edit typed into.
        if (s.field && std::string(s.field).rfind("m_Sec", 0) != 0 && std::string(s.field) != "m_ContextMatch")
            Type(s.field, s.value);
        else if (s.field)
            ChooseRadio(s.field, std::stoi(s.value));
        Click("m_Add");
        EXPECT_EQ(TakeBoxes(), s.box ? QStringList{s.box} : QStringList());
    }
    // Two sample entries plus the extra one, then the added entry as the fourth.
    ASSERT_EQ(Snmp(sw).access.rows.size(), 4u);
    const auto& r = Snmp(sw).access.rows.back();
    EXPECT_EQ(Field(r, 0, 33), "writers");
    EXPECT_EQ(Field(r, 33, 33), "new-ctx");
    // Level radio 2 goes out as 3 and match radio 0 as 1: the switch's codes, not the radio
    // indexes.
    EXPECT_EQ(r[66], 3); // AuthPriv, little-endian
    EXPECT_EQ(r[70], 1); // Exact
    EXPECT_EQ(Column("m_List", 1), (QStringList{"ctx", "odd-ctx", "new-ctx"}));
}

TEST_F(AccessPage, DeletesOnlyAListedEntryWithItsLevelAndMatch)
{
    TSimSwitch& sw = AddSwitch(1);
    Snmp(sw).access.rows.push_back(VeskSim::SimAccessRecord("odd", "odd-ctx", 2, 5, "r", "w", "n"));
    ASSERT_TRUE(Open({&sw}, "Protocol/SNMP/SNMPv3 Access Table")) << w.Error();
    ClickRow("m_List", 1); // level "Invalid": none chosen
    EXPECT_EQ(Get<QLineEdit>("m_GroupName")->text(), "odd");
    EXPECT_FALSE(Get<QRadioButton>("m_SecLevel0")->isChecked() || Get<QRadioButton>("m_SecLevel1")->isChecked() ||
                 Get<QRadioButton>("m_SecLevel2")->isChecked());
    Click("m_Delete");
    // The entry whose level and match the page cannot show is not found for Delete, and all three
    // rows stay.
    EXPECT_EQ(TakeBoxes(), QStringList{"Entry not found!"});
    EXPECT_EQ(Snmp(sw).access.rows.size(), 3u);

    ClickRow("m_List", 0);
    // Row 0 loads level radio 2 and match radio 1.
    EXPECT_TRUE(Get<QRadioButton>("m_SecLevel2")->isChecked() && Get<QRadioButton>("m_ContextMatch1")->isChecked());
    Click("m_Delete");
    EXPECT_TRUE(TakeBoxes().isEmpty());
    // Contexts are at bytes 33-65. The unlisted entry with an empty prefix stays, next to odd-ctx.
    EXPECT_EQ(Fields(Snmp(sw).access, 33, 33), (std::vector<std::string>{"", "odd-ctx"}));
    EXPECT_EQ(Column("m_List", 1), QStringList{"odd-ctx"});
}

// ---- SNMPv3 MIB views --------------------------------------------------------------

class MibviewPage : public TPageTest {};

TEST_F(MibviewPage, ChecksAddAndDeleteAndSendsTheViewToEverySelectedSwitch)
{
    TSimSwitch& a = AddSwitch(4);
    TSimSwitch& b = AddSwitch(4);
    ASSERT_TRUE(Open({&a, &b}, "Protocol/SNMP/SNMPv3 MIBView Table")) << w.Error();
    EXPECT_EQ(Column("m_List", 2), (QStringList{"1", "1.3.6.1.6.3"}));
    EXPECT_EQ(Column("m_List", 3), (QStringList{"Included", "Excluded"}));

    Click("m_Add");
    Click("m_Delete");
    EXPECT_TRUE(TakeBoxes().isEmpty()); // both wait for a view name
    Type("m_Viewname", "mine");
    Click("m_Add");
    Click("m_Delete");
    // With a view name typed, Add stops at the missing OID and Delete at the absent entry.
    EXPECT_EQ(TakeBoxes(), (QStringList{"Must specify a Oid!", "Entry not found!"}));
    Type("m_SubOidTree", "1.3.6.1.2");
    Click("m_Add");
    Click("m_Delete");
    EXPECT_EQ(TakeBoxes(), (QStringList{"At least one type should be specified!", "Entry not found"}));
    // With type radio 1 chosen Add sends: the OID is stored from byte 33 and the type at byte 66
    // as 1.
    Get<QRadioButton>("m_Type1")->click();
    Click("m_Add");
    EXPECT_TRUE(TakeBoxes().isEmpty());
    for (TSimSwitch* sw : {&a, &b}) {
        ASSERT_EQ(Snmp(*sw).mibviews.rows.size(), 3u);
        EXPECT_EQ(Field(Snmp(*sw).mibviews.rows.back(), 33, 33), "1.3.6.1.2");
        EXPECT_EQ(Snmp(*sw).mibviews.rows.back()[66], 1);
    }
    ClickRow("m_List", 1);
    // Row 1 is the sample view listed as Excluded, which checks m_Type0.
    EXPECT_TRUE(Get<QRadioButton>("m_Type0")->isChecked());
    Click("m_Delete");
    for (TSimSwitch* sw : {&a, &b})
        EXPECT_EQ(Fields(Snmp(*sw).mibviews, 33, 33), (std::vector<std::string>{"1", "1.3.6.1.2"}));
}

TEST_F(MibviewPage, SortsByAColumnsTextThenTheOtherWay)
{
    TSimSwitch& sw = AddSwitch(3);
    ASSERT_TRUE(Open({&sw}, "Protocol/SNMP/SNMPv3 MIBView Table")) << w.Error();
    // Sorts by the column's text, Excluded before Included, and the second click reverses it.
    ClickHeader("m_List", 3);
    EXPECT_EQ(Column("m_List", 3), (QStringList{"Excluded", "Included"}));
    ClickHeader("m_List", 3);
    EXPECT_EQ(Column("m_List", 3), (QStringList{"Included", "Excluded"}));
}

} // namespace
} // namespace SnmpVlanTest
