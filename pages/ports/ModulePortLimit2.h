// "Rate Limiting": an in rate and an out rate per shown port ("Port.XX"
// positions left out); the edits below the list change the first selected
// row, and Apply writes every shown port to every selected device (each
// keeping its own rates of the ports left out).
#pragma once

#include "pages/common/Page.h"
#include "pages/common/PortRows.h"

#include "platform/qt/RecordList.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TModulePortLimit2 final : public Pages::TPage {
public:
    explicit TModulePortLimit2(const TPageContext& context);

    struct TRow {
        int number = 0; // 1-based row number
        int in = 0, out = 0;
    };

    void EventOnSelectItem();
    void EventOnInRateChange();
    void EventOnOutRateChange();
    void EventOnApplyClick();

protected:
    bool Passes(Vesk::TDevice* device, Vesk::u16 code) override;
    void Fill(Vesk::TDevice* target) override;

private:
    // Stores the edit's number as a rate of the first selected row.
    void ChangeRate(QLineEdit* edit, int TRow::*rate);
    void UpdateApply();

    RecordList::TRecordListView* m_ListView;
    RecordList::TRecordListModel<TRow>* m_Rows;
    QLabel* m_InRateLabel;
    QLineEdit* m_InRateEdit;
    QLabel* m_OutRateLabel;
    QLineEdit* m_OutRateEdit;
    QPushButton* m_Apply;
    Pages::TPortRows m_PortRows;
};
