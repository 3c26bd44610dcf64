// "IP Security": the addresses allowed to manage the switch, edited as a
// list with Add and Delete, and the management interfaces the limit covers.
#pragma once

#include "pages/common/Page.h"
#include "pages/security/SecureIpPage.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

class TModuleSecurityIP final : public Pages::TPage {
public:
    explicit TModuleSecurityIP(const TPageContext& context);

    bool Deactivate(bool force) override;

    void EventOnModeChange();
    void EventOnListClick();
    void EventOnAddressChange();
    void EventOnAddressExit();
    void EventOnAddClick();
    void EventOnDeleteClick();
    void EventOnApplyClick();

protected:
    void Fill(Vesk::TDevice* target) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QComboBox* m_Mode;
    QListWidget* m_Management;
    QLabel* m_Label2;
    QListWidget* m_SecureIPs;
    QLabel* m_Label3;
    QLineEdit* m_Address;
    QPushButton* m_Add;
    QPushButton* m_Delete;
    QPushButton* m_Apply;
    // What the page shows now, for the slots the list stands for.
    Pages::TSecureIpShown Shown() const;
    // The number of addresses the fill listed.
    int m_FilledCount = 0;
    // The secure IP count of the target's model.
    int m_SlotCount = 0;
    Vesk::u32 m_TypedAddress = 0;
};
