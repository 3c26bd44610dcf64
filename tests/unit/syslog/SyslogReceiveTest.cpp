// Receiving: real datagrams over loopback reach the page through the main
// window's syslog socket and the receive thread, whatever they hold; the
// queue in front of the page is bounded; and a real syslog client (util-linux
// logger, run with an argument list) is understood.
#include "tests/unit/shell/ShellHarness.h"
#include "tests/unit/syslog/SyslogFileReader.h"
#include "app/syslog/SyslogForm.h"
#include "app/syslog/SyslogFrame.h"
#include "app/syslog/SyslogListModel.h"
#include "app/syslog/SyslogSocketThread.h"
#include "app/syslog/SyslogStore.h"
#include "tests/fixtures/ColumnRoom.h"
#include "tests/window/RowSteps.h"
#include "platform/qt/UiInvoke.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QTableView>
#include <QTest>
#include <QTreeView>
#include <QTemporaryDir>
#include <QUdpSocket>

#include <sys/socket.h>

#include <future>

namespace {

using ShellTest::Ip;

class SyslogReceiveTest : public ShellTest::TShellTest {
protected:
    void SetUp() override
    {
        TShellTest::SetUp();
        services.now = QDateTime(QDate(2026, 12, 14), QTime(10, 0, 0));
        syslogFolder = dir.filePath("syslog");
        CreateForm();
        ASSERT_NE(form->SyslogThread()->LocalPort(), 0);
    }
    void Send(const std::string& bytes)
    {
        const auto sent = sender.writeDatagram(bytes.data(), static_cast<qint64>(bytes.size()), QHostAddress::LocalHost,
                                               form->SyslogThread()->LocalPort());
        ASSERT_EQ(sent, static_cast<qint64>(bytes.size()));
    }
    // Runs the event loop until the page holds `count` messages (10 s at most).
    void WaitFor(std::size_t count)
    {
        QElapsedTimer clock;
        clock.start();
        while (SyslogPage()->StoredCount() < count && clock.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_EQ(SyslogPage()->StoredCount(), count);
    }
    // Every file under the automatic folder, relative to it.
    QStringList AutoFiles()
    {
        QStringList out;
        QDirIterator it(syslogFolder, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            out << QDir(syslogFolder).relativeFilePath(it.next());
        return out;
    }

    QTemporaryDir dir;
    QUdpSocket sender;
};

TEST_F(SyslogReceiveTest, AnyDatagramIsStoredWholeAndSavedAsReadableXml)
{
    struct TCase {
        const char* name;
        std::string bytes;
        std::string message; // as stored
        QString saved;       // as read back from the automatic file
    };
    const std::string big(65000, 'x');
    const std::vector<TCase> cases = {
        {"empty", "", "", ""},
        {"NUL inside", std::string("<13>Oct 09 22:33:20 h a\0b", 25), std::string("a\0b", 3),
         QString::fromUtf8("a\uFFFDb")},
        {"invalid UTF-8", "\xff\xfe\xc3(", "\xff\xfe\xc3(", QString::fromUtf8("\uFFFD\uFFFD\uFFFD(")},
        {"XML markup", "<13>Oct 09 22:33:20 h </Message><Entry EventId=\"9\">&amp;]]>",
         "</Message><Entry EventId=\"9\">&amp;]]>", "</Message><Entry EventId=\"9\">&amp;]]>"},
        {"line breaks", "first\r\nsecond\n", "first\r\nsecond\n", "first\r\nsecond\n"},
        {"path in the host field", "<13>Oct 09 22:33:20 ../../../tmp/x m", "m", "m"},
        {"forged priority", "<4294967296999>Oct 09 22:33:20 h m", "m", "m"},
        {"largest datagram", big, big, QString::fromStdString(big)},
    };
    for (const TCase& c : cases)
        Send(c.bytes);
    WaitFor(cases.size());

    Syslog::TSyslogList stored;
    SyslogPage()->GetMessages(Ip("127.0.0.1"), stored, false);
    ASSERT_EQ(stored.size(), cases.size());
    auto it = stored.begin();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(it->message, c.message);
        ++it;
    }

    services.clock.Advance(1000);
    ASSERT_EQ(AutoFiles(), QStringList{"20261214/20261214100000.xls"});
    const auto entries = SyslogTest::ReadSyslogFile(syslogFolder + "/" + AutoFiles()[0]);
    ASSERT_EQ(entries.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(entries[i].eventId, QString::number(i + 1));
        EXPECT_EQ(entries[i].message, cases[i].saved);
        EXPECT_EQ(entries[i].address, "127.0.0.1");
    }
}

// Runs deliveries on the user-interface thread only once the test opens the
// gate, so the queue in front of the page fills up.
class TGatedInvoke final : public Vesk::TInvokeSync {
public:
    explicit TGatedInvoke(TUiInvoke* ui) : m_Ui(ui), m_Open(m_Gate.get_future().share()) {}
    void Invoke(const std::function<void()>& fn) override
    {
        m_Open.wait();
        m_Ui->Invoke(fn);
    }
    void Abort() override { m_Ui->Abort(); }
    void OpenGate() { m_Gate.set_value(); }

private:
    TUiInvoke* m_Ui;
    std::promise<void> m_Gate;
    std::shared_future<void> m_Open;
};

TEST_F(SyslogReceiveTest, AFloodTheUserInterfaceCannotTakeIsDroppedAtABound)
{
    SyslogPage()->findChild<QCheckBox*>("AutoSaveBox")->setChecked(false);
    TUiInvoke ui;
    TGatedInvoke gate(&ui);
    TSyslogSocketThread thread(&gate);
    const std::string mebibyte(1 << 20, 'm');
    std::size_t accepted = 0;
    while (thread.EnqueueMessage(Ip("10.0.0.1"), mebibyte))
        ++accepted;
    EXPECT_EQ(accepted, TSyslogSocketThread::kQueueLimitBytes / TSyslogSocketThread::QueueCost(mebibyte.size()));
    EXPECT_EQ(thread.DroppedCount(), 1u);
    EXPECT_LE(thread.PeakQueuedBytes(), TSyslogSocketThread::kQueueLimitBytes);
    auto* dropped = SyslogPage()->findChild<QLabel*>("m_Dropped");
    ASSERT_NE(dropped, nullptr);
    EXPECT_TRUE(dropped->isHidden());

    gate.OpenGate();
    WaitFor(accepted);
    // The page tells how many the queue dropped.
    EXPECT_FALSE(dropped->isHidden());
    EXPECT_EQ(dropped->text(), "1");
    // Once the page caught up, messages are taken again.
    EXPECT_TRUE(thread.EnqueueMessage(Ip("10.0.0.1"), "<13>after"));
    WaitFor(accepted + 1);
    thread.Terminate();
}

// Small rounds waiting behind a busy page share the room of the buffers
// already waiting (past their item or byte room, a new buffer starts): every
// message still reaches the page whole, with its sender, in arrival order.
TEST_F(SyslogReceiveTest, SmallRoundsWaitingTogetherArriveWholeAndInOrder)
{
    SyslogPage()->findChild<QCheckBox*>("AutoSaveBox")->setChecked(false);
    TUiInvoke ui;
    TGatedInvoke gate(&ui);
    TSyslogSocketThread thread(&gate);
    const Vesk::u32 senders[2] = {Ip("10.0.0.1"), Ip("10.0.0.2")};
    std::vector<std::string> sent[2];
    constexpr int kCount = 3000;
    for (int i = 0; i < kCount; ++i) {
        // Lengths vary; now and then one larger than the room a buffer has left.
        const std::size_t pad = i % 500 == 250 ? 40000 : static_cast<std::size_t>(i % 97);
        const std::string message = "m" + std::to_string(i) + "-" + std::string(pad, static_cast<char>('a' + i % 26));
        sent[i % 2].push_back(message);
        ASSERT_TRUE(thread.EnqueueMessage(senders[i % 2], "<13>Oct 09 22:33:20 h " + message));
    }
    EXPECT_EQ(thread.DroppedCount(), 0u);
    gate.OpenGate();
    WaitFor(kCount);
    for (int s = 0; s < 2; ++s) {
        Syslog::TSyslogList stored;
        SyslogPage()->GetMessages(senders[s], stored, false);
        ASSERT_EQ(stored.size(), sent[s].size());
        auto it = stored.begin();
        for (const std::string& message : sent[s]) {
            ASSERT_EQ(it->message, message);
            EXPECT_EQ(it->host, "h");
            ++it;
        }
    }
    thread.Terminate();
}

TEST_F(SyslogReceiveTest, DatagramsTheSystemDroppedAtTheSocketAreCountedAndShown)
{
    // A burst into a socket with the smallest receive buffer that nobody
    // reads yet: the system drops most of it. The listener then reads the
    // rest and the system's count, and the page shows it beside its own.
    SyslogPage()->findChild<QCheckBox*>("AutoSaveBox")->setChecked(false);
    QUdpSocket socket;
    ASSERT_TRUE(socket.bind(QHostAddress::LocalHost, 0));
    const int smallest = 0;
    ::setsockopt(static_cast<int>(socket.socketDescriptor()), SOL_SOCKET, SO_RCVBUF, &smallest, sizeof smallest);
    constexpr std::size_t kBurst = 200;
    for (std::size_t i = 0; i < kBurst; ++i)
        sender.writeDatagram("<13>Oct 09 22:33:20 h burst message number " + QByteArray::number(static_cast<int>(i)),
                             QHostAddress::LocalHost, socket.localPort());
    TUiInvoke ui;
    TSyslogSocketThread thread(&ui);
    thread.Listen(&socket);
    QElapsedTimer clock;
    clock.start();
    while (SyslogPage()->StoredCount() + thread.SocketDroppedCount() < kBurst && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_EQ(SyslogPage()->StoredCount() + thread.SocketDroppedCount(), kBurst);
    EXPECT_GT(thread.SocketDroppedCount(), 0u);
    EXPECT_EQ(thread.DroppedCount(), 0u);
    auto* dropped = SyslogPage()->findChild<QLabel*>("m_Dropped");
    auto* socketDropped = SyslogPage()->findChild<QLabel*>("m_SocketDropped");
    ASSERT_NE(socketDropped, nullptr);
    EXPECT_FALSE(socketDropped->isHidden());
    EXPECT_EQ(socketDropped->text(), QString::number(thread.SocketDroppedCount()));
    EXPECT_EQ(dropped->text(), "0");
    thread.Terminate();
}

TEST_F(SyslogReceiveTest, ThePageIsANodeOfTheMainTree)
{
    EXPECT_TRUE(SyslogPage()->isHidden());
    ASSERT_TRUE(form->SelectPage("Syslog Events"));
    EXPECT_EQ(form->ShownPage(), SyslogPage());
    EXPECT_FALSE(SyslogPage()->isHidden());
}

// Messages of the widest facility and severity on each month's widest day,
// listed on the page in the window shown at its usual size and in the viewer
// a double-click on the list opens.
TEST_F(SyslogReceiveTest, ListColumnsShowTheirLongestUsualTextsWhole)
{
    SyslogPage()->findChild<QCheckBox*>("AutoSaveBox")->setChecked(false);
    for (int month = 1; month <= 12; ++month) {
        services.now = QDateTime(QDate(2026, month, 28), QTime(23, 59, 59));
        Send("<46>Dec 28 23:59:59 host message"); // facility 5, severity 6
        WaitFor(static_cast<std::size_t>(month));
    }
    services.clock.Advance(1000); // the page lists what it took
    ClickNode(MainWindow::PageNode(form.get(), SyslogPage(), "Syslog Events"));
    ASSERT_FALSE(SyslogPage()->isHidden());
    TSyslogListModel* model = SyslogPage()->Model();
    ASSERT_EQ(model->rowCount(), 12);
    ASSERT_EQ(model->index(0, 1).data().toString(), "messages generated internally by syslogd");

    // Every name and the longest address, and what the list shows.
    auto textsOf = [](const TSyslogListModel* list) {
        std::vector<ColumnRoom::TColumnText> texts = {{3, "255.255.255.255"}};
        for (int facility = 0; facility <= 16; ++facility)
            texts.push_back({1, Syslog::FacilityName(facility)});
        for (int severity = 0; severity <= 7; ++severity)
            texts.push_back({2, Syslog::SeverityName(severity)});
        for (int row = 0; row < list->rowCount(); ++row)
            for (int column = 1; column <= 5; ++column)
                texts.push_back({column, list->index(row, column).data().toString()});
        return texts;
    };
    auto* page = Control<QTableView>(SyslogPage(), "m_ListView");
    EXPECT_EQ(ColumnRoom::CutTexts(page, page->horizontalHeader(), textsOf(model)), "");
    EXPECT_EQ(ColumnRoom::FixedColumns(page->horizontalHeader()), "");

    WindowTest::ClickRow(page, 0);
    QTest::mouseDClick(page->viewport(), Qt::LeftButton, Qt::NoModifier, page->visualRect(model->index(0, 0)).center());
    ASSERT_EQ(SyslogPage()->Viewers().size(), 1u);
    TSyslogForm* viewer = SyslogPage()->Viewers()[0];
    ASSERT_TRUE(viewer->isVisible());
    QCoreApplication::processEvents();
    auto* list = Control<QTreeView>(viewer, "m_LogList");
    ASSERT_EQ(viewer->Model()->Rows(), 12);
    EXPECT_EQ(ColumnRoom::CutTexts(list, list->header(), textsOf(viewer->Model())), "");
    EXPECT_EQ(ColumnRoom::FixedColumns(list->header()), "");
    // The message column starts in view beside them.
    EXPECT_LE(list->header()->sectionViewportPosition(6) + ColumnRoom::TextRoom(list, "Message"),
              list->viewport()->width());
    viewer->close();
}

TEST_F(SyslogReceiveTest, WithoutThePageMessagesAreDropped)
{
    TSyslogElement element{Ip("127.0.0.1"), "<13>x"};
    SetModuleCallback(nullptr);
    TSyslogSocketThread::DeliverMessage(element);
    EXPECT_TRUE(element.text.empty());
    EXPECT_EQ(SyslogPage()->StoredCount(), 0u);
}

TEST_F(SyslogReceiveTest, RealClientMessagesArriveParsed)
{
    const QString logger = QStandardPaths::findExecutable("logger");
    if (logger.isEmpty())
        GTEST_SKIP() << "util-linux logger is not installed";
    const QString port = QString::number(form->SyslogThread()->LocalPort());
    const QStringList runs[] = {
        {"--rfc3164", "-p", "user.notice", "-t", "sw1", "link <up> & running"},
        {"--rfc5424", "-p", "local4.err", "-t", "sw2", "port 3 down"},
    };
    for (const QStringList& extra : runs) {
        QProcess process;
        process.start(logger, QStringList{"--server", "127.0.0.1", "--port", port, "--udp"} + extra);
        ASSERT_TRUE(process.waitForFinished(10000));
        ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        WaitFor(&extra == &runs[0] ? 1 : 2);
    }

    Syslog::TSyslogList list;
    SyslogPage()->GetMessages(0, list, false);
    ASSERT_EQ(list.size(), 2u);
    const Syslog::TSyslogListNode& classic = list.front();
    const Syslog::TSyslogListNode& newer = list.back();
    // The classic form parses: facility user, severity notice, the tag in the message.
    EXPECT_EQ(classic.facility, 1);
    EXPECT_EQ(classic.severity, 5);
    EXPECT_EQ(classic.message, "sw1: link <up> & running");
    EXPECT_NE(classic.host, "127.0.0.1");
    // The newer form's header does not parse: its facility (local4 = 20) is
    // above 16, so it shows as 16/3 with the whole text and the sender as host.
    EXPECT_EQ(newer.facility, 16);
    EXPECT_EQ(newer.severity, 3);
    EXPECT_EQ(newer.message.rfind("<163>1 ", 0), 0u) << newer.message;
    EXPECT_NE(newer.message.find("sw2"), std::string::npos);
    EXPECT_NE(newer.message.find("port 3 down"), std::string::npos);
    EXPECT_EQ(newer.host, "127.0.0.1");

    services.clock.Advance(1000);
    const auto entries = SyslogTest::ReadSyslogFile(syslogFolder + "/" + AutoFiles().value(0));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].message, "sw1: link <up> & running");
    EXPECT_EQ(entries[0].facility, "user-level messages");
    EXPECT_EQ(entries[1].facility, "local use");
    EXPECT_EQ(entries[1].severity, "Error");
}

} // namespace
