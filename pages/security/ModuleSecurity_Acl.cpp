/*
 * Shows the switch's ACL rules as a numbered, sortable list above an editor whose panels follow
 * the chosen packet type and L4 protocol. Add and Remove send the edited rule to every selected
 * switch. Selecting a row pushes its values into the editor in stages: group ID, packet type, then
 * for IPv4 the addresses and L4 protocol, then the port. Each handler looks up the selected rule
 * again through SelectedRule. The handlers keep the editor's state in members: the packet type,
 * the L4 protocol, and each address's ip, netmask and valid flag. EditedRule assembles these into
 * a rule. UpdateButtons enables Add when no listed rule has the group ID and Remove when one does;
 * both also need valid addresses.
 */
#include "pages/security/ModuleSecurity_Acl.h"

#include "pages/common/GridLines.h"
#include "pages/common/RowEditor.h"
#include "pages/common/AddressText.h"
#include "pages/security/HexSpinBox.h"

#include "protocol/VeskAddress.h"
#include "protocol/VeskProperty.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

using Vesk::u32;
using TRule = Vesk::TPropertySecurityAclEntry;

// The order matches the caption table in the constructor; the last value is the trailing column
// with no caption.
enum TColumn {
    kColumnNumber,
    kColumnGroup,
    kColumnAction,
    kColumnVlan,
    kColumnL3,
    kColumnFragment,
    kColumnSource,
    kColumnDestination,
    kColumnL4,
    kColumnPort,
    kColumnLast,
};

// Items of the editor's lists.
enum { kActionPermit = 0, kActionDeny = 1 };
// These values are item indices of the editor's combos and must follow the order of the item lists
// given in the constructor.
enum { kL3Any, kL3Arp, kL3Ipx, kL3Ipv4, kL3Custom };
enum { kFragmentCheck = 0, kFragmentUncheck = 1 };
enum { kL4Any, kL4Icmp, kL4Igmp, kL4Tcp, kL4Udp, kL4Custom };
enum { kTcpAny, kTcpFtp, kTcpHttp, kTcpCustom };
enum { kUdpAny, kUdpTftp, kUdpCustom };

using Pages::DottedIp;

// An address of 0 shows as ANY whatever its mask; any other shows as "ip/mask".
QString AddressText(u32 ip, u32 mask) { return ip == 0 ? QStringLiteral("ANY") : DottedIp(ip) + "/" + DottedIp(mask); }

// An editable combo gets NoInsert, so typed text never becomes an item; Choice maps it back to an
// item index.
QComboBox* NewCombo(QWidget* parent, const char* name, const QStringList& items, bool editable = false)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->addItems(items);
    combo->setEditable(editable);
    if (editable)
        combo->setInsertPolicy(QComboBox::NoInsert);
    return combo;
}

QSpinBox* NewSpin(QWidget* parent, const char* name, int low, int high)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(low, high);
    return box;
}

} // namespace

namespace {

// Named ether types show their name; any other shows as four hex digits, so 0x1234 shows as
// "0x1234".
QString L3Text(u32 etherType)
{
    switch (etherType) {
    case Vesk::kAclEtherIpv4:
        return QStringLiteral("IP");
    case Vesk::kAclEtherAny:
        return QStringLiteral("ANY");
    case Vesk::kAclEtherArp:
        return QStringLiteral("ARP");
    case Vesk::kAclEtherIpx:
        return QStringLiteral("IPX");
    default:
        return QString::asprintf("0x%04X", etherType);
    }
}

// Only TCP, UDP and ANY have names here; ICMP, IGMP and other numbers show in hex.
QString L4Text(u32 protocol)
{
    switch (protocol) {
    case Vesk::kAclL4Tcp:
        return QStringLiteral("TCP");
    case Vesk::kAclL4Udp:
        return QStringLiteral("UDP");
    case Vesk::kAclL4Any:
        return QStringLiteral("ANY");
    default:
        return QString::asprintf("0x%04X", protocol);
    }
}

// Only the ports the editor offers by name get a name; any other port shows as a decimal number.
QString PortText(u32 port)
{
    switch (port) {
    case 0:
        return QStringLiteral("ANY");
    case 21:
        return QStringLiteral("FTP");
    case 69:
        return QStringLiteral("TFTP");
    case 80:
        return QStringLiteral("HTTP");
    default:
        return QString::number(port);
    }
}

} // namespace

