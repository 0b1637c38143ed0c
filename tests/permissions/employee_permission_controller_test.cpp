// EmployeePermissionController through the fake server: who is asked for rights, how the
// reply becomes rights, what fails closed, and the denial toast.

#include "app/controllers/employee_permission_controller.h"
#include "platform/state/registry.h"
#include "tests/notifications/feature_test_support.h"
#include "tests/permissions/permissions_test_support.h"
#include "tests/support/api_test_fixture.h"
#include "tests/support/run_task.h"

#include <nlohmann/json.hpp>

using namespace bx::test;
using namespace feature_test;
using namespace permissions_test;
using namespace std::chrono_literals;

namespace {

class EmployeePermissionTest : public ApiTest {
protected:
    void SetUp() override
    {
        ApiTest::SetUp();
        bx::Registry::instance().reset();
    }
    void TearDown() override
    {
        bx::Registry::instance().reset();
        flushDeletes();
        ApiTest::TearDown();
    }

    void storeLoginType(const QString& type) { run(store().setString(StoreKeys::kSelectedLoginType, type)); }

    // A registered controller whose rights request (if any) has been answered.
    EmployeePermissionController* registered()
    {
        auto* rights = bx::put(new EmployeePermissionController);
        EXPECT_TRUE(waitUntil([&] { return !rights->isLoadingPermissions.peek(); }));
        return rights;
    }

    EmployeePermissionController* grantedEmployee(const char* type = "garage_employee")
    {
        storeLoginType(QString::fromLatin1(type));
        server.reply("POST", "check_permission", FakeReply::json(fixtureText("check_permission.json")));
        auto* rights = bx::put(new EmployeePermissionController);
        EXPECT_TRUE(server.waitForRequests(1));
        EXPECT_TRUE(waitUntil([&] { return !rights->isLoadingPermissions.peek(); }));
        return rights;
    }

    static std::vector<bool> namedChecks(const EmployeePermissionController& c)
    {
        return {c.checkAddCustomerPermission(nullptr), c.checkEditCustomerPermission(nullptr), c.checkAddVehiclePermission(nullptr),
                c.checkEditVehiclePermission(nullptr), c.checkAddJobCardPermission(nullptr), c.checkEditJobCardPermission(nullptr),
                c.checkCallToCustomerPermission(nullptr), c.checkWhatsAppToCustomerPermission(nullptr),
                c.checkSharePdfToCustomerPermission(nullptr), c.checkChangeAssignEmployeePermission(nullptr),
                c.checkViewHistoryPermission(nullptr), c.checkPdfViewPermission(nullptr), c.checkJobCardPdfViewPermission(nullptr),
                c.checkActivityPermission(nullptr), c.checkEmailPermission(nullptr), c.checkChangeStatusPermission(nullptr),
                c.checkAddProductServicePermission(nullptr), c.checkEditProductServicePermission(nullptr)};
    }

    ToastRecorder toasts;
};

Toast denied(const char* action)
{
    return Toast{Toast::Kind::Error, QStringLiteral("Permission Denied: You do not have permission to ") + QString::fromUtf8(action) +
                                         QStringLiteral(". Please contact your administrator.")};
}

} // namespace

TEST_F(EmployeePermissionTest, OtherLoginTypesHoldEveryRightWithoutARequest)
{
    for (const char* type : {"garage", "shop", "customer", "salesman", "used_vehicle_dealer", "GARAGE", ""}) {
        SCOPED_TRACE(type);
        if (*type)
            storeLoginType(QString::fromLatin1(type));
        else
            run(store().remove(StoreKeys::kSelectedLoginType));
        auto* rights = registered();
        QCoreApplication::processEvents();
        EXPECT_EQ(server.requestCount(), 0u);
        EXPECT_FALSE(rights->isRestrictedEmployee.peek());
        EXPECT_EQ(namedChecks(*rights), std::vector<bool>(18, true));
        for (const QString& name : EmployeePermissionController::rightNames())
            EXPECT_TRUE(rights->permission(name)) << name.toStdString();
        for (const char* name : {"VIEW CUSTOMER", "branch list", "ADD SERVICE", "NO SUCH RIGHT"})
            EXPECT_TRUE(rights->hasPermissionName(QString::fromLatin1(name))) << name;
        bx::Registry::instance().reset();
        flushDeletes();
    }
    EXPECT_TRUE(toasts.toasts.empty());
}

