/*
 * Shows and edits a device's SNTP record: the client switch, the time zone, the server address,
 * the daylight period and the offset. Fill resets every control, then copies in the valid SNTP
 * property, turning device seconds into picker dates through the model's epoch. When the time is
 * known it also starts a one-second timer that shows a device clock derived from the PC clock.
 * Every control change passes through EventOnSntpChange, then EventOnDlsChange, then ApplyRule,
 * which enable the controls and Apply. The timer calls Refresh once a daylight boundary mark is
 * passed.
 */
#include "pages/system/ModuleBasics_Sntp.h"

#include "pages/common/AddressText.h"
#include "pages/common/ValidProperty.h"
#include "pages/system/SystemPageParts.h"

#include "platform/qt/UiTimer.h"

#include "protocol/VeskAddress.h"
#include "protocol/VeskProperty.h"
#include "protocol/features/VeskBasicsSntp.h"

#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QTimeZone>

#include <algorithm>
#include <limits>

namespace {

// SelectItem and ItemOr map the device's zone code to and from a position in this list, so
// reordering the list changes what is sent. Index 22 is the Greenwich Mean Time entry.
const QStringList kTimeZones = {
    "(GMT-12:00)Eniwetok, Kwajalein",
    "(GMT-11:00)Midway Island, Samoa",
    "(GMT-10:00)Hawaii",
    "(GMT-09:00)Alaska",
    "(GMT-08:00)Pacific Time (US & Canada), Tijuana",
    "(GMT-07:00)Arizona",
    "(GMT-07:00)Mountain Time (US & Canada)",
    "(GMT-06:00)Central Time (US & Canada)",
    "(GMT-06:00)Mexico City, Tegucigalpa",
    "(GMT-06:00)Saskatchewan",
    "(GMT-05:00)Bogota, Lima, Quito",
    "(GMT-05:00)Eastern Time (US & Canada)",
    "(GMT-05:00)Indiana (East)",
    "(GMT-04:00)Atlantic Time (Canada)",
    "(GMT-04:00)Caracas, La Paz",
    "(GMT-04:00)Santiago",
    "(GMT-03:30)Newfoundland",
    "(GMT-03:00)Brasilia",
    "(GMT-03:00)Buenos Aires, Georgetown",
    "(GMT-02:00)Mid-Atlantic",
    "(GMT-01:00)Azores, Cape Verde Is.",
    "(GMT)Casablanca, Monrovia",
    "(GMT)Greenwich Mean Time: Dublin, Edinburgh, Lisbon, London",
    "(GMT+01:00)Amsterdam, Berlin, Bern, Rome, Stockholm, Vienna",
    "(GMT+01:00)Belgrade, Bratislava, Budapest, Ljubljana, Prague",
    "(GMT+01:00)Brussels, Copenhagen, Madrid, Paris, Vilnius",
    "(GMT+01:00)Sarajevo, Skopje, Sofija, Warsaw, Zagreb",
    "(GMT+02:00)Athens, Istanbul, Minsk",
    "(GMT+02:00)Bucharest",
    "(GMT+02:00)Cairo",
    "(GMT+02:00)Harare, Pretoria",
    "(GMT+02:00)Helsinki, Riga, Tallinn",
    "(GMT+02:00)Jerusalem",
    "(GMT+03:00)Baghdad, Kuwait, Riyadh",
    "(GMT+03:00)Moscow, St. Petersburg, Volgograd",
    "(GMT+03:00)Mairobi",
    "(GMT+03:30)Tehran",
    "(GMT+04:00)Abu Dhabi, Muscat",
    "(GMT+04:00)Baku, Tbilisi",
    "(GMT+04:30)Kabul",
    "(GMT+05:00)Ekaterinburg",
    "(GMT+05:00)Islamabad, Karachi, Tashkent",
    "(GMT+05:30)Bombay, Calcutta, Madras, New Delhi",
    "(GMT+06:00)Astana, Almaty, Dhaka",
    "(GMT+06:00)Colombo",
    "(GMT+07:00)Bangkok, Hanoi, Jakarta",
    "(GMT+08:00)Beijing, Chongqing, Hong Kong, Urumqi",
    "(GMT+08:00)Perth",
    "(GMT+08:00)Singapore",
    "(GMT+08:00)Taipei",
    "(GMT+09:00)Osaka, Sapporo, Tokyo",
    "(GMT+09:00)Seoul",
    "(GMT+09:00)Yakutsk",
    "(GMT+09:30)Adelaide",
    "(GMT+09:30)Darwin",
    "(GMT+10:00)Brisbane",
    "(GMT+10:00)Canberra, Melbourne, Sydney",
    "(GMT+10:00)Guam, Port Moresby",
    "(GMT+10:00)Hobart",
    "(GMT+10:00)Vladivostok",
    "(GMT+11:00)Magadan, Solomon Is., New Caledonia",
    "(GMT+12:00)Auckland, Wllington",
    "(GMT+12:00)Fiji, Kamchatka, Marshall Is.",
};
// Index 0 means off and index 1 means on; On() and every setCurrentIndex call rely on this order.
const QStringList kOnOff = {"Disable", "Enable"};
// A current time equal to the u32 maximum marks the time as unknown. Fill then neither starts the
// clock nor copies that time into the pickers.
constexpr Vesk::u32 kUnknownTime = 0xFFFFFFFF;
// The settings are read again this long after a daylight boundary.
constexpr qint64 kBoundaryDelay = 3;
const QString kInvalidTime = QStringLiteral("(Invalid)");

// All device seconds are read as UTC, so the pickers and the clock show them without any
// local-time shift.
QDateTime Utc(qint64 seconds) { return QDateTime::fromSecsSinceEpoch(seconds, QTimeZone::utc()); }

// Only index 1 counts as on; index 0 and -1 (nothing selected) both count as off.
bool On(const QComboBox* list) { return list->currentIndex() == 1; }

} // namespace

