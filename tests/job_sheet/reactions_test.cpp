// The engine's reactions to the vehicle, customer and payment status, and its loaders of the
// reminder defaults, the core services and the follow-up text.

#include "tests/job_sheet/job_sheet_test_support.h"

using namespace job_sheet_test;
using bx::test::FakeReply;

namespace {

// Drives garage and shop engines through their observable fields and checks what each change sets
// off elsewhere. A test sets a value or runs a loader to its end, then reads the results with
// peek. Loaders get their data from a fake server, so the replies are scripted before the loader
// runs. Some effects can be read straight after the set, while others come with a later turn of
// the event loop, and those tests wait or turn the loop first. The engines here share one list
// controller, so a reminder month chosen through one is seen through the other.
void scriptMonths(bx::test::FakeServer& server, const char* settings)
{
    // The settings text is pasted in unescaped, so it must be a complete JSON object; the two
    // closing braces end data and the reply.
    server.reply("POST", "profile_setting_list", FakeReply::json(std::string(R"({"status":1,"data":{"profile_setting":)") + settings + "}}"));
    server.reply("POST", "reminder_month_list",
                 FakeReply::json(R"({"status":1,"reminder_month":[{"id":11,"name":"1 Month"},{"id":12,"name":"2 Months"},{"id":13,"name":"3 Months"}]})"));
    // An empty distance list keeps these tests to the choice of the month.
    server.reply("POST", "reminder_km_list", FakeReply::json(R"({"status":1,"reminder_km":[]})"));
}

} // namespace

TEST_F(JobSheetTest, AVehicleBringsItsCustomerIntoTheForm)
{
    GenericJobsheetController* c = engine("garage");
    // Customer 99 is not among the vehicle's customers 5 and 7, so keeping the current one is
    // ruled out and the first is expected.
    c->selectedCustomer.set(customer(99));
    c->selectedVehicle().set(vehicle(1, {vehicleCustomer(5, "Asha"), vehicleCustomer(7, "Bina")}));
    ASSERT_TRUE(c->selectedCustomer.peek().has_value());
    EXPECT_EQ(c->selectedCustomer.peek()->id, 5) << "neither is the current customer: the first";
    // The engine and the customer picker each hold the selection, and the two must agree.
    EXPECT_EQ(c->customerSelectionController->selectedCustomer.peek(), c->selectedCustomer.peek());
    EXPECT_EQ(c->selectedVehicle().peek()->selectedCustomerInfo->id, 5);
    EXPECT_EQ(c->mobile().text(), QStringLiteral("9876500005"));
    EXPECT_TRUE(c->mobileSuccess().peek());

    // A vehicle naming no customer, whose owner id is the current customer's, keeps that customer.
    CustomerListData walkIn = customer(0);
    // Gives the walk-in customer a value of its own besides the id of 0.
    walkIn.email = QStringLiteral("walk-in@example.com");
    c->selectedCustomer.set(walkIn);
    GarageVehicleListData ownerless = vehicle(2);
    // Owner id 0 equals the walk-in customer's id of 0, which is the match that keeps that
    // customer selected.
    ownerless.userId = 0;
    VehicleAmcSubscription plan;
    plan.id = 40;
    ownerless.amcSubscription = QList{plan};
    c->selectedVehicle().set(ownerless);
    EXPECT_EQ(c->selectedCustomer.peek(), walkIn);
    // An id of 0 is still a value here. After the vehicle is removed below, the id is empty
    // instead, so code that reads customerId has to tell the two apart.
    EXPECT_EQ(c->serviceSelectionController->customerId, 0);
    ASSERT_TRUE(c->serviceSelectionController->selectedAmcSubscription.peek().has_value());
    EXPECT_EQ(c->serviceSelectionController->selectedAmcSubscription.peek()->id, 40);

    // Removing the vehicle must also drop the plan it brought, or a plan of the old vehicle would
    // stay selected.
    c->selectedVehicle().set(std::nullopt);
    EXPECT_FALSE(c->serviceSelectionController->selectedAmcSubscription.peek().has_value());
    EXPECT_FALSE(c->serviceSelectionController->customerId.has_value());
}

