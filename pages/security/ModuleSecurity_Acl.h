// "Access Control List": the rules of the first selected switch, and a rule
// editor below them that adds a rule of a new group ID to every selected
// switch or removes the rule of a listed group ID.
#pragma once

#include "pages/common/Page.h"
#include "pages/common/RowEditor.h"
#include "pages/security/NumberedListSort.h"

#include "platform/qt/RecordList.h"
#include "protocol/features/VeskSecurityAcl.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <memory>

// A listed rule and its 1-based place in the device's order.
struct TAclRow {
    int number = 0;
    Vesk::TPropertySecurityAclEntry rule;
};

class TModuleSecurityAcl final : public Pages::TPage {
public:
    explicit TModuleSecurityAcl(const TPageContext& context);

    void EventOnListViewSelectItem();
    void EventOnGroupIdChange();
    void EventOnL3ProtocolChange();
    void EventOnL3ProtocolCustomChange();
    void EventOnIpSrcAddrChange();
    void EventOnIpDstAddrChange();
    void EventOnL4ProtocolChange();
    void EventOnL4ProtocolCustomChange();
    void EventOnTcpPortChange();
    void EventOnUdpPortChange();
    void EventOnAddClick();
    void EventOnRemoveClick();

    // A column's text of a rule, and the order of two rules by a column.
    static QString FormatAclRule(const TAclRow& row, int column);
    static int CompareRules(const TAclRow& a, const TAclRow& b, int column);

protected:
    void Fill(Vesk::TDevice* target) override;

private:
    // One address with its mask: the edits, and what they hold.
    struct TAddress {
        QLineEdit* address;
        QLabel* maskLabel;
        QLineEdit* mask;
        bool valid = true;
        Vesk::u32 ip = 0;
        Vesk::u32 netmask = 0;
    };
    void AddressChange(TAddress& a);
    void UpdateButtons();
    // The selected row, or null.
    const TAclRow* SelectedRule() const;
    // The choice of an editable combo: a typed text that is none of its items is "ANY".
    static int Choice(const QComboBox* combo);
    Vesk::TPropertySecurityAclEntry EditedRule() const;

    RecordList::TRecordListView* m_ListView;
    RecordList::TRecordListModel<TAclRow>* m_List;
    Pages::TRowEditor* m_RowEditor = nullptr;
    QSpinBox* m_GroupId;
    QComboBox* m_Action;
    QSpinBox* m_VlanId;
    QComboBox* m_L3Protocol;
    QWidget* m_EtherCustomPanel;
    QSpinBox* m_L3ProtocolCustom;
    QLabel* m_L3ProtocolCustomHex;
    QWidget* m_EtherIpPanel;
    QComboBox* m_IpFragment;
    TAddress m_Source{};
    TAddress m_Destination{};
    QComboBox* m_L4Protocol;
    QWidget* m_IpTcpPanel;
    QComboBox* m_TcpPort;
    QLabel* m_TcpPortCustomLabel;
    QSpinBox* m_TcpPortCustom;
    QWidget* m_IpUdpPanel;
    QComboBox* m_UdpPort;
    QLabel* m_UdpPortCustomLabel;
    QSpinBox* m_UdpPortCustom;
    QWidget* m_IpCustomPanel;
    QSpinBox* m_L4ProtocolCustom;
    QLabel* m_L4ProtocolCustomHex;
    QPushButton* m_Add;
    QPushButton* m_Remove;

    bool m_GroupExists = false;
    Vesk::u16 m_PacketType = 0;
    Vesk::u8 m_L4 = Vesk::kAclL4Any;
    // The list's sort: the row-number column ascending from the start.
    std::unique_ptr<TNumberedListSort<TAclRow>> m_Sort;
};
