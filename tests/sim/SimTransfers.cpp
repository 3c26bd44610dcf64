// "Backup", "Upgrade", "Restore", "FileLenSet" and the TFTP commands of the
// simulated switch.
#include "tests/sim/SimTransfers.h"

#include <algorithm>

namespace VeskSim {

namespace {

constexpr std::size_t kBlock = 512;

void HandleBackup(TSimSwitch& sw, const TSimRequest& request, TSimReplySink& out)
{
    const std::vector<u8>& config = sw.State<TSimBackupState>().config;
    const std::size_t blocks = std::max<std::size_t>(1, (config.size() + kBlock - 1) / kBlock);
    const std::size_t wanted = std::min<std::size_t>(request.Reader().BE16(), blocks - 1);
    const bool last = wanted == blocks - 1;
    const std::size_t offset = wanted * kBlock;
    const std::size_t count = offset < config.size() ? std::min(kBlock, config.size() - offset) : 0;
    TSimPayload p;
    p.BE16(last ? 0xFFFF : static_cast<u16>(wanted)).Bytes(config.data() + offset, count).Zeros(kBlock - count);
    out.Ok(p);
}

void Acknowledge(TSimReplySink& out, u16 block, u16 code) { out.Ok(TSimPayload().BE16(block).BE16(code)); }

void ReceiveBlock(TSimSwitch& sw, TSimUploadState& s, const TSimRequest& request, TSimReplySink& out)
{
    if (request.status != 0) {
        s.abortStatus = request.status; // the program gave up; no answer
        return;
    }
    if (request.size < 2 + kBlock)
        return;
    const u16 block = Vesk::GetBE16(request.payload);
    const u8* data = request.payload + 2;
    const u32 length = s.length ? s.length : sw.State<TSimFileLengthState>().length;
    if (s.complete || block < s.nextBlock) {
        ++s.repeats;
        Acknowledge(out, block, s.complete && block + 1 == s.nextBlock ? 2 : 0);
        return;
    }
    if (block > s.nextBlock) {
        ++s.outOfOrder;
        Acknowledge(out, s.nextBlock, 3);
        return;
    }
    if (static_cast<int>(block) == s.failAtBlock) {
        Acknowledge(out, block, s.failCode);
        return;
    }
    std::size_t keep = kBlock;
    if (length)
        keep = std::min<std::size_t>(kBlock, length > s.receivedSize ? length - s.receivedSize : 0);
    if (std::any_of(data + keep, data + kBlock, [](u8 b) { return b != 0; }))
        ++s.badPadding;
    if (s.keepData)
        s.received.insert(s.received.end(), data, data + keep);
    s.receivedSize += keep;
    s.receivedHash = SimHash(data, keep, s.receivedHash);
    ++s.nextBlock;
    s.complete = length && s.receivedSize >= length;
    Acknowledge(out, block, s.complete ? 2 : 0);
}

void HandleUpgrade(TSimSwitch& sw, const TSimRequest& request, TSimReplySink& out)
{
    ReceiveBlock(sw, sw.State<TSimFirmwareState>(), request, out);
}

void HandleRestore(TSimSwitch& sw, const TSimRequest& request, TSimReplySink& out)
{
    ReceiveBlock(sw, sw.State<TSimRestoreState>(), request, out);
}

void HandleFileLength(TSimSwitch& sw, const TSimRequest& request, TSimReplySink& out)
{
    TSimFileLengthState& s = sw.State<TSimFileLengthState>();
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
    for (u32 state : s.states)
        out.Ok(TSimPayload().BE32(state));
}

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

} // namespace VeskSim
