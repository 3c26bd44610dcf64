// "TftpBackup", "TftpRestore" and "TftpUpd": the switch itself exchanges a
// file with a TFTP server; the program names the server, port and file and
// follows the switch's progress replies.
#pragma once

#include "VeskSession.h"

#include <string_view>

namespace Vesk {

inline constexpr u16 kTftpPort = 69;
inline constexpr std::size_t kTftpFileNameWidth = 32;

struct TTftpTarget {
    u32 server = 0; // host order
    u16 port = kTftpPort;
    char file[kTftpFileNameWidth] = {}; // NUL-padded; 32 bytes fill it with no NUL
};

// Fills the file field; false (field unchanged) for a name that does not
// fit, so a long name is never cut into another server file's name.
bool SetTftpFileName(TTftpTarget& target, std::string_view name);

// The transfer states of the reply, in host order; every failure state is
// reported as kTftpFailed.
enum : u32 {
    kTftpStarted = 0,
    kTftpRunning = 1,
    kTftpDone = 2,
    kTftpFailed = 4,
};

template <u16 N>
class TSessionBasicsUpgradeTftpBase : public TSessionGeneral<N, 38, 4> {
public:
    void SetData(const TTftpTarget& target) { m_Target = target; }
    const TTftpTarget& GetData() const { return m_Target; }

    bool BuildPayload(TDevice* device, u8* payload) override;
    // Reports with `extra` pointing to the state (a u32 in host order).
    int OnResponse(TDevice* device, const TVeskHeader& header, const u8* payload) override;

private:
    TTftpTarget m_Target;
};

extern template class TSessionBasicsUpgradeTftpBase<0x0109>;
extern template class TSessionBasicsUpgradeTftpBase<0x010A>;
extern template class TSessionBasicsUpgradeTftpBase<0x010B>;

class TSessionBasicsBackupTftp final : public TSessionBasicsUpgradeTftpBase<0x0109> {
public:
    const char* GetName() const override { return "TftpBackup"; }
};

class TSessionBasicsRestoreTftp final : public TSessionBasicsUpgradeTftpBase<0x010A> {
public:
    const char* GetName() const override { return "TftpRestore"; }
};

class TSessionBasicsUpgradeTftp final : public TSessionBasicsUpgradeTftpBase<0x010B> {
public:
    const char* GetName() const override { return "TftpUpd"; }
};

} // namespace Vesk
