/*
 * Builds the upgrade page as the same kind of upload page, fed by the kUpgrade table. It passes an
 * empty title where restore passes one, and the word "firmware".
 */
#include "pages/system/ModuleBasics_Upgrade.h"

namespace {

const Pages::TTransferSetup kUpgrade = {
    "TModuleBasicsUpgrade", "Upgrade", "m_LocalFile", "&Open", "m_ServerIpLabel", "m_RemoteFileLabel",
    "&File Name:", "m_RemoteFile", 32, true, "m_Upgrade", "&Upgrade", "RC_BITMAP_16X16_FIRMWARE", false, "&Reboot",
    0x0100, 0x010B,
};

} // namespace

TModuleBasicsUpgrade::TModuleBasicsUpgrade(const TPageContext& context)
    : TUploadPage(context, kUpgrade, QString(), "firmware")
{
}
