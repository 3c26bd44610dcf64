// What the reply-path benchmarks share: a session callback that does
// nothing, the protocol state of one device set up and torn down around a
// run, and the read of a paged table through the real dispatcher.
#pragma once

#include "protocol/VeskDevice.h"
#include "protocol/VeskDeviceType.h"
#include "protocol/VeskSession.h"

#include <vector>

namespace VeskBench {

using namespace Vesk;

// Sends nothing and keeps no timers: only the reply path is measured.
class TNoOpCallback final : public TSessionCallback {
public:
    virtual ~TNoOpCallback() = default;
    void CreateTimer(TSession*, u32) override {}
    void DestroyTimer(TSession*) override {}
    void EnableTimer(TSession*, bool) override {}
    void SendTo(u32, const void*, u32) override {}
    void Report(TDevice*, u16, u16, void*, TWizard*, const char*) override {}
    void SetTimerInterval(TSession*, u32) override {}
};

// The no-op callback installed for the lifetime of this object; every
// session, device and device type is gone again when it ends.
class TBenchProtocol {
public:
    TBenchProtocol()
    {
        SetSessionCallback(&m_Callback);
        RegisterUnknownType();
    }
    ~TBenchProtocol()
    {
        DeleteAllLiveSessions();
        DeleteAllDevices();
        ResetDeviceTypes();
        SetSessionCallback(nullptr);
    }
    TBenchProtocol(const TBenchProtocol&) = delete;
    TBenchProtocol& operator=(const TBenchProtocol&) = delete;

    // A device of type row `typeRow` at `ip`.
    static TDevice* MakeDevice(const TMacAddr& mac, int typeRow, u32 ip)
    {
        TDevice* device = FindDevice(mac, true);
        device->SetTypeIndex(typeRow);
        device->SetIp(ip);
        return device;
    }

private:
    TNoOpCallback m_Callback;
};

// Starts a Get of kind S on the device and hands it the reply pages, each
// copied first (the dispatcher may convert a buffer in place). False when
// the start was refused.
template <class S>
bool ReadPages(TDevice* device, const std::vector<std::vector<u8>>& pages, std::vector<u8>& scratch)
{
    auto* get = new S();
    if (!TSession::Start(std::unique_ptr<TSession>(get), device, nullptr)) {
        return false;
    }
    for (const std::vector<u8>& page : pages) {
        scratch = page;
        DispatchDatagram(device->GetIp(), static_cast<u16>(scratch.size()), scratch.data());
    }
    return true;
}

} // namespace VeskBench
