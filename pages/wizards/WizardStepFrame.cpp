/*
 * Builds the shared frame of the group wizards: a top title, three step panels of which ShowStep
 * keeps one visible, and a Prev/Next bar whose clicks act by m_Step. Step 0 is the introduction,
 * step 1 moves device rows between m_Step1ToSelect and m_Step1Selected, and step 2 hands over to
 * the derived wizard through EnterSettings, StartRun, LeaveSettings and EnableRunControls. A run
 * is recognised only by step 2 being shown with m_Prev disabled, so a derived wizard marks its run
 * by switching the run controls off. Deactivate and device-removal notices use that test to end a
 * run whose devices are gone, or to refuse to leave.
 */
#include "pages/wizards/WizardStepFrame.h"

#include "platform/qt/Bitmaps.h"

#include "protocol/VeskDevice.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Wizards {

namespace {

// Bold label whose point size is the inherited font's plus pointSizeDelta; 6 gives the large top
// heading, 0 keeps the step titles at normal size.
QLabel* NewTitle(const QString& text, QWidget* parent, int pointSizeDelta)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() + pointSizeDelta);
    label->setFont(font);
    return label;
}

} // namespace

// ---- The device lists ---------------------------------------------------------

TWizardDeviceList::TWizardDeviceList(QWidget* parent, const char* name,
                                     const std::vector<Pages::TDeviceColumn>& columns)
    : TRecordListView(parent, name)
{
    // Extended selection lets the operator pick several devices with Shift and Ctrl before moving
    // them.
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Grid lines between the cells. A style sheet rule for the items takes
    // their selected look from the sheet too: without its own colours a
    // selected row of a list without the focus (rows just moved to the chosen
    // list, rows left selected under a message box) is painted white on
    // white. The palette's active selection colours serve in both states.
    const QPalette colours = palette();
    // The palette colours are read once here, when the sheet is built, so a later palette change
    // does not reach the selected-row colours.
    setStyleSheet(QString("QTreeView::item { border-right: 1px solid #d0d0d0; border-bottom: 1px solid #d0d0d0; }"
                          "QTreeView::item:selected { background-color: %1; color: %2; }")
                      .arg(colours.color(QPalette::Active, QPalette::Highlight).name(),
                           colours.color(QPalette::Active, QPalette::HighlightedText).name()));
    // Clear, AddRow, Row, Edit and FindRow all reach the rows through this model.
    m_Rows = new Pages::TDeviceListModel(this, columns);
    SetModel(m_Rows);
}

int TWizardDeviceList::FindRow(const Vesk::TMacAddr& mac) const
{
    // FindLast scans for the final row holding the MAC, so among duplicates the last copy is
    // found.
    return m_Rows->FindLast([&](const Pages::TDeviceRow& r) { return r.mac == mac; });
}

void TWizardDeviceList::MoveSelectedTo(TWizardDeviceList* target)
{
    // The target's old selection is cleared first so that only the rows arriving now end up
    // selected there.
    target->clearSelection();
    const std::vector<int> rows = SelectedRows();
    // Walking the selected rows backwards appends them in the reverse of the order SelectedRows
    // gives; if it gives 1, 3, 4 they are appended as 4, 3, 1.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        const int copy = target->m_Rows->Append(Row(*row));
        target->selectionModel()->select(target->m_Rows->index(copy, 0),
                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // NoUpdate moves the current index to the copied row without changing the selection just
        // made.
        target->selectionModel()->setCurrentIndex(target->m_Rows->index(copy, 0), QItemSelectionModel::NoUpdate);
    }
    // Removal is a second pass, from the last selected row back, so each removal leaves the
    // indices of the rows still to remove unchanged; the copies come first because Row returns a
    // reference into this model.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        m_Rows->Remove(*row);
}

// ---- The steps ----------------------------------------------------------------

void TWizardStepFrame::AddDeviceRows(TWizardDeviceList* list, bool loggedInOnly)
{
    // Every device the shell knows is listed; with loggedInOnly a device that is not logged in is
    // skipped.
    Vesk::TDeviceList devices;
    Shell().GetAllDevices(devices);
    for (Vesk::TDevice* device : devices)
        if (!loggedInOnly || device->IsLoggedIn())
            list->AddRow(Pages::DeviceRow(device));
}

