/*
 * Runs a three-step wizard that gives a group of devices new IP settings: DHCP with a server
 * address, or consecutive addresses from a range. Each address edit keeps a parsed copy in a
 * member. Every change re-runs the active mode's check, which enables Next and fills the preview's
 * New IP column; the move buttons reorder devices while the addresses stay with the positions.
 * StartRun asks for the login digest and sends one request per row by MAC, and OnWizard marks each
 * answer, copies the new address into both lists and flushes ARP entries.
 */
#include "pages/wizards/WizardGroupIpFrame.h"

#include "pages/common/AddressText.h"
#include "pages/common/OutcomeList.h"

#include "app/api/LoginPrompt.h"

#include "platform/qt/Bitmaps.h"
#include "platform/qt/ShellServices.h"

#include "protocol/VeskAddress.h"
#include "protocol/VeskAddressPlan.h"
#include "protocol/VeskNetTables.h"
#include "protocol/VeskSecret.h"
#include "protocol/features/VeskBasicsIPConf.h"

#include <QGridLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const Wizards::TWizardTexts kTexts = {
    "TWizardGroupIpFrame",
    "Group IP Setting",
    "Group IP Setting Wizard",
    "Group IP Setting Wizard helps you walk throught whole IP address configure \n"
    "process of a group of devices. A few steps would be taken during this process:\n\n"
    "STEP 1. Select one or more devices to be configured.\n\n"
    "STEP 2. Configure the IP address range or DHCP IP address\n\n"
    "STEP 3. Apply settings",
    "Configure the IP address range or DHCP IP ",
    "&Apply",
    {Pages::DeviceColumn(Pages::kFieldModel, "Model", 120), Pages::DeviceColumn(Pages::kFieldMac, "MAC", 120),
     Pages::DeviceColumn(Pages::kFieldIp, "IP")},
};

// Five seconds after StartRun without any wizard report, ErrorTimeTimer gives the controls back;
// every call to OnWizard stops the timer, even one it then ignores.
constexpr Vesk::u32 kErrorTimeMs = 5000;

// Model, MAC, the present ("original") and the new address.
std::vector<RecordList::TRecordColumn<TWizardGroupIpFrame::TPreviewRow>> PreviewColumns()
{
    using TRow = TWizardGroupIpFrame::TPreviewRow;
    std::vector<RecordList::TRecordColumn<TRow>> columns;
    for (const auto& [field, caption] : {std::pair{Pages::kFieldModel, "Model"}, std::pair{Pages::kFieldMac, "MAC"},
                                         std::pair{Pages::kFieldIp, "Original IP"}}) {
        // The first three columns reuse the text getter of the shared device column, applied to
        // the row's device and shown under this page's own captions.
        auto text = Pages::DeviceColumn(field, caption).text;
        columns.push_back(RecordList::TextColumn<TRow>(caption, 120, [text](const TRow& r) { return text(r.device); }));
    }
    columns.push_back(RecordList::TextColumn<TRow>("New IP", 0, [](const TRow& r) { return r.newIp; }));
    return columns;
}

} // namespace

