// The syslog page: numbering, the list, the operator's Clear and Save, the
// automatic files by threshold and day, and the viewer it opens.
#include "tests/unit/shell/ShellHarness.h"
#include "tests/unit/syslog/SyslogFileReader.h"
#include "app/syslog/SyslogForm.h"
#include "app/syslog/SyslogFrame.h"
#include "app/syslog/SyslogListModel.h"
#include "tests/window/RowSteps.h"

#include "protocol/VeskAddress.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QAbstractItemView>
#include <QXmlStreamReader>

namespace {

using ShellTest::Ip;
using Vesk::u32;

using SyslogTest::ReadSyslogFile;

// Each test gets a page whose clock stands at a fixed second, with automatic files under a
// temporary "syslog" folder.
class SyslogFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Messages are stamped with services.now. Tests move it forward to reach a new second or
        // day.
        services.now = QDateTime(QDate(2026, 3, 5), QTime(9, 7, 2));
        // The third argument is the root of the automatic files' day folders that AutoFiles lists.
        frame = std::make_unique<TSyslogFrame>(&services, nullptr, dir.filePath("syslog"));
    }
    void Add(const char* sender, std::string_view text) { frame->AddMessage(Ip(sender), text); }
    template <class T>
    T* Child(const char* name)
    {
        T* w = frame->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Shows the page as the window does, for rows chosen by the mouse.
    QAbstractItemView* ShownList()
    {
        // The page is sized and shown, and events are processed, so rows have geometry for
        // visualRect and mouse clicks.
        frame->resize(900, 600);
        frame->show();
        QCoreApplication::processEvents();
        return Child<QAbstractItemView>("m_ListView");
    }
    QString Cell(int row, int column)
    {
        return frame->Model()->data(frame->Model()->index(row, column), Qt::DisplayRole).toString();
    }
    // Advancing the test clock by 1000 lets the page's flush timer run, which writes pending
    // automatic entries.
    void FlushTimers() { services.clock.Advance(1000); }
    QStringList AutoFiles()
    {
        QStringList out;
        QDir root(dir.filePath("syslog"));
        // Day folders and their files are listed sorted by name. '-' sorts before '.', so a "-2"
        // file comes before the plain file of the same second.
        for (const QString& day : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
            for (const QString& f : QDir(root.filePath(day)).entryList(QDir::Files, QDir::Name))
                out << day + "/" + f;
        return out;
    }

    QTemporaryDir dir;
    ShellTest::TTestServices services;
    std::unique_ptr<TSyslogFrame> frame;
};

TEST_F(SyslogFrameTest, AddsNumbersAndListsBySenderAddress)
{
    // Automatic saving is on by default, so it is turned off here to keep files out of this test.
    Child<QCheckBox>("AutoSaveBox")->setChecked(false);
    // Header <13> is facility 1 (13 / 8) and severity 5 (13 % 8), shown as "user-level messages"
    // and "Notice".
    Add("10.0.0.2", "<13>Oct  9 22:33:20 myhost su: error");
    // A message with no header is shown as facility "local use", severity "Error", with the whole
    // text as the message.
    Add("10.0.0.1", "no header at all");
    EXPECT_EQ(Child<QLabel>("m_Num")->text(), "2");
    ASSERT_EQ(frame->Model()->Rows(), 2);
    // The columns are event id, facility, severity, sender, date, time and message.
    const QStringList first = {"1", "user-level messages", "Notice", "10.0.0.2", "5 Mar 2026", "09:07:02", "su: error"};
    for (int c = 0; c < 7; ++c)
        EXPECT_EQ(Cell(0, c), first[c]) << c;
    EXPECT_EQ(Cell(1, 1), "local use");
    EXPECT_EQ(Cell(1, 2), "Error");
    EXPECT_EQ(Cell(1, 6), "no header at all");

    Syslog::TSyslogList list;
    // The second sender added is listed first, so GetMessages orders by sender address, not by
    // arrival.
    frame->GetMessages(0, list, false);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list.front().host, "10.0.0.1"); // the unparsed one gets the sender as host
    EXPECT_EQ(list.back().host, "myhost");
    EXPECT_EQ(frame->GetMessageCount(Ip("10.0.0.2")), 1u);

    // Clear empties the list and restarts event numbering at 1.
    frame->Clear();
    Add("10.0.0.1", "again");
    EXPECT_EQ(Cell(0, 0), "1");
    EXPECT_EQ(Child<QLabel>("m_Num")->text(), "1");
}