QString TModuleSecurityAcl::FormatAclRule(const TAclRow& row, int column)
{
    const TRule& r = row.rule;
    // Fragment, address and L4 columns apply only to IPv4 rules, and the port column only to IPv4
    // TCP or UDP rules; other rules leave those cells blank.
    const bool ipv4 = r.etherType == Vesk::kAclEtherIpv4;
    const bool tcpOrUdp = ipv4 && (r.l4Protocol == Vesk::kAclL4Tcp || r.l4Protocol == Vesk::kAclL4Udp);
    switch (column) {
    case kColumnNumber:
        return QString::number(row.number);
    case kColumnGroup:
        return QString::number(r.groupId);
    case kColumnAction:
        return r.permit ? QStringLiteral("Permit") : QStringLiteral("Deny");
    case kColumnVlan:
        return r.vlanId == 0 ? QStringLiteral("ANY") : QString::number(r.vlanId);
    case kColumnL3:
        return L3Text(r.etherType);
    case kColumnFragment:
        return !ipv4 ? QString() : r.fragmentCheck ? QStringLiteral("Check") : QStringLiteral("Uncheck");
    case kColumnSource:
        return ipv4 ? AddressText(r.sourceIp, r.sourceMask) : QString();
    case kColumnDestination:
        return ipv4 ? AddressText(r.destinationIp, r.destinationMask) : QString();
    case kColumnL4:
        return ipv4 ? L4Text(r.l4Protocol) : QString();
    case kColumnPort:
        return tcpOrUdp ? PortText(r.l4Port) : QString();
    default:
        return {};
    }
}

int TModuleSecurityAcl::CompareRules(const TAclRow& a, const TAclRow& b, int column)
{
    const TRule& x = a.rule;
    const TRule& y = b.rule;
    using RecordList::CompareValues;
    switch (column) {
    case kColumnNumber: return CompareValues(a.number, b.number);
    case kColumnGroup: return CompareValues(x.groupId, y.groupId);
    case kColumnAction: return CompareValues(x.permit, y.permit);
    case kColumnVlan: return CompareValues(x.vlanId, y.vlanId);
    case kColumnL3: return CompareValues(x.etherType, y.etherType);
    case kColumnFragment: return CompareValues(x.fragmentCheck, y.fragmentCheck);
    // Address columns order by IP first and then by mask.
    case kColumnSource: return CompareValues(std::pair(x.sourceIp, x.sourceMask), std::pair(y.sourceIp, y.sourceMask));
    case kColumnDestination:
        return CompareValues(std::pair(x.destinationIp, x.destinationMask),
                             std::pair(y.destinationIp, y.destinationMask));
    case kColumnL4: return CompareValues(x.l4Protocol, y.l4Protocol);
    case kColumnPort: return CompareValues(x.l4Port, y.l4Port);
    default:
        return 0;
    }
}

