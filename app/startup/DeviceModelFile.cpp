#include "app/startup/DeviceModelFile.h"

#include "protocol/VeskDeviceType.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <unordered_map>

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
            total += line.size() + 1;
            if (total > kMaxFileBytes)
                return false;
            const auto eq = line.find('=');
            if (eq == std::string::npos)
                continue;
            std::string value = line.substr(eq + 1);
            if (!value.empty() && value.back() == '\r')
                value.pop_back();
            // The first line with a name wins.
            m_Values.emplace(Lower(line.substr(0, eq)), std::move(value));
        }
        return !in.bad();
    }

    const std::string* Find(const std::string& key) const
    {
        auto it = m_Values.find(Lower(key));
        return it == m_Values.end() ? nullptr : &it->second;
    }

    std::string Text(const std::string& key) const
    {
        const std::string* v = Find(key);
        return v ? *v : std::string();
    }

    bool Int(const std::string& key, int& out) const
    {
        const std::string* v = Find(key);
        if (!v)
            return false;
        const std::string text = Trim(*v);
        if (text.empty())
            return false;
        const char* begin = text.c_str();
        char* end = nullptr;
        errno = 0;
        const long value = std::strtol(begin, &end, 10);
        if (errno != 0 || *end != 0 || value < INT_MIN || value > INT_MAX)
            return false;
        out = static_cast<int>(value);
        return true;
    }

private:
    std::unordered_map<std::string, std::string> m_Values;
};

} // namespace

bool LoadDeviceModels(std::istream& in, TStartupModels& out)
{
    Vesk::RegisterUnknownType();
    TKeyValues file;
    if (!file.Read(in))
        return false;
    int count = 0;
    if (!file.Int("devicenum", count))
        return false;
    out.models.clear();
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        const std::string name = file.Text("Name" + n);
        int values[9];
        static const char* const keys[9] = {"PortNum",         "TrunkGroupNum",    "TrunkMemberNum",
                                            "SmtpRecipientNum", "SecureIpNum",      "SnmpCommunityNum",
                                            "TagVidNum",        "Banner",           "Type"};
        for (int k = 0; k < 9; ++k)
            if (!file.Int(keys[k] + n, values[k]))
                return false;
        const std::string id = file.Text("ID" + n);
        const std::string idLower = Lower(id);
        const Vesk::TDeviceTypeRecord record{name.c_str(), values[0], values[1], values[2], values[3],
                                             values[4],    values[5], values[6], values[8]};
        const int row = Vesk::AddDeviceType(&record, {id.c_str(), idLower.c_str()});
        out.models.push_back(TStartupModel{row, values[7]});
    }
    return true;
}

bool LoadDeviceModelFile(const std::string& path, TStartupModels& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    return LoadDeviceModels(in, out);
}

TStartupModels& StartupModels()
{
    static TStartupModels models;
    return models;
}
