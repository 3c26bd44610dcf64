#include "pages/system/ModuleBasics_IPConf.h"

#include "app/api/FilterServer.h"
#include "app/api/LoginPrompt.h"
#include "app/api/ModuleCallback.h"

#include "platform/qt/Bitmaps.h"

#include "protocol/VeskAddress.h"
#include "protocol/VeskAddressPlan.h"
#include "protocol/VeskNetTables.h"
#include "protocol/VeskProperty.h"
#include "protocol/VeskSecret.h"
#include "protocol/features/VeskBasicsIPConf.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

using Vesk::u32;

namespace {

const std::array<const char*, 5> kIcons = {"RC_BITMAP_16X16_DEVICES", "RC_BITMAP_16X16_ACCEPT",
                                           "RC_BITMAP_16X16_CANCEL", "RC_BITMAP_16X16_ACCEPT_WARINIG",
                                           "RC_BITMAP_16X16_DEVICE"};
constexpr int kAddressNode = QTreeWidgetItem::UserType;
constexpr int kDeviceNode = QTreeWidgetItem::UserType + 1;

QString Dotted(u32 ip) { return QString::fromStdString(Vesk::IpToString(ip)); }
u32 Parse(const QLineEdit* edit) { return Vesk::StringToIp(edit->text().toLatin1().constData()); }

// The device's present settings as a plan.
TIpConfPlan PresentPlan(Vesk::TDevice* device)
{
    TIpConfPlan plan;
    plan.device = device;
    plan.ip = device->GetIp();
    if (const auto* conf = Vesk::PeekProperty<Vesk::TPropertyBasicsIPConf>(device); conf && conf->valid) {
        plan.dhcp = conf->dhcp ? 1 : 0;
        plan.netmask = conf->netmask;
        plan.gateway = conf->gateway;
        plan.dns1 = conf->dns1;
        plan.dns2 = conf->dns2;
    }
    return plan;
}

bool InSubnet(u32 ip, u32 base, u32 mask) { return (ip & mask) == (base & mask); }

} // namespace

// Address nodes sort by address, device nodes by their planned address.
class TModuleBasicsIPConf::TNode final : public QTreeWidgetItem {
public:
    TNode(int kind, u32 key) : QTreeWidgetItem(kind), address(key) {}
    bool operator<(const QTreeWidgetItem& other) const override
    {
        const auto& o = static_cast<const TNode&>(other);
        return SortKey() < o.SortKey();
    }
    u32 SortKey() const { return type() == kDeviceNode ? plan.ip : address; }
    void SetIcon(int index)
    {
        icon = index;
        setIcon(0, LoadBitmap(kIcons[static_cast<std::size_t>(index)]));
    }
    void UpdateText()
    {
        QString text = QString::fromStdString(plan.device->GetMac().ToString());
        const auto* conf = Vesk::PeekProperty<Vesk::TPropertyBasicsIPConf>(plan.device);
        if (!conf || !conf->valid)
            text += "(Retrieve device info failed)";
        if (plan.dhcp)
            text += " => DHCP";
        else
            text += QString(" => %1/%2, gw = %3, dns1 = %4, dns2 = %5")
                        .arg(Dotted(plan.ip), Dotted(plan.netmask), Dotted(plan.gateway), Dotted(plan.dns1),
                             Dotted(plan.dns2));
        setText(0, text);
    }

    u32 address;
    TIpConfPlan plan;
    int icon = kIconPresent;
};

const TIpConfPlan* TModuleBasicsIPConf::PlanOf(const QTreeWidgetItem* node)
{
    return node && node->type() == kDeviceNode ? &static_cast<const TNode*>(node)->plan : nullptr;
}

int TModuleBasicsIPConf::IconOf(const QTreeWidgetItem* node)
{
    return node && node->type() >= kAddressNode ? static_cast<const TNode*>(node)->icon : -1;
}

