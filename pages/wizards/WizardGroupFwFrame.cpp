/*
 * Runs a three-step wizard that upgrades the firmware of several switches of one model together.
 * Step 1 keeps the chosen devices to a single model. Step 2 takes either a local image file or a
 * TFTP server and file name, and enables Next only when that choice is complete. StartRun starts
 * one upgrade session per preview row, and OnWizard shows each report's progress in the row found
 * by MAC. After each report, and when a switch is deleted, EndRunWhenIdle settles rows that can no
 * longer report and gives the controls back once none is still running.
 */
#include "pages/wizards/WizardGroupFwFrame.h"

#include "pages/common/AddressText.h"
#include "pages/common/GoneDevices.h"
#include "pages/common/OutcomeList.h"
#include "pages/common/PageMessages.h"
#include "pages/system/UploadPage.h"

#include "protocol/VeskAddress.h"
#include "protocol/features/VeskBasicsTftp.h"
#include "protocol/features/VeskBasicsUpload.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using Pages::TRowState;

namespace {

const Wizards::TWizardTexts kTexts = {
    "TWizardGroupFwFrame",
    "Group Firmware Update",
    "Group Firmware Update Wizard",
    "This wizard helps you to update firmware for a group of devices.\n\n"
    "STEP 1. Select one or more devices to be configured.\n\n"
    "STEP 2. Select the upgrade method, local firmware image or remote tftp server.\n\n"
    "STEP 3. Apply to upgrade selected firmware",
    "Select the upgrade method, local firmware image or remote tftp server.",
    "&Upgrade",
    {Pages::DeviceColumn(Pages::kFieldModel, "Model", 120), Pages::DeviceColumn(Pages::kFieldKernel, "Kernel Ver.", 64),
     Pages::DeviceColumn(Pages::kFieldFirmware, "Firmware Ver.", 80), Pages::DeviceColumn(Pages::kFieldMac, "MAC", 120),
     Pages::DeviceColumn(Pages::kFieldIp, "IP")},
};

// The preview's status texts stay out of sight: the row images tell.
constexpr int kStatusColumn = Pages::kFieldStatus;

// Waiting and WritingFlash are the states still awaiting a report; EndRunWhenIdle skips rows in
// any other state.
bool IsRunning(TRowState state) { return state == TRowState::Waiting || state == TRowState::WritingFlash; }

} // namespace

TWizardGroupFwFrame::TWizardGroupFwFrame(const TPageContext& context) : TWizardStepFrame(context, kTexts)
{
    QWidget* panel = m_Step2SettingsPanel;
    m_Step2Local = NewRadio("m_Step2Local", "Use &build-in support:", panel);
    m_Step2Path = NewEdit("m_Step2Path", panel);
    m_Step2Path->setReadOnly(true);
    m_Step2Open = NewButton("m_Step2Open", QString(), "RC_BITMAP_16X16_OPEN", panel);
    m_Step2Remote = NewRadio("m_Step2Remote", "Use &remote tftp server:", panel);
    m_Step2Server = NewEdit("m_Step2Server", panel, 15);
    m_Step2ServerLabel = NewLabel("m_Step2ServerLabel", "&Server:", m_Step2Server, panel);
    // The switch's request holds at most 32 bytes of file name.
    m_Step2Filename = NewEdit("m_Step2Filename", panel, static_cast<int>(Vesk::kTftpFileNameWidth));
    m_Step2FilenameLabel = NewLabel("m_Step2FilenameLabel", "&Filename:", m_Step2Filename, panel);
    auto* grid = new QGridLayout(panel);
    grid->addWidget(m_Step2Local, 0, 0, 1, 3);
    grid->addWidget(m_Step2Path, 1, 1);
    grid->addWidget(m_Step2Open, 1, 2);
    grid->addWidget(m_Step2Remote, 2, 0, 1, 3);
    grid->addWidget(m_Step2ServerLabel, 3, 0);
    grid->addWidget(m_Step2Server, 3, 1);
    grid->addWidget(m_Step2FilenameLabel, 4, 0);
    grid->addWidget(m_Step2Filename, 4, 1);
    grid->setColumnStretch(1, 1);
    m_Step2Preview = new Pages::TOutcomeList(m_Step2Panel, "m_Step2Preview");
    m_Step2Preview->setColumnHidden(kStatusColumn, true);
    m_Step2PreviewRow->addWidget(m_Step2Preview);

    connect(m_Step2Local, &QRadioButton::clicked, this, [this] { EventOnStep2MethodClick(); });
    connect(m_Step2Remote, &QRadioButton::clicked, this, [this] { EventOnStep2MethodClick(); });
    connect(m_Step2Server, &QLineEdit::textChanged, this, [this] { EventOnStep2ServerChange(); });
    // The file name is read afresh by CheckSettings, while the server text must first be parsed
    // into m_ServerIp.
    connect(m_Step2Filename, &QLineEdit::textChanged, this, [this] { CheckSettings(); });
    connect(m_Step2Open, &QPushButton::clicked, this, [this] { EventOnStep2OpenClick(); });
    // setChecked does not emit clicked, so the method handler is called directly to set which
    // edits are enabled.
    m_Step2Local->setChecked(true);
    EventOnStep2MethodClick();
}

