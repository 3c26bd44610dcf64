/*
 * Builds backup file names and runs the block transfer that fills them. OpenFile must succeed
 * first: it creates a uniquely named temporary file. BuildPayload then asks for block 0. Each
 * reply carries a block number and kTransferBlockSize bytes. A block that matches the expected
 * number is written and the next number is acknowledged. Block 0xFFFF is written last, then Finish
 * renames the file into place. Any failure goes through Discard, and so does the destructor, so an
 * abandoned session removes its partial file.
 */
#include "protocol/features/VeskBasicsBackup.h"

#include "protocol/VeskAddress.h"

namespace Vesk {

bool IsSafeBackupPrefix(std::string_view prefix)
{
    return prefix.find('/') == std::string_view::npos && prefix.find("..") == std::string_view::npos &&
           prefix.find('\0') == std::string_view::npos;
}

const char* BackupFileExtension(const TDevice& device) { return device.GetModelType() == 2 ? ".xml" : ".bin"; }

std::optional<std::string> MakeBackupBaseName(std::string_view prefix, const TDevice& device)
{
    // Only the prefix is checked; the folder in MakeBackupFileName is used as given.
    if (!IsSafeBackupPrefix(prefix))
        return std::nullopt;
    std::string name(prefix);
    name += IpToString(device.GetIp());
    name += BackupFileExtension(device);
    return name;
}

std::optional<std::string> MakeBackupFileName(std::string_view folder, std::string_view prefix,
                                              const TDevice& device)
{
    std::optional<std::string> base = MakeBackupBaseName(prefix, device);
    if (!base)
        return std::nullopt;
    std::string name(folder);
    name += '/';
    name += *base;
    return name;
}

TSessionBasicsBackupBuildin::~TSessionBasicsBackupBuildin() { Discard(); }

bool TSessionBasicsBackupBuildin::OpenFile(const std::string& name)
{
    Discard();
    // The name is stored before the empty check, so GetFileName shows the last request even when
    // it fails.
    m_FileName = name;
    if (name.empty())
        return false;
    // A unique name beside the target; several sessions may back up into the
    // same folder at once.
    static u32 s_Counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string temp = name + "." + std::to_string(++s_Counter) + ".part";
        if (m_File.CreateNew(temp)) {
            m_TempName = std::move(temp);
            return true;
        }
        if (!FileExists(temp))
            return false; // not a name clash: the folder cannot be written
    }
    return false;
}

void TSessionBasicsBackupBuildin::Discard()
{
    m_File.Close();
    if (!m_TempName.empty())
        RemoveFile(m_TempName);
    // Clearing the name makes a second Discard, such as the destructor's, remove nothing.
    m_TempName.clear();
}

bool TSessionBasicsBackupBuildin::Finish()
{
    if (m_File.Close() && RenameFile(m_TempName, m_FileName)) {
        // With the name cleared, the destructor's Discard cannot remove the file that was just
        // renamed.
        m_TempName.clear();
        return true;
    }
    Discard();
    return false;
}

bool TSessionBasicsBackupBuildin::BuildPayload(TDevice*, u8* payload)
{
    if (!m_File.IsOpen())
        return false;
    // Resetting the counter makes a restarted session ask again from block 0.
    m_Expected = 0;
    PutBE16(payload, m_Expected);
    return true;
}

void TSessionBasicsBackupBuildin::SendAcknowledgement(const TDevice& device)
{
    u8 datagram[kHeaderSize + 2];
    // The payload follows kHeaderSize bytes of room for the header and holds the number of the
    // block wanted next.
    PutBE16(datagram + kHeaderSize, m_Expected);
    SendTransferDatagram(device, kCommand, kStatusOk, datagram, 2);
}

void TSessionBasicsBackupBuildin::Resend(const TDevice& device) { SendAcknowledgement(device); }

int TSessionBasicsBackupBuildin::OnResponse(TDevice* device, const TVeskHeader& header, const u8* payload)
{
    TBackupProgress progress;
    // The data is copied before the status check, so a failure report carries the reply as
    // received.
    progress.block = GetBE16(payload);
    std::memcpy(progress.data, payload + 2, kTransferBlockSize);

    if (header.status != kStatusOk) {
        Discard();
        ReportResult(device, header.status, &progress);
        return 0;
    }
    const bool last = progress.block == kBackupLastBlock;
    // The last block is accepted whatever number is expected. Example: with 3 expected, block 3 is
    // written and 4 is asked for; a repeated block 2 is skipped and 3 is asked for again.
    if (last || progress.block == m_Expected) {
        if (!m_File.Write(progress.data, kTransferBlockSize)) {
            Discard();
            ReportResult(device, kStatusBadCount, &progress);
            return 0;
        }
        if (last) {
            // The file is in place before success is reported.
            if (!Finish()) {
                ReportResult(device, kStatusBadCount, &progress);
                return 0;
            }
            // From here the block field holds a progress code, not the block number.
            progress.block = kBackupProgressDone;
            ReportResult(device, kStatusOk, &progress);
            return 0;
        }
        ++m_Expected;
    }
    // A repeat or a block after a gap is not written; the wanted block is
    // asked for again. The acknowledgement goes out before the report, whose
    // handler may delete every device (a new discovery).
    SendAcknowledgement(*device);
    progress.block = kBackupProgressBlock;
    ReportResult(device, kStatusOk, &progress);
    RestartTimer();
    return 1;
}

} // namespace Vesk