TEST_F(EmployeePermissionTest, AnEmployeeHoldsExactlyTheGrantedSubPermissions)
{
    signIn("tok-emp");
    auto* rights = grantedEmployee();
    const ReceivedRequest request = server.lastRequest();
    EXPECT_EQ(request.path, "/api/check_permission");
    EXPECT_EQ(request.json(), nlohmann::ordered_json::object());
    EXPECT_EQ(request.header("Authorization"), "Bearer tok-emp");
    EXPECT_TRUE(rights->isRestrictedEmployee.peek());

    const struct {
        const char* name;
        bool granted;
    } cases[] = {
        {"VIEW CUSTOMER", true},   // " view customer " granted
        {" view customer", true},  // asked in any case, trimmed
        {"ADD CUSTOMER", false},   // check_sub_permission false
        {"EDIT CUSTOMER", false},  // check_sub_permission absent, group granted
        {"EMAIL", true},           // granted as "GMAIL"
        {"GMAIL", true},
        {"ADD VEHICLE", true},     // granted as "ADD VEHICLES"
        {"ADD VEHICLES", true},
        {"VIEW VEHICLE", false},
        {"ADD SERVICE", false},    // answered by ADD PRODUCT
        {"NOT A RIGHT", false},    // unknown names are denied to an employee
        {"ADD TRANSACTION", true}, // the entry list's own actions
        {"edit transaction", true},
        {"BRANCH LIST", true},     // no branch or profile known: main branch
    };
    for (const auto& c : cases)
        EXPECT_EQ(rights->hasPermissionName(QString::fromLatin1(c.name)), c.granted) << c.name;
    EXPECT_TRUE(rights->permission("EMAIL"));
    EXPECT_FALSE(rights->permission("DUE PAYMENT"));
    EXPECT_EQ(namedChecks(*rights), (std::vector<bool>{false, false, true, false, false, false, false, false, false, false, false,
                                                        false, false, false, true, false, false, false}));
    EXPECT_EQ(toasts.toasts.size(), 16u) << "one denial toast per refused check";
    EXPECT_EQ(toasts.toasts.front(), denied("add customers"));
}

TEST_F(EmployeePermissionTest, ProductAndServiceNamesShareTheirRights)
{
    storeLoginType("shop_employee");
    server.reply("POST", "check_permission",
                 FakeReply::json(quoted("{'status':1,'permission':[{'permission_type':["
                                        "{'name':'add product service','check_sub_permission':true},"
                                        "{'name':'EDIT SERVICE','check_sub_permission':true},"
                                        "{'name':'estimate sales order','check_sub_permission':true}]}]}")));
    auto* rights = registered();
    EXPECT_TRUE(rights->hasPermissionName("ADD SERVICE"));
    EXPECT_TRUE(rights->hasPermissionName("ADD PRODUCT"));
    EXPECT_TRUE(rights->checkAddProductServicePermission(nullptr));
    EXPECT_FALSE(rights->hasPermissionName("EDIT SERVICE")) << "granting a question name sets no right";
    EXPECT_FALSE(rights->hasPermissionName("EDIT PRODUCT"));
    EXPECT_TRUE(rights->hasPermissionName("ESTIMATE / SALES ORDER"));
}