// Fill stores the result in m_Epoch before any seconds are converted; a null target gets 0 without
// calling this.
qint64 TModuleBasicsSntp::EpochOf(int pageSetType) { return pageSetType == 3 || pageSetType == 4 ? 1072915200 : 0; }

TModuleBasicsSntp::TModuleBasicsSntp(const TPageContext& context) : TPage(context, "TModuleBasicsSntp", "Time (SNTP)")
{
    m_Sntp = Pages::NewList(this, "m_Sntp", kOnOff);
    m_Timezone = Pages::NewList(this, "m_Timezone", kTimeZones);
    // Selects the Greenwich entry before any read; Fill later resets the list to index 0.
    m_Timezone->setCurrentIndex(22);
    m_Address = NewEdit("m_Address", nullptr, 15);
    m_Current = NewLabel("m_Current", kInvalidTime, nullptr);
    m_Daylight = Pages::NewList(this, "m_Daylight", kOnOff);
    const auto newDate = [this](const char* name) {
        auto* date = new QDateEdit(this);
        date->setObjectName(name);
        date->setDisplayFormat("dddd, MMMM d, yyyy");
        return date;
    };
    const auto newTime = [this](const char* name) {
        auto* time = new QTimeEdit(this);
        time->setObjectName(name);
        time->setDisplayFormat("HH:mm:ss");
        return time;
    };
    m_BeginDate = newDate("m_BeginDate");
    m_BeginTime = newTime("m_BeginTime");
    m_EndDate = newDate("m_EndDate");
    m_EndTime = newTime("m_EndTime");
    m_Offset = new QSpinBox(this);
    m_Offset->setObjectName("m_Offset");
    // The spin box spans the full int range. A negative offset therefore becomes a large u32 in
    // Shown and is read back through i32 in Fill.
    m_Offset->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    m_Apply = NewButton("m_Apply", "&Apply", "RC_BITMAP_16X16_ACCEPT");
    MakeDefaultButton(m_Apply);

    m_BasicTitle = NewLabel("m_BasicTitle", "Basic Settings:", nullptr);
    m_SntpLabel = NewLabel("m_SntpLabel", "&SNTP Client:", m_Sntp);
    m_TimezoneLabel = NewLabel("m_TimezoneLabel", "&UTC Timezone:", m_Timezone);
    m_AddressLabel = NewLabel("m_AddressLabel", "Server IP &Address:", m_Address);
    m_CurrentLabel = NewLabel("m_CurrentLabel", "Current System Time:", nullptr);
    m_DaylightTitle = NewLabel("m_DaylightTitle", "Daylight Saving Time:", nullptr);
    m_DaylightLabel = NewLabel("m_DaylightLabel", "&Daylight Saving:", m_Daylight);
    m_BeginLabel = NewLabel("m_BeginLabel", "Period &Begin:", m_BeginDate);
    m_EndLabel = NewLabel("m_EndLabel", "Period &End:", m_EndDate);
    m_OffsetLabel = NewLabel("m_OffsetLabel", "&Offset:", m_Offset);
    m_MinutesLabel = NewLabel("m_MinutesLabel", "(minutes)", nullptr);

    auto* grid = new QGridLayout(this);
    grid->addWidget(m_BasicTitle, 0, 0, 1, 3);
    grid->addWidget(m_SntpLabel, 1, 0);
    grid->addWidget(m_Sntp, 1, 1, 1, 2);
    grid->addWidget(m_TimezoneLabel, 2, 0);
    grid->addWidget(m_Timezone, 2, 1, 1, 2);
    grid->addWidget(m_AddressLabel, 3, 0);
    grid->addWidget(m_Address, 3, 1, 1, 2);
    grid->addWidget(m_CurrentLabel, 4, 0);
    grid->addWidget(m_Current, 4, 1, 1, 2);
    grid->addWidget(m_DaylightTitle, 5, 0, 1, 3);
    grid->addWidget(m_DaylightLabel, 6, 0);
    grid->addWidget(m_Daylight, 6, 1, 1, 2);
    grid->addWidget(m_BeginLabel, 7, 0);
    grid->addWidget(m_BeginDate, 7, 1);
    grid->addWidget(m_BeginTime, 7, 2);
    grid->addWidget(m_EndLabel, 8, 0);
    grid->addWidget(m_EndDate, 8, 1);
    grid->addWidget(m_EndTime, 8, 2);
    grid->addWidget(m_OffsetLabel, 9, 0);
    auto* offset = new QHBoxLayout;
    offset->addWidget(m_Offset);
    offset->addWidget(m_MinutesLabel);
    offset->addStretch(1);
    grid->addLayout(offset, 9, 1, 1, 2);
    grid->addWidget(m_Apply, 10, 2, Qt::AlignRight);
    grid->setRowStretch(11, 1);
    grid->setColumnStretch(3, 1);

    // Only the SNTP switch and its labels are general inputs; the dependent controls are enabled
    // by EventOnSntpChange and EventOnDlsChange.
    AddInputs({m_BasicTitle, m_SntpLabel, m_Sntp});
    AddWriteInputs({m_Apply});
    AddGet<Vesk::TSessionBasicsSntpGet>(Vesk::kCmdBasicsSntpGet);

    // Without shell services there is no timer. ClockRunning then stays false, and the
    // current-time row stays disabled.
    if (TShellServices* services = Services()) {
        m_Timer = services->NewTimer(this);
        m_Timer->SetInterval(1000);
        m_Timer->SetEnabled(false);
        // The timer ticks every 1000 ms but starts disabled. Fill enables it only after reading a
        // known time with the client on.
        m_Timer->onTimer = [this] { EventOnTimerTimer(); };
    }
    connect(m_Sntp, &QComboBox::currentIndexChanged, this, [this] { EventOnSntpChange(); });
    connect(m_Daylight, &QComboBox::currentIndexChanged, this, [this] { EventOnDlsChange(); });
    connect(m_Address, &QLineEdit::textChanged, this, [this] { EventOnAddressChange(); });
    connect(m_Address, &QLineEdit::editingFinished, this, [this] { EventOnAddressExit(); });
    // The date and time pickers reuse the address handler. It re-parses the address and runs
    // ApplyRule, which checks the period again.
    for (QDateEdit* date : {m_BeginDate, m_EndDate})
        connect(date, &QDateEdit::dateChanged, this, [this] { EventOnAddressChange(); });
    for (QTimeEdit* time : {m_BeginTime, m_EndTime})
        connect(time, &QTimeEdit::timeChanged, this, [this] { EventOnAddressChange(); });
    connect(m_Apply, &QPushButton::clicked, this, [this] { EventOnApplyClick(); });
    // Sets the picker range for epoch 0 and the first enabling state before any read.
    SetPickerRange();
    EventOnSntpChange();
}

