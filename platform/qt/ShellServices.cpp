/*
 * Implements the shell services with Qt widgets and multimedia. Message boxes pair Qt's standard
 * buttons with the classic result ids, and the file dialogs, URL opening and program start pass
 * straight to Qt. The alarm tone and the looping sound player are each created on first use and
 * deleted by the destructor. ElapsedMs counts from its own first call.
 */
#include "platform/qt/ShellServices.h"

#include <QApplication>
#include <QAudioOutput>
#include <QAudioSink>
#include <QBuffer>
#include <QDesktopServices>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QMessageBox>
#include <QProcess>
#include <QSystemTrayIcon>

#include <cmath>
#include <numbers>

// Routes the player through its own audio output; it is made on the first PlaySound.
struct TQtShellServices::TSound {
    QMediaPlayer player;
    QAudioOutput output;
    TSound() { player.setAudioOutput(&output); }
};

// The alarm tone: 100 ms of a 341 Hz sine, generated once.
struct TQtShellServices::TTone {
    static constexpr int kRate = 22050;
    static constexpr double kFrequency = 341.0;
    // 22050 / 10 = 2205 samples, which is 100 ms at this rate.
    static constexpr int kSamples = kRate / 10;
    QByteArray samples;
    QBuffer buffer;
    QAudioSink* sink = nullptr;

    TTone()
    {
        // Two bytes per 16-bit sample: 4410 bytes.
        samples.resize(kSamples * 2);
        auto* out = reinterpret_cast<qint16*>(samples.data());
        for (int i = 0; i < kSamples; ++i)
            out[i] = static_cast<qint16>(8000.0 * std::sin(2.0 * std::numbers::pi * kFrequency * i / kRate));
        // The buffer reads the samples array in place. The destructor body deletes the sink before
        // the buffer and samples are destroyed, so the sink never reads freed data.
        buffer.setBuffer(&samples);
    }
    ~TTone() { delete sink; }
    // False when there is no audio output.
    bool Play()
    {
        // The sink is made on the first Play that finds a usable device. With no output, or with
        // the mono 16-bit format unsupported, each call returns false and tries again on the next
        // one.
        if (!sink) {
            const QAudioDevice device = QMediaDevices::defaultAudioOutput();
            QAudioFormat format;
            format.setSampleRate(kRate);
            format.setChannelCount(1);
            format.setSampleFormat(QAudioFormat::Int16);
            if (device.isNull() || !device.isFormatSupported(format))
                return false;
            sink = new QAudioSink(device, format);
        }
        // Stopping and reopening the buffer restarts the tone from its first sample, even when a
        // beep is still playing.
        sink->stop();
        buffer.close();
        buffer.open(QIODevice::ReadOnly);
        sink->start(&buffer);
        return true;
    }
};

TQtShellServices::TQtShellServices() = default;

TQtShellServices::~TQtShellServices()
{
    delete m_Tone;
    delete m_Sound;
}

namespace {

void SetUpBox(QMessageBox& box, const QString& text, const QString& caption, TBoxIcon icon)
{
    box.setText(text);
    // An empty caption gives the application name as the title.
    box.setWindowTitle(caption.isEmpty() ? QApplication::applicationName() : caption);
    // Indexed by TBoxIcon, so this order must match the enum's: None, Information, Warning, Error,
    // Question.
    static const QMessageBox::Icon kIcons[] = {QMessageBox::NoIcon, QMessageBox::Information, QMessageBox::Warning,
                                               QMessageBox::Critical, QMessageBox::Question};
    box.setIcon(kIcons[static_cast<int>(icon)]);
}

} // namespace

void TQtShellServices::ListBox(QWidget* parent, const QString& text, const QString& details, TBoxIcon icon)
{
    QMessageBox box(parent);
    SetUpBox(box, text, QString(), icon);
    // The details area scrolls, so a list of thousands keeps the box on the
    // screen with its button.
    box.setDetailedText(details);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

int TQtShellServices::MessageBox(QWidget* parent, const QString& text, const QString& caption, TBoxButtons buttons,
                                 TBoxIcon icon)
{
    QMessageBox box(parent);
    SetUpBox(box, text, caption, icon);
    struct TChoice {
        QMessageBox::StandardButton button;
        int result;
    };
    // Each pair links a Qt button to the classic id returned for it.
    std::vector<TChoice> choices;
    switch (buttons) {
    case TBoxButtons::Ok: choices = {{QMessageBox::Ok, kBoxOk}}; break;
    case TBoxButtons::OkCancel: choices = {{QMessageBox::Ok, kBoxOk}, {QMessageBox::Cancel, kBoxCancel}}; break;
    case TBoxButtons::YesNoCancel:
        choices = {{QMessageBox::Yes, kBoxYes}, {QMessageBox::No, kBoxNo}, {QMessageBox::Cancel, kBoxCancel}};
        break;
    case TBoxButtons::AbortIgnore:
        choices = {{QMessageBox::Abort, kBoxAbort}, {QMessageBox::Ignore, kBoxIgnore}};
        break;
    }
    QMessageBox::StandardButtons set;
    for (const TChoice& c : choices)
        set |= c.button;
    box.setStandardButtons(set);
    // exec returns the pressed standard button, which the loop below looks up.
    const int pressed = box.exec();
    for (const TChoice& c : choices)
        if (pressed == c.button)
            return c.result;
    // When no listed button matches, an Ok-only box answers kBoxOk and every other set answers
    // kBoxCancel. For example, an AbortIgnore box gives 2.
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

void TQtShellServices::Beep()
{
    // The tone is generated once, on the first beep. The system beep is used when no audio output
    // can play it.
    if (!m_Tone)
        m_Tone = new TTone;
    if (!m_Tone->Play())
        QApplication::beep();
}

void TQtShellServices::PlaySound(const QString& file)
{
    if (!m_Sound)
        m_Sound = new TSound;
    // Each call replaces the source, so only one file plays at a time, looping until StopSound.
    m_Sound->player.setSource(QUrl::fromLocalFile(file));
    m_Sound->player.setLoops(QMediaPlayer::Infinite);
    m_Sound->player.play();
}

void TQtShellServices::StopSound()
{
    // Before any PlaySound there is no player, so there is nothing to stop.
    if (m_Sound)
        m_Sound->player.stop();
}

QDateTime TQtShellServices::Now() { return QDateTime::currentDateTime(); }

TUiTimer* TQtShellServices::NewTimer(QObject* owner) { return new TQtUiTimer(owner); }

Vesk::u64 TShellServices::ElapsedMs()
{
    // Started on the first call, so times count from then, not from program start; the static
    // initialisation happens once even across threads.
    static const QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return static_cast<Vesk::u64>(clock.elapsed());
}

bool TShellServices::HasSystemTray() { return QSystemTrayIcon::isSystemTrayAvailable(); }