void TWizardGroupFwFrame::FillToSelect(Wizards::TWizardDeviceList* list)
{
    AddDeviceRows(list, true);
}

// The model is fixed by row 0 of the chosen list, else by the first highlighted row of the list to
// choose from; -1 means not fixed yet. Example: nothing chosen and highlighted rows of models 3, 3
// and 5 give model 3, and the third row stops the selection with the error box.
bool TWizardGroupFwFrame::MaySelect()
{
    int model = -1;
    if (m_Step1Selected->Rows() > 0)
        model = m_Step1Selected->TypeOf(0);
    for (int row = 0; row < m_Step1ToSelect->Rows(); ++row) {
        if (!m_Step1ToSelect->IsRowSelected(row))
            continue;
        if (model < 0)
            model = m_Step1ToSelect->TypeOf(row);
        else if (m_Step1ToSelect->TypeOf(row) != model) {
            ErrorBox("You cannot select devices of different model!");
            return false;
        }
    }
    return true;
}

void TWizardGroupFwFrame::EnterSettings()
{
    m_Step2Preview->Clear();
    for (int row = 0; row < m_Step1Selected->Rows(); ++row) {
        // Each chosen row is copied with its state reset and its status cleared, so step 2 shows
        // no result from an earlier run.
        Pages::TDeviceRow chosen = m_Step1Selected->Row(row);
        chosen.state = TRowState::NotStarted;
        chosen.status.clear();
        m_Step2Preview->AddRow(std::move(chosen));
    }
    // Re-applies the method choice so the enabled edits and Next match the settings for this
    // preview.
    EventOnStep2MethodClick();
}

void TWizardGroupFwFrame::EventOnStep2MethodClick()
{
    const bool local = m_Step2Local->isChecked();
    m_Step2Path->setEnabled(local);
    m_Step2Open->setEnabled(local);
    for (QWidget* w : std::initializer_list<QWidget*>{m_Step2ServerLabel, m_Step2Server, m_Step2FilenameLabel,
                                                      m_Step2Filename})
        w->setEnabled(!local);
    CheckSettings();
}

void TWizardGroupFwFrame::EventOnStep2ServerChange()
{
    m_ServerIp = Pages::TypedIp(m_Step2Server);
    CheckSettings();
}

void TWizardGroupFwFrame::CheckSettings()
{
    if (Step() != 2 || RunInProgress())
        return;
    const std::string name = m_Step2Filename->text().toStdString();
    // Local needs the path to name an existing regular file; remote needs an address IsValidHostIp
    // accepts, a non-empty name and one TftpFileNameFits allows. m_ServerIp stays 0xFFFFFFFF until
    // the server edit first changes.
    const bool ready = m_Step2Local->isChecked()
                           ? QFileInfo(m_Step2Path->text()).isFile()
                           : Vesk::IsValidHostIp(m_ServerIp) && !name.empty() && Vesk::TftpFileNameFits(name);
    m_Next->setEnabled(ready);
}

void TWizardGroupFwFrame::EventOnStep2OpenClick()
{
    TShellServices* services = Services();
    // Without shell services, or when the dialog gives no name, the path and preview stay as they
    // were.
    const QString name = services ? services->GetOpenFileName(this, QString(), QString(), QString()) : QString();
    if (name.isEmpty())
        return;
    m_Step2Path->setText(name);
    CheckSettings();
    Pages::SendFileLength(*m_Step2Preview, name, this);
}

Vesk::u16 TWizardGroupFwFrame::RunCommand() const
{
    // m_RunLocal is recorded by StartRun, so reports are matched against the method the run began
    // with, even if the radio buttons change later.
    return m_RunLocal ? Vesk::TSessionBasicsUpgradeBuildin::kCommand : Vesk::TSessionBasicsUpgradeTftp::kCommand;
}

