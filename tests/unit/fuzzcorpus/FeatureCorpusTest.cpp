// Replays the feature fuzz targets' corpora (one seed per session at least,
// and inputs that once failed) through their driver, so every test run
// checks the tables' invariants on them without libFuzzer: a broken
// invariant aborts the test program.

#include "tests/fuzz/FeatureFuzz.h"

#include "protocol/VeskDevice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

namespace {

using namespace VeskFuzz;

struct TCorpus {
    const char* folder;
    const TFeatureTarget& (*target)();
};

TEST(FeatureCorpus, EveryInputReplaysAndEverySessionHasASeed)
{
    const TCorpus corpora[] = {
        {"features", &SettingsRedsecTarget},
        {"switching", &SwitchingTarget},
        {"management", &ManagementTarget},
    };
    for (const TCorpus& c : corpora) {
        SCOPED_TRACE(c.folder);
        const TFeatureTarget& target = c.target();
        // The settings target's 256 rows are 27 session kinds in each half.
        const bool halves = target.rows == 256;
        std::set<int> kinds;
        TFeatureFuzzWorld world(target);
        const std::filesystem::path folder = std::filesystem::path(FEATURE_CORPUS_DIR) / c.folder;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            std::ifstream in(entry.path(), std::ios::binary);
            const std::vector<u8> input{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            world.Run(input.data(), input.size());
            EXPECT_EQ(GetLiveSessionCount(), 0u) << entry.path();
            EXPECT_TRUE(GetDeviceMap().empty()) << entry.path();
            if (!input.empty())
                kinds.insert(halves ? (input[0] >= 128) * 27 + input[0] % 27 : input[0] % target.rows);
        }
        EXPECT_EQ(kinds.size(), halves ? 2u * 27u : static_cast<std::size_t>(target.rows));
    }
}

} // namespace
