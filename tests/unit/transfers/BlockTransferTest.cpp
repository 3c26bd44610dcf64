#include "protocol/features/VeskBasicsBackup.h"
#include "protocol/features/VeskBasicsUpload.h"
#include "tests/unit/transfers/TransferFixture.h"

#include <functional>

namespace VeskTest {
namespace {

using BlockTransferTest = TransferFixture;

// Both block transfers: once the device is gone (a new discovery), the timer
// resends nothing, reports nothing, creates no device and ends the session.
TEST_F(BlockTransferTest, TimeoutForARemovedDeviceResendsNothingAndCreatesNoDevice)
{
    const std::function<TSession*()> starters[] = {
        [this]() -> TSession* {
            auto* s = new TSessionBasicsBackupBuildin;
            EXPECT_TRUE(s->OpenFile(PathOf("backup.bin")));
            return s;
        },
        []() -> TSession* {
            auto* s = new TSessionBasicsUpgradeBuildin;
            s->SetImage(std::make_shared<const std::vector<u8>>(512, 1));
            return s;
        },
    };
    for (const auto& make : starters) {
        device = MakeDevice(kMac, 0, kIp);
        callback.sent.clear();
        callback.reports.clear();
        ASSERT_TRUE(TSession::Start(std::unique_ptr<TSession>(make()), device, &wizard));
        DeleteAllDevices();
        callback.Advance(4 * 3000);
        EXPECT_EQ(callback.sent.size(), 1u);
        EXPECT_TRUE(callback.reports.empty());
        EXPECT_TRUE(GetDeviceMap().empty());
        EXPECT_EQ(GetLiveSessionCount(), 0u);
        EXPECT_TRUE(FolderContents().empty());
    }
}

} // namespace
} // namespace VeskTest
