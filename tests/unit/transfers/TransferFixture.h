// A device, a scratch folder and reply helpers for the transfer tests.
#pragma once

#include "tests/fixtures/ProtocolFixture.h"

#include <filesystem>
#include <string>
#include <vector>

namespace VeskTest {

// Each test gets a device at kIp with its own model, and an empty scratch folder.
class TransferFixture : public ProtocolFixture {
protected:
    static constexpr u32 kIp = 0xC0A80105; // 192.168.1.5
    static constexpr u64 kMac = 0x001122334455;

    void SetUp() override
    {
        ProtocolFixture::SetUp();
        // The folder name joins the run's random seed and the test name, so runs and tests do not
        // share folders. Leftovers from an earlier run are removed first.
        m_Dir = std::filesystem::temp_directory_path() /
                ("pellanor-transfer-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_Dir);
        std::filesystem::create_directories(m_Dir);
        device = MakeDevice(kMac, AddModel("transfer-model", 8), kIp);
    }

    void TearDown() override
    {
        ProtocolFixture::TearDown();
        std::filesystem::remove_all(m_Dir);
    }

    std::string PathOf(const std::string& name) const { return (m_Dir / name).string(); }

    // The names of the files in the scratch folder.
    std::vector<std::string> FolderContents() const
    {
        std::vector<std::string> names;
        // directory_iterator order is unspecified. The tests compare whole lists only when they
        // hold at most one name.
        for (const auto& entry : std::filesystem::directory_iterator(m_Dir))
            names.push_back(entry.path().filename().string());
        return names;
    }

    int Reply(u16 command, u16 status, const std::vector<u8>& payload)
    {
        // Sends a device reply from kIp carrying kMac and returns what Deliver returns.
        return Deliver(kIp, MakeDatagram(command, status, MacOf(kMac), payload));
    }

    // The wanted block numbers of every datagram sent so far.
    std::vector<u32> SentBlocks() const
    {
        // Reads the first two payload bytes of each sent datagram as the wanted block. This is
        // meaningful only for backup datagrams.
        std::vector<u32> blocks;
        for (const TSentDatagram& d : callback.sent)
            blocks.push_back(GetBE16(d.Payload()));
        return blocks;
    }

    std::vector<u16> ReportStatuses() const
    {
        std::vector<u16> statuses;
        for (const TReportRecord& r : callback.reports)
            statuses.push_back(r.status);
        return statuses;
    }

    TDevice* device = nullptr;
    TWizardRecorder wizard;

private:
    std::filesystem::path m_Dir;
};

} // namespace VeskTest
