// The RSTP settings pages of both forms: RSTP on or off, the bridge
// parameters, and per port its path cost, priority and admin flags, edited
// row by row below the list. The first form checks the bridge values before
// it sends and leaves out the ports the device does not have; the third form
// lists every port and sends what it holds.
#pragma once

#include "pages/common/Page.h"
#include "pages/common/RowEditor.h"
#include "pages/redundancy/RedundancyLocks.h"

#include "platform/qt/RecordList.h"
#include "protocol/features/VeskRedundancyRstp.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include <array>

namespace Pages {

// One port's row: its position in the list and its values as edited.
struct TRstpRow {
    int position = 0;
    Vesk::u32 pathCost = 200000;
    int priority = 128;
    int adminP2P = 0;
    int adminEdge = 0;
    int adminNonStp = 0;
};

class TRstpSettingsPage : public TPage {
public:
    enum TColumn { kColumnPort, kColumnCost, kColumnPriority, kColumnP2p, kColumnEdge, kColumnNonStp };

    TRstpSettingsPage(const TPageContext& context, const QString& className, const QString& title);

    void EventOnModeChange();
    void EventOnListViewSelectItem();
    void EventOnListViewColumnClick(int column);
    void EventOnPortCostChange();
    void EventOnPortPriorityChange();
    void EventOnPortP2pChange();
    void EventOnPortEdgeChange();
    void EventOnPortStpChange();
    virtual void EventOnApplyClick() = 0;

protected:
    void Fill(Vesk::TDevice* target) override;
    // Whether the device's own values are shown (the ring lock of the form).
    virtual bool ShowsValues(Vesk::TDevice* target) = 0;
    // The switch's ring as the form's lock weighs it (off when the form
    // keeps no lock): RSTP goes on only where nothing stands in the way.
    virtual TOwnRead RingLock(Vesk::TDevice* device) = 0;
    // The ports that get a row: m_PortRow (port index to row, -1 for none)
    // and m_HiddenPorts.
    virtual void BuildPortRows(Vesk::TDevice* target) = 0;
    // The port priority as it may stand (the first form's step rule).
    virtual int AcceptPortPriority(int value) { return value; }
    // A row's priority as its editor now shows it (the step rule's start).
    virtual void PortPriorityShown(int) {}
    // After the fill: what the form adds (a lock message).
    virtual void AfterFill(Vesk::TDevice*) {}

    // Sends every selected switch of the target's port count the settings
    // as shown (a value the controls cannot hold exactly as the target's
    // read gave it); a port without a row keeps each switch's own values,
    // and a switch without its read then gets nothing. Settings with RSTP
    // on leave out, named, a switch whose ring is on or was not read
    // (RingLock).
    void SendSettings();
    // Whether the operator changed a bridge value since the fill.
    bool BridgeEdited() const;

    std::vector<int> m_PortRow;
    int m_HiddenPorts = 0;
    QLabel* m_ModeLabel;
    QComboBox* m_Mode;
    QSpinBox* m_BridgePriority;
    QSpinBox* m_BridgeAge;
    QSpinBox* m_BridgeHello;
    QSpinBox* m_BridgeDelay;
    RecordList::TRecordListView* m_ListView;
    RecordList::TRecordListModel<TRstpRow>* m_List;
    Pages::TRowEditor* m_RowEditor = nullptr;
    QSpinBox* m_PortCost;
    QSpinBox* m_PortPriority;
    QComboBox* m_PortP2p;
    QComboBox* m_PortEdge;
    QComboBox* m_PortStp;
    QPushButton* m_Apply;

private:
    // With a selected row: changes it.
    template <class Change>
    void EditSelected(Change change);
    int SelectedRow() const;

    std::vector<QWidget*> m_Bridge;
    std::vector<QWidget*> m_PortEditors;
    // The target's read as the page was filled from it, and the bridge
    // values the controls then showed (mode item, priority, times).
    Vesk::TPropertyRedundancyRstp m_Shown;
    std::array<int, 5> m_ShownBridge{};
};

} // namespace Pages
