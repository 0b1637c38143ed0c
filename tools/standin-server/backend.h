#pragma once
// What every endpoint handler of the stand-in server sees: the request as a JSON object, the
// signed-in user, the shared stores, and the reply it hands back.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace standin {

using Json = nlohmann::ordered_json;

class Database;
class OtpStore;
class SessionStore;
struct Options;

// A request the client should not have sent (malformed JSON, a key of the wrong type):
// answered with a 4xx status and {"status":0,"message":...}.
class BadRequest : public std::runtime_error {
public:
    explicit BadRequest(const std::string& message, int httpStatus = 400)
        : std::runtime_error(message), m_httpStatus(httpStatus) {}
    int httpStatus() const { return m_httpStatus; }

private:
    int m_httpStatus;
};

// A well-formed request the server turns down (wrong code, missing value, unknown id):
// answered with HTTP 200 and {"status":0,"message":...}, which the client shows as a toast.
class Refusal : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Reply {
    int httpStatus = 200;
    Json body;
    // A file instead of JSON (a PDF a POST returns), sent as is when its type is set.
    std::string fileContentType{};
    std::string fileBytes{};

    // {"status":1,"message":message}; the handler adds its payload keys after these.
    static Reply success(const std::string& message);
    static Reply refusal(const std::string& message, int httpStatus = 200);
};

struct UploadedFile {
    std::string field;
    std::string filename;
    std::string contentType;
    std::string content;
};

// The state the handlers share; every handler runs under the server's one lock.
struct Backend {
    Database& db;
    OtpStore& otps;
    SessionStore& sessions;
    const Options& options;

    std::int64_t nowMs() const;
    // "2024-05-01 10:00:00" (UTC) of now.
    std::string timestamp() const;
};

struct Call {
    explicit Call(Backend& b) : backend(b) {}

    Backend& backend;
    Json body = Json::object();       // JSON body, form fields or multipart text fields
    std::vector<UploadedFile> files;  // multipart file parts
    std::function<std::string(const std::string&)> header; // request header, "" when absent
    std::optional<std::int64_t> userId; // set on endpoints that need a session
    std::string tokenHash;              // of the session that made the call
};

using Handler = std::function<Reply(Call&)>;

enum class Access { Public, SignedIn };

struct Endpoint {
    Access access = Access::SignedIn;
    Handler handler;
};

// Endpoint paths below /api/ ("step1") to their handlers.
using EndpointTable = std::map<std::string, Endpoint>;

std::string timestampText(std::int64_t msSinceEpoch);

} // namespace standin
