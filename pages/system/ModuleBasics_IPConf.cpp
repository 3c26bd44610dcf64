/*
 * Lists the selected devices under their present IPv4 addresses, lets the user plan new settings
 * for them, and sends those plans. Rebuild makes one address row for each distinct non-zero
 * address, followed by device rows that hold each device's present settings. Notify calls Rebuild
 * on reads, writes and page events, with a short hold that skips repeated rebuilds, and keeps
 * m_Unread for devices whose last read failed. The method box rewrites plans: DHCP does so for
 * every device at once, while Auto Range and Manual do so only when Set is clicked. Each plan's
 * icon marks its state, and Apply sends every changed plan with one login digest, then flushes the
 * old addresses from the ARP cache.
 */
#include "pages/system/ModuleBasics_IPConf.h"

#include "pages/common/AddressText.h"
#include "pages/common/PageMessages.h"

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
#include <QItemSelectionModel>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <set>
#include <tuple>

using Vesk::u32;

namespace {

// Indexed by TIcon: kIconAddress through kIconPresent take these bitmaps in order, so the array
// and the enum must keep the same order and count.
const std::array<const char*, 5> kIcons = {"RC_BITMAP_16X16_DEVICES", "RC_BITMAP_16X16_ACCEPT",
                                           "RC_BITMAP_16X16_CANCEL", "RC_BITMAP_16X16_ACCEPT_WARINIG",
                                           "RC_BITMAP_16X16_DEVICE"};

bool InSubnet(u32 ip, u32 base, u32 mask) { return (ip & mask) == (base & mask); }

QString RowText(const TModuleBasicsIPConf::TRow& row)
{
    // Address rows show only the dotted address. Device rows show the MAC, a failure note while
    // the read is not in, and then either DHCP or the full static settings.
    if (!row.device)
        return Pages::DottedIp(row.address);
    const TIpConfPlan& plan = row.plan;
    QString text = QString::fromStdString(plan.mac.ToString());
    if (!row.retrieved)
        text += "(Retrieve device info failed)";
    if (plan.dhcp)
        text += " => DHCP";
    else
        text += QString(" => %1/%2, gw = %3, dns1 = %4, dns2 = %5")
                    .arg(Pages::DottedIp(plan.ip), Pages::DottedIp(plan.netmask), Pages::DottedIp(plan.gateway),
                         Pages::DottedIp(plan.dns1), Pages::DottedIp(plan.dns2));
    return text;
}

// Address rows by address, each followed by its devices by planned address.
int CompareRows(const TModuleBasicsIPConf::TRow& a, const TModuleBasicsIPConf::TRow& b)
{
    auto key = [](const TModuleBasicsIPConf::TRow& r) {
        return std::tuple{r.address, r.device, r.device ? r.plan.ip : 0u};
    };
    return key(a) < key(b) ? -1 : key(b) < key(a) ? 1 : 0;
}

} // namespace

bool TModuleBasicsIPConf::ReadIn(const Vesk::TMacAddr& mac) const
{
    // A device that has left the device map, or that has no jumbo-free IP configuration property
    // yet, counts as not read in.
    Vesk::TDevice* device = Vesk::FindDevice(mac, false);
    const auto* conf = device ? Vesk::PeekProperty<Vesk::TPropertyBasicsIPConf>(device) : nullptr;
    return conf && conf->valid && !m_Unread.count(mac);
}

TIpConfPlan TModuleBasicsIPConf::PresentPlan(Vesk::TDevice* device) const
{
    TIpConfPlan plan;
    plan.mac = device->GetMac();
    plan.ip = device->GetIp();
    // A device that is not read in keeps its present address but shows dhcp off and a zero
    // netmask, gateway and DNS.
    if (!ReadIn(plan.mac))
        return plan;
    const auto* conf = Vesk::PeekProperty<Vesk::TPropertyBasicsIPConf>(device);
    plan.dhcp = conf->dhcp ? 1 : 0;
    plan.netmask = conf->netmask;
    plan.gateway = conf->gateway;
    plan.dns1 = conf->dns1;
    plan.dns2 = conf->dns2;
    return plan;
}

