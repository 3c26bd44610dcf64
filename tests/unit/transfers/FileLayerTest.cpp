/*
 * Tests the file helpers used by transfers, all inside the fixture's scratch folder. TFileWriter
 * only creates files that do not exist yet and refuses writes after Close. ReadWholeFile fails for
 * files over its limit, folders and missing paths. RenameFile replaces its target, RemoveFile also
 * succeeds for a path already gone, and FullPath yields an absolute path while refusing empty or
 * 5000-character input.
 */
#include "tests/unit/transfers/TransferFixture.h"
#include "protocol/VeskFile.h"

#include <fstream>

namespace VeskTest {
namespace {

using FileLayerTest = TransferFixture;

TEST_F(FileLayerTest, WriterCreatesOnlyNewFiles)
{
    const std::string path = PathOf("new.bin");
    TFileWriter w;
    ASSERT_TRUE(w.CreateNew(path));
    EXPECT_TRUE(w.Write("abc", 3));
    EXPECT_TRUE(w.Close());
    EXPECT_FALSE(w.Write("d", 1));
    EXPECT_EQ(FileSize(path), std::optional<u64>(3));

    TFileWriter again;
    EXPECT_FALSE(again.CreateNew(path)); // never opens an existing file
    EXPECT_EQ(FileSize(path), std::optional<u64>(3));
}

TEST_F(FileLayerTest, WholeFileReadsRespectTheLimit)
{
    const std::string path = PathOf("data.bin");
    { std::ofstream(path, std::ios::binary) << "0123456789"; }
    std::vector<u8> out;
    EXPECT_TRUE(ReadWholeFile(path, out, 10));
    EXPECT_EQ(std::string(out.begin(), out.end()), "0123456789");
    out.assign(3, 'x');
    // The 10-byte file is over a limit of 9, so the read fails and leaves `out` as it was.
    EXPECT_FALSE(ReadWholeFile(path, out, 9));
    EXPECT_EQ(out.size(), 3u); // untouched on failure
    EXPECT_FALSE(ReadWholeFile(PathOf(""), out, 100)); // a folder
    EXPECT_FALSE(ReadWholeFile(PathOf("missing"), out, 100));
}

TEST_F(FileLayerTest, RenameReplacesAndRemoveDeletes)
{
    const std::string a = PathOf("a"), b = PathOf("b");
    { std::ofstream(a) << "new"; }
    { std::ofstream(b) << "old contents"; }
    EXPECT_TRUE(RenameFile(a, b));
    EXPECT_FALSE(FileExists(a));
    EXPECT_EQ(FileSize(b), std::optional<u64>(3));
    EXPECT_TRUE(RemoveFile(b));
    EXPECT_FALSE(FileExists(b));
    EXPECT_TRUE(RemoveFile(b)); // already gone
}

TEST_F(FileLayerTest, FullPathIsAbsoluteAndBounded)
{
    const std::optional<std::string> full = FullPath("image.bin");
    ASSERT_TRUE(full.has_value());
    EXPECT_TRUE(std::filesystem::path(*full).is_absolute());
    EXPECT_FALSE(FullPath("").has_value());
    // A 5000-character name is over the bound FullPath accepts.
    EXPECT_FALSE(FullPath(std::string(5000, 'a')).has_value());
}

} // namespace
} // namespace VeskTest
