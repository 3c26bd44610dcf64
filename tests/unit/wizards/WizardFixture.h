// The wizards against simulated switches with the pages' stand-in shell:
// every discovered switch is one of "all devices", the wizard is the shown
// page (on screen, offscreen), its controls are found and clicked by their
// component names, and list rows are chosen by mouse clicks on them.
#pragma once

#include "tests/unit/pages/PageHarness.h"

#include "pages/wizards/WizardStepFrame.h"

#include "protocol/VeskAddress.h"

#include "tests/window/RowSteps.h"

#include <QCoreApplication>
#include <QPushButton>

namespace PageTest {

class WizardFixture : public PageFixture {
protected:
    // n switches of a new model (page-set type as given), discovered and,
    // when asked, logged in; all of them are the shell's devices.
    std::vector<TDevice*> Switches(int n, int pageSet = 0, bool login = true)
    {
        const std::string id = "WZ-" + std::to_string(m_Models++);
        const int row = AddModel(id.c_str(), 8, 0, pageSet);
        std::vector<TDevice*> out;
        for (int i = 0; i < n; ++i) {
            const u64 mac = 0x200 + static_cast<u64>(shell.selected.size());
            auto& sw = AddSwitch(mac, Vesk::StringToIp("10.1.0.1") + static_cast<u32>(shell.selected.size()), row);
            TDevice* device = Discover(sw);
            if (login) {
                EXPECT_TRUE(Login(device, sw));
            }
            shell.selected.push_back(device);
            out.push_back(device);
        }
        return out;
    }
    // Shows the wizard as the main window does when its node is selected.
    void Show(Wizards::TWizardStepFrame* page)
    {
        if (wizard)
            wizard->hide();
        wizard = page;
        shown = page;
        page->setGeometry(host->rect());
        page->show();
        host->show();
        page->Notify(nullptr, kPageEntered, 0);
    }
    using PageFixture::On;
    void Click(const char* name) { Find<QPushButton>(wizard, name)->click(); }
    bool On(const char* name) { return PageFixture::On(Find<QWidget>(wizard, name)); }
    RecordList::TRecordListView* List(const char* name) { return Find<RecordList::TRecordListView>(wizard, name); }
    // One column of a list, top to bottom, as its view shows it.
    QStringList Column(const char* list, int column)
    {
        QStringList out;
        QAbstractItemModel* rows = List(list)->model();
        for (int row = 0; row < rows->rowCount(); ++row)
            out << rows->index(row, column).data().toString();
        return out;
    }
    // Ctrl+click on the row: adds it to the list's selection.
    void SelectRow(const char* list, int row) { ClickRow(list, row, Qt::ControlModifier); }
    // A click on the first row, Ctrl+clicks on the others.
    void SelectRows(const char* list, std::initializer_list<int> rows)
    {
        Qt::KeyboardModifiers modifiers = Qt::NoModifier;
        for (int row : rows) {
            ClickRow(list, row, modifiers);
            modifiers = Qt::ControlModifier;
        }
    }
    void ClickRow(const char* list, int row, Qt::KeyboardModifiers modifiers)
    {
        // A step just shown lays its lists out in the event loop.
        QCoreApplication::processEvents();
        WindowTest::ClickRow(List(list), row, modifiers);
    }
    static QString MacText(TDevice* device) { return QString::fromStdString(device->GetMac().ToString()); }
    static QStringList MacTexts(std::initializer_list<TDevice*> devices)
    {
        QStringList out;
        for (TDevice* d : devices)
            out << MacText(d);
        return out;
    }
    // Step 1 with the given rows of the devices to choose moved over, then
    // step 2.
    void ChooseAndEnterSettings(std::initializer_list<int> rows)
    {
        Click("m_Next");
        SelectRows("m_Step1ToSelect", rows);
        Click("m_Step1Select");
        Click("m_Next");
        ASSERT_EQ(wizard->Step(), 2);
    }

    Wizards::TWizardStepFrame* wizard = nullptr;
    int m_Models = 0;
};

} // namespace PageTest
