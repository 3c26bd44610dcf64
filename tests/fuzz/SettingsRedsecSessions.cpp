// Arbitrary replies, in any number and order, with timer expiries between
// them, fed through the dispatcher to one feature session and to the Gets
// that a change starts: every Get and change of system settings, IP
// configuration, card MAC, password, reboot, default, save, SNTP, DHCP
// server, auto provisioning, location alert, storm filter, aging time, jumbo
// frames, redundancy mode, the ring in both forms, RSTP and its information,
// fast recovery, CRing, Tarnspan, PoE and the PoE table, RADIUS and port
// authentication, the access control list and IP security.
//
// Input: u8 session (128 and up: the redundancy, PoE and access-security
// sessions), u8 model, then records of {u8 kind, u8 status, u8 code,
// u8 length, length payload bytes}: kind bit 7 expires the session timers
// instead of replying; bit 6 stretches the payload to `code` × 8 more bytes
// repeated from those given (long replies and full pages from short input);
// the low bits pick the status among 0, 3 and the status byte; `code` picks
// the reply's command among the feature codes (the started session's own for
// an even byte).
#include "FakeSessionCallback.h"
#include "VeskAdvConBSF.h"
#include "VeskAgingTime.h"
#include "VeskBasicsAutoProvision.h"
#include "VeskBasicsDhcp.h"
#include "VeskBasicsIPConf.h"
#include "VeskBasicsPassword.h"
#include "VeskBasicsReboot.h"
#include "VeskBasicsSettings.h"
#include "VeskBasicsSntp.h"
#include "VeskDeviceType.h"
#include "VeskJumboFrame.h"
#include "VeskLocationAlert.h"
#include "VeskPoe.h"
#include "VeskRedundancyCRing.h"
#include "VeskRedundancyFastRecovery.h"
#include "VeskRedundancyMode.h"
#include "VeskRedundancyRing.h"
#include "VeskRedundancyRstp.h"
#include "VeskRedundancyTarnspan.h"
#include "VeskSecurity8021x.h"
#include "VeskSecurityAcl.h"
#include "VeskSecurityIp.h"

#include <cstdlib>

