// The two resets: what each empties, what each keeps, the reminder defaults coming back, and
// the garment lines disposed without being freed under a screen that holds them.

#include "tests/job_sheet/job_sheet_test_support.h"

using namespace job_sheet_test;

namespace {

// Fills an engine with values, resets it and reads back what was emptied and what was kept. The
// garage and shop engines are checked side by side, because resetAllFormFields and
// resetCustomerFields act differently on the two. resetForm also brings the reminder defaults back
// from the server after it has returned, so this helper's replies must be in place before the
// reset and the test waits for the lists. Garment lines are shared pointers, which lets a test
// keep one and see that a reset disposed it while the object still exists.
void scriptReminderDefaults(bx::test::FakeServer& server)
{
    // The month is found by its id, 3. The distance is not: 5000 matches the entry named "5,000
    // KM", whose id is 2.
    server.reply("POST", "profile_setting_list",
                 bx::test::FakeReply::json(R"({"status":1,"data":{"profile_setting":{"reminder_month_id":3,"reminder_km":5000}}})"));
    server.reply("POST", "reminder_month_list",
                 bx::test::FakeReply::json(R"({"status":1,"reminder_month":[{"id":1,"name":"1 Month"},{"id":3,"name":"3 Months"}]})"));
    server.reply("POST", "reminder_km_list",
                 bx::test::FakeReply::json(R"({"status":1,"reminder_km":[{"id":1,"name":"1,000 KM"},{"id":2,"name":"5,000 KM"}]})"));
}

GarmentLine garment(const char* name)
{
    // The callback does nothing, as no test here listens to the line. The key is the same for each
    // line, so the tests tell lines apart by pointer and not by key.
    auto line = std::make_shared<LaundryGarmentItem>(QStringLiteral("k"), QString(), QString(), QString::fromLatin1(name), 1, 50.0, [] {});
    line->isSelected.set(true);
    return line;
}

} // namespace

