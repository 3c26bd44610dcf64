// The twin list pages of MAC filtering and static MAC addresses: numbered
// rows of (MAC, VLAN ID) entries, the static ones also bound to a port; an
// entry is identified by its MAC and VLAN ID together. Selecting a row loads
// it into the edits; Add is enabled for an entry that is not listed, Remove
// for one that is.
#pragma once

#include "pages/common/Page.h"
#include "pages/security/NumberedListSort.h"

#include "platform/qt/RecordList.h"

#include "protocol/VeskMac.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <memory>

class TMacVlanListPage : public Pages::TPage {
public:
    struct TRow {
        int number = 0; // from 1, in the device's order
        Vesk::TMacAddr mac;
        int item = -1; // static entries: the index of the port's item
        Vesk::u32 vlan = 0;
    };

    void EventOnListViewSelectItem(int row);
    void EventOnMacChange();
    void EventOnVlanIdChange();
    void EventOnAddClick() { Send(true); }
    void EventOnRemoveClick() { Send(false); }

protected:
    // With a port column, its text is PortText of the row.
    TMacVlanListPage(const TPageContext& context, const QString& className, const QString& title, bool portColumn);

    // Rows in the device's order, numbered from 1 (the sort is not applied
    // again).
    void ShowRows(std::vector<TRow> rows);
    void ClearRows();
    // The edits' entry, sent to every selected device.
    virtual void Send(bool add) = 0;
    virtual QString PortText(const TRow&) const { return {}; }
    // A selected row's further fields.
    virtual void LoadRow(const TRow&) {}
    // Whether an entry can be sent at all (a port chosen, ...).
    virtual bool CanSend() const { return true; }
    // The row of the edits, where a page adds its own controls (columns 2, 3).
    QGridLayout* EditRow() const { return m_Grid; }

    RecordList::TRecordListView* m_ListView;
    RecordList::TRecordListModel<TRow>* m_Rows;
    QLabel* m_MacLabel;
    QLineEdit* m_Mac;
    QLabel* m_VlanIdLabel;
    QSpinBox* m_VlanId;
    QPushButton* m_Add;
    QPushButton* m_Remove;
    bool m_MacValid = false;
    Vesk::TMacAddr m_MacAddr;

private:
    QGridLayout* m_Grid;
    std::unique_ptr<TNumberedListSort<TRow>> m_Sort;
};
