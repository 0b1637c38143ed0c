// Buying the chosen AMC plan before a save: the customer made from the form when none is
// known, the price with its paise, the new subscription and the services it covers; and the
// sale itself with the ids its reply may carry.

#include "tests/job_sheet/job_sheet_test_support.h"

#include "app/widget/screen/amc/controllers/amc_revenue_report_controller.h"

using namespace job_sheet_test;
using bx::test::FakeReply;
using feature_test::error;

namespace {

// The offer price and the price differ on purpose: the purchase test expects 899.99 as the amount
// paid, so a sale that took 950 would fail there. The one covered service, id 1 with a quantity of
// 2, matches the first line withPlan() puts on the card and leaves service 2 uncovered.
AmcListPlans silverPlan()
{
    AmcListPlans plan;
    plan.id = 1;
    plan.name = QStringLiteral("Silver Care");
    plan.offerPriceInr = QStringLiteral("899.99");
    plan.priceInr = QStringLiteral("950");
    plan.services = QList{AmcListPlansServices{.serviceId = 1, .serviceName = QStringLiteral("General Service"), .quantity = 2}};
    return plan;
}

// Fixture for the purchase step alone and for whole saves. SetUp() answers just the two lists
// reloaded after a sale; a test that expects purchase_amc or customer_add_update to succeed adds
// those replies itself.
class AmcPurchaseTest : public JobSheetTest {
protected:
    void SetUp() override
    {
        JobSheetTest::SetUp();
        // Both lists come back empty, so a subscription found on the picker after a sale was built
        // from the plan and the purchase reply, not read from the server.
        server.reply("POST", "amc_subscription_list", FakeReply::json(R"({"status":1,"amc_list":[]})"));
        server.reply("POST", "amc_plan_list", FakeReply::json(R"({"status":1,"plans":[]})"));
    }

    // Runs the step to its end without the rest of a save. True means the save may go on, which
    // includes the case of nothing to buy.
    bool ensure(GenericJobsheetController* c, bool draft = false)
    {
        return bx::test::run(GenericJobsheetTestAccess(*c).ensureAmcPlanPurchased(draft));
    }

    // An engine with the plan chosen and no customer known.
    GenericJobsheetController* withPlan(const char* mobile)
    {
        GenericJobsheetController* c = engine();
        auto& picker = *c->serviceSelectionController;
        // With the id at 0 the purchase has to take its customer from the form fields filled
        // below.
        picker.customerId = 0;
        picker.selectedServices.set({service(1, 1200), service(2, 600)});
        picker.selectedAmcPlan.set(silverPlan());
        c->mobile().setText(QString::fromLatin1(mobile));
        // The blanks around the name are there to be trimmed: the request is expected to carry
        // "Asha Patel".
        c->ownerName().setText(QStringLiteral(" Asha Patel "));
        return c;
    }
};

} // namespace