void TWizardGroupFwFrame::StartRun()
{
    m_RunLocal = m_Step2Local->isChecked();
    Vesk::TFileImage image;
    Vesk::TTftpTarget target;
    // The local image is opened once and set on every row's session; the TFTP target is likewise
    // filled once for all rows.
    if (m_RunLocal)
        image = Vesk::OpenFileImage(m_Step2Path->text().toStdString());
    else {
        target.server = m_ServerIp;
        Vesk::SetTftpFileName(target, m_Step2Filename->text().toStdString());
    }
    int started = 0;
    for (int row = m_Step2Preview->Rows() - 1; row >= 0; --row) {
        std::unique_ptr<Vesk::TSession> session;
        if (m_RunLocal) {
            auto upload = std::make_unique<Vesk::TSessionBasicsUpgradeBuildin>();
            upload->SetImage(image);
            session = std::move(upload);
        } else {
            auto tftp = std::make_unique<Vesk::TSessionBasicsUpgradeTftp>();
            tftp->SetData(target);
            session = std::move(tftp);
        }
        // A device that left the device map meanwhile is not brought back.
        Vesk::TDevice* device = m_Step2Preview->DeviceOf(row);
        if (Vesk::TSession::Start(std::move(session), device, this)) {
            m_Step2Preview->SetState(row, TRowState::Waiting, Pages::kRowTransmitting);
            ++started;
        } else {
            // A row whose session did not start fails at once: without a device it is shown as
            // gone, otherwise as a failed send.
            m_Step2Preview->SetState(row, TRowState::Failed, device ? Pages::kRowSendFailed : Pages::kRowNoDevice);
        }
    }
    // If nothing started, the controls stay enabled and the run is not followed, leaving only
    // failed rows.
    if (started > 0) {
        EnableRunControls(false);
        FollowRun(true);
    }
}

void TWizardGroupFwFrame::OnWizard(Vesk::TDevice* device, Vesk::u16 command, Vesk::u16 status, void* extra)
{
    // Only reports for a device, during a run and for this run's command count.
    if (!device || !RunInProgress() || command != RunCommand())
        return;
    if (const int row = m_Step2Preview->FindRow(device->GetMac()); row >= 0) {
        Vesk::u32 progress = 0;
        // Progress exists only in a successful report that carries data: the build-in upload
        // passes a TUploadProgress whose code is taken, TFTP passes a bare u32.
        if (status == 0 && extra)
            progress = m_RunLocal ? static_cast<const Vesk::TUploadProgress*>(extra)->code
                                  : *static_cast<const Vesk::u32*>(extra);
        m_Step2Preview->SetTransferReport(row, status, progress);
    }
    // Runs after every accepted report, even one whose MAC has no row, so the last finished row
    // ends the run.
    EndRunWhenIdle();
}

void TWizardGroupFwFrame::EndOrphanedRun() { EndRunWhenIdle(); }

void TWizardGroupFwFrame::RunDeviceGone(const Vesk::TDevice* device)
{
    // Ends the deleted switch's rows with the texts for a cut run, then checks whether anything
    // still runs.
    RunCut(device, Pages::EndCutRows(*m_Step2Preview, device->GetMac(), CutTexts()));
    EndRunWhenIdle();
}

Pages::TCutTexts TWizardGroupFwFrame::CutTexts() const { return Pages::LoadCutTexts("firmware", !m_RunLocal); }

void TWizardGroupFwFrame::EndRunWhenIdle()
{
    bool running = false;
    for (int row = 0; row < m_Step2Preview->Rows(); ++row) {
        if (!IsRunning(m_Step2Preview->State(row)))
            continue;
        const Vesk::TMacAddr mac = m_Step2Preview->MacOf(row);
        Vesk::TDevice* device = m_Step2Preview->DeviceOf(row);
        // Only a running row whose device is still listed and has a live session for the run's
        // command keeps the run going.
        if (device && HasLiveSession(mac, RunCommand())) {
            running = true;
            continue;
        }
        // A row whose device is gone, or whose session has ended without a
        // last word to this wizard, will never report again. A session ends
        // so only when a Discovery ends them all before it deletes the
        // switches: one still listed is named as cut now.
        if (device)
            RunCut(device, Pages::EndCutRows(*m_Step2Preview, mac, CutTexts()));
        else
            m_Step2Preview->SetState(row, TRowState::Failed, Pages::kRowNoDevice);
    }
    // With no row left running, the controls come back and the run is no longer followed, the
    // reverse of StartRun.
    if (!running) {
        EnableRunControls(true);
        FollowRun(false);
    }
}
