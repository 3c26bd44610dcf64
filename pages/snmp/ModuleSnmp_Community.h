// "Community": the switch model's fixed set of SNMP community strings and
// their privileges, edited row by row and written whole to every selected
// switch of the same community count.
#pragma once

#include "pages/common/Page.h"
#include "pages/common/RowEditor.h"

#include "platform/qt/RecordList.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <string>

class TModuleSnmpCommunity final : public Pages::TPage {
public:
    explicit TModuleSnmpCommunity(const TPageContext& context);

    bool Deactivate(bool force) override;

    void EventOnListViewSelectItem(int row);
    void EventOnCommunityChange();
    void EventOnApplyClick();

    struct TRow {
        int index = 0; // from 0
        QString community;
        std::string bytes;   // the community as the switch gave it
        int privilege = 0;   // 0 read only, 1 read and write
        bool edited = false; // the community typed since the read
    };

protected:
    void Fill(Vesk::TDevice* target) override;

private:
    RecordList::TRecordListView* m_ListView;
    RecordList::TRecordListModel<TRow>* m_Rows;
    Pages::TRowEditor* m_RowEditor;
    QLabel* m_CommunityLabel;
    QLineEdit* m_Community;
    QLabel* m_PrivilegeLabel;
    QComboBox* m_Privilege;
    QPushButton* m_Apply;
};
