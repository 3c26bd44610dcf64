// Syslog intake under a sustained flood on loopback: several sender threads
// send as fast as they can, for a fixed time, to one receiver at a time:
// the program's Syslog Events page (shown, through the main window's syslog
// socket and receive thread) with the list only, the same with the automatic
// files at the threshold the page starts with and at the largest one, and
// rsyslogd's UDP input writing each
// message as a line of a file. Each receiver runs in a process of its own,
// so its CPU time and peak memory are its own.
//
// Counted: what the senders sent (their own count); what the receiver stored
// (the page's count, the entries in the automatic files, the lines of
// rsyslogd's file), each read after the receiver finished and flushed; the
// datagrams the socket dropped (the kernel's count for the socket) and, for
// the program, those its receive queue dropped and those of the socket that
// it counted and shows itself. Reported per receiver: messages stored per
// second of storing (the flood and the time the receiver went on storing
// after it), the loss, the drops the program did not count, the receive
// queue's peak, CPU time per stored message, peak memory (the whole resident
// set, and its anonymous part: without the mapped program and libraries,
// sampled every 10 ms), each up to the end of storing, and for the program
// the largest stall of its event loop.
//
// Every flood is bounded: kFloodSeconds of sending, at most 30 s of waiting
// for a receiver afterwards; traffic only to 127.0.0.1. rsyslogd comes from
// bench/syslog_bench_setup.sh (it installs the package when missing); without
// it that comparison is left out.
//
// Child mode (run by the benchmark itself):
//   syslog_bench --receiver list|files THRESHOLD   prints "port N", floods arrive,
//   "end" on standard input ends the flood; prints one "result" line.

#include "bench/BenchApplication.h"
#include "tests/fixtures/MainWindowControls.h"

#include "app/shell/MainForm.h"
#include "app/syslog/SyslogFrame.h"
#include "app/syslog/SyslogSocketThread.h"
#include "platform/qt/ShellServices.h"

#include <QCheckBox>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSocketNotifier>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QUdpSocket>

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kFloodSeconds = 10.0;
constexpr int kSenders = 4;
constexpr auto kSettleLimit = std::chrono::seconds(30);
// The automatic files' threshold as the page starts, and the largest it takes.
constexpr int kDefaultThreshold = 1000;
constexpr int kLargestThreshold = 60000;

// ---- Measuring a process ---------------------------------------------------

// A field of /proc/<pid>/status in kB ("VmHWM", "VmRSS"); 0 when unknown.
long StatusKb(pid_t pid, const char* field)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0)
            return std::stol(line.substr(key.size()));
    return 0;
}

// User and system CPU seconds of a process so far.
double CpuSeconds(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto close = stat.rfind(')');
    if (close == std::string::npos)
        return 0;
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    // After the name: state is field 3; utime and stime are fields 14 and 15.
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14)
            utime = std::stoull(field);
        if (i == 15)
            stime = std::stoull(field);
    }
    return static_cast<double>(utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// The largest anonymous memory (RssAnon: the heap and the stacks, without
// the mapped program and libraries, which other processes share) a process
// reached while it was watched, read every 10 ms by a thread of its own. The
// kernel keeps a peak only of the whole resident set (VmHWM).
class TAnonPeak {
public:
    explicit TAnonPeak(pid_t pid)
        : m_Thread([this, pid] {
              while (!m_Stop) {
                  m_PeakKb = std::max(m_PeakKb.load(), StatusKb(pid, "RssAnon"));
                  std::this_thread::sleep_for(std::chrono::milliseconds(10));
              }
          })
    {
    }
    ~TAnonPeak() { Stop(); }
    long Stop()
    {
        m_Stop = true;
        if (m_Thread.joinable())
            m_Thread.join();
        return m_PeakKb;
    }

private:
    std::atomic<bool> m_Stop{false};
    std::atomic<long> m_PeakKb{0};
    std::thread m_Thread;
};

// The kernel's count of datagrams dropped at the UDP socket bound to the
// local port (127.0.0.1), from /proc/net/udp; -1 when not found.
long SocketDrops(Vesk::u16 port)
{
    std::ifstream in("/proc/net/udp");
    std::string line;
    std::getline(in, line); // header
    // Bound to 127.0.0.1 or to every address.
    char loopback[32], any[32];
    std::snprintf(loopback, sizeof loopback, "0100007F:%04X", port);
    std::snprintf(any, sizeof any, "00000000:%04X", port);
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string slot, address, field;
        fields >> slot >> address;
        if (address != loopback && address != any)
            continue;
        // sl local rem st tx:rx tr:when retrnsmt uid timeout inode ref pointer drops
        for (int i = 0; i < 10 && fields >> field; ++i) {
        }
        long drops = -1;
        fields >> drops;
        return drops;
    }
    return -1;
}

