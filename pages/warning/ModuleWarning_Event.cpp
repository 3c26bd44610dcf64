/*
 * Builds the Event Settings page: a vertical splitter holds a system-event list and a port list,
 * each with Syslog and SMTP columns and a combo editor for each column. Refresh always asks for
 * the port names, then for either the SMTP, syslog and event chain or only the events. Passes
 * forwards each reply to the next Get and lets Fill run when the chain stops on the target device.
 * Fill turns the device's event masks into rows, and only the syslog and SMTP switches it reads
 * let those rows be edited. Apply rebuilds masks from the rows and lays them over each device's
 * own masks, bit by bit.
 */
#include "pages/warning/ModuleWarning_Event.h"

#include "app/api/StringTable.h"
#include "pages/common/GridLines.h"
#include "pages/common/RowEditor.h"
#include "pages/common/AddressEdits.h"
#include "pages/common/ValidProperty.h"

#include "protocol/VeskProperty.h"
#include "protocol/features/VeskPortName.h"
#include "protocol/features/VeskWarningEvent.h"
#include "protocol/features/VeskWarningSmtp.h"
#include "protocol/features/VeskWarningSyslog.h"

#include <QGridLayout>
#include <QSplitter>
#include <QVBoxLayout>

#include <array>

namespace {

using TEventRow = TModuleWarningEvent::TEventRow;

// System events have indexes 0 to 3; index 3 is the topology event, whose name comes from
// SystemEventName.
constexpr int kSystemEvents = 4;
// The string-table entry of the ring topology event's name.
constexpr int kRingTopologyText = 200;

// A system row's item index is its mask bit: 0 is a clear bit, 1 is a set bit.
const QStringList kSysValues = {"Disable", "Enable"};
// A port row's item index holds two bits, bit 0 for link up and bit 1 for link down; "Link Up &
// Down" is 3, so both masks get the port's bit.
const QStringList kPortValues = {"Disable", "Link Up", "Link Down", "Link Up & Down"};

// The system-event names of a page-set type.
QString SystemEventName(int modelType, int index)
{
    // Indexes 0 to 2 take list a for model type 0 and list b for every other type.
    static const std::array<QString, 3> a = {"System Cold Start", "Power Status", "SNMP Authentication Failure"};
    static const std::array<QString, 3> b = {"Device cold start", "Device warm start", "Authentication Failure"};
    if (index < 0 || index >= kSystemEvents)
        return {};
    // Index 3 uses a fixed name for model types 3 and 4 and the string-table text for all other
    // types.
    if (index == 3)
        return modelType == 3 || modelType == 4 ? QStringLiteral("Tarnloop Topology Change")
                                                : LoadStr(kRingTopologyText);
    return modelType == 0 ? a[static_cast<std::size_t>(index)] : b[static_cast<std::size_t>(index)];
}

// Tests one bit; for example Bit(0b0100, 2) is true and Bit(0b0100, 1) is false.
bool Bit(Vesk::u32 mask, int bit) { return ((mask >> bit) & 1u) != 0; }
Vesk::u32 BitIf(bool on, int bit) { return on ? 1u << bit : 0u; }
// The page's bits where it shows them, the switch's own elsewhere.
Vesk::u32 OverOwn(Vesk::u32 own, Vesk::u32 shownBits, Vesk::u32 shown)
{
    // For example, own 0b1010 with shownBits 0b0011 and shown 0b0001 keeps own's 0b1000 and takes
    // the page's 0b0001, giving 0b1001.
    return (own & ~shownBits) | (shown & shownBits);
}

} // namespace