TEST_F(SyslogFrameTest, ClearAsksAndSavesFirst)
{
    struct TCase {
        const char* name;
        int answer;
        bool writable; // save name in an existing folder
        bool cancelDialog;
        bool cleared, written, errorBox;
    };
    // Cancel keeps the rows. No clears without saving. Yes clears after saving, or clears unsaved
    // if the dialog is cancelled. A failed write keeps the rows and shows an error box.
    const TCase cases[] = {
        {"Cancel", kBoxCancel, true, false, false, false, false},
        {"No", kBoxNo, true, false, true, false, false},
        {"YesSaved", kBoxYes, true, false, true, true, false},
        {"YesDialogCancelled", kBoxYes, true, true, true, false, false},
        {"YesWriteFails", kBoxYes, false, false, false, false, true},
    };
    Child<QCheckBox>("AutoSaveBox")->setChecked(false);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        frame->Clear();
        Add("10.0.0.1", "one");
        // A path inside folders that do not exist cannot be written.
        QString path = c.writable ? dir.filePath(QString(c.name) + "-saved") : dir.filePath("missing/dir/file.xls");
        // An empty save name makes the page act as if the file dialog was cancelled.
        services.saveName = c.cancelDialog ? QString() : path;
        // Boxes take queued answers in order: first the save question, then Ok for the error box.
        services.answers = {c.answer};
        if (c.errorBox)
            services.answers.push_back(kBoxOk);
        services.boxes.clear();
        frame->EventOnClearClick();
        EXPECT_EQ(services.boxes.front().text, "Would you like to save these messages?");
        EXPECT_EQ(services.boxes.front().buttons, TBoxButtons::YesNoCancel);
        EXPECT_EQ(frame->Model()->Rows(), c.cleared ? 0 : 1);
        // A name without extension gets ".xls".
        EXPECT_EQ(QFile::exists(path + ".xls"), c.written);
        EXPECT_EQ(services.boxes.size(), c.errorBox ? 2u : 1u);
    }
}

TEST_F(SyslogFrameTest, SavedFileIsValidXmlWhateverTheMessageHolds)
{
    Child<QCheckBox>("AutoSaveBox")->setChecked(false);
    // The message mixes markup characters, control bytes, a NUL, invalid UTF-8, a CDATA terminator
    // and a closing tag.
    const std::string hostile = std::string("<13>Oct 09 22:33:20 h ") + "a<b>&\"c'\x01\x1f" + std::string(1, '\0') +
                                "\xff\xfe\xc3\x28 ]]> </Message><x>";
    // Header <160> is facility 20 (160 / 8), shown as "local use".
    Add("10.0.0.9", "<160>Oct 09 22:33:20 h facility twenty");
    Add("10.0.0.1", hostile);
    // An empty message is still saved as an entry.
    Add("10.0.0.1", "");
    services.saveName = dir.filePath("out.xls");
    frame->EventOnSaveClick();
    auto entries = ReadSyslogFile(services.saveName);
    ASSERT_EQ(entries.size(), 3u);
    // Grouped by sender: 10.0.0.1 first, with the page's event ids.
    EXPECT_EQ(entries[0].eventId, "2");
    EXPECT_EQ(entries[1].eventId, "3");
    EXPECT_EQ(entries[2].eventId, "1");
    // The header is stripped and the markup kept as text. The six bytes \x01, \x1f, NUL, \xff,
    // \xfe and \xc3 each become U+FFFD, and \x28 stays "(".
    EXPECT_EQ(entries[0].message,
              QString::fromUtf8("a<b>&\"c'\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD(") + " ]]> </Message><x>");
    EXPECT_EQ(entries[0].address, "10.0.0.1");
    // Date and time are saved in one field, joined by a space.
    EXPECT_EQ(entries[0].time, "5 Mar 2026 09:07:02");
    EXPECT_EQ(entries[1].severity, "Error");
    // This entry is the <160> message sent first, with event id 1.
    EXPECT_EQ(entries[2].facility, "local use");

    // Saving an empty page still writes a well-formed file with no entries.
    frame->Clear();
    ASSERT_TRUE(QFile::remove(services.saveName));
    frame->EventOnSaveClick();
    ASSERT_TRUE(QFile::exists(services.saveName));
    EXPECT_TRUE(ReadSyslogFile(services.saveName).empty());
}

