/*
 * Builds the status monitor panel and drives its polling. A repeating poll timer starts rounds
 * that start a Ping2 session for each listed row's device, in slices. OnWizard folds each
 * session's result into the row's flags, texts and time, then tells the model. A second timer runs
 * only while Beep Alarm is checked; it scans the rows for alarm flags and beeps or plays the
 * chosen sound file. The spin boxes feed the session timeout and the next round's interval, and
 * Clear Error resets the selected rows, which the list model owns.
 */
#include "app/status/StatusFrame.h"

#include "platform/qt/Bitmaps.h"
#include "platform/qt/ColumnWidths.h"
#include "platform/qt/ShellServices.h"

#include "protocol/VeskAddress.h"
#include "protocol/VeskCommands.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

using Status::TStatusListModel;
using Status::TStatusRow;
using Vesk::u16;
using Vesk::u32;

namespace {

// The flags that keep the alarm sounding; IP different is left out, so an address change alone
// never sounds it.
constexpr u32 kAlarmFlags = Status::kStatusOffline | Status::kStatusQueryFailed | Status::kStatusFault;

// A named spin box with the given range and start value; the callers pass seconds.
QSpinBox* SecondsEdit(QWidget* parent, const char* name, int minimum, int maximum, int value)
{
    auto* edit = new QSpinBox(parent);
    edit->setObjectName(name);
    edit->setRange(minimum, maximum);
    edit->setValue(value);
    return edit;
}

// The button takes its text, icon and enabled state from the action, so enabling the action
// enables the button and the popup entry alike.
QToolButton* ActionButton(QWidget* parent, const char* name, QAction* action)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setDefaultAction(action);
    return button;
}

} // namespace

