#pragma once
// A real HTTP server on 127.0.0.1 (a free port) inside the test process, answering on its own
// threads, so it replies even while the Qt thread blocks. A test scripts replies per path and
// method and asserts on the requests that arrived.
//
//   FakeServer server;
//   server.reply("POST", "site_settings", FakeReply::json(R"({"status":1})"));
//   server.replyOnce("POST", "login", FakeReply::json("{}").withDelay(300ms));
//   server.reply("GET", "chats", FakeReply::dropped());
//   ... ApiHelper::request("POST", server.url("site_settings"), ...) ...
//   EXPECT_EQ(server.lastRequest().json()["mobile"], "99");
//
// A path without a leading '/' is below "/api/"; replies and recorded requests are matched on
// the path alone (no query). Unscripted requests get 404 with a JSON body.
//
// BX_TEST_SLOW_REPLIES_MS=<n> in the environment holds every reply back n ms more, to try a
// test as a slow, busy machine runs it.
//
// Qt's client sends a request once more when its first connection closes without a reply
// (any method, POST too): script a drop with reply(), not replyOnce(), or the second attempt
// gets the next reply.

#include <QString>
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <utility>
#include <vector>

namespace bx::test {

struct CaseInsensitiveLess {
    bool operator()(const std::string& a, const std::string& b) const;
};

struct MultipartPart {
    std::string name;
    std::string filename;    // empty for a text field
    std::string contentType; // empty when the part names none
    std::string content;
};

// One request as the server received it.
struct ReceivedRequest {
    std::string method;
    std::string path;   // "/api/site_settings"
    std::string target; // path and query as sent
    std::vector<std::pair<std::string, std::string>> query;      // decoded, in order
    std::multimap<std::string, std::string, CaseInsensitiveLess> headers;
    std::string body;                                            // raw; empty for multipart (see parts)
    std::vector<std::pair<std::string, std::string>> formFields; // URL-encoded form body, decoded
    std::vector<MultipartPart> parts;                            // multipart/form-data, in order

    // First value of a header (any letter case); empty when absent.
    std::string header(const std::string& name) const;
    bool hasHeader(const std::string& name) const;
    std::string queryParam(const std::string& name) const;
    bool hasQueryParam(const std::string& name) const;
    std::string formField(const std::string& name) const;
    bool hasFormField(const std::string& name) const;
    // First part of that name, or nullptr.
    const MultipartPart* part(const std::string& name) const;
    std::vector<MultipartPart> partsNamed(const std::string& name) const;
    // The body parsed as JSON (key order kept); throws when the body is not JSON.
    nlohmann::ordered_json json() const;
};

// A reply held back until the test opens the gate: the order of replies is the test's, not
// the clock's. Share one gate among replies to open them together.
class ReplyGate {
public:
    void open() { m_open = true; }
    bool isOpen() const { return m_open; }

private:
    std::atomic<bool> m_open{false};
};

struct FakeReply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    std::vector<std::pair<std::string, std::string>> headers; // extra headers
    std::chrono::milliseconds delay{0};                        // wait before answering
    bool dropConnection = false;                               // close the socket, send nothing
    std::shared_ptr<ReplyGate> gate;                           // answer only once it is open

    static FakeReply json(std::string body, int status = 200);
    static FakeReply text(std::string body, std::string contentType = "text/plain; charset=utf-8", int status = 200);
    static FakeReply dropped();
    FakeReply withDelay(std::chrono::milliseconds wait) const;
    FakeReply heldBy(std::shared_ptr<ReplyGate> gate) const;
    FakeReply withHeader(std::string name, std::string value) const;
};

class FakeServer {
public:
    // Runs on a server thread; must not touch objects of the Qt thread.
    using Handler = std::function<FakeReply(const ReceivedRequest&)>;

    FakeServer();  // listening when it returns
    ~FakeServer(); // stops promptly, also with delayed replies in flight
    FakeServer(const FakeServer&) = delete;
    FakeServer& operator=(const FakeServer&) = delete;

    int port() const;
    QString baseUrl() const;                       // "http://127.0.0.1:<port>/api/"
    QString url(const QString& endpoint) const;    // baseUrl() + endpoint

    // Scripts for a method ("POST"; "*" for any) and path. A request takes the first queued
    // replyOnce() reply, else the handler, else the standing reply(); a method's own script
    // goes before "*".
    void reply(const std::string& method, const std::string& path, FakeReply reply);
    void replyOnce(const std::string& method, const std::string& path, FakeReply reply);
    void handle(const std::string& method, const std::string& path, Handler handler);
    void clearScripts();

    // Requests in arrival order (recorded before any delay), safe from any thread. A request
    // is recorded together with taking its script: once it is seen here, a replyOnce() reply it
    // took is no other request's.
    std::vector<ReceivedRequest> requests() const;
    std::vector<ReceivedRequest> requestsTo(const std::string& path) const;
    size_t requestCount() const;
    ReceivedRequest lastRequest() const; // throws when none arrived
    void clearRequests();
    // Runs the Qt event loop until `count` requests have arrived; false on timeout.
    bool waitForRequests(size_t count, int timeoutMs = 5000) const;
    // Requests whose client closed the connection while their reply waited (a delay or a
    // gate); the reply is then not sent.
    size_t closedByClient() const;
    // Runs the Qt event loop until `count` such closes were seen; false on timeout.
    bool waitForClosedByClient(size_t count, int timeoutMs = 5000) const;
    // Requests whose reply waits at a gate that is still closed. Nothing a test waits for
    // finishes before it opens the gate, so settling may stop waiting for them.
    size_t heldAtGate() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace bx::test
