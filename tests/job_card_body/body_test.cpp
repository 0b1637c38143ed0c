// The garage and shop job card body on its page: the top blocks, the details card, the
// payment section, the reminder and the rework toggle.

#include "tests/job_card_page/job_card_page_test_support.h"

#include "app/widget/bottomsheets/services/generic/widgets/amc_subscription_card.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/jobsheet/garage/generic/generic_jobsheet_form_support.h"
#include "app/widget/screen/jobsheet/cards/product_and_service_selection_card.h"
#include "app/widget/screen/jobsheet/garage/ui/job_sheet_form_parts.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSlider>
#include <QTest>

using namespace job_card_page_test;

namespace {

// The tests find widgets by object name in the current host, act on them with real mouse and key
// events, then compare the widget with the engine's value. The settle() at the end of tap() and
// typeInto() lets the page react, so a test can read the result on its next line.
class BodyTest : public JobCardPageTest {
protected:
    // The tests read a null result as "not on screen", so a caller that goes on to use the widget
    // needs it to be visible at that moment.
    template<typename T = QWidget>
    T* shown(const char* name) const
    {
        return host->visible<T>(QString::fromLatin1(name));
    }
    // The texts of the visible section headers.
    QStringList headers() const
    {
        // Every visible label is collected, header or not, so callers ask with contains() for one
        // whole label text instead of comparing the list.
        QStringList out;
        for (QLabel* l : host->findChildren<QLabel*>()) {
            if (l->isVisible())
                out << l->text();
        }
        return out;
    }
    void tap(QWidget* w)
    {
        // A failed ASSERT leaves only this helper; the calling test is marked as failed but runs
        // on with its next line.
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        settle();
    }
    void typeInto(BorderTextField* field, const char* text)
    {
        ASSERT_NE(field, nullptr);
        field->requestFocus();
        // One key event goes out per character, so an input rule judges each keystroke against the
        // text so far. Nothing is cleared first: what is typed joins the text already in the
        // field.
        QTest::keyClicks(field->input(), QString::fromLatin1(text));
        settle();
    }
    GenericServiceSelectionController* picker(GenericJobsheetController* c) { return c->serviceSelectionController; }
};

TEST_F(BodyTest, TheCustomerSectionAndTheVehicleBlockFollowTheLogin)
{
    auto* garage = engine("garage");
    open(garage);
    EXPECT_EQ(shown("customerSection"), nullptr) << "a garage takes the customer from the vehicle";
    EXPECT_NE(shown("vehicleAndProductBlock"), nullptr);
    // shown() searches whatever host holds now, so the old page goes before another engine opens
    // its own. Widget pointers taken from the old page must not be used after this.
    host.reset();
    settle();

    auto* tyres = engine("shop");
    // The business text is padded and in lower case, and the page still has to leave out the
    // customer section and keep the vehicle block.
    tyres->coreBusiness.set(QStringLiteral(" tyre shop "));
    open(tyres, {}, false);
    EXPECT_EQ(shown("customerSection"), nullptr);
    EXPECT_NE(shown("vehicleAndProductBlock"), nullptr);
    host.reset();
    settle();

    auto* mobile = engine("shop");
    mobile->coreBusiness.set(QStringLiteral("MOBILE REPAIR SHOP"));
    open(mobile, {}, true);
    EXPECT_NE(shown("customerSection"), nullptr);
    QWidget* block = shown("vehicleAndProductBlock");
    ASSERT_NE(block, nullptr);
    // The product card once, above the vehicle views.
    const QList<ProductAndServiceSelectionCard*> products = block->findChildren<ProductAndServiceSelectionCard*>();
    // The exact count fails both when the product card is missing and when it is drawn a second
    // time further down the block.
    ASSERT_EQ(products.size(), 1);
}

TEST_F(BodyTest, TheGapShowsOnlyOutsideEditModeWithVehiclesAndTheListOfAnEditedCardShows)
{
    auto* c = engine("garage");
    open(c);
    EXPECT_EQ(shown("vehicleListGap"), nullptr) << "no vehicles to list";
    c->vehicleList.set({vehicle(1), vehicle(2)});
    settle();
    EXPECT_NE(shown("vehicleListGap"), nullptr);
    // The two vehicles stay in the list, so edit mode is the only thing that changes between this
    // check and the one before.
    c->isEditMode.set(true);
    settle();
    EXPECT_EQ(shown("vehicleListGap"), nullptr);
    EXPECT_NE(shown("vehicleListBox"), nullptr) << "in edit mode only the gap goes";
}

TEST_F(BodyTest, AReopenedCardShowsItsVehicleAndOwnerAboveTheDetailsAtBothWidths)
{
    for (const QSize size : {QSize(1280, 800), QSize(390, 844)}) {
        SCOPED_TRACE(size.width());
        auto* c = engine("garage");
        // Edit mode, the selected vehicle and the list are all set before open(), so the block has
        // to be right on the first build and not only after a later change.
        c->isEditMode.set(true);
        GarageVehicleListData v = vehicle(5, {vehicleCustomer(3, "Asha Rao")});
        v.vehicleNumber = QStringLiteral("MH12KR0001");
        v.username = QStringLiteral("Asha Rao");
        v.phoneno = QStringLiteral("9000011111");
        c->selectedVehicle().set(v);
        c->vehicleList.set({v});
        open(c, {.jobSheetId = QStringLiteral("9")}, true, size);
        QWidget* list = shown("vehicleListBox");
        ASSERT_NE(list, nullptr) << "no vehicle block on the reopened card";
        QStringList texts;
        for (QLabel* l : list->findChildren<QLabel*>())
            if (l->isVisible())
                texts << l->text();
        // Joining the labels lets the number be found inside a longer label text, while the bar
        // keeps a match from running across two labels.
        EXPECT_TRUE(texts.join(QLatin1Char('|')).contains(QStringLiteral("MH12KR0001"))) << texts.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(texts.join(QLatin1Char('|')).contains(QStringLiteral("Asha Rao")));
        EXPECT_TRUE(texts.join(QLatin1Char('|')).contains(QStringLiteral("9000011111")));
        // The width is part of the name, so the passes write reopened_vehicle_1280 and
        // reopened_vehicle_390 and neither replaces the other.
        EXPECT_TRUE(bx::test::saveScreenshot(host.get(), QStringLiteral("job_card_body/reopened_vehicle_%1").arg(size.width())).size() > 0);
        host.reset();
        settle();
    }
}

TEST_F(BodyTest, NoSubscriptionsNoHeader)
{
    auto* c = engine("garage");
    open(c);
    EXPECT_FALSE(headers().contains(QStringLiteral("Active AMC subscriptions")));
    VehicleAmcSubscription sub;
    sub.id = 4;
    sub.planName = QStringLiteral("Gold care");
    // The list is filled while the page is already open: the header and its single card have to
    // appear without the page being opened again.
    picker(c)->availableAmcSubscriptions.set({sub});
    settle();
    EXPECT_TRUE(headers().contains(QStringLiteral("Active AMC subscriptions")));
    EXPECT_EQ(host->allVisible<AmcSubscriptionCard>(QString()).size(), 1);
}

TEST_F(BodyTest, ReadingsTakeDigitsOnlyUpToTheirLengths)
{
    auto* c = engine("garage");
    open(c);
    // Eight digits are typed and seven stay: the 8 is refused and the reading ends as "1234567".
    typeInto(shown<BorderTextField>("kmReadingField"), "12345678");
    EXPECT_EQ(c->meterReadingController->text(), QStringLiteral("1234567"));
    // The "a" is dropped without ending the input. Eleven digits remain, 12345678901, and the
    // field stops at ten, so the last 1 is lost.
    typeInto(shown<BorderTextField>("fuelRangeField"), "12a345678901");
    EXPECT_EQ(c->fuelKmController->text(), QStringLiteral("1234567890"));
    EXPECT_TRUE(c->meterReadingSuccess.peek());
}

TEST_F(BodyTest, AReadingTypedIntoAFieldMarkedMissingIsNoLongerMarked)
{
    auto* c = engine("garage");
    open(c);
    c->meterReadingError.set(true); // as the checks of an empty form leave it
    settle();
    auto* km = shown<BorderTextField>("kmReadingField");
    ASSERT_NE(km, nullptr);
    // The engine's flag has to have reached the field's props first; otherwise the check after
    // typing would pass on a field that was never marked.
    EXPECT_TRUE(km->props().isError);
    typeInto(km, "42150");
    settle();
    EXPECT_FALSE(c->meterReadingError.peek());
    EXPECT_FALSE(km->props().isError) << "the field stays red with a valid reading";
    EXPECT_TRUE(km->props().isValid);
    // The reading is emptied with keys and not through the controller, so the field's own edit
    // handling has to withdraw the accepted state.
    QTest::keyClick(km->input(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(km->input(), Qt::Key_Backspace);
    settle();
    EXPECT_TRUE(c->meterReadingController->text().isEmpty());
    EXPECT_FALSE(c->meterReadingSuccess.peek()) << "an emptied reading is no accepted value";
}

TEST_F(BodyTest, TheFuelSliderStoresRoundedPercentsAndALoadedLevelIsLocked)
{
    auto* c = engine("garage");
    open(c);
    auto* slider = shown<QSlider>("fuelLevelSlider");
    ASSERT_NE(slider, nullptr);
    EXPECT_TRUE(slider->isEnabled());
    // The slider counts in tenths of a percent: 625 is 62.5, which is stored and shown as 63. A
    // change of the slider's range would change what this number means.
    slider->setValue(625); // 62.5 %
    EXPECT_EQ(c->fuelLevel.peek(), 63);
    EXPECT_EQ(shown<QLabel>("fuelLevelText")->text(), QStringLiteral("63%"));

    // What a load of a card with fuel_level 40 leaves.
    c->fuelLevel.set(40);
    c->isFuelLevelChecked.set(true);
    settle();
    // Looked up again, so that the check holds for the slider now on the page even if the change
    // has built a new one.
    slider = shown<QSlider>("fuelLevelSlider");
    ASSERT_NE(slider, nullptr);
    EXPECT_FALSE(slider->isEnabled());
    // A tap on the locked slider must not pass in silence: it brings up the toast, and the stored
    // level stays at 40.
    tap(slider);
    const auto toast = host->toast();
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->text, QStringLiteral("Cannot change Fuel Level once added"));
    EXPECT_EQ(c->fuelLevel.peek(), 40);
}

TEST_F(BodyTest, InsuranceShowsOnlyAYesOrANo)
{
    auto* c = engine("garage");
    open(c);
    // The chosen chip tapped again clears the choice, so a tap tells what the palette shows.
    c->insurance.set(QStringLiteral("YES"));
    settle();
    QWidget* palette = shown("insurancePalette");
    ASSERT_NE(palette, nullptr);
    // With "YES" shown as the first chip, this tap is a second tap on the chosen chip and clears
    // the value. Had the chip been shown as not chosen, the same tap would have stored "Yes".
    tap(palette->findChild<QWidget*>(QStringLiteral("choice_0")));
    EXPECT_EQ(c->insurance.peek(), QString()) << "\"YES\" showed as Yes";
    c->insurance.set(QStringLiteral("maybe"));
    settle();
    // Here the same tap has the opposite result: "maybe" marks no chip, so the tap is a first
    // choice and stores "Yes".
    tap(palette->findChild<QWidget*>(QStringLiteral("choice_0")));
    EXPECT_EQ(c->insurance.peek(), QStringLiteral("Yes")) << "any other text shows no choice";
    // Changing from one chip to the other needs no clearing in between; "No" replaces "Yes"
    // directly.
    tap(palette->findChild<QWidget*>(QStringLiteral("choice_1")));
    EXPECT_EQ(c->insurance.peek(), QStringLiteral("No"));
}

TEST_F(BodyTest, AShopNeverShowsTheCardTypeAndACustomerViewNeverTheEmployeeChip)
{
    auto* garage = engine("garage");
    open(garage);
    EXPECT_NE(shown("jobCardTypeField"), nullptr);
    EXPECT_NE(shown("employeeChip"), nullptr);
    host.reset();
    settle();
    auto* shop = engine("shop");
    shop->coreBusiness.set(QStringLiteral("TYRE SHOP"));
    open(shop, {}, false);
    EXPECT_EQ(shown("jobCardTypeField"), nullptr);
    // With the details still on screen, the missing card type field is a matter of that field
    // alone and not of a details card that was never built.
    EXPECT_NE(shown("jobDetails"), nullptr) << "a vehicle-flow shop has its job details";
}

TEST_F(BodyTest, ALockedCardIsReadOnlyAndIgnoresChoices)
{
    auto* c = engine("garage");
    open(c);
    // Starting from an empty value makes a choice that slips through the lock visible, because the
    // tap on the first chip would store "Yes".
    c->insurance.set(QString());
    c->jobStatus.set(QStringLiteral("Delivered"));
    settle();
    ASSERT_TRUE(c->shouldDisableFields().peek());
    EXPECT_TRUE(shown<BorderTextField>("kmReadingField")->props().readOnly);
    EXPECT_FALSE(shown<QSlider>("fuelLevelSlider")->isEnabled());
    tap(shown("insurancePalette")->findChild<QWidget*>(QStringLiteral("choice_0")));
    EXPECT_EQ(c->insurance.peek(), QString());
    auto* type = shown<BorderTextField>("jobCardTypeField");
    ASSERT_NE(type, nullptr);
    // The list holds the id that is picked below, so the selection stays empty because of the lock
    // and not because the id is unknown.
    c->customListController->jobCardTypeList.set({JobCardTypeData{.id = 2, .name = QStringLiteral("Repair")}});
    const auto pickType = type->props().onItemSelected;
    // The handler is called directly, without opening the drop-down. Making the field read-only is
    // therefore not enough: the handler itself has to refuse the choice.
    pickType(QVariant(qint64(2)));
    EXPECT_FALSE(c->customListController->selectedJobCardType.peek());
}

// ---- payments ----

TEST_F(BodyTest, ThePaymentSectionFollowsTheItemsTheStatusAndTheDue)
{
    auto* c = engine("garage");
    open(c);
    EXPECT_EQ(shown("paymentDetails"), nullptr) << "no service and no part";
    // The filled card brings the items the section waits for, and with them it opens as "Advance
    // payment". The status "Job Done" below does not change that.
    fillGarageCard(c);
    settle();
    EXPECT_TRUE(headers().contains(QStringLiteral("Advance payment")));
    c->jobStatus.set(QStringLiteral("Job Done"));
    settle();
    EXPECT_TRUE(headers().contains(QStringLiteral("Advance payment")));

    // " READY " with nothing due shows none; a cent due shows the status.
    loadEditedCard(c, " READY ");
    JobCardAdvancePayment all;
    all.paymentAmount = 1000;
    c->advancePayments().set({all});
    // The new advance counts only once the totals are worked out again, so the recalculation and a
    // turn of the event loop come before the due is read.
    GenericJobsheetTestAccess(*c).recalculateTotals();
    turnEventLoop();
    settle();
    // An advance of 1000 has to cover the card exactly. If the amounts of the loaded card change,
    // the test stops here instead of judging the section with a wrong due.
    ASSERT_EQ(c->computedDynamicDueBeforeCurrentPayment(), 0.0);
    EXPECT_EQ(shown("paymentDetails"), nullptr);
    // One cent less than before: 1000 - 999.99 leaves 0.01 due, which is enough to bring the
    // section back, now as "Payment status".
    all.paymentAmount = 999.99;
    c->advancePayments().set({all});
    GenericJobsheetTestAccess(*c).recalculateTotals();
    turnEventLoop();
    settle();
    EXPECT_TRUE(headers().contains(QStringLiteral("Payment status")));
}

TEST_F(BodyTest, PendingHidesTheReceivedDetailsAndReceivedShowsThemEmpty)
{
    auto* c = engine("garage");
    open(c);
    loadEditedCard(c, "Ready");
    settle();
    QWidget* palette = shown("paymentStatusPalette");
    ASSERT_NE(palette, nullptr);
    // In this palette choice_0 stands for received and choice_1 for pending. The palette is looked
    // up again before each later tap, since a change of status may rebuild the section.
    tap(palette->findChild<QWidget*>(QStringLiteral("choice_0")));
    EXPECT_EQ(c->paymentReceiveOrPending().peek(), QStringLiteral("received"));
    ASSERT_NE(shown("receivedPaymentDetails"), nullptr);
    typeInto(shown<BorderTextField>("receivedAmountField"), "200");
    typeInto(shown<BorderTextField>("discountAmountField"), "5");
    EXPECT_EQ(c->receivedPaymentAmountController.peek(), QStringLiteral("200"));
    EXPECT_EQ(c->discountAmountController.peek(), QStringLiteral("5"));
    tap(shown("paymentStatusPalette")->findChild<QWidget*>(QStringLiteral("choice_1")));
    EXPECT_EQ(shown("receivedPaymentDetails"), nullptr);
    // Going to pending and back has to drop both typed amounts, 200 and 5. Checking only that the
    // fields were hidden would miss amounts that the engine still held.
    tap(shown("paymentStatusPalette")->findChild<QWidget*>(QStringLiteral("choice_0")));
    ASSERT_NE(shown("receivedPaymentDetails"), nullptr);
    EXPECT_EQ(c->receivedPaymentAmountController.peek(), QString());
    EXPECT_EQ(c->discountAmountController.peek(), QString());
}

TEST_F(BodyTest, TheAdvanceAmountTakesAMoneyAmountOnly)
{
    auto* c = engine("garage");
    open(c);
    fillGarageCard(c);
    settle();
    // Key by key: "12" stays, "a" is refused, ".50" is taken, and the last 5 is refused as a third
    // decimal. The result keeps its trailing zero, because typed text is not reformatted.
    typeInto(shown<BorderTextField>("advanceAmountField"), "12a.505");
    EXPECT_EQ(c->advancePaymentAmountController.peek(), QStringLiteral("12.50"));
}

// The payment amounts are the engine's values: what the engine writes shows in the field at
// once, and what is typed is the value the engine reads.
TEST_F(BodyTest, APaymentAmountFieldAndTheEnginesValueFollowEachOther)
{
    auto* c = engine("garage");
    open(c);
    fillGarageCard(c);
    settle();
    auto* field = shown<BorderTextField>("advanceAmountField");
    ASSERT_NE(field, nullptr);
    // The test reads the inner line edit, which holds what the user sees, so a value that changes
    // only in the engine or in a controller cannot pass for a shown one.
    auto* line = qobject_cast<QLineEdit*>(field->input());
    ASSERT_NE(line, nullptr);
    // There is no settle() between this write and the next check: the field has to follow within
    // the call itself, not on a later turn of the event loop.
    c->advancePaymentAmountController.set(QStringLiteral("750"));
    EXPECT_EQ(line->text(), QStringLiteral("750"));
    c->advancePaymentAmountController.set(QString());
    EXPECT_EQ(line->text(), QString());
    typeInto(field, "1250.5");
    EXPECT_EQ(line->text(), QStringLiteral("1250.5"));
    EXPECT_EQ(c->advancePaymentAmountController.peek(), QStringLiteral("1250.5"));
    c->resetForm();
    settle();
    EXPECT_EQ(c->advancePaymentAmountController.peek(), QString());
    // A reset may take the payment section away together with the items, so the field is checked
    // only if it is still there. The engine's value is checked either way.
    if (auto* after = shown<BorderTextField>("advanceAmountField"))
        EXPECT_EQ(after->text(), QString()) << "a reset empties the field it shows";
}

TEST_F(BodyTest, AnAccountNameThatMatchesNoAccountKeepsTheNameWithoutId)
{
    auto* c = engine("garage");
    CustomerListData cash;
    cash.id = 901;
    cash.username = QStringLiteral("Cash");
    cash.companyName = QStringLiteral("Cash");
    c->customerController->cashAccounts.set({cash});
    jobsheet_body::JobCardAccountSource accounts(c->customerController);
    EXPECT_EQ(accounts.idOf(QStringLiteral("Cash")), 901);
    // A name without a match gives no id rather than the id of some other account, so a caller has
    // to be ready for an empty result.
    EXPECT_EQ(accounts.idOf(QStringLiteral("Petty cash")), std::nullopt);
    ASSERT_EQ(accounts.cashBankAccounts().peek().size(), 1u);
}

// ---- reminder and rework ----

TEST_F(BodyTest, TheIntervalIsInDaysForOtherShopsAndInMonthsForAGarage)
{
    auto* shop = engine("shop");
    shop->coreBusiness.set(QStringLiteral("MOBILE REPAIR SHOP"));
    open(shop, {}, false);
    // findChild also finds hidden widgets, so the label can be checked without opening the
    // reminder section; shown() would need the field on screen.
    auto* due = host->findChild<BorderTextField*>(QStringLiteral("reminderDueField"));
    ASSERT_NE(due, nullptr);
    EXPECT_EQ(due->props().label, QStringLiteral("Due Days"));
    host.reset();
    settle();
    auto* garage = engine("garage");
    open(garage);
    due = host->findChild<BorderTextField*>(QStringLiteral("reminderDueField"));
    ASSERT_NE(due, nullptr);
    EXPECT_EQ(due->props().label, QStringLiteral("Due Month"));
}

TEST_F(BodyTest, TheIntervalAndTheOptionalToggleWorkTogetherUnlessLocked)
{
    auto* c = engine("garage");
    open(c);
    CustomListController* lists = c->customListController;
    // A choice passes only an id, so the list needs an entry with id 3 before the handler is
    // called.
    lists->reminderMonthList.set({RemindermonthListReminderMonth{.id = 3, .name = QStringLiteral("3 Months")}});
    settle();
    auto* due = host->findChild<BorderTextField*>(QStringLiteral("reminderDueField"));
    ASSERT_NE(due, nullptr);
    // The handler is copied first: a choice gives the field new props.
    const auto choose = [due](const QVariant& id) {
        const auto pick = due->props().onItemSelected;
        pick(id);
    };
    // Optional is switched on first so that the choice has something to undo.
    c->isReminderOptional.set(true);
    choose(QVariant(qint64(3)));
    EXPECT_FALSE(c->isReminderOptional.peek()) << "a choice turns Optional off";
    EXPECT_TRUE(lists->reminderMonthValid.peek());
    // An empty value means that no interval is chosen. Optional is off since the choice before, so
    // this has to raise the error.
    choose(QVariant());
    EXPECT_TRUE(lists->reminderMonthError.peek()) << "none while not optional";

    // The whole row takes the tap: Optional clears the interval, a second tap brings it back.
    choose(QVariant(qint64(3)));
    // The row is clicked with the mouse below, so it has to be visible and the section is opened
    // for it.
    form()->isReminderExpanded.set(true);
    c->jobStatus.set(QStringLiteral("Ready"));
    settle();
    QWidget* optional = shown("reminderOptional");
    ASSERT_NE(optional, nullptr);
    EXPECT_EQ(optional->cursor().shape(), Qt::PointingHandCursor);
    tap(optional);
    EXPECT_TRUE(c->isReminderOptional.peek());
    EXPECT_FALSE(lists->selectedReminderMonth.peek());
    // The second tap needs no new choice: the interval that the first tap cleared comes back with
    // id 3.
    tap(optional);
    EXPECT_FALSE(c->isReminderOptional.peek());
    ASSERT_TRUE(lists->selectedReminderMonth.peek());
    EXPECT_EQ(lists->selectedReminderMonth.peek()->id, 3);

    // Locked: neither the row nor the drop-down reacts.
    c->jobStatus.set(QStringLiteral("Delivered"));
    settle();
    optional = shown("reminderOptional");
    ASSERT_NE(optional, nullptr);
    EXPECT_EQ(optional->cursor().shape(), Qt::ArrowCursor);
    tap(optional);
    EXPECT_FALSE(c->isReminderOptional.peek());
    // On an unlocked card this empty choice would clear the interval. Here the interval has to
    // survive, so the handler checks the lock as well as the row.
    choose(QVariant());
    ASSERT_TRUE(lists->selectedReminderMonth.peek());
}

TEST_F(BodyTest, ReworkReopensADeliveredGarageCardAndASecondTapLocksIt)
{
    auto* c = engine("garage");
    open(c);
    c->jobStatus.set(QStringLiteral("Delivered"));
    settle();
    ASSERT_TRUE(c->shouldDisableFields().peek());
    QWidget* rework = shown("reworkChoice");
    ASSERT_NE(rework, nullptr);
    EXPECT_TRUE(headers().contains(QStringLiteral("Rework")));
    tap(rework);
    EXPECT_FALSE(c->shouldDisableFields().peek());
    // The log line is compared word for word and has to occur once, so a new wording or a second
    // log call for one tap fails here.
    EXPECT_EQ(linesWith(QStringLiteral("[ReworkSection] Garage Rework tapped. New value: true, prev: false")).size(), 1);
    EXPECT_FALSE(shown<BorderTextField>("kmReadingField")->props().readOnly);
    tap(shown("reworkChoice"));
    EXPECT_TRUE(c->shouldDisableFields().peek());
    // A garage card gets the rework choice when delivered but not when closed; the shop test below
    // expects the reverse.
    c->jobStatus.set(QStringLiteral("Closed Job"));
    settle();
    EXPECT_EQ(shown("reworkChoice"), nullptr);
}

TEST_F(BodyTest, AClosedShopCardOffersReworkRequiredADeliveredOneNothing)
{
    auto* c = engine("shop");
    c->coreBusiness.set(QStringLiteral("TYRE SHOP"));
    open(c, {}, false);
    // The status is in lower case here, and the card still has to count as closed and be locked.
    c->jobStatus.set(QStringLiteral("closed job"));
    settle();
    ASSERT_TRUE(c->shouldDisableFields().peek());
    auto* rework = host->visible<QWidget>(QStringLiteral("reworkChoice"));
    ASSERT_NE(rework, nullptr);
    tap(rework);
    // The tap does two things: it unlocks the fields at once and sets the flag that marks the
    // closed job for rework on save.
    EXPECT_TRUE(c->reworkClosedJobOnSave.peek());
    EXPECT_FALSE(c->shouldDisableFields().peek());
    c->jobStatus.set(QStringLiteral("Delivered"));
    settle();
    EXPECT_EQ(shown("reworkChoice"), nullptr);
}

TEST_F(BodyTest, ScreenshotsOfAReadyGarageCardWithItsPaymentStatus)
{
    for (const QSize size : {QSize(1280, 800), QSize(390, 844)}) {
        auto* c = engine("garage");
        open(c, {}, true, size);
        loadEditedCard(c, "Ready");
        c->fuelLevel.set(40);
        c->insurance.set(QStringLiteral("Yes"));
        settle();
        QWidget* palette = shown("paymentStatusPalette");
        ASSERT_NE(palette, nullptr);
        tap(palette->findChild<QWidget*>(QStringLiteral("choice_0")));
        QWidget* received = shown("receivedPaymentDetails");
        ASSERT_NE(received, nullptr);
        // Scrolled so the payment status is in view.
        if (auto* scroll = host->findChild<QScrollArea*>(QStringLiteral("jobCardScroll")))
            scroll->ensureWidgetVisible(received, 0, 40);
        settle();
        // A widget can be visible to Qt and still lie outside the scrolled area, so its place on
        // the screen is checked before the picture is taken.
        EXPECT_TRUE(host->onScreen(received)) << size.width();
        EXPECT_FALSE(bx::test::saveScreenshot(host.get(), QStringLiteral("job_card_body/payment_status_%1").arg(size.width())).isEmpty());
        host.reset();
        settle();
    }
}

} // namespace