TModuleSecurityAcl::TModuleSecurityAcl(const TPageContext& context)
    : TPage(context, "TModuleSecurityAcl", "Access Control List")
{
    m_ListView = new RecordList::TRecordListView(this, "m_ListView");
    Pages::ShowGridLines(m_ListView);
    std::vector<RecordList::TRecordColumn<TAclRow>> columns;
    // Eleven entries, one per TColumn; each column's lambda captures its index and passes it to
    // FormatAclRule.
    const std::pair<const char*, int> captions[] = {
        {"", 32},          {"Group ID", 64},       {"Action", 60},          {"VLAN ID", 60},
        {"L3 Type", 60},   {"IP Fragment", 80},    {"Source IP/Mask", 200}, {"Destination IP/Mask", 200},
        {"L4 Protocol", 80}, {"TCP/UDP Port", 90}, {"", 0}};
    for (int column = 0; column < static_cast<int>(std::size(captions)); ++column)
        columns.push_back(RecordList::TextColumn<TAclRow>(
            captions[column].first, captions[column].second,
            [column](const TAclRow& row) { return FormatAclRule(row, column); }));
    // Group ID, VLAN ID and port line up on the right.
    for (const int column : {1, 3, 9})
        columns[static_cast<std::size_t>(column)].rightAligned = true;
    m_List = new RecordList::TRecordListModel<TAclRow>(m_ListView, std::move(columns));
    m_ListView->SetModel(m_List);
    // Sorting goes through CompareRules by column, while the row numbers given at Fill stay with
    // their rules.
    m_Sort = std::make_unique<TNumberedListSort<TAclRow>>(
        m_ListView, m_List, [](int column, const TAclRow& a, const TAclRow& b) { return CompareRules(a, b, column); });

    // The basic group.
    auto* editor = new QWidget(this);
    m_GroupId = NewSpin(editor, "m_GroupId", 1, 255);
    m_Action = NewCombo(editor, "m_Action", {"Permit", "Deny"});
    // The range starts at 0, which a rule uses as ANY.
    m_VlanId = NewSpin(editor, "m_VlanId", 0, 4094);
    m_L3Protocol = NewCombo(editor, "m_L3Protocol", {"ANY", "ARP", "IPX", "IPv4", "Custom"});
    auto* basic = new QGridLayout;
    basic->addWidget(NewLabel("m_GroupIdLabel", "&Group ID:", m_GroupId, editor), 0, 0);
    basic->addWidget(m_GroupId, 0, 1);
    basic->addWidget(NewLabel("m_ActionLabel", "A&ction:", m_Action, editor), 0, 2);
    basic->addWidget(m_Action, 0, 3);
    basic->addWidget(NewLabel("m_VlanIdLabel", "&VLAN ID:", m_VlanId, editor), 1, 0);
    basic->addWidget(m_VlanId, 1, 1);
    basic->addWidget(NewLabel("m_VlanIdNote", "(0 as ANY)", nullptr, editor), 1, 2);
    basic->addWidget(NewLabel("m_L3ProtocolLabel", "Packet &Type:", m_L3Protocol, editor), 2, 0);
    basic->addWidget(m_L3Protocol, 2, 1);
    basic->setColumnStretch(4, 1);

    // The custom packet type group.
    m_EtherCustomPanel = new QWidget(editor);
    m_EtherCustomPanel->setObjectName("m_EtherCustomPanel");
    // Ether types run 0..65535 and are shown as four hex digits.
    m_L3ProtocolCustom = new Pages::THexSpinBox(m_EtherCustomPanel, 4);
    m_L3ProtocolCustom->setObjectName("m_L3ProtocolCustom");
    m_L3ProtocolCustom->setRange(0, 65535);
    m_L3ProtocolCustomHex = NewLabel("m_L3ProtocolCustomHex", "(Hex: 0x0000)", nullptr, m_EtherCustomPanel);
    auto* custom = new QHBoxLayout(m_EtherCustomPanel);
    custom->addWidget(NewLabel("m_L3ProtocolCustomLabel", "Protocol &Number:", m_L3ProtocolCustom, m_EtherCustomPanel));
    custom->addWidget(m_L3ProtocolCustom);
    custom->addWidget(m_L3ProtocolCustomHex);
    custom->addStretch(1);

    // The IPv4 group.
    m_EtherIpPanel = new QWidget(editor);
    m_EtherIpPanel->setObjectName("m_EtherIpPanel");
    QWidget* ip = m_EtherIpPanel;
    m_IpFragment = NewCombo(ip, "m_IpFragment", {"Check", "Uncheck"});
    const auto address = [&](const char* addressName, const char* maskName, const char* maskLabelName,
                             const QString& maskCaption) {
        TAddress a;
        a.address = NewEdit(addressName, ip, 15);
        a.address->setText("0.0.0.0");
        a.mask = NewEdit(maskName, ip, 15);
        a.mask->setText("0.0.0.0");
        a.mask->setEnabled(false);
        a.maskLabel = NewLabel(maskLabelName, maskCaption, a.mask, ip);
        a.maskLabel->setEnabled(false);
        return a;
    };
    m_Source = address("m_IpSrcAddr", "m_IpSrcMask", "m_IpSrcMaskLabel", "Source Mask:");
    m_Destination = address("m_IpDstAddr", "m_IpDstMask", "m_IpDstMaskLabel", "Destination Mask:");
    m_L4Protocol = NewCombo(ip, "m_L4Protocol", {"ANY", "ICMP", "IGMP", "TCP", "UDP", "Custom"}, true);
    auto* ipGrid = new QGridLayout(ip);
    ipGrid->setContentsMargins(0, 0, 0, 0);
    ipGrid->addWidget(NewLabel("m_IpFragmentLabel", "IP &Fragment:", m_IpFragment, ip), 0, 0);
    ipGrid->addWidget(m_IpFragment, 0, 1);
    ipGrid->addWidget(NewLabel("m_IpSrcAddrLabel", "&Source IP:", m_Source.address, ip), 1, 0);
    ipGrid->addWidget(m_Source.address, 1, 1);
    ipGrid->addWidget(m_Source.maskLabel, 1, 2);
    ipGrid->addWidget(m_Source.mask, 1, 3);
    ipGrid->addWidget(NewLabel("m_IpDstAddrLabel", "Destination IP:", m_Destination.address, ip), 2, 0);
    ipGrid->addWidget(m_Destination.address, 2, 1);
    ipGrid->addWidget(m_Destination.maskLabel, 2, 2);
    ipGrid->addWidget(m_Destination.mask, 2, 3);
    ipGrid->addWidget(NewLabel("m_L4ProtocolLabel", "L4 Protocol:", m_L4Protocol, ip), 3, 0);
    ipGrid->addWidget(m_L4Protocol, 3, 1);

    // Builds a port row of combo, custom label and spin box; the spin box stays disabled until
    // Custom is chosen.
    const auto portPanel = [&](const char* panelName, QComboBox*& combo, const char* comboName, const char* caption,
                               const QStringList& items, QLabel*& customLabel, QSpinBox*& customPort,
                               const char* customName) {
        auto* panel = new QWidget(ip);
        panel->setObjectName(panelName);
        combo = NewCombo(panel, comboName, items, true);
        customPort = NewSpin(panel, customName, 1, 65535);
        // Label object names are the control's name with "Label" appended.
        customLabel = NewLabel((QByteArray(customName) + "Label").constData(), "Port Number:", customPort, panel);
        customPort->setEnabled(false);
        customLabel->setEnabled(false);
        auto* row = new QHBoxLayout(panel);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(NewLabel((QByteArray(comboName) + "Label").constData(), caption, combo, panel));
        row->addWidget(combo);
        row->addWidget(customLabel);
        row->addWidget(customPort);
        row->addStretch(1);
        return panel;
    };
    m_IpTcpPanel = portPanel("m_IpTcpPanel", m_TcpPort, "m_TcpPort", "TCP Port:",
                             {"ANY", "FTP (21)", "HTTP (80)", "Custom"}, m_TcpPortCustomLabel, m_TcpPortCustom,
                             "m_TcpPortCustom");
    m_IpUdpPanel = portPanel("m_IpUdpPanel", m_UdpPort, "m_UdpPort", "UDP Port:", {"ANY", "TFTP (69)", "Custom"},
                             m_UdpPortCustomLabel, m_UdpPortCustom, "m_UdpPortCustom");
    m_IpCustomPanel = new QWidget(ip);
    m_IpCustomPanel->setObjectName("m_IpCustomPanel");
    // L4 protocol numbers run 0..255 and are shown as two hex digits.
    m_L4ProtocolCustom = new Pages::THexSpinBox(m_IpCustomPanel, 2);
    m_L4ProtocolCustom->setObjectName("m_L4ProtocolCustom");
    m_L4ProtocolCustom->setRange(0, 255);
    m_L4ProtocolCustomHex = NewLabel("m_L4ProtocolCustomHex", "(Hex: 0x00)", nullptr, m_IpCustomPanel);
    auto* l4Custom = new QHBoxLayout(m_IpCustomPanel);
    l4Custom->setContentsMargins(0, 0, 0, 0);
    l4Custom->addWidget(NewLabel("m_L4ProtocolCustomLabel", "Protocol &Number:", m_L4ProtocolCustom, m_IpCustomPanel));
    l4Custom->addWidget(m_L4ProtocolCustom);
    l4Custom->addWidget(m_L4ProtocolCustomHex);
    l4Custom->addStretch(1);
    ipGrid->addWidget(m_IpTcpPanel, 4, 0, 1, 4);
    ipGrid->addWidget(m_IpUdpPanel, 5, 0, 1, 4);
    ipGrid->addWidget(m_IpCustomPanel, 6, 0, 1, 4);
    ipGrid->setColumnStretch(4, 1);

    m_Add = NewButton("m_Add", "&Add", "RC_BITMAP_16X16_ADD", editor);
    m_Remove = NewButton("m_Remove", "&Remove", "RC_BITMAP_16X16_REMOVE", editor);
    MakeDefaultButton(m_Add);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_Add);
    buttons->addWidget(m_Remove);

    auto* editorLayout = new QVBoxLayout(editor);
    editorLayout->addLayout(basic);
    editorLayout->addWidget(m_EtherCustomPanel);
    editorLayout->addWidget(m_EtherIpPanel);
    editorLayout->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_ListView, 1);
    layout->addWidget(editor);

    AddInputs({m_ListView});
    AddWriteInputs({m_Add, m_Remove});
    AddGet<Vesk::TSessionSecurityAclGet>(Vesk::kCmdSecurityAclGet);
    // The row editor is kept, so SelectedRule can ask it which row is selected.
    m_RowEditor = new Pages::TRowEditor(m_ListView, [this](int) { EventOnListViewSelectItem(); });
    connect(m_GroupId, &QSpinBox::valueChanged, this, [this] { EventOnGroupIdChange(); });
    connect(m_L3Protocol, &QComboBox::currentIndexChanged, this, [this] { EventOnL3ProtocolChange(); });
    connect(m_L3ProtocolCustom, &QSpinBox::valueChanged, this, [this] { EventOnL3ProtocolCustomChange(); });
    for (QLineEdit* edit : {m_Source.address, m_Source.mask})
        connect(edit, &QLineEdit::textChanged, this, [this] { EventOnIpSrcAddrChange(); });
    for (QLineEdit* edit : {m_Destination.address, m_Destination.mask})
        connect(edit, &QLineEdit::textChanged, this, [this] { EventOnIpDstAddrChange(); });
    // currentTextChanged also fires while typing in the editable combo, so typed text updates the
    // panels as well.
    connect(m_L4Protocol, &QComboBox::currentTextChanged, this, [this] { EventOnL4ProtocolChange(); });
    connect(m_L4ProtocolCustom, &QSpinBox::valueChanged, this, [this] { EventOnL4ProtocolCustomChange(); });
    connect(m_TcpPort, &QComboBox::currentTextChanged, this, [this] { EventOnTcpPortChange(); });
    connect(m_UdpPort, &QComboBox::currentTextChanged, this, [this] { EventOnUdpPortChange(); });
    connect(m_Add, &QPushButton::clicked, this, [this] { EventOnAddClick(); });
    connect(m_Remove, &QPushButton::clicked, this, [this] { EventOnRemoveClick(); });
    // Shows the panels for the first packet type (ANY) and sets the packet type and address state
    // before any fill.
    EventOnL3ProtocolChange();
}

