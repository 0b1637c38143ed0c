// The garage and shop checks before a save: their order, messages and marks, the money rules
// with the round-off limits, the payment rules, and the shop's customer auto-selection.

#include "tests/job_sheet/job_sheet_test_support.h"

using namespace job_sheet_test;
using feature_test::error;
using feature_test::Toast;

namespace {

// A garage card that passes every rule up to the money rules.
void fillGarageCard(GenericJobsheetController* c)
{
    c->selectedVehicle().set(vehicle(1));
    c->meterReadingController->setText(QStringLiteral("12000"));
    // A complaint satisfies the selection rule without being a billable line, so the payment rules
    // stay out of the way until a test picks a service.
    c->serviceSelectionController->selectedComplaints.set({ComplainListComplaints{.id = 3, .name = QStringLiteral("Noise")}});
}

// Gives both totals the same value directly, so the money rules can be tested without building
// priced lines that add up to it.
void setTotals(GenericJobsheetController* c, double total)
{
    c->totalAmountWithTax().set(total);
    c->finalTotalAmount().set(total);
}

} // namespace

TEST_F(JobSheetTest, GarageRulesStopAtTheFirstGapWithItsMessage)
{
    GenericJobsheetController* c = engine("garage");
    // On an untouched form several rules would fail, but only the vehicle, the first of them, may
    // give a toast and a mark.
    EXPECT_FALSE(c->validateFields());
    EXPECT_EQ(toasts.toasts, (std::vector<Toast>{error("Please search and select a vehicle first.")}));
    EXPECT_TRUE(c->vehicleError.peek());
    EXPECT_TRUE(c->showValidation.peek());
    EXPECT_FALSE(linesWith(QStringLiteral("[Validation Failed] Vehicle selection missing")).isEmpty());
    EXPECT_FALSE(c->meterReadingError.peek()) << "later rules keep their marks";

    fillGarageCard(c);
    // The message speaks of Ready because this status counts as Ready. The complaint from
    // fillGarageCard is not enough at this stage; a service or spare part is required.
    c->jobStatus.set(QStringLiteral("Awaiting Customer Pickup"));
    toasts.toasts.clear();
    EXPECT_FALSE(c->validateFields());
    EXPECT_EQ(toasts.toasts, (std::vector<Toast>{error("Please select at least one service or spare part when status is Ready.")}));

    toasts.toasts.clear();
    c->jobStatus.set(QStringLiteral("Delivered"));
    setTotals(c, 1000);
    EXPECT_TRUE(c->validateFields()) << "Delivered with complaints only: no billable line, so no payment rule";
    EXPECT_TRUE(toasts.toasts.empty());
    EXPECT_FALSE(linesWith(QStringLiteral("[Validation Success] All validations passed successfully!")).isEmpty());

    // The calls above got past the date rule with the date the form starts with, so it has to be
    // removed to reach this message.
    c->jobCardDate.set(std::nullopt);
    EXPECT_FALSE(c->validateFields());
    EXPECT_EQ(toasts.toasts.back(), error("Please select a Job Card Date"));
    EXPECT_TRUE(c->jobCardDateError.peek());
    EXPECT_FALSE(c->jobCardDateSuccess.peek());
}

