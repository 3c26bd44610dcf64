// Syslog receiving on loopback: bursts of 100,000 messages sent to the main
// window's syslog socket at fixed rates, through the receive thread into the
// Syslog Events page (shown, with its list), once with the page keeping every
// message and once with the automatic files on. A burst counts as lossless
// when every message reached the page (or, with the files, the files on
// disk). The same bursts go to rsyslogd's UDP input on another 127.0.0.1 port,
// writing to a file in a temporary folder with a configuration of its own;
// without rsyslogd that comparison is left out. A last benchmark reports the
// heap bytes the page holds per stored message.
//
// Every burst is bounded: 100,000 datagrams, and at most 20 s of waiting for
// the receiver after the last one was sent.

#include "bench/BenchApplication.h"
#include "tests/fixtures/MainWindowControls.h"
#include "bench/CountingHeap.h"

#include "app/shell/MainForm.h"
#include "platform/qt/ShellServices.h"
#include "app/syslog/SyslogFrame.h"
#include "app/syslog/SyslogSocketThread.h"

#include <QApplication>
#include <QCheckBox>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUdpSocket>

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kBurst = 100000;
constexpr int kRates[] = {20000, 40000, 80000, 160000, 240000, 320000, 400000, 600000, 800000, 1200000};
constexpr auto kDrainLimit = std::chrono::seconds(20);

// A typical switch message (about 90 bytes), numbered so no two are alike.
std::string MessageText(int i)
{
    char text[128];
    std::snprintf(text, sizeof text, "<189>Dec 14 10:00:00 sw-%04d LINK-5-UPDOWN: Port.%02d link up, sequence %06d",
                  i % 50, i % 28 + 1, i);
    return text;
}

// Sends `count` datagrams to 127.0.0.1:port, evenly spaced at `rate` per
// second, from a thread of its own: the texts are made first, then whatever
// is due goes out in one system call (up to 64 at a time).
class TPacedSender {
public:
    TPacedSender(Vesk::u16 port, int rate, int count)
    {
        m_Texts.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i)
            m_Texts.push_back(MessageText(i));
        m_Thread = std::thread([=, this] { Run(port, rate); });
    }
    ~TPacedSender() { m_Thread.join(); }
    bool Done() const { return m_Done; }
    double Seconds() const { return m_Seconds; }

private:
    void Run(Vesk::u16 port, int rate)
    {
        const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(port);
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to);
        constexpr std::size_t kAtOnce = 64;
        std::vector<mmsghdr> headers(kAtOnce);
        std::vector<iovec> pieces(kAtOnce);
        const auto start = Clock::now();
        const double perNs = rate / 1e9;
        std::size_t sent = 0;
        while (sent < m_Texts.size()) {
            const double elapsed = static_cast<double>(std::chrono::nanoseconds(Clock::now() - start).count());
            const std::size_t due =
                std::min(m_Texts.size(), static_cast<std::size_t>(elapsed * perNs) + 1);
            if (due <= sent) {
                std::this_thread::sleep_for(std::chrono::microseconds(50));
                continue;
            }
            const std::size_t n = std::min(kAtOnce, due - sent);
            for (std::size_t k = 0; k < n; ++k) {
                std::string& text = m_Texts[sent + k];
                pieces[k] = {text.data(), text.size()};
                headers[k] = {};
                headers[k].msg_hdr.msg_iov = &pieces[k];
                headers[k].msg_hdr.msg_iovlen = 1;
            }
            const int out = ::sendmmsg(fd, headers.data(), static_cast<unsigned>(n), 0);
            sent += out > 0 ? static_cast<std::size_t>(out) : 0;
        }
        m_Seconds = std::chrono::duration<double>(Clock::now() - start).count();
        ::close(fd);
        m_Done = true;
    }

    std::vector<std::string> m_Texts;
    std::atomic<bool> m_Done{false};
    double m_Seconds = 0;
    std::thread m_Thread;
};

struct TBurst {
    double sentPerSecond = 0;
    long received = 0;
    // Messages through to the page per second, from the first sent to the
    // last taken: what the page keeps up with when the flood does not stop.
    double processedPerSecond = 0;
};
// Results by receiver and rate, for the summary.
std::map<std::string, std::map<int, TBurst>> g_Results;

