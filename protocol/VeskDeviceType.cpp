/*
 * Keeps the program-wide table of device types, plus a map from product id to row.
 * RegisterUnknownType must run first so that row 0 is the catch-all. Later rows get product ids,
 * each the MD5 of an identification text, and FindTypeByProductId maps a discovered id back to its
 * row, giving 0 for an id not registered. Every row accessor reads row 0 for an index outside the
 * table.
 */
#include "protocol/VeskDeviceType.h"
#include "protocol/VeskModelFile.h"

#include "protocol/VeskMd5.h"

#include <unordered_map>

namespace Vesk {
namespace {

TypeVector g_Types;
// Product id -> row, so that discovery of many devices does not scan the table.
std::unordered_map<u32, int> g_RowById;

const TDeviceType& Row(int row)
{
    // Returned only while the table is empty, so accessors called before RegisterUnknownType read
    // an empty Name and zero counts.
    static const TDeviceType empty;
    if (row < 0 || static_cast<std::size_t>(row) >= g_Types.size())
        return g_Types.empty() ? empty : g_Types[0];
    return g_Types[static_cast<std::size_t>(row)];
}

} // namespace

u32 ProductIdOf(const std::string& text)
{
    Md5Context ctx;
    Md5Init(ctx);
    Md5Update(ctx, text.data(), static_cast<int>(text.size()));
    u8 digest[16];
    Md5Final(ctx, digest);
    // For example, digest bytes 01 02 03 04 give the id 0x04030201.
    return GetLE32(digest);
}

void RegisterUnknownType()
{
    if (!g_Types.empty())
        return;
    TDeviceType unknown;
    unknown.Name = kUnknownTypeName;
    g_Types.push_back(unknown);
}

int AddDeviceType(const TDeviceTypeRecord* record, std::initializer_list<const char*> idTexts)
{
    if (!record || !record->Name)
        return -1;
    TDeviceType row;
    row.Name = record->Name;
    row.PortNum = record->PortNum;
    row.TrunkGroupNum = record->TrunkGroupNum;
    row.TrunkMemberNum = record->TrunkMemberNum;
    row.SmtpRecipientNum = record->SmtpRecipientNum;
    row.SecureIpNum = record->SecureIpNum;
    row.SnmpCommunityNum = record->SnmpCommunityNum;
    row.TagVidNum = record->TagVidNum;
    row.Type = record->Type;
    return AddDeviceType(row, idTexts);
}

int AddDeviceType(const TDeviceType& type, std::initializer_list<const char*> idTexts)
{
    TDeviceType row = type;
    row.ids.clear();
    g_Types.push_back(std::move(row));
    // Without RegisterUnknownType first, the first row added is 0, and AddProductId refuses every
    // id for row 0, so that row gets none.
    const int index = static_cast<int>(g_Types.size()) - 1;
    for (const char* text : idTexts)
        if (text)
            AddProductId(index, text);
    return index;
}

bool AddProductId(int row, const char* text)
{
    // Row 0 is refused, so the catch-all row never carries a product id and FindTypeByProductId's
    // 0 always means not found.
    if (!text || row < 1 || static_cast<std::size_t>(row) >= g_Types.size())
        return false;
    const u32 id = ProductIdOf(text);
    // A duplicate id is neither appended to this row nor remapped, so the earlier row keeps it.
    if (g_RowById.count(id))
        return false; // the first registration wins
    g_Types[static_cast<std::size_t>(row)].ids.push_back(id);
    g_RowById.emplace(id, row);
    return true;
}

int FindTypeByProductId(u32 id)
{
    auto it = g_RowById.find(id);
    return it == g_RowById.end() ? 0 : it->second;
}

u32 GetTypeProductId(int row)
{
    const TDeviceType& t = Row(row);
    // Only the first id is returned; a row with several texts answers with the one registered
    // first.
    return t.ids.empty() ? 0 : HostToNet32(t.ids.front());
}

const TypeVector& GetTypes() { return g_Types; }
int GetTypeCount() { return static_cast<int>(g_Types.size()); }

std::string GetTypeName(int row) { return Row(row).Name; }
i32 GetTypePortNum(int row) { return Row(row).PortNum; }
i32 GetTypeModelType(int row) { return Row(row).Type; }
i32 GetTypeTrunkGroupNum(int row) { return Row(row).TrunkGroupNum; }
i32 GetTypeTrunkMemberNum(int row) { return Row(row).TrunkMemberNum; }
i32 GetTypeSmtpRecipientNum(int row) { return Row(row).SmtpRecipientNum; }
i32 GetTypeSecureIpNum(int row) { return Row(row).SecureIpNum; }
i32 GetTypeSnmpCommunityNum(int row) { return Row(row).SnmpCommunityNum; }

void ResetDeviceTypes()
{
    // Both containers are cleared together, so that no id can map to a row index that no longer
    // exists.
    g_Types.clear();
    g_RowById.clear();
}

} // namespace Vesk
