// One row per port: captions "Port.%02d", and for pages that read the port
// names, the ports named exactly "Port.XX" are left out.
#pragma once

#include <QString>

#include <array>
#include <string>
#include <vector>

namespace Vesk {
class TDevice;
}

namespace Pages {

inline constexpr int kMaxPorts = 32;
inline constexpr const char* kHiddenPortName = "Port.XX";

// "Port.%02d" of a 1-based port number.
QString PortCaption(int port);

// The device's port names while they are valid, else null.
const std::vector<std::string>* PortNames(Vesk::TDevice* device);

struct TPortRows {
    // m_PortRows[port index]: its row, or -1 without one.
    std::array<int, kMaxPorts> m_PortRows{};
    int m_HiddenPorts = 0;
    int m_RowCount = 0;

    // The model's port count (at most kMaxPorts); names null when they are
    // not known, else one per port (missing names hide nothing).
    void Build(int portNum, const std::vector<std::string>* names);
    // The port index of a row, or -1.
    int PortOfRow(int row) const;
};

} // namespace Pages
