// The confirm step: its checks, the typed prices sent and written back, and the purchase of a
// chosen AMC plan.

#include "tests/item_picker/item_picker_test_support.h"

using namespace item_picker_test;

namespace {

// The price is text, as it is in the plan itself, and a null pointer leaves it unset. The plan's
// line covers service 7, the one the purchase test also picks, so the purchase can mark that line
// as covered.
AmcListPlans goldPlan(const char* effectivePrice = "1499.99")
{
    AmcListPlans p;
    p.id = 12;
    p.name = QStringLiteral("Gold");
    if (effectivePrice)
        p.effectivePrice = QString::fromLatin1(effectivePrice);
    AmcListPlansServices line;
    line.serviceId = 7;
    line.quantity = 2;
    p.services = QList{line};
    return p;
}

// The hook has to return a task. The co_return makes this a coroutine that is finished as soon as
// it is called.
QCoro::Task<void> finished() { co_return; }

FakeReply subscriptions(ordered_json list) { return FakeReply::json(ordered_json{{"status", 1}, {"amc_list", std::move(list)}}.dump()); }

// Service 7 comes with its full allowance of 2 out of 2, matching the line in goldPlan.
ordered_json subscriptionJson(qint64 id)
{
    return {{"id", id}, {"plan_name", "Gold"}, {"services", ordered_json::array({{{"service_id", 7}, {"total_quantity", 2}, {"remaining_quantity", 2}}})}};
}

} // namespace

// The steps share one picker and build on each other: the complaint, the part and its fields stay
// in place, so each refusal comes from the one thing changed just before it.
TEST_F(PickerTest, TheChecksOfTheConfirmStep)
{
    auto* c = picker();
    const int before = c->refreshUI.peek();
    EXPECT_TRUE(bx::test::run(c->save()));
    EXPECT_EQ(c->refreshUI.peek(), before + 1) << "nothing picked still refreshes";
    EXPECT_EQ(server.requestCount(), 0u);

    ComplainListComplaints complaint;
    complaint.id = 3;
    // A complaint alone is enough to confirm, without a service or a part.
    c->selectedComplaints.set({complaint});
    EXPECT_TRUE(bx::test::run(c->save()));

    c->isWithGst.set(true);
    c->toggleVehicleProductsSelection(pickerPart(9, 500));
    c->getProductHsnController(9, QStringLiteral("8421"));
    EXPECT_FALSE(bx::test::run(c->save())) << "HSN without a GST rate";
    c->getProductGstTaxController(9, QStringLiteral("18"));
    // Letting the frame pass makes sure that an initial rate applied late is in the field before
    // the next save reads it.
    afterFrame();
    c->getVehicleProductQuantityController(9)->set(0);
    EXPECT_FALSE(bx::test::run(c->save())) << "quantity 0";
    EXPECT_TRUE(bx::test::run(c->save(nullptr, {.validateQuantity = false}))) << "the back run lets quantity 0 pass";
    // The part itself still costs 500, but its emptied field counts, so the price is missing.
    // Switching off the quantity check does not switch off this one.
    c->vehicleProductPriceControllers.value(9)->setText(QString());
    EXPECT_FALSE(bx::test::run(c->save(nullptr, {.validateQuantity = false}))) << "but not a missing price";
    // The flag must come down after a refused run too, because a save that finds it raised gives
    // false at once.
    EXPECT_FALSE(c->isSavingSelection);
}

TEST_F(PickerTest, TheCommissionMayNotExceedThePrice)
{
    const struct Case {
        const char* price; // nullptr: the line has no price field, its catalogue price counts
        const char* commission;
        bool passes;
    } cases[] = {{"500", "600", false}, {"500", "500", true}, {nullptr, "80", true}, {"500", "", false}};
    // 600 is above 500 and fails, while an equal 500 passes. Without a price field the 80 is held
    // against the line's own 500. An empty commission is refused even though it exceeds nothing.
    for (const Case& k : cases) {
        auto* c = picker();
        c->selectedServices.set({pickerService(7, 500)});
        if (k.price)
            c->getPriceController(7, QString::fromLatin1(k.price));
        c->getCommissionController(7, QString())->setText(QString::fromLatin1(k.commission));
        EXPECT_EQ(bx::test::run(c->save(nullptr, {.showCommissionFields = true})), k.passes) << (k.price ? k.price : "none") << " / " << k.commission;
        // The same fields are saved again with the option off, which shows that the refusal above
        // came from the commission check and from nothing else.
        EXPECT_EQ(bx::test::run(c->save(nullptr, {.showCommissionFields = false})), true) << "no commission fields, no check";
        // The controller is taken out so that the fields of service 7 do not carry over. The third
        // case depends on this, as it needs a line without a price field.
        bx::remove<GenericServiceSelectionController>({}, true);
    }
}

