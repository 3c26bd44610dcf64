/*
 * Keeps one process-wide map from command code to command. Registrars fill it during static
 * initialisation and FindSimCommand looks codes up afterwards, so a code whose registrar has not
 * yet run is not found.
 */
#include "tests/sim/SimCommand.h"

#include <cstdio>
#include <cstdlib>
#include <map>

namespace VeskSim {

namespace {

// Function-local so that registrars in other files may run first.
std::map<u16, TSimCommand>& Table()
{
    static std::map<u16, TSimCommand> table;
    return table;
}

} // namespace

void RegisterSimCommand(const TSimCommand& command)
{
    // emplace never overwrites, so a second registration of a code returns false and aborts
    // instead of replacing the first handler.
    if (!command.handler || !Table().emplace(command.code, command).second) {
        std::fprintf(stderr, "simulated switch: command 0x%04x registered twice or without handler\n",
                     command.code);
        std::abort();
    }
}

const TSimCommand* FindSimCommand(u16 code)
{
    auto it = Table().find(code);
    return it == Table().end() ? nullptr : &it->second;
}

std::vector<u16> RegisteredSimCommands()
{
    // The codes come out in ascending order because std::map keeps its keys sorted.
    std::vector<u16> codes;
    for (const auto& entry : Table())
        codes.push_back(entry.first);
    return codes;
}

TSimRegistrar::TSimRegistrar(std::initializer_list<TSimCommand> commands)
{
    for (const TSimCommand& c : commands)
        RegisterSimCommand(c);
}

} // namespace VeskSim
