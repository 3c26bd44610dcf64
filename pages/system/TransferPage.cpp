/*
 * Builds the controls for the two transfer methods and the device list, then drives a run:
 * StartFrom starts sessions in batches of kTransferBatch, or one at a time for TFTP on pages that
 * ask for it. OnWizard reads each progress report, marks the row, and starts the next device or
 * batch once nothing is pending. ContinueRun does the same after rows are ended by a device
 * removal. m_Busy and m_RunLocal are the state shared by these steps: m_Busy freezes the controls
 * through ShowBusy and holds the page, and m_RunLocal fixes the method for the whole run.
 */
#include "pages/system/TransferPage.h"

#include "pages/common/GridLines.h"
#include "pages/common/AddressText.h"
#include "pages/common/GoneDevices.h"
#include "pages/common/PageMessages.h"

#include "protocol/features/VeskBasicsReboot.h"
#include "protocol/features/VeskBasicsSettings.h"
#include "protocol/features/VeskBasicsTftp.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace Pages {

TTransferPage::TTransferPage(const TPageContext& context, const TTransferSetup& setup)
    : TPage(context, setup.className, setup.title), m_Setup(setup)
{
    m_TopPanel = new QWidget(this);
    m_TopPanel->setObjectName("m_TopPanel");
    QWidget* top = m_TopPanel;
    m_rbLocal = NewRadio("m_rbLocal", "Use &build-in support:", top);
    m_LocalEdit = NewEdit(setup.localEdit, top);
    m_LocalEdit->setReadOnly(true);
    m_LocalEdit->setFocusPolicy(Qt::ClickFocus);
    m_Open = NewButton("m_Open", setup.openCaption, "RC_BITMAP_16X16_OPEN", top);
    m_rbRemote = NewRadio("m_rbRemote", "Use &remote tftp server:", top);
    m_ServerIp = NewEdit("m_ServerIp", top, 15);
    m_ServerLabel = NewLabel(setup.serverLabel, "&TFTP Server IP:", m_ServerIp, top);
    m_NameEdit = NewEdit(setup.nameEdit, top, setup.nameMax);
    m_NameLabel = NewLabel(setup.nameLabel, setup.nameCaption, m_NameEdit, top);
    auto* grid = new QGridLayout(top);
    grid->addWidget(m_rbLocal, 0, 0, 1, 2);
    grid->addWidget(m_LocalEdit, 1, 1);
    grid->addWidget(m_Open, 1, 2);
    grid->addWidget(m_rbRemote, 2, 0, 1, 2);
    grid->addWidget(m_ServerLabel, 3, 0);
    grid->addWidget(m_ServerIp, 3, 1);
    grid->addWidget(m_NameLabel, 4, 0);
    grid->addWidget(m_NameEdit, 4, 1);
    grid->setColumnStretch(1, 1);

    m_ListView = new TOutcomeList(this, "m_ListView");

    Pages::ShowGridLines(m_ListView);
    auto* buttons = new QHBoxLayout;
    m_Start = NewButton(setup.startName, setup.startCaption, setup.startGlyph);
    MakeDefaultButton(m_Start, setup.startIsCancel);
    buttons->addStretch(1);
    buttons->addWidget(m_Start);
    // The reboot button exists only when the setup names a caption, so every later use of m_Reboot
    // checks for null.
    if (setup.rebootCaption) {
        m_Reboot = NewButton("m_Reboot", setup.rebootCaption, "RC_BITMAP_16X16_REBOOT");
        buttons->addWidget(m_Reboot);
        connect(m_Reboot, &QPushButton::clicked, this, [this] { EventOnRebootClick(); });
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_TopPanel);
    layout->addWidget(m_ListView, 1);
    layout->addLayout(buttons);

    connect(m_rbLocal, &QRadioButton::clicked, this, [this] { EventOnLocalClick(m_rbLocal); });
    connect(m_rbRemote, &QRadioButton::clicked, this, [this] { EventOnLocalClick(m_rbRemote); });
    // Changes to either the IP or the name edit re-evaluate whether Start can be pressed.
    connect(m_ServerIp, &QLineEdit::textChanged, this, [this] { EventOnServerIpChange(); });
    connect(m_NameEdit, &QLineEdit::textChanged, this, [this] { EventOnServerIpChange(); });
    connect(m_Open, &QPushButton::clicked, this, [this] { EventOnOpenClick(); });
    connect(m_Start, &QPushButton::clicked, this, [this] { EventOnStartClick(); });
    // setChecked does not emit clicked, so the handler is called directly to set the initial
    // enabled states.
    m_rbLocal->setChecked(true);
    EventOnLocalClick(m_rbLocal);
}

