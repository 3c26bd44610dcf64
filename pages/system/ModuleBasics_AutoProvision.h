// "Auto Provision": whether a device installs a configuration file and a
// firmware image from TFTP servers by itself, and from which server and file.
#pragma once

#include "pages/common/DeviceText.h"
#include "pages/common/Page.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

class TModuleAutoProvision final : public Pages::TPage {
public:
    explicit TModuleAutoProvision(const TPageContext& context);

    void EventOnConfigClick();
    void EventOnFirmwareClick();
    void EventOnConfigIpChange();
    void EventOnFirmwareIpChange();
    void EventOnConfigFileChange();
    void EventOnApplyClick();

protected:
    void Fill(Vesk::TDevice* target) override;

private:
    // One of the two sources: the check box, its server and file name.
    struct TSource {
        TSource(QLineEdit* fileEdit);
        QCheckBox* check = nullptr;
        QLabel* ipLabel = nullptr;
        QLineEdit* ip = nullptr;
        QLabel* fileLabel = nullptr;
        Pages::TDeviceText file; // kept as read until edited
        Vesk::u32 server = 0;    // host order
        bool Complete() const;
    };
    void SourceClick(TSource& source);
    void ApplyRule();

    TSource m_Config;
    TSource m_Firmware;
    QPushButton* m_Apply;
};
