// "Backup": a switch's configuration copied into a local file over the
// protocol itself, in numbered 512-byte blocks that the program acknowledges.
#pragma once

#include "protocol/features/VeskBlockTransfer.h"
#include "protocol/VeskFile.h"

#include <optional>
#include <string>
#include <string_view>

namespace Vesk {

// What a backup report's `extra` points to: the reply's block field,
// rewritten to a progress code on success, and the block's data.
struct TBackupProgress {
    u16 block = 0;
    u8 data[kTransferBlockSize] = {};
};
inline constexpr u16 kBackupProgressBlock = 0; // a block arrived, the next is asked for
inline constexpr u16 kBackupProgressDone = 2;  // the last block was written: complete
inline constexpr u16 kBackupLastBlock = 0xFFFF;

// The name prefix may not lead out of the chosen folder: no '/' and no "..".
bool IsSafeBackupPrefix(std::string_view prefix);
// ".xml" for models of page-set type 2, ".bin" for the others.
const char* BackupFileExtension(const TDevice& device);
// "<prefix><dotted IP><extension>"; nothing for an unsafe prefix. Also the
// server-side name of a TFTP backup.
std::optional<std::string> MakeBackupBaseName(std::string_view prefix, const TDevice& device);
// "<folder>/<prefix><dotted IP><extension>"; nothing for an unsafe prefix.
std::optional<std::string> MakeBackupFileName(std::string_view folder, std::string_view prefix,
                                              const TDevice& device);

// The transfer writes into a temporary file beside the target and renames it
// into place only after the last block, so a failed or abandoned backup never
// leaves a partial file and never replaces an earlier good one.
class TSessionBasicsBackupBuildin final : public TBlockTransfer<TSessionGeneral<0x0101, 2, 2 + kTransferBlockSize>> {
public:
    TSessionBasicsBackupBuildin() = default;
    ~TSessionBasicsBackupBuildin() override;

    // Discards a file already open, then creates the temporary file for
    // `name`. Without it the session refuses to start.
    bool OpenFile(const std::string& name);
    const std::string& GetFileName() const { return m_FileName; }
    u16 GetExpectedBlock() const { return m_Expected; }

    const char* GetName() const override { return "Backup"; }
    bool BuildPayload(TDevice* device, u8* payload) override;
    int OnResponse(TDevice* device, const TVeskHeader& header, const u8* payload) override;

private:
    void Resend(const TDevice& device) override;
    void SendAcknowledgement(const TDevice& device);
    // Closes and removes the temporary file.
    void Discard();
    // Closes the temporary file and renames it into place.
    bool Finish();

    TFileWriter m_File;
    std::string m_FileName;
    std::string m_TempName;
    u16 m_Expected = 0;
};

} // namespace Vesk
