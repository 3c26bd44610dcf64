// "Fast Recovery Mode": fast recovery on or off, and each port's fast
// recovery priority (or none), edited row by row; no two ports may share a
// priority.
#pragma once

#include "pages/common/Page.h"
#include "pages/common/RowEditor.h"

#include "platform/qt/RecordList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

struct TFastRecoveryRow {
    int port = 0;     // index
    int priority = 0; // 0: not included
};

class TModuleRedundancyFastRecovery final : public Pages::TPage {
public:
    explicit TModuleRedundancyFastRecovery(const TPageContext& context);

    void EventOnActiveClick();
    void EventOnListSelectItem();
    void EventOnListColumnClick(int column);
    void EventOnPriorityChange();
    void EventOnApplyClick();

protected:
    void Fill(Vesk::TDevice* target) override;

private:
    int SelectedRow() const;

    QCheckBox* m_Active;
    RecordList::TRecordListView* m_ListView;
    RecordList::TRecordListModel<TFastRecoveryRow>* m_List;
    Pages::TRowEditor* m_RowEditor = nullptr;
    QLabel* m_PriorityLabel;
    QComboBox* m_Priority;
    QPushButton* m_Apply;
    // The on/off as the last fill showed it, and the target's byte for it.
    bool m_FilledActive = false;
    Vesk::u8 m_ReadActive = 0;
};
