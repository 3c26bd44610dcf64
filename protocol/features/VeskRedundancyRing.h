// The switch's ring redundancy ("RingGet", "RingSet"), in two forms under the
// same codes and property key: the first form carries the ring, coupling and
// dual-homing settings; the second adds a dual ring and the state of every
// ring port. The model's page set decides which form is asked for.
#pragma once

#include "protocol/features/VeskFeature.h"
#include "protocol/features/VeskPacing.h"

namespace Vesk {

enum : u16 {
    kCmdRedundancyRingGet = 0x0300,
    kCmdRedundancyRingSet = 0x0301,
};

// The ring, coupling and dual-homing settings that both forms and CRing
// start with, as the properties hold them; ports are port indices (0 for
// the first port).
struct TRingSettings {
    u8 valid = 0;
    u8 enabled = 0;
    u8 master = 0;
    u32 firstRingPort = 0;
    u32 secondRingPort = 0;
    u8 couplingMode = 0;
    u32 controlPort = 0;
    u32 couplingPort = 0;
    u8 homingMode = 0;
    u32 homingPort = 0;
};

struct TPropertyRedundancyRing : TRingSettings {
    static constexpr u16 kGetCode = kCmdRedundancyRingGet;
};

struct TPropertyRedundancyRing2 : TRingSettings {
    static constexpr u16 kGetCode = kCmdRedundancyRingGet;
    u8 dualRingMode = 0;
    u32 dualRingFirstPort = 0;
    u32 dualRingSecondPort = 0;
    u32 portStates = 0; // 2 bits per ring port, see RingPortState
};

// The same settings as a request sends them: one byte per field as on the
// wire (on/off as 0 or 1).
struct TRingRecord {
    u8 enabled = 0;
    u8 master = 0;
    u8 firstRingPort = 0;
    u8 secondRingPort = 0;
    u8 couplingMode = 0;
    u8 controlPort = 0;
    u8 couplingPort = 0;
    u8 homingMode = 0;
    u8 homingPort = 0;
};

// "RingSet" records.
struct TRedundancyRingRecord : TRingRecord {};

struct TRedundancyRing2Record : TRingRecord {
    u8 dualRingMode = 0;
    u8 dualRingFirstPort = 0;
    u8 dualRingSecondPort = 0;
    u16 portStates = 0; // the page sends 0
};

// The ring ports of the second form's state word, by the position of
// their two bits.
enum class TRingPort : u32 {
    DualRingSecond = 0,
    DualRingFirst = 2,
    Homing = 4,
    Control = 6,
    Coupling = 8,
    SecondRing = 10,
    FirstRing = 12,
};
enum : u32 {
    kRingPortLinkDown = 0,
    kRingPortForwarding = 1,
    kRingPortBlocking = 2,
};
constexpr u32 RingPortState(u32 portStates, TRingPort port) { return (portStates >> static_cast<u32>(port)) & 3; }

// The nine bytes both forms (and the CRing record) start with, then the
// fields that follow them in the form at hand.
template <class T, class... More>
constexpr auto RingLayout(More... more)
{
    return Wire::Layout<T>(Wire::Flag(&T::enabled), Wire::Flag(&T::master), Wire::Byte(&T::firstRingPort),
                           Wire::Byte(&T::secondRingPort), Wire::Flag(&T::couplingMode), Wire::Byte(&T::controlPort),
                           Wire::Byte(&T::couplingPort), Wire::Flag(&T::homingMode), Wire::Byte(&T::homingPort),
                           more...);
}
template <class T>
constexpr auto Ring2Layout()
{
    // The state word travels least significant byte first.
    return RingLayout<T>(Wire::Flag(&T::dualRingMode), Wire::Byte(&T::dualRingFirstPort),
                         Wire::Byte(&T::dualRingSecondPort), Wire::Le16(&T::portStates));
}
constexpr auto WireLayout(const TPropertyRedundancyRing*) { return RingLayout<TPropertyRedundancyRing>(); }
constexpr auto WireLayout(const TRedundancyRingRecord*) { return RingLayout<TRedundancyRingRecord>(); }
constexpr auto WireLayout(const TPropertyRedundancyRing2*) { return Ring2Layout<TPropertyRedundancyRing2>(); }
constexpr auto WireLayout(const TRedundancyRing2Record*) { return Ring2Layout<TRedundancyRing2Record>(); }

class TSessionRedundancyRingGet final : public TLayoutGet<TPropertyRedundancyRing, "RingGet"> {};
class TSessionRedundancyRing2Get final : public TLayoutGet<TPropertyRedundancyRing2, "RingGet"> {};

// Spacing between first-form "RingSet" requests of the whole program run.
inline constexpr u32 kRingSetSpacingMs = 1000;

// The first first-form "RingSet" of the program run goes out at once; every
// later one kRingSetSpacingMs after it was started and after the one before
// it (TPacedSession: the waiting runs on the session's own timer, so the
// program stays responsive meanwhile; a waiting session takes no reply, and
// one whose device is gone when its turn comes ends without a word).
class TSessionRedundancyRingSet final
    : public TPacedSession<
          TLayoutChange<kCmdRedundancyRingSet, "RingSet", TRedundancyRingRecord, TSessionRedundancyRingGet>> {
protected:
    TPacer& Pacer() override;
};

// The second form never waits.
class TSessionRedundancyRing2Set final
    : public TLayoutChange<kCmdRedundancyRingSet, "RingSet", TRedundancyRing2Record, TSessionRedundancyRing2Get> {};

// Back to the state of a fresh program run: the next first-form "RingSet"
// goes out at once; the spacing is then measured by `clock` (tests), by
// default the steady clock.
void ResetRingSetPacing(TPacer::TClock clock = {});

} // namespace Vesk