namespace {

using namespace Vesk;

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

TSession* MakePortIpSet(int ports)
{
    auto* s = new TSessionBasicsDhcpPortIpSet();
    const std::vector<u32> addresses(static_cast<std::size_t>(ports > 0 ? ports : 1), 0x0A000001);
    s->SetData(addresses.data(), static_cast<int>(addresses.size()));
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

// The redundancy, PoE and access-security sessions.
TSession* MakeRedsecSession(u8 which, int ports, int secureIps)
{
    switch (which % 27) {
    case 0: return Make<TSessionRedundancyRingGet>();
    case 1: return MakeWith<TSessionRedundancyRingSet>(TRedundancyRingRecord{1, 1, 0, 1});
    case 2: return Make<TSessionRedundancyRing2Get>();
    case 3: return MakeWith<TSessionRedundancyRing2Set>(TRedundancyRing2Record{1, 0, 0, 1});
    case 4: return Make<TSessionRedundancyRstpGet>();
    case 5: return MakeRows<TSessionRedundancyRstpSet>(TRedundancyRstpRecord{1, 4096, 20, 2, 15},
                                                       TRedundancyRstpPortRecord{20000, 128, 2}, ports);
    case 6: return Make<TSessionRedundancyRstpInfoGet>();
    case 7: return Make<TSessionRedundancyFastRecoveryGet>();
    case 8: return MakeRows<TSessionRedundancyFastRecoverySet>(TRedundancyFastRecoveryRecord{1}, u8{1}, ports);
    case 9: return Make<TSessionRedundancyCRingGet>();
    case 10: return MakeRows<TSessionRedundancyCRingSet>(TRedundancyCRingRecord{1}, u8{0}, ports);
    case 11: return Make<TSessionRedundancyTarnspanGet>();
    case 12: return MakeRows<TSessionRedundancyTarnspanSet>(TRedundancyTarnspanRecord{1, 5}, u8{0}, ports);
    case 13: return Make<TSessionPOEGet>();
    case 14: return MakeWith<TSessionPOESet>(TPOERecord{300, 1, 0, 1});
    case 15: return Make<TSessionPOETableGet>();
    case 16: return MakeRowsOnly<TSessionPOETableSet>(TPOETableRecord{1, 1, 0, 2, 15400}, ports);
    case 17: return Make<TSessionSecurity8021xGet>();
    case 18: return MakeWith<TSessionSecurity8021xSet>(TSecurity8021xRecord{1, 1, 1812, 1813, "k", "n"});
    case 19: return Make<TSessionSecurity8021xPortGet>();
    case 20: return MakeRowsOnly<TSessionSecurity8021xPortSet>(u8{2}, ports);
    case 21: return Make<TSessionSecurityAclGet>();
    case 22: return MakeWith<TSessionSecurityAclAdd>(TPropertySecurityAclEntry{1, 1});
    case 23: return MakeWith<TSessionSecurityAclDel>(TPropertySecurityAclEntry{1, 1});
    case 24: return Make<TSessionSecurityIpGet>();
    case 25: return MakeRows<TSessionSecurityIpSet>(TSecurityIpRecord{1, 7}, u32{0x0A000001}, secureIps);
    default: return Make<TSessionRedundancyGet>();
    }
}

TSession* MakeSession(u8 which, int ports, int secureIps)
{
    if (which >= 128)
        return MakeRedsecSession(which, ports, secureIps);
    switch (which % 27) {
    case 0: return Make<TSessionBasicsSettingsGet>();
    case 1: return MakeWith<TSessionBasicsSettingsSet>(TBasicsSettingsRecord{"n", "d", "l", "c"});
    case 2: return Make<TSessionBasicsIPConfGet>();
    case 3: return MakeWith<TSessionBasicsIPConfSet>(TBasicsIPConfRecord{});
    case 4: return Make<TSessionBasicsCardMacGet>();
    case 5: return MakeWith<TSessionBasicsPassword>(TBasicsPasswordRecord{"admin", "pw"});
    case 6: return Make<TSessionBasicsReboot>();
    case 7: {
        auto* s = new TSessionBasicsDefault();
        s->SetReboot(true);
        s->SetKeepMask(3);
        return s;
    }
    case 8: return Make<TSessionBasicsSave>();
    case 9: return Make<TSessionBasicsSntpGet>();
    case 10: return MakeWith<TSessionBasicsSntpSet>(TBasicsSntpRecord{1, 2, 3, 1, 4, 5, 6});
    case 11: return Make<TSessionBasicsDhcpGet>();
    case 12: return MakeWith<TSessionBasicsDhcpSet>(TBasicsDhcpRecord{1, 2, 3, 4, 5, 6, 7});
    case 13: return Make<TSessionBasicsDhcpEntry>();
    case 14: return Make<TSessionBasicsDhcpPortIpGet>();
    case 15: return MakePortIpSet(ports);
    case 16: return Make<TSessionBasicsAutoProvisionGet>();
    case 17: return MakeWith<TSessionBasicsAutoProvisionSet>(TBasicsAutoProvisionRecord{1, 2, "a", 1, 3, "b"});
    case 18: return Make<TSessionLocationAlertGet>();
    case 19: return MakeWith<TSessionLocationAlertSet>(TOnOffRecord{1});
    case 20: return Make<TSessionAdvConBSFGet>();
    case 21: return MakeWith<TSessionAdvConBSFSet>(TAdvConBSFRecord{1, 0, 1, 0, 2});
    case 22: return Make<TSessionAgingTimeGet>();
    case 23: return MakeWith<TSessionAgingTimeSet>(TAgingTimeRecord{2, 1});
    case 24: return Make<TSessionJumboFrameGet>();
    case 25: return MakeWith<TSessionJumboFrameSet>(TOnOffRecord{1});
    default: return Make<TSessionRedundancyGet>();
    }
}

const u16 kCodes[] = {0x0103, 0x0104, 0x0105, 0x0106, 0x0107, 0x0108, 0x010C, 0x010D, 0x010E, 0x010F, 0x0110,
                      0x0111, 0x0112, 0x0113, 0x0114, 0x0115, 0x0116, 0x0117, 0x0118, 0x0119, 0x011A, 0x011B,
                      0x011C, 0x011D, 0x011E, 0x011F, 0x0307, 0x0300, 0x0301, 0x0302, 0x0303, 0x0304,
                      0x0305, 0x0306, 0x0308, 0x0309, 0x030A, 0x030B, 0x0C00, 0x0C01, 0x0C02, 0x0C03,
                      0x0800, 0x0801, 0x0808, 0x0809, 0x080A, 0x080B, 0x0816, 0x0817, 0x0818};

struct TFuzzWorld {
    VeskTest::TFakeSessionCallback callback;
    int rows[3] = {0, 0, 0};

    TFuzzWorld()
    {
        SetSessionCallback(&callback);
        RegisterUnknownType();
        const TDeviceTypeRecord small{"FUZZ-8", 8, 2, 4, 4, 10, 4, 64, 0};
        const TDeviceTypeRecord large{"FUZZ-26", 26, 8, 8, 4, 10, 4, 64, 2};
        rows[1] = AddDeviceType(&small, {"FUZZ-8"});
        rows[2] = AddDeviceType(&large, {"FUZZ-26"});
    }
};

// A valid table of T has as many rows as the model's count.
template <class T>
void CheckRows(TDevice* device, int count)
{
    if (const auto* p = PeekProperty<T>(device))
        if (p->valid && p->entries.size() != static_cast<std::size_t>(count))
            std::abort();
}

// What must hold after any reply: a valid per-port table has one row per port.
void CheckInvariants(TDevice* device)
{
    const int ports = device->GetPortNum();
    CheckRows<TPropertyRedundancyRstp>(device, ports);
    CheckRows<TPropertyRedundancyRstpInfo>(device, ports);
    CheckRows<TPropertyRedundancyFastRecovery>(device, ports);
    CheckRows<TPropertyRedundancyCRing>(device, ports);
    CheckRows<TPropertyRedundancyTarnspan>(device, ports);
    CheckRows<TPropertySecurity8021xPort>(device, ports);
    CheckRows<TPropertySecurityIp>(device, device->GetSecureIpNum());
    if (const auto* p = PeekProperty<TPropertyRedundancyFastRecovery>(device))
        for (const u32 priority : p->entries)
            if (p->valid && priority > static_cast<u32>(ports))
                std::abort();
    if (const auto* p = PeekProperty<TPropertySecurity8021xPort>(device))
        for (const u32 mode : p->entries)
            if (p->valid && mode > k8021xDisable)
                std::abort();
    if (const auto* p = PeekProperty<TPropertyPOETable>(device))
        if (p->valid && p->entries.empty())
            std::abort();
    if (const auto* p = PeekProperty<TPropertyBasicsDhcpPortIp>(device))
        if (p->valid && p->entries.size() != static_cast<std::size_t>(device->GetPortNum()))
            std::abort();
    if (const auto* p = PeekProperty<TPropertyBasicsDhcpEntry>(device))
        for (const auto& e : p->entries)
            if (e.type >= 5 || e.status >= 4)
                std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const u8* data, std::size_t size)
{
    static TFuzzWorld world;
    if (size < 2)
        return 0;
    const u8 mac[6] = {0x02, 0, 0, 0, 0, 1};
    TDevice* device = FindDevice(TMacAddr(mac), true);
    device->SetTypeIndex(world.rows[data[1] % 3]);
    device->SetIp(0x7F000001);
    device->SetLoggedIn(true);

    TSession* session = MakeSession(data[0], device->GetPortNum(), device->GetSecureIpNum());
    if (!TSession::Start(session, device, nullptr)) {
        delete session;
        DeleteAllDevices();
        return 0;
    }
    const u16 own = static_cast<TSessionGeneralBase*>(session)->GetCommand();
    std::size_t at = 2;
    while (at + 4 <= size && GetLiveSessionCount() > 0) {
        const u8 kind = data[at], statusByte = data[at + 1], code = data[at + 2], length = data[at + 3];
        at += 4;
        if (kind & 0x80) {
            world.callback.Advance(60000);
            continue;
        }
        const std::size_t given = std::min<std::size_t>(length, size - at);
        const std::size_t payload = given + ((kind & 0x40) && given ? std::size_t{code} * 8 : 0);
        const u16 command = (code & 1) ? kCodes[(code >> 1) % std::size(kCodes)] : own;
        const u16 status = (kind & 3) == 0 ? 0 : (kind & 3) == 1 ? 3 : statusByte;
        std::vector<u8> datagram(kHeaderSize + payload, 0);
        EncodeHeader(datagram.data(), command, status, static_cast<u16>(payload), TMacAddr(mac));
        for (std::size_t i = 0; i < payload; ++i)
            datagram[kHeaderSize + i] = data[at + i % given];
        at += given;
        DispatchDatagram(0x7F000001, static_cast<u16>(datagram.size()), datagram.data());
        if (TDevice* d = FindDevice(TMacAddr(mac), false))
            CheckInvariants(d);
    }
    DeleteAllLiveSessions();
    DeleteAllDevices();
    world.callback.sent.clear();
    world.callback.reports.clear();
    return 0;
}