// ---- The flood ---------------------------------------------------------------

// Sends to 127.0.0.1:port from kSenders threads as fast as the system takes
// it, 64 datagrams per system call, for `seconds`; counts what was sent.
class TFlood {
public:
    TFlood(Vesk::u16 port, double seconds)
    {
        const auto until =
            Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
        m_Start = Clock::now();
        for (int s = 0; s < kSenders; ++s)
            m_Threads.emplace_back([=, this] { Run(port, s, until); });
        for (std::thread& t : m_Threads)
            t.join();
        m_Seconds = std::chrono::duration<double>(Clock::now() - m_Start).count();
    }
    long Sent() const { return m_Sent; }
    double Seconds() const { return m_Seconds; }

private:
    void Run(Vesk::u16 port, int sender, Clock::time_point until)
    {
        const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(port);
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to);
        constexpr std::size_t kAtOnce = 64;
        std::vector<std::array<char, 128>> texts(kAtOnce);
        std::vector<mmsghdr> headers(kAtOnce);
        std::vector<iovec> pieces(kAtOnce);
        long sent = 0;
        long sequence = 0;
        while (Clock::now() < until) {
            for (std::size_t k = 0; k < kAtOnce; ++k) {
                // A typical switch message (about 80 bytes), numbered so no
                // two are alike.
                const long i = sequence++;
                const int size =
                    std::snprintf(texts[k].data(), texts[k].size(),
                                  "<189>Dec 14 10:00:00 sw-%02d LINK-5-UPDOWN: Port.%02ld link up, seq %d-%08ld",
                                  static_cast<int>(i % 50), i % 28 + 1, sender, i);
                pieces[k] = {texts[k].data(), static_cast<std::size_t>(size)};
                headers[k] = {};
                headers[k].msg_hdr.msg_iov = &pieces[k];
                headers[k].msg_hdr.msg_iovlen = 1;
            }
            const int out = ::sendmmsg(fd, headers.data(), kAtOnce, 0);
            sent += out > 0 ? out : 0;
        }
        ::close(fd);
        m_Sent += sent;
    }

    Clock::time_point m_Start;
    std::vector<std::thread> m_Threads;
    std::atomic<long> m_Sent{0};
    double m_Seconds = 0;
};

// ---- Results ---------------------------------------------------------------

struct TResult {
    double floodSeconds = 0;
    long sent = 0;
    long stored = 0;
    long takenByEnd = -1; // the program: messages the page had taken when the flood ended
    long queueDropped = -1;
    long socketDropped = -1;
    long socketCounted = -1; // the program: the socket's drops as it counted and shows them
    long peakQueueBytes = -1;
    double cpuSeconds = 0;
    long peakKb = 0;
    long startKb = 0;
    long peakAnonKb = 0;
    long startAnonKb = 0;
    double largestStallMs = -1;
    double drainSeconds = -1; // after the flood, until the last message was stored

    // Messages stored per second of storing: the flood and the drain after it.
    double StoredPerSecond() const
    {
        return static_cast<double>(stored) / (floodSeconds + std::max(0.0, drainSeconds));
    }
    // Lost messages that no drop count of the program holds; -1 for rsyslogd.
    long Uncounted() const { return socketCounted < 0 ? -1 : sent - stored - queueDropped - socketCounted; }
};
// By round, then receiver.
std::map<long, std::map<std::string, TResult>> g_Results;

