// IEEE 802.1X: the RADIUS settings ("RadiusGet", "RadiusSet") and the
// authorization mode of every port ("8021xPortGet", "8021xPortSet").
// The shared key is a secret: it goes to the switch as the record requires
// and appears in no report.
#pragma once

#include "protocol/features/VeskFeatureKit.h"

#include <string>
#include <vector>

namespace Vesk {

enum : u16 {
    kCmdSecurity8021xGet = 0x0808,
    kCmdSecurity8021xSet = 0x0809,
    kCmdSecurity8021xPortGet = 0x080A,
    kCmdSecurity8021xPortSet = 0x080B,
};

inline constexpr std::size_t kRadiusTextWidth = 32;

// Addresses in host order; the timers are the authenticator's parameters of
// the same names, passed through without a unit of the program's own.
struct TPropertySecurity8021x {
    static constexpr u16 kGetCode = kCmdSecurity8021xGet;
    u8 valid = 0;
    u8 enabled = 0;
    u32 serverIp = 0;
    u32 serverPort = 0;
    u32 accountingPort = 0;
    std::string sharedKey;
    std::string nasIdentifier;
    u32 quietPeriod = 0;
    u32 txPeriod = 0;
    u32 supplicantTimeout = 0;
    u32 serverTimeout = 0;
    u32 maxRequests = 0;
    u32 reauthPeriod = 0;
};

// "RadiusSet": the same fields, integers in host order; the enabled byte is
// sent as given (the page sends 1 or 0), texts cut to 32 bytes.
struct TSecurity8021xRecord {
    u8 enabled = 0;
    u32 serverIp = 0;
    u16 serverPort = 0;
    u16 accountingPort = 0;
    std::string sharedKey;
    std::string nasIdentifier;
    u16 quietPeriod = 0;
    u16 txPeriod = 0;
    u16 supplicantTimeout = 0;
    u16 serverTimeout = 0;
    u8 maxRequests = 0;
    u32 reauthPeriod = 0;
};

template <class T>
constexpr auto RadiusLayout()
{
    return Wire::Layout<T>(Wire::Flag(&T::enabled), Wire::Be32(&T::serverIp), Wire::Be16(&T::serverPort),
                           Wire::Be16(&T::accountingPort), Wire::Text(&T::sharedKey, kRadiusTextWidth),
                           Wire::Text(&T::nasIdentifier, kRadiusTextWidth), Wire::Be16(&T::quietPeriod),
                           Wire::Be16(&T::txPeriod), Wire::Be16(&T::supplicantTimeout), Wire::Be16(&T::serverTimeout),
                           Wire::Byte(&T::maxRequests), Wire::Be32(&T::reauthPeriod));
}
constexpr auto WireLayout(const TPropertySecurity8021x*) { return RadiusLayout<TPropertySecurity8021x>(); }
constexpr auto WireLayout(const TSecurity8021xRecord*) { return RadiusLayout<TSecurity8021xRecord>(); }

enum : u32 {
    k8021xReject = 0,
    k8021xAccept = 1,
    k8021xAuthorize = 2,
    k8021xDisable = 3,
};

// One mode per port of the model, in port order.
struct TPropertySecurity8021xPort {
    static constexpr u16 kGetCode = kCmdSecurity8021xPortGet;
    u8 valid = 0;
    std::vector<u32> entries;
};

class TSessionSecurity8021xGet final : public TLayoutGet<TPropertySecurity8021x, "RadiusGet"> {};
// The shared key is wiped from the session's record once the request is
// sent (or when a session that never sent it ends).
class TSessionSecurity8021xSet final
    : public TCredentialChange<
          TLayoutChange<kCmdSecurity8021xSet, "RadiusSet", TSecurity8021xRecord, TSessionSecurity8021xGet>> {
public:
    ~TSessionSecurity8021xSet() override { WipeCredentials(); }

protected:
    void WipeCredentials() override { WipeSecret(m_Record.sharedKey); }
};

// Here the codes run the other way round: 0x1101 when the reply does not
// hold one mode per port, 0x1100 at the first mode of 4 or more (the modes
// before it are kept, the flag stays 0).
class TSessionSecurity8021xPortGet final
    : public TArrayGet<TPropertySecurity8021xPort, 1, "8021xPortGet", 1, TModelCount::Ports, 0, TCountRule::Equal,
                       kStatusBadValue> {
protected:
    u16 ParseRow(u32& row, TPayloadReader& reader, TDevice* device) override;
};

// SetData(modes, count): one byte per port of the model (0 for a port the
// page does not list).
class TSessionSecurity8021xPortSet final
    : public TRowsChange<kCmdSecurity8021xPortSet, "8021xPortSet", u8, 1, TModelCount::Ports, TCountRule::Equal, 0,
                         TSessionSecurity8021xPortGet> {
protected:
    void WriteRow(const u8& row, TPayloadWriter& writer) const override { writer.U8(row); }
};

} // namespace Vesk