TEST_F(JobSheetTest, FuelReadingsAreCheckedUnlessTheLoadedCardRecordedThem)
{
    GenericJobsheetController* c = engine("garage");
    fillGarageCard(c);
    // The level may go up to 100, so 101 fails, unless the level is marked as checked. An empty or
    // blank KM passes, as does 12.5, while -1 and text fail.
    const struct {
        int level;
        bool levelChecked;
        const char* km;
        bool passes;
    } cases[] = {{0, false, "", true},    {101, false, "", false}, {101, true, "", true},    {100, false, "12.5", true},
                 {0, false, "-1", false}, {0, false, "ten", false}, {0, false, "  ", true}};
    for (const auto& t : cases) {
        SCOPED_TRACE(std::to_string(t.level) + " / " + t.km);
        // Each round sets all three inputs, so no case inherits a value from the one before.
        c->fuelLevel.set(t.level);
        c->isFuelLevelChecked.set(t.levelChecked);
        c->fuelKmController->setText(QString::fromLatin1(t.km));
        EXPECT_EQ(c->validateFields(), t.passes);
    }
    c->isFuelKmChecked.set(true);
    // The same text that failed in the table passes now that the KM is marked as checked.
    c->fuelKmController->setText(QStringLiteral("ten"));
    c->fuelLevel.set(0);
    EXPECT_TRUE(c->validateFields()) << "a checked fuel KM is not validated again";
    EXPECT_FALSE(c->fuelKmError.peek());
}

TEST_F(JobSheetTest, TransportDiscountAndRoundOffHaveTheirLimits)
{
    GenericJobsheetController* c = engine("garage");
    fillGarageCard(c);
    // A negative amount blocks the save and marks the field but gives no toast; letters, tried
    // next, give both.
    c->transportationAmountController.set(QStringLiteral("-5"));
    toasts.toasts.clear();
    EXPECT_FALSE(c->validateFields());
    EXPECT_EQ(c->transportationAmountErrorText.peek(), QStringLiteral("Invalid amount"));
    EXPECT_TRUE(toasts.toasts.empty());
    // Letters are no amount: the field says so and the save waits for it.
    c->transportationAmountController.set(QStringLiteral("lots"));
    toasts.toasts.clear();
    EXPECT_FALSE(c->validateFields());
    EXPECT_EQ(c->transportationAmountErrorText.peek(), QStringLiteral("Enter a valid amount"));
    EXPECT_EQ(toasts.toasts, (std::vector<feature_test::Toast>{feature_test::error("Transportation: Enter a valid amount")}));
    // The grouping comma is accepted, and a valid amount also clears the error text left by the
    // failed check.
    c->transportationAmountController.set(QStringLiteral("1,000"));
    EXPECT_TRUE(c->validateFields());
    EXPECT_TRUE(c->transportationAmountErrorText.peek().isEmpty());

    c->transportationAmountController.set(QString());
    setTotals(c, 120);
    // 100 alone would fit into a total of 120. Together with the recorded 50 it makes 150, so the
    // check fails, and the message names the full 120.00 as the limit.
    c->discountAmountController.set(QStringLiteral("100"));
    JobCardDiscountPayment recorded;
    recorded.paymentAmount = 50;
    c->discountPayments().set({recorded});
    EXPECT_FALSE(c->validateFields());
    // The symbol is read from the currency helper so that the test does not depend on which
    // currency is active.
    const QString expected = QStringLiteral("Max discount: ") + CurrencyHelper::controller()->activeSymbol.peek() + QStringLiteral("120.00");
    EXPECT_EQ(c->discountAmountErrorText.peek(), expected);
    EXPECT_EQ(toasts.toasts.back().text, expected);
    // Typed and recorded discount are both removed, since either could interfere with the
    // round-off cases below.
    c->discountAmountController.set(QString());
    c->discountPayments().set({});

    // The fraction of the net amount sets the direction: 1000.40 goes down to 1000 with -0.40,
    // 1000.60 goes up to 1001 with +0.40. A round-off of 0 is accepted. The last case shows that
    // the range is checked before the direction: 1.50 also has the wrong sign for 1000.40, yet the
    // ±0.99 message appears.
    const struct {
        double net, roundOff;
        const char* errorText;
        const char* toast;
    } cases[] = {
        {1000.40, 0, "", nullptr},
        {1000.40, -0.40, "", nullptr},
        {1000.40, 0.60, "Round off should be negative when decimal < 0.50. Suggested: -0.40", "Round off should be negative. Suggested: -0.40"},
        {1000.60, -0.60, "Round off should be positive when decimal ≥ 0.50. Suggested: +0.40", "Round off should be positive. Suggested: +0.40"},
        {1000.60, 0.40, "", nullptr},
        {1000.40, 1.50, "Round off must be within ±0.99. Suggested: -0.40", "Round off must be within ±0.99"},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(std::to_string(t.net) + " " + std::to_string(t.roundOff));
        toasts.toasts.clear();
        setTotals(c, t.net);
        c->roundOffAmount.set(t.roundOff);
        // A case without a toast is one that passes, so the null pointer doubles as the expected
        // result.
        EXPECT_EQ(c->validateFields(), t.toast == nullptr);
        // The texts contain ≥ and ±, which are several bytes in UTF-8; fromLatin1 would turn them
        // into other characters.
        EXPECT_EQ(c->roundOffErrorText.peek(), QString::fromUtf8(t.errorText));
        if (t.toast)
            EXPECT_EQ(toasts.toasts, (std::vector<Toast>{error(t.toast)}));
        else
            EXPECT_TRUE(toasts.toasts.empty());
    }
}

