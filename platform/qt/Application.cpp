#include "platform/qt/Application.h"

#include "platform/qt/ShellServices.h"

#include <QtGlobal>

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowException(std::current_exception());
        return false;
    }
}

QString TApplication::ExceptionText(std::exception_ptr error)
{
    QString text;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        text = QString::fromLocal8Bit(e.what());
    } catch (...) {
        text = "Unknown exception";
    }
    // The standard box ends a message with a full stop unless it already
    // ends in a stop or other punctuation.
    if (!text.isEmpty() && text.back() > QChar('.'))
        text += '.';
    return text;
}

void TApplication::ShowException(std::exception_ptr error)
{
    const QString text = ExceptionText(error);
    if (!m_Services) {
        qWarning("%s", qPrintable(text));
        return;
    }
    // A box that itself fails must not take the program down.
    try {
        m_Services->MessageBox(activeWindow(), text, applicationName(), TBoxButtons::Ok, TBoxIcon::Error);
    } catch (...) {
        qWarning("%s", qPrintable(text));
    }
}
