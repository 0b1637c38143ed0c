// The SMS code reader layer: a code fills the boxes' text, the 45-second limit drops a late
// one, every other outcome is only logged, and this platform's reader reports "not available".

#include "app/widget/otp/sms_consent_helper.h"
#include "app/widget/fields/text_editing_controller.h"
#include "platform/sms/sms_consent_reader.h"
#include "platform/state/async.h"
#include "tests/signin/signin_test_support.h"

using namespace signin_test;
using namespace bx::test;

namespace {

// Installs itself for its own lifetime and holds requests open until the test completes `answer`.
// There is one completer, so a test that needs another outcome creates another reader.
class FakeSmsReader final : public bx::SmsConsentReader {
public:
    FakeSmsReader() { bx::SmsConsentReader::setInstance(this); }
    ~FakeSmsReader() override
    {
        // Releases a request that is still waiting, so its coroutine is not left suspended. Tests
        // that have already answered complete it a second time here, which the completer has to
        // accept.
        answer.complete(bx::SmsConsentResult{});
        bx::SmsConsentReader::setInstance(nullptr);
    }
    QCoro::Task<bx::SmsConsentResult> requestSms() override
    {
        ++requests;
        co_return co_await answer.future();
    }
    void removeListeners() override { ++removals; }

    bx::Completer<bx::SmsConsentResult> answer;
    int requests = 0;
    int removals = 0;
};

class SmsConsentTest : public SignInTest {};

} // namespace

TEST_F(SmsConsentTest, ACodeFillsTheTextAndStaysOutOfTheLog)
{
    FakeSmsReader reader;
    TextEditingController text;
    bx::startDetached(SmsConsentHelper::getSmsCode(&text), QStringLiteral("read"));
    // Checked without running events: the request has to go out as soon as the task is started.
    EXPECT_EQ(reader.requests, 1);
    reader.answer.complete({bx::SmsConsentResult::Kind::Code, QStringLiteral("5830"), {}});
    EXPECT_EQ(text.text(), "5830");
    EXPECT_EQ(linesWith("User Consent success").size(), 1u);
    EXPECT_FALSE(log.all().contains(QLatin1String("5830")));
    SmsConsentHelper::cleanupSmsListeners();
    EXPECT_EQ(reader.removals, 1);
}

TEST_F(SmsConsentTest, ACodeAfterFortyFiveSecondsIsIgnored)
{
    FakeSmsReader reader;
    TextEditingController text;
    bx::startDetached(SmsConsentHelper::getSmsCode(&text), QStringLiteral("read"));
    // One millisecond short of the limit nothing may be logged; the next millisecond reaches it
    // exactly, and that already counts as a timeout.
    clock.clock.advance(SmsConsentHelper::kTimeoutMs - 1);
    EXPECT_TRUE(linesWith("SMS Retrieval Timeout after 45 seconds").empty());
    clock.clock.advance(1);
    EXPECT_EQ(linesWith("SMS Retrieval Timeout after 45 seconds").size(), 1u);
    EXPECT_EQ(linesWith("SMS Consent Timeout: SMS retrieval timed out").size(), 1u);
    // The reader still delivers after the helper has given up, and the text must stay empty.
    reader.answer.complete({bx::SmsConsentResult::Kind::Code, QStringLiteral("5830"), {}});
    EXPECT_TRUE(text.text().isEmpty());
}

TEST_F(SmsConsentTest, OtherOutcomesAreOnlyLogged)
{
    const struct {
        bx::SmsConsentResult result;
        const char* line;
    } cases[] = {
        {{bx::SmsConsentResult::Kind::Canceled, {}, {}}, "User Consent was canceled by the user."},
        {{bx::SmsConsentResult::Kind::NoCode, {}, {}}, "SMS received but code not extracted."},
        {{bx::SmsConsentResult::Kind::Failed, {}, QStringLiteral("denied")}, "User Consent failed: denied"},
    };
    // The log is not cleared between rows. The count of one still holds because the three expected
    // lines differ.
    for (const auto& c : cases) {
        FakeSmsReader reader;
        TextEditingController text;
        bx::startDetached(SmsConsentHelper::getSmsCode(&text), QStringLiteral("read"));
        reader.answer.complete(c.result);
        // For the failed row the reader's own text, "denied", must end up in the log line.
        EXPECT_EQ(linesWith(c.line).size(), 1u) << c.line;
        EXPECT_TRUE(text.text().isEmpty());
        EXPECT_TRUE(toasts.toasts.empty());
    }
}

TEST_F(SmsConsentTest, ThisPlatformHasNoReader)
{
    // No fake is alive here, so instance() yields the platform's reader. This relies on the fake's
    // destructor having taken itself out in the earlier tests.
    const bx::SmsConsentResult result = run(bx::SmsConsentReader::instance().requestSms());
    EXPECT_EQ(result.kind, bx::SmsConsentResult::Kind::Unavailable);
    TextEditingController text;
    // The clock is not advanced, so the helper has to finish on the reader's answer and not on its
    // time limit.
    run(SmsConsentHelper::getSmsCode(&text));
    EXPECT_EQ(linesWith("User Consent failed: no SMS reader on this platform").size(), 1u);
}
