// "Group IP Setting": new IP settings for several switches in one go, DHCP
// for all of them or consecutive addresses of a range in the order the
// operator arranges, after one login prompt. Each switch is reached by its
// MAC whatever its present address; the computer's ARP entries of the old
// and new addresses are removed as the results come in.
#pragma once

#include "pages/wizards/WizardStepFrame.h"

#include "platform/qt/UiTimer.h"

class QLabel;
class QLineEdit;
class QRadioButton;

class TWizardGroupIpFrame final : public Wizards::TWizardStepFrame {
public:
    // A preview row: the chosen device, the address it is to get and the
    // image of its outcome.
    struct TPreviewRow {
        Pages::TDeviceRow device;
        QString newIp;
        int image = -1;
    };

    explicit TWizardGroupIpFrame(const TPageContext& context);
    ~TWizardGroupIpFrame() override;

    void OnWizard(Vesk::TDevice* device, Vesk::u16 command, Vesk::u16 status, void* extra) override;

    // Row images of the preview.
    enum TImage { kNoImage = -1, kImageAccepted = 0, kImageFailed = 1 };
    int ImageOf(int row) const;

    void EventOnStep2ModeClick();
    void EventOnStep2DhcpServerChange();
    void EventOnStep2RangeChange();
    void EventOnStep2GatewayChange();
    void EventOnStep2PreviewSelect();
    void EventOnStep2MoveClick(QPushButton* sender);
    void ErrorTimeTimer();
    TUiTimer* ErrorTime() const { return m_ErrorTime; }

protected:
    void FillToSelect(Wizards::TWizardDeviceList* list) override;
    void EnterSettings() override;
    void StartRun() override;
    void LeaveSettings() override;
    void EndOrphanedRun() override;
    void EnableRunControls(bool on) override;

private:
    QLineEdit* NewAddressEdit(const char* name, QLabel*& label, const QString& caption, Vesk::u32& value);
    void ModeCheck();
    void DhcpCheck();
    void RangeCheck();
    void GatewayCheck();
    void SetImage(int row, int image);
    // Ends the run when no row is waiting any more.
    void EndRunWhenIdle();
    void FlushArp(Vesk::u32 oldIp, Vesk::u32 newIp);

    QRadioButton* m_Step2Dhcp;
    QRadioButton* m_Step2Range;
    QLabel* m_Step2DhcpServerLabel;
    QLineEdit* m_Step2DhcpServer;
    QLabel* m_Step2IpBeginLabel;
    QLineEdit* m_Step2IpBegin;
    QLabel* m_Step2IpEndLabel;
    QLineEdit* m_Step2IpEnd;
    QLabel* m_Step2NetmaskLabel;
    QLineEdit* m_Step2Netmask;
    QLabel* m_Step2GatewayLabel;
    QLineEdit* m_Step2Gateway;
    QWidget* m_Step2RightPanel;
    QPushButton* m_Step2MoveTop;
    QPushButton* m_Step2MoveUp;
    QPushButton* m_Step2MoveDown;
    QPushButton* m_Step2MoveButtom;
    RecordList::TRecordListView* m_Step2Preview;
    RecordList::TRecordListModel<TPreviewRow>* m_Preview;
    TUiTimer* m_ErrorTime = nullptr;

    // Host order, as parsed from the edits.
    Vesk::u32 m_DhcpServer = 0;
    Vesk::u32 m_Begin = 0;
    Vesk::u32 m_End = 0;
    Vesk::u32 m_Netmask = 0;
    Vesk::u32 m_Gateway = 0;
    // The range mode's address of each preview row, top to bottom; empty
    // while the range is not valid.
    std::vector<Vesk::u32> m_Plan;
    // The computer refused to remove ARP entries (no privilege): not tried
    // again during this run.
    bool m_ArpRefused = false;
};
