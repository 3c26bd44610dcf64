// "Tarnspan": the switch's root role and, per member port, whether the port
// takes part, with each member port's state.
#pragma once

#include "pages/common/Page.h"

#include "platform/qt/RecordList.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

struct TTarnspanRow {
    int port = 0; // index
    int position = 0;
    int enabled = 0;
    Vesk::u32 state = 0;
};

class TModuleTarnspan final : public Pages::TPage {
public:
    explicit TModuleTarnspan(const TPageContext& context);

    void EventOnListViewSelectItem(int row);
    void m_PortComboBoxChange();
    void EventOnApplyClick();

protected:
    void Fill(Vesk::TDevice* target) override;

private:
    QLabel* m_RootLabel;
    QComboBox* m_RootComboBox;
    RecordList::TRecordListView* m_ListView;
    RecordList::TRecordListModel<TTarnspanRow>* m_List;
    QLabel* m_PortLabel;
    QComboBox* m_PortComboBox;
    QPushButton* m_Apply;
    // The row selected last since the list was filled, or -1.
    int m_CurrentRow = -1;
    int m_PortsWithoutRow = 0;
    // The root item the page was filled with, and the target's root byte.
    int m_ShownRoot = 0;
    Vesk::u8 m_ReadRoot = 0;
};