// Uses the exact, case-sensitive match Qt's findText does by default: typing "TCP" picks the TCP
// item, while "tcp" or unknown text falls back to item 0, ANY.
int TModuleSecurityAcl::Choice(const QComboBox* combo) { return std::max(combo->findText(combo->currentText()), 0); }

const TAclRow* TModuleSecurityAcl::SelectedRule() const
{
    // A negative row means nothing is selected, and then nullptr tells the handlers to keep what
    // the editor holds.
    const int row = m_RowEditor->Row();
    return row < 0 ? nullptr : &m_List->At(row);
}

void TModuleSecurityAcl::Fill(Vesk::TDevice* target)
{
    m_List->Clear();
    if (!target)
        return;
    const auto* acl = Vesk::PeekProperty<Vesk::TPropertySecurityAcl>(target);
    SetReadComplete(acl && acl->valid);
    if (acl && acl->valid) {
        std::vector<TAclRow> rows;
        for (const TRule& rule : acl->entries)
            rows.push_back({static_cast<int>(rows.size()) + 1, rule});
        m_List->SetRows(std::move(rows));
    }
    // Recomputes whether the group ID is listed in the new rules and resets the panels.
    EventOnGroupIdChange();
    EventOnL3ProtocolChange();
}

void TModuleSecurityAcl::EventOnListViewSelectItem()
{
    const TAclRow* row = SelectedRule();
    if (!row)
        return;
    const TRule& r = row->rule;
    {
        // Set quietly and then handled once below, so the group check runs even when the value did
        // not change.
        const QSignalBlocker hold(m_GroupId);
        m_GroupId->setValue(static_cast<int>(r.groupId));
    }
    EventOnGroupIdChange();
    // Action and VLAN have no handlers, so setting them here has no further effect.
    m_Action->setCurrentIndex(r.permit ? kActionPermit : kActionDeny);
    m_VlanId->setValue(static_cast<int>(r.vlanId));
    // Any ether type without its own item loads as Custom.
    int l3 = kL3Custom;
    switch (r.etherType) {
    case Vesk::kAclEtherAny:
        l3 = kL3Any;
        break;
    case Vesk::kAclEtherIpv4:
        l3 = kL3Ipv4;
        break;
    case Vesk::kAclEtherArp:
        l3 = kL3Arp;
        break;
    case Vesk::kAclEtherIpx:
        l3 = kL3Ipx;
        break;
    default:
        break;
    }
    {
        // Set quietly and handled explicitly, so the row's details load even when the packet type
        // item is the same as before.
        const QSignalBlocker hold(m_L3Protocol);
        m_L3Protocol->setCurrentIndex(l3);
    }
    EventOnL3ProtocolChange();
}

