// "Event Settings": which system events and which port link events every
// selected device reports to its syslog server and by e-mail. A setting can
// be changed only while the target device has syslog (or SMTP) switched on,
// so each device is read in the chain SMTP, syslog, events.
#pragma once

#include "app/api/PageTreeSetup.h"
#include "pages/common/Page.h"
#include "pages/common/PortRows.h"

#include "platform/qt/RecordList.h"
#include "protocol/features/VeskWarningEvent.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

class TModuleWarningEvent final : public Pages::TPage, public TPageTreeSetup {
public:
    explicit TModuleWarningEvent(const TPageContext& context);

    // The system events that get a row (bit n: event n); from the next fill on.
    void SetEventRows(Vesk::u8 rows) { m_EventRows = rows; }
    void OnTreeBuild(const TPageTreeSettings& settings) override { SetEventRows(settings.eventRows); }

    int Refresh(bool flag) override;

    // One row of either list: the system event (or, for a port row, the
    // row's own number) and the item indexes of its two settings.
    struct TEventRow {
        int index = 0;
        int syslog = 0;
        int smtp = 0;
    };

    void EventOnApplyClick();

protected:
    bool Passes(Vesk::TDevice* device, Vesk::u16 code) override;
    void Fill(Vesk::TDevice* target) override;

private:
    // A list with its two setting editors below it.
    struct THalf {
        RecordList::TRecordListView* list = nullptr;
        RecordList::TRecordListModel<TEventRow>* rows = nullptr;
        QLabel* syslogLabel = nullptr;
        QComboBox* syslog = nullptr;
        QLabel* smtpLabel = nullptr;
        QComboBox* smtp = nullptr;
    };
    QWidget* NewHalf(THalf& half, const char* prefix, const QString& title, const QString& firstColumn,
                     const QStringList& values, std::function<QString(const TEventRow&)> caption);
    // The editors of a list follow its selection and the device's switches.
    void UpdateEditors(const THalf& half);

    THalf m_Sys;
    THalf m_Port;
    QPushButton* m_Apply;
    // The page-set type of the last fill: it chooses the event names.
    int m_ModelType = 0;

    Vesk::u8 m_EventRows = 0;
    bool m_SyslogOn = false;
    bool m_SmtpOn = false;
    Pages::TPortRows m_Ports;
};