void Report(benchmark::State& state, const std::string& receiver, const TResult& r)
{
    g_Results[state.range(receiver.rfind("rsyslogd", 0) == 0 ? 0 : 1)][receiver] = r;
    state.counters["sent"] = static_cast<double>(r.sent);
    state.counters["stored"] = static_cast<double>(r.stored);
    state.counters["stored_per_s"] = r.StoredPerSecond();
    state.counters["lost"] = static_cast<double>(r.sent - r.stored);
    state.counters["cpu_us_per_msg"] = r.stored > 0 ? r.cpuSeconds * 1e6 / static_cast<double>(r.stored) : 0;
    state.counters["peak_MB"] = static_cast<double>(r.peakKb) / 1024.0;
    if (r.largestStallMs >= 0)
        state.counters["stall_ms"] = r.largestStallMs;
}

// Parses "result key=value ..." of the child.
std::map<std::string, double> ParseResult(const QByteArray& output)
{
    std::map<std::string, double> values;
    for (const QByteArray& line : output.split('\n')) {
        if (!line.startsWith("result "))
            continue;
        for (const QByteArray& pair : line.mid(7).split(' ')) {
            const auto eq = pair.indexOf('=');
            if (eq > 0)
                values[pair.left(eq).toStdString()] = pair.mid(eq + 1).toDouble();
        }
    }
    return values;
}

// ---- The program as receiver (child process) --------------------------------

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

// mode: "list", or "files" and the automatic files' threshold.
int RunReceiver(const QString& mode, int threshold)
{
    const bool files = mode == "files";
    QTemporaryDir dir;
    TQtShellServices services;
    TShellSetup setup;
    setup.services = &services;
    setup.localSubnets = [] { return TIpMaskVector{}; };
    setup.syslogPort = 0;
    setup.syslogFolder = dir.filePath("syslog");
    TMainForm form(setup);
    if (!form.EventOnMainFormCreate() || form.SyslogThread()->LocalPort() == 0) {
        std::printf("error the syslog socket could not be bound\n");
        return 1;
    }
    TSyslogFrame* frame = MainWindow::SyslogPage(&form);
    frame->findChild<QCheckBox*>("AutoSaveBox")->setChecked(files);
    if (files)
        frame->findChild<QSpinBox*>("m_ThresholdNum")->setValue(threshold);
    form.show();
    form.SelectPage("Syslog Events");
    QCoreApplication::processEvents();
    TSyslogSocketThread* thread = form.SyslogThread();
    const Vesk::u16 port = thread->LocalPort();
    const long startKb = StatusKb(::getpid(), "VmRSS");
    const long startAnonKb = StatusKb(::getpid(), "RssAnon");
    TAnonPeak anonPeak(::getpid());
    rusage startUsage{};
    ::getrusage(RUSAGE_SELF, &startUsage);
    const double cpuAtStart = static_cast<double>(startUsage.ru_utime.tv_sec + startUsage.ru_stime.tv_sec) +
                              static_cast<double>(startUsage.ru_utime.tv_usec + startUsage.ru_stime.tv_usec) / 1e6;

    // The largest gap between two ticks of a 10 ms timer, beyond its period.
    QElapsedTimer sinceTick;
    double largestStallMs = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        largestStallMs = std::max(largestStallMs, static_cast<double>(sinceTick.nsecsElapsed()) / 1e6 - 10.0);
        sinceTick.restart();
    });
    sinceTick.start();
    ticker.start(10);

    std::printf("port %u\n", port);
    std::fflush(stdout);

    long takenByEnd = -1;
    Clock::time_point endedAt, lastGrowth = Clock::now();
    Vesk::u64 lastTaken = 0;
    int quiet = 0;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char line[64];
        if (::read(STDIN_FILENO, line, sizeof line) > 0 && takenByEnd < 0) {
            takenByEnd = static_cast<long>(frame->TakenCount());
            endedAt = Clock::now();
        }
    });
    // Drained once the flood ended and nothing waits or arrives for 0.5 s.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (frame->TakenCount() != lastTaken) {
            lastTaken = frame->TakenCount();
            lastGrowth = Clock::now();
        }
        if (takenByEnd < 0)
            return;
        quiet = thread->IsIdle() && Clock::now() - lastGrowth > std::chrono::milliseconds(500) ? quiet + 1 : 0;
        if (quiet >= 2 || Clock::now() - endedAt > kSettleLimit)
            QCoreApplication::quit();
    });
    watch.start(100);
    QCoreApplication::exec();
    ticker.stop();

    const double drainSeconds = std::max(0.0, std::chrono::duration<double>(lastGrowth - endedAt).count());
    const long socketDropped = SocketDrops(port);
    frame->FlushAutoSave();
    // The receiver's time and memory, up to here: counting the files is the
    // benchmark's (it reads each whole file).
    const long peakKb = StatusKb(::getpid(), "VmHWM");
    const long peakAnonKb = anonPeak.Stop();
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const double cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                       static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6 - cpuAtStart;
    const long stored = files ? CountSavedEntries(setup.syslogFolder) : static_cast<long>(frame->StoredCount());
    std::printf("result stored=%ld taken_by_end=%ld queue_dropped=%llu socket_dropped=%ld socket_counted=%llu "
                "peak_queue=%zu cpu=%.3f peak_kb=%ld start_kb=%ld peak_anon_kb=%ld start_anon_kb=%ld stall_ms=%.1f "
                "drain_s=%.2f\n",
                stored, takenByEnd, static_cast<unsigned long long>(thread->DroppedCount()), socketDropped,
                static_cast<unsigned long long>(thread->SocketDroppedCount()), thread->PeakQueuedBytes(), cpu, peakKb,
                startKb, peakAnonKb, startAnonKb, largestStallMs, drainSeconds);
    std::fflush(stdout);
    form.hide();
    return 0;
}