TModuleBasicsSntp::~TModuleBasicsSntp()
{
    // The timer is handed back with Release rather than deleted by the page.
    if (m_Timer)
        m_Timer->Release();
}

bool TModuleBasicsSntp::ClockRunning() const { return m_Timer && m_Timer->IsRunning(); }

bool TModuleBasicsSntp::Deactivate(bool force)
{
    // Stopping the timer first means no tick can call Refresh after the page is left.
    if (m_Timer)
        m_Timer->SetEnabled(false);
    return TPage::Deactivate(force);
}

qint64 TModuleBasicsSntp::PcNow() const
{
    TShellServices* services = Services();
    // Falls back to the system clock when there are no shell services.
    return services ? services->Now().toSecsSinceEpoch() : QDateTime::currentSecsSinceEpoch();
}

// Device seconds are a u32 count from the epoch: the pickers offer no day
// outside it, and a time past its last second is taken as that second, so
// no picked moment wraps around on the way to the device.
void TModuleBasicsSntp::SetPickerRange()
{
    // With epoch 0 the pickers span 1970-01-01 to 2106-02-07; with epoch 1072915200 they span
    // 2004-01-01 to 2140-02-07.
    const QDate first = Utc(m_Epoch).date();
    const QDate last = Utc(m_Epoch + std::numeric_limits<Vesk::u32>::max()).date();
    for (QDateEdit* date : {m_BeginDate, m_EndDate})
        date->setDateRange(first, last);
}

