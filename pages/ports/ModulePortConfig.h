// "Port Configuration": one row per port and trunk group of the device
// (named as the device names them; "Port.XX" positions left out) with its
// state, speed and duplex, flow control and security; the editors below the
// list change the selected row, a value column's header changes every row,
// and Apply writes the whole table to every selected device (each keeping its
// own records of the ports not shown).
#pragma once

#include "pages/common/Page.h"
#include "pages/common/PendingReads.h"

#include "platform/qt/RecordList.h"

#include <QStringList>

class QComboBox;
class QLabel;
class QPushButton;

// The texts of the flow control and security values, which differ between
// the two forms of the page.
struct TPortConfigTexts {
    QStringList flow;
    QStringList security;
};

class TModulePortConfigBase : public Pages::TPage {
public:
    TModulePortConfigBase(const TPageContext& context, const QString& className, const TPortConfigTexts& texts);

    void Notify(Vesk::TDevice* device, Vesk::u16 code, Vesk::u16 status) override;
    int Refresh(bool flag) override;

    // A list row: the position of its record in the device's configuration,
    // the port number of that record, its name and the four values.
    struct TRow {
        int position = 0;
        int port = 0;
        QString name;
        int state = 0;
        int speed = 0;
        int flow = 0;
        int security = 0;
        // The state and security bytes as read: sent back while the row
        // still shows what they stand for.
        int readState = 0;
        int readSecurity = 0;
    };

    void EventOnApplyClick();

protected:
    bool Passes(Vesk::TDevice* device, Vesk::u16 code) override;
    void Fill(Vesk::TDevice* target) override;

private:
    RecordList::TRecordListView* m_ListView;
    RecordList::TRecordListModel<TRow>* m_Rows;
    QLabel* m_StateLabel;
    QComboBox* m_State;
    QLabel* m_DuplexLabel;
    QComboBox* m_Duplex;
    QLabel* m_FlowLabel;
    QComboBox* m_Flow;
    QLabel* m_SecurityLabel;
    QComboBox* m_Security;
    QPushButton* m_Apply;
    // The devices whose names the page's own Refresh waits for.
    Pages::TPendingReads m_AwaitNames;
};

class TModulePortConfig final : public TModulePortConfigBase {
public:
    explicit TModulePortConfig(const TPageContext& context);
};
