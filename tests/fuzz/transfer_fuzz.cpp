// Arbitrary replies, in any number and order, with timer expiries between
// them, fed through the dispatcher to one transfer session: the backup, the
// two uploads, the three TFTP requests or the file length request.
//
// Input: one byte choosing the session, then records of
//   {u8 kind, u8 status, u8 length, length payload bytes}
// where kind bit 7 advances the fake clock by 3000 ms instead of replying,
// bit 6 sends a short header-sized datagram, and the low bits pick the reply
// status among 0, 3, the byte itself.
#include "tests/fixtures/FakeSessionCallback.h"
#include "protocol/features/VeskBasicsBackup.h"
#include "protocol/features/VeskBasicsTftp.h"
#include "protocol/features/VeskBasicsUpload.h"
#include "protocol/VeskCommands.h"
#include "protocol/VeskDeviceType.h"

#include <filesystem>

namespace {

using namespace Vesk;

struct TFuzzWorld {
    VeskTest::TFakeSessionCallback callback;
    std::filesystem::path dir;

    TFuzzWorld()
    {
        dir = std::filesystem::temp_directory_path() / "pellanor-transfer-fuzz";
        std::filesystem::create_directories(dir);
        SetSessionCallback(&callback);
    }
};

TSession* MakeSession(u8 which, const std::filesystem::path& dir, const TFileImage& image)
{
    switch (which % 7) {
    case 0: {
        auto* s = new TSessionBasicsBackupBuildin;
        s->OpenFile((dir / "backup.bin").string());
        return s;
    }
    case 1: {
        auto* s = new TSessionBasicsUpgradeBuildin;
        s->SetImage(image);
        return s;
    }
    case 2: {
        auto* s = new TSessionBasicsRestoreBuildin;
        s->SetImage(image);
        return s;
    }
    case 3:
        return new TSessionBasicsBackupTftp;
    case 4:
        return new TSessionBasicsRestoreTftp;
    case 5:
        return new TSessionBasicsUpgradeTftp;
    default:
        return new TSessionFileLenSet;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const u8* data, std::size_t size)
{
    static TFuzzWorld world;
    static const TFileImage image = std::make_shared<const std::vector<u8>>(1500, 0xA5);
    if (size < 1)
        return 0;
    const u8 mac[6] = {0x02, 0, 0, 0, 0, 1};
    TDevice* device = FindDevice(TMacAddr(mac), true);
    device->SetIp(0x7F000001);

    TSession* session = MakeSession(data[0], world.dir, image);
    if (!TSession::Start(std::unique_ptr<TSession>(session), device, nullptr)) {
        DeleteAllDevices();
        return 0;
    }
    const u16 command = static_cast<TSessionGeneralBase*>(session)->GetCommand();
    std::size_t at = 1;
    while (at + 3 <= size && GetLiveSessionCount() > 0) {
        const u8 kind = data[at], statusByte = data[at + 1], length = data[at + 2];
        at += 3;
        if (kind & 0x80) {
            world.callback.Advance(3000);
            continue;
        }
        // Replies up to 2 + 512 bytes: the payload bytes given, the rest
        // repeated from them so that long blocks need little input.
        const std::size_t given = std::min<std::size_t>(length, size - at);
        const std::size_t payload = (kind & 0x40) ? 0 : given + (kind & 0x20 ? 514 - std::min<std::size_t>(514, given) : 0);
        std::vector<u8> datagram(kHeaderSize + payload, 0);
        const u16 status = (kind & 3) == 0 ? 0 : (kind & 3) == 1 ? 3 : statusByte;
        EncodeHeader(datagram.data(), command, status, static_cast<u16>(payload), TMacAddr(mac));
        for (std::size_t i = 0; i < payload && given > 0; ++i)
            datagram[kHeaderSize + i] = data[at + i % given];
        at += given;
        DispatchDatagram(0x7F000001, static_cast<u16>(datagram.size()), datagram.data());
    }
    DeleteAllLiveSessions();
    DeleteAllDevices();
    world.callback.sent.clear();
    world.callback.reports.clear();
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(world.dir, ec))
        std::filesystem::remove(entry.path(), ec);
    return 0;
}
