#include "tools/standin-server/otp_store.h"

#include "tools/standin-server/request_keys.h"
#include "tools/standin-server/secure_random.h"
#include "tools/standin-server/standin_server.h"

namespace standin {

namespace {

constexpr std::int64_t kMinuteMs = 60 * 1000;

} // namespace

OtpStore::OtpStore(OtpPolicy policy, std::function<std::int64_t()> nowMs)
    : m_policy(policy), m_nowMs(std::move(nowMs))
{
}

std::string OtpStore::lockedText(std::int64_t remainingMs)
{
    const std::int64_t minutes = std::max<std::int64_t>(1, (remainingMs + kMinuteMs - 1) / kMinuteMs);
    return "Too many wrong attempts. Please try again in " + std::to_string(minutes) +
           (minutes == 1 ? " minute." : " minutes.");
}

void OtpStore::refuseWhileLocked(const Entry& entry, std::int64_t now) const
{
    if (now < entry.lockedUntilMs)
        throw Refusal(lockedText(entry.lockedUntilMs - now));
}

// Targets with nothing outstanding, no lock and no code this minute carry no state worth
// keeping; dropping them keeps the map as small as the live traffic.
void OtpStore::forgetIdle(std::int64_t now)
{
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        const Entry& e = it->second;
        const bool idle = (e.code.empty() || e.expiresAtMs <= now) && e.lockedUntilMs <= now && e.wrongInARow == 0 &&
                          (e.issuedAtMs.empty() || e.issuedAtMs.back() + kMinuteMs <= now);
        it = idle ? m_entries.erase(it) : std::next(it);
    }
}

std::string OtpStore::issue(const std::string& target, const std::string& binding)
{
    std::lock_guard lock(m_mutex);
    const std::int64_t now = m_nowMs();
    forgetIdle(now);
    Entry& entry = m_entries[target];
    refuseWhileLocked(entry, now);
    if (entry.lockedUntilMs != 0) { // the lock has passed: a fresh budget
        entry.lockedUntilMs = 0;
        entry.wrongInARow = 0;
    }
    while (!entry.issuedAtMs.empty() && entry.issuedAtMs.front() + kMinuteMs <= now)
        entry.issuedAtMs.pop_front();
    if (int(entry.issuedAtMs.size()) >= m_policy.codesPerMinute)
        throw Refusal(kTooManyRequestsText);

    // 1000..9999: four digits with no leading zero, so a client that sends the code as a
    // number loses nothing.
    entry.code = std::to_string(randomInRange(1000, 9999));
    entry.binding = binding;
    entry.expiresAtMs = now + m_policy.ttlMs;
    entry.issuedAtMs.push_back(now);
    return entry.code;
}

void OtpStore::verify(const std::string& target, const std::string& binding, const std::string& code)
{
    std::lock_guard lock(m_mutex);
    const std::int64_t now = m_nowMs();
    const auto it = m_entries.find(target);
    if (it == m_entries.end())
        throw Refusal(kNoneIssuedText);
    Entry& entry = it->second;
    refuseWhileLocked(entry, now);
    if (entry.lockedUntilMs != 0) {
        entry.lockedUntilMs = 0;
        entry.wrongInARow = 0;
    }
    if (entry.code.empty())
        throw Refusal(kNoneIssuedText);
    if (now >= entry.expiresAtMs) {
        entry.code.clear();
        throw Refusal(kExpiredText);
    }
    // Both compared in full, so the time taken tells nothing about which one differed.
    const bool codeMatches = constantTimeEquals(entry.code, code);
    const bool bindingMatches = constantTimeEquals(entry.binding, binding);
    if (codeMatches && bindingMatches) {
        entry.code.clear();
        entry.wrongInARow = 0;
        return;
    }
    if (++entry.wrongInARow >= m_policy.maxAttempts) {
        entry.code.clear(); // a lock also voids the code it was guessing at
        entry.wrongInARow = 0;
        entry.lockedUntilMs = now + m_policy.lockMs;
        throw Refusal(lockedText(m_policy.lockMs));
    }
    throw Refusal(kWrongText);
}

void issueCode(Call& call, const CodeTarget& who)
{
    const std::string code = call.backend.otps.issue(who.target, who.binding);
    call.backend.options.onOtp(who.label, code);
}

void checkCode(Call& call, const CodeTarget& who, const std::string& code)
{
    call.backend.otps.verify(who.target, who.binding, trimmed(code));
}

} // namespace standin
