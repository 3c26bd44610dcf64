// The administrator's user name and password ("AdminPassword"). The reply is
// only reported: there is nothing to read back.
#pragma once

#include "protocol/features/VeskFeature.h"

#include <string>

namespace Vesk {

enum : u16 { kCmdBasicsPassword = 0x010C };

// Each text travels in a 16-byte NUL-padded field (16 bytes or more fill it).
struct TBasicsPasswordRecord {
    std::string user;
    std::string password;
};

class TSessionBasicsPassword final
    : public TRecordChange<kCmdBasicsPassword, 32, "AdminPassword", TBasicsPasswordRecord> {
public:
    // The secret is wiped from the session's copy when it ends.
    ~TSessionBasicsPassword() override;

protected:
    void Write(const TBasicsPasswordRecord& record, TPayloadWriter& writer) const override;
};

} // namespace Vesk
