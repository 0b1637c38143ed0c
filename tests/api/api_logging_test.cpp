/*
 * Sends requests through ApiHelper to a fake server and checks what the logger recorded about
 * them. Long entries are split over several log lines, so the fixture's entry() first joins them
 * again and notes their level and whether the rest was dropped. Tests compare that text with the
 * expected form of each entry, and often also with what the server received, because hidden or
 * shortened text must still be sent in full. entry() returns the first match, so tests clear the
 * log before repeating the same kind of request.
 */
#include "tests/support/api_test_fixture.h"

#include <nlohmann/json.hpp>

using namespace bx;
using namespace bx::test;
using nlohmann::ordered_json;

namespace {

// Continuation and truncation lines begin with the plain tag as well, so only the text after the
// tag tells the kinds of line apart.
const QString kTag = QStringLiteral("[BRONTIVEX] ");
const QString kContinued = QStringLiteral("[BRONTIVEX] [CONTINUED] ");
const QString kRemainderCut = QStringLiteral("[BRONTIVEX] ... [REMAINDER TRUNCATED]");

// One chunked log entry put back together.
struct Entry {
    // A null string, unlike an empty one, lets a test tell that no such entry was logged at all.
    QString text;         // without the tag; null when no line starts so
    int chunks = 0;
    bool cut = false;     // a truncation notice followed its first chunk
    AppLogger::Level level = AppLogger::Level::Debug;
};

class ApiLoggingTest : public ApiTest {
protected:
    // Finds the first line with the given start and appends the continuation lines directly behind
    // it. The search ends at that entry, so later entries of the same kind are seen only after
    // log.clear() or with a longer start text.
    Entry entry(const QString& start) const
    {
        Entry found;
        const auto& lines = log.lines();
        for (size_t i = 0; i < lines.size(); ++i) {
            if (!lines[i].text.startsWith(kTag + start))
                continue;
            found.text = lines[i].text.mid(kTag.size());
            found.level = lines[i].level;
            found.chunks = 1;
            // Joining stops at the first line that is not a continuation, so chunks of a later
            // entry cannot be mixed in.
            for (size_t j = i + 1; j < lines.size() && lines[j].text.startsWith(kContinued); ++j, ++found.chunks)
                found.text += lines[j].text.mid(kContinued.size());
            // The notice replaces the remaining chunks, so it can only stand directly behind the
            // first line.
            found.cut = i + 1 < lines.size() && lines[i + 1].text.startsWith(kRemainderCut);
            break;
        }
        return found;
    }

    // A JSON body whose compact text has exactly `length` characters.
    static ordered_json bodyOfLength(int length) { return {{"note", std::string(size_t(length - 11), 'n')}}; }
};

} // namespace

TEST_F(ApiLoggingTest, RequestAndHeaderLinesWithoutTheAuthorization)
{
    server.reply("POST", "site_settings", FakeReply::json(R"({"status":1})"));
    signIn("tok-1");
    run(ApiHelper::request("Post", server.url("site_settings"), {.headers = {{"X-Extra", "a b"}}}));
    EXPECT_EQ(entry("Request → ").text, "Request → Post " + server.url("site_settings"));
    // The device name depends on the machine, so only the start and the end of the header line are
    // compared. The caller's own header comes last.
    const QString headers = entry("Headers → ").text;
    EXPECT_TRUE(headers.startsWith("Headers → {Accept: application/json, x-device: windows, x-devicename: ")) << headers.toStdString();
    EXPECT_TRUE(headers.endsWith(", Content-Type: application/json, X-Extra: a b}")) << headers.toStdString();
    // The header is missing from the log but still sent, as the next check on the received request
    // shows.
    EXPECT_FALSE(headers.contains("Authorization"));
    EXPECT_EQ(server.lastRequest().header("Authorization"), "Bearer tok-1");
    EXPECT_EQ(entry("Response Code → ").text, "Response Code → 200");
    EXPECT_EQ(entry("Response Body → ").text, R"(Response Body → {"status":1})");
}