void TModuleBasicsSntp::ShowSeconds(QDateEdit* date, QTimeEdit* time, qint64 seconds)
{
    // For example, epoch 1072915200 and 86400 seconds show 2004-01-02 00:00:00.
    const QDateTime moment = Utc(m_Epoch + seconds);
    date->setDate(moment.date());
    time->setTime(moment.time());
}

qint64 TModuleBasicsSntp::PickedSeconds(const QDateEdit* date, const QTimeEdit* time) const
{
    const QTime t = time->time();
    // Milliseconds are dropped, and the moment is read as UTC to match ShowSeconds. A moment
    // before the epoch clamps to 0, so the u32 casts in Shown never wrap.
    const QDateTime moment(date->date(), QTime(t.hour(), t.minute(), t.second()), QTimeZone::utc());
    return std::clamp<qint64>(moment.toSecsSinceEpoch() - m_Epoch, 0, std::numeric_limits<Vesk::u32>::max());
}

void TModuleBasicsSntp::Fill(Vesk::TDevice* target)
{
    // Blocking these signals keeps the resets below from running their handlers part-way through.
    // The single EventOnSntpChange at the end applies the final state.
    const QSignalBlocker quietSntp(m_Sntp), quietDaylight(m_Daylight), quietAddress(m_Address);
    // The epoch and the picker range are set before any date is shown; otherwise setDate could be
    // clamped to the previous device's range.
    m_Epoch = target ? EpochOf(target->GetModelType()) : 0;
    SetPickerRange();
    // Everything is reset to off or zero first, so a device without a valid property shows nothing
    // from the previous device.
    m_Sntp->setCurrentIndex(0);
    m_Timezone->setCurrentIndex(0);
    m_ReadTimeZone = 0;
    m_Server = 0;
    m_Address->setText(Pages::DottedIp(0));
    m_BeginMark = m_EndMark = 0;
    m_Daylight->setCurrentIndex(0);
    m_Offset->setValue(0);
    if (m_Timer)
        m_Timer->SetEnabled(false);
    m_Current->setText(kInvalidTime);
    // Without a read the period shows the PC's time, never another switch's.
    const QDateTime now = Services() ? Services()->Now() : QDateTime::currentDateTime();
    for (QDateEdit* date : {m_BeginDate, m_EndDate})
        date->setDate(now.date());
    for (QTimeEdit* time : {m_BeginTime, m_EndTime})
        time->setTime(now.time());

    // What the switch holds is shown whether its client is on or off: the
    // zone, server and period it keeps for when it is turned on.
    const auto* sntp = Pages::ValidProperty<Vesk::TPropertyBasicsSntp>(target);
    if (sntp) {
        m_Sntp->setCurrentIndex(sntp->client ? 1 : 0);
        // The raw code is kept even when SelectItem finds no item for it.
        m_ReadTimeZone = sntp->timeZone;
        Pages::SelectItem(m_Timezone, sntp->timeZone);
        m_Server = sntp->server;
        m_Address->setText(Pages::DottedIp(m_Server));
        // The clock runs only when the time is known and the client is on. m_ClockDifference is
        // device seconds minus PC seconds: a device at 1000 and a PC at 1700000000 give
        // -1699999000, which each tick adds back to the PC time.
        const bool timeKnown = sntp->currentTime != kUnknownTime;
        if (timeKnown && sntp->client) {
            m_ClockDifference = static_cast<qint64>(sntp->currentTime) - PcNow();
            m_LastTick = sntp->currentTime;
            m_Current->setText(Utc(m_Epoch + sntp->currentTime).toString("yyyy/MM/dd HH:mm:ss"));
            if (m_Timer)
                m_Timer->SetEnabled(true);
        }
        if (sntp->daylightSaving) {
            m_Daylight->setCurrentIndex(1);
            // The offset arrives as u32 and is reinterpreted as signed minutes.
            const qint64 offset = static_cast<Vesk::i32>(sntp->offset);
            if (sntp->client) {
                // Boundary marks are set only while the client runs. For example, begin 5000 gives
                // mark 5003, and end 8000 with a 60-minute offset gives 8000 + 3 + 3600 = 11603.
                m_BeginMark = static_cast<qint64>(sntp->periodBegin) + kBoundaryDelay;
                m_EndMark = static_cast<qint64>(sntp->periodEnd) + kBoundaryDelay + offset * 60;
            }
            ShowSeconds(m_BeginDate, m_BeginTime, sntp->periodBegin);
            ShowSeconds(m_EndDate, m_EndTime, sntp->periodEnd);
            m_Offset->setValue(static_cast<int>(offset));
        } else if (timeKnown) {
            ShowSeconds(m_BeginDate, m_BeginTime, sntp->currentTime);
            ShowSeconds(m_EndDate, m_EndTime, sntp->currentTime);
        }
    }
    // Tells EventOnApplyClick whether the picker values came from a real period.
    m_PeriodShown = sntp && sntp->daylightSaving;
    // The read counts as complete only when a valid SNTP property was found.
    SetReadComplete(sntp != nullptr);
    EventOnSntpChange();
}