TEST_F(SyslogFrameTest, ThresholdStartsANewFileAndClearsThePage)
{
    // Each automatic file holds at most 100 messages.
    Child<QSpinBox>("m_ThresholdNum")->setValue(100);
    for (int i = 0; i < 100; ++i)
        Add("10.0.0.1", "msg " + std::to_string(i));
    // Nothing is written yet, because files are only written when the flush timer runs.
    EXPECT_TRUE(AutoFiles().isEmpty()); // written by the flush timer, not per message
    FlushTimers();
    // The file is named after the clock's second, inside a folder named after its day.
    ASSERT_EQ(AutoFiles(), QStringList{"20260305/20260305090702.xls"});
    EXPECT_EQ(ReadSyslogFile(dir.filePath("syslog/" + AutoFiles()[0])).size(), 100u);

    // The 101st within the same second: a new file, which must not replace
    // the full one; the page keeps only the new message.
    Add("10.0.0.1", "msg 100");
    // The 101st message clears the page, so the page keeps only the new message, numbered 1.
    EXPECT_EQ(frame->Model()->Rows(), 1);
    EXPECT_EQ(Cell(0, 0), "1");
    FlushTimers();
    // The second file in the same second gets a "-2" suffix, and the full file is kept.
    ASSERT_EQ(AutoFiles(), (QStringList{"20260305/20260305090702-2.xls", "20260305/20260305090702.xls"}));
    auto second = ReadSyslogFile(dir.filePath("syslog/20260305/20260305090702-2.xls"));
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].eventId, "1");
    EXPECT_EQ(second[0].message, "msg 100");

    // A threshold lowered below the current file's count ends that file with
    // the next message.
    services.now = services.now.addSecs(1);
    // At 200, the "-2" file takes 151 more messages for 152 in all, which is over the 100 set
    // next.
    Child<QSpinBox>("m_ThresholdNum")->setValue(200);
    for (int i = 0; i < 151; ++i)
        Add("10.0.0.1", "more");
    Child<QSpinBox>("m_ThresholdNum")->setValue(100);
    // With 152 above the new threshold of 100, this message starts a file named after the new
    // second and clears the page.
    Add("10.0.0.1", "a new file");
    EXPECT_EQ(frame->Model()->Rows(), 1);
    FlushTimers();
    EXPECT_EQ(ReadSyslogFile(dir.filePath("syslog/20260305/20260305090702-2.xls")).size(), 152u);
    EXPECT_EQ(ReadSyslogFile(dir.filePath("syslog/20260305/20260305090703.xls")).size(), 1u);
}

TEST_F(SyslogFrameTest, MidnightStartsANewDayFolderAndOffOnContinues)
{
    // Automatic saving starts on, so this first message goes to a file.
    Add("10.0.0.1", "before");
    auto* box = Child<QCheckBox>("AutoSaveBox");
    box->setChecked(false);
    // The threshold box is disabled while automatic saving is off.
    EXPECT_FALSE(Child<QSpinBox>("m_ThresholdNum")->isEnabled());
    Add("10.0.0.1", "not saved");
    box->setChecked(true);
    // Turning saving back on continues the same file: "before" and "same file" make its two
    // entries, and "not saved" is not among them.
    Add("10.0.0.1", "same file");
    FlushTimers();
    ASSERT_EQ(AutoFiles(), QStringList{"20260305/20260305090702.xls"});
    EXPECT_EQ(ReadSyslogFile(dir.filePath("syslog/" + AutoFiles()[0])).size(), 2u);

    // The next message comes after midnight, so it gets a new day folder, and the page keeps only
    // that message.
    services.now = QDateTime(QDate(2026, 3, 6), QTime(0, 0, 1));
    Add("10.0.0.1", "after midnight");
    EXPECT_EQ(frame->Model()->Rows(), 1);
    FlushTimers();
    EXPECT_EQ(AutoFiles(), (QStringList{"20260305/20260305090702.xls", "20260306/20260306000001.xls"}));
}

TEST_F(SyslogFrameTest, UnwritableFolderKeepsMessagesUntilItCanWrite)
{
    // A plain file where the day folder should go.
    QFile blocker(dir.filePath("syslog"));
    // A plain file at the root path keeps the day folder from being created.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Add("10.0.0.1", "first");
    Add("10.0.0.1", "second");
    FlushTimers();
    // After the failed write the messages stay on the page and pending, and the flush timer keeps
    // running to retry.
    EXPECT_EQ(frame->Model()->Rows(), 2);
    EXPECT_TRUE(frame->AutoSave().HasPending());
    EXPECT_TRUE(frame->FlushTimer()->IsRunning()); // retries

    // Once the blocking file is removed, the next flush writes both pending messages.
    ASSERT_TRUE(QFile::remove(dir.filePath("syslog")));
    FlushTimers();
    EXPECT_FALSE(frame->AutoSave().HasPending());
    EXPECT_EQ(ReadSyslogFile(dir.filePath("syslog/20260305/20260305090702.xls")).size(), 2u);
}

