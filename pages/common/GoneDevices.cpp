#include "pages/common/GoneDevices.h"

#include "pages/common/PageMessages.h"

namespace Pages {

int EndRowsOfGoneDevices(TOutcomeList& list)
{
    int ended = 0;
    for (int row = 0; row < list.Rows(); ++row) {
        const TRowState state = list.State(row);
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

} // namespace Pages