QString g_Self;

void BM_PellanorFlood(benchmark::State& state)
{
    // 0: the list only; otherwise the automatic files at that threshold.
    const int threshold = static_cast<int>(state.range(0));
    const bool files = threshold != 0;
    for (auto _ : state) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(g_Self, {"--receiver", files ? "files" : "list", QString::number(threshold)});
        if (!child.waitForStarted(10000) || !child.waitForReadyRead(30000)) {
            state.SkipWithError("the receiver did not start");
            return;
        }
        const QByteArray first = child.readLine();
        if (!first.startsWith("port ")) {
            state.SkipWithError(("the receiver failed: " + first.toStdString()).c_str());
            return;
        }
        const auto port = static_cast<Vesk::u16>(first.mid(5).trimmed().toUInt());
        TFlood flood(port, kFloodSeconds);
        child.write("end\n");
        child.waitForBytesWritten(5000);
        if (!child.waitForFinished(static_cast<int>(std::chrono::milliseconds(kSettleLimit).count()) + 30000)) {
            child.kill();
            child.waitForFinished(5000);
            state.SkipWithError("the receiver did not finish");
            return;
        }
        const auto v = ParseResult(child.readAllStandardOutput());
        if (v.empty()) {
            state.SkipWithError("the receiver reported nothing");
            return;
        }
        TResult r;
        r.floodSeconds = flood.Seconds();
        r.sent = flood.Sent();
        r.stored = static_cast<long>(v.at("stored"));
        r.takenByEnd = static_cast<long>(v.at("taken_by_end"));
        r.queueDropped = static_cast<long>(v.at("queue_dropped"));
        r.socketDropped = static_cast<long>(v.at("socket_dropped"));
        r.socketCounted = static_cast<long>(v.at("socket_counted"));
        r.peakQueueBytes = static_cast<long>(v.at("peak_queue"));
        r.cpuSeconds = v.at("cpu");
        r.peakKb = static_cast<long>(v.at("peak_kb"));
        r.startKb = static_cast<long>(v.at("start_kb"));
        r.peakAnonKb = static_cast<long>(v.at("peak_anon_kb"));
        r.startAnonKb = static_cast<long>(v.at("start_anon_kb"));
        r.largestStallMs = v.at("stall_ms");
        r.drainSeconds = v.at("drain_s");
        Report(state,
               !files                           ? std::string("pellanor, list only")
               : threshold == kDefaultThreshold ? std::string("pellanor, automatic files")
                                                : "pellanor, files at " + std::to_string(threshold),
               r);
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

// Lines of a file.
long CountLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    long lines = 0;
    while (!file.atEnd())
        lines += file.read(1 << 20).count('\n');
    return lines;
}