TEST_F(JobSheetTest, AReceivedPaymentNeedsAnAccountAndAnAmountUnlessADiscountSettlesIt)
{
    GenericJobsheetController* c = engine("garage");
    fillGarageCard(c);
    // A billable line brings the payment rules into play; with complaints only, a Delivered card
    // passes without them.
    c->serviceSelectionController->selectedServices.set({service(1, 500)});
    c->jobStatus.set(QStringLiteral("Delivered"));
    // Takes the reminder rules out, which would otherwise also apply to a Delivered card and hide
    // the payment result.
    c->setReminderOptional(true);
    setTotals(c, 500);
    toasts.toasts.clear();

    EXPECT_FALSE(c->validateFields()) << "no payment decision";
    EXPECT_TRUE(c->paymentStatusError.peek());
    EXPECT_TRUE(toasts.toasts.empty());

    c->paymentReceiveOrPending().set(QStringLiteral("received"));
    // A discount is enough to stand in for account and amount, even though 10 covers only a small
    // part of the 500.
    c->discountAmountController.set(QStringLiteral("10"));
    EXPECT_TRUE(c->validateFields());
    EXPECT_FALSE(c->paymentStatusError.peek());
    EXPECT_FALSE(c->receivedPaymentModeError.peek());
    EXPECT_FALSE(c->receivedPaymentAmountError.peek());

    c->discountAmountController.set(QString());
    // The same form without the discount: account and amount are both marked in one run, and no
    // toast is shown.
    EXPECT_FALSE(c->validateFields());
    EXPECT_TRUE(c->receivedPaymentModeError.peek());
    EXPECT_TRUE(c->receivedPaymentAmountError.peek());
    EXPECT_TRUE(toasts.toasts.empty());
    EXPECT_FALSE(linesWith(QStringLiteral("[Validation Failed] Payment details missing -> isModeEmpty: true")).isEmpty());

    // The account id alone satisfies the mode rule; no account name is set.
    c->receivedPaymentAccountId.set(4);
    c->receivedPaymentAmountController.set(QStringLiteral("500"));
    EXPECT_TRUE(c->validateFields());

    c->paymentReceiveOrPending().set(QStringLiteral("pending"));
    EXPECT_TRUE(c->validateFields());
}

TEST_F(JobSheetTest, ShopRulesOnAGarageLoginRefuseWithoutTouchingAnything)
{
    GenericJobsheetController* c = engine("garage");
    // With the date removed, the date rule would leave a mark if it ran. The untouched marks below
    // therefore show that the check returned before any rule.
    c->jobCardDate.set(std::nullopt);
    EXPECT_FALSE(c->validateFieldsShop());
    EXPECT_FALSE(c->jobCardDateError.peek());
    EXPECT_FALSE(c->showValidation.peek());
    EXPECT_TRUE(toasts.toasts.empty());
}

