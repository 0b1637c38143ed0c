// The session end reaches every controller through the registry: a controller that declares
// the hook is emptied and removed at sign-out and at session expiry, and the controllers the
// sign-out names are cleared in the sign-out's order.

#include "app/api/api_helper.h"
#include "app/api/session_redirect.h"
#include "app/controllers/referral_controller.h"
#include "app/web/route_screens.h"
#include "app/screens/garage/first_screen_garage/controller/first_screen_garage_controller.h"
#include "app/screens/register/logout/logout_controller.h"
#include "app/screens/shop/first_screen_shop.h"
#include "app/utils/helper/session_cleanup.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/controller/garageshopcontroller/garage_emp_home_controller.h"
#include "app/widget/screen/account/controllers/account_setting_controller.h"
#include "app/widget/screen/account/controllers/generic_entry_controller.h"
#include "app/widget/screen/customer/controllers/generic_customer_controller.h"
#include "app/widget/screen/jobsheet/garage/controllers/generic_jobsheet_controller.h"
#include "app/widget/screen/profile/controllers/branch_profile_controller.h"
#include "app/widget/screen/profile/controllers/profile_detail_controller.h"
#include "app/widget/screen/vehicle/controllers/generic_vehicle_controller.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"
#include "platform/state/bound.h"
#include "tests/signin/signin_test_support.h"

#include <QPointer>

using namespace signin_test;
using namespace bx::test;

namespace {

// A feature's controller that holds the signed-in user's data; the clean-up source never
// heard of it.
class HeldByUser : public QObject {
public:
    static constexpr bool kSessionScoped = true;
    // Permanent on purpose: the end of the session has to remove even a controller marked this
    // way.
    static constexpr bool kPermanent = true;

    // The record is static because the instances are deleted by the clean-up they report. It
    // gathers the reasons of successive instances and outlives a test, so SetUp has to empty it.
    static std::vector<SessionCleanup::Reason>& ended()
    {
        static std::vector<SessionCleanup::Reason> reasons;
        return reasons;
    }
    // Each call adds an entry, so a hook that ran twice for one session end would show up in the
    // comparison of the whole list.
    void onSessionEnd(SessionCleanup::Reason reason) { ended().push_back(reason); }
};

class SessionEndTest : public SignInTest {
protected:
    // Starts each test signed in on "/garage". The routes are set before the host opens one, and
    // placeholder pages stand for both, so that arriving at "/login" does not build the real
    // sign-in page.
    void SetUp() override
    {
        SignInTest::SetUp();
        HeldByUser::ended().clear();
        bx::Navigation::setRoutes({bx::Route{QStringLiteral("/login"), [](const bx::RouteSettings&) { return AppPages::placeholderPage("/login"); }},
                                   bx::Route{QStringLiteral("/garage"), [](const bx::RouteSettings&) { return AppPages::placeholderPage("/garage"); }}});
        host = std::make_unique<feature_test::ScreenHost>(QSize(900, 700));
        host->open(QStringLiteral("/garage"));
        run(store().setString(StoreKeys::kAccessToken, "tok-1"));
        run(store().setBool(StoreKeys::kIsLoggedIn, true));
    }
    // Takes things down in reverse: the host with its pages, then the deletions still pending,
    // then the routes, and the base fixture last, so that no page outlives what the base fixture
    // provides.
    void TearDown() override
    {
        host.reset();
        feature_test::flushDeletes();
        bx::Navigation::clearRoutes();
        SignInTest::TearDown();
    }

    // Waits for the route instead of reading it once, because the navigation may finish after the
    // call that started it has returned. The result is false when the page does not come.
    bool onLogin() const
    {
        return waitUntil([] { return bx::Navigation::currentRoute() == QLatin1String("/login"); });
    }

    std::unique_ptr<feature_test::ScreenHost> host;
};

} // namespace

