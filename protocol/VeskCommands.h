// The protocol's own commands: Find (0), Login (2), Ping2 (6), "VeskSipGet" (7).
#pragma once

#include "protocol/VeskSession.h"

namespace Vesk {

enum : u16 {
    kCmdFind = 0,
    kCmdLogin = 2,
    kCmdPing2 = 6,
    kCmdSipGet = 7,
};

// The single Find object: receives every Find reply, is never started, never
// times out and lives for the whole run.
class TSessionVeskFind final : public TSession {
public:
    bool Send(TDevice* device) override;
    int OnReceive(TDevice* device, const TVeskHeader& header) override;
    void OnTimeout() override;
    const char* GetName() const override { return "Find"; }
};

TSessionVeskFind* GetFindSession();
// Sends one Find to address (host order), then makes callback the Find
// object's callback (replaced, not accumulated).
void SendFind(TWizard* callback, u32 address);
void SetFindCallback(TWizard* callback);

// The login credential: MD5 of the user name and the password, each copied
// into a 16-byte zero-filled field.
void MakeLoginDigest(const char* user, const char* password, u8 out[16]);

class TSessionVeskLogin final : public TSessionGeneral<kCmdLogin, 16, 4> {
public:
    // A logout is a Login with sixteen zero bytes, which is the default.
    void SetData(const u8 credential[16]) { std::memcpy(m_Credential, credential, 16); }
    const char* GetName() const override { return "Login"; }
    bool BuildPayload(TDevice* device, u8* payload) override;
    int OnResponse(TDevice* device, const TVeskHeader& header, const u8* payload) override;

private:
    u8 m_Credential[16] = {};
};

struct TPropertyVeskPing2 {
    static constexpr u16 kGetCode = kCmdPing2;
    u8 valid = 0;
    u32 value1 = 0; // bit 0 power supply 1 failed, bit 1 power supply 2 failed
    u32 value2 = 0; // bit k: port k + 1 failed
    u32 value3 = 0;
};

class TSessionVeskPing2 final : public TSessionGeneral<kCmdPing2, 4, 12> {
public:
    explicit TSessionVeskPing2(u32 intervalMs) : m_Interval(intervalMs) {}
    const char* GetName() const override { return "Ping2"; }
    void OnSent() override;
    int OnResponse(TDevice* device, const TVeskHeader& header, const u8* payload) override;

private:
    u32 m_Interval;
};

struct TPropertyVeskSip {
    static constexpr u16 kGetCode = kCmdSipGet;
    u8 valid = 0;
    u8 enabled = 0;
    u32 value = 0;
};

class TSessionVeskSipGet final : public TSessionGeneral<kCmdSipGet, 4, 4> {
public:
    const char* GetName() const override { return "VeskSipGet"; }
    int OnResponse(TDevice* device, const TVeskHeader& header, const u8* payload) override;
};

} // namespace Vesk