TEST_F(JobSheetTest, ACustomerFillsTheAddressAndDatesAndItsAbsenceClearsThem)
{
    GenericJobsheetController* c = engine("garage");
    CustomerListData asha = customer(3, "Gujarat");
    asha.address = bx::json::AnyValue(nlohmann::ordered_json("12 MG Road"));
    asha.city = bx::json::AnyValue(nlohmann::ordered_json("Surat"));
    // Read as day, month, year: "14-02-1990" becomes 14 February 1990.
    asha.birthdayDate = bx::json::AnyValue(nlohmann::ordered_json("14-02-1990"));
    // A text that is no date leaves the field empty and its success flag off, without disturbing
    // the birthday beside it.
    asha.anniversaryDate = bx::json::AnyValue(nlohmann::ordered_json("not a date"));
    c->selectedCustomer.set(asha);
    EXPECT_EQ(c->addressController().text(), QStringLiteral("12 MG Road"));
    EXPECT_EQ(c->city().peek(), QStringLiteral("Surat"));
    EXPECT_EQ(c->birthDate().peek(), QDate(1990, 2, 14));
    EXPECT_FALSE(c->anniversaryDate().peek().has_value());
    EXPECT_FALSE(c->customerSelectionController->anniversaryDateSuccess.peek());
    EXPECT_EQ(c->serviceSelectionController->customerId, 3);

    // Going from a customer to none has to empty the fields that customer filled, or its address
    // would remain on the form.
    c->selectedCustomer.set(std::nullopt);
    EXPECT_TRUE(c->addressController().text().isEmpty());
    EXPECT_TRUE(c->city().peek().isEmpty());
    EXPECT_FALSE(c->birthDate().peek().has_value());
}

TEST_F(JobSheetTest, ReminderDaysChooseTheMonthOfTheirRoundedNumber)
{
    // With months of 30 days, 45 days are 1.5 and round to 2, and 75 days are 2.5 and round to 3.
    // In the last row the month id 11 wins over the 75 days, which would have given 3 Months.
    const struct {
        const char* settings;
        const char* month;
    } cases[] = {{R"({"days_reminder":45})", "2 Months"}, {R"({"days_reminder":75})", "3 Months"}, {R"({"reminder_month_id":11,"days_reminder":75})", "1 Month"}};
    for (const auto& t : cases) {
        SCOPED_TRACE(t.settings);
        // Drops the replies of the previous row, so its settings cannot answer for this one.
        server.clearScripts();
        scriptMonths(server, t.settings);
        GenericJobsheetController* c = engine("garage");
        CustomListController& lists = *c->customListController;
        // The list controller is shared between engines, so the month chosen in the previous row
        // has to be cleared before this one is checked.
        lists.selectedReminderMonth.set(std::nullopt);
        bx::test::run(c->populateFromSharedSettings(true));
        ASSERT_TRUE(lists.selectedReminderMonth.peek().has_value());
        EXPECT_EQ(lists.selectedReminderMonth.peek()->name, QString::fromLatin1(t.month));
    }
}