// Goes through two sessions in one test. The list of reasons is not emptied between them, so it
// grows from SignOut to SignOut, SessionExpiry, and the second comparison also shows that the
// removed first instance was not called again.
TEST_F(SessionEndTest, AControllerWithTheHookIsClearedAtSignOutAndAtSessionExpiry)
{
    // Sign-out.
    QPointer<HeldByUser> watched(bx::screenController<HeldByUser>());
    server.reply("POST", "logout", FakeReply::json(R"({"status":1,"message":"Logged out successfully"})"));
    run(LogoutController::findOrCreate()->logoutUser());
    ASSERT_TRUE(onLogin());
    EXPECT_EQ(HeldByUser::ended(), std::vector<SessionCleanup::Reason>{SessionCleanup::Reason::SignOut});
    EXPECT_FALSE(bx::isRegistered<HeldByUser>()) << "removed, though permanent";
    // Removal from the registry comes first and deletion is deferred; the QPointer turns null once
    // the pending deletions have run.
    feature_test::flushDeletes();
    EXPECT_FALSE(watched);

    // Session expiry: the server's answer to any request, through the default redirect.
    host->open(QStringLiteral("/garage"));
    run(store().setString(StoreKeys::kAccessToken, "tok-2"));
    // The first instance is gone, so this registers a new one for the second session and watches
    // that.
    watched = bx::screenController<HeldByUser>();
    // Takes out the redirect the fixture installed, which makes the default one answer the expiry.
    // The earlier instance is kept and put back at the end of the test.
    SessionRedirect* recording = SessionRedirect::setInstance(nullptr);
    server.reply("POST", "customer_list", FakeReply::json(R"({"status":0,"message":"Please login again"})"));
    run(ApiHelper::request("POST", server.url("customer_list")));
    ASSERT_TRUE(onLogin());
    // Here the clean-up is started by a reply and not awaited by the test, so the removal is
    // waited for, unlike at sign-out, where it is done when logoutUser() has finished.
    ASSERT_TRUE(waitUntil([] { return !bx::isRegistered<HeldByUser>(); }));
    EXPECT_EQ(HeldByUser::ended(), (std::vector<SessionCleanup::Reason>{SessionCleanup::Reason::SignOut, SessionCleanup::Reason::SessionExpiry}));
    feature_test::flushDeletes();
    EXPECT_FALSE(watched);
    // The token's removal is waited for separately, as it may come after the controllers are gone.
    EXPECT_TRUE(waitUntil([this] { return !store().containsKey(StoreKeys::kAccessToken); }));
    SessionRedirect::setInstance(recording);
}

// Registers a controller for each named step, compares the planned order, and then runs the
// clean-up itself without the logout request. The plan is read before the run, because the run
// unregisters the controllers.
TEST_F(SessionEndTest, TheSignOutClearsItsControllersInItsOrder)
{
    auto* lists = bx::put(new CustomListController);
    // One entry in the list gives the clean-up something to empty; the branch list below gets one
    // for the same reason.
    lists->businessCategoryList.set({CategoryData{}});
    bx::screenController<ProfileDetailController>();
    bx::put(new GenericJobsheetController);
    bx::screenController<GarageEmpHomeController>();
    FirstScreenShopController::findOrCreate();
    FirstScreenGarageController::findOrCreate();
    bx::put(new ReferralController);
    bx::put(new AccountSettingController);
    auto* branches = bx::put(new BranchProfileController);
    branches->branchList.set({GetBranchListBranchs{}});
    bx::put(new GenericCustomerController);
    bx::put(new GenericVehicleController);
    bx::put(new GenericEntryController(QStringLiteral("Sales")));

    // The subjects of the sign-out's steps, in its order ("Error clearing <subject> on logout").
    const QStringList order{"lists",
                            "profile",
                            "jobsheet controller",
                            "GarageEmpHomeController",
                            "FirstScreenShopController",
                            "FirstScreenGarageController",
                            "ReferralController",
                            "AccountSettingController",
                            "BranchProfileController",
                            "GenericCustomerController",
                            "GenericVehicleController",
                            "GenericEntryController"};
    // The plan may hold further subjects, so it is filtered down to the named ones without
    // changing their order. A plan of "x", "lists", "y", "profile" would give "lists", "profile";
    // a missing, doubled or swapped subject makes the lists differ.
    QStringList planned;
    for (const QString& subject : bx::Registry::instance().sessionEndPlan())
        if (order.contains(subject))
            planned << subject;
    EXPECT_EQ(planned, order);

    run(SessionCleanup::run(SessionCleanup::Reason::SignOut));
    ASSERT_TRUE(onLogin());
    // A step that fails leaves a line with "Error clearing"; on failure the message prints those
    // lines, which name the step.
    EXPECT_TRUE(linesWith("Error clearing").isEmpty()) << linesWith("Error clearing").join('\n').toStdString();
    EXPECT_FALSE(bx::isRegistered<CustomListController>());
    EXPECT_FALSE(bx::isRegistered<ProfileDetailController>());
    EXPECT_FALSE(bx::isRegistered<GenericJobsheetController>());
    EXPECT_FALSE(bx::isRegistered<GarageEmpHomeController>());
    EXPECT_FALSE(bx::isRegistered<FirstScreenShopController>());
    EXPECT_FALSE(bx::isRegistered<FirstScreenGarageController>());
    EXPECT_FALSE(bx::isRegistered<ReferralController>());
    EXPECT_FALSE(bx::isRegistered<AccountSettingController>());
    EXPECT_FALSE(bx::isRegistered<GenericCustomerController>());
    EXPECT_FALSE(bx::isRegistered<GenericVehicleController>());
    EXPECT_FALSE(bx::isRegistered<GenericEntryController>());
    // The branch holder stays, without branches.
    ASSERT_TRUE(bx::isRegistered<BranchProfileController>());
    // Being registered is not enough: both the list and the selected branch must be empty, or the
    // next user would see the last one's branch.
    EXPECT_TRUE(bx::find<BranchProfileController>()->branchList.peek().isEmpty());
    EXPECT_FALSE(bx::find<BranchProfileController>()->selectedBranch.peek().has_value());
}
