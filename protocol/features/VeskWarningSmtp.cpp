/*
 * Reads the SMTP reply: a 197-byte head holding the enable flag, the server and three 64-byte
 * texts, then 64-byte recipient slots whose count must equal the model's.
 */
#include "protocol/features/VeskWarningSmtp.h"

namespace Vesk {

namespace {

constexpr std::size_t kSmtpHeadSize = 197;

constexpr auto kSmtpReplyHead = Wire::Layout<TPropertyWarningSmtp>(
    Wire::Flag(&TPropertyWarningSmtp::enabled), Wire::Be32(&TPropertyWarningSmtp::server),
    Wire::Text(&TPropertyWarningSmtp::sender, kSmtpTextWidth), Wire::Text(&TPropertyWarningSmtp::subject, kSmtpTextWidth),
    Wire::Text(&TPropertyWarningSmtp::account, kSmtpTextWidth));
static_assert(kSmtpReplyHead.Size() == kSmtpHeadSize);

} // namespace

u16 TSessionWarningSmtpGet::Parse(TPropertyWarningSmtp& data, TPayloadReader& reader, TDevice* device)
{
    // A 325-byte reply gives (325 - 197) / 64 = 2 slots; trailing bytes short of 64 are not
    // counted.
    const std::size_t slots = (reader.Size() - kSmtpHeadSize) / kSmtpTextWidth;
    if (!CountFits(device, slots, TModelCount::SmtpRecipients, TCountRule::Equal))
        return kStatusBadCount;
    kSmtpReplyHead.Read(data, reader);
    data.recipients.resize(slots);
    for (std::string& recipient : data.recipients)
        recipient = reader.Text(kSmtpTextWidth);
    return kStatusOk;
}

} // namespace Vesk
