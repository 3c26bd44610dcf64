/*
 * Writes the TFTP target as a 38-byte request and follows the switch's progress replies for
 * backup, restore and upgrade. All three share one template, which is instantiated here for the
 * three command codes. Names are checked before they enter the fixed 32-byte file field.
 */
#include "protocol/features/VeskBasicsTftp.h"

namespace Vesk {

namespace {
// A 4-byte server, a 2-byte port and the 32-byte file field make 38 bytes.
constexpr auto kTftpRequest = Wire::Layout<TTftpTarget>(
    Wire::Be32(&TTftpTarget::server), Wire::Be16(&TTftpTarget::port), Wire::Bytes(&TTftpTarget::file));
static_assert(kTftpRequest.Size() == 38);
} // namespace

bool TftpFileNameFits(std::string_view name)
{
    // A 32-byte name fits and leaves no terminator in the field; an empty name fits as well.
    return name.size() <= kTftpFileNameWidth && name.find('\0') == std::string_view::npos;
}

bool SetTftpFileName(TTftpTarget& target, std::string_view name)
{
    if (!TftpFileNameFits(name))
        return false;
    // Zeroes the whole field first, so a name shorter than the previous one leaves none of its
    // tail behind.
    std::memset(target.file, 0, kTftpFileNameWidth);
    std::memcpy(target.file, name.data(), name.size());
    return true;
}

template <u16 N, TCommandName Name>
void TSessionBasicsUpgradeTftpBase<N, Name>::Write(const TTftpTarget& target, TPayloadWriter& writer) const
{
    kTftpRequest.Write(target, writer);
}

template <u16 N, TCommandName Name>
int TSessionBasicsUpgradeTftpBase<N, Name>::OnResponse(TDevice* device, const TVeskHeader& header,
                                                       const u8* payload)
{
    // The state is read even when the status is an error, so the failure report carries it too.
    u32 state = GetBE32(payload);
    if (header.status != kStatusOk) {
        this->ReportResult(device, header.status, &state);
        return 0;
    }
    if (state == kTftpStarted || state == kTftpRunning) {
        // The switch reports progress of its own accord: each report gives
        // it another full interval.
        this->ReportResult(device, kStatusOk, &state);
        this->RestartTimer();
        // Returning 1 keeps the session open for the next report; returning 0 ends it.
        return 1;
    }
    // Every state other than started, running or done, such as 3, is reported as kTftpFailed.
    if (state != kTftpDone)
        state = kTftpFailed;
    this->ReportResult(device, kStatusOk, &state);
    return 0;
}

// These explicit instantiations match the extern declarations, so the member definitions here are
// compiled once for the three commands.
template class TSessionBasicsUpgradeTftpBase<0x0109, "TftpBackup">;
template class TSessionBasicsUpgradeTftpBase<0x010A, "TftpRestore">;
template class TSessionBasicsUpgradeTftpBase<0x010B, "TftpUpd">;

} // namespace Vesk
