/*
 * Checks plain requests and their replies from ApiHelper::request against local servers: which
 * parameters, headers and token go out, and which status, text or error comes back. Tables of
 * cases set the reply and options, call through run() or failureOf(), and then read the server's
 * last request. A reply with any tested HTTP status is a result, while transport trouble, bad
 * arguments and unreadable text become exceptions with fixed messages. Time limits run on a clock
 * that the tests advance by hand, and connectivity is set by hand too. Reply decoding and
 * exception text are also tested on their own, without a server.
 */
#include "tests/support/api_test_fixture.h"

#include "app/api/build_headers.h"

#include <nlohmann/json.hpp>

#include <optional>

using namespace std::chrono_literals;
using namespace bx;
using namespace bx::test;
using nlohmann::ordered_json;

namespace {

class ApiRequestTest : public ApiTest {};

} // namespace

// Dropped are an empty text and a null. Zero, false, a space, an empty list and an empty map are
// values and go out. When nothing is left the body is {} and not an empty one.
TEST_F(ApiRequestTest, NullAndEmptyTextParametersAreDroppedEverythingElseKeptInOrder)
{
    server.reply("POST", "save", FakeReply::json(R"({"status":1})"));
    const struct {
        ordered_json body;
        std::string sent;
    } cases[] = {
        {{{"a", ""}, {"b", nullptr}, {"c", 0}, {"d", " "}}, R"({"c":0,"d":" "})"},
        {{{"z", false}, {"y", ordered_json::array()}, {"x", ordered_json::object()}, {"w", 2.0}, {"v", "0"}},
         R"({"z":false,"y":[],"x":{},"w":2.0,"v":"0"})"},
        // Only the top level is filtered: the server reads nested values as they are.
        {{{"list", {"", nullptr}}, {"map", {{"k", ""}}}}, R"({"list":["",null],"map":{"k":""}})"},
        {{{"only", ""}}, "{}"},
    };
    for (const auto& c : cases) {
        run(ApiHelper::request("POST", server.url("save"), {.body = c.body}));
        // Compared as text, so the order of keys and the form of numbers count: 2.0 must not turn
        // into 2.
        EXPECT_EQ(server.lastRequest().body, c.sent) << c.body.dump();
    }
}

// The method may be given in any case and goes out in capitals. With JSON, a missing body is sent
// as the text null. GET sends no body even when one is given, yet keeps the JSON content type.
TEST_F(ApiRequestTest, EachMethodSendsItsBody)
{
    server.reply("*", "thing", FakeReply::json(R"({"status":1})"));
    // The form case shows the encoding: "A B" becomes A%20B, "x&y=z" becomes x%26y%3Dz, and the
    // empty "gone" is left out. A form without parameters has neither a body nor a content type.
    const struct {
        const char* method;
        // nullopt leaves the options' body at its default, which is a different case from passing
        // a body.
        std::optional<ordered_json> body;
        bool isJson;
        std::string wireMethod;
        std::string sent;
        std::string contentType;
    } cases[] = {
        {"POST", std::nullopt, true, "POST", "null", "application/json"},
        {"post", ordered_json{{"x", "1"}, {"amount", 2.0}}, true, "POST", R"({"x":"1","amount":2.0})", "application/json"},
        {"PUT", ordered_json{{"n", 1}}, true, "PUT", R"({"n":1})", "application/json"},
        {"Delete", std::nullopt, true, "DELETE", "null", "application/json"},
        {"GET", ordered_json{{"q", "1"}}, true, "GET", "", "application/json"},
        {"POST", ordered_json{{"name", "A B"}, {"city", "x&y=z"}, {"gone", ""}}, false, "POST", "name=A%20B&city=x%26y%3Dz",
         "application/x-www-form-urlencoded; charset=utf-8"},
        {"POST", std::nullopt, false, "POST", "", ""},
    };
    for (const auto& c : cases) {
        RequestOptions options{.isJson = c.isJson};
        if (c.body)
            options.body = *c.body;
        const HttpReply reply = run(ApiHelper::request(c.method, server.url("thing?page=2"), options));
        EXPECT_EQ(reply.statusCode, 200);
        const ReceivedRequest sent = server.lastRequest();
        // Set after the call because the trace quotes the body that was received.
        SCOPED_TRACE(std::string(c.method) + " " + sent.body);
        EXPECT_EQ(sent.method, c.wireMethod);
        EXPECT_EQ(sent.target, "/api/thing?page=2"); // the address goes as given
        EXPECT_EQ(sent.body, c.sent);
        EXPECT_EQ(sent.header("Content-Type"), c.contentType);
    }
    // Looks at the last row: an empty POST still states its length.
    EXPECT_EQ(server.lastRequest().header("Content-Length"), "0");
}

