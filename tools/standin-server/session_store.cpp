#include "tools/standin-server/session_store.h"

#include "tools/standin-server/database.h"
#include "tools/standin-server/secure_random.h"

#include <cctype>

namespace standin {

std::string SessionStore::open(std::int64_t userId, const std::string& device, const std::string& deviceName,
                               const std::string& timestamp)
{
    const std::string token = randomHex(32);
    m_db.execute("INSERT INTO sessions (token_hash, user_id, device, device_name, created_at) VALUES (?, ?, ?, ?, ?)",
                 {sha256Hex(token), userId, device, deviceName, timestamp});
    return token;
}

std::optional<Session> SessionStore::find(const std::string& authorization)
{
    static const std::string scheme = "bearer ";
    if (authorization.size() <= scheme.size())
        return std::nullopt;
    for (size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(authorization[i])) != scheme[i])
            return std::nullopt;
    std::string token = authorization.substr(scheme.size());
    while (!token.empty() && std::isspace(static_cast<unsigned char>(token.back())))
        token.pop_back();
    if (token.empty())
        return std::nullopt;
    const std::string hash = sha256Hex(token);
    const std::optional<Json> row = m_db.queryOne(
        "SELECT s.user_id FROM sessions s JOIN users u ON u.id = s.user_id WHERE s.token_hash = ? AND u.is_block = 0",
        {hash});
    if (!row)
        return std::nullopt;
    return Session{rowInt(*row, "user_id").value_or(0), hash};
}

void SessionStore::close(const std::string& tokenHash)
{
    m_db.execute("DELETE FROM sessions WHERE token_hash = ?", {tokenHash});
}

} // namespace standin
