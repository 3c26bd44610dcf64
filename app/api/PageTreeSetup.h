// What the page tree builder hands the pages that take settings from it, on
// every build of a page tree: the ring and RSTP pages' mutual lock-out and
// the system-event rows of the event settings page. A page that takes them
// implements TPageTreeSetup besides TModule.
#pragma once

#include "protocol/VeskTypes.h"

struct TPageTreeSettings {
    // The RSTP settings stay disabled while the device's ring is on.
    bool ringInterlock = true;
    // The ring settings are not filled while the device's RSTP is on.
    bool rstpInterlock = true;
    // The system-event rows listed (bit n: row n).
    Vesk::u8 eventRows = 0x0F;
};

class TPageTreeSetup {
public:
    virtual void OnTreeBuild(const TPageTreeSettings& settings) = 0;

protected:
    ~TPageTreeSetup() = default;
};
