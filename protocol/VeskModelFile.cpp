/*
 * Parses the model file in two stages. TKeyValues reads every name=value line into a map keyed by
 * lower-cased name. ReadModelFile then looks up devicenum and the per-model keys, each built by
 * appending the model's index to a key name. Numbers go through TKeyValues::Int, which accepts
 * only a whole decimal integer that fits an int. The caller's vector is replaced only after every
 * model has been read.
 */
#include "protocol/VeskModelFile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <unordered_map>

namespace Vesk {

namespace {

// A model file is a few kilobytes; anything far larger is not one.
constexpr std::size_t kMaxFileBytes = 16u << 20;

std::string Lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::string Trim(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return std::string();
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

class TKeyValues {
public:
    bool Read(std::istream& in)
    {
        std::string line;
        std::size_t total = 0;
        while (std::getline(in, line)) {
            // The +1 counts the newline that getline removed, so the total tracks the bytes read
            // and a huge file is refused before all of it is kept.
            total += line.size() + 1;
            if (total > kMaxFileBytes)
                return false;
            const auto eq = line.find('=');
            if (eq == std::string::npos)
                continue;
            // Only the first '=' splits, so a value may contain '='. The name is not trimmed, so
            // spaces before '=' become part of the key.
            std::string value = line.substr(eq + 1);
            if (!value.empty() && value.back() == '\r')
                value.pop_back();
            // The first line with a name wins.
            m_Values.emplace(Lower(line.substr(0, eq)), std::move(value));
        }
        // Reaching end of file sets eofbit and failbit, which is the normal way the loop ends;
        // only badbit means the read failed.
        return !in.bad();
    }

    std::string Text(const std::string& key) const
    {
        auto it = m_Values.find(Lower(key));
        return it == m_Values.end() ? std::string() : it->second;
    }

    bool Int(const std::string& key, int& out) const
    {
        auto it = m_Values.find(Lower(key));
        if (it == m_Values.end())
            return false;
        const std::string text = Trim(it->second);
        if (text.empty())
            return false;
        char* end = nullptr;
        errno = 0;
        const long value = std::strtol(text.c_str(), &end, 10);
        // *end must be the terminator, so "12x" fails. The range check matters where long is wider
        // than int.
        if (errno != 0 || *end != 0 || value < INT_MIN || value > INT_MAX)
            return false;
        out = static_cast<int>(value);
        return true;
    }

private:
    std::unordered_map<std::string, std::string> m_Values;
};

} // namespace

bool ReadModelFile(std::istream& in, std::vector<TModelFileEntry>& out)
{
    TKeyValues file;
    if (!file.Read(in))
        return false;
    // A negative count runs no loop and gives an empty list.
    int count = 0;
    if (!file.Int("devicenum", count))
        return false;
    std::vector<TModelFileEntry> entries;
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        TModelFileEntry e;
        TDeviceType& t = e.type;
        const std::pair<const char*, i32*> numbers[] = {{"PortNum", &t.PortNum},
                                                        {"TrunkGroupNum", &t.TrunkGroupNum},
                                                        {"TrunkMemberNum", &t.TrunkMemberNum},
                                                        {"SmtpRecipientNum", &t.SmtpRecipientNum},
                                                        {"SecureIpNum", &t.SecureIpNum},
                                                        {"SnmpCommunityNum", &t.SnmpCommunityNum},
                                                        {"TagVidNum", &t.TagVidNum},
                                                        {"Banner", &e.banner},
                                                        {"Type", &t.Type}};
        // Keys are the name plus the decimal index, for example "PortNum12" for model 12. One
        // missing or bad number fails the whole file and leaves out untouched.
        for (const auto& [key, value] : numbers)
            if (!file.Int(key + n, *value))
                return false;
        t.Name = file.Text("Name" + n);
        e.id = file.Text("ID" + n);
        entries.push_back(std::move(e));
    }
    out = std::move(entries);
    return true;
}

bool ReadModelFile(const std::string& path, std::vector<TModelFileEntry>& out)
{
    std::ifstream in(path, std::ios::binary);
    return in && ReadModelFile(in, out);
}

const TModelFileEntry* FindModelEntry(const std::vector<TModelFileEntry>& entries, const std::string& id)
{
    const std::string wanted = Lower(id);
    // An empty id matches an entry whose ID key was missing, since missing texts read as empty.
    for (const TModelFileEntry& e : entries)
        if (Lower(e.id) == wanted)
            return &e;
    return nullptr;
}

} // namespace Vesk