const TIpConfPlan* TModuleBasicsIPConf::PlanAt(int row) const
{
    // Rows out of range, including -1 from SelectedDeviceRow, and address rows give null.
    return row >= 0 && row < m_Rows->Rows() && m_Rows->At(row).device ? &m_Rows->At(row).plan : nullptr;
}

int TModuleBasicsIPConf::IconAt(int row) const { return row >= 0 && row < m_Rows->Rows() ? m_Rows->At(row).icon : -1; }

TModuleBasicsIPConf::TModuleBasicsIPConf(const TPageContext& context)
    : TPage(context, "TModuleBasicsIPConf", "IP Configuration")
{
    m_NumDevices = NewLabel("m_NumDevices", "&Total n devices:", nullptr);
    m_Tree = new RecordList::TRecordListView(this, "m_Tree");
    // One unnamed column is drawn by RowText. Icons come from each row's icon field, and device
    // rows sit one level under address rows.
    m_Rows = new RecordList::TRecordListModel<TRow>(m_Tree, {RecordList::TextColumn<TRow>("", 0, RowText)});
    std::vector<QIcon> icons;
    for (const char* icon : kIcons)
        icons.emplace_back(LoadBitmap(icon));
    m_Rows->SetImages(std::move(icons), [](const TRow& r) { return r.icon; });
    m_Rows->SetLevels([](const TRow& r) { return r.device ? 1 : 0; });
    m_Tree->SetModel(m_Rows);
    m_Tree->setHeaderHidden(true);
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

    // The hold timer exists only when the shell offers services, and every use checks it for null.
    // It starts disabled, and once Rebuild enables it, its first tick disables it again, so it
    // marks a single 500 ms window.
    if (TShellServices* services = Services()) {
        m_RebuildHoldTimer = services->NewTimer(this);
        m_RebuildHoldTimer->SetInterval(500);
        m_RebuildHoldTimer->SetEnabled(false);
        m_RebuildHoldTimer->onTimer = [this] { EventOnRebuildHoldTimer(); };
    }
    // activated fires only when the user picks an entry. Code that sets the index itself therefore
    // runs the matching step directly, as at the end of this constructor, in Rebuild and in
    // EventOnTreeChange.
    connect(m_Method, &QComboBox::activated, this, [this] { EventOnMethodChange(); });
    connect(m_Dhcp, &QCheckBox::toggled, this, [this] { EventOnDhcpClick(); });
    connect(m_Set, &QPushButton::clicked, this, [this] { EventOnSetClick(); });
    connect(m_Filter, &QPushButton::clicked, this, [this] { EventOnFilterClick(); });
    connect(m_Apply, &QPushButton::clicked, this, [this] { EventOnApplyClick(); });
    m_RowEditor = Pages::TRowEditor::ChoiceOnly(m_Tree, [this](int) { EventOnTreeChange(); });
    // Discard is enabled or disabled for the current row before the menu opens.
    connect(m_Tree, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        EventOnPopupMenuPopup();
        m_PopupMenu->popup(m_Tree->viewport()->mapToGlobal(at));
    });
    connect(m_DiscardAction, &QAction::triggered, this, [this] { EventOnDiscardClick(); });

    AddGet<Vesk::TSessionBasicsIPConfGet>(Vesk::kCmdBasicsIPConfGet);
    // The list is still empty here, so this only sets up the editors for DHCP.
    m_Method->setCurrentIndex(kDhcp);
    EventOnMethodChange();
}

TModuleBasicsIPConf::~TModuleBasicsIPConf()
{
    if (m_RebuildHoldTimer)
        m_RebuildHoldTimer->Release();
}

bool TModuleBasicsIPConf::Deactivate(bool force)
{
    // Dropping the rows on leaving discards every unsent plan, and the next kPageEntered rebuilds
    // from the devices' present settings.
    m_Rows->Clear();
    return TPage::Deactivate(force);
}

