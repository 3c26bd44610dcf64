// "802.1x": the switch's 802.1X protocol on or off, the RADIUS server it
// asks and the protocol timers. The shared key is a secret: the edit masks
// it, and the page wipes the edit and its copies once the key is sent and
// when the page is left.
#pragma once

#include "pages/common/DeviceText.h"
#include "pages/common/Page.h"

#include "protocol/features/VeskSecurity8021x.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <array>
#include <memory>

class TModuleSecurity8021x final : public Pages::TPage {
public:
    explicit TModuleSecurity8021x(const TPageContext& context);

    void EventOnProtocolChange();
    void EventOnServerIpChange();
    void EventOnServerIpExit();
    void EventOnApplyClick();
    bool Deactivate(bool force) override;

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

    // The record every selected switch receives: what the page shows, a
    // value the controls cannot show exactly as the shown switch's `read`
    // gave it until the operator edits it.
    Vesk::TSecurity8021xRecord ShownRecord(const Vesk::TPropertySecurity8021x& read) const;
    // Wipes the shared key from the edit and from the page's copy of the read.
    void WipeKey();

    // The NAS identifier as read, sent back unless edited.
    std::unique_ptr<Pages::TDeviceText> m_NasText;
    // The timers and ports in record order, and the values the fill showed.
    std::array<QSpinBox*, 8> m_Numbers{};
    std::array<int, 8> m_ShownNumbers{};
};
