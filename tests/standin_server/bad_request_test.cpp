// Requests the server must answer cleanly whatever arrives: broken bodies, wrong kinds,
// missing keys, unknown paths and methods; and the body forms the client really sends.

#include "standin_fixture.h"

#include <httplib.h>

namespace bx::test {
namespace {

class BadRequestTest : public StandinFixture {};

TEST_F(BadRequestTest, BrokenOrMistypedBodiesGetAnErrorReply)
{
    struct Case {
        const char* what;
        const char* endpoint;
        std::string body;
        int http;
        const char* message;
    };
    // A body that cannot be parsed, or a value of the wrong kind, gets HTTP 400. A value that is
    // missing, blank or badly formed text gets HTTP 200 with status 0 in the body. 1e400 is good
    // JSON grammar but beyond the largest double, about 1.8e308, so the parser rejects it.
    const Case cases[] = {
        {"cut-off JSON", "step1", R"({"phoneno":)", 400, "Malformed JSON"},
        {"not JSON at all", "step1", "phoneno=1", 400, "Malformed JSON"},
        {"number beyond a double", "step1", R"({"phoneno":1e400})", 400, "Malformed JSON"},
        {"a list, not an object", "step1", "[1,2]", 400, "must be a JSON object"},
        {"a bare number", "categorylist", "42", 400, "must be a JSON object"},
        {"number as an object", "step1", R"({"phoneno":{"n":1}})", 400, "phoneno field must be text"},
        {"number as a flag", "step1", R"({"phoneno":true})", 400, "phoneno field must be text"},
        {"id of letters", "sub_categorylist", R"({"category_id":"abc"})", 400, "category_id field must be a whole number"},
        {"id with a fraction", "sub_categorylist", R"({"category_id":1.5})", 400, "whole number"},
        {"id as a list", "register_servicelist", R"({"sub_category_id":[1]})", 400, "whole number"},
        {"country code with a letter", "step1", R"({"phoneno":"9876543210","countryCode":"+91x"})", 200, "valid country code"},
        {"number missing", "step1", R"({"countryCode":"+91"})", 200, "The phoneno field is required."},
        {"number left empty", "step1", R"({"phoneno":"  "})", 200, "The phoneno field is required."},
        {"number with letters", "step1", R"({"phoneno":"98765abc"})", 200, "valid mobile number"},
        {"code missing", "verifyphone", R"({"phoneno":"9876543210","countryCode":"+91"})", 200, "otp field is required"},
        {"category missing", "sub_categorylist", "null", 200, "category_id field is required"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Answer answer = postRaw(c.endpoint, c.body, "application/json");
        EXPECT_EQ(answer.http, c.http);
        EXPECT_EQ(answer.status(), 0);
        // Looks for a part of the message, so a case may name only the words that matter, such as
        // "whole number".
        EXPECT_NE(answer.message().find(c.message), std::string::npos) << answer.message();
    }
    // Still serving.
    EXPECT_EQ(post("site_settings", Json::object()).status(), 1);
}

TEST_F(BadRequestTest, UnknownPathsAndMethodsGetJsonErrors)
{
    const Answer unknown = post("no_such_endpoint", Json::object());
    EXPECT_EQ(unknown.http, 404);
    EXPECT_EQ(unknown.status(), 0);
    EXPECT_NE(unknown.message().find("no_such_endpoint"), std::string::npos);

    // The endpoint exists for POST, so another method gets 405 and not the 404 of an unknown path.
    for (const char* method : {"GET", "PUT", "DELETE", "PATCH"}) {
        SCOPED_TRACE(method);
        const Answer answer = send(method, "site_settings");
        EXPECT_EQ(answer.http, 405);
        EXPECT_EQ(answer.status(), 0);
    }
}

TEST_F(BadRequestTest, AcceptsTheBodyFormsTheClientSends)
{
    // A POST without parameters carries the JSON literal null; an empty body means the same.
    EXPECT_EQ(postRaw("site_settings", "null", "application/json").status(), 1);
    EXPECT_EQ(postRaw("site_settings", "", "application/json").status(), 1);
    // Forms carry every value as text.
    const Answer form = postRaw("step1", "phoneno=9000000010&countryCode=%2B91", "application/x-www-form-urlencoded");
    // The plus of the country code is sent as %2B, because a bare plus in a form body stands for a
    // space.
    EXPECT_EQ(form.status(), 1) << form.body.dump();
    EXPECT_FALSE(otpFor(target("9000000010")).empty());
    const Answer services = postRaw("register_servicelist", "sub_category_id=4", "application/x-www-form-urlencoded");
    // The id arrives as the text 4 and must be read as a whole number to find these services.
    EXPECT_EQ(services.body["data"].size(), 3u);

    // Multipart text fields read like JSON keys; files are taken apart from them.
    httplib::Client client("127.0.0.1", m_server->port());
    patient(client);
    // Each item is name, content, file name and content type. An empty file name makes a text
    // field; the third item has one and is sent as a file.
    const httplib::MultipartFormDataItems items{
        {"phoneno", "9000000011", "", ""},
        {"countryCode", "+91", "", ""},
        {"image[]", "\x89PNG...", "photo.png", "image/png"},
    };
    const httplib::Result result = client.Post("/api/step1", items);
    // Empty when no response came at all, so the body may be read only after this.
    ASSERT_TRUE(result);
    EXPECT_EQ(Json::parse(result->body)["status"], 1) << result->body;
    EXPECT_FALSE(otpFor(target("9000000011")).empty());
}

} // namespace
} // namespace bx::test