void BM_RsyslogFlood(benchmark::State& state)
{
    for (auto _ : state) {
        QTemporaryDir dir;
        QUdpSocket probe;
        probe.bind(QHostAddress::LocalHost, 0);
        const Vesk::u16 port = probe.localPort();
        probe.close();
        const QString output = dir.filePath("received.log");
        QFile conf(dir.filePath("rsyslog.conf"));
        if (!conf.open(QIODevice::WriteOnly)) {
            state.SkipWithError("no configuration");
            return;
        }
        // UDP input on its own 127.0.0.1 port with the receive buffer the
        // program's socket gets (the system reports it doubled and doubles
        // rsyslogd's request likewise); every message's raw text as a line.
        conf.write(QString("global(workDirectory=\"%1\")\n"
                           "module(load=\"imudp\")\n"
                           "input(type=\"imudp\" address=\"127.0.0.1\" port=\"%2\" rcvbufSize=\"%4\")\n"
                           "template(name=\"raw\" type=\"string\" string=\"%rawmsg%\\n\")\n"
                           "action(type=\"omfile\" file=\"%3\" template=\"raw\")\n")
                       .arg(dir.path())
                       .arg(port)
                       .arg(output)
                       .arg(ProgramReceiveBuffer() / 2)
                       .toUtf8());
        conf.close();
        QProcess process;
        process.setProgram(RsyslogProgram());
        process.setArguments({"-n", "-f", conf.fileName(), "-i", dir.filePath("rsyslogd.pid")});
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.setStandardOutputFile(dir.filePath("rsyslogd.out"));
        process.start();
        if (!process.waitForStarted(5000)) {
            state.SkipWithError("rsyslogd did not start");
            return;
        }
        const pid_t pid = static_cast<pid_t>(process.processId());
        // Ready once a probe message comes out (10 s at most).
        QUdpSocket sender;
        for (int i = 0; i < 100 && CountLines(output) == 0; ++i) {
            sender.writeDatagram("<13>probe", QHostAddress::LocalHost, port);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const long probes = CountLines(output);
        const double cpuBefore = CpuSeconds(pid);
        const long startKb = StatusKb(pid, "VmRSS");
        const long startAnonKb = StatusKb(pid, "RssAnon");
        if (probes == 0) {
            state.SkipWithError("rsyslogd wrote nothing");
            return;
        }

        TAnonPeak anonPeak(pid);
        TFlood flood(port, kFloodSeconds);
        // Settled: the file has not grown for a second (looked at only
        // after the flood, 30 s at most); then rsyslogd is stopped, which
        // flushes what it still holds, and its file is counted.
        const auto ended = Clock::now();
        qint64 size = -1;
        auto lastGrowth = Clock::now();
        while (Clock::now() - lastGrowth < std::chrono::seconds(1) && Clock::now() - ended < kSettleLimit) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            const qint64 now = QFileInfo(output).size();
            if (now != size) {
                size = now;
                lastGrowth = Clock::now();
            }
        }
        TResult r;
        r.drainSeconds = std::max(0.0, std::chrono::duration<double>(lastGrowth - ended).count());
        r.socketDropped = SocketDrops(port);
        r.cpuSeconds = CpuSeconds(pid) - cpuBefore;
        r.peakKb = StatusKb(pid, "VmHWM");
        r.startKb = startKb;
        r.peakAnonKb = anonPeak.Stop();
        r.startAnonKb = startAnonKb;
        process.terminate();
        if (!process.waitForFinished(10000)) {
            process.kill();
            process.waitForFinished(5000);
        }
        r.floodSeconds = flood.Seconds();
        r.sent = flood.Sent();
        r.stored = CountLines(output) - probes;
        Report(state, "rsyslogd imudp", r);
    }
}

// ---- Summary ---------------------------------------------------------------

