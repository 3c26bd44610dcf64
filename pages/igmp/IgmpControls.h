// The controls both IGMP snooping settings pages start with.
#pragma once

#include "pages/common/Page.h"

class QComboBox;
class QGridLayout;
class QLabel;

namespace Pages {

// The query mode items, one per value from 0.
inline constexpr int kQueryModes = 3;

struct TIgmpControls {
    QLabel* snoopingLabel;
    QComboBox* snooping; // "Disable", "Enable"
    QLabel* queryModeLabel;
    QComboBox* queryMode; // "Disable", "Enable", "Auto"
};

// Made on the page, in rows 0 and 1 of the grid, both at "Disable".
TIgmpControls MakeIgmpControls(QWidget& page, QGridLayout* grid);

} // namespace Pages
