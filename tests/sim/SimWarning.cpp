// "EventGet"/"EventSet", "FaultGet"/"FaultSet", "SmtpGet"/"SmtpSet",
// "SyslogGet"/"SyslogSet".
#include "tests/sim/SimWarning.h"

#include "tests/sim/SimPayload.h"
#include "tests/sim/SimTables.h"

namespace VeskSim {

namespace {

using S = TSimWarningState;

constexpr std::size_t kSmtpText = 64;
// The head is a 1-byte enabled flag, a 4-byte server, three 64-byte texts and a 32-byte password:
// 1 + 4 + 192 + 32 = 229.
constexpr std::size_t kSmtpSetHead = 229;

void HandleEventGet(TSimSwitch& sw, const TSimRequest&, TSimReplySink& out)
{
    TSimPayload p;
    // Six masks make 24 bytes.
    for (u32 mask : sw.State<S>().eventMasks)
        p.BE32(mask);
    out.Ok(p);
}

void HandleEventSet(TSimSwitch& sw, const TSimRequest& request, TSimReplySink& out)
{
    // Bytes after the first 24 are ignored.
    if (request.size < 24)
        return out.Ack(kSimRefused);
    for (std::size_t i = 0; i < 6; ++i)
        sw.State<S>().eventMasks[i] = Vesk::GetBE32(request.payload + 4 * i);
    out.Ack();
}

void HandleFaultGet(TSimSwitch& sw, const TSimRequest&, TSimReplySink& out)
{
    const S& s = sw.State<S>();
    out.Ok(TSimPayload().BE32(s.faultSystem).BE32(s.faultPorts));
}

void HandleFaultSet(TSimSwitch& sw, const TSimRequest& request, TSimReplySink& out)
{
    if (request.size < 8)
        return out.Ack(kSimRefused);
    S& s = sw.State<S>();
    // Only the two low bits of the system field are kept.
    s.faultSystem = Vesk::GetBE32(request.payload) & 3;
    s.faultPorts = Vesk::GetBE32(request.payload + 4);
    out.Ack();
}

void HandleSmtpGet(TSimSwitch& sw, const TSimRequest&, TSimReplySink& out)
{
    const S& s = sw.State<S>();
    TSimPayload p;
    p.U8(s.smtpEnabled).BE32(s.smtpServer).Text(s.smtpSender, kSmtpText).Text(s.smtpSubject, kSmtpText).Text(
        s.smtpAccount, kSmtpText);
    // The reply carries no password: 197 bytes plus 64 per recipient.
    for (const std::string& r : s.smtpRecipients)
        p.Text(r, kSmtpText);
    out.Ok(p);
}

// Taken only with exactly one recipient per slot of the model.
void HandleSmtpSet(TSimSwitch& sw, const TSimRequest& request, TSimReplySink& out)
{
    S& s = sw.State<S>();
    const std::size_t slots = s.smtpRecipients.size();
    // With 3 slots only exactly 229 + 192 = 421 bytes are taken; any other length changes nothing.
    if (request.size != kSmtpSetHead + kSmtpText * slots)
        return out.Ack(kSimRefused);
    const u8* p = request.payload;
    s.smtpEnabled = p[0];
    s.smtpServer = Vesk::GetBE32(p + 1);
    s.smtpSender = SimText(p + 5, kSmtpText);
    s.smtpSubject = SimText(p + 69, kSmtpText);
    s.smtpAccount = SimText(p + 133, kSmtpText);
    s.smtpPassword = SimText(p + 197, 32);
    for (std::size_t i = 0; i < slots; ++i)
        s.smtpRecipients[i] = SimText(p + kSmtpSetHead + kSmtpText * i, kSmtpText);
    out.Ack();
}

void HandleSyslogGet(TSimSwitch& sw, const TSimRequest&, TSimReplySink& out)
{
    const S& s = sw.State<S>();
    out.Ok(TSimPayload().U8(s.syslogMode).BE32(s.syslogServer));
}

void HandleSyslogSet(TSimSwitch& sw, const TSimRequest& request, TSimReplySink& out)
{
    // Modes above 4 are refused.
    if (request.size < 5 || request.payload[0] > 4)
        return out.Ack(kSimRefused);
    S& s = sw.State<S>();
    s.syslogMode = request.payload[0];
    s.syslogServer = Vesk::GetBE32(request.payload + 1);
    out.Ack();
}

const TSimRegistrar registrar{
    {0x0900, &HandleFaultGet, kSimNeedsLogin, 8},   {0x0901, &HandleFaultSet, kSimNeedsLogin, 4},
    {0x0902, &HandleSyslogGet, kSimNeedsLogin, 5},  {0x0903, &HandleSyslogSet, kSimNeedsLogin, 4},
    {0x0904, &HandleSmtpGet, kSimNeedsLogin, 197},  {0x0905, &HandleSmtpSet, kSimNeedsLogin, 4},
    {0x0906, &HandleEventGet, kSimNeedsLogin, 24},  {0x0907, &HandleEventSet, kSimNeedsLogin, 4},
};

} // namespace

TSimWarningState::TSimWarningState(TSimSwitch& sw)
    : smtpServer(0xC0A80119), smtpSender("switch@example.net"), smtpSubject("Switch alarm"), smtpAccount("alarm"),
      syslogServer(0xC0A8010A)
{
    // A negative model count means no slots, and HandleSmtpSet then takes exactly 229 bytes.
    const i32 slots = std::max<i32>(sw.Model().type.SmtpRecipientNum, 0);
    smtpRecipients.resize(static_cast<std::size_t>(slots));
    // Only the first slot is filled; the others start empty.
    if (slots > 0)
        smtpRecipients[0] = "admin@example.net";
}

} // namespace VeskSim
