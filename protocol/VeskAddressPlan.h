// Handing out the host addresses of a range to a number of devices, in
// order: the one rule behind the IP Configuration page's "Auto Range" and the
// group IP wizard. Addresses are u32 in host order.
#pragma once

#include "protocol/VeskTypes.h"

#include <cstddef>
#include <vector>

namespace Vesk {

struct TAddressPlanRequest {
    u32 begin = 0; // first candidate
    u32 end = 0;   // last candidate, included
    u32 mask = 0;  // the subnet mask the devices will have
    // Addresses never handed out (gateway, DNS servers, ...).
    std::vector<u32> skip;
    std::size_t devices = 0;
};

enum class TAddressPlanResult {
    kComplete,     // one address for every device
    kShort,        // the range ran out: the first devices have one, the rest none
    kNoUsableHost, // the mask leaves no host, or no candidate of the range is usable
    kReversed,     // begin is above end
    kBadMask,      // not contiguous ones from the top bit
};

struct TAddressPlan {
    TAddressPlanResult result = TAddressPlanResult::kNoUsableHost;
    // In range order, at most one per device.
    std::vector<u32> addresses;
};

// A candidate is usable when it is a valid host address (not 0.0.0.0,
// 255.255.255.255 or 127.x.x.x), its host part under the mask is neither all
// zeros (the network) nor all ones (the broadcast), and it is not skipped.
// The work grows with the devices and the skipped addresses, never with the
// width of the range.
TAddressPlan PlanAddresses(const TAddressPlanRequest& request);

} // namespace Vesk