TEST_F(PickerTest, ASecondConfirmWhileTheFirstWaitsGivesFalseAtOnce)
{
    // The gate holds back the catalogue's answer, which keeps the first save waiting in the middle
    // of its work.
    auto gate = std::make_shared<bx::test::ReplyGate>();
    server.reply("POST", "/api/service_price_add_update", accepted().heldBy(gate));
    auto* c = picker();
    c->selectedServices.set({pickerService(7, 500)});
    c->getPriceController(7, QStringLiteral("500"))->setText(QStringLiteral("650"));
    // The coroutine runs up to its first wait as soon as it is called, so its request goes out
    // before anyone awaits the task. The task is kept and finished further down, after the gate
    // opens.
    QCoro::Task<bool> first = c->save();
    ASSERT_TRUE(server.waitForRequests(1));
    // The gate is still closed here, so a second save that waited for the first could not return.
    EXPECT_FALSE(bx::test::run(c->save()));
    EXPECT_EQ(sent("service_price_add_update"), 1u);
    gate->open();
    EXPECT_TRUE(bx::test::run(std::move(first)));
    EXPECT_FALSE(c->isSavingSelection);
}

TEST_F(PickerTest, TypedPricesGoToTheCatalogueAndBackIntoTheLines)
{
    server.reply("POST", "/api/service_price_add_update", accepted());
    server.reply("POST", "/api/part_price_add_update", FakeReply::json(R"({"status":0})", 500));
    auto* c = picker();
    // The catalogue rows and the picked lines are separate objects made from the same data. That
    // is what lets their prices differ at the end of this test.
    c->serviceList.set({std::make_shared<ServiceListVehicleService>(pickerService(7, 500)),
                        std::make_shared<ServiceListVehicleService>(pickerService(8, 300))});
    c->vehicleproductList.set({std::make_shared<VehicleProductListVehicleProducts>(pickerPart(9, 200))});
    c->selectedServices.set({pickerService(7, 500), pickerService(8, 300)});
    c->selectedVehicleProducts.set({pickerPart(9, 200)});
    c->getPriceController(7, QStringLiteral("500.0"))->setText(QStringLiteral("550"));
    c->getPriceController(8, QStringLiteral("300.0"));
    c->getvehicleproductsPriceController(9, QStringLiteral("200"))->setText(QStringLiteral("240"));
    c->getVehicleProductQuantityController(9)->set(2);

    EXPECT_TRUE(bx::test::run(c->save()));
    EXPECT_EQ(sent("service_price_add_update"), 1u) << "the baseline of service 8 sends nothing";
    EXPECT_EQ(lastBody("service_price_add_update"), (ordered_json{{"service_id", "7"}, {"selling_price", "550"}}));
    // The quantity of 2 is written with two decimals in the request, but as 2.0 in the picked
    // line.
    EXPECT_EQ(lastBody("part_price_add_update"), (ordered_json{{"product_id", "9"}, {"selling_price", "240"}, {"quantity", "2.00"}}));
    EXPECT_EQ(c->selectedServices.peek()[0].price, 550.0);
    EXPECT_EQ(c->selectedServices.peek()[1].price, 300.0);
    // The catalogue refused the part's price: only the catalogue keeps its old one.
    EXPECT_EQ(c->vehicleproductList.peek()[0]->price, 200.0);
    EXPECT_EQ(c->vehicleProductPriceControllers.value(9)->text(), QStringLiteral("240"));
    EXPECT_EQ(c->selectedVehicleProducts.peek()[0].price, 240.0);
    EXPECT_EQ(c->selectedVehicleProducts.peek()[0].quantity, QStringLiteral("2.0"));
}

