// "Port Configuration" of 802.1Q VLANs: every port's link type, untagged VLAN
// and tagged VLANs, edited row by row below the list and written back to
// every selected switch in packets of whole port groups.
#pragma once

#include "pages/common/Page.h"
#include "pages/common/RowEditor.h"

#include "platform/qt/RecordList.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

class TModuleVlan8021qPort final : public Pages::TPage {
public:
    explicit TModuleVlan8021qPort(const TPageContext& context);

    void Notify(Vesk::TDevice* device, Vesk::u16 code, Vesk::u16 status) override;
    int Refresh(bool flag) override;

    void EventOnListViewSelectItem(int row);
    void EventOnTypeChange();
    void EventOnUntaggedChange();
    void EventOnTaggedChange();
    void EventOnApplyClick();

    struct TRow {
        int port = 0; // index into the port names
        QString name;
        int linkType = 0; // 0 Access, 1 802.1Q, 2 Hybrid
        int untagged = 1;
        QString tagged;      // the VLAN ids as typed
        bool exact = true;   // the row shows the port as the switch has it
        bool edited = false; // by the operator since the read
    };

protected:
    bool Passes(Vesk::TDevice* device, Vesk::u16 code) override;
    void Fill(Vesk::TDevice* target) override;

private:
    void EnableEditors(bool type, bool untagged, bool tagged);
    // The editors a link type uses, on.
    void ShowEditorsFor(int type);
    void UpdateApply();

    RecordList::TRecordListView* m_ListView;
    RecordList::TRecordListModel<TRow>* m_Rows;
    Pages::TRowEditor* m_RowEditor;
    QWidget* m_BottomPanel;
    QLabel* m_TypeLabel;
    QComboBox* m_Type;
    QLabel* m_UntaggedLabel;
    QSpinBox* m_Untagged;
    QLabel* m_TaggedLabel;
    QLineEdit* m_Tagged;
    QPushButton* m_Apply;
};
