// LoginTypeHelper and EmployeeHelper: the stored login type, the shared login-type and
// registration-step requests, the step reply reused for two seconds, and the employee's id.

#include "app/utils/helper/employee_helper.h"
#include "app/utils/helper/login_type_helper.h"
#include "platform/state/rx.h"
#include "tests/login_type/role_test_support.h"

#include <nlohmann/json.hpp>

using namespace bx::test;
using namespace role_test;
using namespace std::chrono_literals;

namespace {

// Coroutines started without a caller that waits take their state by pointer: a lambda's
// captures would die with the lambda before the coroutine ends.
QCoro::Task<void> fetchLoginTypeInto(int* done, LoginTypeHelper::LoginTypeCallback callback)
{
    const auto result = co_await LoginTypeHelper::fetchLoginType(QString(), std::move(callback));
    *done = result ? 1 : -1;
}

QCoro::Task<void> fetchStepCounting(int* done, bx::Rx<bool>* loading, LoginTypeHelper::StepCallbacks callbacks)
{
    const auto result = co_await LoginTypeHelper::fetchStep(QString(), loading, std::move(callbacks));
    EXPECT_TRUE(result);
    ++*done;
}

QCoro::Task<void> fetchStepOwnedBy(QObject* owner, bool* ownerGoneSeen, LoginTypeHelper::StepCallbacks callbacks)
{
    try {
        co_await LoginTypeHelper::fetchStep(QString(), nullptr, std::move(callbacks), owner);
    } catch (const bx::OwnerGone&) {
        *ownerGoneSeen = true;
    }
}

class LoginTypeHelperTest : public RoleTest {
protected:
    void SetUp() override
    {
        RoleTest::SetUp();
        LoginTypeHelper::clearStepCache();
    }
    void TearDown() override
    {
        LoginTypeHelper::clearStepCache();
        RoleTest::TearDown();
    }

    void replyStep(const char* step, std::shared_ptr<ReplyGate> gate = {})
    {
        server.reply("POST", "user_registration_step",
                     FakeReply::json(feature_test::quoted(std::string("{'status':1,'registration_step':") + step + "}")).heldBy(std::move(gate)));
    }

    // What the step callbacks saw, in order.
    QStringList calls;
    LoginTypeHelper::StepCallbacks recording(const QString& who)
    {
        return {
            .onDialogShouldClose = [this, who](QWidget*) {
                calls << who + " close";
                return bx::finishedTask();
            },
            .onStepFetched = [this, who](StepCounterEntity, int step) {
                calls << who + " step " + QString::number(step);
                return bx::finishedTask();
            },
            .showCustomDialog = [this, who](QWidget*, int step) {
                calls << who + " show " + QString::number(step);
                return bx::finishedTask();
            },
        };
    }
};

} // namespace

