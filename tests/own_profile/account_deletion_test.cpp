// Account deletion: the reply record, and deleteUser through the fake server, which on
// success runs the one session clean-up and leaves nothing of the account registered.

#include "app/models/entity/delete_account_entity.h"
#include "app/models/json/decode_reply.h"
#include "app/web/route_screens.h"
#include "app/utils/helper/session_cleanup.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/controller/garageshopcontroller/garage_emp_home_controller.h"
#include "app/widget/screen/profile/controllers/branch_profile_controller.h"
#include "app/widget/screen/profile/controllers/delete_controller.h"
#include "tests/own_profile/own_profile_test_support.h"

using namespace bx::test;
using namespace own_profile_test;

namespace {

// The two fields are read with different strictness. A numeric message such as 7 is turned into
// the text "7", while success accepts only a JSON boolean, so 1 and "true" throw instead of
// passing as a confirmed deletion. A missing success and a null message do not throw; they leave
// the entity unsuccessful.
TEST(DeleteAccountEntityTest, SuccessMustBeAFlag)
{
    const auto entity = bx::json::decodeReply<DeleteAccountEntity>(std::string_view(R"({"success":true,"message":7})"));
    EXPECT_EQ(entity.success, true);
    EXPECT_EQ(entity.message, "7");
    EXPECT_EQ(entity.toJson().dump(), R"({"success":true,"message":"7"})");
    const auto empty = bx::json::decodeReply<DeleteAccountEntity>(std::string_view(R"({"message":null})"));
    EXPECT_FALSE(empty.success);
    EXPECT_FALSE(empty.message);
    EXPECT_FALSE(empty.succeeded());
    for (const char* body : {R"({"success":1})", R"({"success":"true"})"}) {
        EXPECT_ANY_THROW(bx::json::decodeReply<DeleteAccountEntity>(std::string_view(body))) << body;
    }
}

class AccountDeletionTest : public OwnProfileTest {
protected:
    // Builds the whole signed-in state that a deletion has to take apart: a current page, stored
    // values and registered controllers. The routes must be set before the host opens /garage, and
    // placeholder pages keep the real screens and their requests out of the test.
    void SetUp() override
    {
        OwnProfileTest::SetUp();
        bx::Navigation::setRoutes({bx::Route{QStringLiteral("/login"), [](const bx::RouteSettings&) { return AppPages::placeholderPage("/login"); }},
                                   bx::Route{QStringLiteral("/garage"), [](const bx::RouteSettings&) { return AppPages::placeholderPage("/garage"); }}});
        host = std::make_unique<feature_test::ScreenHost>(QSize(900, 700));
        host->open(QStringLiteral("/garage"));
        run(store().setBool(StoreKeys::kIsLoggedIn, true));
        // The value does not matter, only that each key exists, so that its absence after a
        // deletion means it was removed. The device id below is the counterpart: it belongs to the
        // device and has to survive.
        for (const char* key : {StoreKeys::kUserId, StoreKeys::kVerifySms, StoreKeys::kVerifyEmail, StoreKeys::kUsername,
                                StoreKeys::kEmail, StoreKeys::kPhoneNumber, StoreKeys::kCountryCode})
            run(store().setString(key, "x"));
        run(store().setString(StoreKeys::kDeviceId, "kept"));
        // Everything a signed-in session holds.
        make()->username->setText(QStringLiteral("Asha"));
        BranchProfileController::findOrCreate(true);
        // A home whose first load is over: its registration starts no loads of its own.
        auto* home = new GarageEmpHomeController;
        home->isInitialized = true;
        bx::put(home);
        CustomListController::findOrCreate(true);
    }
    // Undoes SetUp from the outside in: the window first, then the deletes that closing it left
    // pending, then the routes, and the base fixture last.
    void TearDown() override
    {
        host.reset();
        feature_test::flushDeletes();
        bx::Navigation::clearRoutes();
        OwnProfileTest::TearDown();
    }

    // One leftover is enough for true, so a false result proves that all four are gone.
    // DeleteController is not among them and is checked on its own.
    bool anyAccountControllerRegistered() const
    {
        return bx::isRegistered<ProfileDetailController>() || bx::isRegistered<BranchProfileController>() ||
               bx::isRegistered<GarageEmpHomeController>() || bx::isRegistered<CustomListController>();
    }

