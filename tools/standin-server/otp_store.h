#pragma once
// One-time codes: a random 4-digit code per request, kept in memory with an expiry and a
// budget of wrong attempts. A code is used once; a new request replaces the old code.

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace standin {

enum class OtpCheck { Accepted, Wrong, Expired, TooManyAttempts, NoneIssued };

class OtpStore {
public:
    OtpStore(std::int64_t ttlMs, int maxAttempts, std::function<std::int64_t()> nowMs);

    // Issues a new code for `key` (such as "sms:+91 9876543210") and returns it.
    std::string issue(const std::string& key);
    OtpCheck verify(const std::string& key, const std::string& code);

    // The words a refused check answers with.
    static std::string refusalText(OtpCheck check);

private:
    struct Entry {
        std::string code;
        std::int64_t expiresAtMs = 0;
        int attemptsLeft = 0;
    };

    std::int64_t m_ttlMs;
    int m_maxAttempts;
    std::function<std::int64_t()> m_nowMs;
    std::mutex m_mutex;
    std::map<std::string, Entry> m_entries;
};

} // namespace standin
