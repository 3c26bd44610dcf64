#include "VeskWarningSmtp.h"

namespace Vesk {

namespace {

constexpr std::size_t kSmtpHeadSize = 197;

constexpr auto kSmtpReplyHead = Wire::Layout<TPropertyWarningSmtp>(
    Wire::Flag(&TPropertyWarningSmtp::enabled), Wire::Be32(&TPropertyWarningSmtp::server),
    Wire::Text(&TPropertyWarningSmtp::sender, kSmtpTextWidth), Wire::Text(&TPropertyWarningSmtp::subject, kSmtpTextWidth),
    Wire::Text(&TPropertyWarningSmtp::account, kSmtpTextWidth));
static_assert(kSmtpReplyHead.Size() == kSmtpHeadSize);

constexpr auto kSmtpRequestHead = Wire::Layout<TWarningSmtpRecord>(
    Wire::Byte(&TWarningSmtpRecord::enabled), Wire::Be32(&TWarningSmtpRecord::server),
    Wire::Text(&TWarningSmtpRecord::sender, kSmtpTextWidth), Wire::Text(&TWarningSmtpRecord::subject, kSmtpTextWidth),
    Wire::Text(&TWarningSmtpRecord::account, kSmtpTextWidth),
    Wire::Text(&TWarningSmtpRecord::password, kSmtpPasswordWidth));
static_assert(kSmtpRequestHead.Size() == 229);

} // namespace

u16 TSessionWarningSmtpGet::Parse(TPropertyWarningSmtp& data, TPayloadReader& reader, TDevice* device)
{
    const std::size_t slots = (reader.Size() - kSmtpHeadSize) / kSmtpTextWidth;
    if (!CountFits(device, slots, TModelCount::SmtpRecipients, TCountRule::Equal))
        return kStatusBadCount;
    kSmtpReplyHead.Read(data, reader);
    data.recipients.resize(slots);
    for (std::string& recipient : data.recipients)
        recipient = reader.Text(kSmtpTextWidth);
    return kStatusOk;
}

TSessionWarningSmtpSet::~TSessionWarningSmtpSet() { WipeSecret(m_Head.password); }

void TSessionWarningSmtpSet::SetData(const TWarningSmtpRecord& head, const std::string* recipients, int count)
{
    if (!recipients || count <= 0)
        return;
    WipeSecret(m_Head.password);
    m_Head = head;
    TRowsChange::SetData(recipients, count);
}

void TSessionWarningSmtpSet::WriteLead(TPayloadWriter& writer) const { kSmtpRequestHead.Write(m_Head, writer); }

void TSessionWarningSmtpSet::WriteRow(const std::string& recipient, TPayloadWriter& writer) const
{
    writer.Text(recipient, kSmtpTextWidth);
}

} // namespace Vesk
