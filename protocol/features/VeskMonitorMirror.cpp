#include "VeskMonitorMirror.h"

namespace Vesk {
namespace {

template <class T>
constexpr auto MirrorLayout()
{
    return Wire::Layout<T>(Wire::Byte(&T::destinationRx), Wire::Byte(&T::destinationTx), Wire::Be32(&T::sourceRx),
                           Wire::Be32(&T::sourceTx));
}
static_assert(MirrorLayout<TMonitorMirrorRecord>().Size() == 10);

template <class T>
constexpr auto Mirror2Layout()
{
    return Wire::Layout<T>(Wire::Byte(&T::mode), Wire::Byte(&T::monitoredPort), Wire::Byte(&T::analysisPort),
                           Wire::Skip(1));
}
static_assert(Mirror2Layout<TMonitorMirror2Record>().Size() == 4);

bool IsPort(i32 index, TDevice* device) { return index >= 0 && index < device->GetPortNum(); }

} // namespace

// The property changes only when the reply passes.
u16 TSessionMonitorMirrorGet::Parse(TPropertyMonitorMirror& data, TPayloadReader& reader, TDevice* device)
{
    TPropertyMonitorMirror read;
    MirrorLayout<TPropertyMonitorMirror>().Read(read, reader);
    if (!IsPort(read.destinationRx, device) || !IsPort(read.destinationTx, device))
        return kStatusBadCount;
    read.valid = data.valid;
    data = read;
    return kStatusOk;
}

void TSessionMonitorMirrorSet::Write(const TMonitorMirrorRecord& record, TPayloadWriter& writer) const
{
    MirrorLayout<TMonitorMirrorRecord>().Write(record, writer);
}

u16 TSessionMonitorMirror2Get::Parse(TPropertyMonitorMirror2& data, TPayloadReader& reader, TDevice* device)
{
    TPropertyMonitorMirror2 read;
    Mirror2Layout<TPropertyMonitorMirror2>().Read(read, reader);
    if (static_cast<u32>(read.mode) >= kMirrorModes || !IsPort(read.monitoredPort, device) ||
        !IsPort(read.analysisPort, device))
        return kStatusBadCount;
    read.valid = data.valid;
    data = read;
    return kStatusOk;
}

void TSessionMonitorMirror2Set::Write(const TMonitorMirror2Record& record, TPayloadWriter& writer) const
{
    Mirror2Layout<TMonitorMirror2Record>().Write(record, writer);
}

} // namespace Vesk
