/*
 * Sets up the restore page as a TUploadPage whose names, captions, icon, flags and numeric values
 * all come from the kRestore table.
 */
#include "pages/system/ModuleBasics_Restore.h"

namespace {

// Aggregate initialisation is positional, so these entries must stay in the order of
// TTransferSetup's fields.
const Pages::TTransferSetup kRestore = {
    "TModuleBasicsRestore", "Restore", "m_LocalFile", "&Open", "m_Label1", "m_Label2", "&File Name:",
    "m_RemoteFile", 32, true, "m_Restore", "&Restore", "RC_BITMAP_16X16_RESTORE", true, "Re&boot",
    0x0102, 0x010A,
};

} // namespace

TModuleBasicsRestore::TModuleBasicsRestore(const TPageContext& context)
    : TUploadPage(context, kRestore, "Select Configuration Image ...", "configuration")
{
}
