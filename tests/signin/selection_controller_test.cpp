// The business kind selection against the fake server: the lists it loads, the check before
// submitting, the request's keys, the role it derives and stores, and a refused save.

#include "app/screens/register/selection/controller/selection_controller.h"
#include "app/core/constants.h"
#include "app/widget/controller/custom_list_controller.h"
#include "tests/signin/signin_test_support.h"

using namespace signin_test;
using namespace bx::test;
using feature_test::error;
using nlohmann::ordered_json;

namespace {

// The three kinds take the three ways a role can end. "Garage Owner" gives a role by its name,
// "Laundry" gives none, so the reply to the save decides, and "Partner" ends in a role that no
// page belongs to. The tests choose them by id as "1", "5" and "9".
const char* kCategories = R"({"status":1,"data":[{"id":1,"name":"Garage Owner"},{"id":5,"name":"Laundry"},{"id":9,"name":"Partner"}]})";

class SelectionTest : public SignInTest {
protected:
    // The replies are registered before the controller exists, because it asks for the categories
    // and the registration step by itself, without a call from the test.
    void SetUp() override
    {
        SignInTest::SetUp();
        server.reply("POST", "categorylist", FakeReply::json(kCategories));
        server.reply("POST", "user_registration_step", FakeReply::json(R"({"status":1,"registration_step":"2"})"));
        server.reply("POST", "sub_categorylist", FakeReply::json(R"({"status":1,"data":[{"id":11,"name":"Car Garage"}]})"));
        server.reply("POST", "register_servicelist", FakeReply::json(R"({"status":1,"data":[{"id":7,"name":"Oil"},{"id":3,"name":"Wash"}]})"));
        controller = bx::put(new SelectionController);
        ASSERT_TRUE(waitUntil([this] { return controller->customListController->businessCategoryList.peek().size() == 3; }));
        // The registration step must have been asked for before a test starts, or this start-up
        // request could turn up later as lastRequest() or in a request count.
        ASSERT_TRUE(waitUntil([this] { return server.requestsTo("/api/user_registration_step").size() == 1; }));
    }

    // The list loads share one loading flag; wait for the sub-category reply itself.
    void choose(const char* key)
    {
        // Counted before the choice, so that a sub-category request from an earlier choice cannot
        // satisfy the wait below.
        const size_t before = server.requestsTo("/api/sub_categorylist").size();
        controller->onRoleSelected(QString::fromLatin1(key));
        CustomListController* lists = controller->customListController;
        // Both conditions are needed: the flag is also down before the request goes out, and a
        // request that has arrived does not yet mean that its reply is in the list.
        ASSERT_TRUE(waitUntil([&] { return server.requestsTo("/api/sub_categorylist").size() > before && !lists->isBusinessSubCategoryLoading.peek(); }));
    }

    // Handed to bx::put in SetUp; the fixture keeps this plain pointer and does not delete it.
    SelectionController* controller = nullptr;
};

} // namespace

// The check works from the top down. With a category chosen it flags the missing sub-category and
// leaves the service flag alone; with a sub-category chosen it flags the missing service. Making
// the choice takes the flag down at once, without another check.
TEST_F(SelectionTest, TheCheckAsksForASubCategoryThenForAService)
{
    EXPECT_FALSE(controller->validateSelection());
    choose("1");
    // The list requests send ids as numbers, while the save sends the same ids as strings.
    EXPECT_EQ(server.lastRequest().json(), (ordered_json{{"category_id", 1}}));
    ASSERT_EQ(controller->customListController->businessSubCategoryList.peek().size(), 1);
    EXPECT_FALSE(controller->validateSelection());
    EXPECT_TRUE(controller->subCategoryError.peek());
    EXPECT_FALSE(controller->serviceError.peek());

    controller->selectSubCategory(11);
    EXPECT_FALSE(controller->subCategoryError.peek());
    ASSERT_TRUE(waitUntil([this] { return controller->customListController->businessServiceList.peek().size() == 2; }));
    EXPECT_EQ(server.lastRequest().json(), (ordered_json{{"sub_category_id", 11}}));
    // Two services are loaded and none is chosen, so the check still refuses.
    EXPECT_FALSE(controller->validateSelection());
    EXPECT_TRUE(controller->serviceError.peek());
    controller->toggleService(7);
    EXPECT_FALSE(controller->serviceError.peek());
    EXPECT_TRUE(controller->validateSelection());

    // Choosing the same kind again changes nothing and loads nothing.
    const size_t sent = server.requests().size();
    // A reload would drop service 7 from the choice and add a request; the next two lines exclude
    // both.
    controller->selectSubCategory(11);
    EXPECT_EQ(controller->chosenServiceIds.peek(), (QList<qint64>{7}));
    EXPECT_EQ(server.requests().size(), sent);
}