void TModuleSecurityAcl::EventOnGroupIdChange()
{
    const u32 group = static_cast<u32>(m_GroupId->value());
    // Any listed rule with this group ID counts; the other fields are not compared.
    m_GroupExists = m_List->FindLast([group](const TAclRow& row) { return row.rule.groupId == group; }) >= 0;
    UpdateButtons();
}

void TModuleSecurityAcl::UpdateButtons()
{
    // Both addresses must be valid; for non-IPv4 packet types both are set valid, since no address
    // is used.
    const bool complete = m_Source.valid && m_Destination.valid;
    m_Add->setEnabled(WriteAllowed() && complete && !m_GroupExists);
    m_Remove->setEnabled(WriteAllowed() && complete && m_GroupExists);
}

void TModuleSecurityAcl::EventOnL3ProtocolChange()
{
    const TAclRow* row = SelectedRule();
    const int choice = m_L3Protocol->currentIndex();
    // Exactly one of the two panels is visible, or neither for ANY, ARP and IPX.
    m_EtherCustomPanel->setVisible(choice == kL3Custom);
    m_EtherIpPanel->setVisible(choice == kL3Ipv4);
    switch (choice) {
    case kL3Ipv4: {
        m_PacketType = Vesk::kAclEtherIpv4;
        if (row) {
            const TRule& r = row->rule;
            m_IpFragment->setCurrentIndex(r.fragmentCheck ? kFragmentCheck : kFragmentUncheck);
            // The four edits are filled quietly and the address handlers are run once each
            // afterwards.
            const QSignalBlocker holdSource(m_Source.address), holdSourceMask(m_Source.mask),
                holdDestination(m_Destination.address), holdDestinationMask(m_Destination.mask);
            m_Source.address->setText(DottedIp(r.sourceIp));
            m_Source.mask->setText(DottedIp(r.sourceMask));
            m_Destination.address->setText(DottedIp(r.destinationIp));
            m_Destination.mask->setText(DottedIp(r.destinationMask));
            int l4 = kL4Custom;
            switch (r.l4Protocol) {
            case Vesk::kAclL4Tcp:
                l4 = kL4Tcp;
                break;
            case Vesk::kAclL4Udp:
                l4 = kL4Udp;
                break;
            case Vesk::kAclL4Any:
                l4 = kL4Any;
                break;
            case Vesk::kAclL4Icmp:
                l4 = kL4Icmp;
                break;
            case Vesk::kAclL4Igmp:
                l4 = kL4Igmp;
                break;
            default:
                break;
            }
            // The blocker lasts to the end of this block, so the L4 handler below runs only once,
            // explicitly.
            const QSignalBlocker holdL4(m_L4Protocol);
            m_L4Protocol->setCurrentIndex(l4);
        }
        EventOnIpSrcAddrChange();
        EventOnIpDstAddrChange();
        EventOnL4ProtocolChange();
        return;
    }
    case kL3Custom:
        // A custom type shows no address group, so the addresses count as valid.
        m_Source.valid = m_Destination.valid = true;
        if (row) {
            const QSignalBlocker hold(m_L3ProtocolCustom);
            // The value is clamped to the spin box's 0..65535.
            m_L3ProtocolCustom->setValue(static_cast<int>(row->rule.etherType));
        }
        EventOnL3ProtocolCustomChange();
        return;
    default:
        // ARP, IPX and ANY need no further fields.
        m_PacketType = choice == kL3Arp   ? Vesk::kAclEtherArp
                       : choice == kL3Ipx ? Vesk::kAclEtherIpx
                                          : Vesk::kAclEtherAny;
        m_Source.valid = m_Destination.valid = true;
        UpdateButtons();
        return;
    }
}

