// Traffic prioritization, second form: the QoS mode ("Qos2Get", "Qos2Set"),
// the 802.1p map ("Qos2CosGet", "Qos2CosSet"), each port's default priority
// ("Qos2PortGet", "Qos2PortSet") and the ToS/DSCP priorities ("Qos2TosGet",
// "Qos2TosSet"). Also the third-form class-of-service map ("Qos3CosGet",
// "Qos3CosSet"): the first form's codes and property key with the 8-byte map
// alone.
#pragma once

#include "protocol/features/VeskQos.h"

namespace Vesk {

enum : u16 {
    kCmdQos2Get = 0x0508,
    kCmdQos2Set = 0x0509,
    kCmdQos2CosGet = 0x050A,
    kCmdQos2CosSet = 0x050B,
    kCmdQos2PortGet = 0x050C,
    kCmdQos2PortSet = 0x050D,
    kCmdQos2TosGet = 0x050E,
    kCmdQos2TosSet = 0x050F,
};

// Modes 0..4: "Disable", "High Empty Then Low", then weighted 8:4:2:1,
// 15:7:3:1 and 15:10:5:1.
inline constexpr u32 kQos2Modes = 5;
// Port priority 0 "OFF", 1..8 the priorities 0..7.
inline constexpr u32 kQos2PortPriorityLimit = 9;

struct TPropertyQos2 {
    static constexpr u16 kGetCode = kCmdQos2Get;
    u8 valid = 0;
    u32 mode = 0;
};

struct TPropertyQos2Cos {
    static constexpr u16 kGetCode = kCmdQos2CosGet;
    u8 valid = 0;
    std::array<u32, kQosPriorities> map{}; // queue of each 802.1p priority
};

struct TPropertyQos2Port {
    static constexpr u16 kGetCode = kCmdQos2PortGet;
    u8 valid = 0;
    std::vector<u32> entries; // one per port
};

struct TPropertyQos2Tos {
    static constexpr u16 kGetCode = kCmdQos2TosGet;
    u8 valid = 0;
    std::array<u32, kQosTosValues> map{}; // priority 0..7 of each ToS/DSCP value
};

// Shares its key with TPropertyQosCos; a device holds one of the two.
struct TPropertyQos3Cos {
    static constexpr u16 kGetCode = kCmdQosCosGet;
    u8 valid = 0;
    std::array<u8, kQosPriorities> map{}; // queue of each 802.1p priority
};

// "Qos2Set": the mode, then three zero bytes.
struct TQos2Record {
    u8 mode = 0;
    u8 reserved[3] = {};
};

class TSessionQos2Get final : public TBlockGet<TPropertyQos2, 4, "Qos2Get"> {
protected:
    u16 Parse(TPropertyQos2& data, TPayloadReader& reader, TDevice* device) override;
};
class TSessionQos2CosGet final : public TByteMapGet<TPropertyQos2Cos, "Qos2CosGet", kQosQueues> {};
class TSessionQos2PortGet final : public TPortBytesGet<TPropertyQos2Port, "Qos2PortGet", kQos2PortPriorityLimit> {};
class TSessionQos2TosGet final : public TByteMapGet<TPropertyQos2Tos, "Qos2TosGet", kQosPriorities> {};

// The request already clears the valid flag; a bad reply leaves the stored
// map as it was.
class TSessionQos3CosGet final : public TBlockGet<TPropertyQos3Cos, 8, "Qos3CosGet", true> {
protected:
    u16 Parse(TPropertyQos3Cos& data, TPayloadReader& reader, TDevice* device) override;
};

class TSessionQos2Set final : public TByteRecordChange<kCmdQos2Set, "Qos2Set", TQos2Record, TSessionQos2Get> {};
class TSessionQos2CosSet final
    : public TByteRecordChange<kCmdQos2CosSet, "Qos2CosSet", TQosMapRecord, TSessionQos2CosGet> {};
// SetData(bytes, ports): one priority per port.
class TSessionQos2PortSet final : public TPortBytesChange<kCmdQos2PortSet, "Qos2PortSet", 0, TSessionQos2PortGet> {};
class TSessionQos2TosSet final
    : public TByteRecordChange<kCmdQos2TosSet, "Qos2TosSet", TQosTosRecord, TSessionQos2TosGet> {};
// Sent whatever the model's port count.
class TSessionQos3CosSet final
    : public TByteRecordChange<kCmdQosCosSet, "Qos3CosSet", TQosMapRecord, TSessionQos3CosGet> {};

} // namespace Vesk
