// Find, Login, Ping2 and "VeskSipGet" of the simulated switch.
#include "tests/sim/SimProtocolCommands.h"

#include "tests/sim/SimSwitching.h"

#include "protocol/VeskCommands.h"

#include <algorithm>

namespace VeskSim {

namespace {

void HandleFind(TSimSwitch& sw, const TSimRequest&, TSimReplySink& out)
{
    out.Ok(TSimPayload().BE32(sw.Model().productId).Zeros(4));
}

// A matching credential logs the sender in; sixteen zero bytes log it out
// and are answered with the logout status; anything else logs it out and is
// refused.
void HandleLogin(TSimSwitch& sw, const TSimRequest& request, TSimReplySink& out)
{
    if (request.size < 16) {
        out.Ack(sw.loginFailStatus);
        return;
    }
    const u8* credential = request.payload;
    const bool logout = std::all_of(credential, credential + 16, [](u8 b) { return b == 0; });
    const bool accepted = !logout && sw.CredentialMatches(credential);
    sw.SetLoggedIn(request.sender, accepted);
    out.Ack(accepted ? 0 : logout ? sw.logoutStatus : sw.loginFailStatus);
}

void HandlePing2(TSimSwitch& sw, const TSimRequest&, TSimReplySink& out)
{
    const TSimPing2State& s = sw.State<TSimPing2State>();
    const std::vector<TSimPortStatus>& ports = sw.State<TSimPortsState>().status;
    u32 links = 0;
    for (std::size_t i = 0; i < ports.size() && i < 32; ++i)
        links |= ports[i].link ? 1u << i : 0u;
    out.Ok(TSimPayload().BE32(s.powerFaults).BE32(s.portFaults).BE32(links));
}

void HandleSipGet(TSimSwitch& sw, const TSimRequest&, TSimReplySink& out)
{
    const TSimSipState& s = sw.State<TSimSipState>();
    out.Ok(TSimPayload().Bool(s.enabled).Bool(s.flag).BE16(s.value));
}

const TSimRegistrar registrar{
    {Vesk::kCmdFind, &HandleFind, 0, 8},
    {Vesk::kCmdLogin, &HandleLogin, 0, 4},
    {Vesk::kCmdPing2, &HandlePing2, 0, 12},
    {Vesk::kCmdSipGet, &HandleSipGet, 0, 4},
};

} // namespace

} // namespace VeskSim