TStatusFrame::TStatusFrame(QWidget* parent, TShellServices* services)
    : QWidget(parent), m_Services(services), m_Model(new TStatusListModel(this))
{
    setObjectName("TStatusFrame");
    auto* outer = new QVBoxLayout(this);

    auto* settings = new QGridLayout;
    auto* periodLabel = new QLabel("Query &Period:", this);
    // The period runs from 5 to 86400 seconds; EventOnQueryPeriodChange later keeps the timeout
    // below it.
    m_QueryPeriod = SecondsEdit(this, "m_QueryPeriod", 5, 86400, kDefaultPeriod);
    periodLabel->setBuddy(m_QueryPeriod);
    auto* timeoutLabel = new QLabel("Query &Timeout:", this);
    // The timeout becomes the Ping2 session's timeout in milliseconds each time a row is polled.
    m_QueryTmo = SecondsEdit(this, "m_QueryTmo", 1, 9, kDefaultTimeout);
    timeoutLabel->setBuddy(m_QueryTmo);
    settings->addWidget(periodLabel, 0, 0);
    settings->addWidget(m_QueryPeriod, 0, 1);
    settings->addWidget(new QLabel("sec", this), 0, 2);
    settings->addWidget(timeoutLabel, 1, 0);
    settings->addWidget(m_QueryTmo, 1, 1);
    settings->addWidget(new QLabel("sec", this), 1, 2);

    m_Beep = new QCheckBox("&Beep Alarm:", this);
    m_Beep->setObjectName("m_Beep");
    // Right-to-left places the check box after its text.
    m_Beep->setLayoutDirection(Qt::RightToLeft);
    m_SoundFile = new QCheckBox(this);
    m_SoundFile->setObjectName("CheckBox1");
    // The sound-file controls start disabled; EventOnBeepClick enables this box and its label, and
    // EventOnSoundFileClick then enables the field and the Open button.
    m_SoundFile->setEnabled(false);
    m_FileLabel = new QLabel("Userdefine sound file name:", this);
    m_FileLabel->setEnabled(false);
    m_LocalFile = new QLineEdit(this);
    m_LocalFile->setObjectName("m_LocalFile");
    // Read-only: the name is set only through the Open button, which first checks that the file
    // opens.
    m_LocalFile->setReadOnly(true);
    m_LocalFile->setEnabled(false);
    m_OpenSound = new QPushButton(QIcon(LoadBitmap("RC_BITMAP_16X16_OPEN")), "Open ", this);
    m_OpenSound->setObjectName("BitBtn1");
    m_OpenSound->setEnabled(false);
    settings->addWidget(m_Beep, 0, 3);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(m_SoundFile);
    fileRow->addWidget(m_FileLabel);
    fileRow->addWidget(m_LocalFile, 1);
    fileRow->addWidget(m_OpenSound);
    settings->addLayout(fileRow, 1, 3);
    settings->setColumnStretch(3, 1);
    outer->addLayout(settings);

    m_acClearError = new QAction(QIcon(LoadBitmap("RC_BITMAP_16X16_CLEAR")), "&Clear Error", this);
    m_acClearError->setObjectName("m_acClearError");
    // Enabled by EventOnListSelectItem while rows are selected.
    m_acClearError->setEnabled(false);
    m_acRefresh = new QAction(QIcon(LoadBitmap("RC_BITMAP_16X16_REFRESH")), "&Refresh", this);
    m_acRefresh->setObjectName("m_acRefresh");
    // Enabled by AddDevice once a device is listed.
    m_acRefresh->setEnabled(false);
    auto* buttons = new QHBoxLayout;
    m_ClearError = ActionButton(this, "m_ClearError", m_acClearError);
    m_Refresh = ActionButton(this, "m_Refresh", m_acRefresh);
    buttons->addWidget(m_ClearError);
    buttons->addWidget(m_Refresh);
    buttons->addStretch();
    outer->addLayout(buttons);

    m_List = new QTreeView(this);
    m_List->setObjectName("m_List");
    m_List->setModel(m_Model);
    m_List->setRootIsDecorated(false);
    m_List->setUniformRowHeights(true);
    m_List->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_List->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_List->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_List->header()->setSectionsClickable(true);
    m_List->header()->setStretchLastSection(true);
    // The usual widths, widened to what each column usually shows in the
    // list's font; the status fills the rest.
    const int widths[] = {60, 100, 100, 100, 150};
    // widths has one entry for each column before kColStatus, five in all; a new column before the
    // status column needs an entry here.
    for (int i = 0; i < TStatusListModel::kColStatus; ++i) {
        m_List->setColumnWidth(i, widths[i]);
        FitColumnToTexts(m_List, m_List->header(), i, TStatusListModel::UsualTexts(i),
                         i == TStatusListModel::kColNumber);
    }
    m_PopupMenu = new QMenu(this);
    m_PopupMenu->setObjectName("m_PopupMenu");
    m_PopupMenu->addAction(m_acClearError);
    m_PopupMenu->addAction(m_acRefresh);
    m_List->setContextMenuPolicy(Qt::CustomContextMenu);
    // The click point comes in viewport coordinates and is mapped to the screen for the popup.
    connect(m_List, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_PopupMenu->popup(m_List->viewport()->mapToGlobal(at)); });
    outer->addWidget(m_List, 1);

    // Only the period change is hooked: the timeout's range follows it at once, while the new
    // period itself takes effect when the next tick re-arms the timer.
    connect(m_QueryPeriod, &QSpinBox::valueChanged, this, &TStatusFrame::EventOnQueryPeriodChange);
    connect(m_Beep, &QCheckBox::toggled, this, &TStatusFrame::EventOnBeepClick);
    connect(m_SoundFile, &QCheckBox::toggled, this, &TStatusFrame::EventOnSoundFileClick);
    connect(m_OpenSound, &QPushButton::clicked, this, &TStatusFrame::EventOnOpenSoundClick);
    connect(m_acClearError, &QAction::triggered, this, &TStatusFrame::EventOnClearErrorExecute);
    // Refresh starts a round at once, just as a timer tick does, and restarts the period from that
    // moment.
    connect(m_acRefresh, &QAction::triggered, this, &TStatusFrame::EventOnTimerTimer);
    connect(m_List->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TStatusFrame::EventOnListSelectItem);
    // Header sections count from 0 at the number column; ColumnClick takes them less one, so the
    // number column sorts as -1.
    connect(m_List->header(), &QHeaderView::sectionClicked, this, &TStatusFrame::EventOnListColumnClick);

    // Polling runs from now on for the whole run, shown or not.
    m_Timer = m_Services->NewTimer(this);
    // The timer is set up while disabled and enabled only once its interval and handler are in
    // place.
    m_Timer->SetEnabled(false);
    m_Timer->SetInterval(kDefaultPeriod * 1000);
    m_Timer->onTimer = [this] { EventOnTimerTimer(); };
    m_Timer->SetEnabled(true);
    m_BeepTimer = m_Services->NewTimer(this);
    // The beep timer stays disabled until Beep Alarm is checked.
    m_BeepTimer->SetEnabled(false);
    m_BeepTimer->SetInterval(kBeepInterval);
    m_BeepTimer->onTimer = [this] { EventOnBeepTimerTimer(); };
}

