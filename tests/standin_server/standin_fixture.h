#pragma once
// The stand-in server in-process on a free port over a database in a temporary folder, with
// a manual clock and the one-time codes it would print collected here.

#include "platform/state/manual_clock.h"
#include "tools/standin-server/standin_server.h"

#include <QTemporaryDir>
#include <httplib.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace bx::test {

using standin::Json;

// How long a test's client waits for a reply: on a machine running many tests at once a reply
// may take seconds, which is no fault of the server's (latency is what the load test prints).
inline constexpr int kPatienceSeconds = 60;
// Gives an httplib client that patience.
void patient(httplib::Client& client);

// Sends `request` as it stands on a socket of its own to 127.0.0.1:`port` and returns the whole
// reply (status line, headers, body) once the server has answered; "" when nothing came. When
// the server answers before the body is all sent and closes, sending stops and the reply is
// read, as browsers and curl do (httplib's client reports only the failed write).
std::string rawExchange(int port, const std::string& request);
// A POST request as the program sends it, headers and body.
std::string rawPost(const std::string& endpoint, const std::string& body, const std::string& contentType,
                    const std::string& authorization = {});

struct Answer {
    int http = 0;
    Json body;

    int status() const { return body.is_object() && body.contains("status") ? body["status"].get<int>() : -1; }
    std::string message() const
    {
        return body.is_object() && body.contains("message") ? body["message"].get<std::string>() : std::string();
    }
};

class StandinFixture : public ::testing::Test {
protected:
    static constexpr const char* kOwnerPhone = "9876543210";    // seeded garage owner
    static constexpr const char* kEmployeePhone = "9876543211"; // seeded garage employee
    static constexpr const char* kIndia = "+91";

    void SetUp() override;
    void TearDown() override;

    // Starts the server (again) on the same database file; `tweak` adjusts its options.
    void startServer(const std::function<void(standin::Options&)>& tweak = {});
    void stopServer();
    std::string dbPath() const;

    Answer post(const std::string& endpoint, const Json& body, const std::string& token = {});
    // A body beyond the server's limit goes through rawExchange(): the server refuses it before
    // it is all sent.
    Answer postRaw(const std::string& endpoint, const std::string& body, const std::string& contentType,
                   const std::string& authorization = {});
    Answer send(const std::string& method, const std::string& endpoint);

    // The last code the server printed for `target` ("+91 9876543210", "a@b.example"); fails
    // the test when there is none.
    std::string otpFor(const std::string& target);
    int otpCount() const;

    // step1 and verifyphone with the printed code; returns the verifyphone answer.
    Answer verifyMobile(const std::string& phone);
    // A signed-in session of an existing account.
    std::string signIn(const std::string& phone);
    // A new account taken through every sign-up step to a garage owner; returns its token.
    std::string signUpGarage(const std::string& phone, const std::string& email);

    static std::string target(const std::string& phone) { return std::string(kIndia) + " " + phone; }

    // The database file as it stands, read beside the server.
    std::int64_t countRows(const std::string& table);
    std::vector<Json> rows(const std::string& table);
    std::vector<std::string> tables();

    // rawExchange() with this server.
    std::string rawExchange(const std::string& request) { return test::rawExchange(m_server->port(), request); }
    // The reply of rawExchange taken apart.
    static Answer parsedReply(const std::string& reply);

    QTemporaryDir m_dir;
    bx::ManualClock m_clock;
    std::unique_ptr<standin::StandinServer> m_server;
    bool m_seeded = false;

private:
    mutable std::mutex m_mutex;
    std::map<std::string, std::string> m_otps;
    int m_otpCount = 0;
};

} // namespace bx::test
