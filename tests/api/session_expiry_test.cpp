/*
 * Checks how a "not authorised" reply ends a signed-in session: the request returns its reply as
 * usual, while the user is redirected to the login route and the stored session keys are cleared.
 * Each test starts with a filled store, posts to the fake server, and then looks at the recorded
 * redirects, the log lines and the store. The clean-up may still be running when the reply is
 * back, so waitForClearing() comes before a look at the cleared store. A guard time limits how
 * often a redirect can start, and tests move the clock by hand to get past it.
 */
#include "tests/support/api_test_fixture.h"

#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"

#include <QLabel>

using namespace bx;
using namespace bx::test;

namespace {

// The tests count these lines in the log to learn which path was taken, so the wording has to
// match what is logged.
const QString kExpired = QStringLiteral("Session expired - clearing data and redirecting to login");
const QString kSkipHandled = QStringLiteral("Session expiration already being handled, skipping redirect");
const QString kSkipRoute = QStringLiteral("Already on login/splash screen, skipping redirect");
const QString kCleared = QStringLiteral("Session data cleared");

class SessionExpiryTest : public ApiTest {
protected:
    void SetUp() override
    {
        // The base goes first, since the lines after it use the server and the store.
        ApiTest::SetUp();
        server.reply("POST", "expired", FakeReply::json(R"({"status":0,"message":"Not Authorized"})"));
        signedInUser();
    }

    // Writes the keys a clean-up removes or resets and, last, three that expectSignedOut() expects
    // to survive. Tests call it again after a clean-up to have a session to end.
    void signedInUser()
    {
        run(store().setString(StoreKeys::kAccessToken, "tok-1"));
        run(store().setBool(StoreKeys::kIsLoggedIn, true));
        run(store().setString(StoreKeys::kSelectedLoginType, "garage"));
        run(store().setString(StoreKeys::kSelectedCategoryId, "3"));
        run(store().setString(StoreKeys::kSelectedBranchId, "7"));
        run(store().setString(StoreKeys::kUserId, "42"));
        run(store().setString(StoreKeys::kEmail, "a@b.example"));
        run(store().setBool(StoreKeys::kVerifyEmail, true));
    }

    // The server's "not authorised" answer to a request.
    HttpReply expire() { return run(ApiHelper::request("POST", server.url("expired"))); }

    // Matches part of a line, so a prefix in front of the text does no harm.
    int count(const QString& line) const { return int(linesWith(line).size()); }

    // Every clean-up a redirect started has ended (each logs one line).
    void waitForClearing()
    {
        // Compares ended clean-ups with started ones, so it returns at once when no redirect
        // began. A test that clears the log while a clean-up is running would upset this balance,
        // so wait first and clear afterwards.
        ASSERT_TRUE(waitUntil([this] { return count(kCleared) + count("Error clearing") >= count(kExpired); }));
    }

    void TearDown() override
    {
        // Has to precede the base's teardown, or a clean-up still under way could touch the store
        // while the fixture is being taken down.
        waitForClearing();
        ApiTest::TearDown();
    }

    void expectSignedOut()
    {
        EXPECT_FALSE(store().containsKey(StoreKeys::kAccessToken));
        EXPECT_EQ(store().getBool(StoreKeys::kIsLoggedIn), false);
        EXPECT_FALSE(store().containsKey(StoreKeys::kSelectedLoginType));
        EXPECT_FALSE(store().containsKey(StoreKeys::kSelectedCategoryId));
        EXPECT_FALSE(store().containsKey(StoreKeys::kSelectedBranchId));
        // The user's own and the device's keys stay.
        EXPECT_EQ(store().getString(StoreKeys::kUserId), "42");
        EXPECT_EQ(store().getString(StoreKeys::kEmail), "a@b.example");
        EXPECT_EQ(store().getBool(StoreKeys::kVerifyEmail), true);
    }
};

} // namespace

