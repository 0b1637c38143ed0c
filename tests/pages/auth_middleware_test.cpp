/*
 * Checks who gets past the sign-in guard, both by calling redirect() directly and by opening
 * routes through the navigator. The guard reads its flag through the global Constants::prefs, so
 * the tests swap that pointer or write odd values through the fixture's own store pointer. An
 * empty result from redirect() lets the route open; otherwise it names the route to go to instead.
 */
#include "pages_test_support.h"

#include "app/controllers/multiple_logout_controller.h"
#include "app/middleware/auth_middleware.h"

#include <functional>

using namespace bx::test;

namespace {

// `opens` is the route expected on top of "/"; noStore clears only Constants::prefs, while the
// fixture keeps its store.
struct StoredFlag {
    const char* what;
    std::function<QCoro::Task<void>(bx::KeyValueStore&)> write; // empty: nothing stored
    bool noStore = false;
    const char* opens;
};

const QString kKey = QString::fromLatin1(StoreKeys::kIsLoggedIn);

} // namespace

TEST_F(RouteTableTest, AGuardedRouteOpensOnlyWhenTheStoredFlagIsExactlyTrue)
{
    const StoredFlag cases[] = {
        {"absent", {}, false, "/login"},
        {"false", [](bx::KeyValueStore& s) { return s.setBool(kKey, false); }, false, "/login"},
        {"true", [](bx::KeyValueStore& s) { return s.setBool(kKey, true); }, false, "/garage"},
        // Values of another kind are no sign-in, and a read that fails lets no one through.
        {"the text true", [](bx::KeyValueStore& s) { return s.setString(kKey, QStringLiteral("true")); }, false, "/login"},
        {"the number 1", [](bx::KeyValueStore& s) { return s.setInt(kKey, 1); }, false, "/login"},
        {"no store open", {}, true, "/login"},
    };
    for (const StoredFlag& c : cases) {
        SCOPED_TRACE(c.what);
        // The store lasts through the loop, so without this the last case, which writes nothing,
        // would still find the number 1 stored.
        run(store->remove(kKey));
        if (c.write)
            run(c.write(*store));
        Constants::prefs = c.noStore ? nullptr : store;
        openAlone("/", {});
        open("/garage", QVariantMap{{"initialTab", 2}});
        EXPECT_EQ(navigator->routeStack(), (QStringList{"/", c.opens}));
        if (QString(c.opens) == "/login") { // the redirect carries no arguments
            EXPECT_FALSE(navigator->currentSettings().arguments.isValid());
        }
    }
}

TEST_F(RouteTableTest, ARedirectedRouteRunsNeitherItsBindingNorItsBuilder)
{
    // The fixture's new store holds no flag, so this counts as not signed in.
    open("/multipleLogout");
    EXPECT_EQ(navigator->currentRoute(), "/login");
    EXPECT_FALSE(bx::isRegistered<MultipleLogoutController>());
    EXPECT_EQ(navigator->currentPage()->objectName(), "/login");
}

TEST_F(RouteTableTest, PublicNamesNeverReadTheStoredFlag)
{
    // Any read of this flag fails, and a failed read sends to "/login".
    run(store->setString(kKey, QStringLiteral("true")));
    AuthMiddleware guard;
    // Proves that the stored text does trip a read; without it the loop below could pass for
    // nothing.
    ASSERT_EQ(guard.redirect("/garage"), QString("/login"));
    for (const QString& name : AuthMiddleware::publicRoutes()) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(guard.redirect(name).has_value());
    }
    Constants::prefs.reset();
    for (const QString& name : AuthMiddleware::publicRoutes())
        EXPECT_FALSE(guard.redirect(name).has_value()) << name.toStdString();
    Constants::prefs = store;

    for (const char* name : {"/login", "/privacy", "/terms"}) {
        openAlone("/");
        open(name);
        EXPECT_EQ(navigator->currentRoute(), name);
    }
}

TEST(AuthMiddleware, MatchesPublicNamesExactly)
{
    // Not signed in: only the twelve names themselves pass.
    std::shared_ptr<bx::KeyValueStore> none;
    // `none` keeps the previous pointer until the second swap. EXPECT_EQ does not leave the test
    // on failure, so the pointer is put back.
    std::swap(none, Constants::prefs);
    AuthMiddleware guard;
    for (const char* name : {"/Login", "/login/x", "/privacy?x=1", " /terms", "/garagephoneotp2", ""})
        EXPECT_EQ(guard.redirect(name), QString("/login")) << name;
    std::swap(none, Constants::prefs);
}