void PrintSummary()
{
    for (const auto& [round, results] : g_Results) {
        std::printf("\nRound %ld: flood of %.0f s from %d senders on loopback (one receiver process at a time):\n",
                    round, kFloodSeconds, kSenders);
        std::printf("  %-27s %9s %9s %10s %9s %10s %9s %9s %8s %8s %8s %8s %8s %7s %7s\n", "receiver", "sent/s",
                    "stored/s", "lost", "sock.drop", "queue.drop", "uncounted", "queue.MB", "cpu.us", "peak.MB",
                    "start.MB", "anon.MB", "anon0.MB", "stall", "drain");
        for (const auto& [receiver, r] : results) {
            auto opt = [](long v, double scale) { return v < 0 ? -1.0 : static_cast<double>(v) / scale; };
            std::printf("  %-27s %9.0f %9.0f %10ld %9.0f %10.0f %9ld %9.1f %8.2f %8.1f %8.1f %8.1f %8.1f %7.1f %7.2f\n",
                        receiver.c_str(), static_cast<double>(r.sent) / r.floodSeconds, r.StoredPerSecond(),
                        r.sent - r.stored, opt(r.socketDropped, 1), opt(r.queueDropped, 1), r.Uncounted(),
                        opt(r.peakQueueBytes, 1048576.0),
                        r.stored > 0 ? r.cpuSeconds * 1e6 / static_cast<double>(r.stored) : 0.0,
                        static_cast<double>(r.peakKb) / 1024.0, static_cast<double>(r.startKb) / 1024.0,
                        static_cast<double>(r.peakAnonKb) / 1024.0, static_cast<double>(r.startAnonKb) / 1024.0,
                        r.largestStallMs, r.drainSeconds);
            if (r.takenByEnd >= 0)
                std::printf("  %-27s taken by the page by the flood's end: %.0f/s\n", "",
                            static_cast<double>(r.takenByEnd) / r.floodSeconds);
        }
        const auto reference = results.find("rsyslogd imudp");
        if (reference != results.end() && reference->second.stored > 0) {
            const double base = reference->second.StoredPerSecond();
            for (const auto& [receiver, r] : results)
                if (receiver != reference->first)
                    std::printf("  %s / rsyslogd: stored per second %.2f, peak memory %.2f, peak anonymous memory "
                                "%.2f\n",
                                receiver.c_str(), r.StoredPerSecond() / base,
                                static_cast<double>(r.peakKb) / static_cast<double>(reference->second.peakKb),
                                static_cast<double>(r.peakAnonKb) / static_cast<double>(reference->second.peakAnonKb));
        }
    }
    if (!g_Results.empty())
        std::printf("(stored/s: stored over the flood and the drain; drain: s the receiver went on storing after the "
                    "flood; uncounted: lost but in neither of the program's drop counts; stall: largest event-loop "
                    "stall in ms; cpu.us: receiver CPU per stored message; peak.MB, start.MB: resident memory at its "
                    "peak and before the flood; anon.MB, anon0.MB: the same without the mapped program and "
                    "libraries; -1: not applicable)\n");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::string(argv[1]) == "--receiver") {
        const auto app = VeskBench::MakeBenchApplication(argc, argv);
        return RunReceiver(QString::fromLatin1(argv[2]), std::atoi(argv[3]));
    }
    const auto app = VeskBench::MakeBenchApplication(argc, argv);
    g_Self = QCoreApplication::applicationFilePath();
    benchmark::Initialize(&argc, argv);
    if (RsyslogProgram().isEmpty()) {
        // The benchmark's own set-up installs the peer when it can.
        QProcess::execute(QStringLiteral("/bin/sh"),
                          {QCoreApplication::applicationDirPath() + "/../../bench/syslog_bench_setup.sh"});
    }
    if (RsyslogProgram().isEmpty())
        std::fprintf(stderr, "rsyslogd is not installed (bench/syslog_bench_setup.sh installs it): the comparison is "
                             "left out\n");
    // Rounds of the three receivers one after the other (SYSLOG_BENCH_ROUNDS,
    // default 1): on a shared machine the load drifts, and alternating shows
    // it in every receiver's figures alike.
    const int rounds = std::max(1, qEnvironmentVariableIntValue("SYSLOG_BENCH_ROUNDS"));
    for (int round = 1; round <= rounds; ++round) {
        if (!RsyslogProgram().isEmpty())
            benchmark::RegisterBenchmark("BM_RsyslogFlood", BM_RsyslogFlood)
                ->Arg(round)
                ->ArgName("round")
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        for (int threshold : {0, kDefaultThreshold, kLargestThreshold})
            benchmark::RegisterBenchmark("BM_PellanorFlood", BM_PellanorFlood)
                ->Args({threshold, round})
                ->ArgNames({"files", "round"})
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
    }
    benchmark::RunSpecifiedBenchmarks();
    PrintSummary();
    benchmark::Shutdown();
    return 0;
}
