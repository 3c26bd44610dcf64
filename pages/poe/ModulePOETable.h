// "POE Table": one row per PoE port with its settings (enable, power limit
// from classification, legacy detection, priority, power limit) and its live
// state; the editors below the list change the selected row, and Apply
// writes the table to every selected switch (each switch's own rows for the
// ports the page does not show).
#pragma once

#include "pages/common/Page.h"
#include "pages/common/RowEditor.h"

#include "platform/qt/RecordList.h"

#include "protocol/features/VeskPoe.h"

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

class TModulePOETable final : public Pages::TPage {
public:
    explicit TModulePOETable(const TPageContext& context);

    // A row: its index, its settings as edited and the port's data as read.
    struct TRow {
        int index = 0;
        int enable = 0;
        int limitFromClass = 0;
        int legacy = 0;
        int priority = 0; // as the switch speaks it: 0 critical, 1 high, 2 low
        int powerLimit = 0;
        Vesk::TPropertyPOETableEntry read;
    };

    void EventOnTypeChange4();
    void EventOnApplyClick();

    // Why a switch whose PoE table lacks a port the page shows (1-based
    // number) gets nothing.
    static QString LeftNoPoePort(int port);

protected:
    void Fill(Vesk::TDevice* target) override;

private:
    RecordList::TRecordListView* m_ListView;
    RecordList::TRecordListModel<TRow>* m_Rows;
    Pages::TRowEditor* m_RowEditor = nullptr;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    QComboBox* ComboBox3;
    QComboBox* ComboBox4;
    QSpinBox* CSpinEdit1;
    QWidget* m_BottomPanel;
    QPushButton* m_Apply;
};
