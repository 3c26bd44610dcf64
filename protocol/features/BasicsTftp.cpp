/*
 * Checks TFTP file names and implements the request and reply of the three TFTP sessions. The
 * 38-byte request holds the server as a big-endian word, the port as a 16-bit value and the
 * 32-byte file field, in that order. Each reply carries a 4-byte state.
 */
#include "BasicsTftp.h"

#include "VeskWire.h"

namespace Vesk {

bool SetTftpFileName(TTftpTarget& target, std::string_view name)
{
    // An embedded NUL would make the padded field read as a shorter name.
    if (name.size() > kTftpFileNameWidth || name.find('\0') != std::string_view::npos)
        return false;
    // Clearing first removes what is left of a longer earlier name.
    std::memset(target.file, 0, kTftpFileNameWidth);
    std::memcpy(target.file, name.data(), name.size());
    return true;
}

template <u16 N>
bool TSessionBasicsUpgradeTftpBase<N>::BuildPayload(TDevice*, u8* payload)
{
    TPayloadWriter w(payload, this->GetRequestLength());
    w.BE32(m_Target.server);
    w.BE16(m_Target.port);
    w.Bytes(reinterpret_cast<const u8*>(m_Target.file), kTftpFileNameWidth);
    return !w.Overrun();
}

template <u16 N>
int TSessionBasicsUpgradeTftpBase<N>::OnResponse(TDevice* device, const TVeskHeader& header, const u8* payload)
{
    // The state is read before the status check, so an error report carries it too.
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
        return 1;
    }
    // Any other state, for example 3, is reported as kTftpFailed.
    if (state != kTftpDone)
        state = kTftpFailed;
    this->ReportResult(device, kStatusOk, &state);
    return 0;
}

// The template bodies live only here, so the header's extern declarations depend on these three
// instantiations.
template class TSessionBasicsUpgradeTftpBase<0x0109>;
template class TSessionBasicsUpgradeTftpBase<0x010A>;
template class TSessionBasicsUpgradeTftpBase<0x010B>;

} // namespace Vesk
