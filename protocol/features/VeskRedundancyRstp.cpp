/*
 * Parses the RSTP settings reply and the RSTP status reply, each a head then one row per port,
 * through layouts built at compile time, and writes the Set's port rows.
 */
#include "protocol/features/VeskRedundancyRstp.h"

namespace Vesk {
namespace {

using R = TPropertyRedundancyRstp;
using RE = TPropertyRedundancyRstpEntry;
using I = TPropertyRedundancyRstpInfo;
using IE = TPropertyRedundancyRstpInfoEntry;

constexpr auto kBridge = RstpBridgeLayout<R>();
constexpr auto kPort = RstpPortLayout<RE>();
// The Set record shares the settings port layout, so rows go out in the order the Get reads them.
constexpr auto kPortRecord = RstpPortLayout<TRedundancyRstpPortRecord>();
// A field added to a layout without changing the matching size constant fails the build.
static_assert(kBridge.Size() == kRstpHeadSize && kPort.Size() == kRstpPortSize);

// Status head: enabled flag, raw root bridge id, big-endian root priority, root port, big-endian
// root path cost, then three timer bytes.
constexpr auto kInfoHead =
    Wire::Layout<I>(Wire::Flag(&I::enabled), Wire::Bytes(&I::rootBridgeId), Wire::Be16(&I::rootPriority),
                    Wire::Byte(&I::rootPort), Wire::Be32(&I::rootPathCost), Wire::Byte(&I::maxAge),
                    Wire::Byte(&I::helloTime), Wire::Byte(&I::forwardDelay));
constexpr auto kInfoPort =
    Wire::Layout<IE>(Wire::Be32(&IE::pathCost), Wire::Byte(&IE::priority), Wire::Byte(&IE::operP2P),
                     Wire::Flag(&IE::operEdge), Wire::Flag(&IE::stpNeighbour), Wire::Byte(&IE::state),
                     Wire::Byte(&IE::role));
static_assert(kInfoHead.Size() == kRstpInfoHeadSize && kInfoPort.Size() == kRstpInfoPortSize);

} // namespace

u16 TSessionRedundancyRstpGet::ParseLead(R& data, TPayloadReader& reader, TDevice*)
{
    return ReadLayout(kBridge, data, reader);
}

u16 TSessionRedundancyRstpGet::ParseRow(RE& row, TPayloadReader& reader, TDevice*)
{
    return ReadLayout(kPort, row, reader);
}

u16 TSessionRedundancyRstpInfoGet::ParseLead(I& data, TPayloadReader& reader, TDevice*)
{
    return ReadLayout(kInfoHead, data, reader);
}

u16 TSessionRedundancyRstpInfoGet::ParseRow(IE& row, TPayloadReader& reader, TDevice*)
{
    return ReadLayout(kInfoPort, row, reader);
}

void TSessionRedundancyRstpSet::WriteRow(const TRedundancyRstpPortRecord& row, TPayloadWriter& writer) const
{
    kPortRecord.Write(row, writer);
}

} // namespace Vesk