void TModuleSecurityAcl::EventOnL3ProtocolCustomChange()
{
    // A custom value of 0x0800 makes this the IPv4 type; EditedRule then sends no address or L4
    // details.
    m_PacketType = static_cast<Vesk::u16>(m_L3ProtocolCustom->value());
    m_L3ProtocolCustomHex->setText(QString::asprintf("(Hex: 0x%04X)", m_PacketType));
    UpdateButtons();
}

void TModuleSecurityAcl::AddressChange(TAddress& a)
{
    a.ip = Pages::TypedIp(a.address);
    const bool any = a.ip == 0;
    a.mask->setEnabled(!any);
    a.maskLabel->setEnabled(!any);
    if (any) {
        a.netmask = 0;
        // Quiet, so rewriting the mask does not re-enter this handler through textChanged.
        const QSignalBlocker hold(a.mask);
        a.mask->setText("0.0.0.0");
        a.valid = true;
    } else {
        a.netmask = Pages::TypedIp(a.mask);
        a.valid = Vesk::IsValidHostIp(a.ip) && Vesk::IsValidNetmask(a.netmask);
    }
    UpdateButtons();
}

void TModuleSecurityAcl::EventOnIpSrcAddrChange() { AddressChange(m_Source); }

void TModuleSecurityAcl::EventOnIpDstAddrChange() { AddressChange(m_Destination); }