TEST_F(ApiLoggingTest, LongBodiesAreCutToTheirFirst500Characters)
{
    server.reply("POST", "save", FakeReply::json(R"({"status":1})"));
    // 2000 characters is the last length logged whole; from 2001 on only the first 500 are kept.
    const struct {
        int length;
        bool whole;
    } cases[] = {{2000, true}, {2001, false}, {3000, false}};
    for (const auto& c : cases) {
        log.clear();
        // The frame {"note":""} takes 11 characters, so a length of 2000 means 1989 times the
        // letter n. A length below 11 is not possible.
        const ordered_json body = bodyOfLength(c.length);
        const QString text = QString::fromStdString(body.dump());
        ASSERT_EQ(text.size(), c.length);
        run(ApiHelper::request("POST", server.url("save"), {.body = body}));
        const Entry logged = entry("Body → ");
        if (c.whole) {
            EXPECT_EQ(logged.text, "Body → " + text);
            EXPECT_GT(logged.chunks, 1); // printed in full, chunk after chunk
        } else {
            // The number in the notice is the full length of the body, not the number of
            // characters left out: 2001 characters give "truncated 2001 chars".
            EXPECT_EQ(logged.text, "Body → " + text.left(500) + "... [truncated " + QString::number(c.length) + " chars]");
            EXPECT_EQ(logged.chunks, 1);
        }
        EXPECT_EQ(server.lastRequest().body, body.dump()); // the server always gets all of it
    }
}

TEST_F(ApiLoggingTest, PhotoCountsFollowTheBody)
{
    server.reply("POST", "save", FakeReply::json(R"({"status":1})"));
    // An array counts its elements, and so does a string holding a JSON array. Another string or a
    // number counts as one, as does text that looks like an array but does not parse. A missing
    // key counts as zero, and the suffix is dropped when all three are zero.
    const struct {
        ordered_json body;
        QString suffix;
    } cases[] = {
        {{{"vehicle_photos", {"a.jpg", "b.jpg"}}, {"document_images", R"( ["x"] )"}, {"user_images", "one.png"}},
         " | Photos: 2, Docs: 1, UserImgs: 1"},
        {{{"vehicle_photos", "[not json"}, {"document_images", 3}}, " | Photos: 1, Docs: 1, UserImgs: 0"},
        {{{"user_images", "[]"}, {"document_images", ordered_json::array()}, {"vehicle_photos", ""}}, ""},
        {{{"name", "A"}}, ""},
    };
    for (const auto& c : cases) {
        log.clear();
        run(ApiHelper::request("POST", server.url("save"), {.body = c.body}));
        // The closing brace is part of the comparison, so for an empty suffix it proves that
        // nothing follows the body.
        EXPECT_TRUE(entry("Body → ").text.endsWith("}" + c.suffix)) << entry("Body → ").text.toStdString();
    }
    log.clear();
    // The photos come after the long note, far beyond the first 500 characters, so a count of 3
    // shows that the whole body is counted and not the shortened text. The added key makes the
    // body 2531 characters long.
    ordered_json big = bodyOfLength(2500);
    big["vehicle_photos"] = {"a", "b", "c"};
    run(ApiHelper::request("POST", server.url("save"), {.body = big}));
    const QString text = QString::fromStdString(big.dump());
    EXPECT_EQ(entry("Body → ").text, "Body → " + text.left(500) + "... [truncated " + QString::number(text.size())
                                          + " chars | Photos: 3, Docs: 0, UserImgs: 0]");
}

TEST_F(ApiLoggingTest, FormBodiesAreLoggedAsAMapAndGetBodiesStillAppear)
{
    server.reply("*", "find", FakeReply::json(R"({"status":1})"));
    run(ApiHelper::request("POST", server.url("find"), {.body = ordered_json{{"name", "A B"}, {"city", "Pune"}}, .isJson = false}));
    EXPECT_EQ(entry("Body → ").text, "Body → {name: A B, city: Pune}");
    log.clear();
    // A GET sends no body, yet the one it was given is still logged; the check on the server's
    // side confirms that it stayed empty.
    run(ApiHelper::request("GET", server.url("find?need_qr=0"), {.body = ordered_json{{"q", "x"}, {"n", 2.5}}}));
    EXPECT_EQ(entry("Body → ").text, R"(Body → {"q":"x","n":2.5})");
    EXPECT_EQ(server.lastRequest().body, "");
    log.clear();
    run(ApiHelper::request("POST", server.url("find")));
    EXPECT_TRUE(entry("Body → ").text.isNull()); // no body given, none logged
}

