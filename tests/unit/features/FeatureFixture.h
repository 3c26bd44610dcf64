// A protocol fixture with one logged-in device of an 8-port model, and
// helpers to answer the device's requests and read what was sent.
#pragma once

#include "tests/fixtures/ProtocolFixture.h"
#include "protocol/features/VeskFeature.h"

#include <string>
#include <vector>

namespace VeskTest {

// The command codes of the reports so far, in order.
inline std::vector<u16> ReportCodes(const TFakeSessionCallback& callback)
{
    std::vector<u16> codes;
    for (const TReportRecord& r : callback.reports)
        codes.push_back(r.command);
    return codes;
}

class FeatureFixture : public ProtocolFixture {
protected:
    void SetUp() override
    {
        ProtocolFixture::SetUp();
        device = MakeDevice(0x0011223344, AddModel("TestModel8", 8, 2), 0x0A000001);
        device->SetLoggedIn(true);
    }

    template <class S>
    void Start()
    {
        ASSERT_TRUE(StartSession<S>(device, &wizard));
    }
    int Reply(u16 command, u16 status, const std::vector<u8>& payload)
    {
        return Deliver(device->GetIp(), MakeDatagram(command, status, device->GetMac(), payload));
    }
    // The payload of the n-th datagram sent.
    std::vector<u8> SentPayload(std::size_t n = 0) const
    {
        const TSentDatagram& d = callback.sent.at(n);
        return std::vector<u8>(d.Payload(), d.Payload() + d.PayloadSize());
    }
    std::vector<u16> SentCommands() const
    {
        std::vector<u16> codes;
        for (const TSentDatagram& d : callback.sent)
            codes.push_back(d.Command());
        return codes;
    }
    std::vector<u16> ReportedCodes() const { return ReportCodes(callback); }
    void Forget()
    {
        callback.sent.clear();
        callback.reports.clear();
        wizard.calls.clear();
    }

    TDevice* device = nullptr;
    TWizardRecorder wizard;
};

// A byte string from text, NUL-padded (or cut) to the width.
inline std::vector<u8> Field(const std::string& text, std::size_t width)
{
    std::vector<u8> bytes(text.begin(), text.end());
    bytes.resize(width, 0);
    return bytes;
}

inline std::vector<u8> Concat(std::initializer_list<std::vector<u8>> parts)
{
    std::vector<u8> all;
    for (const auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

inline std::vector<u8> Be32Bytes(u32 v) { return {u8(v >> 24), u8(v >> 16), u8(v >> 8), u8(v)}; }
inline std::vector<u8> Be16Bytes(u16 v) { return {u8(v >> 8), u8(v)}; }

} // namespace VeskTest
