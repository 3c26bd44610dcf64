// Port mirroring in two forms with separate codes. First form ("MirrorGet",
// "MirrorSet"): a destination port per direction and a source port mask per
// direction. Second form ("Mirror2Get", "Mirror2Set"): one monitored port
// copied to one analysis port in a chosen direction.
#pragma once

#include "protocol/features/VeskFeature.h"

namespace Vesk {

enum : u16 {
    kCmdMonitorMirrorGet = 0x0A04,
    kCmdMonitorMirrorSet = 0x0A05,
    kCmdMonitorMirror2Get = 0x0A08,
    kCmdMonitorMirror2Set = 0x0A09,
};

// Second-form modes: 0 "Disabled", 1 "RX", 2 "TX", 3 "Both RX/TX".
inline constexpr u32 kMirrorModes = 4;

struct TPropertyMonitorMirror {
    static constexpr u16 kGetCode = kCmdMonitorMirrorGet;
    u8 valid = 0;
    i32 destinationRx = 0; // port index
    i32 destinationTx = 0; // port index
    u32 sourceRx = 0;      // port mask
    u32 sourceTx = 0;      // port mask
};

// "MirrorSet": the reply's fields, masks in host order.
struct TMonitorMirrorRecord {
    u8 destinationRx = 0;
    u8 destinationTx = 0;
    u32 sourceRx = 0;
    u32 sourceTx = 0;
};

struct TPropertyMonitorMirror2 {
    static constexpr u16 kGetCode = kCmdMonitorMirror2Get;
    u8 valid = 0;
    i32 mode = 0;
    i32 monitoredPort = 0; // port index
    i32 analysisPort = 0;  // port index
};

// "Mirror2Set"; the fourth byte is reserved and sent as 0.
struct TMonitorMirror2Record {
    u8 mode = 0;
    u8 monitoredPort = 0;
    u8 analysisPort = 0;
};

template <class T>
constexpr auto MirrorLayout()
{
    return Wire::Layout<T>(Wire::Byte(&T::destinationRx), Wire::Byte(&T::destinationTx), Wire::Be32(&T::sourceRx),
                           Wire::Be32(&T::sourceTx));
}
template <class T>
constexpr auto Mirror2Layout()
{
    return Wire::Layout<T>(Wire::Byte(&T::mode), Wire::Byte(&T::monitoredPort), Wire::Byte(&T::analysisPort),
                           Wire::Skip(1));
}
constexpr auto WireLayout(const TMonitorMirrorRecord*) { return MirrorLayout<TMonitorMirrorRecord>(); }
constexpr auto WireLayout(const TMonitorMirror2Record*) { return Mirror2Layout<TMonitorMirror2Record>(); }

// A destination port not below the model's ports gives 0x1100.
class TSessionMonitorMirrorGet final : public TBlockGet<TPropertyMonitorMirror, 10, "MirrorGet"> {
protected:
    u16 Parse(TPropertyMonitorMirror& data, TPayloadReader& reader, TDevice* device) override;
};

class TSessionMonitorMirrorSet final
    : public TLayoutChange<kCmdMonitorMirrorSet, "MirrorSet", TMonitorMirrorRecord, TSessionMonitorMirrorGet> {};

// A port not below the model's ports, or a mode of 4 or more, gives 0x1100.
class TSessionMonitorMirror2Get final : public TBlockGet<TPropertyMonitorMirror2, 4, "Mirror2Get"> {
protected:
    u16 Parse(TPropertyMonitorMirror2& data, TPayloadReader& reader, TDevice* device) override;
};

class TSessionMonitorMirror2Set final
    : public TLayoutChange<kCmdMonitorMirror2Set, "Mirror2Set", TMonitorMirror2Record, TSessionMonitorMirror2Get> {};

} // namespace Vesk
