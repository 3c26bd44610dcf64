// Replays the dispatch fuzzer's corpus (seeds and inputs that once failed)
// through the harness, so every test run exercises them without libFuzzer.

#include "tests/fuzz/DispatchHarness.h"

#include "protocol/VeskCommands.h"
#include "protocol/VeskDevice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using namespace VeskFuzz;

std::vector<u8> ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<u8>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every file runs from a clean state and leaves none behind; together the
// seeds still reach a session of every core command, so the harness and
// its inputs keep the fuzzer in the dispatch paths that matter.
TEST(DispatchCorpus, EveryInputReplaysAndTheSeedsReachEveryCoreCommand)
{
    std::map<u16, int> taken;
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(DISPATCH_CORPUS_DIR)) {
        if (!entry.is_regular_file())
            continue;
        ++files;
        const std::vector<u8> input = ReadFile(entry.path());
        const TRunSummary summary = RunDispatchInput(input.data(), input.size());
        EXPECT_EQ(summary.records > 0, !input.empty()) << entry.path();
        EXPECT_EQ(GetLiveSessionCount(), 0u) << entry.path();
        EXPECT_TRUE(GetDeviceMap().empty()) << entry.path();
        for (const auto& [command, count] : summary.takenByCommand)
            taken[command] += count;
    }
    ASSERT_GT(files, 0) << "no corpus in " << DISPATCH_CORPUS_DIR;
    for (u16 command : {kCmdFind, kCmdLogin, kCmdPing2, kCmdSipGet})
        EXPECT_GT(taken[command], 0) << "no seed reply of command " << command << " was taken";
}

// A session waits for its own reply only: a Login reply goes to the older of
// the two Login sessions of that device, and a repeat to the newer one.
TEST(DispatchCorpus, RepliesGoToTheMatchingSessionsOldestFirst)
{
    std::vector<u8> input;
    const std::vector<u8> reply = MakeDatagram(kCmdLogin, 0, DeviceMac(0), {0, 0, 0, 0});
    for (int i = 0; i < 3; ++i)
        AppendDatagram(input, 1, reply);
    const TRunSummary summary = RunDispatchInput(input.data(), input.size());
    EXPECT_EQ(summary.datagrams, 3);
    EXPECT_EQ(summary.takenByCommand.at(kCmdLogin), 2);
}

} // namespace
