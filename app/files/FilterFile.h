// The discovery filter file: the committed filter (method, address, mask,
// range, unicast entries and local subnets) and, for the reader's
// information only, the devices of the tree.
#pragma once

#include "app/api/FilterServer.h"

#include "protocol/VeskDevice.h"

#include <QByteArray>

namespace ConfigFile {

// The most entries either list may hold in a file.
inline constexpr std::size_t kMaxFilterEntries = 4096;

enum class TFilterRead {
    Failed,      // not a document we accept (or too many entries): nothing changes
    NoDiscovery, // no Discovery element: the settings stay as they are
    Loaded,
};

// Reads the filter part into `out`, which starts as a copy of `current`:
// a setting whose element is missing or unreadable keeps its current value,
// the two lists are replaced whole (empty without a Filters element).
TFilterRead ReadFilterFile(const QByteArray& bytes, const Filter::TFilterSettings& current,
                           Filter::TFilterSettings& out);

QByteArray WriteFilterFile(const Filter::TFilterSettings& settings, const Vesk::TDeviceList& devices);

} // namespace ConfigFile