TEST_F(LoginTypeHelperTest, StoredLoginTypeIsReadInLowerCase)
{
    EXPECT_EQ(run(LoginTypeHelper::getLoginType()), std::nullopt);
    EXPECT_FALSE(run(LoginTypeHelper::isCustomer()));
    EXPECT_FALSE(run(LoginTypeHelper::isSalesman()));
    EXPECT_FALSE(run(EmployeeHelper::isEmployeeUser()));

    const struct {
        const char* stored;
        bool customer, salesman, employee;
    } cases[] = {
        {"Customer", true, false, false},
        {"salesman", false, true, false},
        {"salesmen", false, false, false},
        {"GARAGE_EMPLOYEE", false, false, true},
        {"shop_employee", false, false, true},
        {"garage", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        storeLoginType(QString::fromLatin1(c.stored));
        EXPECT_EQ(run(LoginTypeHelper::getLoginType()), QString::fromLatin1(c.stored).toLower());
        EXPECT_EQ(run(LoginTypeHelper::isCustomer()), c.customer);
        EXPECT_EQ(run(LoginTypeHelper::isSalesman()), c.salesman);
        EXPECT_EQ(run(EmployeeHelper::isEmployeeUser()), c.employee);
    }
    run(store().setInt(StoreKeys::kSelectedLoginType, 3));
    EXPECT_EQ(run(LoginTypeHelper::getLoginType()), std::nullopt);
    EXPECT_EQ(linesWith("Error getting login type: ").size(), 1);
    EXPECT_FALSE(run(LoginTypeHelper::isCustomer()));
    EXPECT_EQ(linesWith("Error checking login type: ").size(), 1);
}

TEST_F(LoginTypeHelperTest, EmployeeProfileIdOnlyForEmployees)
{
    const struct {
        const char* type;
        std::function<QCoro::Task<void>(bx::KeyValueStore&)> userId;
        std::optional<QString> expected;
    } cases[] = {
        {"shop_employee", [](bx::KeyValueStore& s) { return s.setInt(StoreKeys::kUserId, 57); }, QStringLiteral("57")},
        {"garage_employee", [](bx::KeyValueStore& s) { return s.setString(StoreKeys::kUserId, QStringLiteral("57")); }, QStringLiteral("57")},
        {"garage_employee", [](bx::KeyValueStore& s) { return s.setInt(StoreKeys::kUserId, 0); }, std::nullopt},
        {"garage_employee", [](bx::KeyValueStore& s) { return s.setString(StoreKeys::kUserId, QStringLiteral("x")); }, std::nullopt},
        {"garage_employee", [](bx::KeyValueStore& s) { return s.remove(StoreKeys::kUserId); }, std::nullopt},
        {"garage", [](bx::KeyValueStore& s) { return s.setInt(StoreKeys::kUserId, 57); }, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        storeLoginType(QString::fromLatin1(c.type));
        run(c.userId(store()));
        EXPECT_EQ(run(EmployeeHelper::getEmployeeProfileId()), c.expected);
    }
}

TEST_F(LoginTypeHelperTest, LoginTypeIsStoredTrimmedInLowerCaseAndSharedPerEndpoint)
{
    signIn("tok-1");
    const auto gate = std::make_shared<ReplyGate>();
    server.reply("POST", "user_login_type",
                 FakeReply::json(R"({"status":1,"login_type":" Garage ","previous_type":"customer"})").heldBy(gate));
    int firstDone = 0, secondDone = 0;
    QString seenBySecond;
    bx::startDetached(fetchLoginTypeInto(&firstDone, {}), "first");
    bx::startDetached(fetchLoginTypeInto(&secondDone,
                                         [seen = &seenBySecond](LoginTypeEntity e) {
                                             *seen = e.loginType.value_or(QString());
                                             return bx::finishedTask();
                                         }),
                      "second");
    ASSERT_TRUE(server.waitForRequests(1));
    gate->open();
    ASSERT_TRUE(waitUntil([&] { return firstDone && secondDone; }));
    EXPECT_EQ(firstDone, 1);
    EXPECT_EQ(secondDone, 1);
    EXPECT_EQ(seenBySecond, QStringLiteral(" Garage "));
    EXPECT_EQ(server.requestsTo("/api/user_login_type").size(), 1u);
    EXPECT_EQ(server.lastRequest().json(), nlohmann::ordered_json::object());
    EXPECT_EQ(server.lastRequest().header("Authorization"), "Bearer tok-1");
    EXPECT_EQ(storedLoginType(), QStringLiteral("garage"));
    EXPECT_EQ(linesWith("Collapsing duplicate concurrent call to fetchLoginType for endpoint: user_login_type").size(), 1);

    // Another endpoint is a request of its own, and is not shared with the first.
    server.reply("POST", "other_login_type", FakeReply::json(R"({"login_type":"SHOP"})"));
    EXPECT_TRUE(run(LoginTypeHelper::fetchLoginType("other_login_type")));
    EXPECT_EQ(storedLoginType(), QStringLiteral("shop"));
}

TEST_F(LoginTypeHelperTest, CustomerDoesNotReplaceTheTypeOnABusinessHome)
{
    storeLoginType("garage");
    showRoute("/garage");
    server.reply("POST", "user_login_type", FakeReply::json(R"({"status":1,"login_type":"customer"})"));
    QString received;
    const auto result = run(LoginTypeHelper::fetchLoginType(QString(), [&](LoginTypeEntity e) {
        received = *e.loginType;
        return bx::finishedTask();
    }));
    ASSERT_TRUE(result);
    EXPECT_EQ(received, QStringLiteral("customer"));
    EXPECT_EQ(storedLoginType(), QStringLiteral("garage"));

    showRoute("/customerlist");
    run(LoginTypeHelper::fetchLoginType());
    EXPECT_EQ(storedLoginType(), QStringLiteral("customer"));
}

TEST_F(LoginTypeHelperTest, FailedLoginTypeRequestsStoreNothing)
{
    storeLoginType("garage");
    const struct {
        const char* what;
        FakeReply reply;
        bool logged;
    } cases[] = {
        {"HTTP 500", FakeReply::json(R"({"login_type":"shop"})", 500), false},
        {"not JSON", FakeReply::text("down"), true},
        {"empty type", FakeReply::json(R"({"login_type":""})"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        server.reply("POST", "user_login_type", c.reply);
        const auto result = run(LoginTypeHelper::fetchLoginType());
        EXPECT_EQ(result.has_value(), std::string(c.what) == "empty type");
        EXPECT_EQ(storedLoginType(), QStringLiteral("garage"));
        EXPECT_EQ(linesWith("Error fetching Login Type: ").size(), c.logged ? 1 : 0);
    }

    bx::Rx<bool> loading{false};
    bx::Rx<std::optional<LoginTypeEntity>> target;
    server.reply("POST", "user_login_type", FakeReply::json(R"({"login_type":"x"})", 404));
    run(LoginTypeHelper::fetchAndUpdateLoginType(nullptr, &loading, &target));
    EXPECT_FALSE(target.peek());
    EXPECT_FALSE(loading.peek());
    server.reply("POST", "user_login_type", FakeReply::json(R"({"login_type":"Shop"})"));
    run(LoginTypeHelper::fetchAndUpdateLoginType(nullptr, &loading, &target));
    ASSERT_TRUE(target.peek());
    EXPECT_EQ(target.peek()->loginType, QStringLiteral("Shop"));
}

TEST_F(LoginTypeHelperTest, TwoStepCallsShareOneRequestAndTheReplyIsReusedForTwoSeconds)
{
    const auto gate = std::make_shared<ReplyGate>();
    replyStep("'4'", gate);
    bx::Rx<bool> loading{false};
    int done = 0;
    bx::startDetached(fetchStepCounting(&done, &loading, recording("first")), "first step");
    EXPECT_TRUE(loading.peek());
    bx::startDetached(fetchStepCounting(&done, nullptr, recording("second")), "second step");
    ASSERT_TRUE(server.waitForRequests(1));
    gate->open();
    ASSERT_TRUE(waitUntil([&] { return done == 2; }));
    EXPECT_EQ(server.requestsTo("/api/user_registration_step").size(), 1u);
    EXPECT_EQ(calls, (QStringList{"first step 4", "second step 4"})) << "no navigator: no dialog callbacks";
    EXPECT_FALSE(loading.peek());
    EXPECT_EQ(store().getInt(StoreKeys::kRegistrationStep), 4);
    EXPECT_EQ(linesWith("🔵 [StepCounter] fetch already in progress, sharing in-flight request").size(), 1);

    calls.clear();
    clock.clock.advance(1500);
    const auto cached = run(LoginTypeHelper::fetchStep(QString(), &loading, recording("cached")));
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->registrationStep, QStringLiteral("4"));
    EXPECT_EQ(server.requestsTo("/api/user_registration_step").size(), 1u);
    EXPECT_EQ(calls, (QStringList{"cached step 4"}));

    clock.clock.advance(1000); // 2.5 s after the reply
    replyStep("'2'");
    const auto fresh = run(LoginTypeHelper::fetchStep());
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->registrationStep, QStringLiteral("2"));
    EXPECT_EQ(server.requestsTo("/api/user_registration_step").size(), 2u);
}

TEST_F(LoginTypeHelperTest, AReplyThatOutlivesItsOwnerRunsNoneOfItsCallbacks)
{
    showRoute("/garage");
    const auto gate = std::make_shared<ReplyGate>();
    replyStep("'4'", gate);
    auto* owner = new QObject;
    bool ownerGoneSeen = false;
    bx::startDetached(fetchStepOwnedBy(owner, &ownerGoneSeen, recording("gone")), "owned step");
    ASSERT_TRUE(server.waitForRequests(1));
    delete owner;
    gate->open();
    ASSERT_TRUE(waitUntil([&] { return ownerGoneSeen; }));
    EXPECT_TRUE(calls.isEmpty()) << calls.join(", ").toStdString();
    EXPECT_EQ(store().getInt(StoreKeys::kRegistrationStep), 4) << "the step is still stored for the next screen";
}

TEST_F(LoginTypeHelperTest, TheStepDecidesBetweenClosingAndShowingThePrompt)
{
    showRoute("/garage");
    const struct {
        const char* step;
        QStringList calls;
    } cases[] = {
        {"'4'", {"c step 4", "c close"}},
        {"5", {"c step 5", "c close"}}, // a number reads as its text form
        {"'3'", {"c step 3", "c show 3"}},
        {"''", {"c step 0", "c show 0"}},
        {"'abc'", {"c step 0", "c show 0"}},
        {"null", {"c step 0", "c show 0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        LoginTypeHelper::clearStepCache();
        calls.clear();
        replyStep(c.step);
        run(LoginTypeHelper::fetchStep(QString(), nullptr, recording("c")));
        EXPECT_EQ(calls, c.calls);
    }
}

TEST_F(LoginTypeHelperTest, AFailedStepRequestReturnsNothingAndKeepsTheCache)
{
    bx::Rx<bool> loading{false};
    server.reply("POST", "user_registration_step", FakeReply::json(R"({"registration_step":"2"})", 500));
    EXPECT_FALSE(run(LoginTypeHelper::fetchStep(QString(), &loading, recording("x"))));
    EXPECT_FALSE(loading.peek());
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_FALSE(store().containsKey(StoreKeys::kRegistrationStep));

    server.reply("POST", "user_registration_step", FakeReply::json(R"({"status":"1","registration_step":"4"})"));
    EXPECT_FALSE(run(LoginTypeHelper::fetchStep()));
    EXPECT_EQ(linesWith("Error fetching Step Counter: ").size(), 1);

    bx::Rx<std::optional<StepCounterEntity>> target;
    replyStep("'4'");
    run(LoginTypeHelper::fetchAndUpdateStep(nullptr, &loading, {}, &target));
    ASSERT_TRUE(target.peek());
    EXPECT_EQ(target.peek()->registrationStep, QStringLiteral("4"));
}
