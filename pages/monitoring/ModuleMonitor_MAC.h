// "MAC Address Table": the addresses the target device has learnt, one port
// at a time, with the port's dynamic and static counts; Clear empties the
// table of every selected device. Entering the page runs, per device, the
// port names, then the port configuration (the ports offered), then the
// table; the list is filled once the target's whole table is in.
#pragma once

#include "pages/common/Page.h"
#include "pages/common/PendingReads.h"

#include "platform/qt/RecordList.h"

#include "protocol/VeskMac.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

class TModuleMonitorMac final : public Pages::TPage {
public:
    explicit TModuleMonitorMac(const TPageContext& context);

    void Notify(Vesk::TDevice* device, Vesk::u16 code, Vesk::u16 status) override;
    bool Deactivate(bool force) override;
    int Refresh(bool flag) override;

    void EventOnPortChange();
    void EventOnClearClick();

    // One entry of the chosen port.
    struct TRow {
        int number = 0; // running number in table order, from 1
        Vesk::TMacAddr mac;
        bool isStatic = false;
    };

protected:
    bool Passes(Vesk::TDevice* device, Vesk::u16 code) override;
    void Fill(Vesk::TDevice* target) override;

private:
    QComboBox* m_Port;
    RecordList::TRecordListView* m_List;
    RecordList::TRecordListModel<TRow>* m_Rows;
    QLabel* m_Dynamic;
    QLabel* m_Static;
    QPushButton* m_Clear;
    // The devices whose names, then whose configuration, the page's own
    // Refresh waits for.
    Pages::TPendingReads m_AwaitNames;
    Pages::TPendingReads m_AwaitConfig;
};