// The system half sits above the port half. System captions are computed when shown, so they
// follow the m_ModelType of the latest fill, and port captions number the rows from 1.
TModuleWarningEvent::TModuleWarningEvent(const TPageContext& context)
    : TPage(context, "TModuleWarningEvent", "Event Settings")
{
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName("m_Splitter");
    splitter->addWidget(NewHalf(m_Sys, "m_Sys", "&System Event:", "Event", kSysValues,
                                [this](const TEventRow& r) { return SystemEventName(m_ModelType, r.index); }));
    splitter->addWidget(NewHalf(m_Port, "m_Port", "&Port Event:", "Port No.", kPortValues,
                                [](const TEventRow& r) { return Pages::PortCaption(r.index + 1); }));
    // Neither half can be dragged down to nothing.
    splitter->setChildrenCollapsible(false);
    m_Apply = NewButton("m_Apply", "Apply", "RC_BITMAP_16X16_ACCEPT");
    MakeDefaultButton(m_Apply);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addWidget(m_Apply, 0, Qt::AlignRight);
    AddInputs({m_Sys.list, m_Port.list});
    AddWriteInputs({m_Apply});
    // No reads are registered: Refresh starts them and Passes chains each
    // switch's SMTP, syslog and event reads.
    connect(m_Apply, &QPushButton::clicked, this, [this] { EventOnApplyClick(); });
}

// Child widgets get names built from prefix; for example "m_Sys" gives "m_SysList", "m_SysSyslog"
// and "m_SysSmtpLabel".
QWidget* TModuleWarningEvent::NewHalf(THalf& half, const char* prefix, const QString& title, const QString& firstColumn,
                                      const QStringList& values, std::function<QString(const TEventRow&)> caption)
{
    const auto name = [prefix](const char* part) { return QByteArray(prefix) + part; };
    auto* box = new QWidget(this);
    half.list = new RecordList::TRecordListView(box, name("List").constData());
    Pages::ShowGridLines(half.list);
    // The setting columns change only while the device has the switch on: a
    // header click steps them then and leaves them alone otherwise.
    RecordList::TRecordColumn<TEventRow> syslog;
    syslog.caption = "Syslog";
    syslog.width = 120;
    syslog.values = values;
    syslog.value = [](const TEventRow& r) { return r.syslog; };
    // The lambda reads m_SyslogOn at the moment of the edit, so the switch state of the latest
    // fill decides whether the edit lands.
    syslog.setValue = [this](TEventRow& r, int v) {
        if (m_SyslogOn)
            r.syslog = v;
    };
    // The SMTP column copies the width and value list and then replaces its caption and both
    // accessors; if setValue were kept, SMTP edits would write the syslog field.
    RecordList::TRecordColumn<TEventRow> smtp = syslog;
    smtp.caption = "SMTP";
    smtp.value = [](const TEventRow& r) { return r.smtp; };
    smtp.setValue = [this](TEventRow& r, int v) {
        if (m_SmtpOn)
            r.smtp = v;
    };
    // Column order matters: 0 is the caption, 1 is syslog and 2 is SMTP, matching the column
    // numbers given to the value editors below.
    half.rows = new RecordList::TRecordListModel<TEventRow>(
        half.list, {RecordList::TextColumn<TEventRow>(firstColumn, 220, std::move(caption)), syslog, smtp});
    half.list->SetModel(half.rows);

    half.syslog = new QComboBox(box);
    half.syslog->setObjectName(name("Syslog"));
    half.smtp = new QComboBox(box);
    half.smtp->setObjectName(name("Smtp"));
    new Pages::TRowValueEditor(half.list, 1, half.syslog);
    new Pages::TRowValueEditor(half.list, 2, half.smtp);
    half.syslogLabel = NewLabel(name("SyslogLabel").constData(), "Syslog:", half.syslog, box);
    half.smtpLabel = NewLabel(name("SmtpLabel").constData(), "SMTP:", half.smtp, box);
    QLabel* heading = NewLabel(name("Title").constData(), title, half.list, box);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);

    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(heading, 0, 0, 1, 5);
    grid->addWidget(half.list, 1, 0, 1, 5);
    grid->addWidget(half.syslogLabel, 2, 0);
    grid->addWidget(half.syslog, 2, 1);
    grid->addWidget(half.smtpLabel, 2, 2);
    grid->addWidget(half.smtp, 2, 3);
    grid->setColumnStretch(4, 1);
    grid->setRowStretch(1, 1);

    // half is m_Sys or m_Port, members that live as long as the page, so the captured pointer
    // stays valid for the editor's callback.
    THalf* self = &half;
    new Pages::TRowEditor(half.list, [this, self](int) { UpdateEditors(*self); });
    // Nothing is selected yet, so both editors start disabled.
    UpdateEditors(half);
    return box;
}

