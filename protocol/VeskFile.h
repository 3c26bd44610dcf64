// A small layer over the standard library for the local files that the
// transfers write and read: backup files written block by block, firmware and
// configuration images read whole.
#pragma once

#include "protocol/VeskTypes.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Vesk {

// A file created for writing. It is created exclusively (an existing file of
// that name is never opened), so it suits temporary files.
class TFileWriter {
public:
    TFileWriter() = default;
    TFileWriter(const TFileWriter&) = delete;
    TFileWriter& operator=(const TFileWriter&) = delete;
    ~TFileWriter();

    // False when the file exists already or cannot be created.
    bool CreateNew(const std::string& path);
    bool IsOpen() const { return m_File != nullptr; }
    // False when not open or when not every byte was written.
    bool Write(const void* data, std::size_t size);
    // Flushes and closes; false when the data may not have reached the file.
    bool Close();

private:
    std::FILE* m_File = nullptr;
};

// The absolute form of a name, or nothing when it cannot be formed or is
// longer than maxLength characters.
std::optional<std::string> FullPath(const std::string& name, std::size_t maxLength = 4096);
std::optional<u64> FileSize(const std::string& path);

// What tells whether a regular file changed: its size and modification time.
struct TFileStamp {
    u64 size = 0;
    std::filesystem::file_time_type modified{};
    bool operator==(const TFileStamp&) const = default;
};
std::optional<TFileStamp> GetFileStamp(const std::string& path);
// Reads a whole regular file; false when it cannot be read or is larger than
// maxSize bytes.
bool ReadWholeFile(const std::string& path, std::vector<u8>& out, u64 maxSize);
// True when the file is gone afterwards.
bool RemoveFile(const std::string& path);
// Replaces `to` by `from` in one step (same folder).
bool RenameFile(const std::string& from, const std::string& to);
bool FileExists(const std::string& path);

} // namespace Vesk
