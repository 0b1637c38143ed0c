/*
 * Checks how calls on the "garage_access" method channel reach a GarageAccessTarget and what comes
 * back to the caller. The fixture installs a recording target; each test invokes a method by name
 * with a map of arguments and then looks at the list of recorded calls. Successful and unknown
 * methods both answer with an invalid QVariant, so the recorded calls are what tells them apart.
 * Errors in the arguments or in the target come back as exceptions. The last test uses a channel
 * of its own to check handler registration.
 */
#include "app/accessnotification/garage_access_channel.h"
#include "platform/channel/method_channel.h"
#include "tests/support/run_task.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

// One recorded call: which handler ran, its text parameters in order, and the argument map if the
// handler takes one.
struct Call {
    QString what;
    QStringList texts;
    QVariantMap arguments;
};

class RecordingTarget final : public GarageAccessTarget {
public:
    QList<Call> calls;
    // Makes the push handler throw before it records anything, so a failed push leaves no entry.
    bool failFcm = false;

    QCoro::Task<void> handleNativeResult(QString action, QVariantMap arguments) override
    {
        calls.append({"result", {action}, arguments});
        co_return;
    }
    QCoro::Task<void> handleAppointmentResult(QString action, QString id) override
    {
        calls.append({"appointment", {action, id}, {}});
        co_return;
    }
    QCoro::Task<void> handleFcmMessage(QString title, QString body, QVariantMap arguments) override
    {
        if (failFcm)
            throw std::runtime_error("fcm failed");
        calls.append({"fcm", {title, body}, arguments});
        co_return;
    }
    QCoro::Task<void> refreshSiteSettings() override
    {
        calls.append({"siteSettings", {}, {}});
        co_return;
    }
};

class GarageAccessChannelTest : public ::testing::Test {
protected:
    // The channel is given a plain pointer to the member, so TearDown uninstalls it while the
    // target still exists.
    void SetUp() override { GarageAccessChannel::install(&target); }
    void TearDown() override { GarageAccessChannel::uninstall(); }

    QVariant call(const QString& method, const QVariantMap& arguments)
    {
        QVariant result = bx::test::run(bx::MethodChannel::named("garage_access").invokeMethod(method, arguments));
        // Lets work that the call left in the event queue run before a test counts the recorded
        // calls.
        QCoreApplication::processEvents();
        return result;
    }

    RecordingTarget target;
};

} // namespace

TEST_F(GarageAccessChannelTest, DispatchesEachMethodAndAnswersEmpty)
{
    EXPECT_FALSE(call("result", {{"action", "accept"}, {"garage_id", 7}}).isValid());
    EXPECT_FALSE(call("appointment_result", {{"action", "reject"}, {"id", "42"}}).isValid());
    EXPECT_FALSE(call("fcm_message", {{"title", "New job"}, {"body", "Car ready"}, {"route", "/x"}}).isValid());

    // Three calls give four entries, because the push adds a settings refresh after its own.
    ASSERT_EQ(target.calls.size(), 4);
    EXPECT_EQ(target.calls[0].what, "result");
    EXPECT_EQ(target.calls[0].texts, QStringList{"accept"});
    EXPECT_EQ(target.calls[0].arguments.value("garage_id").toInt(), 7);
    EXPECT_EQ(target.calls[1].texts, (QStringList{"reject", "42"}));
    EXPECT_EQ(target.calls[2].texts, (QStringList{"New job", "Car ready"}));
    EXPECT_EQ(target.calls[2].arguments.value("route").toString(), "/x");
    // Every push message is followed by a forced site-settings fetch.
    EXPECT_EQ(target.calls[3].what, "siteSettings");
}

TEST_F(GarageAccessChannelTest, PushWithoutTitleOrBodyUsesTheDefaults)
{
    call("fcm_message", {});
    ASSERT_GE(target.calls.size(), 1);
    // A missing title becomes "Notification", a missing body an empty text; neither is an error,
    // unlike a title of the wrong type.
    EXPECT_EQ(target.calls[0].texts, (QStringList{"Notification", ""}));
}

TEST_F(GarageAccessChannelTest, UnknownMethodChangesNothing)
{
    EXPECT_FALSE(call("something_else", {{"action", "x"}}).isValid());
    EXPECT_TRUE(target.calls.isEmpty());
}

TEST_F(GarageAccessChannelTest, BadArgumentsAndFailuresReachTheCaller)
{
    // Each row breaks one rule for the arguments, and the target must not be called for any of
    // them.
    const struct {
        const char* method;
        QVariantMap arguments;
    } cases[] = {
        {"result", {}},                                    // no action
        {"result", {{"action", 5}}},                       // a number where a text belongs
        {"appointment_result", {{"action", "accept"}}},    // no id
        {"fcm_message", {{"title", 3}}},                   // a number title
    };
    for (const auto& c : cases) {
        EXPECT_THROW(call(c.method, c.arguments), bx::MethodCallError) << c.method;
    }
    EXPECT_TRUE(target.calls.isEmpty());

    target.failFcm = true;
    // The target's own exception type arrives, not a MethodCallError.
    EXPECT_THROW(call("fcm_message", {{"title", "t"}}), std::runtime_error);
    EXPECT_TRUE(target.calls.isEmpty()) << "no site-settings fetch after a failed push handler";
}

TEST(MethodChannel, CallWithoutHandlerFailsAndTheLatestHandlerWins)
{
    bx::MethodChannel& channel = bx::MethodChannel::named("test_channel");
    // Must come before the handlers are set: a channel without one refuses the call.
    EXPECT_THROW(bx::test::run(channel.invokeMethod("m")), bx::MethodCallError);

    channel.setMethodCallHandler([](QString, QVariantMap) -> QCoro::Task<QVariant> { co_return 1; });
    channel.setMethodCallHandler([](QString, QVariantMap) -> QCoro::Task<QVariant> { co_return 2; });
    EXPECT_EQ(bx::test::run(channel.invokeMethod("m")).toInt(), 2);
    // The same name gives the same object, so a handler set through one reference is seen through
    // the other.
    EXPECT_EQ(&channel, &bx::MethodChannel::named("test_channel"));
    // The channel outlives this test, so its handler is replaced with an empty one.
    channel.setMethodCallHandler({});
}
