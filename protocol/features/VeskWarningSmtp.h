// SMTP alarm mail ("SmtpGet", "SmtpSet"): server, sender, subject, account
// and one recipient per recipient slot of the device model. The account's
// password is only ever sent: the switch never returns it and the property
// does not hold it.
#pragma once

#include "VeskFeatureKit.h"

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

// Sent only with exactly the model's recipient count (never for a model
// without recipient slots); the credential is wiped when the session ends.
class TSessionWarningSmtpSet final
    : public TRowsChange<kCmdWarningSmtpSet, "SmtpSet", std::string, kSmtpTextWidth, TModelCount::SmtpRecipients,
                         TCountRule::Equal, 229, TSessionWarningSmtpGet> {
public:
    ~TSessionWarningSmtpSet() override;
    // A count of 0 or less changes nothing, the head included.
    void SetData(const TWarningSmtpRecord& head, const std::string* recipients, int count);

protected:
    void WriteLead(TPayloadWriter& writer) const override;
    void WriteRow(const std::string& recipient, TPayloadWriter& writer) const override;

private:
    TWarningSmtpRecord m_Head;
};

} // namespace Vesk
