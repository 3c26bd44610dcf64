// "Port Based VLAN": the target switch's port-based VLAN groups (number,
// name, VLAN id, member ports); a group is added, edited or deleted on every
// selected switch. The page serves switches in port-based mode.
//
// A change reports under the table's code, as a read of the table does. The
// change sessions carry the page as their callback, so a change's report is
// the one that also reaches OnWizard (right after Notify); a read's does not.
#pragma once

#include "pages/common/Page.h"
#include "pages/common/RowEditor.h"

#include "platform/qt/RecordList.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class TModuleVlanPortBased final : public Pages::TPage, public Vesk::TWizard {
public:
    explicit TModuleVlanPortBased(const TPageContext& context);

    void Notify(Vesk::TDevice* device, Vesk::u16 code, Vesk::u16 status) override;
    bool Deactivate(bool force) override;
    int Refresh(bool flag) override;
    // The reports of the page's changes.
    void OnWizard(Vesk::TDevice* device, Vesk::u16 code, Vesk::u16 status, void* extra) override;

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
    // The change S with its block for the switch, whose report is then
    // waited for.
    template <class S, class D>
    Pages::TWriteFor Change(Vesk::TDevice* device, const D& block);
    // A report that is not a change's, as the page base takes it.
    void NotifyRead(Vesk::TDevice* device, Vesk::u16 code, Vesk::u16 status);
    // A held table report that no change claimed was a read's: handled now.
    void SettleHeld();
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
    // The changes sent whose report has not come in, by switch, oldest
    // first; each ends with its report, which always comes (reply or
    // time-out), whether the page is shown then or not.
    std::vector<std::pair<Vesk::TMacAddr, Vesk::u16>> m_Changes;
    // A table report of a switch with a change outstanding, held by Notify
    // until it is known whose it is.
    struct THeldReport {
        Vesk::TMacAddr mac;
        Vesk::u16 status = 0;
    };
    std::optional<THeldReport> m_Held;
};
