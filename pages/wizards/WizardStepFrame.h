// The steps both group wizards walk through: an introduction, the choice of
// devices between two lists, and the settings with a preview and the run.
// m_Prev and m_Next act by the step shown; a wizard adds its lists' rows,
// its settings and its run.
#pragma once

#include "pages/common/OutcomeList.h"
#include "pages/common/Page.h"

#include "protocol/VeskMac.h"
#include "protocol/VeskSession.h"


#include <vector>

class QHBoxLayout;
class QPlainTextEdit;

namespace Wizards {

// A list of devices to choose from or chosen: each row keeps its device's
// MAC and model row beside the shown fields.
class TWizardDeviceList final : public RecordList::TRecordListView {
public:
    TWizardDeviceList(QWidget* parent, const char* name, const std::vector<Pages::TDeviceColumn>& columns);

    void Clear() { m_Rows->Clear(); }
    void AddRow(Pages::TDeviceRow row) { m_Rows->Append(std::move(row)); }
    const Pages::TDeviceRow& Row(int row) const { return m_Rows->At(row); }
    // Changes one row and shows the change.
    template <class Change>
    void Edit(int row, Change change)
    {
        m_Rows->Edit(row, change);
    }
    Vesk::TMacAddr MacOf(int row) const { return Row(row).mac; }
    int TypeOf(int row) const { return Row(row).typeIndex; }
    // The last row holding the MAC, or -1.
    int FindRow(const Vesk::TMacAddr& mac) const;
    // Copies the selected rows, from the last to the first, to the end of
    // `target` (so they arrive there in reverse order), selected, and deletes
    // them here.
    void MoveSelectedTo(TWizardDeviceList* target);

private:
    Pages::TDeviceListModel* m_Rows;
};

struct TWizardTexts {
    const char* className;
    const char* title;    // the tree node's caption
    const char* heading;  // the large title of the top panel
    const char* intro;    // the introduction, lines separated by '\n'
    const char* step2Title;
    const char* runCaption;
    std::vector<Pages::TDeviceColumn> columns; // of both step-1 lists
};

class TWizardStepFrame : public Pages::TPage, public Vesk::TWizard {
public:
    TWizardStepFrame(const TPageContext& context, const TWizardTexts& texts);

    // Shows the page; a device removed during a run may end it.
    void Notify(Vesk::TDevice* device, Vesk::u16 code, Vesk::u16 status) override;
    // Refuses (unless forced) while a run is in progress; otherwise goes back
    // to the introduction and hides the page.
    bool Deactivate(bool force) override;
    int Refresh(bool) override { return 0; }

    int Step() const { return m_Step; }
    // A run is in progress: step 2 is shown and m_Prev is off.
    bool RunInProgress() const;

    void EventOnPrevClick();
    void EventOnNextClick();
    void EventOnStep1SelectClick();
    void EventOnStep1SelectAllClick();
    void EventOnStep1UnselectClick();
    void EventOnStep1UnselectAllClick();

protected:
    void Fill(Vesk::TDevice*) override {}

    // Adds the rows of the devices that may be chosen.
    virtual void FillToSelect(TWizardDeviceList* list) = 0;
    // Lists every device of the tree (only the logged-in ones when asked).
    void AddDeviceRows(TWizardDeviceList* list, bool loggedInOnly);
    // False (after telling the operator) when the selected rows may not join
    // the chosen ones.
    virtual bool MaySelect() { return true; }
    // Step 2 was entered: fill the preview from m_Step1Selected and check
    // the settings (which enable m_Next).
    virtual void EnterSettings() = 0;
    virtual void StartRun() = 0;
    // Step 2 is left for step 1.
    virtual void LeaveSettings() {}
    // A run in progress whose devices can no longer answer ends here.
    virtual void EndOrphanedRun() {}
    // m_Prev, m_Next and the settings controls, off during a run.
    virtual void EnableRunControls(bool on);

    // Whether a session this wizard started for the MAC with the command is
    // still waiting for its device.
    bool HasLiveSession(const Vesk::TMacAddr& mac, Vesk::u16 command) const;
    void ErrorBox(const QString& text);

    QPushButton* m_Prev;
    QPushButton* m_Next;
    QPlainTextEdit* m_Step0Desc;
    QWidget* m_Step0Panel;
    QWidget* m_Step1Panel;
    QWidget* m_Step2Panel;
    QWidget* m_Step2SettingsPanel;
    // Beneath the settings panel: the preview list (and its buttons).
    QHBoxLayout* m_Step2PreviewRow;
    TWizardDeviceList* m_Step1ToSelect;
    TWizardDeviceList* m_Step1Selected;
    QPushButton* m_Step1Select;
    QPushButton* m_Step1SelectAll;
    QPushButton* m_Step1Unselect;
    QPushButton* m_Step1UnselectAll;

private:
    void ShowStep(int step);
    void UpdateStep1Buttons();

    QString m_RunCaption;
    int m_Step = 0;
};

} // namespace Wizards