TModuleBasicsIPConf::TModuleBasicsIPConf(const TPageContext& context) : TPage(context, "TModuleBasicsIPConf", "IP Configuration")
{
    m_NumDevices = NewLabel("m_NumDevices", "&Total n devices:", nullptr);
    m_Tree = new QTreeWidget(this);
    m_Tree->setObjectName("m_Tree");
    m_Tree->setHeaderHidden(true);
    m_Tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_Tree->setContextMenuPolicy(Qt::CustomContextMenu);
    m_NumDevices->setBuddy(m_Tree);
    m_PopupMenu = new QMenu(this);
    m_PopupMenu->setObjectName("m_PopupMenu");
    m_DiscardAction = m_PopupMenu->addAction("&Discard Settings");
    m_DiscardAction->setObjectName("m_PM1Discard");

    m_BottomPanel = new QWidget(this);
    m_BottomPanel->setObjectName("m_BottomPanel");
    QWidget* b = m_BottomPanel;
    m_Method = new QComboBox(b);
    m_Method->setObjectName("m_Method");
    m_Method->addItems({"DHCP", "Auto Range", "Manual"});
    m_Dhcp = NewCheck("m_Dhcp", QString(), b);
    m_DhcpLabel = NewLabel("m_Label2", "&DHCP:", m_Dhcp, b);
    m_Address = NewEdit("m_Address", b, 15);
    m_AddressLabel = NewLabel("m_Label3", "&IP Address:", m_Address, b);
    m_Address2 = NewEdit("m_Address2", b, 15);
    m_AddressEndLabel = NewLabel("m_Label4", "IP &End:", m_Address2, b);
    m_Mask = NewEdit("m_Mask", b, 15);
    m_MaskLabel = NewLabel("m_Label5", "&Netmask:", m_Mask, b);
    m_Gateway = NewEdit("m_Gateway", b, 15);
    m_GatewayLabel = NewLabel("m_Label6", "&Gateway:", m_Gateway, b);
    m_Dns1 = NewEdit("m_Dns1", b, 15);
    m_Dns1Label = NewLabel("m_Label7", "DNS Server1:", m_Dns1, b);
    m_Dns2 = NewEdit("m_Dns2", b, 15);
    m_Dns2Label = NewLabel("m_Label8", "DNS Server2:", m_Dns2, b);
    m_Set = NewButton("m_Set", "&Set", "RC_BITMAP_16X16_ACCEPT", b);
    m_Filter = NewButton("m_Filter", QString(), "RC_BITMAP_16X16_FILTER", b);
    m_Filter->setToolTip("Load Discovery Filter");
    m_Apply = NewButton("m_Apply", "&Apply", "RC_BITMAP_16X16_ACCEPT", b);
    MakeDefaultButton(m_Apply);

    auto* grid = new QGridLayout(b);
    grid->addWidget(NewLabel("m_Label1", "&Method:", m_Method, b), 0, 0);
    grid->addWidget(m_Method, 0, 1);
    grid->addWidget(m_DhcpLabel, 1, 0);
    grid->addWidget(m_Dhcp, 1, 1);
    grid->addWidget(m_AddressLabel, 2, 0);
    grid->addWidget(m_Address, 2, 1);
    grid->addWidget(m_AddressEndLabel, 2, 2);
    grid->addWidget(m_Address2, 2, 3);
    grid->addWidget(m_Filter, 2, 4);
    grid->addWidget(m_MaskLabel, 3, 0);
    grid->addWidget(m_Mask, 3, 1);
    grid->addWidget(m_GatewayLabel, 3, 2);
    grid->addWidget(m_Gateway, 3, 3);
    grid->addWidget(m_Dns1Label, 4, 0);
    grid->addWidget(m_Dns1, 4, 1);
    grid->addWidget(m_Dns2Label, 4, 2);
    grid->addWidget(m_Dns2, 4, 3);
    grid->addWidget(m_Set, 5, 1, Qt::AlignLeft);
    grid->addWidget(m_Apply, 5, 3, Qt::AlignRight);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_NumDevices);
    layout->addWidget(m_Tree, 1);
    layout->addWidget(m_BottomPanel);

    if (TShellServices* services = Services()) {
        m_RebuildHoldTimer = services->NewTimer(this);
        m_RebuildHoldTimer->SetInterval(500);
        m_RebuildHoldTimer->SetEnabled(false);
        m_RebuildHoldTimer->onTimer = [this] { EventOnRebuildHoldTimer(); };
    }
    connect(m_Method, &QComboBox::activated, this, [this] { EventOnMethodChange(); });
    connect(m_Dhcp, &QCheckBox::toggled, this, [this] { EventOnDhcpClick(); });
    connect(m_Set, &QPushButton::clicked, this, [this] { EventOnSetClick(); });
    connect(m_Filter, &QPushButton::clicked, this, [this] { EventOnFilterClick(); });
    connect(m_Apply, &QPushButton::clicked, this, [this] { EventOnApplyClick(); });
    connect(m_Tree, &QTreeWidget::currentItemChanged, this, [this] { EventOnTreeChange(); });
    connect(m_Tree, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        EventOnPopupMenuPopup();
        m_PopupMenu->popup(m_Tree->viewport()->mapToGlobal(at));
    });
    connect(m_DiscardAction, &QAction::triggered, this, [this] { EventOnDiscardClick(); });

    m_Method->setCurrentIndex(kDhcp);
    EventOnMethodChange();
}

