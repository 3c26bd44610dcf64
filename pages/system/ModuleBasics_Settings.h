// "Switch Setting": the identity of the target device, the four system texts
// written to every selected device, the location alert, and the devices' web
// pages.
#pragma once

#include "pages/common/DeviceText.h"
#include "pages/common/Page.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

class TModuleBasicsSettings final : public Pages::TPage {
public:
    explicit TModuleBasicsSettings(const TPageContext& context);

    void EventOnApplyClick();
    void EventOnWebClick();
    void Button1Click();
    void Button2Click();

protected:
    void Fill(Vesk::TDevice* target) override;

private:
    void ShowAlert(Vesk::TDevice* target);
    void ShowSettings(Vesk::TDevice* target);

    QToolButton* m_Icon;
    QLineEdit* m_Type;
    QLineEdit* m_Name;
    QLineEdit* m_Location;
    QLineEdit* m_Contact;
    QLineEdit* m_Desc;
    // The four texts, each kept as read until edited.
    Pages::TDeviceText m_NameText;
    Pages::TDeviceText m_DescText;
    Pages::TDeviceText m_LocationText;
    Pages::TDeviceText m_ContactText;
    QLabel* m_OID;
    QLabel* m_MAC;
    QLabel* m_FVer;
    QLabel* m_KVer;
    QLabel* m_HVer;
    QLabel* m_Label9;
    QPushButton* m_AlertOn;  // Button1
    QPushButton* m_AlertOff; // Button2
    QLabel* m_AlertLabel;    // Label1
    QLabel* m_AlertState;    // Label2
    QPushButton* m_Web;
    QPushButton* m_Apply;
};
