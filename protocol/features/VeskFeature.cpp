/*
 * Looks up the model counts that table row counts are tested against. It also applies the count
 * rules used by array gets and row changes.
 */
#include "protocol/features/VeskFeature.h"

namespace Vesk {

i32 ModelCount(TDevice* device, TModelCount which)
{
    // With no device every count is 0, so Equal and AtMost fail while NonEmpty still passes.
    if (!device)
        return 0;
    switch (which) {
    case TModelCount::Ports:
        return device->GetPortNum();
    case TModelCount::PortsAndTrunks:
        return device->GetPortAndTrunkNum();
    case TModelCount::TrunkGroups:
        return device->GetTrunkGroupNum();
    case TModelCount::SnmpCommunities:
        return device->GetSnmpCommunityNum();
    case TModelCount::SecureIps:
        return device->GetSecureIpNum();
    case TModelCount::SmtpRecipients:
        return device->GetSmtpRecipientNum();
    }
    return 0;
}

bool CountFits(TDevice* device, std::size_t count, TModelCount which, TCountRule rule)
{
    // A count of 0 fails every rule, NonEmpty included.
    if (count == 0)
        return false;
    const i32 limit = ModelCount(device, which);
    switch (rule) {
    case TCountRule::Equal:
        // A model count of 0 or less accepts nothing here or under AtMost. With 8 ports, only 8
        // rows pass Equal, while 1 to 8 rows pass AtMost.
        return limit > 0 && count == static_cast<std::size_t>(limit);
    case TCountRule::AtMost:
        return limit > 0 && count <= static_cast<std::size_t>(limit);
    case TCountRule::NonEmpty:
        return true;
    }
    return false;
}

} // namespace Vesk