TModuleBasicsIPConf::~TModuleBasicsIPConf()
{
    if (m_RebuildHoldTimer)
        m_RebuildHoldTimer->Release();
}

int TModuleBasicsIPConf::Refresh(bool) { return QuerySelected<Vesk::TSessionBasicsIPConfGet>(); }

bool TModuleBasicsIPConf::Deactivate(bool)
{
    m_Tree->clear();
    hide();
    return true;
}

void TModuleBasicsIPConf::EventOnRebuildHoldTimer()
{
    if (m_RebuildHoldTimer)
        m_RebuildHoldTimer->SetEnabled(false);
}

void TModuleBasicsIPConf::Notify(Vesk::TDevice*, Vesk::u16 code, Vesk::u16)
{
    switch (code) {
    case Vesk::kCmdBasicsIPConfGet:
    case Vesk::kCmdBasicsIPConfSet:
    case kPageEntered:
    case kPageNodeRemoved:
    case kPageIpChanged:
    case kPageFlagsChanged:
        Rebuild();
        break;
    default:
        break;
    }
}

void TModuleBasicsIPConf::Rebuild()
{
    show();
    Vesk::TDeviceList devices;
    Shell().GetSelectedDevices(devices);
    const int count = static_cast<int>(devices.size());
    if (count > 1 && count == m_LastCount && m_RebuildHoldTimer && m_RebuildHoldTimer->IsRunning())
        return;
    if (m_RebuildHoldTimer)
        m_RebuildHoldTimer->SetEnabled(true);
    m_LastCount = count;

    const QSignalBlocker quiet(m_Tree);
    m_Tree->clear();
    std::map<u32, TNode*> addressNodes;
    for (Vesk::TDevice* device : devices) {
        const u32 ip = device->GetIp();
        if (ip == 0)
            continue;
        TNode*& parent = addressNodes[ip];
        if (!parent) {
            parent = new TNode(kAddressNode, ip);
            parent->setText(0, Dotted(ip));
            parent->SetIcon(kIconAddress);
            m_Tree->addTopLevelItem(parent);
        }
        auto* node = new TNode(kDeviceNode, 0);
        node->plan = PresentPlan(device);
        node->UpdateText();
        node->SetIcon(kIconPresent);
        parent->addChild(node);
    }
    Sort();
    m_Tree->expandAll();
    m_NumDevices->setText(QString::asprintf("Total %d devices:", count));
    if (m_Tree->topLevelItemCount() > 0) {
        m_BottomPanel->setEnabled(true);
        m_Tree->setCurrentItem(m_Tree->topLevelItem(0)->child(0));
        EventOnTreeChange();
    } else {
        m_Method->setCurrentIndex(kDhcp);
        EventOnMethodChange();
        m_BottomPanel->setEnabled(false);
    }
}

void TModuleBasicsIPConf::Sort() { m_Tree->sortItems(0, Qt::AscendingOrder); }

std::vector<TModuleBasicsIPConf::TNode*> TModuleBasicsIPConf::DeviceNodes() const
{
    std::vector<TNode*> nodes;
    for (int i = 0; i < m_Tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* address = m_Tree->topLevelItem(i);
        for (int j = 0; j < address->childCount(); ++j)
            nodes.push_back(static_cast<TNode*>(address->child(j)));
    }
    return nodes;
}

TModuleBasicsIPConf::TNode* TModuleBasicsIPConf::SelectedDeviceNode() const
{
    QTreeWidgetItem* item = m_Tree->currentItem();
    return item && item->type() == kDeviceNode ? static_cast<TNode*>(item) : nullptr;
}

