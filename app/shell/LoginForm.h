// The login dialog (user name and password) and the auto-logout dialog with
// the two program-wide values it sets.
#pragma once

#include <QDialog>

#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

class TLoginForm final : public QDialog {
    Q_OBJECT
public:
    explicit TLoginForm(QWidget* parent);
    void EventOnUsernameChange();
    QString UserName() const;
    // The typed password, taken out of its edit (which is emptied, undo
    // history included); the caller wipes it.
    QString TakePassword();

private:
    QLineEdit* m_Username;
    QLineEdit* m_Password;
    QPushButton* m_Login;
    QPushButton* m_Cancel;
};

// The never-logout switch that the main window's timers read.
void SetNeverLogout(bool on);
bool GetNeverLogout();

class TAutoLogoutForm final : public QDialog {
    Q_OBJECT
public:
    explicit TAutoLogoutForm(QWidget* parent);
    void EventOnIntervalChange();
    void EventOnNeverLogoutClick();
    // After the "Never Logout" switch changed.
    std::function<void()> onNeverLogoutChange;

private:
    QSpinBox* m_Interval;
    QCheckBox* m_NeverLogout;
};