void TModuleWarningEvent::UpdateEditors(const THalf& half)
{
    // An editor is enabled only while a row is selected and the device has that output switched
    // on.
    const bool row = half.list->HasSelectedRows();
    half.syslogLabel->setEnabled(row && m_SyslogOn);
    half.syslog->setEnabled(row && m_SyslogOn);
    half.smtpLabel->setEnabled(row && m_SmtpOn);
    half.smtp->setEnabled(row && m_SmtpOn);
}

int TModuleWarningEvent::Refresh(bool flag)
{
    // The port names come first in each refresh; the count returned is only that of the second
    // query.
    QuerySelected<Vesk::TSessionPortNameGet>();
    // Entering the page reads the whole chain; Refresh All only the events.
    return flag ? QuerySelected<Vesk::TSessionWarningSmtpGet>() : QuerySelected<Vesk::TSessionWarningEventGet>();
}

// The read chain: a device's SMTP settings start its syslog Get, its syslog
// settings its event Get, each only when the earlier reply was good. The
// page fills when the chain ends on the target device.
bool TModuleWarningEvent::Passes(Vesk::TDevice* device, Vesk::u16 code)
{
    // Entering the page or removing a node always refills. A good SMTP or syslog reply whose next
    // Get starts returns false so the page keeps waiting, and otherwise the reply fills only on
    // the target device.
    switch (code) {
    case kPageEntered:
    case kPageNodeRemoved: return true;
    case Vesk::kCmdWarningSmtpGet:
        if (Pages::SendToDevice<Vesk::TSessionWarningSyslogGet, Vesk::TPropertyWarningSmtp>(device, ReportStatus()))
            return false;
        return IsTargetDevice(device);
    case Vesk::kCmdWarningSyslogGet:
        if (Pages::SendToDevice<Vesk::TSessionWarningEventGet, Vesk::TPropertyWarningSyslog>(device, ReportStatus()))
            return false;
        return IsTargetDevice(device);
    case Vesk::kCmdWarningEventGet: return IsTargetDevice(device);
    default: return false;
    }
}

void TModuleWarningEvent::Fill(Vesk::TDevice* target)
{
    // State resets before the target check, so a null target leaves both lists empty and both
    // switches off.
    m_SyslogOn = m_SmtpOn = false;
    m_Sys.rows->Clear();
    m_Port.rows->Clear();
    // Clearing the port map means Apply without a target finds no port rows.
    m_Ports.Build(0, nullptr);
    if (!target)
        return;

    const auto* events = Pages::ValidProperty<Vesk::TPropertyWarningEvent>(target);
    const auto* smtp = Pages::ValidProperty<Vesk::TPropertyWarningSmtp>(target);
    const auto* syslog = Pages::ValidProperty<Vesk::TPropertyWarningSyslog>(target);
    m_SyslogOn = syslog && syslog->mode != 0;
    m_SmtpOn = smtp && smtp->enabled != 0;
    m_ModelType = target->GetModelType();
    // Without a valid read every mask is zero, so every row shows Disable.
    const Vesk::TPropertyWarningEvent masks = events ? *events : Vesk::TPropertyWarningEvent{};
    // Apply sends the masks back: only once they were read, and only while a
    // setting can be changed.
    SetReadComplete(events != nullptr);
    m_Apply->setEnabled(WriteAllowed() && (m_SyslogOn || m_SmtpOn));

    std::vector<TEventRow> sys;
    // Only events whose bit is set in m_EventRows get a row; for example 0b0101 gives rows for
    // events 0 and 2, and each row keeps its event number in index.
    for (int index = 0; index < kSystemEvents; ++index)
        if (Bit(m_EventRows, index))
            sys.push_back({index, Bit(masks.syslogSystem, index) ? 1 : 0, Bit(masks.mailSystem, index) ? 1 : 0});
    m_Sys.rows->SetRows(std::move(sys));

    // Models of more than 32 ports show their first 32: the masks hold no more.
    m_Ports.Build(target->GetPortNum(), AddressEdits::PortNames(target));
    std::vector<TEventRow> ports;
    // m_PortRows maps port p to its list row, or to a negative value when the port has no row.
    for (int p = 0; p < Pages::kMaxPorts; ++p) {
        const int row = m_Ports.m_PortRows[static_cast<std::size_t>(p)];
        if (row < 0)
            continue;
        // For example, with the port's syslog link-up and link-down bits both set, the syslog
        // value is 1 + 2 = 3, "Link Up & Down".
        ports.push_back({row, (Bit(masks.syslogLinkUp, p) ? 1 : 0) + (Bit(masks.syslogLinkDown, p) ? 2 : 0),
                         (Bit(masks.mailLinkUp, p) ? 1 : 0) + (Bit(masks.mailLinkDown, p) ? 2 : 0)});
    }
    m_Port.rows->SetRows(std::move(ports));
    UpdateEditors(m_Sys);
    UpdateEditors(m_Port);
}

