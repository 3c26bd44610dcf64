// The message viewer: rows and the detail view, Prev and Next, Copy, sorting
// by column, and opening through the program's viewer hook.
#include "tests/unit/shell/ShellHarness.h"
#include "app/syslog/SyslogForm.h"
#include "app/syslog/SyslogFrame.h"
#include "app/syslog/SyslogListModel.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

using ShellTest::Ip;
using Syslog::TSyslogListNode;

// Builds a stored message with facility 1, its received time converted to a day number, and sender
// and severity as given.
TSyslogListNode Message(Vesk::u32 eventId, const char* sender, const QDateTime& received, int severity,
                        const char* text)
{
    TSyslogListNode node;
    node.eventId = eventId;
    node.senderIp = Ip(sender);
    node.receivedTime = Syslog::ToDayNumber(received);
    node.facility = 1;
    node.severity = severity;
    node.message = text;
    return node;
}

class SyslogViewerTest : public ::testing::Test {
protected:
    // With no `names` table the viewer shows facility and severity as numbers. The viewer has no
    // parent and is deleted in `TearDown`.
    void Open(Syslog::TSyslogList messages, Syslog::TSyslogServer* names = nullptr)
    {
        viewer = new TSyslogForm(nullptr, std::move(messages), names);
    }
    void TearDown() override { delete viewer; }
    QString Field(const char* name) { return viewer->findChild<QLineEdit*>(name)->text(); }
    QPushButton* Button(const char* name) { return viewer->findChild<QPushButton*>(name); }
    // Event ids in the model's current row order, joined by blanks, so that each sort can be
    // checked as one string.
    QString Ids()
    {
        QStringList ids;
        for (int row = 0; row < viewer->Model()->Rows(); ++row)
            ids << QString::number(viewer->Model()->Node(row)->eventId);
        return ids.join(' ');
    }

    const QDateTime day1 = QDateTime(QDate(2026, 3, 5), QTime(9, 7, 2));
    TSyslogForm* viewer = nullptr;
};

// With no rows, Prev and Next do nothing and nothing becomes selected, yet every button still has
// its icon.
TEST_F(SyslogViewerTest, EmptyListLeavesTheButtonsDisabled)
{
    Open({});
    EXPECT_EQ(viewer->Model()->Rows(), 0);
    for (const char* name : {"m_Prev", "m_Next", "m_Copy"})
        EXPECT_FALSE(Button(name)->isEnabled()) << name;
    for (const char* name : {"m_Prev", "m_Next", "m_Copy", "m_Close"})
        EXPECT_FALSE(Button(name)->icon().isNull()) << name;
    viewer->EventOnPrevClick();
    viewer->EventOnNextClick();
    EXPECT_EQ(viewer->SelectedRow(), -1);
}

TEST_F(SyslogViewerTest, ShowsTheLastRowAndStepsThroughTheList)
{
    Open({Message(4, "10.0.0.1", day1, 3, "first"), Message(7, "10.0.0.1", day1.addSecs(5), 4, "second"),
          Message(9, "10.0.0.1", day1.addSecs(9), 6, "third")});
    // Without the page's names the numbers are shown.
    EXPECT_EQ(viewer->SelectedRow(), 2);
    const QStringList shown = {Field("m_EventId"), Field("m_Facility"), Field("m_Severity"),
                               Field("m_Host"),    Field("m_Date"),     Field("m_Time")};
    // The third message was received 9 s after 09:07:02. The date is shown without a leading zero
    // on the day.
    EXPECT_EQ(shown, (QStringList{"9", "1", "6", "10.0.0.1", "Mar 5", "09:07:11"}));
    EXPECT_EQ(viewer->findChild<QPlainTextEdit*>("m_Memo")->toPlainText(), "third");
    EXPECT_TRUE(Button("m_Prev")->isEnabled());
    EXPECT_FALSE(Button("m_Next")->isEnabled());

    // Two steps back from row 2 reach row 0, the first row.
    Button("m_Prev")->click();
    Button("m_Prev")->click();
    EXPECT_EQ(Field("m_EventId"), "4");
    EXPECT_FALSE(Button("m_Prev")->isEnabled());
    EXPECT_TRUE(Button("m_Next")->isEnabled());
    Button("m_Prev")->click(); // nothing before the first
    EXPECT_EQ(viewer->SelectedRow(), 0);
    Button("m_Next")->click();
    EXPECT_EQ(Field("m_EventId"), "7");

    // Copy puts the selected row's message text on the clipboard.
    Button("m_Copy")->click();
    EXPECT_EQ(QApplication::clipboard()->text(), "second");

    // `SelectEvent` takes an event id, not a row index.
    viewer->SelectEvent(4);
    EXPECT_EQ(viewer->SelectedRow(), 0);
    viewer->SelectEvent(5); // no such event: the selection stays
    EXPECT_EQ(viewer->SelectedRow(), 0);
}

