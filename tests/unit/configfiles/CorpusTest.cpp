// Replays the XML fuzz target's corpus (seeds and inputs that once failed)
// through its checks, so every test run exercises them without libFuzzer.
#include "tests/fuzz/ConfigXmlHarness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

TEST(ConfigXmlCorpus, EveryInputPassesTheFuzzChecks)
{
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(CONFIG_XML_CORPUS_DIR)) {
        if (!entry.is_regular_file())
            continue;
        ++files;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<std::uint8_t> input((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(ConfigFuzz::CheckConfigXmlInput(input.data(), input.size()), "") << entry.path();
    }
    EXPECT_GT(files, 0) << "no corpus in " << CONFIG_XML_CORPUS_DIR;
}

} // namespace
