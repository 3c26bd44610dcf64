// What the tour's write checks share: the pages whose buttons only act,
// pressing a page's write buttons as the operator does, and a fresh start
// for the ring changes' pacing.
#pragma once

#include "protocol/features/VeskRedundancyRing.h"
#include "tests/sim/SimNetwork.h"
#include "tests/sim/SimReadBack.h"

#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <set>
#include <string>

namespace WindowTest {

// Pages that only act (reboot, factory default, save, transfers, a new
// password): nothing they send is a value read back.
inline const std::set<std::string> kOnlyActs = {
    "TModuleBasicsReboot",  "TModuleBasicsDefault", "TModuleSave",           "TModuleBasicsBackup",
    "TModuleBasicsRestore", "TModuleBasicsUpgrade", "TModuleBasicsPassword",
};

// "A", "B" and 3 more: at most `most` texts, each cut to `width` characters.
inline std::string Quoted(const QStringList& texts, int most = 5, int width = 40)
{
    std::string out;
    for (int i = 0; i < texts.size() && i < most; ++i)
        out += (i ? ", \"" : "\"") + texts[i].left(width).toStdString() + "\"";
    if (texts.size() > most)
        out += " and " + std::to_string(texts.size() - most) + " more";
    return out;
}

// The change requests a switch received from the program so far.
inline std::size_t Writes(const VeskSim::TSimSwitch& sw)
{
    return VeskSim::WritesReceived(sw, VeskSim::TSimNetwork::kProgramIp).size();
}

// Clicks every enabled, visible write button of the page named in `names`;
// returns how many it clicked.
inline int PressWriteButtons(QWidget* page, const QStringList& names)
{
    int pressed = 0;
    for (auto* button : page->findChildren<QPushButton*>())
        if (names.contains(button->objectName()) && button->isEnabled() && button->isVisibleTo(page)) {
            QTest::mouseClick(button, Qt::LeftButton);
            ++pressed;
        }
    return pressed;
}

// Ring changes go out a second apart over the whole run: a check starts as
// a fresh run does (the first goes out at once, within the check) and
// leaves the next test the same.
struct TFreshRingPacing {
    TFreshRingPacing() { Vesk::ResetRingSetPacing(); }
    ~TFreshRingPacing() { Vesk::ResetRingSetPacing(); }
    TFreshRingPacing(const TFreshRingPacing&) = delete;
    TFreshRingPacing& operator=(const TFreshRingPacing&) = delete;
};

} // namespace WindowTest
