// "Aggregator Information": the trunk groups of the models with LACP, read
// only; an LACP group shows its actor and its partner on two rows with their
// member ports, a static group its member ports.
#pragma once

#include "pages/common/Page.h"

#include "platform/qt/RecordList.h"

class TModulePortTrunkStatus2 final : public Pages::TPage {
public:
    explicit TModulePortTrunkStatus2(const TPageContext& context);

    int Refresh(bool flag) override;
    bool Deactivate(bool force) override;

    struct TRow {
        QString type;
        QString priority;
        QString mac;
        QString members;
    };

protected:
    bool Passes(Vesk::TDevice* device, Vesk::u16 code) override;
    void Fill(Vesk::TDevice* target) override;

private:
    RecordList::TRecordListView* m_List;
    RecordList::TRecordListModel<TRow>* m_Rows;
};
