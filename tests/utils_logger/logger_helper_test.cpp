/*
 * Pins down what AppLogger prints and what it hides. An AppLogger::Capture takes the place of the
 * printer while it lives and collects the lines, so tests log first and then compare levels and
 * texts. The first half covers tagging, cutting of long texts, PDF content and the endpoints
 * exempt from cutting; the second half covers the masking of secrets, first through mask() alone
 * and then through the log calls. Printer, build kind and endpoint list are static state shared by
 * all tests, so whatever a test changes has to be put back.
 */
#include "app/core/logger_helper.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <ostream>

// In the global namespace, where QString lives, so that GoogleTest finds it and prints readable
// text in failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// The line dFull prints in place of the remainder; it must match the logger's own wording to the
// letter.
const QString kNotice = QStringLiteral(
    "[BRONTIVEX] ... [REMAINDER TRUNCATED] (set AppLogger.showFullResponse = true to see full response)");

// Restores the endpoint set a test changed.
class LoggerTest : public ::testing::Test {
protected:
    // Runs after failed assertions as well, so a changed list cannot leak into the next test.
    void TearDown() override { AppLogger::fullResponseEndpoints = saved; }
    // Initialised when the fixture is built, which is before the test body can change the list.
    QStringList saved = AppLogger::fullResponseEndpoints;
    // One per test, since GoogleTest builds a new fixture for each; it starts with no lines.
    AppLogger::Capture capture;
};

// Gives n copies of c, so a text's length can be stated exactly around the 800 limit.
QString chars(qsizetype n, char c = 'a') { return QString(n, QLatin1Char(c)); }

TEST_F(LoggerTest, EveryLevelPrintsTheTaggedMessageOnOneLine)
{
    AppLogger::d("one");
    AppLogger::i("two");
    AppLogger::w("three");
    AppLogger::e("four", "boom");
    AppLogger::f("five");
    // d() does not cut: 2000 characters stay on one line, where dFull would make three chunks of
    // them.
    AppLogger::d(chars(2000));

    using L = AppLogger::Level;
    const auto& lines = capture.lines();
    // Stops here on a wrong count, because the loop and the checks after it index into the lines.
    ASSERT_EQ(lines.size(), 6u);
    const std::vector<std::pair<L, QString>> expected = {
        {L::Debug, "[BRONTIVEX] one"}, {L::Info, "[BRONTIVEX] two"},   {L::Warning, "[BRONTIVEX] three"},
        {L::Error, "[BRONTIVEX] four"}, {L::Fatal, "[BRONTIVEX] five"}, {L::Debug, "[BRONTIVEX] " + chars(2000)},
    };
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(lines[i].level, expected[i].first) << i;
        EXPECT_EQ(lines[i].text, expected[i].second) << i;
    }
    // The error value travels in its own field and is not joined to the text.
    EXPECT_EQ(lines[3].error, "boom");
    EXPECT_TRUE(lines[0].error.isEmpty());
}

// The limit counts the message without its tag. A text of exactly 800 stays whole, and 801 leaves
// a second chunk of one character.
TEST_F(LoggerTest, DFullCutsLongTextsInto800CharacterChunks)
{
    struct Case {
        qsizetype length;
        bool full;
        QStringList expected;
    };
    const QString a800 = chars(800);
    // With full set, 2000 characters give chunks of 800, 800 and 400, of which the later ones
    // carry the [CONTINUED] mark. Without it, whatever follows the first 800 is replaced by the
    // single notice line, be it 1 character or 1200.
    const std::vector<Case> cases = {
        {800, true, {"[BRONTIVEX] " + a800}},
        {800, false, {"[BRONTIVEX] " + a800}},
        {801, true, {"[BRONTIVEX] " + a800, "[BRONTIVEX] [CONTINUED] a"}},
        {801, false, {"[BRONTIVEX] " + a800, kNotice}},
        {2000, true, {"[BRONTIVEX] " + a800, "[BRONTIVEX] [CONTINUED] " + a800, "[BRONTIVEX] [CONTINUED] " + chars(400)}},
        {2000, false, {"[BRONTIVEX] " + a800, kNotice}},
        {0, false, {"[BRONTIVEX] "}},
    };
    for (const Case& c : cases) {
        // The capture keeps adding lines, so each case has to start from an empty one.
        capture.clear();
        AppLogger::dFull(chars(c.length), c.full);
        EXPECT_EQ(capture.texts(), c.expected) << c.length << " full=" << c.full;
        for (const auto& line : capture.lines())
            EXPECT_EQ(line.level, AppLogger::Level::Debug);
    }
}

