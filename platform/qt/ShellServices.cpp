#include "ShellServices.h"

#include <QApplication>
#include <QAudioOutput>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QMediaPlayer>
#include <QMessageBox>
#include <QProcess>

struct TQtShellServices::TSound {
    QMediaPlayer player;
    QAudioOutput output;
    TSound() { player.setAudioOutput(&output); }
};

TQtShellServices::TQtShellServices() = default;

TQtShellServices::~TQtShellServices() { delete m_Sound; }

int TQtShellServices::MessageBox(QWidget* parent, const QString& text, const QString& caption, TBoxButtons buttons,
                                 TBoxIcon icon)
{
    QMessageBox box(parent);
    box.setText(text);
    box.setWindowTitle(caption.isEmpty() ? QApplication::applicationName() : caption);
    static const QMessageBox::Icon kIcons[] = {QMessageBox::NoIcon, QMessageBox::Information, QMessageBox::Warning,
                                               QMessageBox::Critical, QMessageBox::Question};
    box.setIcon(kIcons[static_cast<int>(icon)]);
    struct TChoice {
        QMessageBox::StandardButton button;
        int result;
    };
    std::vector<TChoice> choices;
    switch (buttons) {
    case TBoxButtons::Ok: choices = {{QMessageBox::Ok, kBoxOk}}; break;
    case TBoxButtons::OkCancel: choices = {{QMessageBox::Ok, kBoxOk}, {QMessageBox::Cancel, kBoxCancel}}; break;
    case TBoxButtons::YesNoCancel:
        choices = {{QMessageBox::Yes, kBoxYes}, {QMessageBox::No, kBoxNo}, {QMessageBox::Cancel, kBoxCancel}};
        break;
    case TBoxButtons::AbortIgnore: choices = {{QMessageBox::Abort, kBoxAbort}, {QMessageBox::Ignore, kBoxIgnore}}; break;
    }
    QMessageBox::StandardButtons set;
    for (const TChoice& c : choices)
        set |= c.button;
    box.setStandardButtons(set);
    const int pressed = box.exec();
    for (const TChoice& c : choices)
        if (pressed == c.button)
            return c.result;
    return buttons == TBoxButtons::Ok ? kBoxOk : kBoxCancel;
}

int TQtShellServices::RunDialog(QDialog* dialog) { return dialog->exec(); }

QString TQtShellServices::GetOpenFileName(QWidget* parent, const QString& caption, const QString& fileName,
                                          const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, caption, fileName, filter);
}

QString TQtShellServices::GetSaveFileName(QWidget* parent, const QString& caption, const QString& fileName,
                                          const QString& filter)
{
    return QFileDialog::getSaveFileName(parent, caption, fileName, filter);
}

QString TQtShellServices::GetDirectory(QWidget* parent, const QString& caption, const QString& start)
{
    return QFileDialog::getExistingDirectory(parent, caption, start);
}

void TQtShellServices::OpenUrl(const QUrl& url) { QDesktopServices::openUrl(url); }

bool TQtShellServices::StartProgram(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments);
}

void TQtShellServices::Beep() { QApplication::beep(); }

void TQtShellServices::PlaySound(const QString& file)
{
    if (!m_Sound)
        m_Sound = new TSound;
    m_Sound->player.setSource(QUrl::fromLocalFile(file));
    m_Sound->player.play();
}

QDateTime TQtShellServices::Now() { return QDateTime::currentDateTime(); }

TUiTimer* TQtShellServices::NewTimer(QObject* owner) { return new TQtUiTimer(owner); }