void TModuleSecurityAcl::EventOnL4ProtocolChange()
{
    const TAclRow* row = SelectedRule();
    const int choice = Choice(m_L4Protocol);
    // At most one of the three panels is visible, matching the L4 choice.
    m_IpTcpPanel->setVisible(choice == kL4Tcp);
    m_IpUdpPanel->setVisible(choice == kL4Udp);
    m_IpCustomPanel->setVisible(choice == kL4Custom);
    // Called only with a selected row. It maps the rule's port to an item, for example port 80 to
    // HTTP and port 8080 to Custom.
    const auto portChoice = [row](std::initializer_list<std::pair<u32, int>> known, int custom) {
        for (const auto& [port, item] : known)
            if (row->rule.l4Port == port)
                return item;
        return custom;
    };
    switch (choice) {
    case kL4Tcp:
        m_L4 = Vesk::kAclL4Tcp;
        if (row) {
            const QSignalBlocker hold(m_TcpPort);
            m_TcpPort->setCurrentIndex(portChoice({{0, kTcpAny}, {21, kTcpFtp}, {80, kTcpHttp}}, kTcpCustom));
        }
        // The port handler then loads a custom port into its spin box.
        EventOnTcpPortChange();
        return;
    case kL4Udp:
        m_L4 = Vesk::kAclL4Udp;
        if (row) {
            const QSignalBlocker hold(m_UdpPort);
            m_UdpPort->setCurrentIndex(portChoice({{0, kUdpAny}, {69, kUdpTftp}}, kUdpCustom));
        }
        EventOnUdpPortChange();
        return;
    case kL4Custom:
        if (row) {
            const QSignalBlocker hold(m_L4ProtocolCustom);
            // Only the low byte is kept, to fit the 0..255 range.
            m_L4ProtocolCustom->setValue(static_cast<int>(row->rule.l4Protocol & 0xFF));
        }
        EventOnL4ProtocolCustomChange();
        return;
    // ICMP, IGMP and ANY, including typed text that matches no item, which Choice turns into ANY.
    default:
        m_L4 = static_cast<Vesk::u8>(choice == kL4Icmp   ? Vesk::kAclL4Icmp
                                     : choice == kL4Igmp ? Vesk::kAclL4Igmp
                                                         : Vesk::kAclL4Any);
        UpdateButtons();
        return;
    }
}

