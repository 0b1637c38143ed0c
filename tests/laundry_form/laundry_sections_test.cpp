/*
 * Checks the sections of the laundry form against the engine and the customer picker behind them:
 * address fields, delivery type, payments, garments, the garment picker and the locked card. A
 * test sets observables on the engine, lets settle() deliver the changes, then reads widget
 * properties, label texts or object names; some go the other way and type, click or call a field's
 * callback to see what the engine stores. Tests that loop over cases reset the registry at the
 * start of a round, because the engine is registered under the default tag. A form has to go
 * before the registry is reset for the next round, since it keeps a pointer to its engine.
 */
#include "tests/laundry_form/laundry_form_test_support.h"

#include "app/models/entity/search_location_entity.h"
#include "app/widget/app_colors.h"
#include "app/widget/bottomsheets/garments/controllers/garment_selection_controller.h"
#include "app/widget/bottomsheets/garments/garment_selection_sheet.h"
#include "app/widget/cards/payment/bill_amount_card.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/fields/border_mobile_text_field.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/screen/jobsheet/cards/jobsheet_customer_selection_card.h"
#include "app/widget/screen/jobsheet/garage/generic/laundry_customer_selection_card.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

namespace laundry_test {
namespace {

BorderTextField* fieldNamed(QWidget* root, const char* name)
{
    // Several fields can carry the same object name, so hidden ones are passed over. A field
    // counts as visible when its window and all its parents are shown, so this finds nothing in a
    // form built off screen.
    for (auto* f : root->findChildren<BorderTextField*>(QString::fromLatin1(name))) {
        if (f->isVisible())
            return f;
    }
    return nullptr;
}

QVariantMap place(std::initializer_list<std::pair<const char*, const char*>> parts, const char* address = "12 MG Road, Pune")
{
    // Builds the map that _applyLocationResult takes: the formatted address sits inside the
    // "place" object, the parts are plain strings beside it. A part that is not listed is absent
    // from the map, which is a different input from one listed with an empty value.
    QVariantMap result;
    SearchLocationPlaces p;
    p.formattedAddress = QString::fromUtf8(address);
    result.insert(QStringLiteral("place"), QVariant::fromValue(p));
    for (const auto& [key, value] : parts)
        result.insert(QString::fromLatin1(key), QString::fromUtf8(value));
    return result;
}

TEST_F(LaundryFormTest, AnEmptiedWingTurnsRedAndOneCharacterGreen)
{
    auto* c = laundryEngine();
    LaundryJobsheetForm* form = shownForm(c);
    BorderTextField* wing = fieldNamed(form, "wingField");
    ASSERT_NE(wing, nullptr);
    CustomerSelectionController* picker = c->customerSelectionController;
    // The key events go to the inner input widget, so the field takes the focus first, as it would
    // for a user.
    wing->requestFocus();
    QTest::keyClicks(wing->input(), QStringLiteral("A"));
    settle();
    EXPECT_TRUE(picker->wingSuccess.peek());
    // Deleting the one character leaves an empty text, which has to count as an error and not as
    // an untouched field.
    QTest::keyClick(wing->input(), Qt::Key_Backspace);
    settle();
    EXPECT_EQ(wing->controller()->text(), QString());
    EXPECT_TRUE(picker->wingError.peek());
    EXPECT_FALSE(picker->wingSuccess.peek());
    // The picker's flags and the field's own properties are checked separately: the first hold the
    // verdict, the second decide what is drawn.
    EXPECT_TRUE(wing->props().isError);
    QTest::keyClicks(wing->input(), QStringLiteral("B"));
    settle();
    EXPECT_FALSE(wing->props().isError);
    EXPECT_TRUE(wing->props().isValid);
}

// One row of the address table: `addBy` and `savedFlat` describe the customer beforehand, `result`
// is the chosen place, and `flat`, `area` and `pin` are the texts expected afterwards.
struct PlaceCase {
    const char* name;
    const char* addBy;
    const char* savedFlat;
    QVariantMap result;
    const char* flat;
    const char* area;
    const char* pin;
};

TEST_F(LaundryFormTest, APlacedAddressFillsTheFieldsAUserAddedCustomerHasNotSaved)
{
    // In the first row the user-added customer keeps B-204 although the place says 7, while the
    // area and the pincode 411001 are still taken over. In the second the same saved flat gives
    // way to 7. Rows without a pincode expect the earlier 999999 to stay, and an empty
    // neighborhood counts as none, so Aundh is used.
    const std::vector<PlaceCase> cases = {
        {"user-added with a saved flat keeps it", "user", "B-204",
         place({{"subpremise", "7"}, {"neighborhood", "Koregaon"}, {"pincode", "411001"}, {"city", "Pune"}}), "B-204", "Koregaon", "411001"},
        {"another customer is overwritten", "business", "B-204", place({{"subpremise", "7"}, {"sublocality", "Camp"}}), "7", "Camp", "999999"},
        {"neighborhood wins over sublocality", "", "", place({{"neighborhood", "Baner"}, {"sublocality", "Aundh"}}), "", "Baner", "999999"},
        {"an empty neighborhood lets the sublocality through", "", "", place({{"neighborhood", ""}, {"sublocality", "Aundh"}}), "", "Aundh",
         "999999"},
    };
    for (const PlaceCase& k : cases) {
        SCOPED_TRACE(k.name);
        // Drops the engine of the round before, so that laundryEngine() registers a new one with
        // no leftover texts or marks.
        bx::Registry::instance().reset();
        auto* c = laundryEngine();
        CustomerSelectionController* picker = c->customerSelectionController;
        CustomerListData customer;
        customer.id = 800;
        // An empty `addBy` in the table means the customer's field stays unset, not that it holds
        // an empty string.
        if (*k.addBy)
            customer.addBy = QString::fromUtf8(k.addBy);
        picker->selectedCustomer.set(customer);
        // The saved flat goes in both as the original value and as the current text, the state of
        // a customer whose address has not been edited yet.
        picker->originalFlatHouseNumber.set(QString::fromUtf8(k.savedFlat));
        picker->flatHouseNumberController->setText(QString::fromUtf8(k.savedFlat));
        // A recognisable value that none of the places contains, so the check can tell a kept
        // pincode from one that was written.
        picker->pincodeController->setText(QStringLiteral("999999"));
        picker->wingController->setText(QStringLiteral("W1"));
        // The form is built without a window, since the location result is handed straight to the
        // method and the outcome is read from the text controllers.
        auto form = std::make_unique<LaundryJobsheetForm>(LaundryJobsheetFormArgs{.controller = c, .hideScaffold = true});
        form->_applyLocationResult(k.result);
        EXPECT_EQ(picker->locationController->text(), QStringLiteral("12 MG Road, Pune"));
        EXPECT_EQ(picker->addressController->text(), QStringLiteral("12 MG Road, Pune"));
        EXPECT_EQ(picker->flatHouseNumberController->text(), QString::fromUtf8(k.flat));
        EXPECT_EQ(picker->areaController->text(), QString::fromUtf8(k.area));
        EXPECT_EQ(picker->pincodeController->text(), QString::fromUtf8(k.pin));
        EXPECT_EQ(picker->wingController->text(), QStringLiteral("W1")) << "the wing is never touched";
        EXPECT_TRUE(picker->locationSuccess.peek());
        EXPECT_FALSE(picker->locationError.peek());
        EXPECT_TRUE(picker->areaSuccess.peek());
        // The form points to this round's engine, so it is destroyed before the next round resets
        // the registry.
        form.reset();
        settle();
    }
}

TEST_F(LaundryFormTest, OnlyANewCustomersMobileLosesItsMarkWhenShortened)
{
    // Id 800 stands for a saved customer and 0 for a new one; both start with the success mark
    // set, so a lost mark shows up.
    for (const qint64 id : {qint64(800), qint64(0)}) {
        SCOPED_TRACE(id);
        bx::Registry::instance().reset();
        auto* c = laundryEngine();
        chooseCustomer(c, id, QStringLiteral("Meera"));
        CustomerSelectionController* picker = c->customerSelectionController;
        picker->mobileSuccess.set(true);
        LaundryJobsheetForm* form = shownForm(c);
        auto* mobile = form->findChild<BorderMobileTextField*>(QStringLiteral("laundryMobileField"));
        ASSERT_NE(mobile, nullptr);
        EXPECT_EQ(mobile->props().label, std::optional<QString>(QStringLiteral("Mobile No (Optional)")));
        // The text is set in code and the change callback is then called by hand, in place of a
        // user's typing.
        mobile->controller()->setText(QStringLiteral("98765"));
        if (mobile->props().onChanged)
            mobile->props().onChanged(QStringLiteral("98765"));
        settle();
        // Five digits are too short for a mark: the new customer loses it, the saved one keeps it.
        EXPECT_EQ(picker->mobileSuccess.peek(), id != 0);
        if (id == 0) {
            // A full ten-digit number brings the new customer's mark back.
            mobile->props().onChanged(QStringLiteral("9876543210"));
            EXPECT_TRUE(picker->mobileSuccess.peek());
        }
        // Takes the window and its form down before the registry is reset for the next id.
        host.reset();
        feature_test::flushDeletes();
    }
}

TEST_F(LaundryFormTest, AnEmptyDeliveryTypeListOffersNoEntry)
{
    auto* c = laundryEngine();
    // The list is emptied before the form is built, so the field's first set of entries is already
    // the empty one.
    c->customListController->deliveryTypeList.set({});
    LaundryJobsheetForm* form = shownForm(c);
    BorderTextField* type = fieldNamed(form, "deliveryTypeField");
    ASSERT_NE(type, nullptr);
    // The field must have a list that is empty, not lack a list altogether.
    ASSERT_TRUE(type->props().items.has_value());
    EXPECT_TRUE(type->props().items->empty());
    EXPECT_FALSE(type->props().selectedValue.isValid());
    c->customListController->deliveryTypeList.set({CommonDropdownEntity{.id = 1, .name = QStringLiteral("Pickup")}});
    settle();
    // The pointer found earlier is still used here, so the field has to take the new list in place
    // and not be replaced by another widget.
    ASSERT_EQ(type->props().items->size(), 1u);
    // The callback gets the entry's name, and the name, not the id 1, is what the engine stores.
    type->props().onItemSelected(QStringLiteral("Pickup"));
    EXPECT_EQ(c->deliveryType.peek(), QStringLiteral("Pickup"));
}

// ---- payments ----

QString paymentTitle(QWidget* root)
{
    // Returns the title of the payment section, or "none" when the section is missing, hidden or
    // shows neither title, so tests can compare one string for all these states.
    QWidget* box = root->findChild<QWidget*>(QStringLiteral("paymentDetails"));
    if (!box || !box->isVisible())
        return QStringLiteral("none");
    for (QLabel* l : box->findChildren<QLabel*>()) {
        if (l->isVisible() && (l->text() == QLatin1String("Advance payment") || l->text() == QLatin1String("Payment status")))
            return l->text();
    }
    return QStringLiteral("none");
}

TEST_F(LaundryFormTest, ThePaymentSectionFollowsTheGarmentsTheStatusAndTheDue)
{
    auto* c = laundryEngine();
    LaundryJobsheetForm* form = shownForm(c);
    EXPECT_EQ(paymentTitle(form), QStringLiteral("none")) << "no garment, no section";
    // Three shirts at 40 make 120. The total is set by hand to the same amount, so there is
    // something left to pay.
    c->garmentItems.set({line(QStringLiteral("Shirt"), 3, QStringLiteral("40"))});
    c->finalTotalAmount().set(120);
    settle();
    EXPECT_EQ(paymentTitle(form), QStringLiteral("Advance payment"));
    // A trailing space and capital letters must not matter when the status is compared with
    // "Ready".
    for (const char* status : {"Ready ", "READY"}) {
        c->jobStatus.set(QString::fromUtf8(status));
        settle();
        EXPECT_EQ(paymentTitle(form), QStringLiteral("Payment status")) << status;
    }
    // Leaving the ready status has to bring the advance payment title back, so the section follows
    // the status in both directions.
    c->jobStatus.set(QStringLiteral("Job Done"));
    settle();
    EXPECT_EQ(paymentTitle(form), QStringLiteral("Advance payment"));
}

TEST_F(LaundryFormTest, LeavingReceivedClearsTheReceivedValues)
{
    auto* c = laundryEngine();
    c->garmentItems.set({line(QStringLiteral("Shirt"), 3, QStringLiteral("40"))});
    c->finalTotalAmount().set(120);
    c->jobStatus.set(QStringLiteral("Ready"));
    LaundryJobsheetForm* form = shownForm(c);
    ASSERT_EQ(paymentTitle(form), QStringLiteral("Payment status"));
    c->paymentReceiveOrPending().set(QStringLiteral("received"));
    settle();
    ASSERT_NE(form->findChild<QWidget*>(QStringLiteral("receivedPaymentDetails")), nullptr);
    // All four received values are filled in first, so that each check at the end proves a
    // clearing and not just an initial empty state.
    c->receivedPaymentAmountController.set(QStringLiteral("50"));
    BorderTextField* discount = fieldNamed(form, "discountAmountField");
    ASSERT_NE(discount, nullptr);
    c->discountAmountController.set(QStringLiteral("5"));
    c->receivedPaymentAccountName.set(QStringLiteral("Cash"));
    c->receivedPaymentAccountId.set(901);
    // Tapping the marked "Received" again reports no choice.
    auto* palette = form->findChild<QWidget*>(QStringLiteral("paymentStatusPalette"));
    ASSERT_NE(palette, nullptr);
    QWidget* received = palette->findChild<QWidget*>(QStringLiteral("choice_0"));
    ASSERT_NE(received, nullptr);
    QTest::mouseClick(received, Qt::LeftButton, {}, received->rect().center());
    settle();
    // With the choice withdrawn the status is an empty string. The two texts become empty as well,
    // while the account name and id go back to having no value at all.
    EXPECT_EQ(c->paymentReceiveOrPending().peek(), QString());
    EXPECT_EQ(c->receivedPaymentAmountController.peek(), QString());
    EXPECT_EQ(c->discountAmountController.peek(), QString());
    EXPECT_EQ(c->receivedPaymentAccountName.peek(), std::nullopt);
    EXPECT_EQ(c->receivedPaymentAccountId.peek(), std::nullopt);
}

TEST_F(LaundryFormTest, TheBillShowsTwoDecimals)
{
    EXPECT_EQ(LaundryJobsheetForm::_formatAmount(12.5), QStringLiteral("12.50"));
    EXPECT_EQ(LaundryJobsheetForm::_formatAmount(130), QStringLiteral("130.00"));
    // Plain rounding to two decimals would print -0.001 as "-0.00"; the bill must show zero
    // without a sign.
    EXPECT_EQ(LaundryJobsheetForm::_formatAmount(-0.001), QStringLiteral("0.00"));
}

// ---- garments ----

TEST_F(LaundryFormTest, TheGarmentSectionListsEveryLineWithItsAmounts)
{
    auto* c = laundryEngine();
    // Neither line is selected, and this one has no name either, which the list must replace with
    // "Unknown".
    auto plain = line(QString(), 1, QStringLiteral("45"), false);
    auto shirt = line(QStringLiteral("Shirt"), 3, QStringLiteral("40"), false);
    // The extra price is added once to the line and not to each piece: 3 x 40 + 10 = 130, where 3
    // x 50 would give 150. The "each" text stays at ₹40.00.
    shirt->extraPrice.set(10);
    c->garmentItems.set({plain, shirt});
    LaundryJobsheetForm* form = shownForm(c);
    QStringList names, details, totals;
    for (QLabel* l : form->findChildren<QLabel*>(QStringLiteral("garmentLineName")))
        names << l->text();
    for (QLabel* l : form->findChildren<QLabel*>(QStringLiteral("garmentLineDetail")))
        details << l->text();
    for (QLabel* l : form->findChildren<QLabel*>(QStringLiteral("garmentLineTotal")))
        totals << l->text();
    EXPECT_EQ(names, (QStringList{QStringLiteral("Unknown"), QStringLiteral("Shirt")})) << "unselected lines are listed too";
    EXPECT_EQ(details, (QStringList{QStringLiteral("Qty: 1  •  ₹45.00 each"), QStringLiteral("Qty: 3  •  ₹40.00 each")}));
    EXPECT_EQ(totals, (QStringList{QStringLiteral("₹45.00"), QStringLiteral("₹130.00")}));
    EXPECT_NE(form->findChild<QWidget*>(QStringLiteral("garmentListBox")), nullptr);
    // The error state can be read from the object name of the box, which changes from
    // garmentListBox to garmentListBoxError.
    c->garmentError.set(true);
    settle();
    EXPECT_NE(form->findChild<QWidget*>(QStringLiteral("garmentListBoxError")), nullptr);
    // The error flag is still set when the list is emptied, so the box for no garments has to
    // appear in its error form too.
    c->garmentItems.set({});
    settle();
    EXPECT_NE(form->findChild<QWidget*>(QStringLiteral("garmentEmptyBoxError")), nullptr);
    EXPECT_TRUE(bx::test::saveScreenshot(host.get(), QStringLiteral("laundry_form/garments_error_1280")).size() > 0);
}

TEST_F(LaundryFormTest, EachOpeningOfThePickerHasAFreshController)
{
    server.reply("POST", "garment_list", FakeReply::json(R"({"status":1,"garments":[{"id":3,"name":"Shirt","price":"40"}]})"));
    server.reply("POST", "fabric_type_list", FakeReply::json(R"({"status":1,"data":[]})"));
    auto* c = laundryEngine();
    LaundryJobsheetForm* form = shownForm(c);
    auto* add = form->findChild<QPushButton*>(QStringLiteral("addGarmentsButton"));
    ASSERT_NE(add, nullptr);
    QTest::mouseClick(add, Qt::LeftButton);
    settle();
    // The controller goes away with its sheet, so it is held in a QPointer, which turns null
    // instead of dangling. The wait below tests it before each use for the same reason.
    QPointer<GarmentSelectionController> first = bx::findOrNull<GarmentSelectionController>();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(bx::test::waitUntil([&] { return first && !first->isLoading.peek(); }));
    settle();
    // Leaves a search text in the first controller; if the second opening reused it, "shi" would
    // still be there.
    first->filterGarments(QStringLiteral("shi"));
    settle();
    QTest::keyClick(host->findChild<_GarmentSelectionSheet*>(), Qt::Key_Escape);
    // Closing takes some time on the test clock, so the clock is run until the controller is no
    // longer registered.
    passUntil([] { return !bx::isRegistered<GarmentSelectionController>(); });
    ASSERT_FALSE(bx::isRegistered<GarmentSelectionController>());
    clock.clock.advance(200); // past the dialog helper's reopen guard
    settle();
    QTest::mouseClick(add, Qt::LeftButton);
    settle();
    GarmentSelectionController* second = bx::findOrNull<GarmentSelectionController>();
    ASSERT_NE(second, nullptr);
    // An empty search text shows that this controller did not inherit the state of the first
    // opening.
    EXPECT_EQ(second->searchQuery.peek(), QString());
    passUntil([&] { return !second->isLoading.peek(); });
    // The first sheet may still be among the children after closing, so Escape goes just to sheets
    // that are open.
    for (auto* sheet : host->findChildren<_GarmentSelectionSheet*>()) {
        if (!sheet->isClosed())
            QTest::keyClick(sheet, Qt::Key_Escape);
    }
    passUntil([] { return !bx::isRegistered<GarmentSelectionController>(); });
    EXPECT_FALSE(bx::isRegistered<GarmentSelectionController>());
}

TEST_F(LaundryFormTest, AnOpeningRefusedByAnOpenDialogLeavesNoController)
{
    auto* c = laundryEngine();
    LaundryJobsheetForm* form = shownForm(c);
    // This dialog is left open on purpose: the detached coroutine stays suspended in showDialog
    // while the garment picker is asked to open.
    bx::startDetached([](QPointer<QWidget> w) -> QCoro::Task<void> {
        co_await AppDialogHelper::showDialog([] { return new QLabel(QStringLiteral("busy")); }, w.data());
    }(QPointer<QWidget>(form)), QStringLiteral("blocking dialog"));
    settle();
    showGarmentSelectionBottomSheet(form, c);
    settle();
    // A refused opening must leave neither a sheet nor a controller; a registered leftover would
    // be found by a later findOrNull.
    EXPECT_FALSE(bx::isRegistered<GarmentSelectionController>());
    EXPECT_EQ(host->findChild<_GarmentSelectionSheet*>(), nullptr);
}

// ---- locked card and screenshots ----

TEST_F(LaundryFormTest, AClosedShopCardIsReadOnlyUntilReworkIsTicked)
{
    auto* c = laundryEngine();
    c->isEditMode.set(true);
    chooseCustomer(c, 800, QStringLiteral("Meera"));
    c->jobStatus.set(QStringLiteral("Closed Job"));
    // The lock is derived from the edit mode and the status, so it is checked after the changes
    // have been delivered and before the form is built on it.
    settle();
    ASSERT_TRUE(c->shouldDisableFields().peek());
    LaundryJobsheetForm* form = shownForm(c);
    // The pointer is kept for comparison with the card that exists after the rework choice.
    auto* card = form->customerCard()->card();
    ASSERT_NE(card, nullptr);
    BorderTextField* area = fieldNamed(form, "areaField");
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->props().readOnly);
    BorderTextField* type = fieldNamed(form, "deliveryTypeField");
    ASSERT_NE(type, nullptr);
    EXPECT_TRUE(type->props().isDisabled);
    // Calls the callback directly, past the disabled field, so it is the handler itself that must
    // refuse the choice.
    type->props().onItemSelected(QStringLiteral("Pickup"));
    EXPECT_EQ(c->deliveryType.peek(), QString()) << "a locked card ignores the choice";
    auto* rework = form->findChild<QWidget*>(QStringLiteral("reworkChoice"));
    ASSERT_NE(rework, nullptr);
    QTest::mouseClick(rework, Qt::LeftButton);
    settle();
    EXPECT_TRUE(c->reworkClosedJobOnSave.peek());
    EXPECT_FALSE(c->shouldDisableFields().peek());
    // The field is looked up again because the earlier pointer may belong to the customer card
    // that has been replaced.
    area = fieldNamed(form, "areaField");
    ASSERT_NE(area, nullptr);
    EXPECT_FALSE(area->props().readOnly);
    EXPECT_NE(form->customerCard()->card(), card) << "the customer card is built again, editable";
}

TEST_F(LaundryFormTest, TheReworkRowShowsTheKeyboardsFocusAndNotAClicks)
{
    auto* c = laundryEngine();
    c->isEditMode.set(true);
    chooseCustomer(c, 800, QStringLiteral("Meera"));
    c->jobStatus.set(QStringLiteral("Closed Job"));
    settle();
    LaundryJobsheetForm* form = shownForm(c);
    auto* rework = form->findChild<QWidget*>(QStringLiteral("reworkChoice"));
    ASSERT_NE(rework, nullptr);
    const QColor ring = AppColors::color(AppColors::primaryColor);
    // Renders the row and reads one pixel near its left edge, halfway down, where the focus ring
    // would run.
    const auto edge = [rework] { return rework->grab().toImage().pixelColor(1, rework->height() / 2); };
    rework->setFocus(Qt::MouseFocusReason);
    settle();
    ASSERT_TRUE(rework->hasFocus());
    EXPECT_NE(edge(), ring) << "a click's focus draws no ring";
    // Qt ignores setFocus on a widget that already has the focus, so without this the row would
    // not hear of the new Tab reason.
    rework->clearFocus();
    rework->setFocus(Qt::TabFocusReason);
    settle();
    EXPECT_EQ(edge(), ring);
}

TEST_F(LaundryFormTest, ScreenshotsOfTheEmptyAndTheFilledForm)
{
    // A wide and a narrow window; the width is part of the file name, so the two rounds do not
    // overwrite each other's pictures.
    for (const int width : {1280, 390}) {
        bx::Registry::instance().reset();
        auto* c = laundryEngine();
        shownForm(c, width);
        EXPECT_TRUE(bx::test::saveScreenshot(host.get(), QStringLiteral("laundry_form/empty_%1").arg(width)).size() > 0);
        // The empty form's window is removed first, since the filled form is built on the same
        // engine.
        host.reset();
        feature_test::flushDeletes();
        c->isEditMode.set(true);
        chooseCustomer(c, 800, QStringLiteral("Meera Kulkarni"));
        c->garmentItems.set({line(QStringLiteral("Shirt"), 3, QStringLiteral("40")), line(QStringLiteral("Saree"), 1, QStringLiteral("120"))});
        c->jobListDetail().set({JobCardRecord{}});
        c->jobStatus.set(QStringLiteral("Ready"));
        // Lets work queued by the setters above run first, so that it does not come after the
        // total set next. That total matches the garments: 3 x 40 + 1 x 120 = 240.
        settle();
        c->finalTotalAmount().set(240);
        LaundryJobsheetForm* form = shownForm(c, width);
        EXPECT_EQ(paymentTitle(form), QStringLiteral("Payment status"));
        // The window is 900 high, so the payment section is scrolled into view before the picture
        // is taken.
        form->scrollArea()->ensureWidgetVisible(form->findChild<QWidget*>(QStringLiteral("paymentDetails")));
        settle();
        EXPECT_TRUE(bx::test::saveScreenshot(host.get(), QStringLiteral("laundry_form/filled_%1").arg(width)).size() > 0);
        host.reset();
        feature_test::flushDeletes();
    }
}

} // namespace
} // namespace laundry_test