TEST_F(ApiLoggingTest, ListAddressesLogOnlyTheFirstChunkOfTheirReply)
{
    const std::string reply = R"({"status":1,"data":")" + std::string(2000, 'r') + R"("})";
    for (const char* endpoint : {"garage_shop_jobcard_list", "customer_detail"})
        server.reply("POST", endpoint, FakeReply::json(reply));

    run(ApiHelper::request("POST", server.url("garage_shop_jobcard_list")));
    const QString message = "Response Body → " + QString::fromStdString(reply);
    Entry logged = entry("Response Body → ");
    // The chunk size covers the whole message, so the leading "Response Body → " uses up part of
    // the first chunk.
    EXPECT_EQ(logged.text, message.left(AppLogger::chunkSize));
    EXPECT_EQ(logged.chunks, 1);
    EXPECT_TRUE(logged.cut);

    // The same reply from an address that is not a list is logged in full, so the cut depends on
    // the address and not on the length.
    log.clear();
    run(ApiHelper::request("POST", server.url("customer_detail")));
    logged = entry("Response Body → ");
    EXPECT_EQ(logged.text, message);
    EXPECT_FALSE(logged.cut);

    // A listed endpoint prints in full even on a list address.
    log.clear();
    // The list is static and shared with other tests, so it is saved and put back. The added
    // "jobcard_list" is only part of the endpoint's name, which is enough to match.
    const QStringList saved = AppLogger::fullResponseEndpoints;
    AppLogger::fullResponseEndpoints << "jobcard_list";
    run(ApiHelper::request("POST", server.url("garage_shop_jobcard_list")));
    AppLogger::fullResponseEndpoints = saved;
    EXPECT_EQ(entry("Response Body → ").text, message);
}

TEST_F(ApiLoggingTest, PdfRepliesAreNeverLoggedAsText)
{
    const std::string pdf = "%PDF-1.4\n\xe2\xe3\xcf\xd3 1 0 obj << /Type /Catalog >> endobj";
    server.reply("POST", "invoice", FakeReply::text(pdf, "application/pdf"));
    server.reply("POST", "download", FakeReply::text(pdf, "application/octet-stream"));
    server.reply("GET", "jobcard_pdf", FakeReply::text("report", "text/plain"));
    server.reply("GET", "jobcard_pdf_x", FakeReply::text("report", "text/plain"));
    // A reply counts as a PDF by its type, as a binary download with PDF content, or by an address
    // ending in jobcard_pdf, even if the reply is plain text. A query after the name does not
    // matter, but a longer name such as jobcard_pdf_x does. The 6 bytes are the word "report".
    const struct {
        const char* method;
        QString url;
        qsizetype bytes;
        bool pdf;
    } cases[] = {
        {"POST", server.url("invoice"), qsizetype(pdf.size()), true},
        {"POST", server.url("download"), qsizetype(pdf.size()), true},
        {"GET", server.url("jobcard_pdf"), 6, true},
        {"GET", server.url("jobcard_pdf?id=4"), 6, true},
        {"GET", server.url("jobcard_pdf_x"), 6, false},
    };
    for (const auto& c : cases) {
        log.clear();
        const HttpReply reply = run(ApiHelper::request(c.method, c.url));
        // Only the log entry is replaced; the caller still gets the bytes unchanged.
        EXPECT_EQ(reply.bodyBytes.size(), c.bytes);
        const QString expected = c.pdf ? "Response Body → [PDF Document: " + QString::number(c.bytes) + " bytes]"
                                       : QStringLiteral("Response Body → report");
        EXPECT_EQ(entry("Response Body → ").text, expected) << c.url.toStdString();
        EXPECT_FALSE(log.all().contains("%PDF"));
    }
    // Uploads judge by the reply alone.
    server.reply("POST", "upload_pdf", FakeReply::text("done", "text/plain"));
    server.reply("POST", "upload", FakeReply::text(pdf, "application/pdf"));
    log.clear();
    run(ApiHelper::multipartRequest(server.url("upload_pdf")));
    EXPECT_EQ(entry("Multipart Response Body → ").text, "Multipart Response Body → done");
    run(ApiHelper::multipartRequest(server.url("upload")));
    // The log was not cleared after the first upload, so the start text includes "[PDF" to skip
    // the earlier "done" entry.
    EXPECT_EQ(entry("Multipart Response Body → [PDF").text,
              "Multipart Response Body → [PDF Document: " + QString::number(pdf.size()) + " bytes]");
    EXPECT_FALSE(log.all().contains("%PDF"));
}

TEST_F(ApiLoggingTest, StatusesOutsideTwoHundredsAreErrors)
{
    const struct {
        int status;
        QString line;
        AppLogger::Level level;
    } cases[] = {
        {200, "Response Code → 200", AppLogger::Level::Debug},
        {201, "Response Code → 201", AppLogger::Level::Debug},
        {299, "Response Code → 299", AppLogger::Level::Debug},
        {302, "Response Error → 302", AppLogger::Level::Error},
        {404, "Response Error → 404", AppLogger::Level::Error},
        {500, "Response Error → 500", AppLogger::Level::Error},
    };
    for (const auto& c : cases) {
        server.reply("POST", "s", FakeReply::json("{}", c.status));
        log.clear();
        run(ApiHelper::request("POST", server.url("s")));
        // Only the part before the arrow is searched for, so a wrong number shows up as a
        // difference in the text and not as a missing entry.
        const Entry logged = entry(c.line.left(c.line.indexOf(" → ")));
        EXPECT_EQ(logged.text, c.line);
        EXPECT_EQ(logged.level, c.level) << c.status;
    }
    // Uploads have their own wording for the status line but use the same error level.
    server.reply("POST", "u", FakeReply::json("{}", 422));
    log.clear();
    run(ApiHelper::multipartRequest(server.url("u")));
    EXPECT_EQ(entry("Multipart Response Error → ").text, "Multipart Response Error → 422");
    EXPECT_EQ(entry("Multipart Response Error → ").level, AppLogger::Level::Error);
}

