// What a hostile client may send, run against every endpoint the server has registered (a new
// endpoint is covered by being registered): the server stays up, never fails with 500,
// answers each time with a JSON refusal or a success, and changes no row of another user.
// Then the limits of the one dispatch, and the refusals the HTTP library makes itself.

#include "standin_fixture.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <set>

namespace bx::test {
namespace {

// How long each of five runs of `run` took, in milliseconds, fastest first.
template <class Run>
std::vector<double> fiveTimesMs(const Run& run)
{
    std::vector<double> ms;
    for (int i = 0; i < 5; ++i) {
        const auto started = std::chrono::steady_clock::now();
        run();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
    }
    std::sort(ms.begin(), ms.end());
    return ms;
}

class HostileRequestTest : public StandinFixture {
protected:
    // Every row of every table except the rows of the account `userId` and its business: what a
    // request made with that account's session must leave as it was.
    Json othersRows(std::int64_t userId, std::int64_t businessId)
    {
        Json out = Json::object();
        for (const std::string& table : tables()) {
            Json kept = Json::array();
            for (const Json& row : rows(table)) {
                const auto is = [&](const char* column, std::int64_t id) {
                    return row.contains(column) && row[column].is_number_integer() && row[column].get<std::int64_t>() == id;
                };
                if ((table == "users" && is("id", userId)) || (table == "sessions" && is("user_id", userId)) ||
                    (table == "business_profiles" && is("id", businessId)) || is("business_id", businessId))
                    continue;
                kept.push_back(row);
            }
            out[table] = std::move(kept);
        }
        return out;
    }