TEST_F(SessionExpiryTest, OnlyAJsonStatusZeroWithANotAuthorisedMessageOnHttp200EndsTheSession)
{
    // The rows vary one condition at a time. Letter case, the s or z spelling and key order do not
    // matter, and 0.0 counts as zero, but "0" and false do not. The status code must be exactly
    // 200, so even 201 leaves the session alone, and the body must be a whole JSON object with a
    // fitting message.
    const struct {
        int http;
        std::string body;
        bool ends;
    } cases[] = {
        {200, R"({"status":0,"message":"Not Authorized"})", true},
        {200, R"({"message":"You are NOT AUTHORISED to do this","status":0})", true},
        {200, R"({"status":0,"message":"Token expired, please login again"})", true},
        {200, R"({"status":0.0,"message":"not authorized"})", true},
        {200, R"({"status":"0","message":"Not Authorized"})", false},
        {201, R"({"status":0,"message":"Not Authorized"})", false},
        {401, R"({"status":0,"message":"Not Authorized"})", false},
        {200, R"({"status":1,"message":"Not Authorized"})", false},
        {200, R"({"status":false,"message":"Not Authorized"})", false},
        {200, R"({"status":0,"message":"Invalid mobile number"})", false},
        {200, R"({"status":0})", false},
        {200, R"({"status":0,"message":null})", false},
        {200, R"([{"status":0,"message":"Not Authorized"}])", false},
        {200, R"({"status":0,"message":"Not Authorized")", false}, // cut short: not JSON
        {200, "Not Authorized", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        // An earlier row may have cleared the session, so each row starts signed in again.
        signedInUser();
        redirect.replacements.clear();
        log.clear();
        server.reply("POST", "answer", FakeReply::json(c.body, c.http));
        const HttpReply reply = run(ApiHelper::request("POST", server.url("answer")));
        // The caller gets its reply in every case.
        EXPECT_EQ(reply.statusCode, c.http);
        EXPECT_EQ(reply.bodyBytes.toStdString(), c.body);
        if (c.ends) {
            EXPECT_EQ(redirect.replacements, QStringList{"/login"});
            EXPECT_EQ(count(kExpired), 1);
            // Also needed for the next row, which clears the log and writes the keys again: a
            // clean-up still running could remove the new ones.
            waitForClearing();
            expectSignedOut();
        } else {
            EXPECT_TRUE(redirect.replacements.isEmpty());
            EXPECT_EQ(count(kExpired), 0);
            EXPECT_EQ(store().getString(StoreKeys::kAccessToken), "tok-1");
        }
        // Lets the guard run out between rows. Otherwise a redirect in one row would suppress the
        // next, and rows that expect no redirect would pass for the wrong reason.
        clock.clock.advance(ApiHelper::kSessionExpiryGuardMs);
    }
}

TEST_F(SessionExpiryTest, AtMostOneRedirectStartsInThreeSeconds)
{
    expire();
    expire();
    EXPECT_EQ(redirect.replacements, QStringList{"/login"});
    EXPECT_EQ(count(kExpired), 1);
    EXPECT_EQ(count(kSkipHandled), 1);

    // One millisecond short of the guard's end, so the redirect is still skipped.
    clock.clock.advance(ApiHelper::kSessionExpiryGuardMs - 1);
    expire();
    EXPECT_EQ(redirect.replacements.size(), 1);
    EXPECT_EQ(count(kSkipHandled), 2);

    // Now exactly the guard time has passed since the first redirect, and a new one may start. The
    // skipped calls in between did not prolong the guard, or this one would be skipped too.
    clock.clock.advance(1);
    expire();
    EXPECT_EQ(redirect.replacements, (QStringList{"/login", "/login"}));
    EXPECT_EQ(count(kExpired), 2);
    waitForClearing();
}

TEST_F(SessionExpiryTest, NoRedirectFromTheSignInOrSplashScreen)
{
    for (const char* route : {"/login", "/"}) {
        redirect.route = route;
        log.clear();
        expire();
        EXPECT_EQ(count(kSkipRoute), 1) << route;
        EXPECT_TRUE(redirect.replacements.isEmpty());
        // A skipped redirect starts no clean-up either, so the token is still there.
        EXPECT_EQ(store().getString(StoreKeys::kAccessToken), "tok-1");
    }
    // The guard was never raised: another route redirects at once.
    redirect.route = "/garage";
    // The clock has not moved since the skipped calls, so a guard raised by them would stop this
    // redirect.
    expire();
    EXPECT_EQ(redirect.replacements, QStringList{"/login"});
    waitForClearing();
}

TEST_F(SessionExpiryTest, AFailedRedirectIsLoggedAndTheGuardStillEnds)
{
    // Makes the redirect itself fail. The caller must still get its reply, and the session data
    // must still be cleared.
    redirect.failWith = "no navigator";
    const HttpReply reply = expire();
    EXPECT_EQ(reply.statusCode, 200);
    EXPECT_EQ(linesWith("Error during session expiration redirect: "),
              QStringList{"[BRONTIVEX] Error during session expiration redirect: no navigator"});
    waitForClearing();
    expectSignedOut();

    redirect.failWith = nullptr;
    // The clean-up emptied the session, so it is filled again for the second half.
    signedInUser();
    expire();
    EXPECT_TRUE(redirect.replacements.isEmpty()); // still guarded
    // The failed redirect raised the guard like a successful one, and it ends after the same time.
    clock.clock.advance(ApiHelper::kSessionExpiryGuardMs);
    expire();
    EXPECT_EQ(redirect.replacements, QStringList{"/login"});
    waitForClearing();
}

TEST_F(SessionExpiryTest, UploadRepliesAreWatchedToo)
{
    server.reply("POST", "upload", FakeReply::json(R"({"status":0,"message":"Please login again"})"));
    // Uploads take another call than the plain requests above, and the message is worded
    // differently, yet the same redirect and clean-up must follow.
    run(ApiHelper::multipartRequest(server.url("upload")));
    EXPECT_EQ(redirect.replacements, QStringList{"/login"});
    waitForClearing();
    expectSignedOut();
}

TEST_F(SessionExpiryTest, TheDefaultRedirectReplacesTheRootNavigatorsWholeStack)
{
    // Takes away the fixture's recording redirect so that the default one runs against a real
    // navigator.
    SessionRedirect::setInstance(nullptr);
    Navigation::clearRoutes();
    for (const char* name : {"/home", "/login", "/detail"})
        Navigation::addRoute(Route{name, [name](const RouteSettings&) { return new QLabel(name); }});
    // Registered under the root id, where the default redirect looks for it. Deleted by hand at
    // the end of the test.
    auto* root = new Navigator(Navigation::RootId);
    root->toNamed("/home");
    root->toNamed("/detail");
    ASSERT_EQ(root->routeStack(), (QStringList{"/home", "/detail"}));

    expire();
    EXPECT_EQ(root->routeStack(), QStringList{"/login"});
    EXPECT_EQ(Navigation::currentRoute(), "/login");
    waitForClearing();
    // The default goes through the one session clean-up: the user's own keys go too.
    EXPECT_FALSE(store().containsKey(StoreKeys::kAccessToken));
    EXPECT_EQ(store().getBool(StoreKeys::kIsLoggedIn), false);
    for (const char* key : {StoreKeys::kSelectedLoginType, StoreKeys::kSelectedCategoryId, StoreKeys::kSelectedBranchId, StoreKeys::kUserId,
                            StoreKeys::kEmail, StoreKeys::kVerifyEmail})
        EXPECT_FALSE(store().containsKey(key)) << key;

    // With the guard run out, only the current route, now /login, can be the reason for the skip
    // that follows.
    clock.clock.advance(ApiHelper::kSessionExpiryGuardMs);
    log.clear();
    expire();
    EXPECT_EQ(count(kSkipRoute), 1);

    delete root;
    // Delivers deletions that were only scheduled with deleteLater(), so pages waiting for one are
    // gone before the routes are cleared.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Navigation::clearRoutes();
}

TEST_F(SessionExpiryTest, TheCleanUpRemovesTheSessionKeysAndKeepsTheRest)
{
    run(store().setString(StoreKeys::kDesktopDeviceId, "desktop_1_1000"));
    run(store().setString(StoreKeys::kFcmToken, "fcm"));
    // Called directly and run to its end, so no redirect line is logged and no wait is needed
    // before the checks.
    run(ApiHelper::_clearSessionDataAsync());
    EXPECT_EQ(store().getString(StoreKeys::kDesktopDeviceId), "desktop_1_1000");
    EXPECT_EQ(store().getString(StoreKeys::kFcmToken), "fcm");
    EXPECT_EQ(linesWith(kCleared).size(), 1);
    expectSignedOut();
    // Nothing to remove is no failure.
    run(ApiHelper::_clearSessionDataAsync());
    // The second pass finds its keys already gone and still logs success, which brings the count
    // from 1 to 2.
    EXPECT_EQ(linesWith(kCleared).size(), 2);
    EXPECT_TRUE(linesWith("Error clearing session data").isEmpty());
}