// Counting numbers make the text different at each place, so a lost, doubled or swapped chunk
// would show, which a run of equal letters would hide.
TEST_F(LoggerTest, DFullChunksKeepEveryCharacterInOrder)
{
    QString text;
    // Ends with "652," at 2502 characters, which makes chunks of 800, 800, 800 and 102: the four
    // lines expected below.
    for (int i = 0; text.size() < 2500; ++i)
        text += QString::number(i) + ',';
    AppLogger::dFull(text, true);
    QString joined;
    // Strips the tag and, where present, the continuation mark from a copy of the line, so that
    // just the message text is joined.
    for (const QString& line : capture.texts())
        joined += QString(line).remove(QRegularExpression(R"(^\[BRONTIVEX\] (\[CONTINUED\] )?)"));
    EXPECT_EQ(joined, text);
    EXPECT_EQ(capture.lines().size(), 4u);
}

// The marker counts wherever it stands, even 5000 characters in and so far behind the first chunk,
// which means the search has to come before the cutting.
TEST_F(LoggerTest, PdfContentAnywherePrintsOnlyTheBinaryLine)
{
    const QStringList messages = {
        "%PDF-1.7 short",
        chars(5000) + "%PDF-" + chars(10),
        "Response Body → " + chars(300) + "%PDF-1.4",
    };
    for (const QString& message : messages) {
        // Binary content is not printed even when the full text is asked for.
        for (bool full : {false, true}) {
            capture.clear();
            AppLogger::dFull(message, full);
            // The number is the length of the whole message and not of the PDF part: the second
            // message has 5000 + 5 + 10 = 5015.
            EXPECT_EQ(capture.texts(), QStringList{"[BRONTIVEX] [Binary PDF Content: " + QString::number(message.size()) + " chars]"})
                << message.size() << " full=" << full;
        }
    }
}

TEST_F(LoggerTest, FullResponseEndpointsMatchTrimmedLowerCaseFragmentsOfUrlOrMessage)
{
    // The other tests rely on these defaults, under which no endpoint is exempt from cutting.
    EXPECT_EQ(AppLogger::fullResponseEndpoints, QStringList{QString()});
    EXPECT_FALSE(AppLogger::showFullResponse);

    struct Case {
        QStringList endpoints;
        QString message;
        QString url;
        bool printedInFull;
    };
    // Long enough to be cut, yet short enough for two lines either way: 800 characters, then the
    // remaining 100 or the notice.
    const QString body = chars(900, 'x');
    // A fragment is trimmed and lowered, and the URL is lowered too, so "  Customer_List " fits
    // customer_list and customer_list fits GARAGE_CUSTOMER_LIST. The message is searched as well,
    // for calls without a URL. A fragment of blanks must be skipped: trimmed to nothing, it would
    // be contained in each text and switch cutting off everywhere.
    const std::vector<Case> cases = {
        {{QString()}, body, "https://h/api/customer_list", false},
        {{"customer_list"}, body, "https://h/api/GARAGE_CUSTOMER_LIST?page=2", true},
        {{"  Customer_List "}, body, "https://h/api/customer_list", true},
        {{"customer_list"}, "customer_list " + body, QString(), true},
        {{"customer_list"}, body, "https://h/api/vehicle_list", false},
        {{"customer_list"}, body, QString(), false},
        {{"   "}, body, "https://h/api/customer_list", false},
        {{"", "\t", "vehicle"}, body, "https://h/api/VEHICLE_list", true},
    };
    for (const Case& c : cases) {
        AppLogger::fullResponseEndpoints = c.endpoints;
        capture.clear();
        AppLogger::dFull(c.message, false, c.url);
        // Both outcomes print two lines, so the count tells nothing about the match; the last line
        // decides.
        ASSERT_EQ(capture.lines().size(), 2u);
        EXPECT_EQ(capture.texts().last() != kNotice, c.printedInFull) << c.endpoints.join('|').toStdString() << " " << c.url.toStdString();
    }
}

