// "Trap Settings": the target switch's SNMP trap receivers (server address,
// community, trap version); one receiver is added to or deleted from every
// selected switch.
#pragma once

#include "pages/common/Page.h"

#include "platform/qt/RecordList.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

class TModuleSnmpTrap final : public Pages::TPage {
public:
    explicit TModuleSnmpTrap(const TPageContext& context);

    bool Deactivate(bool force) override;

    void EventOnListSelectItem();
    void EventOnServerIpChange();
    void EventOnServerIpExit();
    void EventOnAddClick();
    void EventOnDeleteClick();

    struct TRow {
        int number = 0; // from 1
        Vesk::u32 server = 0; // host order
        QString community;
        Vesk::u32 version = 0;
    };

protected:
    void Fill(Vesk::TDevice* target) override;

private:
    RecordList::TRecordListView* m_List;
    RecordList::TRecordListModel<TRow>* m_Rows;
    QLineEdit* m_ServerIp;
    QLineEdit* m_Community;
    QRadioButton* m_V1;
    QRadioButton* m_V2C;
    QPushButton* m_Add;
    QPushButton* m_Delete;
    Vesk::u32 m_Server = 0; // m_ServerIp's address, host order
};
