// The two forms of the multicast filter page: one row per entry (a group
// address, in the first form also a VLAN ID, and its member ports), and a
// column of port check boxes, one per port that can be a member, built at
// run time. An entry is identified by its address text.
#pragma once

#include "pages/common/Page.h"
#include "pages/security/NumberedListSort.h"

#include "platform/qt/RecordList.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

#include <memory>
#include <vector>

class TMultiFilterPage : public Pages::TPage {
public:
    struct TRow {
        int number = 0;
        Vesk::u32 group = 0; // host order
        Vesk::u32 vlan = 0;
        Vesk::u32 members = 0; // bit p: port p + 1
    };
    // One port row: its panel and check box.
    struct TStrip {
        QWidget* panel = nullptr;
        QCheckBox* check = nullptr;
    };

    // Appends one port row; SetStripCount appends or deletes the last rows
    // until there are `count`.
    void AddStrip();
    void SetStripCount(int count);
    int StripCount() const { return static_cast<int>(m_Strips.size()); }

    void OnPortClick(int strip);
    void EventOnListViewSelectItem(int row);
    void EventOnIPChange();
    void EventOnVlanIdChange();
    void EventOnAddClick() { Send(true); }
    void EventOnRemoveClick() { Send(false); }

protected:
    TMultiFilterPage(const TPageContext& context, const QString& className, bool vlan);

    // Entering the page with nothing selected leaves it as it is.
    bool Passes(Vesk::TDevice* device, Vesk::u16 code) override;
    // Port rows for the device's available ports (0: every port of the model),
    // then the entries when the table is valid.
    void ShowTable(Vesk::TDevice* target, Vesk::u32 availablePorts, const std::vector<TRow>* entries);

    // The port (bit of the member mask) of a port row.
    virtual int PortOfStrip(int strip) const = 0;
    // The "Member Port" text of an entry.
    virtual QString MemberText(const TRow& row) const = 0;
    virtual void Send(bool add) = 0;
    // The ticked port rows as member bits, for the rows' current ports.
    Vesk::u32 MemberMask() const;

    // The model's ports, at most 32.
    int m_PortNum = 0;
    // The ports that may be members (bit p: port p + 1).
    Vesk::u32 m_PortMask = 0;
    bool m_IpValid = false;

    RecordList::TRecordListView* m_ListView;
    RecordList::TRecordListModel<TRow>* m_Rows;
    QLabel* m_IpLabel;
    QLineEdit* m_Ip;
    QLabel* m_VlanIdLabel = nullptr;
    QSpinBox* m_VlanId = nullptr;
    QLabel* m_PortLabel;
    QScrollArea* m_PortScrollBox;
    QPushButton* m_Add;
    QPushButton* m_Remove;

private:
    QWidget* m_StripArea;
    QVBoxLayout* m_StripLayout;
    std::vector<TStrip> m_Strips;
    std::unique_ptr<TNumberedListSort<TRow>> m_Sort;
};