// Uses a capture in release mode: the calls below go through each log function, and not one line
// may arrive, whether plain, long or binary.
TEST(LoggerRelease, PrintsNothing)
{
    AppLogger::Capture capture(AppLogger::Capture::Build::Release);
    EXPECT_FALSE(AppLogger::printsEntries());
    AppLogger::d("d");
    AppLogger::i("i");
    AppLogger::w("w");
    AppLogger::e("e", "error");
    AppLogger::f("f");
    AppLogger::dFull(chars(5000), true);
    AppLogger::dFull("%PDF-1.4", false);
    EXPECT_TRUE(capture.lines().empty());
}

// Checks the build's own default first, then that a Capture gives back both the printer and the
// build kind it found.
TEST(LoggerBuild, PrintsInDebugBuildsOnlyAndCaptureRestoresPrinterAndBuild)
{
#ifdef NDEBUG
    EXPECT_FALSE(AppLogger::printsEntries());
#else
    EXPECT_TRUE(AppLogger::printsEntries());
#endif

    int outer = 0;
    // setPrinter returns the printer it replaces, which is kept for the end of the test.
    const auto previous = AppLogger::setPrinter([&](const AppLogger::Line&) { ++outer; });
    // Forces debug behaviour, so the rest of the test runs the same in both kinds of build.
    const auto previousBuild = AppLogger::overrideDebugBuild(true);
    {
        // Overrides both settings for this block; its end must bring back the counting printer and
        // the forced debug mode.
        AppLogger::Capture release(AppLogger::Capture::Build::Release);
        AppLogger::d("dropped");
    }
    EXPECT_TRUE(AppLogger::printsEntries());
    AppLogger::d("printed");
    // Only "printed" was counted: "dropped" was logged while the release capture was in place.
    EXPECT_EQ(outer, 1);
    // The printer refers to the local counter, so it has to be removed before this function
    // returns.
    AppLogger::setPrinter(previous);
    AppLogger::overrideDebugBuild(previousBuild);
}

// ---- secrets ----

