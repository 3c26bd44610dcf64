// The sessions the dispatch fuzzer keeps live on every device. A feature
// adds one row per session kind it wants exercised by arbitrary replies.

#include "tests/fuzz/DispatchHarness.h"

#include "protocol/VeskCommands.h"

namespace VeskFuzz {
namespace {

TSession* MakeLogin()
{
    auto* s = new TSessionVeskLogin;
    u8 credential[16];
    MakeLoginDigest("fuzz", "fuzz", credential);
    s->SetData(credential);
    return s;
}

const TSessionFactory kSessionFactories[] = {
    {"Login", MakeLogin},
    {"Ping2", []() -> TSession* { return new TSessionVeskPing2(1000); }},
    {"VeskSipGet", []() -> TSession* { return new TSessionVeskSipGet; }},
};

} // namespace

std::span<const TSessionFactory> SessionFactories() { return kSessionFactories; }

} // namespace VeskFuzz
