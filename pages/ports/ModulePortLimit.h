// "Rate Limit": per port the kind of ingress traffic that is limited and the
// ingress and egress rates in kbps; the editors below the list change the
// selected row, and Apply writes every port to every selected device.
#pragma once

#include "pages/common/Page.h"
#include "pages/common/RowEditor.h"

#include "platform/qt/RecordList.h"

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

class TModulePortLimit final : public Pages::TPage {
public:
    explicit TModulePortLimit(const TPageContext& context);

    struct TRow {
        int port = 0; // index, 0 for port 1
        int type = 0;
        // As read (the wire's 32 bits); the spin edits reach up to the
        // largest int, and only what the operator types replaces them.
        Vesk::u32 ingress = 0;
        Vesk::u32 egress = 0;
    };

    void EventOnIngressChange();
    void EventOnEgressChange();
    void EventOnApplyClick();

protected:
    void Fill(Vesk::TDevice* target) override;

private:
    RecordList::TRecordListView* m_ListView;
    RecordList::TRecordListModel<TRow>* m_Rows;
    Pages::TRowEditor* m_RowEditor = nullptr;
    QLabel* m_Description;
    QLabel* m_TypeLabel;
    QComboBox* m_Type;
    QLabel* m_IngressLabel;
    QSpinBox* m_Ingress;
    QLabel* m_EgressLabel;
    QSpinBox* m_Egress;
    QPushButton* m_Apply;
};
