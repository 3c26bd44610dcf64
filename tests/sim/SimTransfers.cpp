// "Backup", "Upgrade", "Restore", "FileLenSet" and the TFTP commands of the
// simulated switch.
#include "tests/sim/SimTransfers.h"

#include <algorithm>
#include <cstring>

namespace VeskSim {

namespace {

// Uploads and backups move in blocks of 512 data bytes, each after a two-byte block number.
constexpr std::size_t kBlock = 512;
// A file header starts with these magic bytes, followed by its BE32 total length.
constexpr std::size_t kMagicSize = 8;

void HandleBackup(TSimSwitch& sw, const TSimRequest& request, TSimReplySink& out)
{
    const std::vector<u8>& config = sw.State<TSimBackupState>().config;
    // An empty configuration still counts as one block.
    const std::size_t blocks = std::max<std::size_t>(1, (config.size() + kBlock - 1) / kBlock);
    // A requested block past the end is clamped to the last one. Example: 1200 bytes make 3
    // blocks. Asking for block 7 sends block 2: 176 data bytes at offset 1024, then 336 zero
    // bytes, numbered 0xFFFF.
    const std::size_t wanted = std::min<std::size_t>(request.Reader().BE16(), blocks - 1);
    const bool last = wanted == blocks - 1;
    const std::size_t offset = wanted * kBlock;
    const std::size_t count = offset < config.size() ? std::min(kBlock, config.size() - offset) : 0;
    TSimPayload p;
    p.BE16(last ? 0xFFFF : static_cast<u16>(wanted)).Bytes(config.data() + offset, count).Zeros(kBlock - count);
    out.Ok(p);
}

void Acknowledge(TSimReplySink& out, u16 block, u16 code) { out.Ok(TSimPayload().BE16(block).BE16(code)); }

// Block 0 after a finished or abandoned transfer begins a new one; block 0
// again right after it is a repeat (its acknowledgement was lost).
void RestartOnBlockZero(TSimUploadState& s, u16 block)
{
    // A block 0 while nextBlock is 1 does not restart the transfer and is treated below as a
    // repeat.
    if (block != 0 || !(s.complete || s.nextBlock > 1 || s.abortStatus))
        return;
    s.received.clear();
    s.receivedSize = 0;
    s.receivedHash = kSimHashSeed;
    s.nextBlock = 0;
    s.complete = false;
    s.abortStatus = 0;
    s.declared = 0;
}

// Returns true when the transfer is complete after this block.
bool ReceiveBlock(TSimSwitch& sw, TSimUploadState& s, const char* magic, const TSimRequest& request,
                  TSimReplySink& out)
{
    if (request.status != 0) {
        // The switch answers nothing here, and abortStatus lets the next block 0 restart the
        // transfer.
        s.abortStatus = request.status; // the program gave up; no answer
        return false;
    }
    // A request too short for a number plus a full block gets no answer.
    if (request.size < 2 + kBlock)
        return false;
    const u16 block = Vesk::GetBE16(request.payload);
    const u8* data = request.payload + 2;
    RestartOnBlockZero(s, block);
    // The length comes from the upload state's own length, else from FileLenSet, else from the
    // header's declared length.
    u32 length = s.length ? s.length : sw.State<TSimFileLengthState>().length;
    // The header is checked even when FileLenSet gave a length. A refused header leaves nextBlock
    // at 0, so the next block 0 is checked again.
    if (!s.length && block == 0 && s.nextBlock == 0) {
        // A file is recognised by its header, which also says where it ends
        // when the switch was told no length.
        s.declared = SimFileLength(data, kBlock, magic);
        if (!s.declared) {
            ++s.refused;
            Acknowledge(out, block, kSimRefusedFileCode);
            return false;
        }
    }
    if (!length)
        length = s.declared;
    if (s.complete || block < s.nextBlock) {
        ++s.repeats;
        // Code 2 is given only when the final block of a finished transfer is repeated; other
        // repeats get 0.
        Acknowledge(out, block, s.complete && block + 1 == s.nextBlock ? 2 : 0);
        return false;
    }
    if (block > s.nextBlock) {
        ++s.outOfOrder;
        // For a gap, the switch acknowledges the block it expects, with code 3.
        Acknowledge(out, s.nextBlock, 3);
        return false;
    }
    // The failing block is not stored and nextBlock is unchanged, so resending it fails again.
    if (static_cast<int>(block) == s.failAtBlock) {
        Acknowledge(out, block, s.failCode);
        return false;
    }
    std::size_t keep = kBlock;
    if (length)
        keep = std::min<std::size_t>(kBlock, length > s.receivedSize ? length - s.receivedSize : 0);
    if (std::any_of(data + keep, data + kBlock, [](u8 b) { return b != 0; }))
        ++s.badPadding;
    if (s.keepData)
        s.received.insert(s.received.end(), data, data + keep);
    // The size and hash grow even when keepData is off, so a transfer can be checked without
    // storing it.
    s.receivedSize += keep;
    s.receivedHash = SimHash(data, keep, s.receivedHash);
    ++s.nextBlock;
    s.complete = length && s.receivedSize >= length;
    Acknowledge(out, block, s.complete ? 2 : 0);
    return s.complete;
}

void HandleUpgrade(TSimSwitch& sw, const TSimRequest& request, TSimReplySink& out)
{
    ReceiveBlock(sw, sw.State<TSimFirmwareState>(), kSimImageMagic, request, out);
}

// A restored configuration is what the next backup streams.
void HandleRestore(TSimSwitch& sw, const TSimRequest& request, TSimReplySink& out)
{
    TSimRestoreState& s = sw.State<TSimRestoreState>();
    // Only a completed restore whose data was kept replaces the backup configuration.
    if (ReceiveBlock(sw, s, kSimConfigMagic, request, out) && s.keepData)
        sw.State<TSimBackupState>().config = s.received;
}

void HandleFileLength(TSimSwitch& sw, const TSimRequest& request, TSimReplySink& out)
{
    TSimFileLengthState& s = sw.State<TSimFileLengthState>();
    // The length stays set for later uploads until another FileLenSet changes it.
    s.length = request.Reader().BE32();
    ++s.requests;
    out.Ack();
}

void HandleTftp(TSimSwitch& sw, const TSimRequest& request, TSimReplySink& out)
{
    TSimTftpState& s = sw.State<TSimTftpState>();
    Vesk::TPayloadReader r = request.Reader();
    s.command = request.command;
    s.server = r.BE32();
    s.port = r.BE16();
    s.file = r.Text(32);
    // Each entry of `states` becomes one reply, so an empty list answers nothing.
    for (u32 state : s.states)
        out.Ok(TSimPayload().BE32(state));
}

// Each entry gives the code, the handler, the flags and the refusal payload size. A backup refusal
// is as long as one full block reply.
const TSimRegistrar registrar{
    {0x0100, &HandleUpgrade, kSimNeedsLogin, 4},
    {0x0101, &HandleBackup, kSimNeedsLogin, 2 + kBlock},
    {0x0102, &HandleRestore, kSimNeedsLogin, 4},
    {0x0109, &HandleTftp, kSimNeedsLogin, 4},
    {0x010A, &HandleTftp, kSimNeedsLogin, 4},
    {0x010B, &HandleTftp, kSimNeedsLogin, 4},
    {0x0120, &HandleFileLength, kSimNeedsLogin, 4},
};

} // namespace

std::vector<u8> MakeSimFile(const char* magic, u32 size)
{
    // The size is raised to at least the header size, and the header's length field records that
    // raised size.
    size = std::max<u32>(size, static_cast<u32>(kSimFileHeaderSize));
    std::vector<u8> file(size);
    std::memcpy(file.data(), magic, kMagicSize);
    Vesk::PutBE32(file.data() + kMagicSize, size);
    for (std::size_t i = kSimFileHeaderSize; i < size; ++i)
        file[i] = static_cast<u8>(i * 7 + i / kBlock + 1);
    return file;
}

u32 SimFileLength(const u8* block, std::size_t size, const char* magic)
{
    if (size < kSimFileHeaderSize || std::memcmp(block, magic, kMagicSize) != 0)
        return 0;
    const u32 length = Vesk::GetBE32(block + kMagicSize);
    // A length counts only from the header size up to what 0xFFFF blocks of 512 bytes can carry;
    // anything else is 0, as for a wrong magic.
    return length >= kSimFileHeaderSize && length <= 0xFFFFull * kBlock ? length : 0;
}

} // namespace VeskSim
