// "Port Mirroring", first form: a destination port for each direction and
// any set of source ports per direction, marked per row in the list (the
// check boxes below it, or a whole column by its header) and sent on Apply.
#pragma once

#include "pages/common/Page.h"
#include "pages/common/RowEditor.h"

#include "platform/qt/RecordList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

class TModuleMonitorMirror final : public Pages::TPage {
public:
    explicit TModuleMonitorMirror(const TPageContext& context);

    void EventOnListViewSelectItem(int row);
    void EventOnSrcTxClick();
    void EventOnSrcRxClick();
    void EventOnClearClick();
    void EventOnApplyClick();

    // A port's row: what the device reported until the operator marks it.
    struct TMirrorRow {
        Vesk::i32 port = 0;
        Vesk::u8 tx = 0;
        Vesk::u8 rx = 0;
    };
    enum TColumn { kColumnPort = 0, kColumnTx = 1, kColumnRx = 2 };

protected:
    void Fill(Vesk::TDevice* target) override;

private:
    QComboBox* m_DestTx;
    QComboBox* m_DestRx;
    RecordList::TRecordListView* m_ListView;
    RecordList::TRecordListModel<TMirrorRow>* m_Rows;
    Pages::TRowEditor* m_RowEditor = nullptr;
    QLabel* m_SrcTxLabel;
    QCheckBox* m_SrcTx;
    QLabel* m_SrcRxLabel;
    QCheckBox* m_SrcRx;
    QPushButton* m_Apply;
    // The destinations as read: one beyond the ports is shown by its number.
    Vesk::i32 m_ReadDestRx = 0;
    Vesk::i32 m_ReadDestTx = 0;
    QPushButton* m_Clear;
};