TStatusFrame::~TStatusFrame()
{
    // Silences any file this frame is playing, then releases both timers taken from the services.
    StopSound();
    m_Timer->Release();
    m_BeepTimer->Release();
}

// ---- TModule ----------------------------------------------------------------

void TStatusFrame::Notify(Vesk::TDevice*, u16 code, u16)
{
    // Only page entry shows the frame; other codes are ignored, and hiding is left to Deactivate.
    if (code == kPageEntered)
        show();
}

bool TStatusFrame::Deactivate(bool)
{
    hide();
    // Always allows the switch away; polling goes on while the frame is hidden.
    return true;
}

int TStatusFrame::Refresh(bool)
{
    // A refresh is a full poll round, the same as a timer tick, and returns 0 in every case.
    EventOnTimerTimer();
    return 0;
}

// ---- Status server ----------------------------------------------------------

void TStatusFrame::AddDevices(const Vesk::TDeviceList& devices)
{
    for (Vesk::TDevice* device : devices)
        AddDevice(device);
}

void TStatusFrame::AddDevice(Vesk::TDevice* device)
{
    if (!device)
        return;
    // Append returns null for a MAC already listed, so adding a device twice keeps the first row
    // and its first address.
    TStatusRow* row = m_Model->Append(device->GetMac());
    if (!row)
        return;
    row->ip = device->GetIp();
    row->ipText = Status::DottedIp(row->ip);
    row->macText = QString::fromStdString(device->GetMac().ToString());
    row->model = QString::fromStdString(device->GetTypeName());
    // The time column keeps this text until OnWizard gets an answer other than a timeout.
    row->timeText = Status::NoResponseText();
    row->UpdateStatusText();
    // Refresh stays enabled from the first listed device on.
    m_acRefresh->setEnabled(true);
    // The device is polled at once rather than at the next round; PollRow redraws only when a
    // session cannot start, so RowChanged here shows the texts set above.
    PollRow(row);
    m_Model->RowChanged(row);
}

u32 TStatusFrame::GetDeviceStatus(Vesk::TDevice* device)
{
    const TStatusRow* row = device ? m_Model->Find(device->GetMac()) : nullptr;
    return row ? row->flags : 0;
}

// ---- Polling ----------------------------------------------------------------

void TStatusFrame::PollRow(TStatusRow* row)
{
    // Both lookups use the row's MAC; a device made again gets the row's first-seen IP.
    Vesk::TDevice* device = Vesk::FindDevice(row->mac, false);
    if (!device) {
        // Gone from the device map (a discovery deleted it): made again from
        // the row so that polling goes on. It has no model and no tree node.
        device = Vesk::FindDevice(row->mac, true);
        if (device)
            device->SetIp(row->ip);
    }
    if (device) {
        // The timeout in milliseconds comes from the spin box: 5 seconds gives 5000.
        auto session = std::make_unique<Vesk::TSessionVeskPing2>(static_cast<u32>(m_QueryTmo->value()) * 1000u);
        // Once the session starts, its result arrives later through OnWizard, which updates the
        // row, so nothing changes here.
        if (Vesk::TSession::Start(std::move(session), device, this))
            return;
        // A session that cannot start marks the query failed and leaves the offline flag alone.
        row->flags |= Status::kStatusQueryFailed;
    } else {
        // With no device even after the creating lookup, the row is shown offline with the cancel
        // icon.
        row->flags |= Status::kStatusOffline;
        row->image = 1;
    }
    row->UpdateStatusText();
    m_Model->RowChanged(row);
}