Vesk::TBasicsSntpRecord TModuleBasicsSntp::Shown() const
{
    Vesk::TBasicsSntpRecord record;
    record.client = On(m_Sntp) ? 1 : 0;
    // The zone is narrowed to u16; the code that was read is used when ItemOr finds no selected
    // item.
    record.timeZone = static_cast<Vesk::u16>(Pages::ItemOr(m_Timezone, m_ReadTimeZone));
    record.server = m_Server;
    record.daylightSaving = On(m_Daylight) ? 1 : 0;
    record.periodBegin = static_cast<Vesk::u32>(PickedSeconds(m_BeginDate, m_BeginTime));
    record.periodEnd = static_cast<Vesk::u32>(PickedSeconds(m_EndDate, m_EndTime));
    record.offset = static_cast<Vesk::u32>(m_Offset->value());
    return record;
}

void TModuleBasicsSntp::EventOnSntpChange()
{
    const bool on = On(m_Sntp);
    for (QWidget* w : std::initializer_list<QWidget*>{m_TimezoneLabel, m_Timezone, m_AddressLabel, m_Address,
                                                      m_DaylightTitle, m_DaylightLabel, m_Daylight})
        w->setEnabled(on);
    // The current-time row is enabled only while the client is on and the timer is ticking.
    const bool clock = on && ClockRunning();
    m_CurrentLabel->setEnabled(clock);
    m_Current->setEnabled(clock);
    // Always ends in EventOnDlsChange, which ends in ApplyRule, so any SNTP change re-evaluates
    // Apply.
    EventOnDlsChange();
}

