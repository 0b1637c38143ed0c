// SwitchCustomerHelper: the login type asked for, what a switch stores, which home opens with
// which arguments, the previous role's controllers forgotten, and the failures.

#include "app/core/constants.h"
#include "app/utils/helper/switch_customer_helper.h"
#include "tests/business_flows/business_flows_test_support.h"

#include <nlohmann/json.hpp>

using namespace bx::test;
using namespace business_test;
using namespace feature_test;
using namespace role_test;

namespace {

// Starts each test signed in with the switch flag off and the site settings scripted. The helpers
// read back the traces a switch leaves: the stored flag, the arguments of the opened page, the
// toasts and the number of settings requests.
class SwitchCustomerTest : public RoleTest {
protected:
    void SetUp() override
    {
        RoleTest::SetUp();
        // The flag is static and outlives a test, so it is reset on both sides: here against what
        // ran earlier, in TearDown for what runs next.
        Constants::isSwitchCustomer = false;
        // A successful switch asks for the site settings again, so this reply has to be scripted
        // before any test switches.
        server.reply("POST", "site_settings", FakeReply::json(R"({"status":1,"site_settings":{"web_maintenance":"off"}})"));
        signIn("tok-s");
    }
    void TearDown() override
    {
        Constants::isSwitchCustomer = false;
        RoleTest::TearDown();
    }

    void replySwitch(const char* body, int status = 200)
    {
        server.reply("POST", "switch_to_customer", FakeReply::json(quoted(body), status));
    }
    QVariantMap openedArguments() const { return navigator->currentSettings().argumentMap(); }
    // The optional keeps a flag that was never stored apart from one stored as false.
    std::optional<bool> switchFlag() { return store().getBool(StoreKeys::kIsSwitchCustomer); }
    std::vector<Toast> shown() { return windowToasts(navigator.get()); }

    // The site settings are fetched again after each switch.
    size_t refreshes() const { return server.requestsTo("/api/site_settings").size(); }
};

} // namespace

// Walks through one whole switch from garage to customer: the request, the stored values, the
// controllers of the old role and the opened page.
TEST_F(SwitchCustomerTest, AnOwnerBecomesACustomerAndThePreviousRoleIsForgotten)
{
    storeLoginType("garage");
    showRoute("/garage");
    // The fakes count the calls they get. Each has to be alive while the switch runs, since the
    // counts below show that the helper reached them and removed them once.
    FakeBusinessHome home;
    FakeCustomerHome customerHome;
    FakeLookupLists lists;
    replySwitch("{'status':1,'login_type':'customer','previous_type':'garage','switch_to_customer_btn_display':'true'}");

    EXPECT_TRUE(run(SwitchCustomerHelper::switchToCustomer()));
    ASSERT_EQ(server.requestsTo("/api/switch_to_customer").size(), 1u);
    const ReceivedRequest request = server.requestsTo("/api/switch_to_customer").front();
    // No target is passed, so the request asks for "customer".
    EXPECT_EQ(request.json(), nlohmann::ordered_json({{"login_type", "customer"}}));
    EXPECT_EQ(request.header("Authorization"), "Bearer tok-s");
    EXPECT_EQ(storedLoginType(), QStringLiteral("customer"));
    EXPECT_EQ(switchFlag(), true);
    EXPECT_TRUE(Constants::isSwitchCustomer);
    EXPECT_EQ(refreshes(), 1u);
    EXPECT_EQ(home.resets, 1);
    EXPECT_EQ(home.removals, 1);
    EXPECT_EQ(customerHome.removals, 1);
    EXPECT_EQ(lists.clears, 1);
    EXPECT_EQ(lists.removals, 1);
    EXPECT_EQ(FeatureSlot<BusinessHomeAccess>::get(), nullptr);
    ASSERT_TRUE(waitUntil([&] { return currentRoute() == "/customer"; }));
    // The customer home is the only route left on the stack, so going back cannot lead to the
    // garage page.
    EXPECT_EQ(navigator->routeStack(), QStringList{"/customer"});
    EXPECT_TRUE(openedArguments().isEmpty());
    EXPECT_TRUE(shown().empty());
}

