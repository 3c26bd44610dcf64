// Event log, MAC address table, mirroring and traffic counters of the
// simulated switch, and the paging its tables share.
#include "tests/sim/SimSwitching.h"

#include "protocol/features/VeskMonitorEvent.h"
#include "protocol/features/VeskMonitorMac.h"
#include "protocol/features/VeskMonitorMirror.h"
#include "protocol/features/VeskMonitorPort.h"

#include <algorithm>
#include <cstdio>

namespace VeskSim {

namespace {

// Status of a refused change. The handlers below return it before touching any state, so the
// settings stay as they were.
constexpr u16 kRefused = 1;

// A negative PortNum counts as zero ports, and then every port check below refuses.
std::size_t PortCount(const TSimSwitch& sw) { return static_cast<std::size_t>(std::max(0, sw.Model().type.PortNum)); }

// Each event becomes two fixed-width text fields, so a record is 2 * kTextWidth bytes; eventPaging
// may cut the reply short or end it with an error page.
void HandleEventGet(TSimSwitch& sw, const TSimRequest&, TSimReplySink& out)
{
    const TSimMonitorState& s = sw.State<TSimMonitorState>();
    constexpr std::size_t width = Vesk::TPropertyMonitorEventEntry::kTextWidth;
    TSimPayload records;
    for (const auto& e : s.events)
        records.Text(e[0], width).Text(e[1], width);
    s.eventPaging.Send(out, records.Data(), 2 * width, Vesk::TPropertyMonitorEvent::kPageRows);
}

void HandleEventClear(TSimSwitch& sw, const TSimRequest&, TSimReplySink& out)
{
    sw.State<TSimMonitorState>().events.clear();
    out.Ack();
}

void HandleMacGet(TSimSwitch& sw, const TSimRequest&, TSimReplySink& out)
{
    const TSimMonitorState& s = sw.State<TSimMonitorState>();
    TSimPayload records;
    // A record is one port byte, the six MAC bytes and one static-flag byte; TSimPaging::Send cuts
    // pages at multiples of kRecordSize.
    for (const TSimMacRecord& r : s.macTable)
        records.U8(r.port).Mac(r.mac).U8(r.isStatic);
    s.macPaging.Send(out, records.Data(), Vesk::TPropertyMonitorMac::kRecordSize, Vesk::TPropertyMonitorMac::kPageRows);
}

// Clearing forgets the learnt addresses and keeps the static ones.
void HandleMacClear(TSimSwitch& sw, const TSimRequest&, TSimReplySink& out)
{
    auto& table = sw.State<TSimMonitorState>().macTable;
    // Erase-remove keeps only the entries with isStatic set; with the constructor's fill, 30 of
    // the 300 entries survive.
    table.erase(std::remove_if(table.begin(), table.end(), [](const TSimMacRecord& r) { return r.isStatic == 0; }),
                table.end());
    out.Ack();
}

void HandleMirrorGet(TSimSwitch& sw, const TSimRequest&, TSimReplySink& out)
{
    const TSimMonitorState& s = sw.State<TSimMonitorState>();
    out.Ok(TSimPayload().U8(s.mirrorDestRx).U8(s.mirrorDestTx).BE32(s.mirrorSourceRx).BE32(s.mirrorSourceTx));
}

void HandleMirrorSet(TSimSwitch& sw, const TSimRequest& request, TSimReplySink& out)
{
    TSimMonitorState& s = sw.State<TSimMonitorState>();
    Vesk::TPayloadReader r = request.Reader();
    const u8 rx = r.U8();
    const u8 tx = r.U8();
    // Ten bytes cover the two destination ports and the two 32-bit source fields; if the payload
    // is shorter or either port is out of range, nothing changes.
    if (request.size < 10 || rx >= PortCount(sw) || tx >= PortCount(sw)) {
        out.Ack(kRefused);
        return;
    }
    s.mirrorDestRx = rx;
    s.mirrorDestTx = tx;
    s.mirrorSourceRx = r.BE32();
    s.mirrorSourceTx = r.BE32();
    out.Ack();
}

void HandleMirror2Get(TSimSwitch& sw, const TSimRequest&, TSimReplySink& out)
{
    const TSimMonitorState& s = sw.State<TSimMonitorState>();
    out.Ok(TSimPayload().U8(s.mirror2Mode).U8(s.mirror2Monitored).U8(s.mirror2Analysis).U8(0));
}

void HandleMirror2Set(TSimSwitch& sw, const TSimRequest& request, TSimReplySink& out)
{
    TSimMonitorState& s = sw.State<TSimMonitorState>();
    const u8* p = request.payload;
    // The mode must be below 4 and both ports below the port count. Byte 3 is ignored, and
    // HandleMirror2Get always answers 0 there.
    if (request.size < 4 || p[0] >= 4 || p[1] >= PortCount(sw) || p[2] >= PortCount(sw)) {
        out.Ack(kRefused);
        return;
    }
    s.mirror2Mode = p[0];
    s.mirror2Monitored = p[1];
    s.mirror2Analysis = p[2];
    out.Ack();
}

// Counters grow between reads.
void HandleStatisticsGet(TSimSwitch& sw, const TSimRequest&, TSimReplySink& out)
{
    TSimMonitorState& s = sw.State<TSimMonitorState>();
    // Tick runs before the read, so every read shows larger values than the one before.
    s.Tick();
    // Each statistics row is one port; the second form sends 9 counters per port, otherwise only
    // the first 6 of each row go out.
    const std::size_t counters = UsesSecondStatisticsForm(sw) ? 9 : 6;
    TSimPayload p;
    for (const auto& row : s.statistics)
        for (std::size_t i = 0; i < counters; ++i)
            p.BE32(row[i]);
    out.Ok(p);
}

void HandleStatisticsClear(TSimSwitch& sw, const TSimRequest&, TSimReplySink& out)
{
    for (auto& row : sw.State<TSimMonitorState>().statistics)
        row.fill(0);
    out.Ack();
}

// `first` selects a half of each port's row: HandleCounterGet sends values 0 to 13 and
// HandleCounter2Get sends 14 to 27. Each call ticks, so the two halves come from different ticks.
void SendCounterHalf(TSimSwitch& sw, TSimReplySink& out, std::size_t first)
{
    TSimMonitorState& s = sw.State<TSimMonitorState>();
    s.Tick();
    TSimPayload p;
    for (const auto& row : s.counters)
        for (std::size_t i = first; i < first + 14; ++i)
            p.BE32(row[i]);
    out.Ok(p);
}

void HandleCounterGet(TSimSwitch& sw, const TSimRequest&, TSimReplySink& out) { SendCounterHalf(sw, out, 0); }
void HandleCounter2Get(TSimSwitch& sw, const TSimRequest&, TSimReplySink& out) { SendCounterHalf(sw, out, 14); }

// The port index travels low byte first.
void HandleCounterClear(TSimSwitch& sw, const TSimRequest& request, TSimReplySink& out)
{
    auto& counters = sw.State<TSimMonitorState>().counters;
    // The bytes 0x03 0x00 select port 3. A payload shorter than 2 bytes is refused whatever LE16
    // returned.
    const u16 port = request.Reader().LE16();
    if (request.size < 2 || port >= counters.size()) {
        out.Ack(kRefused);
        return;
    }
    counters[port].fill(0);
    out.Ack();
}

// The last field is the refusal payload size; the mirror Get uses 10 because its reply is two port
// bytes plus two 32-bit fields.
const TSimRegistrar registrar{
    {Vesk::kCmdMonitorMacGet, &HandleMacGet, kSimNeedsLogin, 4},
    {Vesk::kCmdMonitorMacClear, &HandleMacClear, kSimNeedsLogin, 4},
    {Vesk::kCmdMonitorPortGet, &HandleStatisticsGet, kSimNeedsLogin, 4},
    {Vesk::kCmdMonitorPortClear, &HandleStatisticsClear, kSimNeedsLogin, 4},
    {Vesk::kCmdMonitorMirrorGet, &HandleMirrorGet, kSimNeedsLogin, 10},
    {Vesk::kCmdMonitorMirrorSet, &HandleMirrorSet, kSimNeedsLogin, 4},
    {Vesk::kCmdMonitorEventGet, &HandleEventGet, kSimNeedsLogin, 4},
    {Vesk::kCmdMonitorEventClear, &HandleEventClear, kSimNeedsLogin, 4},
    {Vesk::kCmdMonitorMirror2Get, &HandleMirror2Get, kSimNeedsLogin, 4},
    {Vesk::kCmdMonitorMirror2Set, &HandleMirror2Set, kSimNeedsLogin, 4},
    {Vesk::kCmdMonitorPortCounterGet, &HandleCounterGet, kSimNeedsLogin, 4},
    {Vesk::kCmdMonitorPortCounter2Get, &HandleCounter2Get, kSimNeedsLogin, 4},
    {Vesk::kCmdMonitorPortCounterClear, &HandleCounterClear, kSimNeedsLogin, 4},
};

} // namespace

void TSimPaging::Send(TSimReplySink& out, const std::vector<u8>& records, std::size_t recordSize,
                      std::size_t pageRows) const
{
    const std::vector<u8> lead(4, 0);
    // 70 records with 32 rows a page give 70 / 32 + 1 = 3 pages of 32, 32 and 6 rows; 64 records
    // also give 3, the last one empty.
    const std::size_t pages = records.size() / recordSize / pageRows + 1; // the last one short, maybe empty
    // When both are set, errorOnPage wins over stopAfterPages.
    const std::size_t faultPage = static_cast<std::size_t>(errorOnPage >= 0 ? errorOnPage : stopAfterPages);
    // With no fault set, or a fault beyond the last page, the whole table goes out normally.
    if ((errorOnPage < 0 && stopAfterPages < 0) || faultPage >= pages) {
        out.Pages(records, recordSize, pageRows, lead);
        return;
    }
    // The full pages before the fault, then the error page or silence.
    const std::size_t pageBytes = recordSize * pageRows;
    // Each page sent before the fault starts with the same 4 zero bytes as `lead`.
    for (std::size_t page = 0; page < faultPage; ++page) {
        std::vector<u8> p(lead);
        p.insert(p.end(), records.begin() + static_cast<std::ptrdiff_t>(page * pageBytes),
                 records.begin() + static_cast<std::ptrdiff_t>((page + 1) * pageBytes));
        out.Ok(p);
    }
    // An error page carries errorStatus with only the lead. With stopAfterPages nothing more is
    // sent, and the program gets no final page.
    if (errorOnPage >= 0)
        out.Reply(errorStatus, lead);
}

TSimMonitorState::TSimMonitorState(TSimSwitch& sw)
{
    const std::size_t ports = PortCount(sw);
    // The MAC entries are spread over ports and trunks, not just ports.
    FillEvents(12);
    FillMacTable(300, static_cast<u32>(sw.Model().PortAndTrunkNum()));
    // With two or more ports the transmit destination is port 1, so it differs from the receive
    // destination, port 0.
    mirrorDestTx = ports > 1 ? 1 : 0;
    statistics.resize(ports);
    // Tick indexes counters by the statistics row, so both vectors must keep the same length.
    counters.resize(ports);
}

void TSimMonitorState::FillEvents(std::size_t count)
{
    events.clear();
    for (std::size_t i = 0; i < count; ++i) {
        char when[32];
        char what[64];
        // Event 75 is stamped 09:01:15; the minutes wrap after 3600 events.
        std::snprintf(when, sizeof when, "2026/12/14 09:%02zu:%02zu", (i / 60) % 60, i % 60);
        // The text cycles through ports 1 to 8, with even events up and odd ones down: event 3
        // reads "Port 4 link down".
        std::snprintf(what, sizeof what, "Port %zu link %s", i % 8 + 1, i % 2 ? "down" : "up");
        events.push_back({when, what});
    }
}

void TSimMonitorState::FillMacTable(std::size_t count, u32 ports)
{
    macTable.clear();
    macTable.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        // The last three bytes are the index, high byte first: entry 300 ends in 00 01 2C.
        const u8 bytes[6] = {0x00, 0x1B, 0x21, static_cast<u8>(i >> 16), static_cast<u8>(i >> 8), static_cast<u8>(i)};
        // With 10 ports, entry 3 lands on port 21 % 10 = 1; with no ports every entry is on port
        // 0.
        const u8 port = static_cast<u8>(ports ? (i * 7) % ports : 0);
        macTable.push_back({port, Vesk::TMacAddr(bytes), static_cast<u8>(i % 10 == 0 ? 1 : 0)});
    }
}

void TSimMonitorState::Tick()
{
    for (std::size_t p = 0; p < statistics.size(); ++p) {
        for (std::size_t i = 0; i < statistics[p].size(); ++i)
            statistics[p][i] += static_cast<u32>((p + 1) * (i + 1));
        for (std::size_t i = 0; i < counters[p].size(); ++i)
            counters[p][i] += static_cast<u32>(p + i + 1);
    }
}

} // namespace VeskSim
