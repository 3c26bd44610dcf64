// "RSTP Information": the running spanning tree of the first selected
// switch: the root bridge and every port's operating values, state and role.
#pragma once

#include "pages/common/Page.h"

#include "platform/qt/RecordList.h"

#include <QLabel>

struct TRstpInfoRow {
    QString caption;
    Vesk::u32 pathCost = 0;
    Vesk::u32 priority = 0;
    Vesk::u32 operP2P = 0;
    Vesk::u32 operEdge = 0;
    Vesk::u32 neighbour = 0;
    Vesk::u32 state = 0;
    Vesk::u32 role = 0;
};

class TModuleRedundancyRstpInfo final : public Pages::TPage {
public:
    explicit TModuleRedundancyRstpInfo(const TPageContext& context);

    int Refresh(bool flag) override;

protected:
    void Fill(Vesk::TDevice* target) override;

private:
    QLabel* m_BridgeId;
    QLabel* m_Priority;
    QLabel* m_RootPort;
    QLabel* m_PathCost;
    QLabel* m_MaxAge;
    QLabel* m_Hello;
    QLabel* m_Delay;
    RecordList::TRecordListView* m_ListView;
    RecordList::TRecordListModel<TRstpInfoRow>* m_List;
    // Everything enabled while a device's information is shown.
    std::vector<QWidget*> m_Shown;
};