// For a stored customer a non-empty previous_type wins over login_type: "x" with "shop_employee"
// ends as shop_employee. For a salesman login_type wins, and the passed target serves when the
// reply has none. The result is lower-cased, so "GARAGE_EMPLOYEE" opens "/employee". The switch
// flag ends true only where the final type is customer, and initialTab is passed only in the
// garage and shop rows whose reply sets switch_to_customer_btn_display to 'true'.
TEST_F(SwitchCustomerTest, TheTargetRoleDecidesTheHomeAndItsFirstTab)
{
    const struct {
        const char* what;
        const char* stored;
        QString target;
        const char* reply;
        const char* requested;
        const char* storedAfter;
        bool switchFlag;
        const char* route;
        bool initialTab;
    } cases[] = {
        {"back from customer", "customer", {}, "{'status':1,'login_type':'customer','previous_type':'Garage','switch_to_customer_btn_display':'true'}",
         "customer", "garage", false, "/garage", true},
        {"back without the marker", "customer", {}, "{'status':1,'login_type':'x','previous_type':'shop_employee'}", "customer", "shop_employee",
         false, "/shopEmployee", false},
        {"user counts as customer", "user", {}, "{'status':1,'login_type':'customer'}", "customer", "customer", true, "/customer", false},
        {"salesman into a shop", "salesman", "Shop", "{'status':1,'login_type':'shop','previous_type':'salesman','switch_to_customer_btn_display':'true'}",
         "shop", "shop", false, "/shop", true},
        {"salesman, target when no type", "salesmen", "garage", "{'status':'1','previous_type':'salesman'}", "garage", "garage", false, "/garage",
         false},
        {"dealer", "used_vehicle_dealer", {}, "{'status':1,'login_type':'used_vehicle_dealer'}", "customer", "used_vehicle_dealer", false,
         "/usedVehicleDealer", false},
        {"employee", "customer", {}, "{'status':1,'login_type':'GARAGE_EMPLOYEE','previous_type':''}", "customer", "garage_employee", false,
         "/employee", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        storeLoginType(QString::fromLatin1(c.stored));
        // Starting each turn on "/login" keeps the wait below from being met by the page the
        // previous row opened.
        showRoute("/login");
        replySwitch(c.reply);
        server.clearRequests();
        EXPECT_TRUE(run(SwitchCustomerHelper::switchToCustomer(c.target)));
        EXPECT_EQ(server.requestsTo("/api/switch_to_customer").back().json()["login_type"], c.requested);
        EXPECT_EQ(storedLoginType(), QString::fromLatin1(c.storedAfter));
        EXPECT_EQ(switchFlag(), c.switchFlag);
        ASSERT_TRUE(waitUntil([&] { return currentRoute() == QLatin1String(c.route); }));
        EXPECT_EQ(openedArguments(), (c.initialTab ? QVariantMap{{"initialTab", 0}} : QVariantMap{}));
    }
}

// The reply says status 1 but names no type, so a second request fetches it. The answer " Customer
// " is trimmed and lower-cased before it is stored and used to pick the home.
TEST_F(SwitchCustomerTest, AReplyWithoutALoginTypeAsksTheServerForIt)
{
    storeLoginType("shop");
    showRoute("/shop");
    replySwitch("{'status':1}");
    server.reply("POST", "user_login_type", FakeReply::json(R"({"status":1,"login_type":" Customer "})"));
    EXPECT_TRUE(run(SwitchCustomerHelper::switchToCustomer()));
    EXPECT_EQ(server.requestsTo("/api/user_login_type").size(), 1u);
    EXPECT_EQ(storedLoginType(), QStringLiteral("customer"));
    ASSERT_TRUE(waitUntil([&] { return currentRoute() == "/customer"; }));
}

TEST_F(SwitchCustomerTest, FailuresChangeNothing)
{
    storeLoginType("garage");
    // Stored as an explicit false, so the check after each failure can tell an untouched flag from
    // one that was removed or set.
    run(store().setBool(StoreKeys::kIsSwitchCustomer, false));
    showRoute("/garage");
    FakeBusinessHome home;
    // Each script is a function that runs inside its own turn; replies scripted while the table is
    // built would replace one another. The "astronaut" row shows that a role is checked for a home
    // before anything is stored. A null toast marks the failure that is looked for in the log
    // instead.
    const struct {
        const char* what;
        std::function<void()> script;
        const char* toast;
    } cases[] = {
        {"HTTP 500", [&] { replySwitch("{'status':1,'login_type':'customer'}", 500); }, "Failed to switch (500)"},
        {"status 0", [&] { replySwitch("{'status':0}"); }, "Failed to switch"},
        {"status 0 with message", [&] { replySwitch("{'status':0,'message':'Not allowed'}"); }, "Not allowed"},
        {"a role without a home", [&] { replySwitch("{'status':1,'login_type':'astronaut'}"); }, "Failed to switch"},
        {"not JSON", [&] { server.reply("POST", "switch_to_customer", FakeReply::text("oops")); }, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The log line is counted below, so lines of earlier turns have to go first.
        log.clear();
        c.script();
        EXPECT_FALSE(run(SwitchCustomerHelper::switchToCustomer()));
        EXPECT_EQ(storedLoginType(), QStringLiteral("garage"));
        EXPECT_EQ(switchFlag(), false);
        EXPECT_EQ(currentRoute(), QStringLiteral("/garage"));
        EXPECT_EQ(home.removals, 0);
        EXPECT_EQ(refreshes(), 0u);
        const auto toasts = shown();
        if (c.toast)
            EXPECT_EQ(toasts, (std::vector<Toast>{error(c.toast)}));
        else
            EXPECT_EQ(linesWith("Error switching: ").size(), 1);
    }

    // Without a token the switch stops before the network: the request count stays at zero and the
    // user is told to sign in.
    run(store().remove(StoreKeys::kAccessToken));
    server.clearRequests();
    EXPECT_FALSE(run(SwitchCustomerHelper::switchToCustomer()));
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_EQ(shown(), (std::vector<Toast>{error("Authentication required")}));
}
