// "VLAN Table": the target switch's VLANs in the form of its VLAN mode, the
// port-based groups or the 802.1Q VLANs with their untagged and tagged ports.
// Read only.
#pragma once

#include "pages/common/Page.h"

#include "platform/qt/RecordList.h"

class TModuleVlanTable final : public Pages::TPage {
public:
    explicit TModuleVlanTable(const TPageContext& context);

    bool Deactivate(bool force) override;
    int Refresh(bool flag) override;

    struct TRow {
        int number = 0; // from 1
        Vesk::u32 vid = 0;
        QString untagged;
        QString tagged;
    };

protected:
    bool Passes(Vesk::TDevice* device, Vesk::u16 code) override;
    void Fill(Vesk::TDevice* target) override;

private:
    RecordList::TRecordListView* m_List;
    RecordList::TRecordListModel<TRow>* m_Rows;
};