TEST_F(JobSheetTest, TheDefaultsReplaceAChosenMonthOnlyWhenForced)
{
    scriptMonths(server, R"({"reminder_month_id":11})");
    GenericJobsheetController* c = engine("garage");
    CustomListController& lists = *c->customListController;
    RemindermonthListReminderMonth chosen;
    chosen.id = 13;
    chosen.name = QStringLiteral("3 Months");
    // The chosen month 13 differs from month 11 in the settings, so the unforced call shows that
    // the choice is kept and the forced one that it is replaced.
    lists.selectedReminderMonth.set(chosen);
    bx::test::run(c->populateFromSharedSettings(false));
    EXPECT_EQ(lists.selectedReminderMonth.peek()->name, QStringLiteral("3 Months"));
    bx::test::run(c->populateFromSharedSettings(true));
    EXPECT_EQ(lists.selectedReminderMonth.peek()->name, QStringLiteral("1 Month"));

    // A shop that is not garage-like takes the fixed day options.
    GenericJobsheetController* shop = engine("shop");
    server.reply("POST", "profile_setting_list", FakeReply::json(R"({"status":1,"data":{"profile_setting":{"days_reminder":90}}})"));
    bx::test::run(shop->populateFromSharedSettings(true));
    // Read through the garage engine's reference: the shop engine writes to the same list
    // controller.
    EXPECT_EQ(lists.selectedReminderMonth.peek()->name, QStringLiteral("90 Days"));
}

TEST_F(JobSheetTest, TheOnlyCoreServiceIsSelectedAndMarksTheSectionValid)
{
    server.reply("POST", "register_servicelist", FakeReply::json(R"({"status":1,"data":[{"id":21,"name":"AC Repair"}]})"));
    server.reply("POST", "product_list", FakeReply::json(R"({"status":1,"products":[]})"));
    GenericJobsheetController* c = engine("shop");
    bx::test::run(c->fetchServices(6));
    // One service leaves nothing to choose, so it is selected at once. With two services, as in
    // the core business test further down, the selection stays empty.
    ASSERT_TRUE(c->selectedCoreService.peek().has_value());
    EXPECT_EQ(c->selectedCoreService.peek()->id, 21);
    EXPECT_TRUE(c->serviceSelectionSuccess.peek());
    EXPECT_FALSE(c->serviceSelectionError.peek());
    // The argument of fetchServices goes out as a JSON number under sub_category_id.
    EXPECT_EQ(lastBody("register_servicelist")["sub_category_id"], 6);
}

TEST_F(JobSheetTest, APendingPaymentClearsTheReceivedAmountItsAccountAndTheDiscount)
{
    GenericJobsheetController* c = engine("garage");
    const auto fill = [c] {
        c->receivedPaymentAmountController.set(QStringLiteral("300"));
        c->receivedPaymentAccountId.set(4);
        c->receivedPaymentAccountName.set(QStringLiteral("Cash"));
        c->receivedPaymentNote.set(QStringLiteral("4"));
        c->discountAmountController.set(QStringLiteral("20"));
    };
    fill();
    // Passing through received shows that this status keeps the typed amounts, and makes the
    // following switch to pending a real change of value.
    c->paymentReceiveOrPending().set(QStringLiteral("received"));
    EXPECT_EQ(c->receivedPaymentAmountController.peek(), QStringLiteral("300"));
    EXPECT_EQ(c->discountAmountController.peek(), QStringLiteral("20"));
    c->paymentReceiveOrPending().set(QStringLiteral("pending"));
    EXPECT_TRUE(c->receivedPaymentAmountController.peek().isEmpty());
    EXPECT_TRUE(c->discountAmountController.peek().isEmpty());
    // The account is cleared along with the amount, since an account left without an amount would
    // itself count as a payment problem.
    EXPECT_FALSE(c->receivedPaymentAccountId.peek().has_value());
    EXPECT_FALSE(c->receivedPaymentAccountName.peek().has_value());
    EXPECT_TRUE(c->receivedPaymentNote.peek().isEmpty());
}

TEST_F(JobSheetTest, TheFollowUpShowsDayMonthYearAndA24HourTime)
{
    GenericJobsheetController* c = engine("garage");
    // 9 July reads 09/07, which puts the day before the month, and 9:05 gets its leading zero.
    c->setFollowUpDateTime(QDateTime(QDate(2025, 7, 9), QTime(9, 5)));
    EXPECT_EQ(c->followUpDateTimeText.peek(), QStringLiteral("09/07/2025 at 09:05"));
    // An afternoon hour shows the 24-hour form: 14:07, not 02:07.
    c->setFollowUpDateTime(QDateTime(QDate(2025, 3, 5), QTime(14, 7)));
    EXPECT_EQ(c->followUpDateTimeText.peek(), QStringLiteral("05/03/2025 at 14:07"));
    EXPECT_TRUE(c->followUpDateTimeSuccess.peek());
    EXPECT_FALSE(c->followUpDateTimeError.peek());
}

