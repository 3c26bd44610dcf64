// How a page that follows its own sessions learns that a device is gone. A
// session whose device has left the device map (a Discovery deletes every
// device) never reports: its reply finds no device and its timeout reports
// nothing. The page host raises 0xFF03 for every removal of a device node,
// also of the selected one, so a busy page checks its rows' MACs then and
// ends the rows whose device the map no longer holds.
#pragma once

#include "pages/common/OutcomeList.h"

namespace Pages {

// Ends as failed ("Initialize Error") every row still waiting or writing
// flash whose device has left the device map. The number of rows ended.
int EndRowsOfGoneDevices(TOutcomeList& list);
// The number of rows in the state.
int CountRows(const TOutcomeList& list, TRowState state);

} // namespace Pages
