// The committed discovery filter and its service: the accept test and the
// discovery targets. The dialog edits a working copy and commits it on OK.
#pragma once

#include "app/api/FilterServer.h"

#include <functional>
#include <string>
#include <unordered_set>

namespace Filter {

// Network address and broadcast address of a subnet.
inline Vesk::u32 NetworkOf(Vesk::u32 address, Vesk::u32 mask) { return address & mask; }
inline Vesk::u32 BroadcastOf(Vesk::u32 address, Vesk::u32 mask) { return address | ~mask; }

class TFilterCore final : public TFilterServer {
public:
    using TLocalReader = std::function<TIpMaskVector()>;
    // reader gives this computer's subnets, default-route interface first.
    explicit TFilterCore(TLocalReader reader);
    virtual ~TFilterCore() = default;

    const TFilterSettings* GetSettings() override { return &m_Settings; }
    bool IsAcceptedIp(Vesk::u32 address) override;
    bool IsUnicast(Vesk::u32 address) override;
    void GetTargets(TIpMaskList& out) override;

    // For editing: the unicast index is made again at its next use.
    TFilterSettings& Settings()
    {
        m_IndexStale = true;
        return m_Settings;
    }
    void ReadLocalSubnets() { m_Settings.localSubnets = m_Reader(); }

private:
    TLocalReader m_Reader;
    TFilterSettings m_Settings;
    // The unicast addresses hashed: every answering device is looked up in
    // them, and a list may hold thousands.
    std::unordered_set<Vesk::u32> m_UnicastIndex;
    bool m_IndexStale = true;
};

// This computer's subnets from the platform's network tables.
TIpMaskVector ReadLocalSubnetsFromSystem();
// The route the system takes towards an address: next hop (0.0.0.0 when the
// address is on a directly attached network or this computer's own),
// interface index and name; false when there is none.
bool LookupRoute(Vesk::u32 address, Vesk::u32& nextHop, Vesk::u32& ifIndex, std::string& ifName);

} // namespace Filter
