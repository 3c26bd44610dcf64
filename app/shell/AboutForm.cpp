/*
 * Builds the about dialog from the application's name and version and string 0 of the string
 * table. A mouse release on the logo or the link label reaches eventFilter, which calls
 * EventOnUrlClick to open the link's text through the shell services.
 */
#include "app/shell/AboutForm.h"

#include "platform/qt/Bitmaps.h"
#include "platform/qt/ShellServices.h"
#include "app/api/StringTable.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

TAboutForm::TAboutForm(QWidget* parent, TShellServices* services) : QDialog(parent), m_Services(services)
{
    setObjectName("TAboutForm");
    setWindowTitle("About");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(8);
    // The dialog takes the layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_Logo = new QLabel(this);
    m_Logo->setObjectName("m_Logo");
    m_Logo->setPixmap(LoadBitmap("RC_BITMAP_BANNER_LOGO"));
    m_Logo->setCursor(Qt::PointingHandCursor);
    m_ProductName = new QLabel(QApplication::applicationName(), this);
    m_ProductName->setObjectName("m_ProductName");
    QFont font("Times New Roman");
    font.setPixelSize(24);
    font.setBold(true);
    font.setItalic(true);
    m_ProductName->setFont(font);
    m_Version = new QLabel(VersionText(QApplication::applicationVersion()), this);
    m_Version->setObjectName("m_Version");
    m_Url = new QLabel(LoadStr(0), this);
    m_Url->setObjectName("m_Url");
    m_Url->setCursor(Qt::PointingHandCursor);
    m_Url->setStyleSheet("color: blue; font-weight: bold; text-decoration: underline;");
    // With an empty string the link is hidden and disabled, and clicks then open nothing.
    m_Url->setVisible(!m_Url->text().isEmpty());
    m_Url->setEnabled(!m_Url->text().isEmpty());
    for (QLabel* label : {m_Logo, m_ProductName, m_Version, m_Url}) {
        layout->addWidget(label, 0, Qt::AlignHCenter);
    }
    m_Logo->installEventFilter(this);
    m_Url->installEventFilter(this);
}

QString TAboutForm::VersionText(const QString& version)
{
    const QStringList parts = version.split('.');
    if (version.isEmpty() || parts.size() < 3)
        return "(No Version Info)";
    const QString build = parts.size() > 3 ? parts[3] : QString("0");
    return QString("Version %1.%2.%3 (build %4)").arg(parts[0].toInt()).arg(parts[1].toInt()).arg(parts[2].toInt()).arg(build.toInt());
}

void TAboutForm::EventOnUrlClick()
{
    if (!m_Url->text().isEmpty())
        m_Services->OpenUrl(QUrl(m_Url->text()));
}

bool TAboutForm::eventFilter(QObject* watched, QEvent* event)
{
    // Acts on release, not press. The event is still passed to the base class, so the labels are
    // not stopped from seeing it.
    if (event->type() == QEvent::MouseButtonRelease && (watched == m_Logo || watched == m_Url))
        EventOnUrlClick();
    return QDialog::eventFilter(watched, event);
}
