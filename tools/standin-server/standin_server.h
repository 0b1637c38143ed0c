#pragma once
// The stand-in back-end: the program's JSON API under http://<host>:<port>/api/, its data in
// one SQLite file. Every endpoint is a POST with a JSON (or form, or multipart) body; replies
// are JSON objects with `status` 1 or 0 and a `message`.
//
// HTTP status rule: 200 for every answer the client is meant to read, refusals included
// (`status` 0 with words to show, "Not Authorized" for a missing or unknown session);
// 400 for a body that is not a JSON object, nested too deeply, or a key of the wrong kind (and
// a request line or headers that cannot be read); 404 for an unknown endpoint, 405 for a
// method other than POST, 413 for a body beyond Limits, 414 for an address too long, 500 when
// the server itself fails. Every one of them is a JSON object with `status` 0 and a `message`.
// A body announced beyond Limits is not taken in: the refusal goes out as soon as the headers
// are in, and the connection closes after it (what the client still sends is dropped for up to
// Limits::lingerMs, so that the client can read the refusal).
//
// Order of work in the one dispatch, for every endpoint: the path, the method, the session
// (before the body is read), the body within Limits, its keys; only then the handler.

#include "tools/standin-server/backend.h"
#include "tools/standin-server/otp_store.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace standin {

// What one request may carry; beyond it the request is refused before any work.
struct Limits {
    size_t bodyBytes = 4 * 1024 * 1024;       // a JSON or form body (the largest real one is far smaller)
    size_t multipartBytes = 32 * 1024 * 1024; // an upload, files included
    size_t multipartParts = 100;
    size_t drainBytes = 64 * 1024 * 1024;     // an unwanted body of no announced length is read and dropped up to here
    int lingerMs = 2000;                      // after refusing a body unread, what still comes is dropped this long
    int jsonDepth = 64;                       // nested arrays and objects
    size_t searchChars = 200;                 // the `search` key of any endpoint
};

struct Options {
    std::string host = "127.0.0.1";
    bool allowNonLoopback = false; // listening on anything but loopback needs this
    int port = 0;                  // 0: a free port
    std::string dbPath;            // created and seeded when it does not exist

    // Overrides the `web_maintenance` value of the site_settings table for this run.
    std::optional<std::string> webMaintenance;
    // The demo garage's job cards topped up to this many (0: the demo's own).
    int jobCards = 0;

    // Lifetime of a code, wrong codes before a lock, the lock's length, new codes per minute.
    OtpPolicy otp;
    Limits limits;

    // Milliseconds since 1970 UTC; the system clock when empty.
    std::function<std::int64_t()> nowMs;
    // Where one-time codes go (there is no SMS or mail here). Default: prints
    // "OTP for <target>: <code>" on standard output.
    std::function<void(const std::string& target, const std::string& code)> onOtp;
    // One line per request and per server failure. Default: standard error.
    std::function<void(const std::string& line)> log;
};

bool isLoopbackHost(const std::string& host);

class StandinServer {
public:
    // Opens (creates and seeds) the database. Throws std::runtime_error for a refused host
    // and DbError for a database it cannot use.
    explicit StandinServer(Options options);
    ~StandinServer(); // stops serving
    StandinServer(const StandinServer&) = delete;
    StandinServer& operator=(const StandinServer&) = delete;

    // The endpoint table; add to it before start().
    EndpointTable& endpoints();
    // True when this start created the database file's tables and demo data.
    bool seeded() const;

    // Binds and serves on background threads; returns the port. Throws when it cannot bind.
    int start();
    void stop();
    int port() const;
    std::string baseUrl() const; // "http://127.0.0.1:<port>/api/"

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace standin