TWizardStepFrame::TWizardStepFrame(const TPageContext& context, const TWizardTexts& texts)
    : TPage(context, texts.className, texts.title), m_RunCaption(texts.runCaption)
{
    auto* top = new QWidget(this);
    top->setObjectName("m_TopPanel");
    auto* logo = new QLabel(top);
    logo->setPixmap(LoadBitmap("RC_BITMAP_96X96_WIZARD"));
    auto* topLayout = new QHBoxLayout(top);
    topLayout->addWidget(logo);
    topLayout->addWidget(NewTitle(texts.heading, top, 6), 1);

    m_Step0Panel = new QWidget(this);
    m_Step0Panel->setObjectName("m_Step0Panel");
    m_Step0Desc = new QPlainTextEdit(QString(texts.intro), m_Step0Panel);
    m_Step0Desc->setObjectName("m_Step0Desc");
    m_Step0Desc->setReadOnly(true);
    (new QVBoxLayout(m_Step0Panel))->addWidget(m_Step0Desc);

    m_Step1Panel = new QWidget(this);
    m_Step1Panel->setObjectName("m_Step1Panel");
    m_Step1ToSelect = new TWizardDeviceList(m_Step1Panel, "m_Step1ToSelect", texts.columns);
    m_Step1Selected = new TWizardDeviceList(m_Step1Panel, "m_Step1Selected", texts.columns);
    // The four move buttons have no image and stay disabled until UpdateStep1Buttons finds a
    // selection or rows for them.
    m_Step1Select = NewButton("m_Step1Select", ">", nullptr, m_Step1Panel);
    m_Step1SelectAll = NewButton("m_Step1SelectAll", ">>", nullptr, m_Step1Panel);
    m_Step1Unselect = NewButton("m_Step1Unselect", "<", nullptr, m_Step1Panel);
    m_Step1UnselectAll = NewButton("m_Step1UnselectAll", "<<", nullptr, m_Step1Panel);
    auto* moves = new QVBoxLayout;
    moves->addStretch(1);
    for (QPushButton* b : {m_Step1Select, m_Step1SelectAll, m_Step1Unselect, m_Step1UnselectAll}) {
        b->setEnabled(false);
        moves->addWidget(b);
    }
    moves->addStretch(1);
    auto* lists = new QHBoxLayout;
    lists->addWidget(m_Step1ToSelect, 1);
    lists->addLayout(moves);
    lists->addWidget(m_Step1Selected, 1);
    auto* step1 = new QVBoxLayout(m_Step1Panel);
    step1->addWidget(NewTitle("Select one or more devices to be configured.", m_Step1Panel, 0));
    step1->addLayout(lists, 1);

    m_Step2Panel = new QWidget(this);
    m_Step2Panel->setObjectName("m_Step2Panel");
    m_Step2SettingsPanel = new QWidget(m_Step2Panel);
    m_Step2SettingsPanel->setObjectName("m_Step2SettingsPanel");
    // The preview row is left empty here; each wizard adds its own preview list and buttons to it.
    m_Step2PreviewRow = new QHBoxLayout;
    auto* step2 = new QVBoxLayout(m_Step2Panel);
    step2->addWidget(NewTitle(texts.step2Title, m_Step2Panel, 0));
    step2->addWidget(m_Step2SettingsPanel);
    step2->addLayout(m_Step2PreviewRow, 1);

    auto* bottom = new QWidget(this);
    bottom->setObjectName("m_BottomPanel");
    m_Prev = NewButton("m_Prev", "&Prev", "RC_BITMAP_16X16_PREVIOUS", bottom);
    m_Next = NewButton("m_Next", "&Next", "RC_BITMAP_16X16_NEXT", bottom);
    MakeDefaultButton(m_Next);
    auto* buttons = new QHBoxLayout(bottom);
    buttons->addStretch(1);
    buttons->addWidget(m_Prev);
    buttons->addWidget(m_Next);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(top);
    layout->addWidget(m_Step0Panel, 1);
    layout->addWidget(m_Step1Panel, 1);
    layout->addWidget(m_Step2Panel, 1);
    layout->addWidget(bottom);

    connect(m_Prev, &QPushButton::clicked, this, [this] { EventOnPrevClick(); });
    connect(m_Next, &QPushButton::clicked, this, [this] { EventOnNextClick(); });
    connect(m_Step1Select, &QPushButton::clicked, this, [this] { EventOnStep1SelectClick(); });
    connect(m_Step1SelectAll, &QPushButton::clicked, this, [this] { EventOnStep1SelectAllClick(); });
    connect(m_Step1Unselect, &QPushButton::clicked, this, [this] { EventOnStep1UnselectClick(); });
    connect(m_Step1UnselectAll, &QPushButton::clicked, this, [this] { EventOnStep1UnselectAllClick(); });
    // Any selection change in either list re-evaluates the move buttons and, on step 1, whether
    // Next is enabled.
    for (TWizardDeviceList* list : {m_Step1ToSelect, m_Step1Selected})
        connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { UpdateStep1Buttons(); });
    // The page starts on the introduction, where there is nothing to go back to.
    ShowStep(0);
    m_Prev->setEnabled(false);
}

void TWizardStepFrame::ShowStep(int step)
{
    // Only the panel for `step` stays visible; a value other than 0, 1 or 2 would hide all three.
    m_Step = step;
    m_Step0Panel->setVisible(step == 0);
    m_Step1Panel->setVisible(step == 1);
    m_Step2Panel->setVisible(step == 2);
}

// On step 2 m_Prev is enabled outside a run, so this test relies on EnableRunControls(false)
// having disabled it when the run started.
bool TWizardStepFrame::RunInProgress() const { return m_Step == 2 && m_Prev->testAttribute(Qt::WA_Disabled); }

