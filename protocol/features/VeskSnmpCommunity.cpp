/*
 * Parses and writes the 33-byte community records for the read and set sessions, and wipes a set
 * session's community strings through its credential hook and on destruction.
 */
#include "protocol/features/VeskSnmpCommunity.h"

namespace Vesk {

u16 TSessionSnmpCommunityGet::ParseRow(TPropertySnmpCommunityEntry& row, TPayloadReader& reader, TDevice*)
{
    WireLayout(&row).Read(row, reader);
    return row.privilege < 2 ? kStatusOk : kStatusBadValue;
}

// The destructor wipes as well, so rows held by a session that never sent are cleared too.
TSessionSnmpCommunitySet::~TSessionSnmpCommunitySet() { WipeCredentials(); }

void TSessionSnmpCommunitySet::WipeCredentials()
{
    for (TPropertySnmpCommunityEntry& row : m_Rows)
        WipeSecret(row.community);
}

void TSessionSnmpCommunitySet::WriteRow(const TPropertySnmpCommunityEntry& row, TPayloadWriter& writer) const
{
    WireLayout(&row).Write(row, writer);
}

} // namespace Vesk