TEST_F(JobSheetTest, ResetFormBringsBackTheReminderDefaultsAndADateOfNow)
{
    scriptReminderDefaults(server);
    GenericJobsheetController* c = engine("garage");
    CustomListController& lists = *c->customListController;
    c->setReminderOptional(true);
    c->vehicleSuccess.set(true);
    c->meterReadingSuccess.set(true);
    c->serviceSelectionSuccess.set(true);
    c->selectedJobsheetId().set(QStringLiteral("77"));
    c->isEditMode.set(true);
    c->jobStatus.set(QStringLiteral("Delivered"));
    c->totalAmountWithTax().set(500);
    c->advancePaymentAmountController.set(QStringLiteral("100"));
    // A second owner beside the list. It keeps the line alive after the reset empties
    // garmentItems, so its controller can still be asked whether it was disposed.
    const GarmentLine held = garment("Shirt");
    c->garmentItems.set({held, garment("Saree")});

    // The setting is stored as the text "1" and has to come back as true after the reset.
    InvoiceSettingController::findOrCreate()->isCheckRoundOff.set(QStringLiteral("1"));
    // Moves the fake clock a minute on after the engine was made, so a date equal to now can only
    // come from the reset and not from the engine's start.
    clock.clock.advance(60'000);
    c->resetForm();
    EXPECT_TRUE(c->isCheckRoundOff.peek()) << "round-off follows the invoice settings";
    EXPECT_FALSE(c->isReminderOptional.peek());
    EXPECT_EQ(c->jobCardDate.peek()->toMSecsSinceEpoch(), clock.clock.nowMs());
    // The card date is valid at once because the reset fills it itself, while the flags in the
    // loop below go back to false.
    EXPECT_TRUE(c->jobCardDateSuccess.peek());
    // The two reminder flags are read before the event loop turns again, so they are still false
    // here; the month's flag becomes true once the defaults have loaded.
    for (bx::Rx<bool>* success : {&c->vehicleSuccess, &c->meterReadingSuccess, &c->serviceSelectionSuccess, &c->followUpDateTimeSuccess,
                                  &c->fuelKmSuccess, &lists.reminderMonthValid, &lists.reminderKmValid})
        EXPECT_FALSE(success->peek());
    EXPECT_FALSE(c->selectedJobsheetId().peek().has_value());
    EXPECT_FALSE(c->isEditMode.peek());
    EXPECT_TRUE(c->jobStatus.peek().isEmpty());
    EXPECT_EQ(c->totalAmountWithTax().peek(), 0.0);
    EXPECT_TRUE(c->advancePaymentAmountController.peek().isEmpty());
    EXPECT_TRUE(c->garmentItems.peek().isEmpty());
    EXPECT_TRUE(held->nameController.isDisposed()) << "the line a screen held is disposed, and still valid";

    // The defaults arrive after resetForm has returned, so the selections are waited for before
    // their names are read.
    ASSERT_TRUE(bx::test::waitUntil([&] { return lists.selectedReminderMonth.peek().has_value() && lists.selectedReminderKm.peek().has_value(); }));
    EXPECT_EQ(lists.selectedReminderMonth.peek()->name, QStringLiteral("3 Months"));
    EXPECT_EQ(lists.selectedReminderKm.peek()->name, QStringLiteral("5,000 KM"));
    EXPECT_TRUE(lists.reminderMonthValid.peek());
}

TEST_F(JobSheetTest, ResettingAllFieldsKeepsTheCardOfAGarageAndClearsTheShopsCustomer)
{
    GenericJobsheetController* garage = engine("garage");
    garage->selectedJobsheetId().set(QStringLiteral("12"));
    garage->insurance.set(QStringLiteral("Full cover"));
    garage->customListController->selectedJobCardType.set(JobCardTypeData{.id = 2});
    garage->selectedCustomer.set(customer(4));
    const GarmentLine held = garment("Shirt");
    garage->garmentItems.set({held});
    garage->resetAllFormFields();
    // On a garage login the card id, insurance, card type and customer all survive this reset, so
    // it is no substitute for resetForm when a new card is started.
    EXPECT_EQ(garage->selectedJobsheetId().peek(), QStringLiteral("12"));
    EXPECT_EQ(garage->insurance.peek(), QStringLiteral("Full cover"));
    EXPECT_TRUE(garage->customListController->selectedJobCardType.peek().has_value());
    EXPECT_TRUE(garage->selectedCustomer.peek().has_value());
    EXPECT_EQ(garage->garmentItems.peek().size(), 1) << "a garage reset leaves the shop's lists";

    GenericJobsheetController* shop = engine("shop");
    shop->selectedJobsheetId().set(QStringLiteral("13"));
    shop->selectedCustomer.set(customer(4));
    shop->mobile().setText(QStringLiteral("9876543210"));
    // The same line can be used again because the garage reset did not dispose it; the shop reset
    // then does.
    shop->garmentItems.set({held});
    shop->coreServices.set({SubCategoryServiceListData{.id = 1, .name = QStringLiteral("Repair")}});
    // The business id decides whether the services survive. With 12 set the one service stays, and
    // once the id is empty the same reset clears the list.
    shop->coreBusinessId.set(12);
    shop->resetAllFormFields();
    EXPECT_FALSE(shop->selectedJobsheetId().peek().has_value());
    EXPECT_FALSE(shop->selectedCustomer.peek().has_value());
    EXPECT_TRUE(shop->mobile().text().isEmpty());
    EXPECT_TRUE(shop->garmentItems.peek().isEmpty());
    EXPECT_TRUE(held->priceController.isDisposed());
    EXPECT_EQ(shop->coreServices.peek().size(), 1) << "a known core business keeps its services";

    shop->coreBusinessId.set(std::nullopt);
    shop->resetAllFormFields();
    EXPECT_TRUE(shop->coreServices.peek().isEmpty());
}

TEST_F(JobSheetTest, ResettingTheCustomerFieldsIsForShopLoginsOnly)
{
    GenericJobsheetController* garage = engine("garage");
    garage->mobile().setText(QStringLiteral("9876543210"));
    garage->ownerNameError().set(true);
    garage->phone2Country.set(Country{QStringLiteral("India"), QStringLiteral("IN"), QStringLiteral("+91")});
    // On a garage login the call changes none of the three fields set above, not even the error
    // flag.
    garage->resetCustomerFields();
    EXPECT_EQ(garage->mobile().text(), QStringLiteral("9876543210"));
    EXPECT_TRUE(garage->ownerNameError().peek());
    EXPECT_TRUE(garage->phone2Country.peek().has_value());

    GenericJobsheetController* shop = engine("shop");
    shop->mobile().setText(QStringLiteral("9876543210"));
    shop->ownerNameError().set(true);
    shop->mobileCountry.set(Country{QStringLiteral("India"), QStringLiteral("IN"), QStringLiteral("+91")});
    // Both countries get the same value, so the different outcome below depends on the field and
    // not on what it holds.
    shop->phone2Country.set(Country{QStringLiteral("India"), QStringLiteral("IN"), QStringLiteral("+91")});
    shop->resetCustomerFields();
    EXPECT_TRUE(shop->mobile().text().isEmpty());
    EXPECT_FALSE(shop->ownerNameError().peek());
    EXPECT_FALSE(shop->phone2Country.peek().has_value());
    EXPECT_TRUE(shop->mobileCountry.peek().has_value()) << "the mobile's country stays";
}
