// IP configuration ("NetGet", "NetSet") and the card MAC check ("CardMacGet").
// "NetSet" goes to the limited broadcast address: the switch is singled out
// by the MAC in the header, so it can be reached whatever its address is.
#pragma once

#include "protocol/features/VeskFeature.h"

namespace Vesk {

enum : u16 {
    kCmdBasicsIPConfGet = 0x0106,
    kCmdBasicsIPConfSet = 0x0107,
    kCmdBasicsCardMacGet = 0x0115,
};

inline constexpr u32 kLimitedBroadcast = 0xFFFFFFFF;

// The switch's own address is the device's IP, not kept here.
struct TPropertyBasicsIPConf {
    static constexpr u16 kGetCode = kCmdBasicsIPConfGet;
    u8 valid = 0;
    u8 dhcp = 0;
    u32 netmask = 0; // host order, as every address below
    u32 gateway = 0;
    u32 dns1 = 0;
    u32 dns2 = 0;
};

// The "NetSet" record: the login digest (MakeLoginDigest) of the user's name
// and password, then the settings, addresses in host order.
struct TBasicsIPConfRecord {
    u8 digest[16] = {};
    u8 dhcp = 0;
    u32 ip = 0;
    u32 netmask = 0;
    u32 gateway = 0;
    u32 dns1 = 0;
    u32 dns2 = 0;
};

// The reply's address field (offset 1) is not read.
constexpr auto WireLayout(const TPropertyBasicsIPConf*)
{
    using P = TPropertyBasicsIPConf;
    return Wire::Layout<P>(Wire::Flag(&P::dhcp), Wire::Skip(4), Wire::Be32(&P::netmask), Wire::Be32(&P::gateway),
                           Wire::Be32(&P::dns1), Wire::Be32(&P::dns2));
}

constexpr auto WireLayout(const TBasicsIPConfRecord*)
{
    using R = TBasicsIPConfRecord;
    return Wire::Layout<R>(Wire::Bytes(&R::digest), Wire::Byte(&R::dhcp), Wire::Be32(&R::ip), Wire::Be32(&R::netmask),
                           Wire::Be32(&R::gateway), Wire::Be32(&R::dns1), Wire::Be32(&R::dns2));
}

class TSessionBasicsIPConfGet final : public TLayoutGet<TPropertyBasicsIPConf, "NetGet"> {};

class TSessionBasicsIPConfSet final
    : public TLayoutChange<kCmdBasicsIPConfSet, "NetSet", TBasicsIPConfRecord, TSessionBasicsIPConfGet> {
public:
    ~TSessionBasicsIPConfSet() override;
    // Sends to 255.255.255.255 instead of the device's address.
    bool Send(TDevice* device) override;
};

// No property: the result is the device's flag kDeviceLocalCardMac, set when
// the MAC the switch names belongs to one of this computer's adapters.
class TSessionBasicsCardMacGet final : public TSessionGeneral<kCmdBasicsCardMacGet, 4, 6> {
public:
    const char* GetName() const override { return "CardMacGet"; }

protected:
    int OnResponse(TDevice* device, const TVeskHeader& header, const u8* payload) override;
};

// True when one of this computer's adapters has exactly this 6-byte address.
bool IsLocalAdapterMac(const u8 mac[6]);

} // namespace Vesk
