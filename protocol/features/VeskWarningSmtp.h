// SMTP alarm mail ("SmtpGet", "SmtpSet"): server, sender, subject, account
// and one recipient per recipient slot of the device model. The account's
// password is only ever sent: the switch never returns it and the property
// does not hold it.
#pragma once

#include "protocol/features/VeskFeatureKit.h"
#include "protocol/features/VeskHeadRows.h"

#include <string>
#include <vector>

namespace Vesk {

enum : u16 {
    kCmdWarningSmtpGet = 0x0904,
    kCmdWarningSmtpSet = 0x0905,
};

inline constexpr std::size_t kSmtpTextWidth = 64;
inline constexpr std::size_t kSmtpPasswordWidth = 32;

struct TPropertyWarningSmtp {
    static constexpr u16 kGetCode = kCmdWarningSmtpGet;
    u8 valid = 0;
    u8 enabled = 0;
    u32 server = 0; // host order
    std::string sender;
    std::string subject;
    std::string account;
    // One per recipient slot of the model; an empty text is an empty slot.
    std::vector<std::string> recipients;
};

// The head of "SmtpSet" (the recipients follow it): texts of at most 64
// characters, the password of at most 32.
struct TWarningSmtpRecord {
    u8 enabled = 0;
    u32 server = 0; // host order
    std::string sender;
    std::string subject;
    std::string account;
    std::string password;
};

// The reply: the head, then k recipients of 64 bytes; k must be the model's
// recipient count (0x1100 otherwise, nothing taken).
class TSessionWarningSmtpGet final : public TBlockGet<TPropertyWarningSmtp, 197, "SmtpGet"> {
protected:
    u16 Parse(TPropertyWarningSmtp& data, TPayloadReader& reader, TDevice* device) override;
};

constexpr auto WireLayout(const TWarningSmtpRecord*)
{
    using R = TWarningSmtpRecord;
    return Wire::Layout<R>(Wire::Byte(&R::enabled), Wire::Be32(&R::server), Wire::Text(&R::sender, kSmtpTextWidth),
                           Wire::Text(&R::subject, kSmtpTextWidth), Wire::Text(&R::account, kSmtpTextWidth),
                           Wire::Text(&R::password, kSmtpPasswordWidth));
}
static_assert(HeadSize<TWarningSmtpRecord>() == 229);

// SetData(head, recipients, count): sent only with exactly the model's
// recipient count (never for a model without recipient slots); the
// password is wiped once the request is sent.
class TSessionWarningSmtpSet final
    : public TCredentialChange<THeadRowsChange<kCmdWarningSmtpSet, "SmtpSet", TWarningSmtpRecord, std::string,
                                               kSmtpTextWidth, TModelCount::SmtpRecipients, TCountRule::Equal,
                                               TSessionWarningSmtpGet>> {
public:
    ~TSessionWarningSmtpSet() override { WipeCredentials(); }

protected:
    void WipeCredentials() override { WipeSecret(m_Head.password); }

    void WriteRow(const std::string& recipient, TPayloadWriter& writer) const override
    {
        writer.Text(recipient, kSmtpTextWidth);
    }
};

} // namespace Vesk
