/*
 * Wraps std::filesystem and C stdio in functions that report failure through a bool or an empty
 * optional, since every filesystem call uses the error_code overload and so never throws.
 * TFileWriter owns one FILE handle from CreateNew until Close or destruction. FileSize is the
 * check shared by GetFileStamp and ReadWholeFile, so both refuse anything that is not a regular
 * file.
 */
#include "protocol/VeskFile.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace Vesk {

namespace fs = std::filesystem;

TFileWriter::~TFileWriter() { Close(); }

bool TFileWriter::CreateNew(const std::string& path)
{
    // A file already open is closed first, so a second CreateNew never leaks the first handle; the
    // result of that close is dropped.
    Close();
    // "x": fail rather than open a file that exists (C11 exclusive mode).
    m_File = std::fopen(path.c_str(), "wbx");
    return m_File != nullptr;
}

bool TFileWriter::Write(const void* data, std::size_t size)
{
    if (!m_File)
        return false;
    // A size of 0 writes nothing and returns true.
    return std::fwrite(data, 1, size, m_File) == size;
}

bool TFileWriter::Close()
{
    if (!m_File)
        return true;
    // Both steps run even when the flush fails, so the handle is always released and m_File reset.
    const bool flushed = std::fflush(m_File) == 0;
    const bool closed = std::fclose(m_File) == 0;
    m_File = nullptr;
    return flushed && closed;
}

std::optional<std::string> FullPath(const std::string& name, std::size_t maxLength)
{
    // An embedded NUL would cut the name short once passed on as a C string, so such names are
    // refused.
    if (name.empty() || name.find('\0') != std::string::npos)
        return std::nullopt;
    std::error_code ec;
    const fs::path full = fs::absolute(fs::path(name), ec);
    if (ec)
        return std::nullopt;
    std::string text = full.string();
    // The limit counts bytes of the native string form.
    if (text.size() > maxLength)
        return std::nullopt;
    return text;
}

std::optional<u64> FileSize(const std::string& path)
{
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        return std::nullopt;
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec)
        return std::nullopt;
    return static_cast<u64>(size);
}

std::optional<TFileStamp> GetFileStamp(const std::string& path)
{
    const std::optional<u64> size = FileSize(path);
    if (!size)
        return std::nullopt;
    std::error_code ec;
    const fs::file_time_type modified = fs::last_write_time(path, ec);
    if (ec)
        return std::nullopt;
    return TFileStamp{*size, modified};
}

bool ReadWholeFile(const std::string& path, std::vector<u8>& out, u64 maxSize)
{
    const std::optional<u64> size = FileSize(path);
    // The size is checked before allocating, so maxSize also bounds the memory taken; a file that
    // shrank since then fails the read below.
    if (!size || *size > maxSize)
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::vector<u8> data(static_cast<std::size_t>(*size));
    if (!data.empty() && !in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size())))
        return false;
    // The file may have grown since its size was taken: one more byte means
    // the image would be cut short.
    if (in.peek() != std::ifstream::traits_type::eof())
        return false;
    out = std::move(data);
    return true;
}

bool RemoveFile(const std::string& path)
{
    std::error_code ec;
    fs::remove(path, ec);
    // A path that did not exist counts as removed, since fs::remove reports no error for it.
    return !ec && !fs::exists(path, ec);
}

bool RenameFile(const std::string& from, const std::string& to)
{
    std::error_code ec;
    fs::rename(from, to, ec);
    return !ec;
}

bool FileExists(const std::string& path)
{
    std::error_code ec;
    return fs::exists(path, ec);
}

} // namespace Vesk
