// The ports a block names. A port mask or a port index means the same port
// on every model, so a block goes to a switch of another model as it is
// unless it names a port that switch does not have.
#pragma once

#include "protocol/VeskTypes.h"

#include <QString>

#include <functional>
#include <vector>

namespace Vesk {
class TDevice;
}

namespace Pages {

// The mask of ports 1 to `count` (the 32 a mask holds at most).
Vesk::u32 FirstPorts(int count);

class TNamedPorts {
public:
    // Bit n of the mask stands for port index n.
    void AddMask(Vesk::u32 mask);
    // A 0-based port index.
    void Add(int port);
    // The lowest named port for which `has` is false, or -1.
    int FirstLacking(const std::function<bool(int port)>& has) const;
    // Why the switch gets nothing: the lowest named port its model lacks;
    // empty when it has them all.
    QString LackedBy(const Vesk::TDevice* device) const;

private:
    std::vector<int> m_Ports; // ascending, each once
};

} // namespace Pages
