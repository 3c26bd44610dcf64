#include "protocol/VeskAddressPlan.h"

#include "protocol/VeskAddress.h"

#include <algorithm>
#include <optional>

namespace Vesk {

namespace {

constexpr u32 kLoopbackNet = 127;

// Finds the first usable candidate in [from, end]. Every unusable candidate
// is passed in one step: the loopback block as a whole, the others one by
// one, and between two usable hosts lie at most a broadcast, a network
// address and skipped addresses.
std::optional<u64> NextUsable(u64 from, u64 end, u32 mask, const std::vector<u32>& skip)
{
    const u32 hostBits = ~mask;
    for (u64 next = from; next <= end;) {
        const u32 ip = static_cast<u32>(next);
        if ((ip >> 24) == kLoopbackNet) {
            next = u64{kLoopbackNet + 1} << 24;
            continue;
        }
        const u32 host = ip & hostBits;
        if (!IsValidHostIp(ip) || host == 0 || host == hostBits || std::binary_search(skip.begin(), skip.end(), ip)) {
            ++next;
            continue;
        }
        return next;
    }
    return std::nullopt;
}

} // namespace

TAddressPlan PlanAddresses(const TAddressPlanRequest& request)
{
    TAddressPlan plan;
    if (!IsValidNetmask(request.mask)) {
        plan.result = TAddressPlanResult::kBadMask;
        return plan;
    }
    if (request.begin > request.end) {
        plan.result = TAddressPlanResult::kReversed;
        return plan;
    }
    // Fewer than two host bits leave only a network and a broadcast address
    // (or the one address of a /32): nothing to hand out.
    if ((~request.mask >> 1) == 0) {
        plan.result = TAddressPlanResult::kNoUsableHost;
        return plan;
    }
    std::vector<u32> skip = request.skip;
    std::sort(skip.begin(), skip.end());
    // 64 bits so that a range ending at 255.255.255.255 cannot wrap.
    const u64 end = request.end;
    plan.addresses.reserve(std::min<u64>(request.devices, end - request.begin + 1));
    for (u64 next = request.begin; plan.addresses.size() < request.devices; ++next) {
        const std::optional<u64> found = NextUsable(next, end, request.mask, skip);
        if (!found)
            break;
        next = *found;
        plan.addresses.push_back(static_cast<u32>(next));
    }
    if (plan.addresses.size() == request.devices)
        plan.result = TAddressPlanResult::kComplete;
    else if (plan.addresses.empty())
        plan.result = TAddressPlanResult::kNoUsableHost;
    else
        plan.result = TAddressPlanResult::kShort;
    return plan;
}

} // namespace Vesk
