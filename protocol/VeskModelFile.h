// The device-model file (devices.dev): `devicenum`, then per model i the keys
// Name<i>, PortNum<i>, TrunkGroupNum<i>, TrunkMemberNum<i>, SmtpRecipientNum<i>,
// SecureIpNum<i>, SnmpCommunityNum<i>, TagVidNum<i>, Banner<i>, Type<i> and
// ID<i>. Read by the program at start-up and by the simulated switches, which
// take a model's whole row from it.
#pragma once

#include "protocol/VeskDeviceType.h"

#include <initializer_list>
#include <istream>
#include <string>
#include <vector>

namespace Vesk {

struct TModelFileEntry {
    TDeviceType type; // Name, the counts and Type; no product ids
    std::string id;   // the identification text
    int banner = 0;   // front-panel code
};

// The models in file order. False when the stream cannot be read, or
// `devicenum` or a numeric key of a model is missing or not an integer; keys
// match without regard to case, the first line with a key wins, missing
// texts are empty.
bool ReadModelFile(std::istream& in, std::vector<TModelFileEntry>& out);
bool ReadModelFile(const std::string& path, std::vector<TModelFileEntry>& out);

// Adds a row to the device-type table as AddDeviceType does with a record
// (its product ids are left out: idTexts gives them); returns the new row.
int AddDeviceType(const TDeviceType& type, std::initializer_list<const char*> idTexts);

// The entry whose ID equals `id` (without regard to case); null when none does.
const TModelFileEntry* FindModelEntry(const std::vector<TModelFileEntry>& entries, const std::string& id);

} // namespace Vesk
