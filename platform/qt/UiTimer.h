// A user-interface timer with the semantics the protocol layer and the main
// window rely on: enabling a running timer changes nothing, an interval of 0
// means stopped, a new interval restarts the count, and a released timer never
// fires again, even when it is released from inside its own handler. A new
// timer is enabled with 1000 ms but counts only from the first call that sets
// it up, whatever values that call gives (the platform timer cannot be armed
// while the object is being built).
#pragma once

#include "protocol/VeskTypes.h"

#include <QObject>
#include <QTimer>

#include <functional>

class TUiTimer {
public:
    TUiTimer() = default;
    TUiTimer(const TUiTimer&) = delete;
    TUiTimer& operator=(const TUiTimer&) = delete;

    void SetEnabled(bool on);
    bool IsEnabled() const { return m_Enabled; }
    void SetInterval(Vesk::u32 milliseconds);
    Vesk::u32 GetInterval() const { return m_Interval; }
    bool IsRunning() const { return m_Enabled && m_Interval > 0 && !m_Released; }

    // Stops at once; the object is freed once control is back in the event
    // loop (or by the owner of a fake clock), so calling it from onTimer is safe.
    void Release();

    std::function<void()> onTimer;

protected:
    virtual ~TUiTimer() = default;
    // (Re)starts a full interval / stops counting.
    virtual void Arm(Vesk::u32 milliseconds) = 0;
    virtual void Disarm() = 0;
    virtual void FreeLater() = 0;
    // The platform calls this when an interval has run out.
    void Fire();
    bool IsReleased() const { return m_Released; }

private:
    void Update();

    bool m_Enabled = true;
    Vesk::u32 m_Interval = 1000;
    bool m_Released = false;
    bool m_Armed = false; // the platform timer is counting
};

// The production timer, counting on a QTimer.
class TQtUiTimer final : public QObject, public TUiTimer {
    Q_OBJECT
public:
    explicit TQtUiTimer(QObject* parent);

protected:
    void Arm(Vesk::u32 milliseconds) override;
    void Disarm() override;
    void FreeLater() override;

private:
    ~TQtUiTimer() override = default;
    QTimer m_Timer;
};
