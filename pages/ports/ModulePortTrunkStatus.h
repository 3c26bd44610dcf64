// "Port Trunk Status": the trunk groups of the device, read only, sortable
// by any column (each column keeps its own direction).
#pragma once

#include "pages/common/Page.h"

#include "platform/qt/RecordList.h"

class TModulePortTrunkStatus final : public Pages::TPage {
public:
    explicit TModulePortTrunkStatus(const TPageContext& context);

    int Refresh(bool flag) override;
    bool Deactivate(bool force) override;

    struct TRow {
        int group = 0; // 1-based
        int type = 0;
        Vesk::u32 mask = 0;
    };

protected:
    void Fill(Vesk::TDevice* target) override;

private:
    RecordList::TRecordListView* m_List;
    RecordList::TRecordListModel<TRow>* m_Rows;
};
