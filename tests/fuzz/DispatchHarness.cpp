/*
 * Sets up a fixed protocol state of two extra device models and three devices, each with two
 * copies of every factory session, then walks the input's records and checks after each one that
 * the live-session list and count agree. THarnessCallback keeps session timers as flags with
 * serials and no clock, and aborts when a too-short request is sent or a report names a device
 * missing from the device map. ResetState runs at the start of SetUp and again at the end of
 * RunDispatchInput, so sessions, devices, callbacks and types never carry over between inputs.
 */
#include "tests/fuzz/DispatchHarness.h"

#include "protocol/VeskCommands.h"
#include "protocol/VeskDevice.h"
#include "protocol/VeskDeviceType.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace VeskFuzz {
namespace {

const char* const kModelIds[] = {"FUZZ-8P", "FUZZ-24P-4G"};

// A harness invariant broke: stop here so the fuzzer keeps the input.
[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "dispatch harness: %s\n", what);
    std::abort();
}

bool InDeviceMap(const TDevice* device)
{
    // Matches by pointer value against every device in the map and never dereferences the device.
    for (const auto& [mac, d] : GetDeviceMap())
        if (d == device)
            return true;
    return false;
}

// Keeps session timers without a clock: a timeout record fires every timer
// that runs. Each timer carries a serial so that a session created at a
// freed session's address is never mistaken for it.
class THarnessCallback final : public TSessionCallback {
public:
    virtual ~THarnessCallback() = default;

    void CreateTimer(TSession* session, u32) override
    {
        // A second CreateTimer for a session that already has one keeps the old entry and serial;
        // a new timer starts disabled with the next serial, 1, 2 and so on.
        if (session && !m_Timers.count(session))
            m_Timers[session] = TTimer{false, ++m_Serial};
    }
    void DestroyTimer(TSession* session) override { m_Timers.erase(session); }
    void EnableTimer(TSession* session, bool on) override
    {
        auto it = m_Timers.find(session);
        if (it != m_Timers.end())
            it->second.enabled = on;
    }
    void SendTo(u32, const void* data, u32 length) override
    {
        // Only the length is checked; nothing is sent anywhere.
        if (!data || length < kHeaderSize)
            Fail("a request shorter than the header was sent");
    }
    void Report(TDevice* device, u16, u16, void*, TWizard*, const char*) override
    {
        // A report about a device that is gone would hand pages a dangling
        // pointer.
        if (device && !InDeviceMap(device))
            Fail("a report names a device that is not in the device map");
    }
    void SetTimerInterval(TSession*, u32) override {}

    void FireRunningTimers()
    {
        // The due sessions and their serials are collected first and fired afterwards, because a
        // timeout can change the live list and m_Timers. If a session at a freed address gets a
        // new timer, its serial differs from the one saved here, so it is skipped.
        std::vector<std::pair<TSession*, u64>> due;
        for (TSession* s : GetLiveSessions()) {
            auto it = m_Timers.find(s);
            if (it != m_Timers.end() && it->second.enabled)
                due.emplace_back(s, it->second.serial);
        }
        for (const auto& [session, serial] : due) {
            auto it = m_Timers.find(session);
            if (it != m_Timers.end() && it->second.enabled && it->second.serial == serial)
                session->OnTimeout();
        }
    }

    void Clear() { m_Timers.clear(); }

private:
    struct TTimer {
        bool enabled;
        u64 serial;
    };
    std::map<TSession*, TTimer> m_Timers;
    u64 m_Serial = 0;
};

THarnessCallback g_Callback;

void ResetState()
{
    // Sessions go before devices, then the timers, both callbacks and the types; the unknown type
    // is registered again after the type reset.
    DeleteAllLiveSessions();
    DeleteAllDevices();
    g_Callback.Clear();
    SetFindCallback(nullptr);
    SetDeviceCallback(nullptr);
    ResetDeviceTypes();
    RegisterUnknownType();
}

void SetUp()
{
    ResetState();
    SetSessionCallback(&g_Callback);
    for (const char* id : kModelIds) {
        // Both models share the same counts; only the id differs.
        const TDeviceTypeRecord model{id, 8, 2, 4, 4, 10, 4, 64, 0};
        AddDeviceType(&model, {id});
    }
    for (int i = 0; i < kDeviceCount; ++i) {
        TDevice* d = FindDevice(DeviceMac(i), true);
        // With three devices and two model ids, device 0 gets row 1, device 1 gets row 2 and
        // device 2 gets row 0.
        d->SetTypeIndex(i < static_cast<int>(std::size(kModelIds)) ? i + 1 : 0);
        d->SetIp(kSenderBase + static_cast<u32>(i) + 1);
        // Two of each kind: the older takes the first reply, the newer waits.
        for (int copy = 0; copy < 2; ++copy)
            for (const TSessionFactory& f : SessionFactories()) {
                TSession* s = f.make();
                // Start takes ownership; its result is not checked, and CheckLiveList catches a
                // mismatch later.
                TSession::Start(std::unique_ptr<TSession>(s), d, nullptr);
            }
    }
}

void CheckLiveList()
{
    if (GetLiveSessions().size() != GetLiveSessionCount())
        Fail("the live-session count disagrees with the live list");
}

} // namespace

std::span<const char* const> ModelIds() { return kModelIds; }

TMacAddr DeviceMac(int index) { return TMacAddr::FromU64(0x020000F00001ULL + static_cast<u64>(index)); }

TRunSummary RunDispatchInput(const u8* data, std::size_t size)
{
    TRunSummary summary;
    SetUp();
    std::size_t pos = 0;
    while (pos < size) {
        const u8 op = data[pos++];
        ++summary.records;
        if (op == kOpTimeout) {
            g_Callback.FireRunningTimers();
        } else if (op == kOpDiscovery) {
            DeleteAllDevices();
        } else {
            std::size_t length = 0;
            // The length is up to two big-endian bytes, e.g. 0x01 0x00 gives 256. If the input
            // ends after one length byte, that byte alone is the length, and the result is then
            // clamped to the bytes left.
            for (int k = 0; k < 2 && pos < size; ++k)
                length = (length << 8) | data[pos++];
            length = std::min(length, size - pos);
            // An exact-size copy, so a read past the datagram is caught.
            std::vector<u8> datagram(data + pos, data + pos + length);
            pos += length;
            ++summary.datagrams;
            // Datagrams shorter than two bytes are counted under command 0, and only when
            // DispatchDatagram returns 0.
            const u16 command = length >= 2 ? GetBE16(datagram.data()) : 0;
            if (DispatchDatagram(kSenderBase + op, static_cast<u16>(length), datagram.data()) == 0)
                ++summary.takenByCommand[command];
        }
        CheckLiveList();
    }
    // The sessions are deleted while g_Callback is still installed, so their DestroyTimer calls
    // still reach it; the callback is unset only afterwards.
    ResetState();
    SetSessionCallback(nullptr);
    return summary;
}

std::vector<u8> MakeDatagram(u16 command, u16 status, const TMacAddr& mac, const std::vector<u8>& payload)
{
    return EncodeDatagram(command, status, mac, payload.data(), payload.size());
}

void AppendDatagram(std::vector<u8>& input, u8 sender, const std::vector<u8>& datagram)
{
    input.push_back(sender);
    // Only the low 16 bits of the size are written, as the two length bytes the loop reads.
    input.push_back(static_cast<u8>(datagram.size() >> 8));
    input.push_back(static_cast<u8>(datagram.size()));
    input.insert(input.end(), datagram.begin(), datagram.end());
}

} // namespace VeskFuzz
