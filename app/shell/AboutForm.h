// The about box: logo, program title and version, and an optional link.
#pragma once

#include <QDialog>

class QLabel;
class TShellServices;

class TAboutForm final : public QDialog {
    Q_OBJECT
public:
    TAboutForm(QWidget* parent, TShellServices* services);
    void EventOnUrlClick();

    // "Version %d.%d.%d (build %d)", or "(No Version Info)" for an empty text.
    static QString VersionText(const QString& version);

private:
    QLabel* m_Logo;
    QLabel* m_ProductName;
    QLabel* m_Version;
    QLabel* m_Url;

    bool eventFilter(QObject* watched, QEvent* event) override;
    TShellServices* m_Services;
};
