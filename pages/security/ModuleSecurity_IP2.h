// "IP Security" (second form): ten fixed address fields and two management
// interfaces; an address field that is left holding no usable address
// says so and keeps the focus.
#pragma once

#include "pages/common/Page.h"
#include "pages/security/SecureIpPage.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <array>

class TModuleSecurityIP2 final : public Pages::TPage {
public:
    static constexpr int kFields = 10;

    explicit TModuleSecurityIP2(const TPageContext& context);

    void EventOnModeChange();
    // The address check of field i (0-based), run when it loses the focus;
    // false when it showed the message.
    bool EventOnAddressChange(int field);
    void EventOnApplyClick();

protected:
    void Fill(Vesk::TDevice* target) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QComboBox* m_Mode;
    QListWidget* m_Management;
    QLabel* m_Label2;
    std::array<QLabel*, kFields> m_Labels{};
    std::array<QLineEdit*, kFields> m_Edits{};
    QPushButton* m_Apply;
    int m_SlotCount = 0;
    Vesk::u32 m_TypedAddress = 0;
    // What the page shows now: a field per slot, as far as the model has
    // slots.
    Pages::TSecureIpShown Shown() const;
    // The field texts as the fill left them.
    std::array<QString, kFields> m_ShownTexts;
    // Set while a message is up, so that the focus moving to the box does
    // not check the field again.
    bool m_Checking = false;
};