TEST(LoggerMask, MasksTheValueOfEverySecretKeyInEveryForm)
{
    // The text as it would be logged, and the same text as it may be printed.
    struct Case {
        QString in;
        QString out;
    };
    // In each row the value is replaced by three stars and the text around it stays as it was.
    // Quotes stay with a string, while a number becomes bare stars, so {"otp":1234} turns into
    // {"otp":***}, which no longer parses as JSON. Rows whose two texts are equal guard against
    // masking too much: "span" and "company_name" contain "pan" but are not that key, and
    // 27ABCDE1234F1Z5 holds something shaped like ABCDE1234F inside a longer word. A new rule
    // needs rows of both sorts.
    const std::vector<Case> cases = {
        // JSON: strings, numbers, blanks, escaped quotes, nesting, any letter case
        {R"({"otp":"1234","mobile":"9876543210"})", R"({"otp":"***","mobile":"9876543210"})"},
        {R"({"otp":1234,"name":"x"})", R"({"otp":***,"name":"x"})"},
        {R"({ "otp" : 1234 })", R"({ "otp" : *** })"},
        {R"({"password":"a\"b,c}","x":1})", R"({"password":"***","x":1})"},
        {R"({"user":{"ACCESS_TOKEN":"t0k","id":7}})", R"({"user":{"ACCESS_TOKEN":"***","id":7}})"},
        {R"({"userToken":"u1","user_token":"u2","fcm_token":"f3","remember_token":"r4","sms_code":"5521","email_code":"6634"})",
         R"({"userToken":"***","user_token":"***","fcm_token":"***","remember_token":"***","sms_code":"***","email_code":"***"})"},
        // a JSON text carried inside a JSON string
        {R"({"data":"{\"otp\":\"9876\",\"id\":1}"})", R"({"data":"{\"otp\":\"***\",\"id\":1}"})"},
        // the map text form of the request helper, and header maps
        {"{otp: 1234, access_token: abc, mobile: 98}", "{otp: ***, access_token: ***, mobile: 98}"},
        {"{user: {userToken: abc}}", "{user: {userToken: ***}}"},
        {"Headers → {Accept: application/json, Authorization: Bearer abc.def}", "Headers → {Accept: application/json, Authorization: ***}"},
        {"authorization: Bearer abc\nAccept: */*", "authorization: ***\nAccept: */*"},
        // query strings and form bodies
        {"GET https://h/api/x?access_token=abc&x=1", "GET https://h/api/x?access_token=***&x=1"},
        {"https://h/api/report_pdf?id=4&userToken=z9#top", "https://h/api/report_pdf?id=4&userToken=***#top"},
        {"otp=1234&mobile=99", "otp=***&mobile=99"},
        {R"({"url":"https://h/a?access_token=abc&y=2"})", R"({"url":"https://h/a?access_token=***&y=2"})"},
        // bearer tokens anywhere; an authorization value with whatever scheme, whole
        {"sent Bearer eyJhbGciOi.J9-x_y~z+/== to gateway", "sent Bearer *** to gateway"},
        {"Authorization=Bearer abc", "Authorization=***"},
        {"authorization=Token abc123", "authorization=***"},
        {"authorization=Token abc123&next=1", "authorization=***&next=1"},
        {"Proxy-Authorization: Basic dXNlcjpwYXNz\nAccept: */*", "Proxy-Authorization: ***\nAccept: */*"},
        {R"({"authorization":"Digest username=\"u\", response=\"r\""})", R"({"authorization":"***"})"},
        // any key holding token, password, secret, otp or an api key, whatever follows it
        {R"({"token":"t1","refresh_token":"t2","csrfToken":"t3","tokenHash":"t4"})",
         R"({"token":"***","refresh_token":"***","csrfToken":"***","tokenHash":"***"})"},
        {R"({"new_password":"p1","confirm_password":"p2","oldPassword":"p3","passwords":3})",
         R"({"new_password":"***","confirm_password":"***","oldPassword":"***","passwords":***})"},
        {R"({"otp_code":"1111","mobile_otp":2222,"emailOtp":"3333","motp":"4444","otp-hint":"x"})",
         R"({"otp_code":"***","mobile_otp":***,"emailOtp":"***","motp":"***","otp-hint":"***"})"},
        {R"({"client_secret":"s1","api_key":"k1","apiKey":"k2","X-API-KEY":"k3","user_tokens":4})",
         R"({"client_secret":"***","api_key":"***","apiKey":"***","X-API-KEY":"***","user_tokens":***})"},
        {"x-api-key: k4\napikey=k5&q=1", "x-api-key: ***\napikey=***&q=1"},
        // flags and nulls under such keys carry nothing and stay readable
        {R"({"otp_sent":true,"is_otp":false,"fcm_token":null})", R"({"otp_sent":true,"is_otp":false,"fcm_token":null})"},
        // "code" keys: masked when the value looks like a one-time code (4 to 8 digits)
        {R"({"verification_code":"482913","sms_code":4821,"code":"7350","pin_code":"411001"})",
         R"({"verification_code":"***","sms_code":***,"code":"***","pin_code":"***"})"},
        {R"({"job_card_code":"JC-0042","countryCode":"+91","id_code":"GAR","currency_code":"INR","sms_code":""})",
         R"({"job_card_code":"JC-0042","countryCode":"+91","id_code":"GAR","currency_code":"INR","sms_code":""})"},
        {"{referral_code: RAVI2024, verification_code: 99887766}", "{referral_code: RAVI2024, verification_code: ***}"},
        // identity numbers by their keys
        {R"({"pan_number":"ABCDE1234F","aadhar_number":"234567890123","bank_account_number":"001234567890"})",
         R"({"pan_number":"***","aadhar_number":"***","bank_account_number":"***"})"},
        {R"({"panNo":"x","aadhaar":1,"account_no":"12","accountNumber":"34","ifsc_code":"SBIN0001234"})",
         R"({"panNo":"***","aadhaar":***,"account_no":"***","accountNumber":"***","ifsc_code":"SBIN0001234"})"},
        {R"({"driving_licence_number":"MH1220110012345","drivingLicenseNo":"KA0119990001","driving_mode":"auto"})",
         R"({"driving_licence_number":"***","drivingLicenseNo":"***","driving_mode":"auto"})"},
        // ... and in running text
        {"Your OTP is 4821", "Your OTP is ***"},
        {"OTP for +91 9876543210: 4821", "OTP for +91 9876543210: ***"},
        {"Your one-time password is 123456.", "Your one-time password is ***."},
        {"Use verification code 99887 to sign in; code: 5521", "Use verification code *** to sign in; code: ***"},
        {"Aadhaar 2345 6789 0123 and PAN ABCDE1234F on file", "Aadhaar *** and PAN *** on file"},
        {"paid from account number 001234567890", "paid from account number ***"},
        {"card 2345 6789 0123", "card ***"},
        // lookalikes and ordinary ids stay
        {R"({"total":5,"photo":"a.png","company_name":"Kumar Auto","account_type":"savings","span":2})",
         R"({"total":5,"photo":"a.png","company_name":"Kumar Auto","account_type":"savings","span":2})"},
        {R"({"status":1,"message":"OTP sent successfully","user_id":1024})",
         R"({"status":1,"message":"OTP sent successfully","user_id":1024})"},
        {R"({"id":4821,"customer_id":"4821","job_card_id":4821,"gst_number":"27ABCDE1234F1Z5","phoneno":"9876543210"})",
         R"({"id":4821,"customer_id":"4821","job_card_id":4821,"gst_number":"27ABCDE1234F1Z5","phoneno":"9876543210"})"},
        {"HTTP status code 404 after 1500 ms", "HTTP status code 404 after 1500 ms"},
        {"verify_otp?mobile=1 and Request → POST https://h/api/send_resend_otp", "verify_otp?mobile=1 and Request → POST https://h/api/send_resend_otp"},
        {"no secrets here", "no secrets here"},
        {R"({"otp":""})", R"({"otp":"***"})"},
    };
    // Calls mask() directly, so neither the tag nor cutting nor the build kind plays a part in
    // these rows.
    for (const Case& c : cases)
        EXPECT_EQ(AppLogger::mask(c.in), c.out) << c.in.toStdString();
}

