/*
 * Runs real HTTP exchanges against FakeServer and checks both ends: what the client receives and
 * what the server recorded. Most tests script replies first, then let the send() coroutine issue a
 * request through a QNetworkAccessManager while QCoro::waitFor turns the Qt event loop, and last
 * read the ClientReply and the server's request list. Delays, client timeouts, dropped connections
 * and a server destroyed in mid-reply are covered too. The last test uses a blocking client
 * instead, to show that the server does not need the Qt loop of the test's thread.
 */
#include "tests/support/fake_server.h"

#include <QCoroNetworkReply>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <memory>

using namespace std::chrono_literals;
using bx::test::FakeReply;
using bx::test::FakeServer;

namespace {

// A plain copy of what the reply held, so tests can read it after send() has destroyed the
// QNetworkReply.
struct ClientReply {
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QVariant status; // invalid when no HTTP reply arrived
    std::string body;
    std::string contentType;
    // Lookup ignores case because send() stores the names in lower case and the asked name is
    // lowered here; an absent header gives the same result as an empty one.
    std::string header(const char* name) const { return headers.value(QByteArray(name).toLower()).toStdString(); }
    // Keyed by lower-case name; when a name comes twice, the later value replaces the earlier.
    QHash<QByteArray, QByteArray> headers;
    qint64 elapsedMs = 0;
};

QNetworkRequest requestTo(const QString& url, int timeoutMs = 5000)
{
    // Braces are needed: with round brackets this would declare a function that takes a QUrl.
    QNetworkRequest request{QUrl(url)};
    // Makes a stalled reply end in an error instead of hanging the test.
    request.setTransferTimeout(timeoutMs);
    return request;
}

// Sends from the Qt event loop and waits for the whole reply.
QCoro::Task<ClientReply> send(QNetworkAccessManager* nam, QNetworkRequest request, QByteArray verb,
                              QByteArray body = {}, QHttpMultiPart* multipart = nullptr)
{
    // Started before the request goes out, so elapsedMs covers connecting, the server's delay and
    // reading the body.
    QElapsedTimer timer;
    timer.start();
    // With a multipart the request goes out through post(), and both verb and body are ignored.
    // The coroutine owns the reply and deletes it when it ends.
    std::unique_ptr<QNetworkReply> reply(multipart ? nam->post(request, multipart) : nam->sendCustomRequest(request, verb, body));
    // The multipart must outlive the transfer; as a child of the reply it is deleted together with
    // it.
    if (multipart)
        multipart->setParent(reply.get());
    // Suspends until the reply has finished, with success or with an error, so the fields below
    // are final.
    co_await reply.get();
    ClientReply out;
    out.error = reply->error();
    out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // An aborted reply can be closed already; reading it would yield nothing but a warning, so
    // body stays empty.
    if (reply->isOpen())
        out.body = reply->readAll().toStdString();
    out.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toString().toStdString();
    for (const auto& [name, value] : reply->rawHeaderPairs())
        out.headers.insert(name.toLower(), value);
    out.elapsedMs = timer.elapsed();
    co_return out;
}

// One full round trip: the custom status, body and extra header must reach the client, and the
// method, target, query, headers and body must be recorded as sent.
TEST(FakeServer, AnswersTheScriptedReplyAndRecordsWhatWasSent)
{
    FakeServer server;
    // The path is scripted without its prefix; the recorded path further down shows that it stands
    // for /api/site_settings.
    server.reply("POST", "site_settings",
                 FakeReply::json(R"({"status":1,"message":"ok"})", 201).withHeader("X-Trace", "t1"));
    QNetworkAccessManager nam;
    QNetworkRequest request = requestTo(server.url("site_settings?lang=en&q=a%20b+c"));
    request.setRawHeader("Authorization", "Bearer abc");
    request.setRawHeader("X-Device-Id", "d1");
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    const QByteArray body = R"({"mobile":"99","amount":2.0,"ids":[3,1]})";

    const ClientReply reply = QCoro::waitFor(send(&nam, request, "POST", body));

    EXPECT_EQ(reply.error, QNetworkReply::NoError);
    EXPECT_EQ(reply.status.toInt(), 201);
    EXPECT_EQ(reply.body, R"({"status":1,"message":"ok"})");
    EXPECT_EQ(reply.contentType, "application/json");
    EXPECT_EQ(reply.header("X-Trace"), "t1");

    // Stops the test here if nothing arrived, since the lines below read the last request.
    ASSERT_EQ(server.requestCount(), 1u);
    const auto received = server.lastRequest();
    EXPECT_EQ(received.method, "POST");
    EXPECT_EQ(received.path, "/api/site_settings");
    EXPECT_EQ(received.target, "/api/site_settings?lang=en&q=a%20b+c");
    // The target keeps the raw text while the query is decoded: in q=a%20b+c both %20 and + become
    // spaces, which gives "a b c".
    EXPECT_EQ(received.query, (std::vector<std::pair<std::string, std::string>>{{"lang", "en"}, {"q", "a b c"}}));
    EXPECT_EQ(received.header("authorization"), "Bearer abc");
    EXPECT_EQ(received.header("X-DEVICE-ID"), "d1");
    EXPECT_FALSE(received.hasHeader("X-Missing"));
    EXPECT_EQ(received.body, body.toStdString());
    const auto json = received.json();
    // Comparing the dump also shows that 2.0 is not shortened to 2.
    EXPECT_EQ(json.dump(), R"({"mobile":"99","amount":2.0,"ids":[3,1]})"); // key order kept
    EXPECT_EQ(server.requestsTo("site_settings").size(), 1u);
    EXPECT_TRUE(server.requestsTo("/api/other").empty());
}

// Shows the order in which replies are picked for one route: two queued ones are used up by the
// first two posts, and the handler answers posts three and four.
TEST(FakeServer, QueuedRepliesGoFirstThenTheHandlerOrStandingReplyAndUnscriptedIs404)
{
    FakeServer server;
    server.replyOnce("POST", "list", FakeReply::json(R"({"page":1})"));
    // Lower-case method and full path on purpose: this must join the same queue as "POST" with
    // "list".
    server.replyOnce("post", "/api/list", FakeReply::text("second", "text/plain", 500));
    server.handle("POST", "list", [](const bx::test::ReceivedRequest& r) {
        return FakeReply::json(nlohmann::json{{"echo", r.json()["n"]}}.dump());
    });
    // The star matches whichever method is asked; DELETE and GET are both tried below.
    server.reply("*", "any", FakeReply::json(R"({"any":true})"));
    server.handle("GET", "broken", [](const bx::test::ReceivedRequest&) -> FakeReply { throw std::runtime_error("boom"); });

    QNetworkAccessManager nam;
    // Sends {"n":<n>} and blocks until answered, so the posts reach the server strictly one after
    // another.
    auto post = [&](const char* path, int n) {
        QNetworkRequest request = requestTo(server.url(path));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        return QCoro::waitFor(send(&nam, request, "POST", QByteArray(R"({"n":)") + QByteArray::number(n) + "}"));
    };
    const ClientReply first = post("list", 1);
    const ClientReply second = post("list", 2);
    const ClientReply third = post("list", 3);
    const ClientReply fourth = post("list", 4);
    EXPECT_EQ(first.body, R"({"page":1})");
    EXPECT_EQ(second.status.toInt(), 500);
    EXPECT_EQ(second.body, "second");
    EXPECT_EQ(second.contentType, "text/plain");
    EXPECT_EQ(third.body, R"({"echo":3})");
    EXPECT_EQ(fourth.body, R"({"echo":4})");

    EXPECT_EQ(QCoro::waitFor(send(&nam, requestTo(server.url("any")), "DELETE")).body, R"({"any":true})");
    EXPECT_EQ(QCoro::waitFor(send(&nam, requestTo(server.url("any")), "GET")).body, R"({"any":true})");

    const ClientReply broken = QCoro::waitFor(send(&nam, requestTo(server.url("broken")), "GET"));
    // An exception thrown in a handler becomes a 500 reply whose body carries its text, so a
    // failing script shows up at the client.
    EXPECT_EQ(broken.status.toInt(), 500);
    EXPECT_NE(broken.body.find("boom"), std::string::npos);

    // Unscripted path, and a scripted path asked with another method.
    for (const auto& [verb, path] : {std::pair{"GET", "nothing?x=1"}, std::pair{"GET", "list"}}) {
        const ClientReply missing = QCoro::waitFor(send(&nam, requestTo(server.url(path)), verb));
        EXPECT_EQ(missing.status.toInt(), 404) << path;
        EXPECT_EQ(missing.contentType, "application/json");
        // The 404 has a JSON body with status 0 and a message that names the method and path,
        // which tells a test author what was left unscripted.
        const auto json = nlohmann::json::parse(missing.body);
        EXPECT_EQ(json["status"], 0);
        EXPECT_NE(json["message"].get<std::string>().find("GET /api/"), std::string::npos);
    }
    // Unscripted requests are recorded too: 4 posts, 2 to "any", 1 to "broken" and 2 that got a
    // 404 make 9.
    EXPECT_EQ(server.requestCount(), 9u);
}

TEST(FakeServer, RecordsUrlEncodedFormFieldsAndMultipartPartsInOrder)
{
    FakeServer server;
    server.reply("POST", "upload", FakeReply::json(R"({"status":1})"));
    QNetworkAccessManager nam;

    QNetworkRequest formRequest = requestTo(server.url("upload"));
    formRequest.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    // Fields are split at & before decoding, so %26 stays inside its value: name=A%26B is one
    // field holding "A&B", and the + in otp becomes a space.
    QCoro::waitFor(send(&nam, formRequest, "POST", "otp=12+34&name=A%26B&empty="));
    const auto form = server.lastRequest();
    EXPECT_EQ(form.formFields,
              (std::vector<std::pair<std::string, std::string>>{{"otp", "12 34"}, {"name", "A&B"}, {"empty", ""}}));
    EXPECT_EQ(form.formField("name"), "A&B");
    EXPECT_TRUE(form.hasFormField("empty"));
    EXPECT_FALSE(form.hasFormField("none"));

    // Handed to the reply by send(), so the test must not delete it.
    auto* multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    auto addPart = [&](const char* disposition, const char* type, const QByteArray& content) {
        QHttpPart part;
        part.setRawHeader("Content-Disposition", disposition);
        // A null type leaves the header out, as for a plain form field.
        if (type)
            part.setRawHeader("Content-Type", type);
        part.setBody(content);
        multipart->append(part);
    };
    // The length is explicit because the content holds zero bytes: 8 signature bytes, 2 zeros and
    // 6 letters make 16, while a C string would end after 8.
    const QByteArray png("\x89PNG\r\n\x1a\n\0\0binary", 16);
    addPart(R"(form-data; name="mobile")", nullptr, "99");
    addPart(R"(form-data; name="image[]"; filename="a.png")", "image/png", png);
    addPart(R"(form-data; name="image[]"; filename="b.jpg")", "image/jpeg", "jpeg-bytes");
    addPart(R"(form-data; name="note")", nullptr, "after files");
    const ClientReply reply = QCoro::waitFor(send(&nam, requestTo(server.url("upload")), "POST", {}, multipart));
    EXPECT_EQ(reply.status.toInt(), 200);

    const auto upload = server.lastRequest();
    ASSERT_EQ(upload.parts.size(), 4u);
    std::vector<std::string> names;
    for (const auto& p : upload.parts)
        names.push_back(p.name);
    EXPECT_EQ(names, (std::vector<std::string>{"mobile", "image[]", "image[]", "note"}));
    // part() returns null for an unknown name, so the pointer is checked before it is followed.
    ASSERT_NE(upload.part("mobile"), nullptr);
    EXPECT_EQ(upload.part("mobile")->content, "99");
    EXPECT_EQ(upload.part("mobile")->filename, "");
    // Two parts share this name, and both must come back in the order they were appended.
    const auto images = upload.partsNamed("image[]");
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(images[0].filename, "a.png");
    EXPECT_EQ(images[0].contentType, "image/png");
    EXPECT_EQ(images[0].content, png.toStdString());
    EXPECT_EQ(images[1].filename, "b.jpg");
    EXPECT_EQ(images[1].content, "jpeg-bytes");
    EXPECT_EQ(upload.part("note")->content, "after files");
    EXPECT_EQ(upload.part("missing"), nullptr);
    // The boundary differs from request to request, so just the start of the header is matched.
    EXPECT_NE(upload.header("Content-Type").find("multipart/form-data; boundary="), std::string::npos);
}

TEST(FakeServer, DelaysTheReplyAndRecordsTheRequestWhileItIsInFlight)
{
    FakeServer server;
    server.reply("POST", "slow", FakeReply::json(R"({"status":1})").withDelay(300ms));
    QNetworkAccessManager nam;

    // The coroutine runs up to its co_await before send() returns, so the request is already with
    // the access manager when the wait begins.
    QCoro::Task<ClientReply> task = send(&nam, requestTo(server.url("slow")), "POST", "{}");
    ASSERT_TRUE(server.waitForRequests(1));
    // The request is recorded but the reply is still held back, so a test can look at a request in
    // flight.
    EXPECT_FALSE(task.isReady());
    const ClientReply reply = QCoro::waitFor(task);
    EXPECT_EQ(reply.status.toInt(), 200);
    // Leaves 15 ms below the 300 ms delay for coarse timers.
    EXPECT_GE(reply.elapsedMs, 285);
}

// Covers both ways to leave a 10 s reply early: the client gives up first, then the server is
// destroyed.
TEST(FakeServer, ClientLimitEndsTheWaitAndTheServerStopsPromptlyWithRepliesInFlight)
{
    // On the heap so that the test can destroy it while a request is pending; the access manager
    // outlives it.
    auto server = std::make_unique<FakeServer>();
    server->reply("POST", "slow", FakeReply::json("{}").withDelay(10s));
    QNetworkAccessManager nam;

    const ClientReply limited = QCoro::waitFor(send(&nam, requestTo(server->url("slow"), 200), "POST", "{}"));
    EXPECT_NE(limited.error, QNetworkReply::NoError);
    // At least 190 ms shows that the 200 ms limit was what ended the call, and less than 5000 ms
    // that the client did not sit out the 10 s delay.
    EXPECT_GE(limited.elapsedMs, 190);
    EXPECT_LT(limited.elapsedMs, 5000);

    // On a loaded machine the client can give up before the server has read the first request.
    const size_t before = server->requestCount();
    QCoro::Task<ClientReply> pending = send(&nam, requestTo(server->url("slow")), "POST", "{}");
    // Only once this request has reached the server does destroying it test a reply in flight.
    ASSERT_TRUE(server->waitForRequests(before + 1));
    QElapsedTimer stopping;
    stopping.start();
    server.reset();
    // The destructor must cut the 10 s delay short instead of waiting for it to run out.
    EXPECT_LT(stopping.elapsed(), 2000);
    // The client has to be released as well, with an error and not a hang.
    EXPECT_NE(QCoro::waitFor(pending).error, QNetworkReply::NoError);
}

TEST(FakeServer, DroppedConnectionReachesTheClientAsAnErrorWithoutStatus)
{
    for (const char* verb : {"POST", "GET"}) {
        // A fresh server and access manager per verb, so the counts start at zero and no earlier
        // connection is reused.
        FakeServer server;
        server.reply("*", "gone", FakeReply::dropped());
        QNetworkAccessManager nam;
        const ClientReply first = QCoro::waitFor(send(&nam, requestTo(server.url("gone")), verb, "{}"));
        EXPECT_EQ(first.error, QNetworkReply::RemoteHostClosedError) << verb;
        EXPECT_FALSE(first.status.isValid()) << verb;
        // Qt's client sends a request again, once, when its first connection closes without
        // a reply, whatever the method: a POST that is dropped reaches the server twice.
        EXPECT_EQ(server.requestCount(), 2u) << verb;

        // Through the same access manager the second send is not repeated: it adds one request to
        // the 2 before, which makes 3.
        const ClientReply second = QCoro::waitFor(send(&nam, requestTo(server.url("gone")), verb, "{}"));
        EXPECT_EQ(second.error, QNetworkReply::RemoteHostClosedError) << verb;
        EXPECT_EQ(server.requestCount(), 3u) << verb;
    }
}

TEST(FakeServer, AnswersWhileTheQtThreadBlocks)
{
    FakeServer server;
    server.reply("POST", "ping", FakeReply::json(R"({"pong":1})"));
    // A blocking client on this thread: no Qt event loop runs while it waits.
    httplib::Client client("127.0.0.1", server.port());
    // Asks for both posts to go over one connection, so the server must also answer a second
    // request on it.
    client.set_keep_alive(true);
    client.set_read_timeout(5, 0);
    for (int i = 0; i < 2; ++i) {
        const auto result = client.Post("/api/ping", R"({"n":1})", "application/json");
        // The result holds no response when the call failed, so it must be checked before it is
        // followed.
        ASSERT_TRUE(result) << httplib::to_string(result.error());
        EXPECT_EQ(result->status, 200);
        EXPECT_EQ(result->body, R"({"pong":1})");
    }
    EXPECT_EQ(server.requestCount(), 2u);
}

} // namespace
