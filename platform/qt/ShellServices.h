// The services that the shell and the pages reach through one bundle, so that
// tests can replace them: message boxes, modal dialogs, file dialogs, opening
// a URL, starting a program, sound, the clock and user-interface timers.
#pragma once

#include "platform/qt/UiTimer.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUrl>

class QDialog;
class QWidget;

// Button sets and results of a message box (results keep the classic ids).
enum class TBoxButtons { Ok, OkCancel, YesNoCancel, AbortIgnore };
enum class TBoxIcon { None, Information, Warning, Error, Question };
enum TBoxResult : int {
    kBoxOk = 1,
    kBoxCancel = 2,
    kBoxAbort = 3,
    kBoxIgnore = 5,
    kBoxYes = 6,
    kBoxNo = 7,
};

class TShellServices {
public:
    virtual ~TShellServices() = default;

    virtual int MessageBox(QWidget* parent, const QString& text, const QString& caption, TBoxButtons buttons,
                           TBoxIcon icon) = 0;
    // An OK box whose short text may come with a longer list in its details,
    // a scrolling area the operator opens (none: a plain box).
    virtual void ListBox(QWidget* parent, const QString& text, const QString& details, TBoxIcon icon)
    {
        (void)details;
        MessageBox(parent, text, QString(), TBoxButtons::Ok, icon);
    }
    // Runs a modal dialog; QDialog::Accepted or QDialog::Rejected.
    virtual int RunDialog(QDialog* dialog) = 0;
    // An empty text means the operator cancelled.
    virtual QString GetOpenFileName(QWidget* parent, const QString& caption, const QString& fileName,
                                    const QString& filter) = 0;
    virtual QString GetSaveFileName(QWidget* parent, const QString& caption, const QString& fileName,
                                    const QString& filter) = 0;
    virtual QString GetDirectory(QWidget* parent, const QString& caption, const QString& start) = 0;
    virtual void OpenUrl(const QUrl& url) = 0;
    // Starts a program with an argument list (no shell); the result is not
    // waited for.
    virtual bool StartProgram(const QString& program, const QStringList& arguments) = 0;
    // A short alarm tone.
    virtual void Beep() = 0;
    // Plays a sound file over and over until StopSound.
    virtual void PlaySound(const QString& file) = 0;
    virtual void StopSound() {}
    virtual QDateTime Now() = 0;
    // Milliseconds on a steady clock that the timers below count in.
    virtual Vesk::u64 ElapsedMs();
    // A timer owned by `owner` (freed with it unless released first).
    virtual TUiTimer* NewTimer(QObject* owner) = 0;
    // Whether the desktop shows tray icons (a minimized window hides in it).
    virtual bool HasSystemTray();
};

class TQtShellServices final : public TShellServices {
public:
    TQtShellServices();
    ~TQtShellServices() override;

    int MessageBox(QWidget* parent, const QString& text, const QString& caption, TBoxButtons buttons,
                   TBoxIcon icon) override;
    void ListBox(QWidget* parent, const QString& text, const QString& details, TBoxIcon icon) override;
    int RunDialog(QDialog* dialog) override;
    QString GetOpenFileName(QWidget* parent, const QString& caption, const QString& fileName,
                            const QString& filter) override;
    QString GetSaveFileName(QWidget* parent, const QString& caption, const QString& fileName,
                            const QString& filter) override;
    QString GetDirectory(QWidget* parent, const QString& caption, const QString& start) override;
    void OpenUrl(const QUrl& url) override;
    bool StartProgram(const QString& program, const QStringList& arguments) override;
    void Beep() override;
    void PlaySound(const QString& file) override;
    void StopSound() override;
    QDateTime Now() override;
    TUiTimer* NewTimer(QObject* owner) override;

private:
    struct TSound;
    struct TTone;
    TSound* m_Sound = nullptr;
    TTone* m_Tone = nullptr;
};