void Report(benchmark::State& state, const std::string& receiver, int rate, const TBurst& burst)
{
    g_Results[receiver][rate] = burst;
    state.counters["sent_per_s"] = burst.sentPerSecond;
    state.counters["received"] = static_cast<double>(burst.received);
    state.counters["lost"] = static_cast<double>(kBurst - burst.received);
    if (burst.processedPerSecond > 0)
        state.counters["processed_per_s"] = burst.processedPerSecond;
}

// Entries of every automatic file under the folder.
long CountSavedEntries(const QString& folder)
{
    long entries = 0;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly))
            entries += file.readAll().count("<Entry ");
    }
    return entries;
}

// ---- The program's receiver ----------------------------------------------

void BM_PellanorReceive(benchmark::State& state)
{
    const int rate = static_cast<int>(state.range(0));
    const bool autoSave = state.range(1) != 0;
    for (auto _ : state) {
        QTemporaryDir dir;
        TQtShellServices services;
        TShellSetup setup;
        setup.services = &services;
        setup.localSubnets = [] { return TIpMaskVector{}; };
        setup.syslogPort = 0;
        setup.syslogFolder = dir.filePath("syslog");
        TMainForm form(setup);
        if (!form.EventOnMainFormCreate() || form.SyslogThread()->LocalPort() == 0) {
            state.SkipWithError("the syslog socket could not be bound");
            return;
        }
        TSyslogFrame* frame = MainWindow::SyslogPage(&form);
        frame->findChild<QCheckBox*>("AutoSaveBox")->setChecked(autoSave);
        form.show();
        form.SelectPage("Syslog Events");
        QCoreApplication::processEvents();

        const auto start = Clock::now();
        std::optional<TPacedSender> sender;
        sender.emplace(form.SyslogThread()->LocalPort(), rate, kBurst);
        // Drained: the sender finished and nothing waits in the queue, twice
        // in a row 50 ms apart (time enough for the listener to take what the
        // socket still held).
        int quiet = 0;
        std::optional<Clock::time_point> sentAt;
        auto drainedAt = Clock::now();
        while (quiet < 2) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            if (!sentAt && sender->Done())
                sentAt = Clock::now();
            const bool idle = sentAt && form.SyslogThread()->IsIdle();
            if (idle && quiet == 0)
                drainedAt = Clock::now();
            quiet = idle ? quiet + 1 : 0;
            if (sentAt && Clock::now() - *sentAt > kDrainLimit)
                break;
            if (idle)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        const double sendSeconds = sender->Seconds();
        sender.reset();
        TBurst burst;
        burst.sentPerSecond = kBurst / sendSeconds;
        if (autoSave) {
            frame->FlushAutoSave();
            burst.received = CountSavedEntries(setup.syslogFolder);
        } else {
            burst.received = static_cast<long>(frame->StoredCount());
        }
        burst.processedPerSecond =
            static_cast<double>(burst.received) / std::chrono::duration<double>(drainedAt - start).count();
        Report(state, autoSave ? "pellanor, automatic files" : "pellanor, list only", rate, burst);
        form.hide();
    }
}

// ---- rsyslogd for comparison ----------------------------------------------

QString RsyslogProgram()
{
    QString path = QStandardPaths::findExecutable("rsyslogd");
    if (path.isEmpty())
        path = QStandardPaths::findExecutable("rsyslogd", {"/usr/sbin", "/sbin"});
    return path;
}

// The receive buffer the system gives the program's syslog socket.
int ProgramReceiveBuffer()
{
    QUdpSocket socket;
    socket.bind(QHostAddress::LocalHost, 0);
    socket.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, TSyslogSocketThread::kReceiveBufferBytes);
    return socket.socketOption(QAbstractSocket::ReceiveBufferSizeSocketOption).toInt();
}