void TModuleBasicsIPConf::ShowMethod(int m)
{
    const bool dhcpRow = m == kDhcp || m == kManual;
    m_DhcpLabel->setVisible(dhcpRow);
    m_Dhcp->setVisible(dhcpRow);
    m_DhcpLabel->setEnabled(dhcpRow);
    m_Dhcp->setEnabled(m == kManual);
    for (QWidget* w : std::initializer_list<QWidget*>{m_AddressEndLabel, m_Address2, m_Filter}) {
        w->setVisible(m == kAutoRange);
        w->setEnabled(m == kAutoRange);
    }
    m_Set->setVisible(m == kAutoRange || m == kManual);
    m_Set->setEnabled(m == kAutoRange || m == kManual);
    const bool edits = m == kAutoRange || m == kManual;
    const bool editable = m == kAutoRange || (m == kManual && !m_Dhcp->isChecked());
    for (QWidget* w : std::initializer_list<QWidget*>{m_AddressLabel, m_Address, m_MaskLabel, m_Mask, m_GatewayLabel, m_Gateway,
                                                      m_Dns1Label, m_Dns1, m_Dns2Label, m_Dns2}) {
        w->setVisible(edits);
        w->setEnabled(editable);
    }
}

void TModuleBasicsIPConf::EventOnMethodChange()
{
    switch (m_Method->currentIndex()) {
    case kDhcp:
        ApplyDhcpMethod();
        break;
    case kAutoRange:
        ShowMethod(kAutoRange);
        m_AddressLabel->setText("&IP Begin:");
        break;
    default:
        ManualStep();
        break;
    }
}

void TModuleBasicsIPConf::ApplyDhcpMethod()
{
    ShowMethod(kDhcp);
    {
        const QSignalBlocker quiet(m_Dhcp);
        m_Dhcp->setChecked(true);
    }
    for (TNode* node : DeviceNodes()) {
        node->plan = TIpConfPlan{node->plan.device, 1, 0, 0, 0, 0, 0};
        node->SetIcon(kIconPlanned);
        node->UpdateText();
    }
    Sort();
    m_Apply->setEnabled(true);
}

void TModuleBasicsIPConf::ManualStep()
{
    m_AddressLabel->setText("&IP Addr:");
    TNode* node = SelectedDeviceNode();
    if (!node) {
        ShowMethod(kManualNoDevice);
        return;
    }
    {
        const QSignalBlocker quiet(m_Dhcp);
        m_Dhcp->setChecked(node->plan.dhcp != 0);
    }
    ShowMethod(kManual);
    m_Address->setText(Dotted(node->plan.ip));
    m_Mask->setText(Dotted(node->plan.netmask));
    m_Gateway->setText(Dotted(node->plan.gateway));
    m_Dns1->setText(Dotted(node->plan.dns1));
    m_Dns2->setText(Dotted(node->plan.dns2));
}

void TModuleBasicsIPConf::EventOnDhcpClick()
{
    if (m_Method->currentIndex() == kManual)
        ShowMethod(SelectedDeviceNode() ? kManual : kManualNoDevice);
}

void TModuleBasicsIPConf::EventOnTreeChange()
{
    TNode* node = SelectedDeviceNode();
    if (!m_Tree->currentItem())
        return;
    if (node && !node->plan.dhcp)
        m_Method->setCurrentIndex(kManual);
    if (m_Method->currentIndex() == kManual)
        ManualStep();
}

void TModuleBasicsIPConf::EventOnSetClick()
{
    const u32 address = Parse(m_Address), address2 = Parse(m_Address2), mask = Parse(m_Mask);
    const u32 gateway = Parse(m_Gateway), dns1 = Parse(m_Dns1), dns2 = Parse(m_Dns2);
    if (m_Method->currentIndex() == kAutoRange)
        RangeCheck(address, address2, mask, gateway, dns1, dns2);
    else
        ManualCheck(address, mask, gateway, dns1, dns2);
}

void TModuleBasicsIPConf::RangeCheck(u32 begin, u32 end, u32 mask, u32 gateway, u32 dns1, u32 dns2)
{
    if (!Vesk::IsValidHostIp(dns1))
        dns1 = 0;
    if (!Vesk::IsValidHostIp(dns2))
        dns2 = 0;
    if (!(InSubnet(begin, end, mask) && Vesk::IsValidHostIp(gateway) && InSubnet(gateway, begin, mask)))
        gateway = 0;
    const Vesk::TAddressPlan plan =
        Vesk::PlanAddresses({begin, end, mask, {gateway, dns1, dns2}, DeviceNodes().size()});
    if (plan.result == Vesk::TAddressPlanResult::kReversed || plan.result == Vesk::TAddressPlanResult::kBadMask) {
        Message("Wrong range/netmask!");
        return;
    }
    AssignRange(plan.addresses, mask, gateway, dns1, dns2);
}