TEST_F(JobSheetTest, ThePickedCustomerAndTheAssignedEmployeesReachTheEngineAndThePicker)
{
    GenericJobsheetController* c = engine("shop");
    // Set on the picker's side this time, and expected in the engine and in the service picker's
    // customer id.
    c->customerSelectionController->selectedCustomer.set(customer(8));
    ASSERT_TRUE(c->selectedCustomer.peek().has_value());
    EXPECT_EQ(c->selectedCustomer.peek()->id, 8);
    EXPECT_EQ(c->serviceSelectionController->customerId, 8);

    const auto employee = [](qint64 id) { return EmployeeListData{.id = id, .username = QStringLiteral("E%1").arg(id)}; };
    // Id 0 is left out and the order is kept: 4, 0, 9 becomes 4, 9. The first one left, 4, is also
    // the single selected employee.
    c->selectedEmployees.set({employee(4), employee(0), employee(9)});
    // The ids reach the picker with a later turn of the event loop, so reading them at once could
    // still find the old list.
    ASSERT_TRUE(bx::test::waitUntil([&] { return !c->serviceSelectionController->selectedEmployeeIds.peek().isEmpty(); }));
    EXPECT_EQ(c->serviceSelectionController->selectedEmployeeIds.peek(), (QList<qint64>{4, 9}));
    EXPECT_EQ(c->serviceSelectionController->selectedEmployeeId.peek(), 4);

    c->isPopulatingFromDetail.set(true);
    c->selectedEmployees.set({employee(5)});
    // Gives a delayed copy the chance to run. Without this turn the check below could pass merely
    // because nothing had happened yet.
    QCoreApplication::processEvents();
    EXPECT_EQ(c->serviceSelectionController->selectedEmployeeIds.peek(), (QList<qint64>{4, 9})) << "a card being copied in sets them itself";
}

TEST_F(JobSheetTest, ChangingTheGstSettingsRepricesTheLines)
{
    gstOn(false);
    GenericJobsheetController* c = engine("garage");
    c->selectedCustomer.set(customer(1));
    c->serviceSelectionController->selectedServices.set({service(1, 1000, "18")});
    // The test bumps the refresh after setting the lines and turns the event loop, so that the
    // total is worked out before it is read.
    c->serviceSelectionController->bumpRefresh();
    turnEventLoop();
    EXPECT_EQ(c->totalAmountWithTax().peek(), 1000.0);
    // No line is touched here; the change of the setting alone must lead to a new total. At a rate
    // of 18 the line of 1000 becomes 1000 + 180 = 1180.
    gstOn(true);
    turnEventLoop();
    EXPECT_EQ(c->totalAmountWithTax().peek(), 1180.0);
    EXPECT_EQ(c->calculatedInvoiceType().peek(), QStringLiteral("GST"));
}

