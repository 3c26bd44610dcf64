// The access control list page: the rules of a switch read over several
// replies, the sort by each column, the editor's guard, and rules added to
// and removed from every selected switch.
#include "tests/unit/redundancypages/PageFixture.h"

#include "tests/sim/SimSecurityAccess.h"

#include <QTest>

#include <functional>

namespace RedundancyPagesTest {
namespace {

using VeskSim::TSimAclRule;
using VeskSim::TSimAclState;

// Indexes of the items in the m_L3Protocol and m_L4Protocol boxes, in their order, so Choose can
// pick a packet type or L4 protocol by name.
enum { kL3Any, kL3Arp, kL3Ipx, kL3Ipv4, kL3Custom };
enum { kL4Any, kL4Icmp, kL4Igmp, kL4Tcp, kL4Udp, kL4Custom };

class AclPageTest : public PageTest {
public:
    // Columns 1 to 9 of a row; column 0, the row number, is left out.
    QStringList RowTexts(int row)
    {
        QStringList texts;
        for (int column = 1; column <= 9; ++column)
            texts << Cell("m_ListView", row, column);
        return texts;
    }
    // A rule of a new group that lets anything through.
    void NewRule(int group)
    {
        // Every field is set again because the editor keeps the previous rule's values; the group
        // must be one the list lacks, or Add stays disabled.
        SetNumber("m_GroupId", group);
        Choose("m_Action", 0);
        SetNumber("m_VlanId", 0);
        Choose("m_L3Protocol", kL3Ipv4);
        Type("m_IpSrcAddr", "0.0.0.0");
        Type("m_IpDstAddr", "0.0.0.0");
        Choose("m_L4Protocol", kL4Any);
    }
};

TEST_F(AclPageTest, ListsEveryRuleAndSortsByColumn)
{
    TSimSwitch& sw = AddSwitch(1);
    ASSERT_TRUE(Open(sw, "Security/Access Control List"));
    // Rows are counted only after every reply has been settled, so a page that stopped after the
    // first reply would show too few.
    ASSERT_EQ(Rows("m_ListView"), int(TSimAclState::kInitialRules)) << "every reply's rules";
    EXPECT_EQ(RowTexts(1),
              (QStringList{"2", "Permit", "2", "IP", "Uncheck", "10.0.1.0/255.255.255.0", "ANY", "TCP", "1001"}));
    // The row-number column is the sort column from the start.
    ClickHeader("m_ListView", 0);
    // Column 0 is already the sort column, so this first click reverses it to descending and the
    // highest row number comes first.
    EXPECT_EQ(Cell("m_ListView", 0, 0), "70");
    // The first click on a new column sorts it ascending; the second click reverses it, which is
    // why the two checks see different groups on top.
    ClickHeader("m_ListView", 1);
    EXPECT_EQ(Cell("m_ListView", 0, 1), "1");
    ClickHeader("m_ListView", 1);
    EXPECT_EQ(Cell("m_ListView", 0, 1), "5");
    // Deny before permit.
    ClickHeader("m_ListView", 2);
    EXPECT_EQ(Cell("m_ListView", 0, 2), "Deny");
}

// What the editor sends for each choice of packet type and L4 protocol, and
// how the switch's rule is then listed.
TEST_F(AclPageTest, AddsWhatTheEditorHoldsToEverySelectedSwitch)
{
    // One editor setup per case; each is applied after NewRule, on top of its defaults.
    struct TCase {
        const char* what;
        std::function<void(AclPageTest&)> edit;
        QStringList listed; // "Action" to "TCP/UDP Port"
    };
    const TCase cases[] = {
        {"TCP to HTTP from a subnet",
         [](AclPageTest& t) {
             t.Choose("m_L3Protocol", kL3Ipv4);
             t.Type("m_IpSrcAddr", "10.1.2.3");
             t.Type("m_IpSrcMask", "255.255.0.0");
             t.Choose("m_L4Protocol", kL4Tcp);
             t.Choose("m_TcpPort", 2);
         },
         {"Permit", "ANY", "IP", "Check", "10.1.2.3/255.255.0.0", "ANY", "TCP", "HTTP"}},
        {"UDP to custom port 69",
         [](AclPageTest& t) {
             t.Choose("m_L3Protocol", kL3Ipv4);
             t.Choose("m_L4Protocol", kL4Udp);
             t.Choose("m_UdpPort", 2);
             t.SetNumber("m_UdpPortCustom", 69);
         },
         {"Permit", "ANY", "IP", "Check", "ANY", "ANY", "UDP", "TFTP"}},
        {"ICMP",
         [](AclPageTest& t) {
             t.Choose("m_L3Protocol", kL3Ipv4);
             t.Choose("m_L4Protocol", kL4Icmp);
         },
         {"Permit", "ANY", "IP", "Check", "ANY", "ANY", "0x0001", ""}},
        {"ARP with IPv4 fields left filled",
         [](AclPageTest& t) {
             // IPv4 is chosen and its destination filled first, so the check below can show that
             // switching to ARP leaves these values unsent.
             t.Choose("m_L3Protocol", kL3Ipv4);
             t.Type("m_IpDstAddr", "10.9.9.9");
             t.Type("m_IpDstMask", "255.0.0.0");
             t.Choose("m_L3Protocol", kL3Arp);
         },
         {"Permit", "ANY", "ARP", "", "", "", "", ""}},
        {"a custom packet type, typed in hexadecimal",
         [](AclPageTest& t) {
             t.Choose("m_L3Protocol", kL3Custom);
             auto* number = t.Get<QSpinBox>("m_L3ProtocolCustom");
             number->setFocus();
             number->selectAll();
             QTest::keyClicks(number, "0x88cc");
             // keyClicks bypasses the fixture's steps, so the replies and the hex label are
             // settled by hand before the label is read.
             t.w.Settle();
             // The label repeats the typed number in upper-case hexadecimal.
             EXPECT_EQ(t.Get<QLabel>("m_L3ProtocolCustomHex")->text(), "(Hex: 0x88CC)");
         },
         {"Permit", "ANY", "0x88CC", "", "", "", "", ""}},
    };
    TSimSwitch& first = AddSwitch(4);
    TSimSwitch& second = AddSwitch(4);
    ASSERT_TRUE(Open({&first, &second}, "Security/Access Control List"));
    // Each case gets its own group (10, 11, 12, …), since Add is disabled for a group the list
    // already has.
    int group = 10;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        NewRule(group);
        c.edit(*this);
        // Add must be enabled for a new group, and Remove disabled because that group is not
        // listed yet.
        ASSERT_TRUE(Enabled("m_Add"));
        EXPECT_FALSE(Enabled("m_Remove"));
        Click("m_Add");
        for (TSimSwitch* sw : {&first, &second}) {
            // The rule added last is the one this case sent; both switches must hold it.
            const TSimAclRule& added = sw->State<TSimAclState>().rules.back();
            EXPECT_EQ(added[0], group);
            // Bytes 6 and 7 hold the packet type; only IPv4 (0x08, 0x00) may carry fields from
            // byte 8 on, so for ARP or a custom type byte 3 and everything after byte 7 must be
            // zero.
            if (added[6] != 0x08 || added[7] != 0x00) { // not IPv4: nothing past the packet type
                EXPECT_EQ(added[3], 0);
                EXPECT_TRUE(std::all_of(added.begin() + 8, added.end(), [](auto b) { return b == 0; }));
            }
        }
        const int last = Rows("m_ListView") - 1;
        EXPECT_EQ(Cell("m_ListView", last, 1), QString::number(group)) << "the fresh read lists it";
        // mid(1) drops the group column, leaving the eight columns from Action to port that the
        // case lists.
        EXPECT_EQ(RowTexts(last).mid(1), c.listed);
        EXPECT_FALSE(Enabled("m_Add")) << "the group now exists";
        ++group;
    }
}

TEST_F(AclPageTest, RemovesTheSelectedRuleFromEverySelectedSwitch)
{
    TSimSwitch& first = AddSwitch(1);
    TSimSwitch& second = AddSwitch(1);
    // A copy taken before removal, because the switch's vector shrinks when the rule is removed.
    const TSimAclRule rule = first.State<TSimAclState>().rules[3];
    ASSERT_TRUE(Open({&first, &second}, "Security/Access Control List"));
    ClickRow("m_ListView", 3);
    // Clicking a row loads its rule into the editor; the group then exists, so only Remove is
    // enabled.
    EXPECT_EQ(Get<QSpinBox>("m_GroupId")->value(), 4);
    EXPECT_EQ(Get<QComboBox>("m_L3Protocol")->currentText(), "IPv4");
    EXPECT_EQ(Get<QLineEdit>("m_IpSrcAddr")->text(), "10.0.3.0");
    EXPECT_TRUE(Enabled("m_Remove"));
    EXPECT_FALSE(Enabled("m_Add"));
    Click("m_Remove");
    for (TSimSwitch* sw : {&first, &second}) {
        const auto& rules = sw->State<TSimAclState>().rules;
        // The rule must be gone from both switches, and exactly one rule fewer on each.
        EXPECT_EQ(std::count(rules.begin(), rules.end(), rule), 0);
        EXPECT_EQ(rules.size(), TSimAclState::kInitialRules - 1);
    }
    EXPECT_EQ(Rows("m_ListView"), int(TSimAclState::kInitialRules) - 1);

    // A group the list does not have cannot be removed.
    SetNumber("m_GroupId", 200);
    EXPECT_FALSE(Enabled("m_Remove"));
    EXPECT_TRUE(Enabled("m_Add"));
}

// A custom packet type of 0x0800 is IPv4 without the IPv4 group: an address
// the group's check refused is not sent with it.
TEST_F(AclPageTest, SendsACustomIpv4RuleWithoutTheRefusedAddresses)
{
    TSimSwitch& sw = AddSwitch(1);
    ASSERT_TRUE(Open(sw, "Security/Access Control List"));
    NewRule(98);
    Type("m_IpSrcAddr", "127.0.0.1");
    Type("m_IpSrcMask", "255.0.0.0");
    ASSERT_FALSE(Enabled("m_Add"));
    Choose("m_L3Protocol", kL3Custom);
    // A custom type of 0x0800 skips that check, and Add becomes enabled.
    SetNumber("m_L3ProtocolCustom", 0x0800);
    ASSERT_TRUE(Enabled("m_Add"));
    Click("m_Add");
    const TSimAclRule& added = sw.State<TSimAclState>().rules.back();
    ASSERT_EQ(added[0], 98);
    EXPECT_EQ((std::array<int, 2>{added[6], added[7]}), (std::array<int, 2>{0x08, 0x00}));
    // Bytes 8 to 24 must all be zero: the refused address and mask are not sent with the custom
    // type.
    EXPECT_TRUE(std::all_of(added.begin() + 8, added.begin() + 25, [](auto b) { return b == 0; }))
        << "the refused address went out";
    EXPECT_EQ(added[25], 255) << "any L4 protocol";
}

TEST_F(AclPageTest, KeepsAddDisabledWhileAnAddressIsUnusable)
{
    struct TCase {
        const char* address;
        const char* mask;
        bool add;
    };
    const TCase cases[] = {
        {"10.1.2.3", "0.0.0.0", false}, {"10.1.2.3", "255.255.255.0", true}, {"10.1.2.3", "255.0.255.0", false},
        {"127.0.0.1", "255.0.0.0", false}, {"0.0.0.0", "1.2.3.4", true},
    };
    TSimSwitch& sw = AddSwitch(1);
    ASSERT_TRUE(Open(sw, "Security/Access Control List"));
    NewRule(99);
    Choose("m_L3Protocol", kL3Ipv4);
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.address) + "/" + c.mask);
        Type("m_IpDstAddr", c.address);
        if (Enabled("m_IpDstMask"))
            Type("m_IpDstMask", c.mask);
        EXPECT_EQ(Enabled("m_Add"), c.add);
    }
    EXPECT_EQ(Get<QLineEdit>("m_IpDstMask")->text(), "0.0.0.0") << "the mask of ANY";
    EXPECT_FALSE(Enabled("m_IpDstMask"));
}

} // namespace
} // namespace RedundancyPagesTest
