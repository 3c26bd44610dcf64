/*
 * Checks the two mirror replies after their fixed layouts are read. Each port index must name a
 * port of the model, and the second form's mode must be a known one. A reply that fails leaves the
 * property untouched.
 */
#include "protocol/features/VeskMonitorMirror.h"

namespace Vesk {
namespace {

// Ten bytes: two destination bytes, then two big-endian 32-bit masks. The second form is three
// bytes plus one skipped.
static_assert(MirrorLayout<TMonitorMirrorRecord>().Size() == 10);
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

} // namespace Vesk