void TModuleSecurityAcl::EventOnL4ProtocolCustomChange()
{
    m_L4 = static_cast<Vesk::u8>(m_L4ProtocolCustom->value());
    m_L4ProtocolCustomHex->setText(QString::asprintf("(Hex: 0x%02X)", m_L4));
    UpdateButtons();
}

void TModuleSecurityAcl::EventOnTcpPortChange()
{
    // The custom port is enabled only for the Custom item.
    const bool custom = Choice(m_TcpPort) == kTcpCustom;
    m_TcpPortCustom->setEnabled(custom);
    m_TcpPortCustomLabel->setEnabled(custom);
    if (const TAclRow* row = SelectedRule(); custom && row)
        m_TcpPortCustom->setValue(static_cast<int>(row->rule.l4Port));
    UpdateButtons();
}

void TModuleSecurityAcl::EventOnUdpPortChange()
{
    const bool custom = Choice(m_UdpPort) == kUdpCustom;
    m_UdpPortCustom->setEnabled(custom);
    m_UdpPortCustomLabel->setEnabled(custom);
    // Same as for TCP: the rule's port fills the custom box only for Custom with a row selected.
    if (const TAclRow* row = SelectedRule(); custom && row)
        m_UdpPortCustom->setValue(static_cast<int>(row->rule.l4Port));
    UpdateButtons();
}

// Builds the rule from the handlers' members. For non-IPv4 packet types every field after the
// ether type stays as a default-constructed rule has it.
TRule TModuleSecurityAcl::EditedRule() const
{
    TRule r;
    r.groupId = static_cast<u32>(m_GroupId->value());
    r.permit = m_Action->currentIndex() == kActionPermit ? 1 : 0;
    r.vlanId = static_cast<u32>(m_VlanId->value());
    r.etherType = m_PacketType;
    if (r.etherType != Vesk::kAclEtherIpv4)
        return r;
    if (m_L3Protocol->currentIndex() != kL3Ipv4) {
        // A custom packet type of 0x0800 is IPv4 with nothing of the IPv4
        // group: the address edits are neither shown nor checked then, so
        // the rule matches any address and any L4 protocol.
        r.l4Protocol = Vesk::kAclL4Any;
        return r;
    }
    r.fragmentCheck = m_IpFragment->currentIndex() == kFragmentCheck ? 1 : 0;
    r.sourceIp = m_Source.ip;
    r.sourceMask = m_Source.netmask;
    r.destinationIp = m_Destination.ip;
    r.destinationMask = m_Destination.netmask;
    r.l4Protocol = m_L4;
    // Named ports map to their numbers, Custom to the spin box value, and ANY to 0. Other L4
    // protocols leave the port at its default.
    if (m_L4 == Vesk::kAclL4Tcp) {
        const int choice = Choice(m_TcpPort);
        r.l4Port = choice == kTcpFtp ? 21u : choice == kTcpHttp ? 80u
                                          : choice == kTcpCustom ? static_cast<u32>(m_TcpPortCustom->value())
                                                                 : 0u;
    } else if (m_L4 == Vesk::kAclL4Udp) {
        const int choice = Choice(m_UdpPort);
        r.l4Port = choice == kUdpTftp     ? 69u
                   : choice == kUdpCustom ? static_cast<u32>(m_UdpPortCustom->value())
                                          : 0u;
    }
    return r;
}

void TModuleSecurityAcl::EventOnAddClick()
{
    // The rule goes to every selected switch as edited; the list changes only when the switches
    // are read again.
    if (WriteAllowed())
        SendToSelected<Vesk::TSessionSecurityAclAdd>(EditedRule());
}

void TModuleSecurityAcl::EventOnRemoveClick()
{
    // The whole edited rule is sent, although the button's enabled state depends only on the group
    // ID.
    if (WriteAllowed())
        SendToSelected<Vesk::TSessionSecurityAclDel>(EditedRule());
}
