// "Time (SNTP)": a device's SNTP client, time zone and server, its daylight
// saving period, and its clock, kept ticking on the page from the last time
// the device reported.
#pragma once

#include "pages/common/Page.h"

#include "protocol/features/VeskBasicsSntp.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimeEdit>

class TUiTimer;

class TModuleBasicsSntp final : public Pages::TPage {
public:
    explicit TModuleBasicsSntp(const TPageContext& context);
    ~TModuleBasicsSntp() override;

    bool Deactivate(bool force) override;

    void EventOnSntpChange();
    void EventOnDlsChange();
    void EventOnAddressChange();
    void EventOnAddressExit();
    void EventOnApplyClick();
    void EventOnTimerTimer();

    // Seconds since 1970 of a model's epoch: 2004-01-01 for page-set types 3
    // and 4, 1970-01-01 for the others.
    static qint64 EpochOf(int pageSetType);
    bool ClockRunning() const;

protected:
    void Fill(Vesk::TDevice* target) override;

private:
    void ApplyRule();
    // Whether the shown settings may be sent: SNTP off, or a server and a
    // period that ends after it begins.
    bool Complete() const;
    // The settings as the controls show them.
    Vesk::TBasicsSntpRecord Shown() const;
    bool PeriodValid() const;
    // Device seconds (in the epoch of the device shown) to a picker pair and back.
    void ShowSeconds(QDateEdit* date, QTimeEdit* time, qint64 seconds);
    qint64 PickedSeconds(const QDateEdit* date, const QTimeEdit* time) const;
    void SetPickerRange();
    qint64 PcNow() const;

    QLabel* m_BasicTitle;
    QLabel* m_SntpLabel;
    QComboBox* m_Sntp;
    QLabel* m_TimezoneLabel;
    QComboBox* m_Timezone;
    QLabel* m_AddressLabel;
    QLineEdit* m_Address;
    QLabel* m_CurrentLabel;
    QLabel* m_Current;
    QLabel* m_DaylightTitle;
    QLabel* m_DaylightLabel;
    QComboBox* m_Daylight;
    QLabel* m_BeginLabel;
    QDateEdit* m_BeginDate;
    QTimeEdit* m_BeginTime;
    QLabel* m_EndLabel;
    QDateEdit* m_EndDate;
    QTimeEdit* m_EndTime;
    QLabel* m_OffsetLabel;
    QSpinBox* m_Offset;
    QLabel* m_MinutesLabel;
    QPushButton* m_Apply;
    TUiTimer* m_Timer = nullptr;

    Vesk::u32 m_Server = 0;       // host order
    Vesk::u32 m_ReadTimeZone = 0; // sent back when the device's code has no item
    bool m_PeriodShown = false;   // the pickers show the period read, not the clock
    qint64 m_ClockDifference = 0;
    qint64 m_BeginMark = 0;
    qint64 m_EndMark = 0;
    qint64 m_LastTick = 0; // device seconds at the previous tick
    qint64 m_Epoch = 0;    // of the device shown
};
