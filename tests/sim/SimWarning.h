// The warning settings of a simulated switch: event selection, fault relay,
// SMTP with one recipient per recipient slot of its model, remote syslog.
#pragma once

#include "tests/sim/SimSwitch.h"

#include <string>
#include <vector>

namespace VeskSim {

struct TSimWarningState {
    explicit TSimWarningState(TSimSwitch& sw);

    u32 eventMasks[6] = {0xF, 0, 0, 0, 0, 0};
    u32 faultSystem = 0;
    u32 faultPorts = 0;

    u8 smtpEnabled = 0;
    u32 smtpServer = 0;
    std::string smtpSender;
    std::string smtpSubject;
    std::string smtpAccount;
    std::string smtpPassword; // what the last Set carried; never answered
    std::vector<std::string> smtpRecipients;

    u8 syslogMode = 0;
    u32 syslogServer = 0;
};

} // namespace VeskSim
