/*
 * Feeds the same bytes to the device-list reader and, only if that passes, to the filter-file
 * reader, and returns the first broken rule as text. Each loaded result is checked field by field,
 * then written back out and read again; the second read must load and compare equal to the first.
 * A device list that does not load must yield no entries, while a filter file that does not load
 * is simply accepted. The Same* helpers compare only the fields they name, so any other field is
 * not covered by the round trip.
 */
#include "tests/fuzz/ConfigXmlHarness.h"

#include "app/files/DeviceListFile.h"
#include "app/files/FilterFile.h"

#include <algorithm>

namespace ConfigFuzz {

namespace {

// Entries are compared in order, by mac, type and address only, so the same entries in another
// order count as different.
bool SameEntries(const std::vector<ConfigFile::TDeviceEntry>& a, const std::vector<ConfigFile::TDeviceEntry>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].mac != b[i].mac || a[i].type != b[i].type || a[i].address != b[i].address)
            return false;
    return true;
}

template <class TList>
bool SameList(const TList& a, const TList& b)
{
    // The four-iterator std::equal also compares lengths, so lists of different size are unequal
    // rather than read past the shorter one.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const Vesk::TIpMask& x, const Vesk::TIpMask& y) { return x.ip == y.ip && x.mask == y.mask; });
}

bool SameSettings(const Filter::TFilterSettings& a, const Filter::TFilterSettings& b)
{
    return a.method == b.method && a.address == b.address && a.mask == b.mask && a.begin == b.begin &&
           a.end == b.end && SameList(a.unicast, b.unicast) && SameList(a.localSubnets, b.localSubnets);
}

std::string CheckDeviceList(const QByteArray& bytes)
{
    const ConfigFile::TDeviceListRead read = ConfigFile::ReadDeviceList(bytes);
    // read.stop is only looked at on the second read, not on this one.
    if (!read.loaded)
        return read.entries.empty() ? std::string() : "entries from a file that did not load";
    for (const auto& entry : read.entries) {
        if (entry.address == ConfigFile::kNoAddress)
            return "an entry without an address was kept";
        // Every kept entry must give a Find reply of exactly 20 bytes whose big-endian u16 at
        // offset 4 is 8.
        const std::vector<Vesk::u8> reply = ConfigFile::FindReplyOf(entry);
        if (reply.size() != 20 || Vesk::GetBE16(reply.data() + 4) != 8)
            return "a Find reply of the wrong shape";
    }
    // The second read must load, stop for no reason and give the same entries in the same order.
    const ConfigFile::TDeviceListRead again = ConfigFile::ReadDeviceList(ConfigFile::WriteDeviceList(read.entries));
    if (!again.loaded || again.stop != ConfigFile::TDeviceListStop::None || !SameEntries(read.entries, again.entries))
        return "the device list did not survive writing and reading again";
    return {};
}

std::string CheckFilter(const QByteArray& bytes)
{
    // Default settings stand in as the current settings for both reads, so the two reads start
    // from the same base.
    const Filter::TFilterSettings current;
    Filter::TFilterSettings out;
    const ConfigFile::TFilterRead read = ConfigFile::ReadFilterFile(bytes, current, out);
    // Any outcome but Loaded is accepted without further checks.
    if (read != ConfigFile::TFilterRead::Loaded)
        return {};
    if (out.method > Filter::kMethodCustomize)
        return "a method outside the three";
    if (out.unicast.size() > ConfigFile::kMaxFilterEntries || out.localSubnets.size() > ConfigFile::kMaxFilterEntries)
        return "more entries than a file may hold";
    // Unicast entries must be filter addresses with the host mask 0xFFFFFFFF; local subnets must
    // have a valid netmask that is not the host mask.
    for (const Vesk::TIpMask& e : out.unicast)
        if (!Filter::IsFilterAddress(e.ip) || e.mask != 0xFFFFFFFFu)
            return "an invalid unicast entry";
    for (const Vesk::TIpMask& e : out.localSubnets)
        if (!Filter::IsFilterAddress(e.ip) || !Vesk::IsValidNetmask(e.mask) || e.mask == 0xFFFFFFFFu)
            return "an invalid local subnet";
    Filter::TFilterSettings again;
    // Written with an empty second argument and read back against the same current settings.
    if (ConfigFile::ReadFilterFile(ConfigFile::WriteFilterFile(out, {}), current, again) !=
            ConfigFile::TFilterRead::Loaded ||
        !SameSettings(out, again))
        return "the filter did not survive writing and reading again";
    return {};
}

} // namespace

std::string CheckConfigXmlInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // The filter check runs only if the device-list check found nothing, so one input reports at
    // most one problem.
    std::string problem = CheckDeviceList(bytes);
    if (problem.empty())
        problem = CheckFilter(bytes);
    return problem;
}

} // namespace ConfigFuzz
