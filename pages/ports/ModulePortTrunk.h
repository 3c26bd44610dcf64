// "Port Trunk": the type and member ports of every trunk group; the editors
// below the list change the selected group, and Apply writes all groups to
// every selected device. Apply stays disabled while a port is in two groups
// or a group has more members than the model allows, which the device would
// refuse, and until the groups of the target are read.
#pragma once

#include "pages/common/Page.h"
#include "pages/common/RowEditor.h"

#include "platform/qt/RecordList.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

class TModulePortTrunk final : public Pages::TPage {
public:
    explicit TModulePortTrunk(const TPageContext& context);

    struct TRow {
        int group = 0; // 0 for the first
        int readType = 0;
        Vesk::u32 readMask = 0;
        int type = 0;
        Vesk::u32 mask = 0;
    };

    void EventOnSelectItem(int row);
    void EventOnMemberClickCheck();
    void EventOnApplyClick();

protected:
    void Fill(Vesk::TDevice* target) override;

private:
    void UpdateApply();

    RecordList::TRecordListView* m_ListView;
    RecordList::TRecordListModel<TRow>* m_Rows;
    Pages::TRowEditor* m_RowEditor = nullptr;
    QLabel* m_TypeLabel;
    QComboBox* m_Type;
    QLabel* m_MemberLabel;
    QListWidget* m_Member;
    QPushButton* m_Apply;
    int m_MemberLimit = 0;
};