void TModuleBasicsIPConf::EventOnRebuildHoldTimer()
{
    // Ends the hold window, so the next held Rebuild runs in full.
    if (m_RebuildHoldTimer)
        m_RebuildHoldTimer->SetEnabled(false);
}

void TModuleBasicsIPConf::Notify(Vesk::TDevice* device, Vesk::u16 code, Vesk::u16 status)
{
    switch (code) {
    case Vesk::kCmdBasicsIPConfGet: {
        // A read that failed leaves the device an earlier read's values: its
        // row says that the read failed and offers no plan from them. A row
        // whose read state changes is shown at once, whatever the throttle.
        const bool failed = status != Vesk::kStatusOk;
        bool changed = false;
        // changed is true only when the read state flips: a first failure adds the MAC, and a
        // success after a failure removes it. Two successful reads in a row leave the set as it
        // was, so the second rebuild may be held, while a failure right after a success rebuilds
        // at once.
        if (device)
            changed = failed ? m_Unread.insert(device->GetMac()).second : m_Unread.erase(device->GetMac()) > 0;
        Rebuild(!changed);
        // The failure message appears only for a device that is still selected.
        if (failed && device && Shell().IsAmongSelectedDevices(device))
            Message(Pages::kRetrieveFailed);
        break;
    }
    case Vesk::kCmdBasicsIPConfSet:
    case kPageEntered:
    case kPageNodeRemoved:
    case kPageIpChanged:
    // Writes and page events rebuild with the hold.
    case kPageFlagsChanged: Rebuild(); break;
    default: break;
    }
}

void TModuleBasicsIPConf::Rebuild(bool held)
{
    show();
    Vesk::TDeviceList devices;
    Shell().GetSelectedDevices(devices);
    const int count = static_cast<int>(devices.size());
    // Held rebuilds are skipped only while the window runs and the same number of devices, more
    // than one, is still selected. With three devices whose replies arrive together, the first
    // reply rebuilds and opens the window, and later held ones inside it are dropped. A single
    // device or a changed count always rebuilds.
    if (held && count > 1 && count == m_LastCount && m_RebuildHoldTimer && m_RebuildHoldTimer->IsRunning())
        return;
    if (m_RebuildHoldTimer)
        m_RebuildHoldTimer->SetEnabled(true);
    m_LastCount = count;

    // Keeps the selection model silent while rows are replaced, sorted and the current row set, so
    // selection handlers do not run in the middle of a rebuild.
    const QSignalBlocker quiet(m_Tree->selectionModel());
    // Every rebuild replaces any planned values with the devices' present ones.
    std::vector<TRow> rows;
    std::set<u32> addresses;
    for (Vesk::TDevice* device : devices) {
        const u32 ip = device->GetIp();
        // Devices without an address get no row but still count in the total.
        if (ip == 0)
            continue;
        // The set makes one address row per distinct address. The sort then moves each device
        // under its address row, wherever the device came in the selection.
        if (addresses.insert(ip).second)
            rows.push_back({false, ip, {}, false, kIconAddress});
        rows.push_back({true, ip, PresentPlan(device), ReadIn(device->GetMac()), kIconPresent});
    }
    m_Rows->SetRows(std::move(rows));
    Sort();
    m_NumDevices->setText(QString::asprintf("Total %d devices:", count));
    // An address row is made only together with a device row, so row 1 exists whenever any row
    // does.
    if (m_Rows->Rows() > 0) {
        m_BottomPanel->setEnabled(true);
        m_Tree->SetCurrentRow(1); // the first device of the first address
        m_RowEditor->Load();
    } else {
        // With nothing listed, the method falls back to DHCP and the panel is disabled.
        m_Method->setCurrentIndex(kDhcp);
        EventOnMethodChange();
        m_BottomPanel->setEnabled(false);
    }
}

void TModuleBasicsIPConf::Sort() { m_Rows->SortBy(CompareRows); }

