// "Port Security": the MAC addresses every selected device binds to its
// ports; one binding is added or deleted at a time. The port names and the
// port configuration are read first, in a chain, to name the ports.
#pragma once

#include "pages/common/Page.h"

#include "platform/qt/RecordList.h"

#include "protocol/VeskMac.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

class TModuleSecurityPort final : public Pages::TPage {
public:
    explicit TModuleSecurityPort(const TPageContext& context);

    int Refresh(bool flag) override;
    bool Deactivate(bool force) override;

    struct TBinding {
        Vesk::u32 port = 0;
        QString portName;
        Vesk::TMacAddr mac;
    };
    // The first row binding the address text to the port, or -1.
    int FindPortMacItem(Vesk::u32 port, const QString& address) const;

    void EventOnListSelectItem(int row);
    void EventOnMacChange();
    void EventOnAddClick();
    void EventOnDeleteClick();

protected:
    bool Passes(Vesk::TDevice* device, Vesk::u16 code) override;
    void Fill(Vesk::TDevice* target) override;

private:
    // The port number the chosen port item carries, or -1.
    int ChosenPort() const;

    RecordList::TRecordListView* m_List;
    RecordList::TRecordListModel<TBinding>* m_Rows;
    QLineEdit* m_MAC;
    QComboBox* m_Port;
    QPushButton* m_Add;
    QPushButton* m_Delete;
    Vesk::TMacAddr m_Mac;
};
