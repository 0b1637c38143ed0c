// The version check: the version comparison, the lenient reading of the server's flags and
// version keys, and the request through the fake server.

#include "app/utils/helper/version_check_helper.h"
#include "tests/notifications/feature_test_support.h"
#include "tests/support/api_test_fixture.h"
#include "tests/support/run_task.h"

#include <nlohmann/json.hpp>
#include <simdjson.h>

using namespace bx::test;
using namespace feature_test;

namespace {

// A parsed reply object that outlives the element handed out.
class Reply {
public:
    // The cases write their keys and texts in single quotes to stay readable in C++, so the text
    // goes through quoted() before simdjson sees it.
    explicit Reply(const std::string& text) : m_text(quoted(text))
    {
        // value() throws when the parse failed, so a mistyped case ends its test instead of
        // handing out an element without a document.
        m_root = m_parser.parse(m_text).value();
    }
    const simdjson::dom::element& root() const { return m_root; }

private:
    // The element points into the document that this parser owns. The parser must therefore live
    // as long as the element and must not parse a second text, which would invalidate it.
    simdjson::dom::parser m_parser;
    simdjson::padded_string m_text;
    simdjson::dom::element m_root;
};

} // namespace

TEST(VersionCheckHelper, ComparesVersionsPieceByPieceAsWholeNumbers)
{
    // Pieces are compared as numbers from the left, so 1.2.10 is above 1.2.9 because 10 > 9, where
    // a comparison as text would say the opposite. A missing or unreadable piece counts as 0: 1.2
    // equals 1.2.0, and 1..2 reads as 1, 0, 2, which beats 1.0.1 at the last piece.
    const struct {
        const char* server;
        const char* running;
        bool newer;
    } cases[] = {
        {"1.2.10", "1.2.9", true},
        {"1.2.9", "1.2.10", false},
        {"1.2", "1.2.0", false},
        {"1.2.0", "1.2", false},
        {"1.2.1", "1.2", true},
        {"1.3", "1.2.9", true},
        {"2.0-beta", "1.9", true},  // "0-beta" counts as 0; the first piece decides
        {"1.0-beta", "1.0", false},
        {"2.1.18", "2.1.18", false},
        {"10.0.0", "9.99.99", true},
        {"", "0", false},
        {"abc", "0.0.1", false},
        {"1..2", "1.0.1", true},
        {" 2", "1", false}, // blanks make a piece unreadable
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.server) + " vs " + c.running);
        EXPECT_EQ(VersionCheckHelper::_isServerNewer(QString::fromLatin1(c.server), QString::fromLatin1(c.running)), c.newer);
    }
}