// The table above tests the masking itself; this test shows that each log function applies it,
// with a different form of secret in most calls.
TEST(LoggerMask, EveryLogCallMasksMessageAndErrorValue)
{
    AppLogger::Capture capture;
    AppLogger::d("Request → POST https://h/api/verifyphone");
    AppLogger::d("Headers → {Accept: application/json, Authorization: Bearer tok123}");
    // The mobile number next to the code is looked for further down: it must outlast the masking
    // of its neighbour.
    AppLogger::dFull(R"(Body → {"mobile":"9999","otp":"4321"})", true);
    AppLogger::dFull(R"(Response Body → {"status":1,"data":{"userToken":"tok123"}})", false, "https://h/api/verifyphone");
    AppLogger::i("fcm_token: fcm777");
    AppLogger::w("{remember_token: rem888}");
    // The secret is in the second argument here, so masking the message alone would not be enough.
    AppLogger::e("failed", "Exception: https://h/x?access_token=tok123 refused");
    AppLogger::f(R"({"sms_code":5555})");

    // All captured output as one text, so a leak is found whichever line it is on.
    const QString all = capture.all();
    for (const char* secret : {"tok123", "4321", "fcm777", "rem888", "5555"})
        EXPECT_FALSE(all.contains(secret)) << secret << "\n" << all.toStdString();
    EXPECT_TRUE(all.contains("9999"));
    EXPECT_TRUE(all.contains("verifyphone"));
}

