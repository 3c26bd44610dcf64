/*
 * Turns each change of the enabled flag or interval into a disarm and, while the timer should run,
 * a fresh arm of the platform timer; the Qt subclass counts on a coarse QTimer and frees itself
 * through deleteLater.
 */
#include "platform/qt/UiTimer.h"

void TUiTimer::SetEnabled(bool on)
{
    // A new timer is running but not yet armed, so its first call arms it even with unchanged
    // values; otherwise equal values leave the count alone.
    if (on == m_Enabled && m_Armed == IsRunning())
        return;
    m_Enabled = on;
    Update();
}

void TUiTimer::SetInterval(Vesk::u32 milliseconds)
{
    if (milliseconds == m_Interval && m_Armed == IsRunning())
        return;
    m_Interval = milliseconds;
    Update();
}

void TUiTimer::Release()
{
    if (m_Released)
        return;
    m_Released = true;
    onTimer = nullptr;
    m_Armed = false;
    Disarm();
    FreeLater();
}

void TUiTimer::Update()
{
    Disarm();
    m_Armed = IsRunning();
    if (m_Armed)
        Arm(m_Interval);
}

void TUiTimer::Fire()
{
    if (!IsRunning() || !onTimer)
        return;
    // The handler may release this timer; keep the function alive meanwhile.
    std::function<void()> handler = onTimer;
    handler();
}

TQtUiTimer::TQtUiTimer(QObject* parent) : QObject(parent)
{
    m_Timer.setTimerType(Qt::CoarseTimer);
    connect(&m_Timer, &QTimer::timeout, this, [this] { Fire(); });
}

void TQtUiTimer::Arm(Vesk::u32 milliseconds)
{
    constexpr Vesk::u32 kLongest = 0x7FFFFFFF;
    // QTimer::start takes an int, so longer intervals are clamped to 0x7FFFFFFF ms instead of
    // turning negative.
    m_Timer.start(static_cast<int>(milliseconds < kLongest ? milliseconds : kLongest));
}

void TQtUiTimer::Disarm() { m_Timer.stop(); }

void TQtUiTimer::FreeLater() { deleteLater(); }