TEST_F(ApiLoggingTest, NoLoggedLineHoldsTheTokenOrAOneTimeCode)
{
    signIn("SeSsIoN-tOkEn-123");
    server.reply("*", "verify_otp",
                 FakeReply::json(R"({"status":1,"message":"ok","data":{"userToken":"NeW-tOkEn-456","otp":"918273"}})"));
    // The same codes go out as JSON, as a form, in an overlong body and as multipart fields, while
    // the token also goes in a query and in a header. The reply brings a new token and the code
    // again, so logged replies are covered too.
    const ordered_json body{{"mobile", "9876500000"}, {"otp", "918273"}, {"sms_code", "445566"}};
    run(ApiHelper::request("POST", server.url("verify_otp"), {.body = body}));
    run(ApiHelper::request("POST", server.url("verify_otp"), {.body = body, .isJson = false}));
    // The update adds its keys behind the note, so they lie beyond the part of the body that is
    // logged.
    ordered_json longBody = bodyOfLength(2600);
    longBody.update(body);
    run(ApiHelper::request("POST", server.url("verify_otp"), {.body = longBody}));
    run(ApiHelper::request("POST", server.url("verify_otp?access_token=SeSsIoN-tOkEn-123")));
    run(ApiHelper::request("POST", server.url("verify_otp"), {.headers = {{"Authorization", "Bearer SeSsIoN-tOkEn-123"}}}));
    run(ApiHelper::multipartRequest(server.url("verify_otp"), {.fields = body}));
    // Fewer requests would mean that one of the ways was not tried and the checks below prove
    // less.
    ASSERT_EQ(server.requestCount(), 6u);
    EXPECT_EQ(server.requests()[0].json()["otp"], "918273"); // sent, only not logged

    const QString all = log.all();
    // An empty log would also hold none of the secrets, so the visible mobile number shows that
    // there was something to search.
    EXPECT_TRUE(all.contains("9876500000")); // the log does show the exchange
    for (const char* secret : {"SeSsIoN-tOkEn-123", "NeW-tOkEn-456", "918273", "445566"})
        EXPECT_FALSE(all.contains(secret)) << secret << "\n" << all.toStdString();
}

TEST_F(ApiLoggingTest, MultipartLogsTheRequestAndASummaryOfItsBody)
{
    server.reply("POST", "upload_list", FakeReply::json(R"({"status":1})"));
    QTemporaryDir dir;
    const QString a = dir.filePath("a.png");
    QFile file(a);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("png");
    file.close();
    // The same file is passed twice and ends up under image[]. job_id is both a field and the name
    // of a file part, which the summary has to bring together.
    run(ApiHelper::multipartRequest(server.url("upload_list"),
                                    {.fields = ordered_json{{"job_id", 7}, {"userToken", "t"}, {"note", ""}},
                                     .files = {a, a},
                                     .multipartFiles = {{"sign", "x", "image/png", "s.png"}, {"sign", "y", "image/png", "t.png"},
                                                        {"job_id", "z", "text/plain", "j.txt"}}}));
    EXPECT_EQ(entry("Multipart Request → ").text, "Multipart Request → POST " + server.url("upload_list"));
    EXPECT_TRUE(entry("Headers → ").text.startsWith("Headers → {Accept: application/json, x-device: windows"));
    EXPECT_FALSE(entry("Headers → ").text.contains("Content-Type"));
    // The file count takes the place of the field's value 7, and job_id keeps its first position.
    // Counts follow the part names, with image[] last; userToken and note do not appear.
    EXPECT_EQ(entry("│ Body: ").text, "│ Body: {job_id: [1 file(s)], sign: [2 file(s)], image[]: [2 file(s)]}");
    const QStringList texts = log.texts();
    const qsizetype summary = texts.indexOf(kTag + entry("│ Body: ").text);
    ASSERT_GE(summary, 0);
    // The closing border must directly follow the summary. value() returns an empty string past
    // the end, so a missing line fails the comparison instead of stopping the test.
    EXPECT_EQ(texts.value(summary + 1), kTag + "└───────────────────────────────");
    EXPECT_EQ(entry("Multipart Response Code → ").text, "Multipart Response Code → 200");
}
