/*
 * Gathers the MAC address table over paged replies. Each reply's records (port, MAC, static flag)
 * are grouped by port in m_ByPort, and a full page restarts the timer to wait for the next page. A
 * short page ends the gathering, and so do a timeout or a failure. Store then flattens m_ByPort
 * into the property in ascending port order and counts static and dynamic entries. BuildPayload
 * clears both before the request.
 */
#include "protocol/features/VeskMonitorMac.h"

namespace Vesk {

bool TSessionMonitorMacGet::BuildPayload(TDevice* device, u8*)
{
    TPropertyMonitorMac* data = GetProperty<TPropertyMonitorMac>(device);
    data->valid = 0;
    data->Clear();
    m_ByPort.clear();
    return true;
}

void TSessionMonitorMacGet::Fail(TDevice* device, TPropertyMonitorMac& data, u16 status)
{
    data.Clear();
    m_ByPort.clear();
    ReportResult(device, status);
}

void TSessionMonitorMacGet::Store(TPropertyMonitorMac& data)
{
    // Ports ascending, each port's records in reply order: every insertion
    // lands at the end, which the hint makes constant time.
    data.Clear();
    for (std::size_t port = 0; port < m_ByPort.size(); ++port)
        for (const TPropertyMonitorMacEntry& entry : m_ByPort[port]) {
            data.entries.emplace_hint(data.entries.end(), static_cast<i32>(port), entry);
            ++(entry.isStatic ? data.staticCount : data.dynamicCount);
        }
    m_ByPort.clear();
}

// The pages that came before the silence stay readable, but not valid.
void TSessionMonitorMacGet::OnTimeout()
{
    if (TDevice* device = FindDevice(m_Mac, false)) {
        TPropertyMonitorMac* data = GetProperty<TPropertyMonitorMac>(device);
        data->valid = 0;
        Store(*data);
    }
    TSessionGeneral::OnTimeout();
}

int TSessionMonitorMacGet::OnResponse(TDevice* device, const TVeskHeader& header, const u8* payload)
{
    using P = TPropertyMonitorMac;
    P* data = GetProperty<P>(device);
    data->valid = 0;
    if (header.status != kStatusOk) {
        Fail(device, *data, header.status);
        return 0;
    }
    const std::size_t size = header.length;
    // A reply no longer than the lead bytes carries no rows, and integer division drops a trailing
    // partial record.
    const std::size_t rows = size > P::kLeadBytes ? (size - P::kLeadBytes) / P::kRecordSize : 0;
    const i32 ports = device->GetPortAndTrunkNum();
    TPayloadReader reader(payload, size);
    reader.Seek(P::kLeadBytes);
    for (std::size_t i = 0; i < rows; ++i) {
        const u8 port = reader.U8();
        TPropertyMonitorMacEntry entry;
        entry.mac = reader.Mac();
        entry.isStatic = reader.Bool() ? 1 : 0;
        // A port outside the device's port and trunk count fails the whole read, dropping the
        // earlier pages too.
        if (port >= ports) {
            Fail(device, *data, kStatusBadCount);
            return 0;
        }
        if (m_ByPort.size() <= port)
            m_ByPort.resize(std::size_t{port} + 1);
        m_ByPort[port].push_back(entry);
    }
    // A full page means more may follow, so the timer restarts and 1 is returned without storing;
    // a shorter page is the last.
    if (rows >= P::kPageRows) {
        RestartTimer();
        return 1;
    }
    Store(*data);
    data->valid = 1;
    ReportResult(device, kStatusOk);
    return 0;
}

} // namespace Vesk