    // Checks one answer: a reply came, no 500, a JSON object with `status` 0 or 1 and a text
    // `message` (the demo masters' replies carry one too).
    // `bare`: the endpoint's success is its record alone, without `status` and `message`.
    void expectSound(const Answer& answer, const std::string& what, bool bare = false)
    {
        SCOPED_TRACE(what);
        EXPECT_NE(answer.http, 0) << "no reply";
        EXPECT_NE(answer.http, 500) << answer.body.dump();
        ASSERT_TRUE(answer.body.is_object()) << answer.body.dump();
        if (bare && answer.http == 200 && !answer.body.contains("status"))
            return;
        EXPECT_TRUE(answer.status() == 0 || answer.status() == 1) << answer.body.dump();
        EXPECT_TRUE(answer.body.contains("message") && answer.body["message"].is_string()) << answer.body.dump();
    }
};

// Values a field may be sent with that no real client sends.
std::vector<std::pair<std::string, Json>> hostileValues()
{
    return {
        {"null", nullptr},
        {"flag", true},
        {"negative", -1},
        {"huge number", 1e308},
        {"int64 max", std::numeric_limits<std::int64_t>::max()},
        {"uint64 max", std::numeric_limits<std::uint64_t>::max()},
        {"sql", "1' OR '1'='1"},
        {"sql drop", "1; DROP TABLE users; --"},
        {"like", "%_%\\"},
        {"traversal", "../../../../etc/passwd"},
        {"nul", std::string("12\0 34", 6)},
        {"not utf-8", std::string("\xff\xfe\xc3")},
        {"long text", std::string(100000, '9')},
        {"list", Json::array({1, "2", nullptr})},
        {"object", Json{{"$gt", ""}, {"id", 1}}},
        {"other business's id", 1},
    };
}

// The keys the endpoints read, each of which gets every hostile value.
const char* const kKeys[] = {"phoneno",   "countryCode",   "otp",           "user_id",       "username",
                             "email",     "category_id",   "sub_category_id", "service_id", "currency",
                             "customer_id", "vehicle_id",  "name",          "mobile_number", "vehicle_number",
                             "search",    "page",          "referral_code", "fcm_token"};

// The endpoints are shared out among a few runs of one test, so that each stays short as the
// table grows and they run side by side.
constexpr int kEndpointShares = 8;

class HostileEndpointShare : public HostileRequestTest, public ::testing::WithParamInterface<int> {};

TEST_P(HostileEndpointShare, EveryEndpointAnswersHostileBodiesSoundlyAndTouchesNoOtherAccount)
{
    const std::string stranger = signUpGarage("9000000030", "stranger@example.com");
    Json strangerUser;
    for (const Json& row : rows("users"))
        if (row["phoneno"] == "9000000030")
            strangerUser = row;
    ASSERT_TRUE(strangerUser.is_object());
    const std::int64_t strangerId = strangerUser["id"].get<std::int64_t>();
    const std::int64_t strangerBusiness = strangerUser["business_id"].get<std::int64_t>();
    const Json before = othersRows(strangerId, strangerBusiness);

    std::vector<std::pair<std::string, std::string>> bodies = {
        {"a list", "[1,2,3]"},     {"a number", "42"},         {"a text", "\"step1\""}, {"a flag", "true"},
        {"cut off", "{\"a\":"},    {"doubled keys", R"({"page":1,"page":"x"})"},
        {"deep", std::string(100000, '[')},
        {"deep object", [] {
             std::string s;
             for (int i = 0; i < 1000; ++i)
                 s += "{\"a\":";
             return s + "1" + std::string(1000, '}');
         }()},
        {"just past the body limit", std::string(4 * 1024 * 1024 + 1, ' ')},
    };
    for (const auto& [what, value] : hostileValues()) {
        Json body = Json::object();
        for (const char* key : kKeys)
            body[key] = value;
        bodies.emplace_back("every key " + what, body.dump(-1, ' ', false, Json::error_handler_t::replace));
    }

    std::string token = stranger;
    int sent = 0;
    int index = 0;
    int shared = 0;
    for (const auto& [endpoint, entry] : m_server->endpoints()) {
        if (index++ % kEndpointShares != GetParam())
            continue;
        ++shared;
        for (const auto& [what, body] : bodies) {
            const std::string label = endpoint + " with " + what;
            // The contact reply has no envelope by its contract.
            const bool bare = endpoint == "contact_us";
            expectSound(postRaw(endpoint, body, "application/json", "Bearer " + token), label, bare);
            expectSound(postRaw(endpoint, body, "application/x-www-form-urlencoded", "Bearer " + token), label + " as a form", bare);
            sent += 2;
        }
        // No session, a stranger's made-up one, another scheme: refused before the body.
        for (const std::string& authorization : {std::string(), "Bearer " + std::string(64, 'f'), "Basic " + token}) {
            const Answer answer = postRaw(endpoint, "{\"customer_id\":1}", "application/json", authorization);
            expectSound(answer, endpoint + " with '" + authorization + "'");
            if (entry.access == standin::Access::SignedIn)
                EXPECT_EQ(answer.message(), "Not Authorized") << endpoint;
            ++sent;
        }
        // Paths that try to step out of /api/ or smuggle bytes past the name.
        for (const std::string& path : {"/api/" + endpoint + "/../../../etc/passwd", "/api/../" + endpoint,
                                        "/api/" + endpoint + "%00", "/api/" + endpoint + "%0d%0aX-Injected:%201",
                                        "/api//" + endpoint, "/" + endpoint}) {
            httplib::Client client("127.0.0.1", m_server->port());
            patient(client);
            const httplib::Result result = client.Post(path.c_str(), "{}", "application/json");
            ASSERT_TRUE(result) << path;
            expectSound({result->status, Json::parse(result->body, nullptr, false)}, path);
            EXPECT_FALSE(result->has_header("X-Injected"));
            ++sent;
        }
        // An endpoint that ends the session (logout) leaves the rest of the table without one.
        if (post("getprofile", nullptr, token).message() == "Not Authorized") {
            m_clock.advance(60 * 1000);
            token = signIn("9000000030");
        }
    }
    EXPECT_GT(shared, 0);
    EXPECT_EQ(sent, int(shared * (bodies.size() * 2 + 3 + 6)));

    EXPECT_EQ(post("site_settings", nullptr).status(), 1) << "still serving";
    const Json after = othersRows(strangerId, strangerBusiness);
    for (const auto& [table, kept] : before.items()) {
        SCOPED_TRACE(table);
        ASSERT_TRUE(after.contains(table));
        EXPECT_EQ(after[table].size(), kept.size());
        EXPECT_EQ(after[table], kept);
    }
}

INSTANTIATE_TEST_SUITE_P(Shares, HostileEndpointShare, ::testing::Range(0, kEndpointShares));

TEST_F(HostileRequestTest, OversizedAndDeepBodiesAreRefusedBeforeAnyWork)
{
    const std::string token = signIn(kOwnerPhone);

    // 31 MB of '[': refused by its announced length as soon as the headers are in, the body
    // not taken in and the connection closed after the reply. The client sends as curl does and
    // reads the refusal as soon as it comes. The median of five tries is held to 100 ms; on a
    // machine too busy to answer a small request within a third of that, to three times a small
    // request's time instead (the test runs beside many others): what it must never do is wait
    // for the body, which takes far longer.
    const std::vector<double> smallMs = fiveTimesMs(
        [&] { rawExchange(rawPost("customer_list", "{}", "application/json", "Bearer " + token)); });
    const double boundMs = std::max(100.0, 3 * smallMs[2]);
    std::printf("[limits] a small request takes %.1f ms (median of 5); refusals are held to %.1f ms\n", smallMs[2],
                boundMs);
    const std::string flood(31 * 1024 * 1024, '[');
    const std::string request = rawPost("customer_list", flood, "application/json", "Bearer " + token);
    const std::vector<double> ms = fiveTimesMs([&] {
        const std::string big = rawExchange(request);
        EXPECT_EQ(parsedReply(big).http, 413) << big.substr(0, 300);
        EXPECT_EQ(parsedReply(big).body, (Json{{"status", 0}, {"message", "The request body is too large."}}));
        EXPECT_NE(big.find("Connection: close"), std::string::npos) << big.substr(0, 300);
    });
    EXPECT_LT(ms[2], boundMs);
    std::printf("[limits] 31 MB body refused in %.1f ms (median of 5; %.1f to %.1f)\n", ms[2], ms.front(), ms.back());
    EXPECT_EQ(post("site_settings", nullptr).status(), 1) << "still serving";

    // A client that sends all of its body before it reads (httplib's) gets the refusal too: what
    // comes after it is dropped for a while before the connection closes.
    httplib::Client client("127.0.0.1", m_server->port());
    patient(client);
    const httplib::Result pastLimit = client.Post("/api/customer_list", {{"Authorization", "Bearer " + token}},
                                                  std::string(5 * 1024 * 1024, ' '), "application/json");
    ASSERT_TRUE(pastLimit) << httplib::to_string(pastLimit.error());
    EXPECT_EQ(pastLimit->status, 413);
    EXPECT_EQ(Json::parse(pastLimit->body).value("message", ""), "The request body is too large.");

    // A client that announces the body and waits (Expect: 100-continue) is refused before it
    // sends a byte of it.
    const std::vector<double> earlyMs = fiveTimesMs([&] {
        const std::string early = rawExchange("POST /api/customer_list HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " +
                                              token + "\r\nContent-Type: application/json\r\nContent-Length: " +
                                              std::to_string(flood.size()) + "\r\nExpect: 100-continue\r\n\r\n");
        EXPECT_EQ(parsedReply(early).http, 413) << early;
        EXPECT_NE(early.find("Content-Length: "), std::string::npos) << "so the client need not wait for a close";
        EXPECT_EQ(parsedReply(early).body, (Json{{"status", 0}, {"message", "The request body is too large."}}));
    });
    EXPECT_LT(earlyMs[2], boundMs);
    std::printf("[limits] 31 MB body announced with Expect: 100-continue refused in %.1f ms (median of 5; %.1f to %.1f)\n",
                earlyMs[2], earlyMs.front(), earlyMs.back());

    // The same without a length announced (chunked): cut at the limit while it is read, the rest
    // read and dropped so the client, which sends it all before it reads, gets the refusal.
    const httplib::Result chunked = client.Post(
        "/api/customer_list", {{"Authorization", "Bearer " + token}},
        [&](size_t offset, httplib::DataSink& sink) {
            if (offset < flood.size())
                sink.write(flood.data() + offset, std::min<size_t>(flood.size() - offset, 65536));
            else
                sink.done();
            return true;
        },
        "application/json");
    ASSERT_TRUE(chunked) << httplib::to_string(chunked.error());
    EXPECT_EQ(chunked->status, 413);

    // Uploads have their own limits: parts, and size (told before the body is sent).
    httplib::MultipartFormDataItems parts;
    for (int i = 0; i <= int(standin::Limits{}.multipartParts); ++i)
        parts.push_back({"field" + std::to_string(i), "x", "", ""});
    const httplib::Result tooMany = client.Post("/api/customer_list", {{"Authorization", "Bearer " + token}}, parts);
    ASSERT_TRUE(tooMany);
    EXPECT_EQ(tooMany->status, 413);
    EXPECT_EQ(Json::parse(tooMany->body).value("message", ""), "The request has too many parts.");
    parts.pop_back();
    const httplib::Result enough = client.Post("/api/customer_list", {{"Authorization", "Bearer " + token}}, parts);
    ASSERT_TRUE(enough);
    EXPECT_EQ(Json::parse(enough->body).value("status", -1), 1) << enough->body;
    const std::string bigUpload = rawExchange(
        "POST /api/customer_list HTTP/1.1\r\nHost: x\r\nContent-Type: multipart/form-data; boundary=b\r\n"
        "Content-Length: " + std::to_string(standin::Limits{}.multipartBytes + 1) + "\r\nExpect: 100-continue\r\n\r\n");
    EXPECT_EQ(parsedReply(bigUpload).http, 413) << bigUpload;
    EXPECT_EQ(parsedReply(bigUpload).status(), 0);

    struct Case {
        const char* what;
        std::string body;
        int http;
        const char* message;
    };
    const Case cases[] = {
        {"100,000 deep", std::string(100000, '['), 400, "The request body is nested too deeply."},
        {"65 deep", std::string(65, '[') + std::string(65, ']'), 400, "The request body is nested too deeply."},
        {"64 deep, not an object", std::string(64, '[') + std::string(64, ']'), 400, "The request body must be a JSON object."},
        {"brackets inside a text do not count", "{\"search\":\"" + std::string(1000, '[') + "\"}", 200,
         "The search text is too long (at most 200 characters)."},
        {"50,000-character search", Json{{"search", std::string(50000, 'a')}}.dump(), 200,
         "The search text is too long (at most 200 characters)."},
        {"201 characters", Json{{"search", std::string(201, 'x')}}.dump(), 200,
         "The search text is too long (at most 200 characters)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Answer answer = postRaw("customer_list", c.body, "application/json", "Bearer " + token);
        EXPECT_EQ(answer.http, c.http);
        EXPECT_EQ(answer.body, (Json{{"status", 0}, {"message", c.message}}));
    }
    // At the limits the request is served: 200 characters (of any script), 64 levels deep.
    std::string twoHundred;
    for (int i = 0; i < 200; ++i)
        twoHundred += "\xe0\xa4\x85"; // a Devanagari letter, three bytes
    EXPECT_EQ(post("customer_list", {{"search", twoHundred}}, token).status(), 1);
    Json deep = 1;
    for (int i = 0; i < 63; ++i)
        deep = Json::array({deep});
    EXPECT_EQ(post("customer_list", {{"search", "Anil"}, {"filters", deep}}, token).body["data"].size(), 1u);
}

TEST_F(HostileRequestTest, TheSessionIsCheckedBeforeTheBodyIsRead)
{
    // Without a session a protected endpoint never looks at the body: a broken, deep or oversized
    // one gets "Not Authorized", not a parse error.
    for (const std::string& body : {std::string("{\"a\":"), std::string(100000, '['), std::string(5 * 1024 * 1024, '{')}) {
        const Answer answer = postRaw("customer_list", body, "application/json");
        EXPECT_EQ(answer.http, 200);
        EXPECT_EQ(answer.body, (Json{{"status", 0}, {"message", "Not Authorized"}}));
    }
    // The connection stays in step: the next request on it is answered as usual.
    httplib::Client client("127.0.0.1", m_server->port());
    client.set_keep_alive(true);
    ASSERT_TRUE(client.Post("/api/customer_list", std::string(100000, '['), "application/json"));
    const httplib::Result next = client.Post("/api/site_settings", "null", "application/json");
    ASSERT_TRUE(next);
    EXPECT_EQ(Json::parse(next->body).value("status", -1), 1);
}

TEST_F(HostileRequestTest, RefusalsOfTheHttpLayerAreJsonToo)
{
    struct Case {
        const char* what;
        std::string request;
        int http;
    };
    const std::string end = "Host: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: 2\r\n\r\n{}";
    const Case cases[] = {
        {"header line of 10 KB", "POST /api/site_settings HTTP/1.1\r\nX-Big: " + std::string(10 * 1024, 'x') + "\r\n" + end, 400},
        {"CRLF in the path", "POST /api/site_settings\r\nX-Injected: 1 HTTP/1.1\r\n" + end, 400},
        {"request line without a version", "POST /api/site_settings\r\n" + end, 400},
        {"path of 9 KB", "POST /api/" + std::string(9 * 1024, 'a') + " HTTP/1.1\r\n" + end, 414},
        {"body over the limit", "POST /api/site_settings HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n"
                                "Content-Length: 4194305\r\n\r\n" + std::string(4194305, ' '), 413},
        {"bad range", "GET /api/site_settings HTTP/1.1\r\nRange: bytes=x\r\n" + end, 416},
        {"not HTTP at all", "HELLO THERE\r\n\r\n", 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string reply = rawExchange(c.request);
        ASSERT_FALSE(reply.empty());
        const Answer answer = parsedReply(reply);
        EXPECT_EQ(answer.http, c.http) << reply.substr(0, 200);
        EXPECT_EQ(answer.status(), 0) << reply.substr(0, 300);
        EXPECT_FALSE(answer.message().empty());
        EXPECT_NE(reply.find("Content-Length: "), std::string::npos);
        EXPECT_EQ(reply.find("X-Injected"), std::string::npos);
    }
    EXPECT_EQ(post("site_settings", nullptr).status(), 1);
}

} // namespace
} // namespace bx::test
