/*
 * The world installs its fake callback and the device models once, and learns the target's reply
 * codes by building each row's session once and reading its command. Run creates one device,
 * starts the chosen session on it and feeds it one decoded reply or timer advance at a time until
 * the input runs out or no session is live, calling the target's check after each reply. Reports
 * reach the target through the hook set in the constructor. Run and the destructor both delete
 * every session and device.
 */
#include "tests/fuzz/FeatureFuzz.h"

#include "protocol/VeskDeviceType.h"

#include <algorithm>
#include <set>

namespace VeskFuzz {

TFeatureFuzzWorld::TFeatureFuzzWorld(const TFeatureTarget& target) : m_Target(target)
{
    SetSessionCallback(&m_Callback);
    RegisterUnknownType();
    // Few and many ports, trunk groups, and a model whose SMTP recipient and
    // community counts are 0.
    const TDeviceTypeRecord records[] = {
        {"FUZZ-8", 8, 2, 4, 4, 10, 4, 64, 0},
        {"FUZZ-26", 26, 8, 8, 4, 10, 4, 64, 2},
        {"FUZZ-10", 10, 0, 0, 0, 1, 0, 64, 3},
    };
    // Entry 0 is type row 0; with the three added rows, data[1] % 4 picks among four models.
    m_Models.push_back(0);
    for (const TDeviceTypeRecord& r : records)
        m_Models.push_back(AddDeviceType(&r, {r.Name}));
    // Replies of every command the target's sessions send.
    std::set<u16> all;
    // These fixed counts are used only to build the probe sessions, which are deleted without
    // being started.
    const TModelCounts counts{8, 2, 10, 4, 4};
    for (int which = 0; which < target.rows; ++which) {
        TSession* s = target.make(static_cast<u8>(which), counts);
        // The cast requires every target session to be a TSessionGeneralBase.
        all.insert(static_cast<TSessionGeneralBase*>(s)->GetCommand());
        delete s;
    }
    m_Codes.assign(all.begin(), all.end());
    m_Callback.onReport = [this](const VeskTest::TReportRecord& r) {
        if (r.device && m_Target.onReport)
            m_Target.onReport(r.device, r.command, r.status);
    };
}

TFeatureFuzzWorld::~TFeatureFuzzWorld()
{
    DeleteAllLiveSessions();
    DeleteAllDevices();
    ResetDeviceTypes();
    SetSessionCallback(nullptr);
}

void TFeatureFuzzWorld::Run(const u8* data, std::size_t size)
{
    // An input under two bytes, or a target with no rows or codes, creates no device at all.
    if (size < 2 || m_Target.rows <= 0 || m_Codes.empty())
        return;
    const u8 mac[6] = {0x02, 0, 0, 0, 0, 1};
    TDevice* device = FindDevice(TMacAddr(mac), true);
    device->SetTypeIndex(m_Models[data[1] % m_Models.size()]);
    device->SetIp(0x7F000001);
    device->SetLoggedIn(true);

    const TModelCounts counts{device->GetPortNum(), device->GetTrunkGroupNum(), device->GetSecureIpNum(),
                              device->GetSmtpRecipientNum(), device->GetSnmpCommunityNum()};
    TSession* session = m_Target.make(static_cast<u8>(data[0] % m_Target.rows), counts);
    // When Start fails, the device is removed so that the next run begins empty.
    if (!TSession::Start(std::unique_ptr<TSession>(session), device, nullptr)) {
        DeleteAllDevices();
        return;
    }
    const u16 own = static_cast<TSessionGeneralBase*>(session)->GetCommand();
    std::size_t at = 2;
    while (at + 4 <= size && GetLiveSessionCount() > 0) {
        const u8 kind = data[at], statusByte = data[at + 1], code = data[at + 2], length = data[at + 3];
        at += 4;
        if (kind & 0x80) {
            m_Callback.Advance(60000);
            continue;
        }
        const std::size_t given = std::min<std::size_t>(length, size - at);
        // Example: kind 0x40, code 3 and two given bytes give 2 + 24 = 26 payload bytes, repeating
        // the two given bytes. With no given bytes, bit 6 adds nothing, which keeps i % given from
        // dividing by zero.
        const std::size_t payload = given + ((kind & 0x40) && given ? std::size_t{code} * 8 : 0);
        // An odd code selects m_Codes[(code >> 1) % size]; e.g. code 5 with three codes gives
        // index 2.
        const u16 command = (code & 1) ? m_Codes[(code >> 1) % m_Codes.size()] : own;
        // Low bits 0 give status 0, 1 give status 3, and 2 or 3 give the status byte.
        const u16 status = (kind & 3) == 0 ? 0 : (kind & 3) == 1 ? 3 : statusByte;
        std::vector<u8> datagram(kHeaderSize + payload, 0);
        EncodeHeader(datagram.data(), command, status, static_cast<u16>(payload), TMacAddr(mac));
        for (std::size_t i = 0; i < payload; ++i)
            datagram[kHeaderSize + i] = data[at + i % given];
        at += given;
        DispatchDatagram(0x7F000001, static_cast<u16>(datagram.size()), datagram.data());
        // The check runs only while the device still exists after the reply.
        if (TDevice* d = FindDevice(TMacAddr(mac), false))
            m_Target.check(d);
    }
    DeleteAllLiveSessions();
    DeleteAllDevices();
    // The recorded sends and reports are cleared so that they do not grow from run to run.
    m_Callback.sent.clear();
    m_Callback.reports.clear();
}

} // namespace VeskFuzz
