// The front-panel pages shown above the page area: the target device's
// address, its ports' link states drawn on a picture of its front panel, four
// status lamps, its redundancy mode and a summary of its syslog messages.
// The layouts differ only in their table row (ModuleBanners.h).
#pragma once

#include "pages/common/Page.h"

#include "platform/qt/UiTimer.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace Pages {

struct TBannerLayout {
    const char* className;
    int jacks;      // 0: no panel and no redundancy group
    int rows;       // 1 or 2
    int width;      // picture size
    int height;
    int xOffset;    // jack point x = 34 column + xOffset
    int shapeLeft;  // shape's left edge = 34 column + shapeLeft
    int lowerTop;   // top of the lower row's shapes
    bool fastRecovery;
    bool hardware;
};

// Jack and lamp states.
enum : int { kLampUnknown = 0, kLampOk = 1, kLampError = 2 };
enum : int { kJackNone = 0, kJackDown = 1, kJackUp = 2 };

QColor JackColour(int state);
QColor LampColour(int state);
// Fills the region around `from` bounded by pixels of `border` (a border fill).
void BorderFill(QImage& image, QPoint from, QColor border, QColor fill);

class TModuleBanner : public TPage {
public:
    TModuleBanner(const TPageContext& context, const TBannerLayout& layout);
    ~TModuleBanner() override;

    void Notify(Vesk::TDevice* device, Vesk::u16 code, Vesk::u16 status) override;
    bool Deactivate(bool force) override;
    int Refresh(bool) override { return 0; }

    void EventOnTimerTimer();
    void EventOnIconClick();
    void EventOnOpenLogClick();

    // The jack point of a 1-based port.
    QPoint JackPoint(int port) const;
    const QImage& LinkImage() const { return m_Picture; }
    // 0 online, 1 query, 2 ip, 3 fault.
    const QImage& LampImage(int lamp) const { return m_Lamps[static_cast<std::size_t>(lamp)]; }
    const TBannerLayout& Layout() const { return m_Layout; }
    bool TimerOn() const { return m_Timer && m_Timer->IsRunning(); }

protected:
    void Fill(Vesk::TDevice*) override {}

private:
    void DrawPanel();
    void DrawLed(int index, int state);
    void DrawLeds(Vesk::u32 links, int ports);
    void DrawStatusLed(int lamp, int state);
    void ShowStatusLeds(Vesk::TDevice* device);
    void ShowRedundancyMode(Vesk::TDevice* device, bool haveData);
    void ShowSyslogSummary(Vesk::TDevice* device);

    TBannerLayout m_Layout;
    QImage m_Picture;
    QImage m_Blank;
    std::array<QImage, 4> m_Lamps;
    std::array<QLabel*, 4> m_LampLabels{};
    QPushButton* m_Icon;
    QLabel* m_IpAddr;
    QLabel* m_MacAddr;
    QLabel* m_LinkImage = nullptr;
    QRadioButton* m_Kelvoloop = nullptr;
    QRadioButton* m_RSTP = nullptr;
    QRadioButton* m_FRecovery = nullptr;
    QCheckBox* m_Hardware = nullptr;
    QLabel* m_LogNum;
    QLabel* m_LogUnread;
    QLabel* m_LogLDate;
    QLabel* m_LogLTime;
    QPushButton* m_OpenLog;
    TUiTimer* m_Timer = nullptr;
};

} // namespace Pages
