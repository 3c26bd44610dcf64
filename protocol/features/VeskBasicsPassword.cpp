/*
 * Writes the administrator's user name and password as two 16-byte text fields, 32 bytes in all.
 * When the session is destroyed, it blanks the copies of both texts that the session holds.
 */
#include "protocol/features/VeskBasicsPassword.h"

#include <algorithm>

namespace Vesk {
namespace {

constexpr auto kPasswordRequest = Wire::Layout<TBasicsPasswordRecord>(
    Wire::Text(&TBasicsPasswordRecord::user, 16), Wire::Text(&TBasicsPasswordRecord::password, 16));
static_assert(kPasswordRequest.Size() == 32);

void Wipe(std::string& text)
{
    // Overwrites the characters in place before clearing, because clear alone only resets the
    // length and need not touch the stored bytes.
    std::fill(text.begin(), text.end(), '\0');
    text.clear();
}

} // namespace

TSessionBasicsPassword::~TSessionBasicsPassword()
{
    Wipe(m_Record.user);
    Wipe(m_Record.password);
}

void TSessionBasicsPassword::Write(const TBasicsPasswordRecord& record, TPayloadWriter& writer) const
{
    kPasswordRequest.Write(record, writer);
}

} // namespace Vesk
