#include "VeskMonitorMac.h"

namespace Vesk {

bool TSessionMonitorMacGet::BuildPayload(TDevice* device, u8*)
{
    TPropertyMonitorMac* data = GetProperty<TPropertyMonitorMac>(device);
    data->valid = 0;
    data->Clear();
    return true;
}

int TSessionMonitorMacGet::OnResponse(TDevice* device, const TVeskHeader& header, const u8* payload)
{
    using P = TPropertyMonitorMac;
    P* data = GetProperty<P>(device);
    data->valid = 0;
    if (header.status != kStatusOk) {
        data->Clear();
        ReportResult(device, header.status);
        return 0;
    }
    const std::size_t size = header.length;
    const std::size_t rows = size > P::kLeadBytes ? (size - P::kLeadBytes) / P::kRecordSize : 0;
    const i32 ports = device->GetPortAndTrunkNum();
    TPayloadReader reader(payload, size);
    reader.Seek(P::kLeadBytes);
    for (std::size_t i = 0; i < rows; ++i) {
        const i32 port = reader.U8();
        TPropertyMonitorMacEntry entry;
        entry.mac = reader.Mac();
        entry.isStatic = reader.Bool() ? 1 : 0;
        if (port >= ports) {
            data->Clear();
            ReportResult(device, kStatusBadCount);
            return 0;
        }
        // The hint keeps one port's records in reply order and costs nothing
        // when the device sends them ordered by port.
        data->entries.emplace_hint(data->entries.end(), port, entry);
        ++(entry.isStatic ? data->staticCount : data->dynamicCount);
    }
    if (rows >= P::kPageRows) {
        RestartTimer();
        return 1;
    }
    data->valid = 1;
    ReportResult(device, kStatusOk);
    return 0;
}

} // namespace Vesk
