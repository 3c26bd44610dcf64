// SNMP communities ("SnmpCommunityGet", "SnmpCommunitySet"): one row per
// community slot of the device model, read and written as a whole. The
// community strings are credentials of the switch's agent: they are shown on
// the Community page only and wiped from a change session once it sent them.
#pragma once

#include "protocol/features/VeskFeatureKit.h"

#include <string>

namespace Vesk {

enum : u16 {
    kCmdSnmpCommunityGet = 0x0702,
    kCmdSnmpCommunitySet = 0x0703,
};

inline constexpr std::size_t kSnmpCommunityRecordSize = 33;

// Also a row of the Set.
struct TPropertySnmpCommunityEntry {
    std::string community; // at most 32 characters; empty: a free slot
    u32 privilege = 0;     // 0 read only, 1 read and write
};

struct TPropertySnmpCommunity {
    static constexpr u16 kGetCode = kCmdSnmpCommunityGet;
    u8 valid = 0;
    std::vector<TPropertySnmpCommunityEntry> entries;
};

constexpr auto WireLayout(const TPropertySnmpCommunityEntry*)
{
    using E = TPropertySnmpCommunityEntry;
    return Wire::Layout<E>(Wire::Text(&E::community, 32), Wire::Byte(&E::privilege));
}
static_assert(WireLayout(static_cast<const TPropertySnmpCommunityEntry*>(nullptr)).Size() == kSnmpCommunityRecordSize);

// The record count must be the model's community count (0x1100); a
// privilege of 2 or more stops the walk (0x1101).
class TSessionSnmpCommunityGet final
    : public TArrayGet<TPropertySnmpCommunity, 1, "SnmpCommunityGet", kSnmpCommunityRecordSize,
                       TModelCount::SnmpCommunities> {
protected:
    u16 ParseRow(TPropertySnmpCommunityEntry& row, TPayloadReader& reader, TDevice* device) override;
};

// Sent only with exactly the model's community count.
class TSessionSnmpCommunitySet final
    : public TCredentialChange<TRowsChange<kCmdSnmpCommunitySet, "SnmpCommunitySet", TPropertySnmpCommunityEntry,
                                           kSnmpCommunityRecordSize, TModelCount::SnmpCommunities,
                                           TCountRule::Equal, 0, TSessionSnmpCommunityGet>> {
public:
    ~TSessionSnmpCommunitySet() override;

protected:
    void WipeCredentials() override;
    void WriteRow(const TPropertySnmpCommunityEntry& row, TPayloadWriter& writer) const override;
};

} // namespace Vesk
