/*
 * Ends the rows of an outcome list whose switch is gone, and chooses the text telling what became
 * of that switch's part of a run. EndRowsOfGoneDevices looks for rows whose device the map no
 * longer holds; EndCutRows ends the rows of one MAC by the state each was in, with wording from a
 * TCutTexts made by LoadCutTexts, BackupCutTexts or SaveCutTexts. Both write TRowState::Failed
 * with kRowNoDevice into the list.
 */
#include "pages/common/GoneDevices.h"

#include "pages/common/PageMessages.h"

namespace Pages {

int EndRowsOfGoneDevices(TOutcomeList& list)
{
    int ended = 0;
    for (int row = 0; row < list.Rows(); ++row) {
        const TRowState state = list.State(row);
        // Only waiting rows and rows writing flash are checked; rows in any other state keep
        // theirs even when the device is gone.
        if ((state == TRowState::Waiting || state == TRowState::WritingFlash) && !list.DeviceOf(row)) {
            list.SetState(row, TRowState::Failed, kRowNoDevice);
            ++ended;
        }
    }
    return ended;
}

int CountRows(const TOutcomeList& list, TRowState state)
{
    int count = 0;
    for (int row = 0; row < list.Rows(); ++row)
        if (list.State(row) == state)
            ++count;
    return count;
}

TCutTexts LoadCutTexts(const QString& what, bool tftp)
{
    TCutTexts texts;
    texts.unsent = QStringLiteral("removed by Discovery before its transfer started; nothing was sent");
    // By TFTP the switch fetches the file itself: only the program's
    // following of it ended.
    texts.unfinished =
        tftp ? QString("removed by Discovery before it finished; the switch may go on fetching the %1 from the TFTP "
                       "server")
                   .arg(what)
             : QString("removed by Discovery before it finished; the %1 was not fully sent").arg(what);
    // Only loads fill writingFlash; the backup and save texts leave it empty, so CutText falls
    // back to unfinished for them.
    texts.writingFlash =
        tftp ? QString("removed by Discovery while it wrote flash; the %1 may have been written").arg(what)
             : QString("removed by Discovery while it wrote flash; the %1 was sent whole and may "
                       "have been written")
                   .arg(what);
    return texts;
}

TCutTexts BackupCutTexts(bool tftp)
{
    TCutTexts texts;
    texts.unsent = QStringLiteral("removed by Discovery before its backup started; no backup was made");
    // A local backup goes into its file only once its last block is in.
    texts.unfinished = tftp ? QStringLiteral("removed by Discovery before it finished; the file on the TFTP server "
                                             "may be incomplete")
                            : QStringLiteral("removed by Discovery before it finished; the backup was incomplete "
                                             "and was not saved");
    return texts;
}

TCutTexts SaveCutTexts()
{
    TCutTexts texts;
    texts.unsent = QStringLiteral("removed by Discovery before it was sent; nothing was saved");
    texts.unfinished = QStringLiteral("removed by Discovery before it answered; the save may have been made");
    return texts;
}

namespace {

// Chooses the text by the row's state; an empty text marks a row the cut did not touch.
QString CutText(TRowState state, const TCutTexts& texts)
{
    switch (state) {
    case TRowState::NotStarted: return texts.unsent;
    case TRowState::Waiting: return texts.unfinished;
    case TRowState::WritingFlash: return texts.writingFlash.isEmpty() ? texts.unfinished : texts.writingFlash;
    default: return QString(); // ended before the switch was deleted
    }
}

} // namespace

QString EndCutRows(TOutcomeList& list, const Vesk::TMacAddr& mac, const TCutTexts& texts)
{
    QString what;
    for (int row = 0; row < list.Rows(); ++row) {
        if (!(list.MacOf(row) == mac))
            continue;
        const QString cut = CutText(list.State(row), texts);
        if (cut.isEmpty())
            continue;
        list.SetState(row, TRowState::Failed, kRowNoDevice);
        // Several rows of one MAC may be ended; the text of the first one is returned.
        if (what.isEmpty())
            what = cut;
    }
    return what;
}

} // namespace Pages
