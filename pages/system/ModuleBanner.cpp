/*
 * Draws a device banner: the target's IP and MAC with a web link, a front-panel picture whose
 * jacks are coloured by link state, four status lamps, a redundancy mode group and a syslog
 * summary. A TBannerLayout row fixes the picture size, jack count and placement, and which
 * redundancy options exist; jacks 0 drops both the panel and the redundancy group. Notify, on page
 * entry or node removal, refreshes everything for the target and starts a 5-second timer. Each
 * tick repeats the status and syslog refresh and asks the device for its redundancy mode, whose
 * reply comes back through Notify. Jacks and lamps are recoloured by flood fill rather than
 * redrawn.
 */
#include "pages/system/ModuleBanner.h"

#include "app/api/StringTable.h"
#include "app/api/SyslogServer.h"
#include "pages/common/AddressText.h"
#include "pages/system/ModuleBanners.h"

#include "platform/qt/Bitmaps.h"

#include "protocol/VeskCommands.h"
#include "protocol/VeskProperty.h"
#include "protocol/features/VeskRedundancyMode.h"
#include "app/api/StatusServer.h"

#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QLocale>
#include <QPainter>
#include <QUrl>

#include <deque>

namespace Pages {

//                                  class                  jacks rows  w    h  x0 left lower  FR    HW
const TBannerLayout kBannerKelvoA = {"TModuleBannerKelvoA", 5, 1, 169, 31, 2, 2, 0, true, false};
// This is the one layout with hardware set, so only it gets the Hardware Mode check box.
// fastRecovery adds the Fast Recovery radio on the one-row layouts A and D.
const TBannerLayout kBannerKelvoD = {"TModuleBannerKelvoD", 4, 1, 135, 31, 2, 2, 0, true, true};
// Two-row layouts put odd ports in the upper row and even ports in the lower. With lowerTop 35,
// the 27-pixel mirrored lower shapes end at row 62, inside the 64-pixel picture.
const TBannerLayout kBannerKelvoB = {"TModuleBannerKelvoB", 6, 2, 107, 64, 5, 5, 35, false, false};
const TBannerLayout kBannerKelvoC = {"TModuleBannerKelvoC", 8, 2, 141, 64, 5, 5, 35, false, false};
const TBannerLayout kBanner10port = {"TModuleBanner10port", 10, 2, 169, 62, 5, 2, 33, false, false};
// All zeros: jacks 0 makes the constructor skip the panel and the redundancy group, leaving the
// address, lamps and syslog parts.
const TBannerLayout kBannerGeneral = {"TModuleBannerGeneral", 0, 0, 0, 0, 0, 0, 0, false, false};

namespace {

// Panel background. DrawLed reads it back from pixel (0,0) as the fill's border colour, which
// works because every jack shape starts at least 2 pixels in.
const QColor kBackground(213, 223, 199);
// Jacks are 29 pixels wide on a 34-pixel pitch, leaving a 5-pixel background gap. Neighbouring
// jacks therefore never touch, and one fill colours exactly one jack.
constexpr int kJackWidth = 29;
constexpr int kJackHeight = 27;
constexpr int kLatchHeight = 6;
constexpr int kLampSize = 16;

// A jack: its body the full width, its latch narrower at the top (upper
// row) or at the bottom (lower row, mirrored).
void DrawJack(QPainter& p, int left, int top, bool mirrored)
{
    // Example, an upper jack at top 2: latch rows 2 to 7, body rows 8 to 28. A mirrored jack at
    // top 35: body rows 35 to 55, latch rows 56 to 61. The latch sits 7 pixels in and is 15 wide.
    const int bodyTop = mirrored ? top : top + kLatchHeight;
    const int latchTop = mirrored ? top + kJackHeight - kLatchHeight : top;
    p.fillRect(left, bodyTop, kJackWidth, kJackHeight - kLatchHeight, Qt::black);
    p.fillRect(left + 7, latchTop, kJackWidth - 14, kLatchHeight, Qt::black);
}

// The banner area is about 130 pixels high: groups keep tight rows.
void Compact(QLayout* layout)
{
    layout->setContentsMargins(6, 2, 6, 2);
    layout->setSpacing(1);
}

} // namespace

QColor JackColour(int state)
{
    // Black for a port without link, green with link, grey for kJackNone and any other value.
    switch (state) {
    case kJackDown:
        return QColor(0, 0, 0);
    case kJackUp:
        return QColor(0, 255, 0);
    default:
        return QColor(192, 192, 192);
    }
}

QColor LampColour(int state)
{
    // Green for OK, red for error, grey for kLampUnknown and any other value.
    switch (state) {
    case kLampOk:
        return QColor(0, 128, 0);
    case kLampError:
        return QColor(255, 0, 0);
    default:
        return QColor(192, 192, 192);
    }
}

void BorderFill(QImage& image, QPoint from, QColor border, QColor fill)
{
    // Breadth-first fill. A pixel is painted when it lies in the image, is unvisited and is not
    // the border colour; then its four neighbours are queued. A seed outside the image does
    // nothing.
    if (!image.rect().contains(from))
        return;
    // On Format_RGB32 images pixel() returns opaque 0xffRRGGBB values, as QColor::rgb() does, so
    // the comparison with stop is exact.
    const QRgb stop = border.rgb();
    const QRgb paint = fill.rgb();
    // seen stops painted pixels from being queued again forever, since they are not the border
    // colour. Example: a 16x16 white lamp with black as border is filled across all 256 pixels.
    std::vector<bool> seen(static_cast<std::size_t>(image.width() * image.height()), false);
    std::deque<QPoint> todo{from};
    while (!todo.empty()) {
        const QPoint pt = todo.front();
        todo.pop_front();
        if (!image.rect().contains(pt))
            continue;
        const auto index = static_cast<std::size_t>(pt.y() * image.width() + pt.x());
        if (seen[index] || image.pixel(pt) == stop)
            continue;
        seen[index] = true;
        image.setPixel(pt, paint);
        todo.insert(todo.end(), {pt + QPoint(1, 0), pt - QPoint(1, 0), pt + QPoint(0, 1), pt - QPoint(0, 1)});
    }
}

// Builds every widget once. The panel and redundancy group exist only when jacks > 0, and the
// Hardware box and Fast Recovery radio only when their flags are set. Members not built stay null,
// and later methods test them.
TModuleBanner::TModuleBanner(const TPageContext& context, const TBannerLayout& layout)
    : TPage(context, layout.className, "Link State"), m_Layout(layout)
{
    m_Icon = NewButton("m_Icon", QString(), nullptr);
    m_Icon->setIcon(LoadBitmap("RC_BITMAP_32X32_INTERNET"));
    m_Icon->setIconSize(QSize(32, 32));
    m_Icon->setFlat(true);
    m_Icon->setCursor(Qt::PointingHandCursor);
    m_Icon->setToolTip("Open web");
    m_IpAddr = NewLabel("m_IpAddr", "(Not Available)", nullptr);
    m_MacAddr = NewLabel("m_MacAddr", QString(), nullptr);

    auto* layoutBox = new QHBoxLayout(this);
    layoutBox->setContentsMargins(4, 4, 4, 4);
    auto* device = new QGridLayout;
    device->addWidget(m_Icon, 0, 0, 2, 1);
    device->addWidget(m_IpAddr, 0, 1);
    device->addWidget(m_MacAddr, 1, 1);
    layoutBox->addLayout(device);

    if (layout.jacks > 0) {
        auto* panel = new QWidget(this);
        m_LinkImage = NewLabel("m_LinkImage", QString(), nullptr, panel);
        const int labelHeight = 14;
        // The picture sits below a 14-pixel strip for upper-row port numbers, and the panel adds a
        // second strip under it for the lower row.
        const int top = labelHeight;
        m_LinkImage->move(0, top);
        m_LinkImage->resize(layout.width, layout.height);
        for (int port = 1; port <= layout.jacks; ++port) {
            const QString name = QString("m_PortLabel%1").arg(port);
            auto* label = NewLabel(name.toLatin1().constData(), QString::number(port), nullptr, panel);
            const bool lower = layout.rows == 2 && port % 2 == 0;
            const QPoint at = JackPoint(port);
            // Numbers sit 8 pixels right of the jack point, above the picture for upper-row ports
            // and below it for lower-row ports. Example, KelvoB port 4: column 1, so x = 34 + 5 +
            // 8 = 47 and y = 14 + 64 = 78.
            label->move(at.x() + 8, lower ? top + layout.height : 0);
        }
        panel->setFixedSize(layout.width, layout.height + 2 * labelHeight);
        device->addWidget(panel, 2, 0, 1, 2);
        // Needs m_LinkImage already placed. Every jack starts black until DrawLeds recolours it.
        DrawPanel();
    }

    auto* status = new QGroupBox("Status", this);
    status->setObjectName("m_Status");
    auto* statusGrid = new QGridLayout(status);
    Compact(statusGrid);
    const char* lampNames[] = {"m_StatusOnline", "m_StatusQuery", "m_StatusIp", "m_StatusFault"};
    const char* lampTexts[] = {"Online/Offline", "Query Failure", "IP different", "Device Fault"};
    // m_Blank must exist before the loop because DrawStatusLed copies it into each lamp on first
    // use. Each lamp's label is created just before its first draw, since DrawStatusLed paints
    // into it.
    m_Blank = QImage(kLampSize, kLampSize, QImage::Format_RGB32);
    m_Blank.fill(Qt::white);
    for (int i = 0; i < 4; ++i) {
        m_LampLabels[static_cast<std::size_t>(i)] = NewLabel(lampNames[i], QString(), nullptr, status);
        statusGrid->addWidget(m_LampLabels[static_cast<std::size_t>(i)], i, 0);
        const QString textName = QString("m_StatusLabel%1").arg(i + 1);
        statusGrid->addWidget(NewLabel(textName.toLatin1().constData(), lampTexts[i], nullptr, status), i, 1);
        DrawStatusLed(i, kLampUnknown);
    }
    statusGrid->addWidget(NewLabel("m_StatusLabel5", "* Red as Error", nullptr, status), 4, 0, 1, 2);
    layoutBox->addWidget(status);

    auto* syslog = new QGroupBox("Syslog", this);
    syslog->setObjectName("m_Syslog");
    auto* syslogGrid = new QGridLayout(syslog);
    Compact(syslogGrid);
    m_LogNum = NewLabel("m_LogNum", "0", nullptr, syslog);
    m_LogUnread = NewLabel("m_LogUnread", "0", nullptr, syslog);
    m_LogLDate = NewLabel("m_LogLDate", QString(), nullptr, syslog);
    m_LogLTime = NewLabel("m_LogLTime", QString(), nullptr, syslog);
    m_OpenLog = NewButton("m_OpenLog", QString(), "RC_BITMAP_16X16_EDIT", syslog);
    syslogGrid->addWidget(NewLabel("m_LogLabel1", "&Num:", m_OpenLog, syslog), 0, 0);
    syslogGrid->addWidget(m_LogNum, 0, 1);
    syslogGrid->addWidget(NewLabel("m_LogLabel2", "&Unread:", m_OpenLog, syslog), 1, 0);
    syslogGrid->addWidget(m_LogUnread, 1, 1);
    syslogGrid->addWidget(NewLabel("m_LogLabel3", "&Last:", m_OpenLog, syslog), 2, 0);
    syslogGrid->addWidget(m_LogLDate, 2, 1);
    syslogGrid->addWidget(m_LogLTime, 3, 1);
    syslogGrid->addWidget(m_OpenLog, 0, 2);
    layoutBox->addWidget(syslog);

    if (layout.jacks > 0) {
        auto* redundancy = new QGroupBox("Redundancy", this);
        redundancy->setObjectName("m_Redundancy");
        // Display only: ShowRedundancyMode sets the checks from the device's reply.
        redundancy->setEnabled(false);
        auto* box = new QVBoxLayout(redundancy);
        Compact(box);
        if (layout.hardware) {
            m_Hardware = NewCheck("m_Hardware", "&Hardware Mode", redundancy);
            box->addWidget(m_Hardware);
        }
        m_Kelvoloop = NewRadio("m_Kelvoloop", LoadStr(300), redundancy);
        box->addWidget(m_Kelvoloop);
        if (layout.fastRecovery) {
            m_FRecovery = NewRadio("m_FRecovery", "&Fast Recovery", redundancy);
            box->addWidget(m_FRecovery);
        }
        m_RSTP = NewRadio("m_RSTP", "&RSTP", redundancy);
        box->addWidget(m_RSTP);
        // Auto-exclusive radios can't all be unchecked, so exclusivity is turned off to let
        // ShowRedundancyMode leave none checked when the mode is unknown.
        for (QRadioButton* r : {m_Kelvoloop, m_FRecovery, m_RSTP})
            if (r)
                r->setAutoExclusive(false);
        layoutBox->addWidget(redundancy);
    }
    layoutBox->addStretch(1);

    // Without shell services there is no timer, and every later use tests m_Timer.
    if (TShellServices* services = Services()) {
        m_Timer = services->NewTimer(this);
        // Stays off until Notify finds a target device.
        m_Timer->SetInterval(5000);
        m_Timer->SetEnabled(false);
        m_Timer->onTimer = [this] { EventOnTimerTimer(); };
    }
    connect(m_Icon, &QPushButton::clicked, this, [this] { EventOnIconClick(); });
    connect(m_OpenLog, &QPushButton::clicked, this, [this] { EventOnOpenLogClick(); });
    // ShowSyslogSummary enables it once the target has messages.
    m_OpenLog->setEnabled(false);
}

TModuleBanner::~TModuleBanner()
{
    // The timer came from the shell services, so it is handed back through Release.
    if (m_Timer)
        m_Timer->Release();
}

QPoint TModuleBanner::JackPoint(int port) const
{
    // One row: port p sits at x = 34(p-1) + xOffset, y 16, so KelvoA port 3 is (70, 16). Two rows:
    // odd ports at y 16 and even ports at y 48 share a column, so KelvoC ports 5 and 6 both have x
    // = 68 + 5 = 73. Each point lies inside its jack's body, where DrawLed's fill starts.
    if (m_Layout.rows == 1)
        return {34 * (port - 1) + m_Layout.xOffset, 16};
    const int column = (port - 1) / 2;
    const int row = (port - 1) % 2;
    return {34 * column + m_Layout.xOffset, 32 * row + 16};
}

void TModuleBanner::DrawPanel()
{
    // Rebuilt from scratch: the background, then every jack in the same column grid as JackPoint,
    // with shapeLeft as its left edge and the lower row mirrored.
    m_Picture = QImage(m_Layout.width, m_Layout.height, QImage::Format_RGB32);
    m_Picture.fill(kBackground);
    QPainter p(&m_Picture);
    for (int port = 1; port <= m_Layout.jacks; ++port) {
        const bool lower = m_Layout.rows == 2 && port % 2 == 0;
        const int column = m_Layout.rows == 2 ? (port - 1) / 2 : port - 1;
        DrawJack(p, 34 * column + m_Layout.shapeLeft, lower ? m_Layout.lowerTop : 2, lower);
    }
    p.end();
    m_LinkImage->setPixmap(QPixmap::fromImage(m_Picture));
}

void TModuleBanner::DrawLed(int index, int state)
{
    // The border is the background colour, so the fill recolours the whole jack shape whatever
    // colour it had before.
    BorderFill(m_Picture, JackPoint(index + 1), m_Picture.pixelColor(0, 0), JackColour(state));
}

void TModuleBanner::DrawLeds(Vesk::u32 links, int ports)
{
    // Layouts without a panel have no picture to paint.
    if (!m_LinkImage)
        return;
    // Jacks beyond the device's port count go grey, and bit i of links is port i+1. Example: links
    // 0b0101, 4 ports, 5 jacks gives ports 1 and 3 green, 2 and 4 black, and 5 grey.
    const int drawn = std::min(ports, m_Layout.jacks);
    for (int i = 0; i < m_Layout.jacks; ++i)
        DrawLed(i, i >= drawn ? kJackNone : ((links >> i) & 1u) ? kJackUp : kJackDown);
    m_LinkImage->setPixmap(QPixmap::fromImage(m_Picture));
}

void TModuleBanner::DrawStatusLed(int lamp, int state)
{
    QImage& image = m_Lamps[static_cast<std::size_t>(lamp)];
    // The first use copies the white blank; later calls refill the lamp's own image.
    if (image.isNull())
        image = m_Blank;
    BorderFill(image, QPoint(0, 0), Qt::black, LampColour(state));
    m_LampLabels[static_cast<std::size_t>(lamp)]->setPixmap(QPixmap::fromImage(image));
}

void TModuleBanner::ShowStatusLeds(Vesk::TDevice* device)
{
    // No target: all four lamps and every jack go grey.
    if (!device) {
        for (int lamp = 0; lamp < 4; ++lamp)
            DrawStatusLed(lamp, kLampUnknown);
        DrawLeds(0, 0);
        return;
    }
    Vesk::u32 word = 0;
    // Without a status server, word stays 0 and the first three lamps show OK.
    if (Status::TStatusServer* status = Shell().GetStatusServer())
        word = status->GetDeviceStatus(device);
    auto lamp = [](bool error) { return error ? kLampError : kLampOk; };
    DrawStatusLed(0, lamp(word & Status::kStatusOffline));
    DrawStatusLed(1, lamp(word & Status::kStatusQueryFailed));
    DrawStatusLed(2, lamp(word & Status::kStatusIpDifferent));
    const auto* ping = Vesk::PeekProperty<Vesk::TPropertyVeskPing2>(device);
    // Lamp 3 and the jacks need a valid ping property. value1 or value2 nonzero marks a fault, and
    // value3 carries the link bits.
    if (ping && ping->valid) {
        DrawStatusLed(3, lamp(ping->value1 != 0 || ping->value2 != 0));
        DrawLeds(ping->value3, device->GetPortNum());
    } else {
        DrawStatusLed(3, kLampUnknown);
        DrawLeds(0, 0);
    }
}

void TModuleBanner::ShowRedundancyMode(Vesk::TDevice* device, bool haveData)
{
    // Only layouts with a panel have the redundancy group.
    if (!m_Kelvoloop)
        return;
    const auto* mode = device ? Vesk::PeekProperty<Vesk::TPropertyRedundancy>(device) : nullptr;
    const bool valid = haveData && mode && mode->valid;
    QRadioButton* chosen = nullptr;
    if (valid) {
        // Code 1 selects Kelvoloop, 2 RSTP and 3 Fast Recovery. Code 3 on a layout without that
        // radio, or any other code, leaves every radio clear.
        chosen = mode->mode == 1 ? m_Kelvoloop : mode->mode == 2 ? m_RSTP : mode->mode == 3 ? m_FRecovery : nullptr;
    }
    for (QRadioButton* r : {m_Kelvoloop, m_FRecovery, m_RSTP})
        if (r)
            r->setChecked(r == chosen);
    if (m_Hardware)
        m_Hardware->setChecked(valid && mode->hardwareMode);
}

void TModuleBanner::ShowSyslogSummary(Vesk::TDevice* device)
{
    int count = 0, unread = 0;
    const Syslog::TSyslogListNode* newest = nullptr;
    Syslog::TSyslogList messages;
    // No device or no syslog server leaves both counts at 0, clears the date and time, and
    // disables the log button.
    if (Syslog::TSyslogServer* syslog = device ? Shell().GetSyslogServer() : nullptr) {
        syslog->GetMessages(device->GetIp(), messages, false);
        for (const auto& m : messages) {
            ++count;
            unread += m.read ? 0 : 1;
            // newest points into messages, so it is used only within this call while messages
            // lives.
            if (!newest || m.receivedTime > newest->receivedTime)
                newest = &m;
        }
    }
    m_LogNum->setText(QString::number(count));
    m_LogUnread->setText(QString::number(unread));
    if (newest) {
        const QDateTime at = Syslog::FromDayNumber(newest->receivedTime);
        m_LogLDate->setText(QLocale::system().toString(at.date(), QLocale::ShortFormat));
        m_LogLTime->setText(at.time().toString("hh:mm:ss"));
    } else {
        m_LogLDate->clear();
        m_LogLTime->clear();
    }
    m_OpenLog->setEnabled(count != 0);
}

void TModuleBanner::Notify(Vesk::TDevice* device, Vesk::u16 code, Vesk::u16)
{
    // The redundancy reply is shown only when it belongs to the target device, and it never falls
    // through to the full refresh.
    if (code == Vesk::TPropertyRedundancy::kGetCode && m_Kelvoloop) {
        if (IsTargetDevice(device))
            ShowRedundancyMode(device, true);
        return;
    }
    // Only page entry and node removal trigger the full refresh and the timer restart.
    if (code != kPageEntered && code != kPageNodeRemoved)
        return;
    show();
    Vesk::TDevice* target = TargetDevice();
    m_IpAddr->setText(target ? Pages::DottedIp(target->GetIp()) : "(Not Available)");
    m_MacAddr->setText(target ? QString::fromStdString(target->GetMac().ToString()) : QString());
    ShowStatusLeds(target);
    ShowSyslogSummary(target);
    ShowRedundancyMode(target, target != nullptr);
    // One tick runs at once, so the redundancy read starts without waiting the first 5 seconds.
    EventOnTimerTimer();
    if (m_Timer)
        m_Timer->SetEnabled(target != nullptr);
}

bool TModuleBanner::Deactivate(bool)
{
    hide();
    if (m_Timer)
        m_Timer->SetEnabled(false);
    // Always allows leaving. The page stays hidden with the timer off until the next Notify.
    return true;
}

void TModuleBanner::EventOnTimerTimer()
{
    Vesk::TDevice* target = TargetDevice();
    ShowStatusLeds(target);
    ShowSyslogSummary(target);
    if (!target) {
        ShowRedundancyMode(nullptr, false);
        return;
    }
    // The reply arrives through Notify with TPropertyRedundancy::kGetCode.
    if (m_Kelvoloop)
        Vesk::TSession::Start(std::make_unique<Vesk::TSessionRedundancyGet>(), target, nullptr);
}

void TModuleBanner::EventOnIconClick()
{
    Vesk::TDevice* target = TargetDevice();
    if (TShellServices* services = Services(); services && target)
        services->OpenUrl(QUrl(QString("http://%1").arg(Pages::DottedIp(target->GetIp()))));
}

void TModuleBanner::EventOnOpenLogClick()
{
    Syslog::TSyslogServer* syslog = Shell().GetSyslogServer();
    Vesk::TDevice* target = TargetDevice();
    if (!syslog || !target)
        return;
    Syslog::TSyslogList messages;
    // Fetches the target's messages afresh rather than reusing the summary's list, and passes them
    // with the dotted IP to the viewer, if one is set.
    syslog->GetMessages(target->GetIp(), messages, true);
    if (const auto& viewer = Syslog::GetSyslogViewer())
        viewer(Pages::DottedIp(target->GetIp()), messages);
}

} // namespace Pages