TEST_F(JobSheetTest, AnOptionalCustomerLeftEmptyDoesNotBlockTheShopCard)
{
    GenericJobsheetController* c = engine("shop");
    c->coreBusiness.set(QStringLiteral("ELECTRIC SHOP & SERVICE"));
    c->serviceSelectionController->selectedServices.set({service(1, 100)});
    // The argument says whether the customer is required. The same form passes with false and is
    // refused with true further down.
    EXPECT_TRUE(c->validateFieldsShop(false));
    EXPECT_TRUE(c->mobileError().peek()) << "the empty number is marked, though it does not block";
    EXPECT_TRUE(c->serviceSelectionSuccess.peek());

    toasts.toasts.clear();
    EXPECT_FALSE(c->validateFieldsShop(true));
    EXPECT_EQ(toasts.toasts, (std::vector<Toast>{error("Mobile number cannot be empty")}));
}

TEST_F(JobSheetTest, TheOnlySearchResultIsPickedWhenItsNumberMatchesTheTypedOne)
{
    GenericJobsheetController* c = engine("shop");
    c->coreBusiness.set(QStringLiteral("ELECTRIC SHOP & SERVICE"));
    c->mobileCountry.set(Country{QStringLiteral("India"), QStringLiteral("IN"), QStringLiteral("+91")});
    // Numbers are compared by their digits, and a country prefix on either side does not matter:
    // the stored +919876543210 ends in the ten digits typed. A stored value without digits, empty
    // or n/a, is no match, or it would fit whatever is typed.
    const struct {
        const char* stored;
        const char* typed;
        bool picked;
    } cases[] = {
        {"+919876543210", "9876543210", true},  // stored with a country prefix
        {"9876543210", "+91 9876543210", true}, // typed with a country prefix
        {"98765 43210", "9876543210", true}, // the stored digits alone
        {"", "9876543210", false}, // no stored digits: never a match
        {"n/a", "9876543210", false},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(std::string(t.stored) + " / " + t.typed);
        // Selection and name are cleared each round, or a pick from the previous case would look
        // like a match in this one.
        c->selectedCustomer.set(std::nullopt);
        c->ownerName().clear();
        CustomerListData found = customer(5, "Gujarat", t.stored);
        found.username = QStringLiteral("Asha Patel");
        c->customerSearchResults.set({found});
        c->mobile().setText(QString::fromLatin1(t.typed));
        // The result is not checked because the card lacks other details; the test is about the
        // customer picked along the way.
        c->validateFieldsShop();
        EXPECT_EQ(c->selectedCustomer.peek().has_value(), t.picked);
        EXPECT_EQ(c->ownerName().text(), t.picked ? QStringLiteral("Asha Patel") : QString());
        if (t.picked)
            EXPECT_EQ(c->customerSelectionController->selectedCustomer.peek(), c->selectedCustomer.peek());
    }
}

TEST_F(JobSheetTest, ALaundryCardNeedsACompleteGarmentLine)
{
    GenericJobsheetController* c = engine("shop");
    c->coreBusiness.set(QStringLiteral("Laundry"));
    c->mobileCountry.set(Country{QStringLiteral("India"), QStringLiteral("IN"), QStringLiteral("+91")});
    c->mobile().setText(QStringLiteral("9876543210"));
    c->ownerName().setText(QStringLiteral("Asha"));
    auto garment = std::make_shared<LaundryGarmentItem>(QStringLiteral("k"), QString(), QString(), QStringLiteral("Shirt"), 2, 0.0, [] {});
    garment->isSelected.set(true);
    c->garmentItems.set({garment});
    // The test needs a price that was not entered, not a price of zero, so it first makes sure
    // that 0.0 in the constructor leaves the text empty.
    ASSERT_TRUE(garment->priceController.text().isEmpty());
    EXPECT_FALSE(c->validateFieldsShop());
    EXPECT_TRUE(c->garmentError.peek());
    EXPECT_EQ(toasts.toasts.back(), error("Please add at least one garment with item, quantity, and price."));

    // A typed 0 counts as an entered price, and the mark from the failed check is cleared.
    garment->priceController.setText(QStringLiteral("0"));
    EXPECT_TRUE(c->validateFieldsShop());
    EXPECT_FALSE(c->garmentError.peek());
}

