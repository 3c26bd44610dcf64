// "Client Entries": the leases a device's DHCP server has handed out, read
// only, sortable by any column.
#pragma once

#include "pages/common/Page.h"

#include "platform/qt/RecordList.h"

#include "protocol/VeskMac.h"

#include <QLabel>

class TModuleBasicsDhcpEntry final : public Pages::TPage {
public:
    explicit TModuleBasicsDhcpEntry(const TPageContext& context);

    bool Deactivate(bool force) override;

    // A row: its number in the device's order (from 1) and the client's values.
    struct TRow {
        int number = 0;
        Vesk::u32 address = 0;
        Vesk::TMacAddr clientId;
        Vesk::u32 type = 0;
        Vesk::u32 status = 0;
        Vesk::u32 lease = 0;
    };

protected:
    void Fill(Vesk::TDevice* target) override;

private:
    QLabel* m_Total;
    RecordList::TRecordListView* m_List;
    RecordList::TRecordListModel<TRow>* m_Rows;
};