// Service 7 is chosen before 3 and the request says "7,3", so the ids are not sorted by number.
// ordered_json compares the order of the keys too, which makes the body's layout part of the
// expectation.
TEST_F(SelectionTest, ServicesGoInTheOrderChosenAndTheRoleComesFromTheCategoryName)
{
    choose("1");
    controller->selectSubCategory(11);
    ASSERT_TRUE(waitUntil([this] { return controller->customListController->businessServiceList.peek().size() == 2; }));
    controller->toggleService(7);
    controller->toggleService(3);
    // The reply's role differs from the category's on purpose: "garage" in the store and "/garage"
    // as the route show that the name "Garage Owner" wins over "customer".
    server.reply("POST", "step3", FakeReply::json(R"({"status":1,"message":"Saved","login_type":"customer"})"));
    run(controller->submit());
    const ordered_json body = server.lastRequest().json();
    EXPECT_EQ(body, (ordered_json{{"category_id", "1"}, {"sub_category_id", "11"}, {"currency", "₹"}, {"service_id", "7,3"}}));
    EXPECT_EQ(store().getInt(StoreKeys::kSelectedCategoryId), 1);
    EXPECT_EQ(store().getInt(StoreKeys::kSelectedSubCategoryId), 11);
    EXPECT_EQ(store().getString(StoreKeys::kSelectedLoginType), "garage");
    EXPECT_EQ(navigation.steps, (std::vector<NavigationStep>{{"offAll", "/garage"}}));
}

TEST_F(SelectionTest, NoSubCategoryMeansNoKeyAndTheStoredOneGoes)
{
    // A sub-category left from an earlier choice, which the save has to remove, since a kind
    // without sub-categories would otherwise keep the stale 4.
    run(store().setInt(StoreKeys::kSelectedSubCategoryId, 4));
    server.reply("POST", "sub_categorylist", FakeReply::json(R"({"status":1,"data":[]})"));
    choose("5");
    // With an empty sub-category list there is nothing to ask for, so the category alone passes
    // the check.
    EXPECT_TRUE(controller->validateSelection());
    server.reply("POST", "step3", FakeReply::json(R"({"status":1,"login_type":" Shop "})"));
    run(controller->submit());
    const ordered_json body = server.lastRequest().json();
    EXPECT_EQ(keysOf(body), (std::vector<std::string>{"category_id", "currency"}));
    EXPECT_FALSE(store().containsKey(StoreKeys::kSelectedSubCategoryId));
    // "Laundry" holds none of the words: the reply's role, trimmed and in lower case.
    EXPECT_EQ(store().getString(StoreKeys::kSelectedLoginType), "shop");
    EXPECT_EQ(navigation.steps, (std::vector<NavigationStep>{{"offAll", "/shop"}}));
}

TEST_F(SelectionTest, ARefusedSaveStaysWithAToastAndStoresNothing)
{
    server.reply("POST", "sub_categorylist", FakeReply::json(R"({"status":1,"data":[]})"));
    choose("5");
    // One refusal brings a message and one does not. The toasts are emptied in each round, so the
    // comparison after the loop sees the second reply's toast, the fixed text used when the server
    // gives no reason.
    for (const char* reply : {R"({"status":0,"message":"Category closed"})", R"({"status":0})"}) {
        toasts.toasts.clear();
        server.reply("POST", "step3", FakeReply::json(reply));
        run(controller->submit());
        // The flag has to come down after a refusal as well, or the page would stay in its
        // submitting state.
        EXPECT_FALSE(controller->isSubmitting.peek());
    }
    EXPECT_EQ(toasts.toasts, (std::vector{error("Failed to save category.")}));
    EXPECT_FALSE(store().containsKey(StoreKeys::kSelectedCategoryId));
    EXPECT_FALSE(store().containsKey(StoreKeys::kSelectedLoginType));
    EXPECT_TRUE(navigation.steps.empty());
    // The choice survives the refusal, so the user can submit again without choosing anew.
    EXPECT_EQ(controller->chosenRole.peek(), "5");

    // A failing HTTP status takes another path than status 0 in the body: it leaves one line with
    // the code and again no navigation.
    server.reply("POST", "step3", FakeReply::json("{}", 500));
    run(controller->submit());
    EXPECT_EQ(linesWith("Failed: Status Code 500").size(), 1u);
    EXPECT_TRUE(navigation.steps.empty());
}

TEST_F(SelectionTest, AnUnknownRoleStoresItButStays)
{
    server.reply("POST", "sub_categorylist", FakeReply::json(R"({"status":1,"data":[]})"));
    choose("9");
    server.reply("POST", "step3", FakeReply::json(R"({"status":1,"login_type":"partner"})"));
    run(controller->submit());
    EXPECT_EQ(store().getString(StoreKeys::kSelectedLoginType), "partner");
    // The role is stored before its route is looked for, so a role without a route leaves the
    // stored value and one line, but no navigation step.
    EXPECT_TRUE(navigation.steps.empty());
    EXPECT_EQ(linesWith("No navigation defined for loginType 'partner'").size(), 1u);
}

TEST(SelectionRoles, TheCategoryNameDecidesFirst)
{
    // Rows that share a word fix the precedence: "Garage Employee" must not end as "garage", nor
    // "Shop Employee" as "shop". " SHOP " needs trimming and lower case, and the empty role of
    // "Laundry" is what lets submit() turn to the reply.
    const struct {
        const char* name;
        const char* role;
    } cases[] = {
        {"Garage Owner", "garage"},         {"Garage Employee", "garage_employee"}, {"Shop Employee", "shop_employee"},
        {"Used Car Dealer", "used_vehicle_dealer"}, {"Vehicle Dealer", "used_vehicle_dealer"}, {"Salesmen", "salesman"},
        {" SHOP ", "shop"},                 {"Customer", "customer"},             {"Laundry", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SelectionController::roleFromCategoryName(QString::fromUtf8(c.name)), QString::fromLatin1(c.role)) << c.name;
}