std::vector<int> TModuleBasicsIPConf::DeviceRows() const
{
    std::vector<int> rows;
    // These indices hold only until the next Sort, which can reorder rows.
    for (int row = 0; row < m_Rows->Rows(); ++row)
        if (m_Rows->At(row).device)
            rows.push_back(row);
    return rows;
}

int TModuleBasicsIPConf::SelectedDeviceRow() const
{
    const int row = m_RowEditor->Row();
    // An address row counts as no selection.
    return row >= 0 && m_Rows->At(row).device ? row : -1;
}

void TModuleBasicsIPConf::SetPlan(int row, const TIpConfPlan& plan, int icon)
{
    m_Rows->Edit(row, [&](TRow& r) {
        r.plan = plan;
        r.icon = icon;
        // retrieved is read afresh, so a plan stored after a read has failed shows the failure
        // note.
        r.retrieved = ReadIn(plan.mac);
    });
}

void TModuleBasicsIPConf::ShowMethod(int m)
{
    // kDhcp shows the DHCP box checked but locked and hides the rest. kAutoRange shows the range
    // and address editors. kManual shows the DHCP box and the editors, which are usable only while
    // the box is clear. kManualNoDevice hides every editor and Set.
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
    for (QWidget* w : std::initializer_list<QWidget*>{m_AddressLabel, m_Address, m_MaskLabel, m_Mask, m_GatewayLabel,
                                                      m_Gateway, m_Dns1Label, m_Dns1, m_Dns2Label, m_Dns2}) {
        w->setVisible(edits);
        w->setEnabled(editable);
    }
}

void TModuleBasicsIPConf::EventOnMethodChange()
{
    switch (m_Method->currentIndex()) {
    case kDhcp: ApplyDhcpMethod(); break;
    case kAutoRange:
        ShowMethod(kAutoRange);
        m_AddressLabel->setText("&IP Begin:");
        break;
    default: ManualStep(); break;
    }
}

void TModuleBasicsIPConf::ApplyDhcpMethod()
{
    ShowMethod(kDhcp);
    {
        // The blocker keeps toggled from calling EventOnDhcpClick while the box is set in code.
        const QSignalBlocker quiet(m_Dhcp);
        m_Dhcp->setChecked(true);
    }
    // Picking DHCP replans every device to DHCP with zero addresses at once, without Set. No row
    // lacks an address afterwards, so Apply is enabled directly.
    for (int row : DeviceRows())
        SetPlan(row, TIpConfPlan{m_Rows->At(row).plan.mac, 1, 0, 0, 0, 0, 0}, kIconPlanned);
    Sort();
    m_Apply->setEnabled(true);
}

void TModuleBasicsIPConf::ManualStep()
{
    m_AddressLabel->setText("&IP Addr:");
    const TIpConfPlan* plan = PlanAt(SelectedDeviceRow());
    if (!plan) {
        ShowMethod(kManualNoDevice);
        return;
    }
    {
        const QSignalBlocker quiet(m_Dhcp);
        // The box is set before ShowMethod, which reads it to decide whether the editors are
        // usable.
        m_Dhcp->setChecked(plan->dhcp != 0);
    }
    ShowMethod(kManual);
    m_Address->setText(Pages::DottedIp(plan->ip));
    m_Mask->setText(Pages::DottedIp(plan->netmask));
    m_Gateway->setText(Pages::DottedIp(plan->gateway));
    m_Dns1->setText(Pages::DottedIp(plan->dns1));
    m_Dns2->setText(Pages::DottedIp(plan->dns2));
}

void TModuleBasicsIPConf::EventOnDhcpClick()
{
    // Only Manual lets the box change, and showing the method again enables or disables the
    // address editors to match.
    if (m_Method->currentIndex() == kManual)
        ShowMethod(SelectedDeviceRow() >= 0 ? kManual : kManualNoDevice);
}

