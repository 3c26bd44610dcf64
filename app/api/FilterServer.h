// The discovery filter's service: which addresses discovery asks and which
// answering devices the program takes in.
#pragma once

#include "protocol/VeskAddress.h"

#include <list>
#include <vector>

using TIpMaskList = std::list<Vesk::TIpMask>;
using TIpMaskVector = std::vector<Vesk::TIpMask>;

namespace Filter {

enum : Vesk::u8 {
    kMethodLocalSubnet = 0,
    kMethodPrimaryInterface = 1,
    kMethodCustomize = 2,
};

// An address the filter takes as a discovery target or accepted host: any
// host address, and loopback addresses too, so that simulated switches on
// this computer can be found; loopback traffic reaches no other host.
inline bool IsFilterAddress(Vesk::u32 ip) { return Vesk::IsValidHostIp(ip) || (ip >> 24) == 127; }

struct TFilterSettings {
    TIpMaskVector localSubnets; // this computer's addresses with their masks
    TIpMaskList unicast;        // (address, 255.255.255.255) per remote entry
    Vesk::u8 method = kMethodCustomize;
    Vesk::u32 address = 0;
    Vesk::u32 mask = 0;
    Vesk::u32 begin = 0;
    Vesk::u32 end = 0xFFFFFFFFu;
};

class TFilterServer {
public:
    virtual const TFilterSettings* GetSettings() = 0;
    virtual bool IsAcceptedIp(Vesk::u32 address) = 0;
    // Whether the address is one of the unicast entries.
    virtual bool IsUnicast(Vesk::u32 address) = 0;
    // Appends the discovery targets.
    virtual void GetTargets(TIpMaskList& out) = 0;

protected:
    ~TFilterServer() = default;
};

} // namespace Filter