TEST_F(EmployeePermissionTest, AnyFailedRightsRequestLeavesEveryRightFalse)
{
    storeLoginType("garage_employee");
    const struct {
        const char* what;
        FakeReply reply;
    } cases[] = {
        {"HTTP 500", FakeReply::json(fixtureText("check_permission.json"), 500)},
        {"status 0", FakeReply::json(R"({"status":0,"message":"no","permission":[]})")},
        {"flag as number", FakeReply::json(R"({"status":1,"permission":[{"permission_type":[{"name":"VIEW CUSTOMER","check_sub_permission":1}]}]})")},
        {"not JSON", FakeReply::text("oops")},
        {"status 1 without permission", FakeReply::json(R"({"status":1})")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        server.reply("POST", "check_permission", c.reply);
        auto* rights = registered();
        for (const QString& name : EmployeePermissionController::rightNames())
            EXPECT_FALSE(rights->permission(name)) << name.toStdString();
        EXPECT_FALSE(rights->hasPermissionName("VIEW CUSTOMER"));
        EXPECT_FALSE(rights->hasPermissionName("UNKNOWN"));
        bx::Registry::instance().reset();
        flushDeletes();
    }
    connectivity.setKinds({bx::ConnectionKind::None});
    auto* offline = registered();
    EXPECT_FALSE(offline->hasPermissionName("VIEW CUSTOMER"));
    EXPECT_TRUE(toasts.toasts.empty()) << "a failed load shows nothing by itself";
}

TEST_F(EmployeePermissionTest, WhileRightsLoadAnEmployeeIsDeniedEverything)
{
    storeLoginType("garage_employee");
    const auto gate = std::make_shared<ReplyGate>();
    server.reply("POST", "check_permission", FakeReply::json(fixtureText("check_permission.json")).heldBy(gate));
    auto* rights = bx::put(new EmployeePermissionController);
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_TRUE(rights->isLoadingPermissions.peek());
    EXPECT_FALSE(rights->hasPermissionName("VIEW CUSTOMER"));
    EXPECT_FALSE(rights->hasPermissionName("ADD TRANSACTION") && rights->hasPermissionName("UNKNOWN"));
    EXPECT_FALSE(rights->checkEmailPermission(nullptr));
    EXPECT_EQ(toasts.toasts, (std::vector<Toast>{denied("send email")}));
    gate->open();
    ASSERT_TRUE(waitUntil([&] { return !rights->isLoadingPermissions.peek(); }));
    EXPECT_TRUE(rights->hasPermissionName("VIEW CUSTOMER"));
    EXPECT_EQ(server.requestCount(), 1u);

    // Before the login type is read nothing is granted, owners included.
    EmployeePermissionController fresh;
    EXPECT_FALSE(fresh.hasPermissionName("VIEW CUSTOMER"));
    EXPECT_FALSE(fresh.checkAddCustomerPermission(nullptr));
}

TEST_F(EmployeePermissionTest, BranchListOnlyOnTheMainBranch)
{
    auto* rights = grantedEmployee();
    ASSERT_TRUE(rights->hasPermissionName("BRANCH LIST"));
    {
        FakeBranchHolder holder;
        holder.active.set(branch(4, "sub branch"));
        EXPECT_FALSE(rights->hasPermissionName("branch list"));
        holder.active.set(branch(1, "headquarter"));
        EXPECT_TRUE(rights->hasPermissionName("BRANCH LIST"));
    }
    {
        FakeProfileHolder profile;
        profile.data = {GetAllProfileProfileBussinessProfileData{}};
        EXPECT_TRUE(rights->hasPermissionName("BRANCH LIST"));
        profile.data.first().mainBranchId = bx::json::AnyValue(nlohmann::ordered_json(9));
        EXPECT_FALSE(rights->hasPermissionName("BRANCH LIST")) << "the business is itself a branch";
    }
    EXPECT_TRUE(rights->hasPermissionName("BRANCH LIST"));
}

TEST_F(EmployeePermissionTest, DenialToastNamesTheAskedWords)
{
    auto* rights = grantedEmployee("shop_employee");
    EXPECT_FALSE(rights->checkPermissionByName(nullptr, "DUE PAYMENT"));
    EXPECT_TRUE(rights->checkPermissionByName(nullptr, "VIEW CUSTOMER"));
    EXPECT_FALSE(rights->checkPermission(nullptr, false, "open this"));
    EXPECT_TRUE(rights->checkPermission(nullptr, true, "open that"));
    EXPECT_EQ(toasts.toasts, (std::vector<Toast>{denied("due payment"), denied("open this")}));
}

TEST_F(EmployeePermissionTest, CallersWithoutAnInstanceAreRestrictedOnlyForEmployees)
{
    storeLoginType("garage");
    EXPECT_TRUE(EmployeePermissionController::registeredAllows("VIEW CUSTOMER"));
    storeLoginType("Shop_Employee");
    EXPECT_FALSE(EmployeePermissionController::registeredAllows("VIEW CUSTOMER"));
    auto* rights = grantedEmployee();
    EXPECT_TRUE(EmployeePermissionController::registeredAllows("VIEW CUSTOMER"));
    EXPECT_FALSE(EmployeePermissionController::registeredAllows("ADD CUSTOMER"));
    EXPECT_EQ(EmployeePermissionController::to(), rights);
}

TEST_F(EmployeePermissionTest, ScreensFollowARightWhenTheReplyArrives)
{
    storeLoginType("garage_employee");
    const auto gate = std::make_shared<ReplyGate>();
    server.reply("POST", "check_permission", FakeReply::json(fixtureText("check_permission.json")).heldBy(gate));
    auto* rights = bx::put(new EmployeePermissionController);
    int notified = 0;
    auto listener = rights->permissionRx("VIEW CUSTOMER")->listen([&] { ++notified; });
    gate->open();
    ASSERT_TRUE(waitUntil([&] { return !rights->isLoadingPermissions.peek(); }));
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(rights->permissionRx("NO SUCH"), nullptr);
    listener->active = false;
}
