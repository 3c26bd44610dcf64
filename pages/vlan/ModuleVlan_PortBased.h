// "Port Based VLAN": the target switch's port-based VLAN groups (number,
// name, VLAN id, member ports); a group is added, edited or deleted on every
// selected switch. The page serves switches in port-based mode.
//
// A change reports under the table's code, as a read of the table does: the
// page base tells a change's report from a read's by its session.
#pragma once

#include "pages/common/Page.h"
#include "pages/common/RowEditor.h"

#include "platform/qt/RecordList.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

#include <array>
#include <string>
#include <vector>

class TModuleVlanPortBased final : public Pages::TPage {
public:
    explicit TModuleVlanPortBased(const TPageContext& context);

    void Notify(Vesk::TDevice* device, Vesk::u16 code, Vesk::u16 status) override;
    bool Deactivate(bool force) override;
    int Refresh(bool flag) override;

    void EventOnListSelectItem(int row);
    void EventOnVidChange();
    void EventOnAddClick();
    void EventOnEditClick();
    void EventOnDeleteClick();

    struct TRow {
        int number = 0; // from 1
        QString name;
        std::string nameBytes; // as the switch gave it
        Vesk::u32 vid = 0;
        Vesk::u32 members = 0; // bit n: port configuration record n
        QString memberText;
    };

protected:
    bool Passes(Vesk::TDevice* device, Vesk::u16 code) override;
    void Fill(Vesk::TDevice* target) override;

private:
    // The group of the editors, or null while no group is listed with the VID.
    int FindVlanItem(Vesk::u32 vid) const;
    void SendEntry(bool edit);
    // Add, Edit and Delete as the editors allow, while the groups are read.
    void SetButtons(bool add, bool edit, bool del);

    RecordList::TRecordListView* m_List;
    RecordList::TRecordListModel<TRow>* m_Rows;
    QLineEdit* m_GroupName;
    QSpinBox* m_Vid;
    QListWidget* m_Ports;
    QPushButton* m_Delete;
    QPushButton* m_Edit;
    QPushButton* m_Add;
    // Port configuration record -> its m_Ports item, -1 for none.
    std::array<int, 32> m_PortRows{};
    int m_HiddenPorts = 0;
};
