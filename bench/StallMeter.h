// What the window benchmarks measure of the event loop: the largest gaps
// between ticks of a 1 ms timer while it runs.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <ctime>

namespace VeskBench {

// Processor time of the calling thread, in nanoseconds.
inline qint64 ThreadCpuNs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<qint64>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// The largest gaps between ticks while it runs: wall time, and the UI
// thread's own processor time (the stall without what other programs on a
// loaded machine took from it). Stop counts the gap up to itself.
class TStallMeter {
public:
    TStallMeter()
    {
        m_Tick.setTimerType(Qt::PreciseTimer);
        m_Tick.setInterval(1);
        QObject::connect(&m_Tick, &QTimer::timeout, [this] { Mark(); });
        m_Clock.start();
    }
    void Start()
    {
        m_Last = m_Clock.nsecsElapsed();
        m_LastCpu = ThreadCpuNs();
        m_Tick.start();
    }
    void Stop()
    {
        Mark();
        m_Tick.stop();
    }
    double WorstMs() const { return static_cast<double>(m_Worst) / 1e6; }
    double WorstCpuMs() const { return static_cast<double>(m_WorstCpu) / 1e6; }

private:
    void Mark()
    {
        const qint64 now = m_Clock.nsecsElapsed(), cpu = ThreadCpuNs();
        m_Worst = std::max(m_Worst, now - m_Last);
        m_WorstCpu = std::max(m_WorstCpu, cpu - m_LastCpu);
        m_Last = now;
        m_LastCpu = cpu;
    }
    QTimer m_Tick;
    QElapsedTimer m_Clock;
    qint64 m_Last = 0, m_LastCpu = 0, m_Worst = 0, m_WorstCpu = 0;
};

} // namespace VeskBench