TEST_F(PickerTest, TheSameNumberInAnotherFormStartsAnUpdateThatSendsNothing)
{
    auto* c = picker();
    c->serviceList.set({std::make_shared<ServiceListVehicleService>(pickerService(7, 500))});
    c->selectedServices.set({pickerService(7, 500)});
    // The baseline and the field are compared as text first, and 500 differs from 500.0, so an
    // update starts. As numbers they are equal, so no request follows, yet the list of lines is
    // still assigned once.
    c->getPriceController(7, QStringLiteral("500.0"))->setText(QStringLiteral("500"));
    int changes = 0;
    bx::ever(c->selectedServices, [&] { ++changes; }, c);
    EXPECT_TRUE(bx::test::run(c->save()));
    EXPECT_EQ(sent("service_price_add_update"), 0u);
    EXPECT_EQ(changes, 1) << "one assignment of the list";

    server.reply("POST", "/api/service_price_add_update", FakeReply::dropped());
    c->priceControllers.value(7)->setText(QStringLiteral("650"));
    // Emptied here so that the count below belongs to the failing run alone.
    toasts.toasts.clear();
    EXPECT_TRUE(bx::test::run(c->save())) << "an exception is toasted and the run goes on";
    EXPECT_EQ(toastTexts().size(), 1);
    // The typed price reaches the line although the catalogue did not get it.
    EXPECT_EQ(c->selectedServices.peek()[0].price, 650.0);
}

TEST_F(PickerTest, APlanIsBoughtForACustomerCreatedFromTheTypedDetails)
{
    FakeEngine engine;
    // The typed number carries the country code, a space and a dash. The request holds the bare
    // ten digits, 9876543210, and the name without its outer spaces.
    engine.mobile = QStringLiteral("+91 98765-43210");
    engine.name = QStringLiteral(" Asha Rao ");
    engine.country = Country{};
    engine.country->callingCode = QStringLiteral("+91");
    server.reply("POST", "/api/customer_add_update", FakeReply::json(R"({"status":1,"customer":{"id":77}})"));
    // Used up by the first save, so the second save gets the accepting answer set further down.
    server.replyOnce("POST", "/api/purchase_amc", FakeReply::json(R"({"status":0,"message":"Payment declined"})"));
    // The purchase reports 91, which is second in this list. Choosing simply the first entry would
    // give 90 and fail the test.
    server.reply("POST", "/api/amc_subscription_list", subscriptions(ordered_json::array({subscriptionJson(90), subscriptionJson(91)})));
    // Reloading the plans fails on purpose: the plan marked active at the end must therefore have
    // been marked on the spot and not by a fresh list.
    server.reply("POST", "/api/amc_plan_list", FakeReply::json(R"({"status":0})", 500));
    auto* c = picker();
    c->availableAmcPlans.set({goldPlan()});
    c->selectedAmcPlan.set(goldPlan());
    c->selectedServices.set({pickerService(7, 500)});
    // The text equals its baseline, so no price update mixes with the purchase requests.
    c->getPriceController(7, QStringLiteral("500.0"));
    bool purchasedHook = false;
    c->onAmcPurchased = [&purchasedHook] {
        purchasedHook = true;
        return finished();
    };

    EXPECT_FALSE(bx::test::run(c->save()));
    ASSERT_EQ(sent("customer_add_update"), 1u);
    EXPECT_EQ(lastBody("customer_add_update"), (ordered_json{{"name", "Asha Rao"},
                                                             {"countryCode", "+91"},
                                                             {"country_code", "+91"},
                                                             {"business_countrycode", "+91"},
                                                             {"mobile_number", "9876543210"},
                                                             {"business_phoneno", "9876543210"}}));
    EXPECT_EQ(c->customerId, 77);
    // With the plan still chosen, the user can simply confirm again, which the second save below
    // does.
    EXPECT_TRUE(c->selectedAmcPlan.peek().has_value()) << "a failed purchase keeps the plan";
    EXPECT_TRUE(toastTexts().contains(QStringLiteral("Payment declined")));

    server.replyOnce("POST", "/api/purchase_amc", FakeReply::json(R"({"status":1,"amc_subscription_id":91})"));
    EXPECT_TRUE(bx::test::run(c->save()));
    EXPECT_EQ(sent("customer_add_update"), 1u) << "the customer made before is reused";
    const ordered_json purchase = lastBody("purchase_amc");
    EXPECT_EQ(purchase.value("payment_method", ""), "Cash");
    EXPECT_EQ(purchase.value("customer_id", 0), 77);
    EXPECT_DOUBLE_EQ(purchase.value("paid_amount", 0.0), 1499.99);
    EXPECT_EQ(c->purchasedAmcSubscriptionId.peek(), 91);
    EXPECT_EQ(c->selectedAmcSubscription.peek()->id, 91);
    // Service 7 is part of the plan, so its line is marked as covered and tied to subscription 91.
    // Both marks are text, not numbers.
    EXPECT_EQ(c->selectedServices.peek()[0].isAmcService, QStringLiteral("1"));
    EXPECT_EQ(c->selectedServices.peek()[0].amcSubscriptionId, QStringLiteral("91"));
    EXPECT_EQ(c->availableAmcPlans.peek()[0].customerActivePlan, QStringLiteral("active"));
    // The plan list takes the customer id as text, while the purchase takes it as a number.
    EXPECT_EQ(lastBody("amc_plan_list").value("customer_id", ""), "77");
    EXPECT_FALSE(c->selectedAmcPlan.peek().has_value());
    EXPECT_TRUE(purchasedHook);
}