TEST_F(AmcPurchaseTest, NoPlanChosenBuysNothing)
{
    GenericJobsheetController* c = engine();
    EXPECT_TRUE(ensure(c));
    // No plan is a success, and not even a list is fetched for it.
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(AmcPurchaseTest, ACustomerTypedInTheFormIsCreatedAndBuysThePlanWithItsPaise)
{
    // Id 44 has to travel from this reply into the customer_id of the purchase and of the list
    // reload that follows.
    server.reply("POST", "customer_add_update", FakeReply::json(R"({"status":1,"customer":{"user_id":44}})"));
    server.reply("POST", "purchase_amc", FakeReply::json(R"({"status":1,"message":"Done","amc_subscription_id":31})"));
    // The blank inside the number is dropped before the length counts, leaving the ten digits
    // 9876543210.
    GenericJobsheetController* c = withPlan("98765 43210");
    auto& picker = *c->serviceSelectionController;

    ASSERT_TRUE(ensure(c));
    // ordered_json compares the order of the keys as well as their values, so moving a field in
    // the request fails here too.
    EXPECT_EQ(lastBody("customer_add_update"),
              (ordered_json{{"name", "Asha Patel"}, {"countryCode", "+91"}, {"country_code", "+91"}, {"business_countrycode", "+91"},
                            {"mobile_number", "9876543210"}, {"business_phoneno", "9876543210"}}));
    // The amount goes as a number with its paise; rounding the text 899.99 to 900 would break
    // this.
    EXPECT_EQ(lastBody("purchase_amc"),
              (ordered_json{{"amc_plan_id", 1}, {"customer_id", 44}, {"payment_method", "Cash"}, {"paid_amount", 899.99}}));
    EXPECT_EQ(lastBody("amc_subscription_list")["customer_id"], "44");

    EXPECT_EQ(c->selectedAmcSubscriptionId.peek(), 31);
    EXPECT_EQ(picker.purchasedAmcSubscriptionId.peek(), 31);
    const auto bought = picker.selectedAmcSubscription.peek();
    ASSERT_TRUE(bought.has_value());
    EXPECT_EQ(bought->id, 31);
    // The purchase reply holds no invoice number, and the subscription then shows Active in that
    // field.
    EXPECT_EQ(bought->invoiceNumber, QStringLiteral("Active"));
    EXPECT_EQ(bought->planName, QStringLiteral("Silver Care"));
    // The dates are compared to the millisecond, which works because the expected values are read
    // from the same bx::Clock and no step of this test advances it.
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(bx::Clock::instance().nowMs());
    EXPECT_EQ(bought->startDate, now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")));
    // The end is 365 days on, not the same date next year: a plan bought on 1 June 2027 would end
    // on 31 May 2028, as a 29 February lies between.
    EXPECT_EQ(bought->endDate, now.addDays(365).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")));
    ASSERT_TRUE(bought->services.has_value());
    // The full quantity of the plan remains; the line already on the card has not been counted off
    // it.
    EXPECT_EQ(bought->services->first().remainingQuantity, 2);
    // Clearing the choice is what keeps a later save from paying for the plan again.
    EXPECT_FALSE(picker.selectedAmcPlan.peek().has_value()) << "bought once";
    EXPECT_EQ(sent("amc_plan_list"), 1u) << "the after-purchase reload ran";

    const auto services = picker.selectedServices.peek();
    // Service 1 is in the plan and gets the flag and the new id, both as text; service 2 is not
    // and stays a paid line.
    EXPECT_EQ(services[0].isAmcService, QStringLiteral("1"));
    EXPECT_EQ(services[0].amcSubscriptionId, QStringLiteral("31"));
    EXPECT_NE(services[1].isAmcService, QStringLiteral("1"));

    // The save that follows sends the covered line free, and buys nothing more.
    server.reply("POST", "garage_shop_jobcard_create", FakeReply::json(R"({"status":1})"));
    ASSERT_TRUE(bx::test::run(c->addJobSheet({}, QString(), std::nullopt, {}, {.draftTag = QStringLiteral("draft")})));
    const auto create = server.requestsTo("/api/garage_shop_jobcard_create").back();
    // The lines travel as JSON text inside one form part, so they are parsed a second time here.
    const ordered_json lines = ordered_json::parse(field(create, "jobsheet_service"));
    // The line was entered at 1200 and goes out at 0 because the subscription covers it. Its
    // subscription id is a number within the line but text in the form field of the same name.
    EXPECT_EQ(lines[0]["price"], 0);
    EXPECT_EQ(lines[0]["is_amc_used_service"], true);
    EXPECT_EQ(lines[0]["amc_subscription_id"], 31);
    EXPECT_EQ(field(create, "amc_subscription_id"), "31");
    EXPECT_EQ(sent("purchase_amc"), 1u);
}

TEST_F(AmcPurchaseTest, NoCustomerAndNoUsableFormStopsTheSave)
{
    server.reply("POST", "garage_shop_jobcard_create", FakeReply::json(R"({"status":1})"));
    // Without the blank this is nine digits. The name is filled in, so the short number alone
    // makes the form unusable.
    GenericJobsheetController* c = withPlan("98765 4321");
    EXPECT_FALSE(ensure(c));
    EXPECT_EQ(toasts.toasts, std::vector<feature_test::Toast>{error("Please select or provide valid customer details to purchase AMC Plan.")});
    // The check comes before customer_add_update, so no half-made customer is left on the server.
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(AmcPurchaseTest, ADraftSaveNeverBuysAPlan)
{
    server.reply("POST", "garage_shop_jobcard_create", FakeReply::json(R"({"status":1})"));
    GenericJobsheetController* c = withPlan("9876543210");
    // Customer and plan are both known, so the draft tag is what holds the purchase back.
    c->selectedCustomer.set(customer(44));
    ASSERT_TRUE(bx::test::run(c->addJobSheet({}, QString(), std::nullopt, {}, {.draftTag = QStringLiteral("draft")})));
    EXPECT_EQ(sent("purchase_amc"), 0u);
    EXPECT_EQ(sent("customer_add_update"), 0u);
    EXPECT_TRUE(c->serviceSelectionController->selectedAmcPlan.peek().has_value()) << "left for the user's save";
}

TEST_F(AmcPurchaseTest, APurchaseTheServerRefusesStopsTheSaveBeforeItsRequest)
{
    server.reply("POST", "garage_shop_jobcard_create", FakeReply::json(R"({"status":1})"));
    GenericJobsheetController* c = engine();
    // No customer is selected directly; the purchase has to find id 3 through the vehicle.
    c->selectedVehicle().set(vehicle(5, {vehicleCustomer(3, "Asha")}));
    c->meterReadingController->setText(QStringLiteral("12000"));
    c->serviceSelectionController->selectedServices.set({service(1, 1000)});
    c->serviceSelectionController->selectedAmcPlan.set(silverPlan());

    // Each reply serves one request: the add meets a refusal with a message, which is shown as it
    // is, and the edit below meets an HTTP error, shown with its code.
    server.replyOnce("POST", "purchase_amc", FakeReply::json(R"({"status":0,"message":"Plan is inactive"})"));
    EXPECT_FALSE(bx::test::run(c->addJobSheet({}, QString(), std::nullopt)));
    server.replyOnce("POST", "purchase_amc", FakeReply::json("{}", 500));
    EXPECT_FALSE(bx::test::run(c->editJobSheet({}, QString(), QStringLiteral("77"), std::nullopt)));
    EXPECT_EQ(lastBody("purchase_amc")["customer_id"], 3) << "the vehicle's customer";
    EXPECT_EQ(sent("garage_shop_jobcard_create"), 0u);
    EXPECT_EQ(sent("garage_shop_jobcard_update"), 0u);
    // Stopping early must still clear the busy flag, on the add path and on the edit path.
    EXPECT_FALSE(c->isLoading.peek());
    EXPECT_EQ(toasts.toasts, (std::vector<feature_test::Toast>{error("Plan is inactive"), error("Failed to purchase subscription (500)")}));
}

TEST_F(AmcPurchaseTest, TheSaleFindsTheSubscriptionIdWhereverTheReplyPutsIt)
{
    // Some rows show which ids are passed over: 0 gives way to " 8 ", trimmed to 8; -4 counts as
    // no id though the sale succeeded; 2.5 is not whole, so 12 from the amc object is taken. In
    // the last row the status is the text "1", which is no success.
    const struct {
        const char* reply;
        bool success;
        std::optional<qint64> id;
        std::optional<QString> invoice;
    } cases[] = {
        {R"({"status":1,"data":{"amc_subscription_id":"31","invoice_number":"INV-9"}})", true, 31, QStringLiteral("INV-9")},
        {R"({"status":1,"amc_subscription_id":0,"subscription_id":" 8 "})", true, 8, std::nullopt},
        {R"({"status":1,"id":-4})", true, std::nullopt, std::nullopt},
        {R"({"status":1,"data":[]})", true, std::nullopt, std::nullopt},
        {R"({"status":1,"subscription":{"id":2.5},"amc":{"amc_subscription_id":12}})", true, 12, std::nullopt},
        {R"({"status":"1","message":"ok"})", false, std::nullopt, std::nullopt},
    };
    AmcRevenueReportController* sales = AmcRevenueReportController::findOrCreate();
    for (const auto& k : cases) {
        SCOPED_TRACE(k.reply);
        server.replyOnce("POST", "purchase_amc", FakeReply::json(k.reply));
        // The last argument keeps the sale quiet: neither the successful rows nor the failed one
        // leave a toast, whereas purchasePackage() below does.
        const PurchasePackageResult result = bx::test::run(sales->purchasePackageWithDetails(4, 2499, QStringLiteral("Cash"), 1, true));
        EXPECT_EQ(result.success, k.success);
        EXPECT_EQ(result.subscriptionId, k.id);
        EXPECT_EQ(result.invoiceNumber, k.invoice);
        EXPECT_FALSE(sales->isLoading.peek());
    }
    EXPECT_TRUE(toasts.toasts.empty()) << "silent";

    server.replyOnce("POST", "purchase_amc", FakeReply::json(R"({"status":1})"));
    EXPECT_TRUE(bx::test::run(sales->purchasePackage(4, 2499, QStringLiteral("Cash"), 1)));
    EXPECT_EQ(toasts.toasts, std::vector<feature_test::Toast>{feature_test::success("Subscription purchased successfully")});

    // The token goes last because the sales above need it; without one the result itself carries
    // the reason.
    bx::test::run(store().remove(StoreKeys::kAccessToken));
    const PurchasePackageResult noToken = bx::test::run(sales->purchasePackageWithDetails(4, 2499, QStringLiteral("Cash"), 1, true));
    EXPECT_FALSE(noToken.success);
    EXPECT_EQ(noToken.message, QStringLiteral("Authentication token not found"));
}