int TTransferPage::Refresh(bool flag)
{
    if (flag)
        QuerySelected<Vesk::TSessionBasicsSettingsGet>(this);
    return 0;
}

bool TTransferPage::Deactivate(bool force)
{
    // A transfer still in progress keeps the page open unless leaving is forced.
    if (m_Busy && !force)
        return false;
    return TPage::Deactivate(force);
}

void TTransferPage::Notify(Vesk::TDevice* device, Vesk::u16 code, Vesk::u16 status)
{
    // When idle, notifications get the base page's handling.
    if (!m_Busy) {
        TPage::Notify(device, code, status);
        return;
    }
    // While a run is on, the list stays as it is; only a removed device
    // matters: its transfer will never report, so its row ends as failed
    // (RunDeviceGone has ended and named it when the switch was deleted) and
    // the run goes on without it.
    if (code != kPageNodeRemoved)
        return;
    EndRowsOfGoneDevices(*m_ListView);
    ContinueRun();
}

void TTransferPage::ContinueRun()
{
    // Busy stays on while any row is Waiting or WritingFlash. A new start needs an idle page in
    // one-at-a-time mode, but in batch mode it needs only that no row is transmitting, so rows
    // still writing flash do not hold back the next batch.
    const int transmitting = CountRows(*m_ListView, TRowState::Waiting);
    m_Busy = transmitting + CountRows(*m_ListView, TRowState::WritingFlash) > 0;
    // The next row (one at a time) or batch, as when a transfer ends.
    const bool single = !m_RunLocal && RemoteOneAtATime();
    if (single ? !m_Busy : transmitting == 0)
        for (int row = 0; row < m_ListView->Rows(); ++row)
            if (m_ListView->State(row) == TRowState::NotStarted) {
                m_Busy = StartFrom(row, m_RunLocal) > 0 || m_Busy;
                break;
            }
    ShowBusy();
}

void TTransferPage::RunDeviceGone(const Vesk::TDevice* device)
{
    RunCut(device, EndCutRows(*m_ListView, device->GetMac(), CutTexts(m_RunLocal)));
    // The removal of its node that follows ends the run when nothing else
    // waits; the list keeps the outcomes until then.
}

void TTransferPage::Fill(Vesk::TDevice*)
{
    m_ListView->Clear();
    // oneModel drops to false as soon as two logged-in devices differ in type index.
    bool oneModel = true;
    int model = -1;
    for (Vesk::TDevice* device : TargetDevices()) {
        if (!device->IsLoggedIn())
            continue;
        if (model < 0)
            model = device->GetTypeIndex();
        else if (device->GetTypeIndex() != model)
            oneModel = false;
        m_ListView->AddDevice(device);
        // Models of page-set type 2 cannot be rebooted from here.
        if (m_Reboot && device->GetModelType() == 2)
            m_Reboot->hide();
    }
    // The method controls are enabled only when there are rows and, on pages that need it, all
    // listed devices are of one model.
    const bool methods = m_ListView->Rows() > 0 && (oneModel || !NeedsOneModel());
    for (QWidget* w : std::initializer_list<QWidget*>{m_rbLocal, m_rbRemote, m_LocalEdit, m_Open, m_ServerLabel,
                                                      m_ServerIp, m_NameLabel, m_NameEdit})
        w->setEnabled(methods);
    // Start is switched off here and turned back on only through EventOnLocalClick's readiness
    // check, which runs only when the methods are usable.
    m_Start->setEnabled(false);
    if (m_Reboot)
        m_Reboot->setEnabled(false);
    if (methods)
        EventOnLocalClick(m_rbLocal->isChecked() ? m_rbLocal : m_rbRemote);
}

void TTransferPage::EventOnLocalClick(QRadioButton* sender)
{
    const bool local = sender == m_rbLocal;
    m_LocalEdit->setEnabled(local);
    m_Open->setEnabled(local);
    m_ServerLabel->setEnabled(!local);
    m_ServerIp->setEnabled(!local);
    // When the name edit is shared by both methods it stays enabled whichever method is chosen.
    if (m_Setup.nameTftpOnly) {
        m_NameLabel->setEnabled(!local);
        m_NameEdit->setEnabled(!local);
    }
    UpdateStartButton();
}

void TTransferPage::EventOnServerIpChange()
{
    m_ServerIpValue = Pages::TypedIp(m_ServerIp);
    UpdateStartButton();
}

void TTransferPage::UpdateStartButton()
{
    // During a run ShowBusy owns the Start button, so the readiness check leaves it alone.
    if (m_Busy)
        return;
    // The typed IP is read again here so that RemoteReady sees the current address through
    // ServerIp().
    m_ServerIpValue = Pages::TypedIp(m_ServerIp);
    m_Start->setEnabled(m_ListView->Rows() > 0 && (m_rbLocal->isChecked() ? LocalReady() : RemoteReady()));
}

