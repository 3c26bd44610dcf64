// Reads a syslog file back strictly: a file that is not well-formed XML
// fails the test.
#pragma once

#include <QString>

#include <vector>

namespace SyslogTest {

struct TReadEntry {
    QString eventId, facility, severity, address, time, message;
};

std::vector<TReadEntry> ReadSyslogFile(const QString& path);

} // namespace SyslogTest