void TWizardStepFrame::Notify(Vesk::TDevice*, Vesk::u16 code, Vesk::u16)
{
    // A removed device may be one of the run's, so a run in progress is offered to EndOrphanedRun;
    // every notice, whatever its code, then shows the page.
    if (code == kPageNodeRemoved && RunInProgress())
        EndOrphanedRun();
    show();
}

bool TWizardStepFrame::Deactivate(bool force)
{
    // A non-forced leave first lets the wizard end a run whose devices are gone; if the run is
    // still in progress afterwards the page stays.
    if (!force && RunInProgress()) {
        EndOrphanedRun();
        if (RunInProgress())
            return false;
    }
    // At most two Prev steps take step 2 back through step 1 to the introduction, running
    // LeaveSettings on the way; from step 1 the loop stops after one.
    for (int i = 0; i < 2 && m_Step > 0; ++i)
        EventOnPrevClick();
    hide();
    return true;
}

void TWizardStepFrame::EventOnPrevClick()
{
    // Next is enabled again because step 1 may have turned it off while the chosen list was empty.
    if (m_Step == 1) {
        ShowStep(0);
        m_Prev->setEnabled(false);
        m_Next->setEnabled(true);
    } else if (m_Step == 2) {
        // The wizard tears down its settings first; the controls are then re-enabled, since a run
        // may have left them off.
        LeaveSettings();
        EnableRunControls(true);
        ShowStep(1);
        // The chosen list still holds the rows that allowed step 2, so Next may be enabled without
        // recounting them.
        m_Next->setText("&Next");
        m_Next->setEnabled(true);
    }
}

void TWizardStepFrame::EventOnNextClick()
{
    switch (m_Step) {
    case 0:
        // Both lists are rebuilt on each entry to step 1, so choices from an earlier pass are
        // dropped and devices found since then appear.
        m_Step1ToSelect->Clear();
        m_Step1Selected->Clear();
        FillToSelect(m_Step1ToSelect);
        ShowStep(1);
        m_Prev->setEnabled(true);
        m_Next->setText("&Next");
        UpdateStep1Buttons();
        break;
    case 1:
        ShowStep(2);
        // Next becomes the run button but stays off until EnterSettings finds the settings valid.
        m_Next->setText(m_RunCaption);
        m_Next->setEnabled(false);
        EnterSettings();
        break;
    default:
        // Any later Next click, on step 2, starts the run.
        StartRun();
        break;
    }
}

void TWizardStepFrame::UpdateStep1Buttons()
{
    // Select needs a selection in the left list and Unselect one in the right; the all-buttons
    // need only some rows.
    m_Step1Select->setEnabled(m_Step1ToSelect->HasSelectedRows());
    m_Step1Unselect->setEnabled(m_Step1Selected->HasSelectedRows());
    m_Step1SelectAll->setEnabled(m_Step1ToSelect->Rows() > 0);
    m_Step1UnselectAll->setEnabled(m_Step1Selected->Rows() > 0);
    // Next follows the chosen list only while step 1 is shown, so selection changes during other
    // steps leave it alone.
    if (m_Step == 1)
        m_Next->setEnabled(m_Step1Selected->Rows() > 0);
}

void TWizardStepFrame::EventOnStep1SelectClick()
{
    // MaySelect may refuse after telling the operator why; nothing moves then.
    if (!m_Step1ToSelect->HasSelectedRows() || !MaySelect())
        return;
    m_Step1ToSelect->MoveSelectedTo(m_Step1Selected);
    UpdateStep1Buttons();
}

void TWizardStepFrame::EventOnStep1UnselectClick()
{
    m_Step1Selected->MoveSelectedTo(m_Step1ToSelect);
    UpdateStep1Buttons();
}

void TWizardStepFrame::EventOnStep1SelectAllClick()
{
    // Select-all reuses the single-move path, so MaySelect still judges the whole list.
    m_Step1ToSelect->selectAll();
    EventOnStep1SelectClick();
}

void TWizardStepFrame::EventOnStep1UnselectAllClick()
{
    m_Step1Selected->selectAll();
    EventOnStep1UnselectClick();
}

void TWizardStepFrame::EnableRunControls(bool on)
{
    m_Prev->setEnabled(on);
    m_Next->setEnabled(on);
    m_Step2SettingsPanel->setEnabled(on);
}

bool TWizardStepFrame::HasLiveSession(const Vesk::TMacAddr& mac, Vesk::u16 command) const
{
    // Scans every live session for one started with this wizard as its callback whose command and
    // MAC both match; sessions of other kinds fail the dynamic_cast and are skipped.
    for (Vesk::TSession* session : Vesk::GetLiveSessions()) {
        const auto* general = dynamic_cast<const Vesk::TSessionGeneralBase*>(session);
        if (general && session->callback == this && general->GetCommand() == command && general->GetMac() == mac)
            return true;
    }
    return false;
}

void TWizardStepFrame::ErrorBox(const QString& text)
{
    // Without shell services nothing is shown and the text is dropped.
    if (TShellServices* services = Services())
        services->MessageBox(this, text, QString(), TBoxButtons::Ok, TBoxIcon::Error);
}

} // namespace Wizards
