// Static multicast filters in two forms for different models: keyed by group
// address and VLAN, or by group address alone. Both are read in pages of 128
// filters; every page also names the ports that may be members. An Add or a
// Del carries one whole filter, the Del the same bytes as the Add.
#pragma once

#include "protocol/features/VeskSecurityMac.h"

namespace Vesk {

enum : u16 {
    kCmdSecurityMultiFilterGet = 0x0819,
    kCmdSecurityMultiFilterAdd = 0x081A,
    kCmdSecurityMultiFilterDel = 0x081B,
    kCmdSecurityMultiFilter2Get = 0x081C,
    kCmdSecurityMultiFilter2Add = 0x081D,
    kCmdSecurityMultiFilter2Del = 0x081E,
};

// Also the record of the Add and the Del, every field in host order (the
// group address too: it goes out in network order like every address).
struct TPropertySecurityMultiFilterEntry {
    u32 members = 0; // bit p: port p
    u32 group = 0;   // IPv4
    u32 vlan = 0;    // 16 bits on the wire
};
struct TPropertySecurityMultiFilter2Entry {
    u32 members = 0;
    u32 group = 0;
};

struct TPropertySecurityMultiFilter {
    static constexpr u16 kGetCode = kCmdSecurityMultiFilterGet;
    u8 valid = 0;
    u32 availablePorts = 0; // bit p: port p may be a member; 0: every port of the model
    std::vector<TPropertySecurityMultiFilterEntry> entries;
};
struct TPropertySecurityMultiFilter2 {
    static constexpr u16 kGetCode = kCmdSecurityMultiFilter2Get;
    u8 valid = 0;
    u32 availablePorts = 0;
    std::vector<TPropertySecurityMultiFilter2Entry> entries;
};

constexpr auto WireLayout(const TPropertySecurityMultiFilterEntry*)
{
    using E = TPropertySecurityMultiFilterEntry;
    return Wire::Layout<E>(Wire::Be32(&E::members), Wire::Be32(&E::group), Wire::Be16(&E::vlan));
}
constexpr auto WireLayout(const TPropertySecurityMultiFilter2Entry*)
{
    using E = TPropertySecurityMultiFilter2Entry;
    return Wire::Layout<E>(Wire::Be32(&E::members), Wire::Be32(&E::group));
}

// Each page: 4 bytes not read, the available ports (every page overwrites
// them; a refused page keeps the earlier value), then the filters.
template <class T, TCommandName Name>
class TSecurityMultiFilterGet : public TLayoutListGet<T, 8, Name, kSecurityPageRows, 8> {
protected:
    int OnResponse(TDevice* device, const TVeskHeader& header, const u8* payload) override
    {
        if (header.status == kStatusOk) {
            TPayloadReader reader(payload, header.length);
            reader.Seek(4);
            GetProperty<T>(device)->availablePorts = reader.BE32();
        }
        return TLayoutListGet<T, 8, Name, kSecurityPageRows, 8>::OnResponse(device, header, payload);
    }
};

class TSessionSecurityMultiFilterGet final
    : public TSecurityMultiFilterGet<TPropertySecurityMultiFilter, "SecMultiFilterGet"> {};
class TSessionSecurityMultiFilterAdd final
    : public TLayoutChange<kCmdSecurityMultiFilterAdd, "SecMultiFilterAdd", TPropertySecurityMultiFilterEntry,
                           TSessionSecurityMultiFilterGet> {};
class TSessionSecurityMultiFilterDel final
    : public TLayoutChange<kCmdSecurityMultiFilterDel, "SecMultiFilterDel", TPropertySecurityMultiFilterEntry,
                           TSessionSecurityMultiFilterGet> {};

class TSessionSecurityMultiFilter2Get final
    : public TSecurityMultiFilterGet<TPropertySecurityMultiFilter2, "SecMultiFilterGet"> {};
class TSessionSecurityMultiFilter2Add final
    : public TLayoutChange<kCmdSecurityMultiFilter2Add, "SecMultiFilterAdd", TPropertySecurityMultiFilter2Entry,
                           TSessionSecurityMultiFilter2Get> {};
class TSessionSecurityMultiFilter2Del final
    : public TLayoutChange<kCmdSecurityMultiFilter2Del, "SecMultiFilterDel", TPropertySecurityMultiFilter2Entry,
                           TSessionSecurityMultiFilter2Get> {};
static_assert(TSessionSecurityMultiFilterAdd::kRequestLength == 10 &&
              TSessionSecurityMultiFilter2Add::kRequestLength == 8);

} // namespace Vesk
