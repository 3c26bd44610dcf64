/*
 * Announces the file's size, cut to 32 bits (0 for a missing file), to each listed device whose
 * model needs it. Rows without a device are skipped, and session start results are not checked.
 */
#include "pages/system/UploadPage.h"

namespace Pages {

void SendFileLength(const TOutcomeList& list, const QString& file, Vesk::TWizard* callback)
{
    const Vesk::u32 length = static_cast<Vesk::u32>(QFileInfo(file).size());
    for (int row = list.Rows() - 1; row >= 0; --row) {
        Vesk::TDevice* device = list.DeviceOf(row);
        if (!device || !Vesk::NeedsFileLength(*device))
            continue;
        auto session = std::make_unique<Vesk::TSessionFileLenSet>();
        session->SetData(length);
        Vesk::TSession::Start(std::move(session), device, callback);
    }
}

} // namespace Pages