TWizardGroupIpFrame::TWizardGroupIpFrame(const TPageContext& context) : TWizardStepFrame(context, kTexts)
{
    QWidget* panel = m_Step2SettingsPanel;
    m_Step2Dhcp = NewRadio("m_Step2Dhcp", "&DHCP", panel);
    m_Step2Range = NewRadio("m_Step2Range", "IP &Range:", panel);
    // Each edit is bound by reference to a member of this page, which also owns the connections
    // that write to it.
    m_Step2DhcpServer = NewAddressEdit("m_Step2DhcpServer", m_Step2DhcpServerLabel, "&Server IP:", m_DhcpServer);
    m_Step2IpBegin = NewAddressEdit("m_Step2IpBegin", m_Step2IpBeginLabel, "IP &Begin:", m_Begin);
    m_Step2IpEnd = NewAddressEdit("m_Step2IpEnd", m_Step2IpEndLabel, "IP &End:", m_End);
    m_Step2Netmask = NewAddressEdit("m_Step2Netmask", m_Step2NetmaskLabel, "Net&mask:", m_Netmask);
    m_Step2Gateway = NewAddressEdit("m_Step2Gateway", m_Step2GatewayLabel, "&Gateway:", m_Gateway);
    auto* grid = new QGridLayout(panel);
    grid->addWidget(m_Step2Dhcp, 0, 0, 1, 2);
    grid->addWidget(m_Step2DhcpServerLabel, 1, 0);
    grid->addWidget(m_Step2DhcpServer, 1, 1);
    grid->addWidget(m_Step2Range, 0, 2, 1, 2);
    int line = 1;
    for (QLabel* label : {m_Step2IpBeginLabel, m_Step2IpEndLabel, m_Step2NetmaskLabel, m_Step2GatewayLabel}) {
        grid->addWidget(label, line, 2);
        // buddy() is the edit NewLabel tied to the label, so each range line puts caption and edit
        // in columns 2 and 3.
        grid->addWidget(label->buddy(), line++, 3);
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    m_Step2Preview = new RecordList::TRecordListView(m_Step2Panel, "m_Step2Preview");
    m_Preview = new RecordList::TRecordListModel<TPreviewRow>(m_Step2Preview, PreviewColumns());
    m_Preview->SetImages({QIcon(LoadBitmap("RC_BITMAP_16X16_ACCEPT")), QIcon(LoadBitmap("RC_BITMAP_16X16_CANCEL"))},
                         [](const TPreviewRow& r) { return r.image; });
    m_Step2Preview->SetModel(m_Preview);
    m_Step2RightPanel = new QWidget(m_Step2Panel);
    m_Step2RightPanel->setObjectName("m_Step2RightPanel");
    m_Step2MoveTop = NewButton("m_Step2MoveTop", "Top", nullptr, m_Step2RightPanel);
    m_Step2MoveUp = NewButton("m_Step2MoveUp", "Up", nullptr, m_Step2RightPanel);
    m_Step2MoveDown = NewButton("m_Step2MoveDown", "Down", nullptr, m_Step2RightPanel);
    m_Step2MoveButtom = NewButton("m_Step2MoveButtom", "Bottom", nullptr, m_Step2RightPanel);
    auto* moves = new QVBoxLayout(m_Step2RightPanel);
    moves->addStretch(1);
    for (QPushButton* button : {m_Step2MoveTop, m_Step2MoveUp, m_Step2MoveDown, m_Step2MoveButtom}) {
        button->setEnabled(false);
        moves->addWidget(button);
        // The button is captured so one handler can tell which move was asked for.
        connect(button, &QPushButton::clicked, this, [this, button] { EventOnStep2MoveClick(button); });
    }
    moves->addStretch(1);
    m_Step2PreviewRow->addWidget(m_Step2Preview, 1);
    m_Step2PreviewRow->addWidget(m_Step2RightPanel);

    connect(m_Step2Dhcp, &QRadioButton::clicked, this, [this] { EventOnStep2ModeClick(); });
    connect(m_Step2Range, &QRadioButton::clicked, this, [this] { EventOnStep2ModeClick(); });
    connect(m_Step2DhcpServer, &QLineEdit::textChanged, this, [this] { EventOnStep2DhcpServerChange(); });
    // Begin, end and netmask all change the plan; the gateway needs only its own check.
    for (QLineEdit* edit : {m_Step2IpBegin, m_Step2IpEnd, m_Step2Netmask})
        connect(edit, &QLineEdit::textChanged, this, [this] { EventOnStep2RangeChange(); });
    connect(m_Step2Gateway, &QLineEdit::textChanged, this, [this] { EventOnStep2GatewayChange(); });
    connect(m_Step2Preview->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { EventOnStep2PreviewSelect(); });
    // setChecked does not emit clicked, so the mode handler is called directly to set up the
    // edits.
    m_Step2Dhcp->setChecked(true);
    EventOnStep2ModeClick();
}

TWizardGroupIpFrame::~TWizardGroupIpFrame()
{
    // The timer exists only once a run has started with shell services.
    if (m_ErrorTime)
        m_ErrorTime->Release();
}

// An address edit with its label; every change parses the text into `value`
// and leaving the edit shows the parsed value. An empty edit holds no
// address (0.0.0.0), not the parser's 255.255.255.255, which as a netmask
// or gateway would be sent as if typed.
QLineEdit* TWizardGroupIpFrame::NewAddressEdit(const char* name, QLabel*& label, const QString& caption,
                                               Vesk::u32& value)
{
    QLineEdit* edit = NewEdit(name, m_Step2SettingsPanel, 15);
    label = NewLabel((std::string(name) + "Label").c_str(), caption, edit, m_Step2SettingsPanel);
    // An untouched edit also holds 0 until its first change.
    value = 0;
    connect(edit, &QLineEdit::textChanged, this, [edit, &value] {
        const QString text = edit->text();
        value = text.isEmpty() ? 0 : Pages::ParseIp(text);
    });
    // Rewriting the text fires textChanged again, so the value is parsed once more from the dotted
    // form.
    connect(edit, &QLineEdit::editingFinished, this, [edit, &value] { edit->setText(Pages::DottedIp(value)); });
    return edit;
}

void TWizardGroupIpFrame::FillToSelect(Wizards::TWizardDeviceList* list)
{
    AddDeviceRows(list, false);
}

void TWizardGroupIpFrame::EnterSettings()
{
    std::vector<TPreviewRow> rows;
    for (int row = 0; row < m_Step1Selected->Rows(); ++row)
        rows.push_back({m_Step1Selected->Row(row), QString(), kNoImage});
    m_Preview->SetRows(std::move(rows));
    // Fills the New IP column for the fresh rows and re-checks Next.
    ModeCheck();
}

int TWizardGroupIpFrame::ImageOf(int row) const { return m_Preview->At(row).image; }

void TWizardGroupIpFrame::SetImage(int row, int image)
{
    m_Preview->Edit(row, [image](TPreviewRow& r) { r.image = image; });
}

// ---- Settings -----------------------------------------------------------------

void TWizardGroupIpFrame::EventOnStep2ModeClick()
{
    const bool dhcp = m_Step2Dhcp->isChecked();
    m_Step2DhcpServerLabel->setEnabled(dhcp);
    m_Step2DhcpServer->setEnabled(dhcp);
    for (QLabel* label : {m_Step2IpBeginLabel, m_Step2IpEndLabel, m_Step2NetmaskLabel, m_Step2GatewayLabel}) {
        label->setEnabled(!dhcp);
        label->buddy()->setEnabled(!dhcp);
    }
    ModeCheck();
}

void TWizardGroupIpFrame::ModeCheck()
{
    if (m_Step2Dhcp->isChecked())
        DhcpCheck();
    else
        RangeCheck();
}

void TWizardGroupIpFrame::EventOnStep2DhcpServerChange()
{
    // A change in the inactive mode's edit only stores its value; switching mode re-checks it
    // through ModeCheck.
    if (m_Step2Dhcp->isChecked())
        DhcpCheck();
}

void TWizardGroupIpFrame::EventOnStep2RangeChange()
{
    if (m_Step2Range->isChecked())
        RangeCheck();
}

void TWizardGroupIpFrame::EventOnStep2GatewayChange() { GatewayCheck(); }

void TWizardGroupIpFrame::DhcpCheck()
{
    // Next follows the server address only in step 2 and outside a run; the preview shows DHCP for
    // every row either way.
    if (Step() == 2 && !RunInProgress())
        m_Next->setEnabled(Vesk::IsValidHostIp(m_DhcpServer));
    m_Preview->EditAll([](TPreviewRow& r) { r.newIp = "DHCP"; });
}

// The range's addresses come from the shared planner, so no device is given
// a network, broadcast or loopback address.
void TWizardGroupIpFrame::RangeCheck()
{
    const std::size_t rows = static_cast<std::size_t>(m_Preview->Rows());
    bool valid = false;
    // The plan is emptied first, so any failed check leaves it empty, which StartRun refuses in
    // range mode.
    m_Plan.clear();
    // End must lie strictly above begin, so a single-address range is refused even for one device.
    if (m_End > m_Begin && Vesk::IsValidHostIp(m_Begin) && Vesk::IsValidHostIp(m_End)) {
        Vesk::TAddressPlan plan = Vesk::PlanAddresses({m_Begin, m_End, m_Netmask, {}, rows});
        // Only a plan whose result is kComplete is kept.
        valid = plan.result == Vesk::TAddressPlanResult::kComplete;
        if (valid)
            m_Plan = std::move(plan.addresses);
    }
    if (Step() == 2 && !RunInProgress())
        m_Next->setEnabled(valid);
    const bool oneSubnet = valid && (m_Begin & m_Netmask) == (m_End & m_Netmask);
    m_Step2Gateway->setEnabled(oneSubnet);
    m_Step2GatewayLabel->setEnabled(oneSubnet);
    // The edit is enabled before GatewayCheck runs, since that check treats a disabled edit as no
    // gateway.
    if (oneSubnet)
        GatewayCheck();
    else {
        m_Gateway = 0;
        m_Step2Gateway->setText(Pages::DottedIp(0));
    }
    for (std::size_t row = 0; row < rows; ++row)
        m_Preview->Edit(static_cast<int>(row),
                        [&](TPreviewRow& r) { r.newIp = Pages::DottedIp(valid ? m_Plan[row] : 0); });
}

// A disabled gateway edit stands for 0.0.0.0, whatever text it holds.
void TWizardGroupIpFrame::GatewayCheck()
{
    if (m_Step2Gateway->testAttribute(Qt::WA_Disabled) || !Vesk::IsValidHostIp(m_Gateway) ||
        (m_Gateway & m_Netmask) != (m_Begin & m_Netmask))
        m_Gateway = 0;
}

// ---- Order --------------------------------------------------------------------

void TWizardGroupIpFrame::EventOnStep2PreviewSelect()
{
    const std::vector<int> selected = m_Step2Preview->SelectedRows();
    const int row = selected.empty() ? -1 : selected.front();
    const int last = m_Preview->Rows() - 1;
    m_Step2MoveTop->setEnabled(row > 0);
    m_Step2MoveUp->setEnabled(row > 0);
    // Example: with three rows and row 2 selected, last is 2, so only Top and Up are enabled.
    m_Step2MoveDown->setEnabled(row >= 0 && row < last);
    m_Step2MoveButtom->setEnabled(row >= 0 && row < last);
}

void TWizardGroupIpFrame::EventOnStep2MoveClick(QPushButton* sender)
{
    const std::vector<int> selected = m_Step2Preview->SelectedRows();
    if (selected.empty())
        return;
    const int row = selected.front();
    const int last = m_Preview->Rows() - 1;
    int to = row;
    // Up and Down are clamped to the list; Top and Bottom jump to the ends.
    if (sender == m_Step2MoveTop)
        to = 0;
    else if (sender == m_Step2MoveUp)
        to = std::max(row - 1, 0);
    else if (sender == m_Step2MoveDown)
        to = std::min(row + 1, last);
    else if (sender == m_Step2MoveButtom)
        to = last;
    m_Step2Preview->clearSelection();
    m_Preview->Move(row, to);
    // The moved row loses its result image, since ModeCheck gives it the address of its new place.
    SetImage(to, kNoImage);
    m_Step2Preview->clearSelection();
    // The addresses stay with the places: every row takes its place's.
    ModeCheck();
    // With the selection cleared, this disables all four move buttons until a row is picked again.
    EventOnStep2PreviewSelect();
}

// ---- Run ----------------------------------------------------------------------

void TWizardGroupIpFrame::StartRun()
{
    const bool dhcp = m_Step2Dhcp->isChecked();
    // In range mode the plan must cover every row, or nothing is sent.
    if (!dhcp && m_Plan.size() != static_cast<std::size_t>(m_Preview->Rows()))
        return;
    Vesk::TBasicsIPConfRecord record;
    if (!AskLoginDigest(Shell(), record.digest))
        return;
    record.dhcp = dhcp ? 1 : 0;
    // In DHCP mode the record's address field carries the DHCP server address.
    record.ip = dhcp ? m_DhcpServer : 0;
    // The netmask and gateway the range fields left (in DHCP mode too); one
    // the operator could not enter there, never typed or not valid, goes
    // out as 0.0.0.0.
    const bool mask = Vesk::IsValidNetmask(m_Netmask);
    record.netmask = mask ? m_Netmask : 0;
    record.gateway =
        mask && Vesk::IsValidHostIp(m_Gateway) && (m_Gateway & m_Netmask) == (m_Begin & m_Netmask) ? m_Gateway : 0;
    int started = 0;
    // One record serves all rows; in range mode only its address changes, taken from the plan at
    // the row's position.
    for (int row = m_Preview->Rows() - 1; row >= 0; --row) {
        if (!dhcp)
            record.ip = m_Plan[static_cast<std::size_t>(row)];
        // The request is addressed by MAC alone, so a device that left the
        // device map meanwhile is made again and still reached.
        Vesk::TDevice* device = Vesk::FindDevice(m_Preview->At(row).device.mac, true);
        auto session = std::make_unique<Vesk::TSessionBasicsIPConfSet>();
        session->SetData(record);
        if (Vesk::TSession::Start(std::move(session), device, this)) {
            // A started row keeps kNoImage, which EndRunWhenIdle reads as awaiting an answer.
            SetImage(row, kNoImage);
            ++started;
        } else {
            SetImage(row, kImageFailed);
        }
    }
    // The digest is wiped from the local record once every row's session has been given its data.
    Vesk::WipeBytes(record.digest, sizeof record.digest);
    // If no row started, the controls stay enabled and no timer runs.
    if (started == 0)
        return;
    // The timer is made on the first run that has shell services and reused afterwards.
    if (!m_ErrorTime) {
        if (TShellServices* services = Services()) {
            m_ErrorTime = services->NewTimer(this);
            m_ErrorTime->SetEnabled(false);
            m_ErrorTime->SetInterval(kErrorTimeMs);
            m_ErrorTime->onTimer = [this] { ErrorTimeTimer(); };
        }
    }
    if (m_ErrorTime)
        m_ErrorTime->SetEnabled(true);
    // ARP flushing is tried again on each run, even after an earlier refusal.
    m_ArpRefused = false;
    EnableRunControls(false);
}

void TWizardGroupIpFrame::EnableRunControls(bool on)
{
    TWizardStepFrame::EnableRunControls(on);
    // The move buttons are locked during a run along with the base class's controls.
    m_Step2RightPanel->setEnabled(on);
}

void TWizardGroupIpFrame::ErrorTimeTimer()
{
    m_ErrorTime->SetEnabled(false);
    if (RunInProgress())
        EnableRunControls(true);
}

void TWizardGroupIpFrame::LeaveSettings()
{
    // Leaving step 2 stops a pending timer so it cannot give the controls back later.
    if (m_ErrorTime)
        m_ErrorTime->SetEnabled(false);
}

void TWizardGroupIpFrame::OnWizard(Vesk::TDevice* device, Vesk::u16 command, Vesk::u16 status, void*)
{
    if (m_ErrorTime)
        m_ErrorTime->SetEnabled(false);
    if (!device || !RunInProgress() || command != Vesk::kCmdBasicsIPConfSet)
        return;
    const Vesk::TMacAddr mac = device->GetMac();
    // The device's current address is the fallback; a matching row replaces it with the address
    // shown before the change.
    Vesk::u32 oldIp = device->GetIp();
    for (int row = m_Preview->Rows() - 1; row >= 0; --row) {
        if (!(m_Preview->At(row).device.mac == mac))
            continue;
        oldIp = m_Preview->At(row).device.ip;
        if (status == 0) {
            // On success the device's present address goes into the preview row and into the step
            // 1 list, so a later run starts from it.
            const Vesk::u32 now = device->GetIp();
            m_Preview->Edit(row, [now](TPreviewRow& r) { r.device.ip = now; });
            SetImage(row, kImageAccepted);
            if (const int chosen = m_Step1Selected->FindRow(mac); chosen >= 0)
                m_Step1Selected->Edit(chosen, [now](Pages::TDeviceRow& r) { r.ip = now; });
        } else {
            SetImage(row, kImageFailed);
        }
        // Rows are searched from the end, so only the last row with this MAC is updated.
        break;
    }
    EndRunWhenIdle();
    // Both the old and the current address are flushed after every accepted report, success or
    // not.
    FlushArp(oldIp, device->GetIp());
}

void TWizardGroupIpFrame::EndOrphanedRun() { EndRunWhenIdle(); }

void TWizardGroupIpFrame::EndRunWhenIdle()
{
    bool waiting = false;
    for (int row = 0; row < m_Preview->Rows(); ++row) {
        if (ImageOf(row) != kNoImage)
            continue;
        // A device that is gone, or whose request has ended without a word
        // to this wizard, will never answer.
        const Vesk::TMacAddr mac = m_Preview->At(row).device.mac;
        // A pending row fails when its device is no longer listed (FindDevice is asked not to
        // create it) or has no live request.
        if (!Vesk::FindDevice(mac, false) || !HasLiveSession(mac, Vesk::kCmdBasicsIPConfSet))
            SetImage(row, kImageFailed);
        else
            waiting = true;
    }
    if (!waiting)
        EnableRunControls(true);
}

// The old address now belongs to nobody (or to another host) and the new one
// may have belonged to another host: both entries are stale. Without the
// privilege to remove them the flush is skipped for the rest of the run.
void TWizardGroupIpFrame::FlushArp(Vesk::u32 oldIp, Vesk::u32 newIp)
{
    if (m_ArpRefused)
        return;
    // Only an access-denied result stops later flushes; any other result is ignored.
    if (Vesk::FlushArpEntries({oldIp, newIp}, true) == Vesk::kNetAccessDenied)
        m_ArpRefused = true;
}
