// Traffic prioritization, first form: the QoS mode ("QosGet", "QosSet"), the
// class-of-service map with each port's default priority ("QosCosGet",
// "QosCosSet"), the port queues ("QosPortGet", "QosPortSet") and the ToS map
// ("QosTosGet", "QosTosSet"). Every value travels as one byte. Queues 0..3
// are "Lowest", "Low", "Middle", "High".
#pragma once

#include "protocol/features/VeskFeature.h"

#include <array>
#include <vector>

namespace Vesk {

enum : u16 {
    kCmdQosGet = 0x0500,
    kCmdQosSet = 0x0501,
    kCmdQosPortGet = 0x0502,
    kCmdQosPortSet = 0x0503,
    kCmdQosCosGet = 0x0504,
    kCmdQosCosSet = 0x0505,
    kCmdQosTosGet = 0x0506,
    kCmdQosTosSet = 0x0507,
};

inline constexpr u32 kQosQueues = 4;
inline constexpr std::size_t kQosPriorities = 8; // 802.1p priorities 0..7
inline constexpr std::size_t kQosTosValues = 64;

struct TPropertyQos {
    static constexpr u16 kGetCode = kCmdQosGet;
    u8 valid = 0;
    u32 scheduling = 0;   // 0 weighted fair queuing (8, 4, 2, 1), 1 strict priority
    u32 priorityType = 0; // 0 disable, 1 port based, 2 CoS only, 3 ToS only, 4 CoS first, 5 ToS first
};

struct TPropertyQosCos {
    static constexpr u16 kGetCode = kCmdQosCosGet;
    u8 valid = 0;
    std::array<u32, kQosPriorities> priorityMap{}; // queue of each 802.1p priority
    std::vector<u32> portPriorities;              // default 802.1p priority of each port
};

struct TPropertyQosPort {
    static constexpr u16 kGetCode = kCmdQosPortGet;
    u8 valid = 0;
    std::vector<u32> entries; // queue of each port
};

struct TPropertyQosTos {
    static constexpr u16 kGetCode = kCmdQosTosGet;
    u8 valid = 0;
    std::array<u32, kQosTosValues> map{}; // queue of each ToS/DSCP value
};

// "QosSet".
struct TQosRecord {
    u8 scheduling = 0;
    u8 priorityType = 0;
};

// A map of one byte per 802.1p priority ("Qos2CosSet", "Qos3CosSet").
struct TQosMapRecord {
    u8 map[kQosPriorities] = {};
};

// A map of one byte per ToS/DSCP value ("QosTosSet", "Qos2TosSet").
struct TQosTosRecord {
    u8 map[kQosTosValues] = {};
};

// Reads `count` bytes into `out`, each stored as it passes; `code` at the
// first one not below `limit`.
u16 ReadBytesBelow(TPayloadReader& reader, u32* out, std::size_t count, u32 limit, u16 code);

// One byte per port of the model, each below Limit. Here a wrong count is
// 0x1101 and a bad value 0x1100.
template <class T, TCommandName Name, u32 Limit>
class TPortBytesGet : public TBlockGet<T, 1, Name> {
protected:
    u16 Parse(T& data, TPayloadReader& reader, TDevice* device) override
    {
        const std::size_t ports = reader.Size();
        if (!CountFits(device, ports, TModelCount::Ports, TCountRule::Equal))
            return kStatusBadValue;
        data.entries.resize(ports);
        return ReadBytesBelow(reader, data.entries.data(), ports, Limit, kStatusBadCount);
    }
};

// A fixed map of one-byte values, each below Limit, else 0x1100.
template <class T, TCommandName Name, u32 Limit>
class TByteMapGet : public TBlockGet<T, static_cast<u32>(std::tuple_size_v<decltype(T::map)>), Name> {
protected:
    u16 Parse(T& data, TPayloadReader& reader, TDevice*) override
    {
        return ReadBytesBelow(reader, data.map.data(), data.map.size(), Limit, kStatusBadCount);
    }
};

// A change of Lead leading bytes and one byte per port; the request goes out
// only when the count equals the model's ports. SetData(bytes, count) copies
// Lead + count bytes; a count of 0 or less changes nothing.
template <u16 N, TCommandName Name, std::size_t Lead, class Get>
class TPortBytesChange : public TChangeSession<N, 0, Name, Get> {
public:
    void SetData(const u8* bytes, int count)
    {
        if (!bytes || count <= 0)
            return;
        m_Bytes.assign(bytes, bytes + Lead + static_cast<std::size_t>(count));
        m_Count = static_cast<std::size_t>(count);
    }

    bool Send(TDevice* device) override
    {
        if (!CountFits(device, m_Count, TModelCount::Ports, TCountRule::Equal))
            return false;
        this->SendDatagram(device, m_Bytes.data(), static_cast<u32>(m_Bytes.size()));
        return true;
    }

private:
    std::vector<u8> m_Bytes;
    std::size_t m_Count = 0;
};

// Changes that send a record of one byte per value, unchanged.
template <u16 N, TCommandName Name, class Record, class Get>
class TByteRecordChange : public TRecordChange<N, sizeof(Record), Name, Record, Get> {
protected:
    void Write(const Record& record, TPayloadWriter& writer) const override
    {
        writer.Bytes(reinterpret_cast<const u8*>(&record), sizeof(Record));
    }
};

// 0x1100 scheduling not below 2; 0x1101 priority type not below 6.
class TSessionQosGet final : public TBlockGet<TPropertyQos, 2, "QosGet"> {
protected:
    u16 Parse(TPropertyQos& data, TPayloadReader& reader, TDevice* device) override;
};

// 0x1102 no port bytes or not one per port (tested first); 0x1100 a map byte
// not below 4; 0x1101 a port byte not below 8.
class TSessionQosCosGet final : public TBlockGet<TPropertyQosCos, 8, "QosCosGet"> {
protected:
    u16 Parse(TPropertyQosCos& data, TPayloadReader& reader, TDevice* device) override;
};

class TSessionQosPortGet final : public TPortBytesGet<TPropertyQosPort, "QosPortGet", kQosQueues> {};
class TSessionQosTosGet final : public TByteMapGet<TPropertyQosTos, "QosTosGet", kQosQueues> {};

class TSessionQosSet final : public TByteRecordChange<kCmdQosSet, "QosSet", TQosRecord, TSessionQosGet> {};
// SetData(bytes, ports): the 8 map bytes, then one default priority per port.
class TSessionQosCosSet final
    : public TPortBytesChange<kCmdQosCosSet, "QosCosSet", kQosPriorities, TSessionQosCosGet> {};
// SetData(bytes, ports): one queue per port.
class TSessionQosPortSet final : public TPortBytesChange<kCmdQosPortSet, "QosPortSet", 0, TSessionQosPortGet> {};
class TSessionQosTosSet final : public TByteRecordChange<kCmdQosTosSet, "QosTosSet", TQosTosRecord, TSessionQosTosGet> {};

} // namespace Vesk