// Ctrl+click can take the chosen row back: the Manual editors then go, as
// without a device row, since Set would change no plan.
void TModuleBasicsIPConf::EventOnTreeChange()
{
    // Selecting a device with a static plan switches the method to Manual. A device that is not
    // read in plans dhcp off, so it switches too. Selecting a DHCP-planned device leaves the
    // method as it is.
    const TIpConfPlan* plan = PlanAt(SelectedDeviceRow());
    if (plan && !plan->dhcp)
        m_Method->setCurrentIndex(kManual);
    if (m_Method->currentIndex() == kManual)
        ManualStep();
}

void TModuleBasicsIPConf::EventOnSetClick()
{
    const u32 address = Pages::TypedIp(m_Address), address2 = Pages::TypedIp(m_Address2), mask = Pages::TypedIp(m_Mask);
    const u32 gateway = Pages::TypedIp(m_Gateway), dns1 = Pages::TypedIp(m_Dns1), dns2 = Pages::TypedIp(m_Dns2);
    if (m_Method->currentIndex() == kAutoRange)
        RangeCheck(address, address2, mask, gateway, dns1, dns2);
    else
        ManualCheck(address, mask, gateway, dns1, dns2);
}

void TModuleBasicsIPConf::RangeCheck(u32 begin, u32 end, u32 mask, u32 gateway, u32 dns1, u32 dns2)
{
    // Invalid DNS addresses drop to 0. The gateway is kept only when begin and end share a subnet
    // and the gateway is a valid host in that subnet.
    if (!Vesk::IsValidHostIp(dns1))
        dns1 = 0;
    if (!Vesk::IsValidHostIp(dns2))
        dns2 = 0;
    if (!(InSubnet(begin, end, mask) && Vesk::IsValidHostIp(gateway) && InSubnet(gateway, begin, mask)))
        gateway = 0;
    // The plan is asked for as many addresses as there are device rows.
    const Vesk::TAddressPlan plan = Vesk::PlanAddresses({begin, end, mask, {gateway, dns1, dns2}, DeviceRows().size()});
    // Only a reversed range or a bad mask stops here; any other result goes on to AssignRange with
    // whatever addresses it holds.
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
    for (int row : DeviceRows()) {
        const Vesk::TMacAddr mac = m_Rows->At(row).plan.mac;
        // For example, three addresses for four devices give the fourth device a zero plan marked
        // kIconNoAddress, which keeps Apply disabled.
        if (next < addresses.size()) {
            const u32 ip = addresses[next++];
            // An address that some device already holds is marked kIconInUse but is still planned.
            SetPlan(row, TIpConfPlan{mac, 0, ip, mask, gateway, dns1, dns2},
                    Vesk::FindDeviceByIp(ip) ? kIconInUse : kIconPlanned);
        } else {
            SetPlan(row, TIpConfPlan{mac, 0, 0, 0, 0, 0, 0}, kIconNoAddress);
        }
    }
    // Sorting only after the loop keeps the row indices from DeviceRows valid while plans are
    // stored.
    Sort();
    UpdateApply();
}

void TModuleBasicsIPConf::ManualCheck(u32 ip, u32 mask, u32 gateway, u32 dns1, u32 dns2)
{
    const int row = SelectedDeviceRow();
    // Without a selected device row, Set does nothing.
    if (row < 0)
        return;
    int icon = kIconPlanned;
    if (m_Dhcp->isChecked()) {
        // A DHCP plan carries zero addresses.
        ip = mask = gateway = dns1 = dns2 = 0;
    } else {
        if (!Vesk::IsValidHostIp(ip) || !Vesk::IsValidNetmask(mask)) {
            Message("Wrong IP/Netmask!");
            return;
        }
        // The gateway must be a valid host in the address's subnet. Otherwise it becomes 0 without
        // a message, as an invalid DNS address does.
        if (!Vesk::IsValidHostIp(gateway) || !InSubnet(gateway, ip, mask))
            gateway = 0;
        if (!Vesk::IsValidHostIp(dns1))
            dns1 = 0;
        if (!Vesk::IsValidHostIp(dns2))
            dns2 = 0;
        if (Vesk::FindDeviceByIp(ip))
            icon = kIconInUse;
    }
    SetPlan(row,
            TIpConfPlan{m_Rows->At(row).plan.mac, static_cast<Vesk::u8>(m_Dhcp->isChecked() ? 1 : 0), ip, mask, gateway,
                        dns1, dns2},
            icon);
    Sort(); // the row moves among the devices of its address
    UpdateApply();
}