// The devices in tree order take the planned addresses; those left over get
// none.
void TModuleBasicsIPConf::AssignRange(const std::vector<u32>& addresses, u32 mask, u32 gateway, u32 dns1, u32 dns2)
{
    std::size_t next = 0;
    for (TNode* node : DeviceNodes()) {
        if (next < addresses.size()) {
            const u32 ip = addresses[next++];
            node->plan = TIpConfPlan{node->plan.device, 0, ip, mask, gateway, dns1, dns2};
            node->SetIcon(Vesk::FindDeviceByIp(ip) ? kIconInUse : kIconPlanned);
        } else {
            node->plan = TIpConfPlan{node->plan.device, 0, 0, 0, 0, 0, 0};
            node->SetIcon(kIconNoAddress);
        }
        node->UpdateText();
    }
    Sort();
    UpdateApply();
}

void TModuleBasicsIPConf::ManualCheck(u32 ip, u32 mask, u32 gateway, u32 dns1, u32 dns2)
{
    TNode* node = SelectedDeviceNode();
    if (!node)
        return;
    int icon = kIconPlanned;
    if (m_Dhcp->isChecked()) {
        ip = mask = gateway = dns1 = dns2 = 0;
    } else {
        if (!Vesk::IsValidHostIp(ip) || !Vesk::IsValidNetmask(mask)) {
            Message("Wrong IP/Netmask!");
            return;
        }
        if (!Vesk::IsValidHostIp(gateway) || !InSubnet(gateway, ip, mask))
            gateway = 0;
        if (!Vesk::IsValidHostIp(dns1))
            dns1 = 0;
        if (!Vesk::IsValidHostIp(dns2))
            dns2 = 0;
        if (Vesk::FindDeviceByIp(ip))
            icon = kIconInUse;
    }
    node->plan = TIpConfPlan{node->plan.device, static_cast<Vesk::u8>(m_Dhcp->isChecked() ? 1 : 0), ip, mask,
                             gateway, dns1, dns2};
    node->SetIcon(icon);
    node->UpdateText();
    if (node->parent())
        node->parent()->sortChildren(0, Qt::AscendingOrder);
    UpdateApply();
}

void TModuleBasicsIPConf::UpdateApply()
{
    const auto nodes = DeviceNodes();
    m_Apply->setEnabled(std::none_of(nodes.begin(), nodes.end(), [](TNode* n) { return n->icon == kIconNoAddress; }));
}

void TModuleBasicsIPConf::EventOnFilterClick()
{
    u32 first = 0, last = 0xFFFFFFFF, mask = 0;
    if (TModuleCallback* shell = &Shell())
        if (Filter::TFilterServer* filter = shell->GetFilterServer())
            if (const Filter::TFilterSettings* settings = filter->GetSettings()) {
                first = settings->begin;
                last = settings->end;
                mask = settings->mask;
            }
    m_Address->setText(Dotted(first));
    m_Address2->setText(Dotted(last));
    m_Mask->setText(Dotted(mask));
    for (QLineEdit* edit : {m_Gateway, m_Dns1, m_Dns2})
        edit->setText("0.0.0.0");
}

void TModuleBasicsIPConf::EventOnPopupMenuPopup() { m_DiscardAction->setEnabled(SelectedDeviceNode() != nullptr); }

void TModuleBasicsIPConf::EventOnDiscardClick()
{
    TNode* node = SelectedDeviceNode();
    if (!node)
        return;
    node->plan = PresentPlan(node->plan.device);
    node->UpdateText();
    node->SetIcon(kIconPresent);
    UpdateApply();
    if (m_Method->currentIndex() == kManual)
        ManualStep();
}

void TModuleBasicsIPConf::EventOnApplyClick()
{
    Vesk::TBasicsIPConfRecord record;
    if (!AskLoginDigest(Shell(), record.digest))
        return;
    std::vector<u32> flushed;
    for (TNode* node : DeviceNodes()) {
        if (node->icon == kIconPresent)
            continue;
        record.dhcp = node->plan.dhcp ? 1 : 0;
        record.ip = node->plan.ip;
        record.netmask = node->plan.netmask;
        record.gateway = node->plan.gateway;
        record.dns1 = node->plan.dns1;
        record.dns2 = node->plan.dns2;
        auto* session = new Vesk::TSessionBasicsIPConfSet;
        session->SetData(record);
        const u32 present = node->plan.device->GetIp();
        if (Pages::StartOnDevice(session, node->plan.device, nullptr))
            flushed.push_back(present);
    }
    Vesk::WipeBytes(record.digest, sizeof record.digest);
    if (!flushed.empty())
        Vesk::FlushArpEntries(flushed, true);
}
