#pragma once
// One-time codes: a random 4-digit code per request, kept in memory with an expiry. The
// guessing budget belongs to the target (a mobile number, an e-mail address), not to a code:
// wrong codes count across new codes, and the target is locked for a while after too many of
// them in a row; new codes for one target are limited per minute. Every endpoint that sends
// or checks a code goes through issueCode() and checkCode(), so each gets these rules.

#include "tools/standin-server/backend.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace standin {

struct OtpPolicy {
    std::int64_t ttlMs = 5 * 60 * 1000;   // a code's lifetime
    int maxAttempts = 5;                  // wrong codes in a row that lock the target
    std::int64_t lockMs = 15 * 60 * 1000; // how long the lock holds
    int codesPerMinute = 3;               // new codes for one target within 60 seconds
};

// Who a code is for. `target` carries the budget and the limits ("sms:+91 9876543210",
// "email:a@b.example"); `binding` is what else must match when the code is checked (the
// account asking), so a code never confirms anything for another account.
struct CodeTarget {
    std::string target;
    std::string binding;
    std::string label; // where the code goes, for onOtp ("+91 9876543210")
};

class OtpStore {
public:
    OtpStore(OtpPolicy policy, std::function<std::int64_t()> nowMs);

    // Issues a new code, replacing the target's previous one. Throws Refusal (status 0, with
    // words to show) while the target is locked or has had its codes for this minute.
    std::string issue(const std::string& target, const std::string& binding);
    // Uses up the code when it matches; otherwise throws Refusal: wrong, expired, none
    // issued, or locked (also for the right code while the lock holds).
    void verify(const std::string& target, const std::string& binding, const std::string& code);

    static constexpr const char* kWrongText = "Invalid OTP. Please try again.";
    static constexpr const char* kExpiredText = "OTP has expired. Please request a new OTP.";
    static constexpr const char* kNoneIssuedText = "No OTP was requested for this account. Please request a new OTP.";
    static constexpr const char* kTooManyRequestsText = "Too many OTP requests. Please wait a minute and try again.";
    // "Too many wrong attempts. Please try again in 15 minutes."
    static std::string lockedText(std::int64_t remainingMs);

private:
    struct Entry {
        std::string code; // empty: none outstanding
        std::string binding;
        std::int64_t expiresAtMs = 0;
        int wrongInARow = 0;
        std::int64_t lockedUntilMs = 0;
        std::deque<std::int64_t> issuedAtMs; // within the last minute
    };

    void refuseWhileLocked(const Entry& entry, std::int64_t now) const;
    void forgetIdle(std::int64_t now);

    OtpPolicy m_policy;
    std::function<std::int64_t()> m_nowMs;
    std::mutex m_mutex;
    std::map<std::string, Entry> m_entries;
};

// Issues a code for `who` and hands it to the server's onOtp (there is no SMS or mail here).
void issueCode(Call& call, const CodeTarget& who);
// Checks `code` (as the request sent it) against the code of `who`; throws Refusal when it
// does not pass.
void checkCode(Call& call, const CodeTarget& who, const std::string& code);

} // namespace standin
