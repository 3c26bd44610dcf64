// "Port Auth": the 802.1X authorisation mode of every port, edited row by
// row; the ports the switch does not have are left out of the list and keep
// the mode each switch holds.
#pragma once

#include "pages/common/Page.h"
#include "pages/common/PortRows.h"

#include "platform/qt/RecordList.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

struct TPortAuthRow {
    int row = 0;
    int mode = 0;
};

class TModuleSecurity8021xPort final : public Pages::TPage {
public:
    explicit TModuleSecurity8021xPort(const TPageContext& context);

    int Refresh(bool flag) override;
    void EventOnApplyClick();

protected:
    void Fill(Vesk::TDevice* target) override;

private:
    Pages::TPortRows m_Ports;
    RecordList::TRecordListView* m_ListView;
    RecordList::TRecordListModel<TPortAuthRow>* m_List;
    QLabel* m_AuthLabel;
    QComboBox* m_Auth;
    QPushButton* m_Apply;
};
