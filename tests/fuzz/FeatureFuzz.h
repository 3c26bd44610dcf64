// The driver that the feature fuzz targets share: arbitrary replies, in any
// number and order, with timer expiries between them, fed through the
// dispatcher to one feature session and to the Gets that a change starts.
// A target names its sessions and the invariants of their tables; the
// driver checks them after every reply and at every report. Shared by the
// libFuzzer programs and the corpus replay of the normal test suite.
//
// Input: u8 session (the target's row, taken modulo its row count), u8
// model, then records of {u8 kind, u8 status, u8 code, u8 length, length
// payload bytes}: kind bit 7 expires the session timers instead of
// replying; bit 6 stretches the payload to `code` × 8 more bytes repeated
// from those given (long replies and full pages from short input); the low
// bits pick the status among 0, 3 and the status byte; `code` picks the
// reply's command among the target's codes (the started session's own for
// an even byte).
#pragma once

#include "tests/fixtures/FakeSessionCallback.h"
#include "protocol/features/VeskFeature.h"
#include "protocol/VeskProperty.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace VeskFuzz {

using namespace Vesk;

// An invariant broke: stop here so the fuzzer keeps the input.
[[noreturn]] inline void Broken(const char* what)
{
    std::fprintf(stderr, "feature fuzz: %s\n", what);
    std::abort();
}

template <class S>
TSession* Make()
{
    return new S();
}

template <class S, class Record>
TSession* MakeWith(const Record& record)
{
    auto* s = new S();
    s->SetData(record);
    return s;
}

// A change with a head and one row per model item (or `count` rows).
template <class S, class Head, class Row>
TSession* MakeRows(const Head& head, const Row& row, int count)
{
    auto* s = new S();
    const std::vector<Row> rows(static_cast<std::size_t>(count > 0 ? count : 1), row);
    s->SetData(head, rows.data(), static_cast<int>(rows.size()));
    return s;
}

template <class S, class Row>
TSession* MakeRowsOnly(const Row& row, int count)
{
    auto* s = new S();
    const std::vector<Row> rows(static_cast<std::size_t>(count > 0 ? count : 1), row);
    s->SetData(rows.data(), static_cast<int>(rows.size()));
    return s;
}

// What the session's counts of the device model give a factory.
struct TModelCounts {
    int ports = 0;
    int trunkGroups = 0;
    int secureIps = 0;
    int smtpRecipients = 0;
    int communities = 0;
};

struct TFeatureTarget {
    // The session of row `which`, not started.
    TSession* (*make)(u8 which, const TModelCounts& counts);
    int rows;
    // After every reply: what must hold of the device's tables.
    void (*check)(TDevice* device);
    // At every report, once the reporting session has updated its table.
    void (*onReport)(TDevice* device, u16 command, u16 status);
};

// A table of T that claims to be valid.
template <class T>
const T* ValidTable(TDevice* device)
{
    const T* p = PeekProperty<T>(device);
    return p && p->valid ? p : nullptr;
}

// A valid table of T has as many rows as the model's count.
template <class T>
void CheckRows(TDevice* device, int count)
{
    if (const T* p = ValidTable<T>(device))
        if (p->entries.size() != static_cast<std::size_t>(count))
            Broken("a valid table has another row count than the model's");
}

// No row of T's table is `bad`: of a valid table only, or (AnyTable) of
// whatever the table holds.
template <class T, bool AnyTable = false, class Bad>
void CheckEachRow(TDevice* device, Bad bad, const char* what)
{
    const T* p = PeekProperty<T>(device);
    if (!p || (!AnyTable && !p->valid))
        return;
    for (const auto& row : p->entries)
        if (bad(row))
            Broken(what);
}

// A Get of T that reports anything but success leaves its table not valid;
// block Gets keep the earlier read on a short reply or a timeout, as their
// pages expect. A paged list is not valid while it is being read, so a read
// that broke off never looks complete.
template <class T, bool List>
void CheckFailedGet(TDevice* device, u16 command, u16 status)
{
    if (command != T::kGetCode || status == kStatusOk)
        return;
    if (!List && (status == kStatusShortReply || status == kStatusTimeout))
        return;
    if (ValidTable<T>(device))
        Broken("a Get that failed left its table valid");
}

// CheckFailedGet for each of the tables T, all lists or all blocks.
template <bool List, class... T>
void CheckFailedGets(TDevice* device, u16 command, u16 status)
{
    (CheckFailedGet<T, List>(device, command, status), ...);
}

// The settings with the redundancy, PoE and access-security sessions; the
// switching sessions; the address-list, warning, SNMP and VLAN sessions.
const TFeatureTarget& SettingsRedsecTarget();
const TFeatureTarget& SwitchingTarget();
const TFeatureTarget& ManagementTarget();

// The protocol state one target runs in: the session callback and device
// models it installs, and the reply codes its sessions use. Only one world
// at a time; it leaves no state behind when it ends.
class TFeatureFuzzWorld {
public:
    explicit TFeatureFuzzWorld(const TFeatureTarget& target);
    ~TFeatureFuzzWorld();
    TFeatureFuzzWorld(const TFeatureFuzzWorld&) = delete;
    TFeatureFuzzWorld& operator=(const TFeatureFuzzWorld&) = delete;

    // Runs one input from a device with no properties; leaves no device or
    // session behind.
    void Run(const u8* data, std::size_t size);

private:
    const TFeatureTarget& m_Target;
    VeskTest::TFakeSessionCallback m_Callback;
    std::vector<int> m_Models;
    std::vector<u16> m_Codes;
};

} // namespace VeskFuzz