// Three layers with a fixed precedence: the caller's headers override the common ones, and the
// stored token is added only when no Authorization is there yet.
TEST_F(ApiRequestTest, CommonHeadersThenTheCallersThenTheTokenWhenNoAuthorizationIsGiven)
{
    server.reply("POST", "who", FakeReply::json(R"({"status":1})"));
    // The last row's headers are built together with the table, before the loop stores a token,
    // yet the token must still be sent with them.
    const struct {
        const char* name;
        QString token;
        HeaderMap headers;
        std::string authorization; // empty: none sent
    } cases[] = {
        {"signed out", "", {}, ""},
        {"signed in", "tok-1", {}, "Bearer tok-1"},
        {"caller's own authorization", "tok-1", {{"Authorization", "Bearer caller"}}, "Bearer caller"},
        {"caller passes the common headers", "tok-1", run(buildHeaders()), "Bearer tok-1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Written for each row, the empty one included, so that a row never depends on the token
        // of the row before it.
        run(store().setString(StoreKeys::kAccessToken, c.token));
        HeaderMap headers = c.headers;
        headers.set("X-Extra", "1");
        // Given by the caller, so it must win over the common value; the check below would see
        // either one.
        headers.set("Accept", "text/plain");
        run(ApiHelper::request("POST", server.url("who"), {.headers = headers}));
        const ReceivedRequest sent = server.lastRequest();
        EXPECT_EQ(sent.header("Authorization"), c.authorization);
        // A lookup by name would not reveal a header sent twice, so the copies are counted as
        // well.
        EXPECT_EQ(sent.headers.count("Authorization"), c.authorization.empty() ? 0u : 1u);
        EXPECT_EQ(sent.header("X-Extra"), "1");
        EXPECT_EQ(sent.header("Accept"), "text/plain");
        EXPECT_EQ(sent.header("x-device"), "windows");
        // Compared with a literal, so it has to change together with the version the application
        // reports.
        EXPECT_EQ(sent.header("x-version"), "2.1.18");
        EXPECT_FALSE(sent.header("x-device-id").empty());
        EXPECT_EQ(sent.header("Content-Type"), "application/json");
    }
}

// The token and the device headers are tied to the destination. They must be missing at the third
// server even though the caller passes the common headers itself, both for a plain request and for
// an upload.
TEST_F(ApiRequestTest, TokenAndDeviceIdentityGoOnlyToTheServerAndTheGateway)
{
    FakeServer thirdParty;
    // The wildcard method is needed because each server gets a GET and a multipart POST on the
    // same path.
    for (FakeServer* s : {&server, &gateway, &thirdParty})
        s->reply("*", "/maps/search", FakeReply::json(R"({"status":1})"));
    signIn("tok-9");
    const HeaderMap callerHeaders = run(buildHeaders()); // as many callers pass them

    const struct {
        FakeServer* target;
        bool own;
    } cases[] = {{&server, true}, {&gateway, true}, {&thirdParty, false}};
    for (const auto& c : cases) {
        // All three addresses share one host and differ only in the port, so a decision based on
        // the host alone would fail here.
        const QString url = QStringLiteral("http://127.0.0.1:%1/maps/search").arg(c.target->port());
        run(ApiHelper::request("GET", url, {.headers = callerHeaders}));
        run(ApiHelper::multipartRequest(url, {.headers = callerHeaders}));
        // One plain request and one upload. Fatal, since the loop below would pass without
        // checking anything if no request had arrived.
        ASSERT_EQ(c.target->requestCount(), 2u);
        for (const ReceivedRequest& sent : c.target->requests()) {
            SCOPED_TRACE(sent.method + " to " + url.toStdString());
            EXPECT_EQ(sent.hasHeader("Authorization"), c.own);
            // (x-serial-number is empty on this desktop, and the test server drops empty headers.)
            for (const char* name : {"x-device", "x-devicename", "x-version", "x-androidversion", "x-device-id"})
                EXPECT_EQ(sent.hasHeader(name), c.own) << name;
            EXPECT_EQ(sent.header("Accept"), "application/json");
        }
    }
    // The token must stay out of the log too, whichever server was called.
    EXPECT_FALSE(log.all().contains("tok-9"));
}

// A reply is a result whatever its status; judging the status is left to the caller. Qt gives a
// 401 with WWW-Authenticate special handling as a challenge, so that reply has its own case to
// show that its status and body come back like the others.
TEST_F(ApiRequestTest, RepliesOfEveryStatusAreReturnedNotThrown)
{
    server.reply("POST", "missing", FakeReply::json(R"({"status":0,"message":"nope"})", 404).withHeader("X-Trace", "t1"));
    server.reply("POST", "denied", FakeReply::json(R"({"status":0,"message":"Unauthenticated"})", 401));
    server.reply("POST", "challenged",
                 FakeReply::json(R"({"status":0})", 401).withHeader("WWW-Authenticate", "Bearer realm=\"api\""));
    server.reply("POST", "broken", FakeReply::json(R"({"message":"Server Error"})", 500));
    // Nothing is expected to connect to this target: the 302 itself has to come back with its
    // body.
    server.reply("POST", "moved", FakeReply::json("{}", 302).withHeader("Location", "http://127.0.0.1:1/elsewhere"));
    server.reply("POST", "empty", FakeReply::text("", "text/plain", 204));
    const struct {
        const char* endpoint;
        int status;
        QString body;
    } cases[] = {
        {"missing", 404, R"({"status":0,"message":"nope"})"},
        {"denied", 401, R"({"status":0,"message":"Unauthenticated"})"},
        {"challenged", 401, R"({"status":0})"},
        {"broken", 500, R"({"message":"Server Error"})"},
        {"moved", 302, "{}"}, // not followed: a redirect could carry the token elsewhere
        {"empty", 204, ""},
    };
    for (const auto& c : cases) {
        const HttpReply reply = run(ApiHelper::request("POST", server.url(c.endpoint)));
        EXPECT_EQ(reply.statusCode, c.status) << c.endpoint;
        EXPECT_EQ(reply.body(), c.body) << c.endpoint;
    }
    // Header names are stored in lower case, so at() needs the lower-case form, while header()
    // accepts any case.
    const HttpReply missing = run(ApiHelper::request("POST", server.url("missing")));
    EXPECT_EQ(missing.headers.at("x-trace"), "t1");
    EXPECT_EQ(missing.headers.at("content-type"), "application/json");
    EXPECT_EQ(missing.header("X-TRACE"), "t1");
    // Two requests in all: one from the loop and one just above.
    EXPECT_EQ(server.requestsTo("missing").size(), 2u); // nothing resent, nothing followed
}

// Failures have two shapes: a connection that yields no reply gives the bare "Network Error",
// while a refused method or argument gives "Unknown Error: " and the reason. An unsupported method
// is quoted as the caller spelled it, and nothing is sent for it.
TEST_F(ApiRequestTest, TransportFailuresBecomeTheHelpersMessages)
{
    server.reply("*", "gone", FakeReply::dropped());
    server.reply("POST", "form", FakeReply::json("{}"));
    const QString refused = QStringLiteral("http://127.0.0.1:%1/api/x").arg(closedPort());
    // In a form each value must be a text, so the number 3 under "count" is refused instead of
    // converted. A JSON body must be a map, so a list is refused as well.
    const struct {
        const char* method;
        QString url;
        RequestOptions options;
        QString message;
        size_t requestsToGone;
    } cases[] = {
        {"POST", refused, {}, "Network Error", 0},
        {"GET", refused, {}, "Network Error", 0},
        // The server closes the connection without a reply: one attempt, never a second.
        {"POST", server.url("gone"), {.body = ordered_json{{"amount", 500}}}, "Network Error", 1},
        {"PUT", server.url("gone"), {}, "Network Error", 1},
        {"DELETE", server.url("gone"), {}, "Network Error", 1},
        {"GET", server.url("gone"), {}, "Network Error", 1},
        {"PATCH", server.url("gone"), {}, "Unknown Error: Unsupported operation: Unsupported HTTP method: PATCH", 0},
        {"patch", server.url("gone"), {}, "Unknown Error: Unsupported operation: Unsupported HTTP method: patch", 0},
        {"POST", server.url("form"), {.body = ordered_json{{"name", "A"}, {"count", 3}}, .isJson = false},
         "Unknown Error: Invalid argument(s): form value of \"count\" is not a text", 0},
        {"POST", server.url("form"), {.body = ordered_json::array({1, 2})},
         "Unknown Error: Invalid argument(s): parameters must be a map, not array", 0},
    };
    for (const auto& c : cases) {
        // Cleared for each row, because requestsToGone counts that row's requests alone.
        server.clearRequests();
        EXPECT_EQ(failureOf(ApiHelper::request(c.method, c.url, c.options)), c.message) << c.method << " " << c.url.toStdString();
        EXPECT_EQ(server.requestsTo("gone").size(), c.requestsToGone) << c.method;
    }
    EXPECT_EQ(server.requestsTo("form").size(), 0u); // a refused form is not sent at all
}

// One None among the connection kinds is enough to count as offline, even beside Wifi. The check
// comes before any logging, so an offline call leaves no trace in the log.
TEST_F(ApiRequestTest, WithoutANetworkNothingIsSentOrLogged)
{
    server.reply("POST", "x", FakeReply::json("{}"));
    // (The fake hands its list out once per setKinds().)
    log.clear();
    connectivity.setKinds({ConnectionKind::None});
    EXPECT_EQ(failureOf(ApiHelper::request("POST", server.url("x"), {.body = ordered_json{{"a", 1}}})), "No Internet Connection");
    connectivity.setKinds({ConnectionKind::Wifi, ConnectionKind::None});
    EXPECT_EQ(failureOf(ApiHelper::multipartRequest(server.url("x"))), "No Internet Connection");
    EXPECT_TRUE(log.lines().empty()) << log.all().toStdString();
    EXPECT_EQ(server.requestCount(), 0u);

    // A VPN beside Wifi does not count as offline, and the same address now answers.
    connectivity.setKinds({ConnectionKind::Wifi, ConnectionKind::Vpn});
    EXPECT_EQ(run(ApiHelper::request("POST", server.url("x"))).statusCode, 200);
}

// The limit covers the wait for the complete reply. It is measured on the hand-driven clock, so
// the test does not wait for real seconds.
TEST_F(ApiRequestTest, TheWholeReplyMustArriveWithinThirtySecondsOnTheClock)
{
    // This gate is never opened, so only the time limit can end the call.
    server.reply("POST", "slow", FakeReply::json(R"({"status":1})").heldBy(std::make_shared<ReplyGate>()));
    // The call is under way before anything awaits it; the wait for the server on the next line
    // depends on that.
    auto pending = ApiHelper::request("POST", server.url("slow"));
    ASSERT_TRUE(server.waitForRequests(1));
    // The two steps add up to the limit exactly: for 30,000 ms they are 28,500 and 1,500.
    clock.clock.advance(ApiHelper::kRequestTimeoutMs * 95 / 100);
    // Gives a timer that fired too early the chance to finish the call before it is checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(pending.isReady()); // not before 95 % of the limit
    clock.clock.advance(ApiHelper::kRequestTimeoutMs * 5 / 100);
    EXPECT_EQ(failureOf(std::move(pending)), "Request Timed Out");
    // A limit that has run out must not leave its timer behind on the clock.
    EXPECT_EQ(clock.clock.pendingTimers(), 0);

    // A reply that arrives in time cancels its limit.
    server.reply("POST", "quick", FakeReply::json(R"({"status":1})").withDelay(50ms));
    EXPECT_EQ(run(ApiHelper::request("POST", server.url("quick"))).statusCode, 200);
    EXPECT_EQ(clock.clock.pendingTimers(), 0);
    // The request that timed out was not sent a second time.
    EXPECT_EQ(server.requestsTo("slow").size(), 1u);
}

// The reply is delayed by 300 real milliseconds, and meanwhile the request clock jumps ten whole
// limits ahead. A plain request would have timed out; the upload still gets its reply.
TEST_F(ApiRequestTest, UploadsHaveNoTimeLimit)
{
    server.reply("POST", "upload", FakeReply::json(R"({"status":1})").withDelay(300ms));
    auto pending = ApiHelper::multipartRequest(server.url("upload"), {.fields = ordered_json{{"a", "1"}}});
    ASSERT_TRUE(server.waitForRequests(1));
    // The client's note that its body went out was posted before the server could read the
    // end of it: it lands before the clock jumps past the stall limit, as it would in real time.
    QCoreApplication::processEvents();
    clock.clock.advance(10 * ApiHelper::kRequestTimeoutMs);
    EXPECT_EQ(run(std::move(pending)).statusCode, 200);
}

// A known charset decides the decoding. Without one, application/json is strict UTF-8 and other
// types are read as Latin-1, so the five bytes of "café" as text/plain give five characters. An
// unknown charset falls back to Latin-1. application/problem+json does not count as JSON for this
// rule, so its single byte FF is readable.
TEST(HttpReplyText, DecodedByTheContentType)
{
    const struct {
        std::string contentType; // empty: no header
        QByteArray bytes;
        std::optional<QString> text; // nullopt: reading fails
    } cases[] = {
        {"application/json", "{\"name\":\"caf\xc3\xa9\"}", QString::fromUtf8("{\"name\":\"caf\xc3\xa9\"}")},
        {"Application/JSON", "caf\xc3\xa9", QString::fromUtf8("caf\xc3\xa9")},
        {"application/json", "caf\xe9", std::nullopt},
        {"application/json", "caf\xc3", std::nullopt}, // cut in the middle of a character
        {"application/json; charset=iso-8859-1", "caf\xe9", QString::fromUtf8("caf\xc3\xa9")},
        {"text/html; charset=\"UTF-8\"", "caf\xc3\xa9", QString::fromUtf8("caf\xc3\xa9")},
        {"text/html; charset=utf-8", "caf\xe9", std::nullopt},
        {"text/plain; charset=us-ascii", "caf\xe9", std::nullopt},
        {"text/plain; charset=windows-1252", "\x80", QString::fromUtf8("\xe2\x82\xac")},
        {"text/plain", "caf\xc3\xa9", QString::fromLatin1("caf\xc3\xa9")},
        {"", "caf\xe9", QString::fromLatin1("caf\xe9")},
        {"application/problem+json", "\xff", QString::fromLatin1("\xff")},
        {"text/plain; charset=no-such-charset", "\xe9", QString::fromLatin1("\xe9")},
    };
    for (const auto& c : cases) {
        HttpReply reply;
        if (!c.contentType.empty())
            reply.headers["content-type"] = QString::fromStdString(c.contentType);
        // The reply is filled by hand with a lower-case header key, the form in which received
        // headers are stored, so body() finds its type.
        reply.bodyBytes = c.bytes;
        // Shown in hex because several of the bodies are not valid text.
        SCOPED_TRACE(c.contentType + " " + c.bytes.toHex().toStdString());
        if (c.text)
            EXPECT_EQ(reply.body(), *c.text);
        else
            EXPECT_THROW(reply.body(), ReplyTextError);
    }
}

// For JSON the text is checked during the call, so the failure reaches the caller as an exception
// and not later when body() is read.
TEST_F(ApiRequestTest, AReplyWhoseTextCannotBeReadIsAFailure)
{
    server.reply("POST", "bad", FakeReply::text("{\"a\":\"\xff\"}", "application/json"));
    EXPECT_EQ(failureOf(ApiHelper::request("POST", server.url("bad"))), "Unknown Error: The reply body is not valid UTF-8 text");
    // A PDF is bytes: it is returned whatever its text would be.
    server.reply("POST", "doc", FakeReply::text("%PDF-1.7\n\xff\xfe", "application/pdf; charset=utf-8"));
    // The call succeeds although the header claims UTF-8; only asking for the text fails, and the
    // bytes are complete.
    const HttpReply pdf = run(ApiHelper::request("POST", server.url("doc")));
    EXPECT_EQ(pdf.bodyBytes, QByteArray("%PDF-1.7\n\xff\xfe"));
    EXPECT_THROW(pdf.body(), ReplyTextError);
}

// message() is the bare text to show or compare, while toString() and what() both put "Exception:
// " before it.
TEST(ApiExceptionText, TextFormPrefixesTheMessage)
{
    const ApiException e(QStringLiteral("Network Error"));
    EXPECT_EQ(e.message(), "Network Error");
    EXPECT_EQ(e.toString(), "Exception: Network Error");
    EXPECT_STREQ(e.what(), "Exception: Network Error");
}