void TModuleBasicsSntp::EventOnDlsChange()
{
    // The period controls need both daylight saving and the client on; daylight saving on with
    // SNTP off still disables them.
    const bool on = On(m_Daylight) && On(m_Sntp);
    for (QWidget* w : std::initializer_list<QWidget*>{m_BeginLabel, m_BeginDate, m_BeginTime, m_EndLabel, m_EndDate,
                                                      m_EndTime, m_OffsetLabel, m_Offset, m_MinutesLabel})
        w->setEnabled(on);
    ApplyRule();
}

bool TModuleBasicsSntp::PeriodValid() const
{
    const QDate begin = m_BeginDate->date(), end = m_EndDate->date();
    // The end must be strictly later than the begin; an equal date and time is invalid. On the
    // same day, 02:00 to 03:00 passes and 03:00 to 02:00 fails.
    return end > begin || (end == begin && m_EndTime->time() > m_BeginTime->time());
}

bool TModuleBasicsSntp::Complete() const
{
    // With SNTP off anything may be sent. With it on, the server must pass IsValidHostIp, and with
    // daylight saving on the period must be valid too.
    return !On(m_Sntp) || (Vesk::IsValidHostIp(m_Server) && (!On(m_Daylight) || PeriodValid()));
}

void TModuleBasicsSntp::ApplyRule() { m_Apply->setEnabled(WriteAllowed() && Complete()); }

void TModuleBasicsSntp::EventOnAddressChange()
{
    // The server is parsed on every keystroke, so m_Server follows the typed text before editing
    // finishes.
    m_Server = Pages::TypedIp(m_Address);
    ApplyRule();
}

void TModuleBasicsSntp::EventOnAddressExit()
{
    // On leaving the field, the text is rewritten from m_Server in dotted form; the blocker stops
    // this from being parsed again.
    const QSignalBlocker quiet(m_Address);
    m_Address->setText(Pages::DottedIp(m_Server));
}

void TModuleBasicsSntp::EventOnApplyClick()
{
    // Repeats ApplyRule's checks so that a click never sends a record that is not complete.
    if (!WriteAllowed() || !Complete())
        return;
    const Vesk::TBasicsSntpRecord shown = Shown();
    // If the pickers held a read period, or daylight saving is now on, the one shown record goes
    // to every selected device.
    if (m_PeriodShown || shown.daylightSaving) {
        SendToSelected<Vesk::TSessionBasicsSntpSet>(shown);
        return;
    }
    // Daylight saving off, and off as read: the pickers show the clock, not
    // a period, so each switch keeps the period and offset it holds.
    SendOwn<Vesk::TPropertyBasicsSntp>([&shown](const Vesk::TPropertyBasicsSntp& own, Vesk::TDevice*) {
        Vesk::TBasicsSntpRecord record = shown;
        record.periodBegin = own.periodBegin;
        record.periodEnd = own.periodEnd;
        record.offset = own.offset;
        return Pages::WriteOf<Vesk::TSessionBasicsSntpSet>(record);
    });
}

void TModuleBasicsSntp::EventOnTimerTimer()
{
    // The clock is worked out from the PC time each tick rather than counted up, so missed ticks
    // cause no drift.
    const qint64 now = PcNow() + m_ClockDifference;
    const qint64 previous = m_LastTick;
    m_LastTick = now;
    m_Current->setText(Utc(m_Epoch + now).toString("yyyy/MM/dd HH:mm:ss"));
    // A tick may come late: a boundary passed since the last tick counts
    // as reached.
    const auto passed = [&](qint64 mark) { return previous < mark && mark <= now; };
    // A begin mark of 0 means Fill set no boundaries. For example, with previous 5002, now 5004
    // and mark 5003, the mark counts as passed and Refresh(true) runs.
    if (m_BeginMark != 0 && (passed(m_BeginMark) || passed(m_EndMark)))
        Refresh(true);
}
