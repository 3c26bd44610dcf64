// The port names ("PortName"): the labels of the port positions, one per
// port and then one per trunk group. A position named "Port.XX" does not
// exist on the device; the name is stored like any other.
#pragma once

#include "protocol/features/VeskFeature.h"

#include <string>
#include <vector>

namespace Vesk {

enum : u16 {
    kCmdPortNameGet = 0x0200,
};

struct TPropertyPortName {
    static constexpr u16 kGetCode = kCmdPortNameGet;
    static constexpr std::size_t kNameWidth = 8;
    u8 valid = 0;
    std::vector<std::string> entries; // ports first, then trunk groups
};

// One 8-byte NUL-padded name per port and trunk group of the model.
class TSessionPortNameGet final
    : public TArrayGet<TPropertyPortName, 1, "PortName", TPropertyPortName::kNameWidth, TModelCount::PortsAndTrunks> {
protected:
    u16 ParseRow(std::string& row, TPayloadReader& reader, TDevice*) override
    {
        row = reader.Text(TPropertyPortName::kNameWidth);
        return kStatusOk;
    }
};

} // namespace Vesk
