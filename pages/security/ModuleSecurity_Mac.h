// "MAC Blacklist": the addresses every selected device blocks; one address
// is added or deleted at a time.
#pragma once

#include "pages/common/Page.h"

#include "platform/qt/RecordList.h"

#include "protocol/VeskMac.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

class TModuleSecurityMac final : public Pages::TPage {
public:
    explicit TModuleSecurityMac(const TPageContext& context);

    bool Deactivate(bool force) override;

    void EventOnListClick(int row);
    void EventOnMacChange();
    void EventOnAddClick();
    void EventOnDeleteClick();

protected:
    void Fill(Vesk::TDevice* target) override;

private:
    RecordList::TRecordListView* m_List;
    RecordList::TRecordListModel<Vesk::TMacAddr>* m_Rows;
    QLineEdit* m_MAC;
    QPushButton* m_Add;
    QPushButton* m_Delete;
    // The address typed in m_MAC.
    Vesk::TMacAddr m_Mac;
};