// A round polls the rows in slices of kPollSlice, each slice in an event of
// its own: thousands of listed devices do not hold the event loop for the
// whole round. A new round restarts from the first row.
void TStatusFrame::EventOnTimerTimer()
{
    // Disabled while the round starts, then re-armed with the current period, so each tick picks
    // up a changed Query Period: with 30 in the box, the next tick comes 30000 ms later.
    m_Timer->SetEnabled(false);
    m_PollNext = 0;
    // Raising the round number makes any slice of the previous round that is still queued return
    // without polling.
    ++m_PollRound;
    PollSlice(m_PollRound);
    m_Timer->SetInterval(static_cast<u32>(m_QueryPeriod->value()) * 1000u);
    m_Timer->SetEnabled(true);
}

void TStatusFrame::PollSlice(Vesk::u64 round)
{
    if (round != m_PollRound)
        return; // a newer round started over
    // Each call polls at most kPollSlice rows: with 1200 rows the slices cover rows 0 to 499, 500
    // to 999 and 1000 to 1199, each in its own zero-delay event.
    const int end = std::min(m_Model->Count(), m_PollNext + kPollSlice);
    for (; m_PollNext < end; ++m_PollNext)
        PollRow(m_Model->At(m_PollNext));
    // Count is read again here, so rows appended during a round are polled in that round too.
    if (m_PollNext < m_Model->Count())
        QTimer::singleShot(0, this, [this, round] { PollSlice(round); });
}

// A period of 5 gives a timeout maximum of 4; a period of 20 gives 19.
void TStatusFrame::EventOnQueryPeriodChange()
{
    // The timeout stays below the period; a larger value is lowered to it.
    m_QueryTmo->setMaximum(m_QueryPeriod->value() - 1);
}

void TStatusFrame::OnWizard(Vesk::TDevice* device, u16, u16 status, void*)
{
    // Results for devices that have no row are ignored.
    TStatusRow* row = device ? m_Model->Find(device->GetMac()) : nullptr;
    if (!row)
        return;
    // A timeout sets only offline and the cancel icon; the fault bits, the IP state and the time
    // keep their last values.
    if (status == Vesk::kStatusTimeout) {
        row->flags |= Status::kStatusOffline;
        row->image = 1;
    } else {
        // Any other status means the device answered, so it counts as online even when the answer
        // is an error.
        row->flags &= ~u32(Status::kStatusOffline);
        row->image = 0;
        if (status == Vesk::kStatusOk) {
            row->flags &= ~u32(Status::kStatusQueryFailed);
            // The faults come from the Ping2 property the session left on the device; without that
            // property both counts are zero and the fault flag clears.
            const auto* ping = Vesk::PeekProperty<Vesk::TPropertyVeskPing2>(device);
            row->powerFaults = ping ? ping->value1 : 0;
            row->portFaults = ping ? ping->value2 : 0;
            if (row->powerFaults || row->portFaults)
                row->flags |= Status::kStatusFault;
            else
                row->flags &= ~u32(Status::kStatusFault);
        } else {
            // A non-OK answer marks the query failed but keeps the last fault bits and the fault
            // flag.
            row->flags |= Status::kStatusQueryFailed;
        }
        if (device->GetIp() == row->ip) {
            row->flags &= ~u32(Status::kStatusIpDifferent);
            row->ipText = Status::DottedIp(row->ip);
        } else {
            row->flags |= Status::kStatusIpDifferent;
            row->ipText = Status::IpDifferentText(row->ip, device->GetIp());
        }
        // The time is stamped only on answers, never on timeouts.
        row->reported = m_Services->Now();
        row->timeText = Status::DateTimeText(row->reported);
    }
    row->UpdateStatusText();
    m_Model->RowChanged(row);
}

