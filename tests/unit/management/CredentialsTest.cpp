// The SMTP password, the community strings and the SNMPv3 passwords travel
// to the switch in the request, but no report names them and the session
// holds them no longer once its request went out, whether the switch
// answers or falls silent (a timeout hands the session to the starter).
#include "tests/unit/management/ManagementFixture.h"
#include "protocol/features/VeskSnmpCommunity.h"
#include "protocol/features/VeskSnmpTrap.h"
#include "protocol/features/VeskSnmpUser.h"
#include "protocol/features/VeskWarningSmtp.h"

#include <algorithm>
#include <functional>

namespace VeskTest {
namespace {

using CredentialsTest = ManagementFixture;

// This finds the secret as a byte run anywhere in a sent payload; the cases only use non-empty
// secrets.
bool Holds(const std::vector<u8>& bytes, const std::string& secret)
{
    return std::search(bytes.begin(), bytes.end(), secret.begin(), secret.end()) != bytes.end();
}

bool Holds(const std::string& text, const std::string& secret) { return text.find(secret) != std::string::npos; }

// Each case lists every secret that must reach the wire yet be absent from reports and from the
// session afterwards.
struct TCredentialCase {
    const char* name;
    std::vector<std::string> secrets;
    // Makes the change with the secrets in its data (not started).
    std::function<TSessionGeneralBase*()> make;
    // Every text the session holds of its request data, run together.
    std::function<std::string(TSessionGeneralBase*)> held;
};

// The session is allocated here; the test passes it to TSession::Start inside a unique_ptr.
template <class S>
TSessionGeneralBase* MakeUserChange(const TSnmpUserRecord& record)
{
    auto* s = new S;
    s->SetData(record);
    return s;
}

// Joining both passwords with "|" lets one search per secret cover the two fields.
template <class S>
std::string UserPasswords(TSessionGeneralBase* s)
{
    const TSnmpUserRecord& r = static_cast<S*>(s)->GetData();
    return r.authPassword + "|" + r.privPassword;
}

std::vector<TCredentialCase> Cases()
{
    // Empty community rows add only a separator, so they cannot match a secret.
    auto rowsText = [](const std::vector<TPropertySnmpCommunityEntry>& rows) {
        std::string all;
        for (const auto& row : rows)
            all += row.community + "|";
        return all;
    };
    return {
        {"SMTP password", {"Smtp-Pass-9172"},
         [] {
             // The password is the last field of the record; held reads the account and password
             // back from the session's head.
             auto* s = new TSessionWarningSmtpSet;
             const std::vector<std::string> recipients(4, "ops@example.net");
             s->SetData(TWarningSmtpRecord{1, 0x0A000019, "sw@example.net", "Alarm", "mailer", "Smtp-Pass-9172"},
                        recipients.data(), 4);
             return s;
         },
         [](TSessionGeneralBase* s) {
             const auto& head = static_cast<TSessionWarningSmtpSet*>(s)->GetHead();
             return head.account + "|" + head.password;
         }},
        {"communities", {"Community-Rw-55", "Community-Ro-66"},
         [] {
             auto* s = new TSessionSnmpCommunitySet;
             // Only the two non-empty strings are secrets; the empty rows fill out the four slots.
             const std::vector<TPropertySnmpCommunityEntry> rows{
                 {"Community-Rw-55", 1}, {"", 0}, {"Community-Ro-66", 0}, {"", 0}};
             s->SetData(rows.data(), 4);
             return s;
         },
         [rowsText](TSessionGeneralBase* s) { return rowsText(static_cast<TSessionSnmpCommunitySet*>(s)->GetRows()); }},
        {"trap receiver community", {"Trap-Community-31"},
         [] {
             auto* s = new TSessionSnmpTrapAdd;
             s->SetData(TPropertySnmpTrapEntry{0x0A0000AA, "Trap-Community-31", kTrapV2c});
             return s;
         },
         [](TSessionGeneralBase* s) { return static_cast<TSessionSnmpTrapAdd*>(s)->GetData().community; }},
        {"SNMPv3 user Add", {"Auth-Pass-2718", "Priv-Pass-3141"},
         [] { return MakeUserChange<TSessionSnmpUserAdd>({"ops", "Auth-Pass-2718", "Priv-Pass-3141"}); },
         &UserPasswords<TSessionSnmpUserAdd>},
        {"SNMPv3 user Del", {"Auth-Pass-1618"},
         [] { return MakeUserChange<TSessionSnmpUserDel>({"ops", "Auth-Pass-1618", ""}); },
         &UserPasswords<TSessionSnmpUserDel>},
    };
}

TEST_F(CredentialsTest, SentOnTheWireButNeitherReportedNorKeptBySession)
{
    // Each case runs twice: once with the switch replying and once with it silent until the
    // timeout.
    for (const TCredentialCase& c : Cases()) {
        for (const bool answered : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.name << (answered ? ", answered" : ", silent switch"));
            Forget();
            // The timeout report hands the session itself to the starter.
            int sessionsSeen = 0;
            // Every report's name is checked. A report carrying extra hands over the session, and
            // that session's data is searched too, which adds one to sessionsSeen per secret.
            callback.onReport = [&](const TReportRecord& r) {
                for (const std::string& secret : c.secrets) {
                    EXPECT_FALSE(Holds(r.name, secret)) << "in the name of report " << r.command;
                    if (r.extra) {
                        ++sessionsSeen;
                        EXPECT_FALSE(Holds(c.held(static_cast<TSessionGeneralBase*>(r.extra)), secret));
                    }
                }
            };
            // Without this check, a case whose data lacked its secret would pass every absence
            // check vacuously.
            TSessionGeneralBase* session = c.make();
            const std::string before = c.held(session);
            for (const std::string& secret : c.secrets)
                ASSERT_TRUE(Holds(before, secret)) << "the case must carry its secret";

            // Start takes ownership, but the raw pointer is still read below to inspect what the
            // session holds.
            ASSERT_TRUE(TSession::Start(std::unique_ptr<TSession>(session), device, &wizard));
            // Exactly one request must go out, and the secret must be inside it.
            ASSERT_EQ(callback.sent.size(), 1u);
            for (const std::string& secret : c.secrets) {
                EXPECT_TRUE(Holds(callback.SentPayload(0), secret)) << "the switch needs " << secret;
                EXPECT_FALSE(Holds(c.held(session), secret)) << "still held after sending";
            }

            // The command code keys both the reply and the expected report.
            const u16 code = session->GetCommand();
            if (answered)
                Reply(code, 0, {0, 0, 0, 0});
            else
                callback.Advance(kDefaultSessionTimeoutMs);
            // Exactly one report comes back: OK when answered, timeout when silent.
            ASSERT_EQ(Reports(), (std::vector<std::pair<u16, u16>>{{code, answered ? kStatusOk : kStatusTimeout}}));
            // Only the timeout report carries the session, so an answered run must see none.
            EXPECT_EQ(sessionsSeen, answered ? 0 : static_cast<int>(c.secrets.size()));
            // The handler captures this case by reference, so it is cleared before the next case.
            callback.onReport = nullptr;
            // This removes any session still live, so the next run starts from none.
            DeleteAllLiveSessions();
        }
    }
}

} // namespace
} // namespace VeskTest
