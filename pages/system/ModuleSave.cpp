/*
 * Lists the selected, logged-in devices and, on Save, starts one save session per row, marking
 * each row as waiting or failed. Session reports come back through OnWizard, which writes each
 * row's outcome and then recomputes the busy flag from the rows still waiting. Notify and
 * RunDeviceGone end the rows of devices that disappear mid-run, so a run cannot hang on a device
 * that will never answer. While busy, Save stays disabled and only a forced Deactivate lets the
 * page go.
 */
#include "pages/system/ModuleSave.h"

#include "pages/common/GoneDevices.h"
#include "pages/common/PageMessages.h"

#include "protocol/features/VeskBasicsReboot.h"
#include "protocol/features/VeskBasicsSettings.h"

#include <QVBoxLayout>

using Pages::TRowState;

TModuleSave::TModuleSave(const TPageContext& context) : TPage(context, "TModuleSave", "Save To Flash")
{
    m_ListView = new Pages::TOutcomeList(this, "m_ListView");
    auto* bottom = new QWidget(this);
    bottom->setObjectName("m_BottomPanel");
    m_Save = NewButton("m_Save", "&Save", "RC_BITMAP_16X16_SAVE", bottom);
    MakeDefaultButton(m_Save);
    auto* bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->addWidget(m_Save);
    bottomLayout->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_ListView, 1);
    layout->addWidget(bottom);
    connect(m_Save, &QPushButton::clicked, this, [this] { EventOnSaveClick(); });
}

// Only a full refresh asks the selected devices for their settings; the replies reach OnWizard,
// which fills the version columns of the matching rows.
int TModuleSave::Refresh(bool flag)
{
    if (flag)
        QuerySelected<Vesk::TSessionBasicsSettingsGet>(this);
    return 0;
}

bool TModuleSave::Deactivate(bool force)
{
    // A save that still waits keeps the page open unless leaving is forced.
    if (m_Busy && !force)
        return false;
    return TPage::Deactivate(force);
}

void TModuleSave::Notify(Vesk::TDevice* device, Vesk::u16 code, Vesk::u16 status)
{
    // When idle, notifications get the base page's handling; during a run every code except a node
    // removal is dropped, so the list is not rebuilt under pending rows.
    if (!m_Busy) {
        TPage::Notify(device, code, status);
        return;
    }
    // A device that left the device map while its save was pending never
    // reports: its row ends as failed so that the page does not stay busy.
    if (code != kPageNodeRemoved)
        return;
    Pages::EndRowsOfGoneDevices(*m_ListView);
    UpdateBusy();
}

void TModuleSave::Fill(Vesk::TDevice*)
{
    // Rebuilt from scratch each time; devices that are not logged in get no row, and with no rows
    // Save stays disabled.
    m_ListView->Clear();
    for (Vesk::TDevice* device : TargetDevices())
        if (device->IsLoggedIn())
            m_ListView->AddDevice(device);
    m_Save->setEnabled(m_ListView->Rows() > 0);
}

void TModuleSave::EventOnSaveClick()
{
    int count = 0;
    // Rows are walked from last to first. A row without a device fails at once, and a session that
    // cannot start fails without being counted. For example, three rows where one start fails give
    // count 2, so the page turns busy.
    for (int row = m_ListView->Rows() - 1; row >= 0; --row) {
        Vesk::TDevice* device = m_ListView->DeviceOf(row);
        if (!device) {
            m_ListView->SetState(row, TRowState::Failed, Pages::kRowNoDevice);
            continue;
        }
        if (Vesk::TSession::Start(std::make_unique<Vesk::TSessionBasicsSave>(), device, this)) {
            ++count;
            m_ListView->SetState(row, TRowState::Waiting, Pages::kRowSending);
        } else {
            m_ListView->SetState(row, TRowState::Failed, Pages::kRowSendFailed);
        }
    }
    // When nothing started, the page stays idle and Save stays enabled so the operator can try
    // again.
    if (count > 0) {
        m_Busy = true;
        m_Save->setEnabled(false);
        FollowRun(true);
    }
}

void TModuleSave::RunDeviceGone(const Vesk::TDevice* device)
{
    // The removal of its node that follows ends the run when nothing else
    // waits; the list keeps the outcomes until then.
    RunCut(device, Pages::EndCutRows(*m_ListView, device->GetMac(), Pages::SaveCutTexts()));
}

void TModuleSave::UpdateBusy()
{
    // Recomputed from scratch: any row still Waiting keeps the page busy, so the last outcome to
    // arrive re-enables Save and stops following the run.
    m_Busy = false;
    for (int row = 0; row < m_ListView->Rows(); ++row)
        if (m_ListView->State(row) == TRowState::Waiting)
            m_Busy = true;
    m_Save->setEnabled(!m_Busy);
    FollowRun(m_Busy);
}

void TModuleSave::OnWizard(Vesk::TDevice* device, Vesk::u16 code, Vesk::u16 status, void*)
{
    if (!device)
        return;
    if (code == Vesk::kCmdBasicsSettingsGet) {
        if (const int row = m_ListView->FindRow(device->GetMac()); row >= 0)
            m_ListView->SetVersions(row, device);
        return;
    }
    // Settings replies update versions whether or not a run is on; a save report counts only
    // during a run and sets the outcome of every row with that device's MAC.
    if (code != Vesk::kCmdBasicsSave || !m_Busy)
        return;
    for (int row = m_ListView->Rows() - 1; row >= 0; --row)
        if (m_ListView->MacOf(row) == device->GetMac())
            m_ListView->SetOutcome(row, status);
    UpdateBusy();
}