void TModuleWarningEvent::EventOnApplyClick()
{
    // A call while Apply is disabled does nothing.
    if (!WriteAllowed() || !m_Apply->isEnabled())
        return;
    // The rows' settings go to every switch alike; the bits no row stands
    // for (hidden ports, events without a row, bits past the ports) are each
    // switch's own, so one whose events were not read is left out.
    Vesk::TWarningEventRecord shown;
    // The shown masks mark the bits that rows stand for; only those bits are taken from the page.
    Vesk::u32 systemShown = 0, portsShown = 0;
    for (const TEventRow& r : m_Sys.rows->Records()) {
        // The bit is the row's event number and not its position, so rows that are left out keep
        // their gaps.
        systemShown |= BitIf(true, r.index);
        shown.syslogSystem |= BitIf(r.syslog != 0, r.index);
        shown.mailSystem |= BitIf(r.smtp != 0, r.index);
    }
    for (int p = 0; p < Pages::kMaxPorts; ++p) {
        const int row = m_Ports.m_PortRows[static_cast<std::size_t>(p)];
        // Skip a port that has no row, or whose row the list does not hold.
        if (row < 0 || row >= m_Port.rows->Rows())
            continue;
        const TEventRow& r = m_Port.rows->At(row);
        portsShown |= BitIf(true, p);
        // Decode the two-bit item index: 1 sets link up, 2 sets link down.
        shown.syslogLinkUp |= BitIf((r.syslog & 1) != 0, p);
        shown.syslogLinkDown |= BitIf((r.syslog & 2) != 0, p);
        shown.mailLinkUp |= BitIf((r.smtp & 1) != 0, p);
        shown.mailLinkDown |= BitIf((r.smtp & 2) != 0, p);
    }
    SendOwn<Vesk::TPropertyWarningEvent>([&](const Vesk::TPropertyWarningEvent& own, Vesk::TDevice*) {
        Vesk::TWarningEventRecord record;
        // For example, with rows for events 0 and 2 (systemShown 0b0101) and a device whose own
        // syslogSystem is 0b1010, ticking event 0 gives 0b1011.
        record.syslogSystem = OverOwn(own.syslogSystem, systemShown, shown.syslogSystem);
        record.mailSystem = OverOwn(own.mailSystem, systemShown, shown.mailSystem);
        record.syslogLinkUp = OverOwn(own.syslogLinkUp, portsShown, shown.syslogLinkUp);
        record.syslogLinkDown = OverOwn(own.syslogLinkDown, portsShown, shown.syslogLinkDown);
        record.mailLinkUp = OverOwn(own.mailLinkUp, portsShown, shown.mailLinkUp);
        record.mailLinkDown = OverOwn(own.mailLinkDown, portsShown, shown.mailLinkDown);
        return Pages::WriteOf<Vesk::TSessionWarningEventSet>(record);
    });
}