TEST_F(SyslogViewerTest, ColumnClicksSortByTheRecordsNotTheTexts)
{
    const QDateTime day2 = day1.addDays(1);
    // The sender addresses and the mixed-case messages are chosen so that sorting by number and
    // sorting by text would give different orders.
    Open({Message(2, "10.0.0.10", day1.addSecs(60), 5, "b"), Message(10, "10.0.0.9", day2, 1, "B"),
          Message(1, "10.0.0.9", day1, 7, "a")});
    struct TClick {
        int column;
        const char* ids;
    };
    const TClick clicks[] = {
        {0, "10 2 1"}, // the list starts ascending by event id: the first click turns it round
        {0, "1 2 10"},
        {3, "1 10 2"}, // sender addresses as numbers: .9 before .10
        {2, "10 2 1"}, // severity
        {4, "2 1 10"}, // date only: the two of day 1 compare equal and keep their order
        {5, "1 10 2"}, // time of day only: day 2's 09:07:02 equals day 1's
        {6, "10 1 2"}, // messages case-sensitively: "B" < "a" < "b"
        {6, "2 1 10"},
    };
    for (const TClick& click : clicks) {
        viewer->EventOnColumnClick(click.column);
        EXPECT_EQ(Ids(), click.ids) << "column " << click.column;
    }
    // The selection moved with its message, and Prev/Next with it.
    EXPECT_EQ(Field("m_EventId"), "1");
    EXPECT_EQ(viewer->SelectedRow(), 1);
    EXPECT_TRUE(Button("m_Prev")->isEnabled() && Button("m_Next")->isEnabled());
}

TEST_F(SyslogViewerTest, TheInstalledViewerOpensWithTheCaptionAndNames)
{
    ShellTest::TTestServices services;
    services.now = day1;
    QTemporaryDir dir;
    // Building the frame is what installs the viewer hook read below, and that hook opens viewers
    // owned by this frame.
    TSyslogFrame frame(&services, nullptr, dir.filePath("syslog"));
    frame.AddMessage(Ip("10.0.0.1"), "<13>Oct 09 22:33:20 h up");
    Syslog::TSyslogList messages;
    frame.GetMessages(Ip("10.0.0.1"), messages, true);
    ASSERT_TRUE(Syslog::GetSyslogViewer());
    // The sender text passed to the hook becomes the window title. The frame supplies names, so
    // priority 13 shows as facility 1, "user-level messages", and severity 5, "Notice".
    Syslog::GetSyslogViewer()("10.0.0.1", messages);
    ASSERT_EQ(frame.Viewers().size(), 1u);
    TSyslogForm* opened = frame.Viewers()[0];
    EXPECT_EQ(opened->windowTitle(), "10.0.0.1");
    EXPECT_FALSE(opened->isModal());
    EXPECT_EQ(opened->findChild<QLineEdit*>("m_Facility")->text(), "user-level messages");
    EXPECT_EQ(opened->findChild<QLineEdit*>("m_Severity")->text(), "Notice");
}

} // namespace
