// How a page that follows its own sessions learns that a device is gone. A
// session whose device has left the device map (a Discovery deletes every
// device) never reports: its reply finds no device and its timeout reports
// nothing. The page host raises 0xFF03 for every removal of a device node,
// also of the selected one, so a busy page checks its rows' MACs then and
// ends the rows whose device the map no longer holds. A page with a run on
// hears of each deleted switch before that (TPage::FollowRun) and names
// what became of the switch's part of the run.
#pragma once

#include "pages/common/OutcomeList.h"

#include <QString>

namespace Pages {

// Ends as failed ("Initialize Error") every row still waiting or writing
// flash whose device has left the device map. The number of rows ended.
int EndRowsOfGoneDevices(TOutcomeList& list);
// The number of rows in the state.
int CountRows(const TOutcomeList& list, TRowState state);

// What became of a switch's part of a run that a Discovery cut, by the
// state its row was in: not started yet, started and not finished, or
// writing flash (empty: as not finished).
struct TCutTexts {
    QString unsent;
    QString unfinished;
    QString writingFlash;
};
// The cut of loading `what` ("firmware", "configuration") into switches:
// sent in blocks by the program, or fetched by the switch from a TFTP
// server (which the switch may go on with).
TCutTexts LoadCutTexts(const QString& what, bool tftp);
// The cut of a backup: into a local file (an unfinished one is never kept),
// or uploaded by the switch to a TFTP server.
TCutTexts BackupCutTexts(bool tftp);
// The cut of a save to flash.
TCutTexts SaveCutTexts();

// Ends as failed ("Initialize Error") the rows of the MAC that a run still
// waits on (not started, waiting or writing flash): what became of the
// switch's part, or empty when none was cut.
QString EndCutRows(TOutcomeList& list, const Vesk::TMacAddr& mac, const TCutTexts& texts);

} // namespace Pages
