// "TftpBackup", "TftpRestore" and "TftpUpd": the switch itself exchanges a
// file with a TFTP server; the program names the server, port and file and
// follows the switch's progress replies.
#pragma once

#include "protocol/features/VeskFeature.h"

#include <string_view>

namespace Vesk {

inline constexpr u16 kTftpPort = 69;
inline constexpr std::size_t kTftpFileNameWidth = 32;

struct TTftpTarget {
    u32 server = 0; // host order
    u16 port = kTftpPort;
    u8 file[kTftpFileNameWidth] = {}; // NUL-padded; 32 bytes fill it with no NUL
};

// Fills the file field; false (field unchanged) for a name that does not
// fit, so a long name is never cut into another server file's name.
// A name fits when it fills the field whole and holds no NUL: a cut name
// would fetch another file.
bool TftpFileNameFits(std::string_view name);
bool SetTftpFileName(TTftpTarget& target, std::string_view name);

// The transfer states of the reply, in host order; every failure state is
// reported as kTftpFailed.
enum : u32 {
    kTftpStarted = 0,
    kTftpRunning = 1,
    kTftpDone = 2,
    kTftpFailed = 4,
};

// The request is the 38-byte record; the replies are progress reports,
// each with `extra` pointing to the state (a u32 in host order).
template <u16 N, TCommandName Name>
class TSessionBasicsUpgradeTftpBase : public TRecordChange<N, 38, Name, TTftpTarget> {
protected:
    void Write(const TTftpTarget& target, TPayloadWriter& writer) const override;
    int OnResponse(TDevice* device, const TVeskHeader& header, const u8* payload) override;
};

class TSessionBasicsBackupTftp final : public TSessionBasicsUpgradeTftpBase<0x0109, "TftpBackup"> {};
class TSessionBasicsRestoreTftp final : public TSessionBasicsUpgradeTftpBase<0x010A, "TftpRestore"> {};
class TSessionBasicsUpgradeTftp final : public TSessionBasicsUpgradeTftpBase<0x010B, "TftpUpd"> {};

extern template class TSessionBasicsUpgradeTftpBase<0x0109, "TftpBackup">;
extern template class TSessionBasicsUpgradeTftpBase<0x010A, "TftpRestore">;
extern template class TSessionBasicsUpgradeTftpBase<0x010B, "TftpUpd">;

} // namespace Vesk