void TModuleBasicsIPConf::UpdateApply()
{
    // Apply is enabled only when no row is marked kIconNoAddress.
    m_Apply->setEnabled(m_Rows->FindLast([](const TRow& r) { return r.icon == kIconNoAddress; }) < 0);
}

void TModuleBasicsIPConf::EventOnFilterClick()
{
    // Without a filter server or its settings, the fields get first 0, last 0xFFFFFFFF and a zero
    // mask. This only fills the editors; Set still has to be clicked.
    u32 first = 0, last = 0xFFFFFFFF, mask = 0;
    if (Filter::TFilterServer* filter = Shell().GetFilterServer())
        if (const Filter::TFilterSettings* settings = filter->GetSettings()) {
            first = settings->begin;
            last = settings->end;
            mask = settings->mask;
        }
    m_Address->setText(Pages::DottedIp(first));
    m_Address2->setText(Pages::DottedIp(last));
    m_Mask->setText(Pages::DottedIp(mask));
    for (QLineEdit* edit : {m_Gateway, m_Dns1, m_Dns2})
        edit->setText("0.0.0.0");
}

void TModuleBasicsIPConf::EventOnPopupMenuPopup() { m_DiscardAction->setEnabled(SelectedDeviceRow() >= 0); }

void TModuleBasicsIPConf::EventOnDiscardClick()
{
    const int row = SelectedDeviceRow();
    if (row < 0)
        return;
    // A device that has left the device map keeps its plan: nothing to reset it to.
    Vesk::TDevice* device = Vesk::FindDevice(m_Rows->At(row).plan.mac, false);
    if (!device)
        return;
    // The row returns to its present settings and kIconPresent, so Apply skips it, and the Manual
    // editors reload to show it.
    SetPlan(row, PresentPlan(device), kIconPresent);
    UpdateApply();
    if (m_Method->currentIndex() == kManual)
        ManualStep();
}

void TModuleBasicsIPConf::EventOnApplyClick()
{
    Vesk::TBasicsIPConfRecord record;
    // One login prompt covers every device; when it returns false, nothing is sent.
    if (!AskLoginDigest(Shell(), record.digest))
        return;
    std::vector<u32> flushed;
    for (int row : DeviceRows()) {
        // Rows still marked kIconPresent, never replanned or since discarded, are not sent.
        if (m_Rows->At(row).icon == kIconPresent)
            continue;
        const TIpConfPlan& plan = m_Rows->At(row).plan;
        // The device map may have dropped the device since the list was made.
        Vesk::TDevice* device = Vesk::FindDevice(plan.mac, false);
        if (!device)
            continue;
        // One record is reused: the digest stays, and the settings are overwritten for each
        // device.
        record.dhcp = plan.dhcp ? 1 : 0;
        record.ip = plan.ip;
        record.netmask = plan.netmask;
        record.gateway = plan.gateway;
        record.dns1 = plan.dns1;
        record.dns2 = plan.dns2;
        auto session = std::make_unique<Vesk::TSessionBasicsIPConfSet>();
        session->SetData(record);
        // The present address is taken before the write and is kept for the ARP flush only if the
        // write started.
        const u32 present = device->GetIp();
        if (StartWrite(std::move(session), device))
            flushed.push_back(present);
    }
    // The digest is wiped once every session has been given the record.
    Vesk::WipeBytes(record.digest, sizeof record.digest);
    if (!flushed.empty())
        Vesk::FlushArpEntries(flushed, true);
}
