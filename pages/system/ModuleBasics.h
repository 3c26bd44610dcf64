// "Basics": logs the operator in to and out of the selected devices and
// shows each selected device's address and logged-in state.
#pragma once

#include "pages/common/Page.h"

#include "platform/qt/RecordList.h"

#include "protocol/VeskSession.h"

#include <QLineEdit>
#include <QPushButton>

class TModuleBasics final : public Pages::TPage, public Vesk::TWizard {
public:
    explicit TModuleBasics(const TPageContext& context);

    void OnWizard(Vesk::TDevice* device, Vesk::u16 code, Vesk::u16 status, void* extra) override;

    void EventOnUsernameChange();
    void EventOnLoginClick();
    void EventOnLogoutClick();
    // Leaving the page wipes the typed password.
    bool Deactivate(bool force) override;

    // Row icons.
    enum { kIconNone = -1, kIconLoggedIn = 0, kIconLoggedOut = 1 };
    // A row: the device's MAC and address, and its icon.
    struct TLoginRow {
        Vesk::TMacAddr mac;
        Vesk::u32 ip = 0;
        int icon = kIconNone;
    };

protected:
    void Fill(Vesk::TDevice* target) override;

private:
    void ClearIcons();
    void SendCredential(const Vesk::u8 credential[16]);

    QLineEdit* m_Username;
    QLineEdit* m_Password;
    QPushButton* m_Login;
    QPushButton* m_Logout;
    RecordList::TRecordListView* m_Devices;
    RecordList::TRecordListModel<TLoginRow>* m_Rows;
};