void TTransferPage::ShowBusy()
{
    // Start, the method panel and reboot are all disabled while busy and enabled again together
    // when the run ends.
    const bool on = !m_Busy;
    FollowRun(m_Busy);
    m_Start->setEnabled(on);
    m_TopPanel->setEnabled(on);
    if (m_Reboot)
        m_Reboot->setEnabled(on);
}

void TTransferPage::EventOnStartClick()
{
    // Outcomes from the previous run are cleared first. The method is recorded for the whole run,
    // so reports of the other method's code are ignored by OnWizard.
    m_ListView->ResetStates();
    m_RunLocal = m_rbLocal->isChecked();
    // When no session starts, every row has failed and the page stays idle.
    if (StartFrom(0, m_RunLocal) == 0)
        return;
    m_Busy = true;
    ShowBusy();
}

int TTransferPage::StartFrom(int k, bool local)
{
    // A failed start does not count toward the limit, so a batch of 20 started transfers can cover
    // more than 20 rows.
    const bool single = !local && RemoteOneAtATime();
    int count = 0;
    for (int row = k; row < m_ListView->Rows(); ++row) {
        Vesk::TDevice* device = m_ListView->DeviceOf(row);
        if (!device) {
            m_ListView->SetState(row, TRowState::Failed, kRowNoDevice);
            continue;
        }
        if (Vesk::TSession::Start(local ? NewLocalSession(device) : NewRemoteSession(device), device, this)) {
            m_ListView->SetState(row, TRowState::Waiting, kRowTransmitting);
            if (++count == (single ? 1 : kTransferBatch))
                break;
        } else {
            m_ListView->SetState(row, TRowState::Failed, kRowSendFailed);
        }
    }
    return count;
}

void TTransferPage::OnWizard(Vesk::TDevice* device, Vesk::u16 code, Vesk::u16 status, void* extra)
{
    // Settings replies only update version columns and never depend on a run being on.
    if (code == Vesk::kCmdBasicsSettingsGet) {
        if (!device)
            return;
        if (const int row = m_ListView->FindRow(device->GetMac()); row >= 0)
            m_ListView->SetVersions(row, device);
        return;
    }
    // Only reports carrying the running method's code, received during a run, drive progress.
    if (!m_Busy || !device || code != (m_RunLocal ? m_Setup.localCode : m_Setup.tftpCode))
        return;
    const bool single = !m_RunLocal && RemoteOneAtATime();
    m_Busy = false;
    int pending = 0;
    int firstWaiting = -1;
    // The other devices' rows are scanned to learn whether anything is still busy, how many are
    // pending transmission, and the first row not yet started.
    for (int row = 0; row < m_ListView->Rows(); ++row) {
        const TRowState state = m_ListView->State(row);
        if (!(m_ListView->MacOf(row) == device->GetMac())) {
            if (state == TRowState::WritingFlash)
                m_Busy = true;
            else if (state == TRowState::Waiting) {
                m_Busy = true;
                ++pending;
            } else if (state == TRowState::NotStarted && firstWaiting < 0)
                firstWaiting = row;
            continue;
        }
        // A failed report, or one without data, is recorded with value 0. Otherwise the built-in
        // method's progress comes from LocalProgress, and a TFTP report carries a u32 value.
        const Vesk::u32 value = status != 0 || !extra ? 0u
                                : m_RunLocal          ? LocalProgress(extra)
                                                      : *static_cast<const Vesk::u32*>(extra);
        const bool ended = m_ListView->SetTransferReport(row, status, value);
        if (!ended) {
            m_Busy = true;
            // A row still running whose value is kTftpRunning keeps the page busy but does not
            // count as pending, so it does not hold back the next batch.
            if (value != Vesk::kTftpRunning)
                ++pending;
        }
        // In one-at-a-time mode, the device that just ended hands over to the next startable row
        // after it, and the scan stops there.
        if (single && ended) {
            m_Busy = StartFrom(row + 1, false) > 0;
            ShowBusy();
            return;
        }
    }
    // In batch mode, once no row is pending the next batch starts at the first unstarted row. For
    // example, with 45 rows, rows 0–19 run first, then 20–39, then 40–44.
    if (!single && pending == 0 && firstWaiting >= 0)
        m_Busy = StartFrom(firstWaiting, m_RunLocal) > 0;
    ShowBusy();
}

void TTransferPage::EventOnRebootClick() { SendToSelected<Vesk::TSessionBasicsReboot>(); }

} // namespace Pages
