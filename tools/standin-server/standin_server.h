#pragma once
// The stand-in back-end: the program's JSON API under http://<host>:<port>/api/, its data in
// one SQLite file. Every endpoint is a POST with a JSON (or form, or multipart) body; replies
// are JSON objects with `status` 1 or 0 and a `message`.
//
// HTTP status rule: 200 for every answer the client is meant to read, refusals included
// (`status` 0 with words to show, "Not Authorized" for a missing or unknown session);
// 400 for a body that is not a JSON object or a key of the wrong kind; 404 for an unknown
// endpoint, 405 for a method other than POST, 500 when the server itself fails.

#include "tools/standin-server/backend.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace standin {

struct Options {
    std::string host = "127.0.0.1";
    bool allowNonLoopback = false; // listening on anything but loopback needs this
    int port = 0;                  // 0: a free port
    std::string dbPath;            // created and seeded when it does not exist

    // Overrides the `web_maintenance` value of the site_settings table for this run.
    std::optional<std::string> webMaintenance;

    std::int64_t otpTtlMs = 5 * 60 * 1000;
    int otpMaxAttempts = 5;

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
