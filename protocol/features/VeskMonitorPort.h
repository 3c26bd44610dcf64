// Port traffic counters, read only except for their clears. Statistics
// ("StatiticsGet", "StatiticsClear") in two forms under the same codes and
// property key: six or nine counters per port. Detailed counters: 28 per
// port in two halves ("Port Counters", "Port Counters2") and a clear of one
// port ("PortCounterClear", port index low byte first) that reads both
// halves again.
#pragma once

#include "protocol/features/VeskFeature.h"

#include <array>
#include <vector>

namespace Vesk {

enum : u16 {
    kCmdMonitorPortGet = 0x0A02,
    kCmdMonitorPortClear = 0x0A03,
    kCmdMonitorPortCounterGet = 0x0A0A,
    kCmdMonitorPortCounter2Get = 0x0A0B,
    kCmdMonitorPortCounterClear = 0x0A0C,
};

// "TX Good", "TX Bad", "RX Good", "RX Bad", "TX Abort", "Collision".
struct TPropertyMonitorPort {
    static constexpr u16 kGetCode = kCmdMonitorPortGet;
    using Entry = std::array<u32, 6>;
    u8 valid = 0;
    std::vector<Entry> entries; // one per port
};

// The six of the first form, then "Dropped", "RX Bcast", "RX Mcast".
struct TPropertyMonitorPort2 {
    static constexpr u16 kGetCode = kCmdMonitorPortGet;
    using Entry = std::array<u32, 9>;
    u8 valid = 0;
    std::vector<Entry> entries;
};

// "RxBcastPkt", "RxOctet", "RxMcastPkt", "RxFCSErr", "RxOverSizePkt",
// "RxAlignErr", "RxJabber", "RxFragment", "RxUnderSizePkt", "RxPkt64",
// "RxPkt65to127", "RxPkt128to255", "RxPkt256to511", "RxPkt512to1023".
struct TPropertyMonitorPortCounter {
    static constexpr u16 kGetCode = kCmdMonitorPortCounterGet;
    using Entry = std::array<u32, 14>;
    u8 valid = 0;
    std::vector<Entry> entries;
};

// "RxPkt1024to1522", "TxUcastPkt", "TxBcastPkt", "TxOctet",
// "TxSingleCollisn", "TxMultiCollisn", "TxCollisn", "TxDefferTrans",
// "DropFwdLkup", "DropIn", "TxMcst", "TxPause", "RxPause", "TxUnderrun".
struct TPropertyMonitorPortCounter2 {
    static constexpr u16 kGetCode = kCmdMonitorPortCounter2Get;
    using Entry = std::array<u32, 14>;
    u8 valid = 0;
    std::vector<Entry> entries;
};

// One row of big-endian u32 counters per port of the model.
template <class T, TCommandName Name>
class TCountersGet : public TArrayGet<T, 1, Name, sizeof(typename T::Entry), TModelCount::Ports> {
protected:
    u16 ParseRow(typename T::Entry& row, TPayloadReader& reader, TDevice*) override
    {
        for (u32& counter : row)
            counter = reader.BE32();
        return kStatusOk;
    }
};

class TSessionMonitorPortGet final : public TCountersGet<TPropertyMonitorPort, "StatiticsGet"> {};
class TSessionMonitorPort2Get final : public TCountersGet<TPropertyMonitorPort2, "StatiticsGet"> {};
class TSessionMonitorPortCounterGet final : public TCountersGet<TPropertyMonitorPortCounter, "Port Counters"> {};
class TSessionMonitorPortCounter2Get final : public TCountersGet<TPropertyMonitorPortCounter2, "Port Counters2"> {};

class TSessionMonitorPortClear final
    : public TChangeSession<kCmdMonitorPortClear, 4, "StatiticsClear", TSessionMonitorPortGet> {};
class TSessionMonitorPort2Clear final
    : public TChangeSession<kCmdMonitorPortClear, 4, "StatiticsClear", TSessionMonitorPort2Get> {};

// SetData(port index); its reply starts both counter reads, then reports.
class TSessionMonitorPortCounterClear final
    : public TRecordChange<kCmdMonitorPortCounterClear, 2, "PortCounterClear", u16, TSessionMonitorPortCounterGet,
                           TSessionMonitorPortCounter2Get> {
protected:
    void Write(const u16& port, TPayloadWriter& writer) const override { writer.LE16(port); }
};

} // namespace Vesk
