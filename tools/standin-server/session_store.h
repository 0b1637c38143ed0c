#pragma once
// Bearer sessions. A token is 32 random bytes in hex, handed to the client once; the
// database keeps only its SHA-256, so a copy of the file signs nobody in.

#include <cstdint>
#include <optional>
#include <string>

namespace standin {

class Database;

struct Session {
    std::int64_t userId = 0;
    std::string tokenHash;
};

class SessionStore {
public:
    explicit SessionStore(Database& db) : m_db(db) {}

    // Opens a session for `userId` and returns its token.
    std::string open(std::int64_t userId, const std::string& device, const std::string& deviceName,
                     const std::string& timestamp);
    // The session of an "Authorization" header value ("Bearer <token>"), if it is one.
    std::optional<Session> find(const std::string& authorization);
    void close(const std::string& tokenHash);

private:
    Database& m_db;
};

} // namespace standin