// Guards the order of two steps: were the text cut first, neither piece would hold a complete key
// and value, and the tail of the secret would start a chunk unrecognised.
TEST(LoggerMask, SecretAcrossAChunkBoundaryIsMaskedBeforeCutting)
{
    AppLogger::Capture capture;
    const QString secret = "SECRETVALUE9";
    // The value starts 6 characters before the 800th, so a cut first would split it in two.
    const QString prefix = QString(800 - 6 - 7, 'x') + R"("otp":")";
    // The long tail takes the message well past 800 even after masking, so it really is cut.
    const QString message = prefix + secret + R"(","tail":")" + QString(900, 'y') + "\"}";
    // Secures the arithmetic: if the value moved off the boundary, the test would pass without
    // testing anything.
    ASSERT_EQ(message.indexOf(secret), 794);

    // Both modes cut at 800, so both could print the first half of the value.
    for (bool full : {false, true}) {
        capture.clear();
        AppLogger::dFull(message, full);
        const QString all = capture.all();
        // The halves are looked for one by one, because a split value would not be found whole:
        // SECRET fills 794 to 799, and VALUE9 starts at 800.
        EXPECT_FALSE(all.contains("SECRET")) << full;
        EXPECT_FALSE(all.contains("VALUE9")) << full;
    }
    // Looks at the last run, with full set. The masked pair ends at character 798, so it fits in
    // the first chunk and can be found in one piece.
    EXPECT_TRUE(capture.all().contains(R"("otp":"***")"));
}

} // namespace

namespace {

// The lines the request helper writes for a whole sign-in, as it writes them: every token,
// code and password in them is masked, and what tells the exchange apart stays.
TEST(LoggerMask, ASignInTranscriptKeepsNoSecretAndTheIdsThatTellItApart)
{
    // The same secret comes back in several shapes, and each shape has to be caught: 7319 in
    // running text, under otp and under sms_code; tOk-CCC-333 as a JSON value and in a query
    // string; tOk-AAA-111 in a header map and after authorization=. One missed place is enough to
    // fail the test.
    const QStringList transcript = {
        "Request → POST https://h/api/step1",
        "Headers → {Accept: application/json, x-device: windows, Authorization: Token tOk-AAA-111}",
        R"(Body → {"phoneno":"9876543210","countryCode":"+91","referral_code":"RAVI2024"})",
        R"(Response Body → {"status":1,"message":"OTP sent successfully","user_id":1024})",
        "SMS: Your OTP is 7319. Do not share it.",
        R"(Body → {"phoneno":"9876543210","countryCode":"+91","otp":"7319","user_id":"1024","fcm_token":"fCm-BBB-222"})",
        R"(Response Body → {"status":1,"message":"OTP verified successfully","user_data":{"id":1024,"sms_code":"7319",)"
        R"("userToken":"tOk-CCC-333","email_code":6402,"remember_token":"rEm-DDD-444"}})",
        R"(Body → {"user_id":"1024","username":"Asha","email":"asha@example.com","otp":"6402"})",
        R"(Body → {"new_password":"hunter2!","confirm_password":"hunter2!","mobile_otp":"5150","verification_code":"881144"})",
        R"(Body → {"job_card_code":"JC-0042","customer_id":77,"api_key":"kEy-EEE-555","pan_number":"ABCDE1234F"})",
        "Exception: https://h/api/report?id=9&access_token=tOk-CCC-333 refused; authorization=Token tOk-AAA-111",
    };
    AppLogger::Capture capture;
    // Printed in full, so that a secret can be absent only because it was masked and not because
    // its line was cut off.
    for (const QString& line : transcript)
        AppLogger::dFull(line, true);
    const QString all = capture.all();
    // hunter2 is searched without its exclamation mark, so a mask that swallowed only part of the
    // password would still be noticed.
    for (const char* secret : {"tOk-AAA-111", "7319", "fCm-BBB-222", "tOk-CCC-333", "6402", "rEm-DDD-444", "hunter2",
                               "5150", "881144", "kEy-EEE-555", "ABCDE1234F"})
        EXPECT_FALSE(all.contains(secret)) << secret << "\n" << all.toStdString();
    // The other direction: masking whole lines would pass the loop above but fail here, since ids,
    // phone number and non-secret codes must stay readable. The last entry includes its key,
    // because 77 alone could match elsewhere.
    for (const char* kept : {"9876543210", "+91", "1024", "RAVI2024", "asha@example.com", "JC-0042", "\"customer_id\":77"})
        EXPECT_TRUE(all.contains(kept)) << kept << "\n" << all.toStdString();
}

} // namespace
