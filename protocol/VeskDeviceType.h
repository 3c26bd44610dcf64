// The table of known switch models (device types) and their product ids.
#pragma once

#include "protocol/VeskTypes.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace Vesk {

using PidList = std::vector<u32>;

// The record that AddDeviceType takes: Name and the eight counts in order.
struct TDeviceTypeRecord {
    const char* Name;
    i32 PortNum;
    i32 TrunkGroupNum;
    i32 TrunkMemberNum;
    i32 SmtpRecipientNum;
    i32 SecureIpNum;
    i32 SnmpCommunityNum;
    i32 TagVidNum;
    i32 Type;
};

struct TDeviceType {
    std::string Name;
    i32 PortNum = 0;
    i32 TrunkGroupNum = 0;
    i32 TrunkMemberNum = 0;
    i32 SmtpRecipientNum = 0;
    i32 SecureIpNum = 0;
    i32 SnmpCommunityNum = 0;
    i32 TagVidNum = 0;
    i32 Type = 0;
    PidList ids;
};

using TypeVector = std::vector<TDeviceType>;

inline constexpr const char* kUnknownTypeName = "Unknown Vesk Compatible Device";

// The product id of an identification text: the first four MD5 digest bytes,
// read little-endian.
u32 ProductIdOf(const std::string& text);

// Appends the catch-all row 0; only the first call does anything.
void RegisterUnknownType();
// Returns the new row, or -1 when the record or its Name is null. Each text
// is registered with AddProductId; a refused text does not stop the others.
int AddDeviceType(const TDeviceTypeRecord* record, std::initializer_list<const char*> idTexts);
bool AddProductId(int row, const char* text);
// The first row from 1 upwards holding the id; 0 when none does.
int FindTypeByProductId(u32 id);
// The row's first product id in network byte order; 0 without ids.
u32 GetTypeProductId(int row);

const TypeVector& GetTypes();
int GetTypeCount();

// Row accessors; an index outside the table reads as row 0 (all counts 0).
std::string GetTypeName(int row);
i32 GetTypePortNum(int row);
i32 GetTypeModelType(int row);
i32 GetTypeTrunkGroupNum(int row);
i32 GetTypeTrunkMemberNum(int row);
i32 GetTypeSmtpRecipientNum(int row);
i32 GetTypeSecureIpNum(int row);
i32 GetTypeSnmpCommunityNum(int row);

// Empties the table (tests and start-up failure only).
void ResetDeviceTypes();

} // namespace Vesk