// ---- Operator actions -------------------------------------------------------

void TStatusFrame::EventOnClearErrorExecute()
{
    // Each selected row loses every flag, offline included, and its fault counts, so it shows
    // plain online until the next answer sets them again.
    QModelIndexList selected = m_List->selectionModel()->selectedRows();
    std::sort(selected.begin(), selected.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() > b.row(); });
    for (const QModelIndex& index : selected) {
        TStatusRow* row = m_Model->At(index.row());
        row->flags = 0;
        row->powerFaults = 0;
        row->portFaults = 0;
        if (const Vesk::TDevice* device = Vesk::FindDevice(row->mac, false))
            row->ip = device->GetIp(); // ends "IP different"; the column follows at the next answer
        row->image = 0;
        row->UpdateStatusText();
        m_Model->RowChanged(row);
    }
}

// Clear Error is enabled exactly while the list has a selection.
void TStatusFrame::EventOnListSelectItem() { m_acClearError->setEnabled(m_List->selectionModel()->hasSelection()); }

// Header section 0, the number column, maps to sort column -1, the IP column to 0, and so on.
void TStatusFrame::EventOnListColumnClick(int section) { m_Model->ColumnClick(section - 1); }

// ---- Alarm ------------------------------------------------------------------

void TStatusFrame::EventOnBeepTimerTimer()
{
    // Scans from the last row and stops at the first row that has an alarm flag.
    bool fault = false;
    for (int i = m_Model->Count() - 1; i >= 0 && !fault; --i)
        fault = (m_Model->At(i)->flags & kAlarmFlags) != 0;
    if (!fault) {
        StopSound();
        return;
    }
    // The beep and the sound file never sound together.
    if (m_SoundFile->isChecked()) {
        // The file is started once and left to play, and m_Playing keeps later ticks from
        // restarting it; with no file chosen, nothing sounds.
        if (!m_Playing && !m_LocalFile->text().isEmpty()) {
            m_Services->PlaySound(m_LocalFile->text());
            m_Playing = true;
        }
    } else {
        // Without the sound file the alarm beeps once a tick, every kBeepInterval (2000 ms).
        m_Services->Beep();
    }
}

void TStatusFrame::StopSound()
{
    // Stops only a sound this frame started.
    if (!m_Playing)
        return;
    m_Services->StopSound();
    m_Playing = false;
}

void TStatusFrame::EventOnBeepClick()
{
    const bool on = m_Beep->isChecked();
    // The alarm timer runs only while Beep Alarm is checked; unchecking it also silences a playing
    // file.
    m_BeepTimer->SetEnabled(on);
    m_SoundFile->setEnabled(on);
    m_FileLabel->setEnabled(on);
    if (!on)
        StopSound();
}

void TStatusFrame::EventOnSoundFileClick()
{
    const bool on = m_SoundFile->isChecked();
    m_LocalFile->setEnabled(on);
    m_OpenSound->setEnabled(on);
    if (!on)
        StopSound();
}

void TStatusFrame::EventOnOpenSoundClick()
{
    const QString file =
        m_Services->GetOpenFileName(this, QString(), QString(), "Sound files (*.mp3 *.wav *.mid);;All files (*)");
    // An empty name means the dialog was cancelled, and the field keeps its old file.
    if (file.isEmpty())
        return;
    // The file must open for reading before its name is taken.
    if (!QFile(file).open(QIODevice::ReadOnly)) {
        m_Services->MessageBox(this, QString("Cannot open file \"%1\".").arg(file), QString(), TBoxButtons::Ok,
                               TBoxIcon::Error);
        return;
    }
    StopSound(); // the next alarm tick plays the new file
    m_LocalFile->setText(file);
}
