#include "tools/standin-server/otp_store.h"

#include "tools/standin-server/secure_random.h"

namespace standin {

OtpStore::OtpStore(std::int64_t ttlMs, int maxAttempts, std::function<std::int64_t()> nowMs)
    : m_ttlMs(ttlMs), m_maxAttempts(maxAttempts), m_nowMs(std::move(nowMs))
{
}

std::string OtpStore::issue(const std::string& key)
{
    // 1000..9999: four digits with no leading zero, so a client that sends the code as a
    // number loses nothing.
    const std::string code = std::to_string(randomInRange(1000, 9999));
    std::lock_guard lock(m_mutex);
    const std::int64_t now = m_nowMs();
    for (auto it = m_entries.begin(); it != m_entries.end();)
        it = it->second.expiresAtMs + m_ttlMs < now ? m_entries.erase(it) : std::next(it);
    m_entries[key] = Entry{code, now + m_ttlMs, m_maxAttempts};
    return code;
}

OtpCheck OtpStore::verify(const std::string& key, const std::string& code)
{
    std::lock_guard lock(m_mutex);
    const auto it = m_entries.find(key);
    if (it == m_entries.end())
        return OtpCheck::NoneIssued;
    Entry& entry = it->second;
    if (entry.attemptsLeft <= 0)
        return OtpCheck::TooManyAttempts;
    if (m_nowMs() >= entry.expiresAtMs)
        return OtpCheck::Expired;
    if (constantTimeEquals(entry.code, code)) {
        m_entries.erase(it);
        return OtpCheck::Accepted;
    }
    --entry.attemptsLeft;
    return entry.attemptsLeft > 0 ? OtpCheck::Wrong : OtpCheck::TooManyAttempts;
}

std::string OtpStore::refusalText(OtpCheck check)
{
    switch (check) {
    case OtpCheck::Accepted:
        return {};
    case OtpCheck::Wrong:
        return "Invalid OTP. Please try again.";
    case OtpCheck::Expired:
        return "OTP has expired. Please request a new OTP.";
    case OtpCheck::TooManyAttempts:
        return "Too many wrong attempts. Please request a new OTP.";
    case OtpCheck::NoneIssued:
        break;
    }
    return "No OTP was requested for this account. Please request a new OTP.";
}

} // namespace standin