    std::unique_ptr<feature_test::ScreenHost> host;
};

// The clean-up also unregisters the DeleteController that is running it, so the test starts the
// coroutine detached, watches the route, and does not touch `c` again afterwards.
TEST_F(AccountDeletionTest, SuccessRunsTheOneCleanUpAndEndsOnLogin)
{
    server.reply("POST", "deletemyaccount", FakeReply::json(R"({"success":true})"));
    DeleteController* c = DeleteController::findOrCreate();
    bx::startDetached(c->deleteUser(), QStringLiteral("delete"));
    ASSERT_TRUE(waitUntil([] { return bx::Navigation::currentRoute() == QLatin1String("/login"); }));
    const auto deletion = server.requestsTo("/api/deletemyaccount");
    ASSERT_EQ(deletion.size(), 1u);
    EXPECT_EQ(deletion[0].header("Authorization"), "Bearer tok-1");
    EXPECT_EQ(deletion[0].json(), ordered_json::object()) << "no parameters";
    // Waited for separately, because arriving at /login does not by itself prove that the stored
    // session has already been cleared.
    ASSERT_TRUE(waitUntil([&] { return !store().containsKey(StoreKeys::kAccessToken); }));
    EXPECT_EQ(store().getBool(StoreKeys::kIsLoggedIn), false);
    for (const char* key : {StoreKeys::kUserId, StoreKeys::kSelectedLoginType, StoreKeys::kVerifySms, StoreKeys::kVerifyEmail,
                            StoreKeys::kUsername, StoreKeys::kEmail, StoreKeys::kPhoneNumber, StoreKeys::kCountryCode})
        EXPECT_FALSE(store().containsKey(key)) << key;
    EXPECT_EQ(store().getString(StoreKeys::kDeviceId), "kept");
    // Pending deletes are carried out before the registrations are checked, so that a controller
    // waiting for its deletion is not taken for a leftover.
    feature_test::flushDeletes();
    EXPECT_FALSE(anyAccountControllerRegistered());
    EXPECT_FALSE(bx::isRegistered<DeleteController>());
    // Login has to be the only page left; otherwise going back would lead into the deleted
    // account's garage page.
    EXPECT_FALSE(bx::Navigation::root()->canPop());
    ASSERT_TRUE(waitUntil([&] { return host->toast().has_value(); }));
    EXPECT_EQ(host->toast(), success("Account deleted successfully"));
}

// Three kinds of failure are told apart. A readable refusal shows its message, or "Unknown error"
// if it has none. A reply that cannot be decoded and a dropped connection are logged without a
// toast. HTTP 500 shows no toast even though its body says success, so the status outweighs the
// body. In each case the session stays whole.
TEST_F(AccountDeletionTest, AnythingButSuccessRemovesNothing)
{
    const struct {
        FakeReply reply;
        std::optional<feature_test::Toast> toast;
        const char* logLine;
    } cases[] = {
        {FakeReply::json(R"({"success":false})"), error("Unknown error"), nullptr},
        {FakeReply::json(R"({"success":false,"message":"Pending dues"})"), error("Pending dues"), nullptr},
        {FakeReply::json(R"({"message":"What?"})"), error("What?"), nullptr},
        {FakeReply::json(R"({"success":1})"), std::nullopt, "Error fetching Delete: "},
        {FakeReply::json(R"({"success":true})", 500), std::nullopt, nullptr},
        {FakeReply::dropped(), std::nullopt, "Error fetching Delete: "},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.toast ? k.toast->text.toStdString() : std::string(k.logLine ? k.logLine : "http"));
        log.clear();
        server.reply("POST", "deletemyaccount", k.reply);
        DeleteController* c = DeleteController::findOrCreate();
        // Requests add up over the cases, so each one waits for a single request beyond its own
        // starting count.
        const size_t before = server.requestCount();
        bx::startDetached(c->deleteUser(), QStringLiteral("delete"));
        // The request is awaited before the flag. By then isDeleting has been raised, so the next
        // wait cannot succeed merely because the deletion had not begun.
        ASSERT_TRUE(server.waitForRequests(before + 1));
        ASSERT_TRUE(waitUntil([&] { return !c->isDeleting.peek(); }));
        EXPECT_EQ(host->toast(), k.toast);
        if (k.logLine) {
            EXPECT_EQ(linesWith(k.logLine).size(), 1);
        }
        EXPECT_EQ(store().getString(StoreKeys::kAccessToken), "tok-1");
        EXPECT_EQ(store().getBool(StoreKeys::kIsLoggedIn), true);
        EXPECT_TRUE(bx::isRegistered<ProfileDetailController>());
        EXPECT_TRUE(bx::isRegistered<BranchProfileController>());
        EXPECT_EQ(bx::Navigation::currentRoute(), "/garage");
        // A toast left open would be read as the next case's result, which matters most for the
        // cases that expect none.
        for (auto kind : {bx::OverlayKind::Toast})
            bx::OverlayTracker::instance().closeAll(kind);
        feature_test::flushDeletes();
    }
}

// isDeleting is the lock: it is up while the gate holds the reply, and the second call returns
// without a request. The reply's own message, "Bye", is shown in place of the default success
// text.
TEST_F(AccountDeletionTest, ASecondPressWhileOneRunsSendsNothing)
{
    auto gate = std::make_shared<ReplyGate>();
    server.reply("POST", "deletemyaccount", FakeReply::json(R"({"success":true,"message":"Bye"})").heldBy(gate));
    DeleteController* c = DeleteController::findOrCreate();
    bx::startDetached(c->deleteUser(), QStringLiteral("first"));
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_TRUE(c->isDeleting.peek());
    bx::startDetached(c->deleteUser(), QStringLiteral("second"));
    // Lets a second request go out, if one was started, before the first reply ends the session.
    QCoreApplication::processEvents();
    gate->open();
    ASSERT_TRUE(waitUntil([] { return bx::Navigation::currentRoute() == QLatin1String("/login"); }));
    ASSERT_TRUE(waitUntil([&] { return host->toast().has_value(); }));
    EXPECT_EQ(host->toast(), success("Bye"));
    EXPECT_EQ(server.requestsTo("/api/deletemyaccount").size(), 1u);
}

} // namespace
