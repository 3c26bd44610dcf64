// "Group Firmware Update": one firmware image into several logged-in
// switches of one model at once, sent in blocks by the program or fetched by
// the switches from a TFTP server, with each device's progress in the
// preview list.
#pragma once

#include "pages/common/GoneDevices.h"
#include "pages/wizards/WizardStepFrame.h"

class QLabel;
class QLineEdit;
class QRadioButton;

namespace Pages {
class TOutcomeList;
}

class TWizardGroupFwFrame final : public Wizards::TWizardStepFrame {
public:
    explicit TWizardGroupFwFrame(const TPageContext& context);

    void OnWizard(Vesk::TDevice* device, Vesk::u16 command, Vesk::u16 status, void* extra) override;

    void EventOnStep2MethodClick();
    void EventOnStep2ServerChange();
    void EventOnStep2OpenClick();

protected:
    void FillToSelect(Wizards::TWizardDeviceList* list) override;
    bool MaySelect() override;
    void EnterSettings() override;
    void StartRun() override;
    void EndOrphanedRun() override;
    // A switch deleted during a run: its row ends, named with what became
    // of its firmware.
    void RunDeviceGone(const Vesk::TDevice* device) override;

private:
    void CheckSettings();
    Vesk::u16 RunCommand() const;
    // What is said of a switch whose upgrade a Discovery cut.
    Pages::TCutTexts CutTexts() const;
    // Re-enables the controls when no device is still running.
    void EndRunWhenIdle();

    QRadioButton* m_Step2Local;
    QRadioButton* m_Step2Remote;
    QLineEdit* m_Step2Path;
    QPushButton* m_Step2Open;
    QLabel* m_Step2ServerLabel;
    QLineEdit* m_Step2Server;
    QLabel* m_Step2FilenameLabel;
    QLineEdit* m_Step2Filename;
    Pages::TOutcomeList* m_Step2Preview;
    Vesk::u32 m_ServerIp = 0xFFFFFFFF;
    bool m_RunLocal = true;
};