TEST_F(JobSheetTest, ABoughtPlanRefreshesTheVehiclesSubscriptionsAndPlans)
{
    server.reply("POST", "garage_shop_vehicle_list",
                 FakeReply::json(R"({"status":1,"data":[{"id":3,"vehicle_number":"GJ01AB3","user_id":5,"username":"Asha",
                                     "amc_subscription":[{"id":61,"plan_name":"Silver Care"}]}]})"));
    server.reply("POST", "amc_plan_list", FakeReply::json(R"({"status":1,"plans":[{"id":1,"name":"Silver Care"}]})"));
    GenericJobsheetController* c = engine("garage");
    c->selectedVehicle().set(vehicle(3, {vehicleCustomer(5, "Asha")}));
    GenericServiceSelectionController& picker = *c->serviceSelectionController;
    // The engine hands the picker this callback, and an empty one could not be run below.
    ASSERT_TRUE(picker.onAmcPurchased);
    bx::test::run(picker.onAmcPurchased());
    // The refresh finds the vehicle again by its number, and the reply's subscription 61 then
    // becomes the selected one.
    EXPECT_EQ(lastBody("garage_shop_vehicle_list")["search"], "GJ01AB3");
    ASSERT_EQ(picker.availableAmcSubscriptions.peek().size(), 1);
    EXPECT_EQ(picker.selectedAmcSubscription.peek()->id, 61);
    // The customer id is sent as text here, "5", unlike the numeric sub_category_id of the service
    // list.
    EXPECT_EQ(lastBody("amc_plan_list")["customer_id"], "5");
    EXPECT_EQ(picker.availableAmcPlans.peek().size(), 1);
}

TEST_F(JobSheetTest, LoadingTheFormDataAsksForTheShopListsOnlyOnAShopLogin)
{
    GenericJobsheetController* garage = engine("garage");
    garage->loadFormData();
    ASSERT_TRUE(bx::test::waitUntil([&] { return sent("profile_setting_list") >= 1 && sent("job_card_type_list") >= 1; }));
    // One more turn lets late requests go out, so that the zero counts below mean something.
    QCoreApplication::processEvents();
    EXPECT_EQ(sent("delivery_type_list"), 0u);
    EXPECT_EQ(sent("service_list"), 0u);

    GenericJobsheetController* shop = engine("shop");
    shop->loadFormData();
    // Waits until each of these lists has been asked for; the counts are of requests sent, not of
    // replies handled.
    ASSERT_TRUE(bx::test::waitUntil([&] {
        return sent("delivery_type_list") && sent("service_type_list") && sent("fabric_type_list") && sent("garment_list") && sent("service_list") &&
               sent("product_list") && sent("amc_subscription_list") && sent("amc_plan_list");
    }));
}

TEST_F(JobSheetTest, TheCoreBusinessComesFromTheProfileAndLoadsItsServicesUnlessLaundry)
{
    server.reply("POST", "register_servicelist", FakeReply::json(R"({"status":1,"data":[{"id":21,"name":"AC Repair"},{"id":22,"name":"Install"}]})"));
    GenericJobsheetController* c = engine("shop");
    GetAllProfileProfileBussinessProfileData business;
    business.subCategoryId = 6;
    business.subCategoryName = QStringLiteral("HOME APPLIANCES");
    // The profile has to hold the business before the refresh, which reads the name and id from
    // it.
    profile->businessProfiles.set({business});
    bx::test::run(c->refreshCoreBusinessFromProfile());
    EXPECT_EQ(c->coreBusiness.peek(), QStringLiteral("HOME APPLIANCES"));
    EXPECT_EQ(c->coreBusinessController->text(), QStringLiteral("HOME APPLIANCES"));
    EXPECT_EQ(c->coreBusinessId.peek(), 6);
    EXPECT_TRUE(c->isCoreBusinessProductFlow());
    EXPECT_EQ(c->coreServices.peek().size(), 2);
    EXPECT_FALSE(c->selectedCoreService.peek().has_value()) << "two services: the user chooses";
    // The services are loaded but none is selected, so the section counts as invalid until the
    // user picks one.
    EXPECT_TRUE(c->serviceSelectionError.peek()) << "nothing picked yet";

    GenericJobsheetController* laundry = engine("shop");
    business.subCategoryId = 8;
    business.subCategoryName = QStringLiteral("LAUNDRY");
    profile->businessProfiles.set({business});
    // The first half already asked for the services; clearing the log makes the zero below count
    // the laundry engine alone.
    server.clearRequests();
    bx::test::run(laundry->refreshCoreBusinessFromProfile());
    EXPECT_EQ(laundry->coreBusinessId.peek(), 8);
    EXPECT_EQ(sent("register_servicelist"), 0u);
}
