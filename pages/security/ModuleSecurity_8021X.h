// "802.1x": the switch's 802.1X protocol on or off, the RADIUS server it
// asks and the protocol timers. The shared key is a secret: the edit masks
// it, and the page keeps no copy of it beyond the edit and the request.
#pragma once

#include "pages/common/Page.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

class TModuleSecurity8021x final : public Pages::TPage {
public:
    explicit TModuleSecurity8021x(const TPageContext& context);

    void EventOnProtocolChange();
    void EventOnServerIpChange();
    void EventOnServerIpExit();
    void EventOnApplyClick();

protected:
    void Fill(Vesk::TDevice* target) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QComboBox* m_Protocol;
    QLineEdit* m_ServerIp;
    QSpinBox* m_ServerPort;
    QSpinBox* m_AccountingPort;
    QLineEdit* m_SharedKey;
    QLineEdit* m_NasId;
    QSpinBox* m_Quiet;
    QSpinBox* m_TX;
    QSpinBox* m_Supplicant;
    QSpinBox* m_ServerTimeout;
    QSpinBox* m_MaxRequest;
    QSpinBox* m_ReAuth;
    QPushButton* m_Apply;
    // Enabled with the protocol: the server and advanced settings.
    std::vector<QWidget*> m_Settings;
    // The server address as last parsed (host order).
    Vesk::u32 m_ServerAddress = 0;
};
