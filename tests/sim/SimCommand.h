// The simulated switch's command table: each command code maps to a handler
// and its flags. Feature files add their commands with a static
// TSimRegistrar; vesk_sim is an OBJECT library so those registrars are
// always linked in. A feature file (tests/sim/SimAgingTime.cpp, say):
//
//   struct TSimAgingState { u8 time = 2; u8 flush = 0; };   // the switch's own copy
//
//   void HandleGet(TSimSwitch& sw, const TSimRequest&, TSimReplySink& out)
//   {
//       const auto& s = sw.State<TSimAgingState>();
//       out.Ok(TSimPayload().U8(s.time).U8(s.flush));
//   }
//   void HandleSet(TSimSwitch& sw, const TSimRequest& request, TSimReplySink& out)
//   {
//       auto r = request.Reader();
//       auto& s = sw.State<TSimAgingState>();
//       s.time = r.U8();
//       s.flush = r.U8();
//       out.Ack();
//   }
//   const TSimRegistrar registrar{{0x011A, &HandleGet, kSimNeedsLogin, 2},
//                                 {0x011B, &HandleSet, kSimNeedsLogin}};
//
// The last field is the payload size of a refusal: give the command's reply
// minimum. Tables longer than a page go out with TSimReplySink::Pages.
#pragma once

#include "protocol/VeskMac.h"
#include "protocol/VeskTypes.h"
#include "protocol/VeskWire.h"

#include <functional>
#include <initializer_list>
#include <vector>

namespace VeskSim {

using Vesk::u16;
using Vesk::u32;
using Vesk::u8;

class TSimSwitch;
class TSimReplySink;

// One decoded request as the switch received it.
struct TSimRequest {
    u16 command = 0;
    u16 status = 0;
    Vesk::TMacAddr mac;
    u32 sender = 0; // host order
    const u8* payload = nullptr;
    std::size_t size = 0; // payload bytes actually received
    Vesk::TPayloadReader Reader() const { return Vesk::TPayloadReader(payload, size); }
};

using THandler = std::function<void(TSimSwitch&, const TSimRequest&, TSimReplySink&)>;

// Command flags.
enum : u32 {
    // Refused with status 3 unless the sender is logged in.
    kSimNeedsLogin = 1,
};

struct TSimCommand {
    u16 code = 0;
    THandler handler;
    u32 flags = 0;
    // Payload bytes of a refusal (status 3 or a forced status): at least the
    // reply minimum of the command, so that the program sees the status and
    // not a short reply.
    u16 refusalPayload = 4;
};

// Adds a command to the table shared by every switch. A code registered
// twice is a programming error: it aborts with a message.
void RegisterSimCommand(const TSimCommand& command);
// The shared entry for a code, or null.
const TSimCommand* FindSimCommand(u16 code);
std::vector<u16> RegisteredSimCommands();

// Registers its commands during static initialisation:
//   static const TSimRegistrar reg{{0x0100, &HandleX, kSimNeedsLogin}, ...};
class TSimRegistrar {
public:
    TSimRegistrar(std::initializer_list<TSimCommand> commands);
};

} // namespace VeskSim
