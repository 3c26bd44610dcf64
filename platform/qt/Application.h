// The application object. An exception that escapes an event handler is
// caught where the event is delivered and shown in the standard exception
// box (through the message-box service), and the program goes on with its
// next event instead of ending.
#pragma once

#include <QApplication>

#include <exception>

class TShellServices;

class TApplication final : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);

    // Null: the box falls back to a warning on the console.
    void SetServices(TShellServices* services) { m_Services = services; }

    bool notify(QObject* receiver, QEvent* event) override;

    // Shows the exception being handled (call from inside a catch block).
    void ShowException(std::exception_ptr error);
    // The text of the standard exception box for an exception.
    static QString ExceptionText(std::exception_ptr error);

private:
    TShellServices* m_Services = nullptr;
};
