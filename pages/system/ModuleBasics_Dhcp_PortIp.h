// "Port and IP Binding": the one address a device's DHCP server gives out on
// each port; the address of the chosen row is edited below the list and
// every port's address is sent at once.
#pragma once

#include "pages/common/Page.h"
#include "pages/common/RowEditor.h"
#include "pages/common/PortRows.h"

#include "platform/qt/RecordList.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

class TModuleBasicsDhcpPortIp final : public Pages::TPage {
public:
    explicit TModuleBasicsDhcpPortIp(const TPageContext& context);

    int Refresh(bool flag) override;

    void EventOnListViewSelectItem(int row);
    void EventOnIpAddressChange();
    void EventOnApplyClick();

    struct TRow {
        int row = 0;
        Vesk::u32 read = 0;   // as the target reported it
        Vesk::u32 edited = 0; // as read until edited; sent by Apply
    };

protected:
    void Fill(Vesk::TDevice* target) override;

private:
    RecordList::TRecordListView* m_ListView;
    RecordList::TRecordListModel<TRow>* m_Rows;
    Pages::TRowEditor* m_RowEditor = nullptr;
    QLabel* m_IpAddressLabel;
    QLineEdit* m_IpAddress;
    QPushButton* m_Apply;
    Pages::TPortRows m_Ports;
};