TEST(VersionCheckHelper, ReadsTheUpdateFlagsFromTheFirstPresentKey)
{
    // Null counts as absent and lets the next key speak, while false is an answer and ends the
    // search, so a later 'update':true is ignored. A text counts when it is 'true' in either case
    // or '1', but not 'yes'; of the numbers, 2 counts and 0.0 does not. The two flags read
    // different keys: force_update sets both, mandatory just the forced one.
    const struct {
        const char* reply;
        bool required;
        bool forced;
    } cases[] = {
        {"{'update_required':'TRUE'}", true, false},
        {"{'update_required':'yes'}", false, false},
        {"{'update_required':'1'}", true, false},
        {"{'update_required':2}", true, false},
        {"{'update_required':0.0}", false, false},
        {"{'update_required':false,'update':true}", false, false},
        {"{'update_required':null,'update':true}", true, false},
        {"{'force_update':1}", true, true},
        {"{'force_update':null,'mandatory':'true'}", false, true},
        {"{'update':[1]}", false, false},
        {"{}", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        // A named object, since both readers below use the same parsed document.
        const Reply reply(c.reply);
        EXPECT_EQ(VersionCheckHelper::_parseUpdateRequired(reply.root()), c.required);
        EXPECT_EQ(VersionCheckHelper::_parseForceUpdate(reply.root()), c.forced);
    }
}

TEST(VersionCheckHelper, TakesTheFirstVersionKeyThatHoldsAText)
{
    // A value of the wrong kind is passed over like a missing one: the number 3 under ios_version
    // leads on to '2.5'. When no key holds a text the result is nullopt, which is distinct from an
    // empty version.
    const struct {
        const char* reply;
        std::optional<QString> version;
    } cases[] = {
        {"{'ios_version':'3.0.1','latest_version':'2.0'}", QStringLiteral("3.0.1")},
        {"{'ios_version':3,'latest_version':'2.5'}", QStringLiteral("2.5")},
        {"{'latest_version':null,'app_version':'2.2'}", QStringLiteral("2.2")},
        {"{'app_version':2.2}", std::nullopt},
        {"{}", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        // The temporary reply lives until the end of this full expression, long enough for the
        // parser to read it and for the comparison to finish.
        EXPECT_EQ(VersionCheckHelper::_parseLatestVersion(Reply(c.reply).root()), c.version);
    }
}

class VersionCheckRequestTest : public ApiTest {};

TEST_F(VersionCheckRequestTest, SendsTheRunningVersionAsIosAndDecidesFromTheAnswer)
{
    // The running version is 2.1.18, so 2.1.19 is due and 2.1.9 is not, as 9 < 18. Without
    // versions the integer 1 under success makes the update due and required, while "1" and 1.0 do
    // not, which is stricter than the reading of update_required. An HTTP error, a body that is no
    // JSON and a JSON array leave the check unanswered, whatever they contain.
    const struct {
        const char* what;
        FakeReply reply;
        bool answered;
        bool due;
        bool required;
    } cases[] = {
        {"a newer version", FakeReply::json(R"({"latest_version":"2.1.19"})"), true, true, false},
        {"the same version", FakeReply::json(R"({"latest_version":"2.1.18","message":"up to date"})"), true, false, false},
        {"an older one", FakeReply::json(R"({"ios_version":"2.1.9"})"), true, false, false},
        {"success 1 without versions", FakeReply::json(R"({"success":1})"), true, true, true},
        {"success as text", FakeReply::json(R"({"success":"1"})"), true, false, false},
        {"success as decimal", FakeReply::json(R"({"success":1.0})"), true, false, false},
        {"update_required TRUE", FakeReply::json(R"({"update_required":"TRUE"})"), true, true, true},
        {"update_required yes", FakeReply::json(R"({"update_required":"yes"})"), true, false, false},
        {"HTTP 500", FakeReply::json(R"({"success":1})", 500), false, false, false},
        {"not JSON", FakeReply::text("<html></html>"), false, false, false},
        {"an array", FakeReply::json(R"([{"success":1}])"), false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Requests add up over the rows. Clearing them lets the count below prove that each check
        // sends exactly one.
        server.clearRequests();
        server.reply("POST", "checkversion", c.reply);
        const VersionCheckResult result = run(VersionCheckHelper::checkForUpdate());
        EXPECT_EQ(result.answered, c.answered);
        EXPECT_EQ(result.updateDue, c.due);
        EXPECT_EQ(result.updateRequired, c.required);
        ASSERT_EQ(server.requestCount(), 1u);
        // The platform is sent as "ios" wherever the test runs, and the version travels twice, in
        // the body and in the header.
        EXPECT_EQ(server.lastRequest().json(), (nlohmann::ordered_json{{"platform", "ios"}, {"version", "2.1.18"}}));
        EXPECT_EQ(server.lastRequest().header("x-version"), "2.1.18");
    }
}

TEST_F(VersionCheckRequestTest, AFailureEndsTheCheckSilently)
{
    // With no connection the check gives up before it sends anything, which the request count of 0
    // below confirms.
    connectivity.setKinds({bx::ConnectionKind::None});
    ToastRecorder toasts;
    const VersionCheckResult result = run(VersionCheckHelper::checkForUpdate());
    EXPECT_FALSE(result.answered);
    EXPECT_FALSE(result.updateDue);
    EXPECT_EQ(server.requestCount(), 0u);
    // The prompting variant goes through the same failure. It may neither throw nor show a toast,
    // so a caller can start it without handling errors.
    EXPECT_NO_THROW(run(VersionCheckHelper::checkAndPromptUpdate()));
    EXPECT_TRUE(toasts.toasts.empty());
}