TEST_F(JobSheetTest, InitialValidationMarksEveryGapWithoutToasts)
{
    GenericJobsheetController* c = engine("garage");
    c->jobStatus.set(QStringLiteral("Ready"));
    // Runs through the rules without stopping at the first gap, unlike validateFields, and so
    // marks vehicle, meter reading, selection and both reminders in one call.
    c->triggerInitialValidation();
    EXPECT_TRUE(c->vehicleError.peek());
    EXPECT_TRUE(c->meterReadingError.peek());
    EXPECT_TRUE(c->serviceSelectionError.peek());
    EXPECT_TRUE(c->customListController->reminderMonthError.peek());
    EXPECT_TRUE(c->customListController->reminderKmError.peek());
    EXPECT_TRUE(toasts.toasts.empty());

    c->isPopulatingFromDetail.set(true);
    // The vehicle now exists, so a check that ran would clear the mark. That it stays shows the
    // call did nothing during loading.
    c->selectedVehicle().set(vehicle(1));
    c->triggerInitialValidation();
    EXPECT_TRUE(c->vehicleError.peek()) << "quiet while a loaded card is copied in";
}

TEST_F(JobSheetTest, AReadyGarageLikeShopCardAsksForTheReminderAndFetchesTheDefaults)
{
    server.reply("POST", "profile_setting_list",
                 bx::test::FakeReply::json(R"({"status":1,"data":{"profile_setting":{"reminder_month_id":1,"reminder_km":1000}}})"));
    server.reply("POST", "reminder_km_list", bx::test::FakeReply::json(R"({"status":1,"reminder_km":[{"id":1,"name":"1000 KM"}]})"));
    GenericJobsheetController* c = engine("shop");
    RemindermonthListReminderMonth oneMonth;
    oneMonth.id = 1;
    oneMonth.name = QStringLiteral("1 Month");
    c->customListController->reminderMonthList.set({oneMonth}); // the lookup lists load months for garage roles only
    // This trade makes the shop follow the garage's vehicle and reminder rules, so the garage card
    // helper fits here.
    c->coreBusiness.set(QStringLiteral("Tyre Shop"));
    fillGarageCard(c);
    c->serviceSelectionController->selectedServices.set({service(1, 100)});
    c->jobStatus.set(QStringLiteral("Ready"));
    // Fails because no reminder is chosen yet, but the defaults are fetched as well.
    EXPECT_FALSE(c->validateFieldsShop(false));
    EXPECT_EQ(toasts.toasts.back(), error("Please select reminder month"));
    EXPECT_TRUE(c->customListController->reminderMonthError.peek());
    CustomListController& lists = *c->customListController;
    // The defaults arrive asynchronously, so the second check must wait until both month and KM
    // are selected.
    ASSERT_TRUE(bx::test::waitUntil([&] { return lists.selectedReminderMonth.peek() && lists.selectedReminderKm.peek(); }));
    EXPECT_TRUE(c->validateFieldsShop(false));
    EXPECT_FALSE(lists.reminderMonthError.peek());
    EXPECT_FALSE(lists.reminderKmError.peek());

    c->jobStatus.set(QStringLiteral("Closed Job"));
    // Only the complaint remains, which is not enough for a Closed Job; the message is the one
    // used for Ready.
    c->serviceSelectionController->selectedServices.set({});
    EXPECT_FALSE(c->validateFieldsShop(false));
    EXPECT_EQ(toasts.toasts.back(), error("Please select at least one service or spare part when status is Ready."));
}