TEST_F(SyslogFrameTest, ListSortsByShownTextAndHoldsManyRows)
{
    Child<QCheckBox>("AutoSaveBox")->setChecked(false);
    // 100000 messages alternate between two senders, and each becomes a row.
    for (int i = 0; i < 100000; ++i)
        Add(i % 2 ? "10.0.0.1" : "10.0.0.2", "m");
    EXPECT_EQ(frame->Model()->rowCount(), 100000);
    EXPECT_EQ(Child<QLabel>("m_Num")->text(), "100000");
    frame->Clear();
    for (int i = 0; i < 10; ++i)
        Add("10.0.0.1", i % 2 ? "Beta" : "alpha");
    // The id column sorts as text, so "10" comes between "1" and "2".
    frame->EventOnColumnClick(0); // ascending as text: 1, 10, 2 ...
    EXPECT_EQ(Cell(0, 0), "1");
    EXPECT_EQ(Cell(1, 0), "10");
    // A second click on the same column reverses the order, putting id 9 at the top.
    frame->EventOnColumnClick(0);
    EXPECT_EQ(Cell(0, 0), "9");
    // The selection follows its message through a sort.
    auto* view = ShownList();
    // Id 9's row is selected, so the checks below can follow it through the sorts.
    WindowTest::ClickRow(view, 0);
    // Sorting the message column ignores case, so "alpha" comes before "Beta".
    frame->EventOnColumnClick(6); // case-insensitive, stable
    EXPECT_EQ(Cell(0, 6), "alpha");
    EXPECT_EQ(Cell(0, 0), "9"); // equal texts keep the previous order
    EXPECT_EQ(Cell(9, 0), "10");
    EXPECT_EQ(Cell(view->currentIndex().row(), 0), "9");
    // Clicking the message column again puts "Beta" first, and the selection stays on id 9.
    frame->EventOnColumnClick(6);
    EXPECT_EQ(Cell(0, 6), "Beta");
    EXPECT_EQ(Cell(view->currentIndex().row(), 0), "9");
    Add("10.0.0.1", "Aardvark");
    // A message added after a sort goes at the end, in row 10.
    EXPECT_EQ(Cell(10, 6), "Aardvark"); // appended, not kept sorted
}

TEST_F(SyslogFrameTest, DoubleClickOpensTheSendersMessagesMarkedRead)
{
    Child<QCheckBox>("AutoSaveBox")->setChecked(false);
    Add("10.0.0.1", "a1");
    Add("10.0.0.2", "b1");
    Add("10.0.0.1", "a2");
    // A double-click as the window delivers it: a click, then the second
    // press as a double-click.
    QAbstractItemView* list = ShownList();
    // A single click comes first, so the double-click arrives as the window delivers it.
    WindowTest::ClickRow(list, 0);
    const QPoint row = list->visualRect(frame->Model()->index(0, 0)).center();
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row);
    // One viewer opens, for the sender of the clicked row.
    ASSERT_EQ(frame->Viewers().size(), 1u);
    TSyslogForm* viewer = frame->Viewers()[0];
    EXPECT_EQ(viewer->windowTitle(), "10.0.0.1");
    // The viewer holds only that sender's two messages, with the first one selected, event id 1.
    EXPECT_EQ(viewer->Model()->Rows(), 2);
    EXPECT_EQ(viewer->SelectedRow(), 0);
    EXPECT_EQ(viewer->findChild<QLineEdit*>("m_EventId")->text(), "1");
    Syslog::TSyslogList all;
    frame->GetMessages(0, all, false);
    std::vector<bool> read;
    for (const auto& m : all)
        read.push_back(m.read);
    // In sender order, the first two are the opened sender's messages, now marked read. The other
    // sender's message stays unread.
    EXPECT_EQ(read, (std::vector<bool>{true, true, false}));
    // Later messages do not reach an open viewer.
    Add("10.0.0.1", "a3");
    EXPECT_EQ(viewer->Model()->Rows(), 2);
    viewer->findChild<QPushButton*>("m_Close")->click();
    // The closed viewer is deleted only when deferred deletes run, and only then does it leave
    // Viewers.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(frame->Viewers().empty());
}

} // namespace