// One rsyslogd in the foreground with its own configuration: UDP input on a
// free 127.0.0.1 port, every message's raw text as one line of a file.
class TRsyslog {
public:
    bool Start(const QString& program)
    {
        QUdpSocket probe;
        probe.bind(QHostAddress::LocalHost, 0);
        m_Port = probe.localPort();
        probe.close();
        m_Output = m_Dir.filePath("received.log");
        QFile conf(m_Dir.filePath("rsyslog.conf"));
        if (!conf.open(QIODevice::WriteOnly))
            return false;
        // The receive buffer the program's socket gets (the system reports
        // it doubled and doubles rsyslogd's request likewise).
        conf.write(QString("global(workDirectory=\"%1\")\n"
                           "module(load=\"imudp\")\n"
                           "input(type=\"imudp\" address=\"127.0.0.1\" port=\"%2\" rcvbufSize=\"%4\")\n"
                           "template(name=\"raw\" type=\"string\" string=\"%rawmsg%\\n\")\n"
                           "action(type=\"omfile\" file=\"%3\" template=\"raw\")\n")
                       .arg(m_Dir.path())
                       .arg(m_Port)
                       .arg(m_Output)
                       .arg(ProgramReceiveBuffer() / 2)
                       .toUtf8());
        conf.close();
        m_Process.setProgram(program);
        m_Process.setArguments({"-n", "-f", conf.fileName(), "-i", m_Dir.filePath("rsyslogd.pid")});
        m_Process.setProcessChannelMode(QProcess::MergedChannels);
        m_Process.setStandardOutputFile(m_Dir.filePath("rsyslogd.out"));
        m_Process.start();
        if (!m_Process.waitForStarted(5000))
            return false;
        // Ready once a probe message comes out (10 s at most).
        QUdpSocket sender;
        for (int i = 0; i < 100 && Lines() == 0; ++i) {
            sender.writeDatagram("<13>probe", QHostAddress::LocalHost, m_Port);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return Lines() > 0;
    }
    ~TRsyslog()
    {
        if (m_Process.state() != QProcess::NotRunning) {
            m_Process.terminate();
            if (!m_Process.waitForFinished(5000))
                m_Process.kill();
            m_Process.waitForFinished(5000);
        }
    }
    Vesk::u16 Port() const { return m_Port; }
    // Lines written so far, read on from where the last call stopped.
    long Lines()
    {
        QFile file(m_Output);
        if (!file.open(QIODevice::ReadOnly) || !file.seek(m_ReadOffset))
            return m_Lines;
        const QByteArray more = file.readAll();
        const qsizetype complete = more.lastIndexOf('\n') + 1;
        m_Lines += more.left(complete).count('\n');
        m_ReadOffset += complete;
        return m_Lines;
    }

private:
    QTemporaryDir m_Dir;
    QString m_Output;
    Vesk::u16 m_Port = 0;
    QProcess m_Process;
    qint64 m_ReadOffset = 0;
    long m_Lines = 0;
};

std::unique_ptr<TRsyslog> g_Rsyslog;

void BM_RsyslogReceive(benchmark::State& state)
{
    const int rate = static_cast<int>(state.range(0));
    for (auto _ : state) {
        if (!g_Rsyslog) {
            g_Rsyslog = std::make_unique<TRsyslog>();
            if (!g_Rsyslog->Start(RsyslogProgram())) {
                state.SkipWithError("rsyslogd did not start");
                return;
            }
        }
        const long before = g_Rsyslog->Lines();
        const auto start = Clock::now();
        std::optional<TPacedSender> sender;
        sender.emplace(g_Rsyslog->Port(), rate, kBurst);
        // Drained: every message arrived, or no new line for a second after
        // the sender finished.
        std::optional<Clock::time_point> sentAt, lastGrowth;
        long seen = before;
        for (;;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            const long now = g_Rsyslog->Lines();
            if (now != seen || !lastGrowth)
                lastGrowth = Clock::now();
            seen = now;
            if (!sentAt && sender->Done())
                sentAt = Clock::now();
            if (now - before >= kBurst || (sentAt && Clock::now() - *lastGrowth > std::chrono::seconds(1)) ||
                (sentAt && Clock::now() - *sentAt > kDrainLimit))
                break;
        }
        const double sendSeconds = sender->Seconds();
        sender.reset();
        const double busy = std::chrono::duration<double>(*lastGrowth - start).count();
        Report(state, "rsyslogd imudp", rate, {kBurst / sendSeconds, seen - before, static_cast<double>(seen - before) / busy});
    }
}

// ---- Memory held per stored message ----------------------------------------

void BM_SyslogStoredMessageBytes(benchmark::State& state)
{
    for (auto _ : state) {
        TQtShellServices services;
        QTemporaryDir dir;
        TSyslogFrame frame(&services, nullptr, dir.filePath("syslog"));
        frame.findChild<QCheckBox*>("AutoSaveBox")->setChecked(false);
        std::vector<std::string> texts;
        texts.reserve(kBurst);
        for (int i = 0; i < kBurst; ++i)
            texts.push_back(MessageText(i));
        const std::size_t before = VeskBench::g_LiveBytes;
        const auto start = Clock::now();
        for (int i = 0; i < kBurst; ++i)
            frame.AddMessage(0x0A000001u + static_cast<Vesk::u32>(i % 50), texts[static_cast<std::size_t>(i)]);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        const std::size_t held = VeskBench::g_LiveBytes - before;
        state.counters["bytes_per_message"] = static_cast<double>(held) / kBurst;
        state.counters["text_bytes_per_message"] = static_cast<double>(texts[kBurst / 2].size());
        state.counters["added_per_s"] = kBurst / seconds;
    }
}

// ---- Summary ---------------------------------------------------------------

void PrintSummary()
{
    if (g_Results.empty())
        return;
    std::printf("\nLossless bursts of %d messages (received / sent at the rate):\n", kBurst);
    // The largest rate up to which every burst tried arrived whole.
    std::map<std::string, int> best;
    for (const auto& [receiver, bursts] : g_Results) {
        std::printf("  %-28s", receiver.c_str());
        bool whole = true;
        for (const auto& [rate, burst] : bursts) {
            std::printf(" %d/s:%ld", rate, burst.received);
            whole = whole && burst.received == kBurst;
            if (whole)
                best[receiver] = rate;
        }
        std::printf("\n");
    }
    // The highest rate at which messages were taken, over all bursts: what
    // the receiver keeps up with when a flood does not stop.
    std::map<std::string, double> taken;
    for (const auto& [receiver, bursts] : g_Results)
        for (const auto& [rate, burst] : bursts)
            taken[receiver] = std::max(taken[receiver], burst.processedPerSecond);
    std::printf("Largest rate up to which nothing was lost, and messages taken per second at most:\n");
    for (const auto& [receiver, bursts] : g_Results)
        std::printf("  %-28s %8d/s %10.0f/s\n", receiver.c_str(), best.count(receiver) ? best[receiver] : 0,
                    taken[receiver]);
    const std::string reference = "rsyslogd imudp";
    if (best[reference] > 0 && taken[reference] > 0)
        for (const auto& [receiver, rate] : best)
            if (receiver != reference)
                std::printf("  %s / rsyslogd: lossless rate %.2f, taken per second %.2f\n", receiver.c_str(),
                            static_cast<double>(rate) / best[reference], taken[receiver] / taken[reference]);
}

} // namespace

int main(int argc, char** argv)
{
    const auto app = VeskBench::MakeBenchApplication(argc, argv);
    benchmark::Initialize(&argc, argv);

    for (int autoSave : {0, 1})
        for (int rate : kRates)
            benchmark::RegisterBenchmark("BM_PellanorReceive", BM_PellanorReceive)
                ->Args({rate, autoSave})
                ->ArgNames({"rate", "autosave"})
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
    if (!RsyslogProgram().isEmpty()) {
        for (int rate : kRates)
            benchmark::RegisterBenchmark("BM_RsyslogReceive", BM_RsyslogReceive)
                ->Arg(rate)
                ->ArgName("rate")
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
    } else {
        std::fprintf(stderr, "rsyslogd is not installed: the comparison is left out\n");
    }
    benchmark::RegisterBenchmark("BM_SyslogStoredMessageBytes", BM_SyslogStoredMessageBytes)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);

    benchmark::RunSpecifiedBenchmarks();
    g_Rsyslog.reset();
    PrintSummary();
    benchmark::Shutdown();
    return 0;
}