TEST_F(PickerTest, NoCustomerKeepsThePlanAndAReplyWithoutIdChoosesTheFirst)
{
    FakeEngine engine;
    engine.mobile = QStringLiteral("987654321");
    engine.name = QStringLiteral("Asha");
    auto* c = picker();
    c->selectedAmcPlan.set(goldPlan());
    EXPECT_FALSE(bx::test::run(c->save()));
    EXPECT_EQ(sent("customer_add_update"), 0u) << "nine digits send nothing";
    EXPECT_EQ(toastTexts(), QStringList{QStringLiteral("Please select or provide valid customer details before selecting an AMC Plan.")});
    EXPECT_TRUE(c->selectedAmcPlan.peek().has_value());

    // The answer confirms the purchase but names no subscription, so the first one in the list,
    // 90, is chosen.
    server.reply("POST", "/api/purchase_amc", FakeReply::json(R"({"status":1})"));
    server.reply("POST", "/api/amc_subscription_list", subscriptions(ordered_json::array({subscriptionJson(90), subscriptionJson(91)})));
    server.reply("POST", "/api/amc_plan_list", FakeReply::json(R"({"status":1,"plans":[]})"));
    CustomerListData customer;
    customer.id = 5;
    // A customer chosen in the engine is used directly, so the nine-digit number no longer stands
    // in the way.
    engine.customer = customer;
    c->purchasedAmcSubscriptionId.set(60);
    EXPECT_TRUE(bx::test::run(c->save()));
    EXPECT_EQ(lastBody("purchase_amc").value("customer_id", 0), 5);
    EXPECT_EQ(c->selectedAmcSubscription.peek()->id, 90);
    // An id noted earlier is left as it was when the answer brings none, even though the chosen
    // subscription is now 90.
    EXPECT_EQ(c->purchasedAmcSubscriptionId.peek(), 60);
}

TEST_F(PickerTest, TheBackRunNeitherCreatesNorBuys)
{
    FakeEngine engine;
    engine.mobile = QStringLiteral("9876543210");
    engine.name = QStringLiteral("Asha");
    auto* c = picker();
    c->selectedAmcPlan.set(goldPlan());
    c->selectedServices.set({pickerService(7, 500)});
    // The mobile number has ten digits and the name is filled in, so a normal confirm would have
    // the details it needs to create a customer. Only the options hold it back, and the plan stays
    // chosen for a later confirm.
    EXPECT_TRUE(bx::test::run(c->save(nullptr, {.validateQuantity = false, .purchaseAmcPlan = false})));
    EXPECT_EQ(sent("customer_add_update") + sent("purchase_amc"), 0u);
    EXPECT_TRUE(c->selectedAmcPlan.peek().has_value());
}
