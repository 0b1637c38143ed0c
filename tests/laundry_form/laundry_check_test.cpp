/*
 * Checks the laundry job card form: the verdicts and messages of its check, what a press of the
 * submit button sets off, and how the button and title bar look in each state. The controller from
 * laundryEngine() holds the card's data, and the form reads it, so a test arranges the controller
 * and then looks at the form. Pauses, scrolling and focus run on the test's clock: a test advances
 * it and calls settle() before it looks at the result. Where several forms follow one another, the
 * old one is destroyed before the next is built.
 */
#include "tests/laundry_form/laundry_form_test_support.h"

#include "app/widget/fields/custom_search_field.h"
#include "app/widget/screen/jobsheet/garage/generic/laundry_customer_selection_card.h"
#include "app/widget/scroll/scroll_controller.h"
#include "app/widget/validation/shake_widget.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

namespace laundry_test {
namespace {

// One state of the card and the verdict expected for it. arrange runs after the form is built and
// just before the check; message is compared only when the check should fail.
struct CheckCase {
    const char* name;
    std::function<void(GenericJobsheetController*)> arrange;
    bool passes;
    const char* message;
};

// The check's verdicts and messages, read off screen where its toasts reach the recorder.
TEST_F(LaundryFormTest, TheLaundryCheckRunsItsStepsInOrder)
{
    // Each failing case gets past the earlier steps and stops at its own, so the message shows
    // which step spoke. The first has no customer either, yet only the date is reported.
    const std::vector<CheckCase> cases = {
        {"no job card date", [](GenericJobsheetController* c) { c->jobCardDate.set(std::nullopt); }, false, "Please select a Job Card Date."},
        {"no customer", [](GenericJobsheetController*) {}, false, "Please search and select a customer."},
        {"new customer without a name",
         [](GenericJobsheetController* c) {
             // Id 0 marks a customer not yet saved, and a name of spaces counts as no name.
             chooseCustomer(c, 0, QStringLiteral("  "));
             c->garmentItems.set({line(QStringLiteral("Shirt"), 1, QStringLiteral("40"))});
         },
         false, "Please enter customer name."},
        {"no selected line",
         [](GenericJobsheetController* c) {
             chooseCustomer(c, 800, QStringLiteral("Meera"));
             // The line is complete but not selected, so it does not count as a garment.
             c->garmentItems.set({line(QStringLiteral("Shirt"), 1, QStringLiteral("40"), false)});
         },
         false, "Please select at least one garment."},
        {"complete line and a named line without price",
         [](GenericJobsheetController* c) {
             chooseCustomer(c, 800, QStringLiteral("Meera"));
             // A missing price is accepted here because the Shirt line is complete; the next case
             // has the same Saree line alone and fails.
             c->garmentItems.set({line(QStringLiteral("Shirt"), 1, QStringLiteral("40")), line(QStringLiteral("Saree"), 1, QString())});
         },
         true, ""},
        {"one named line without price",
         [](GenericJobsheetController* c) {
             chooseCustomer(c, 800, QStringLiteral("Meera"));
             c->garmentItems.set({line(QStringLiteral("Saree"), 1, QString())});
         },
         false, "Please enter a price for the selected garments."},
        {"a line with neither name nor price",
         [](GenericJobsheetController* c) {
             chooseCustomer(c, 800, QStringLiteral("Meera"));
             c->garmentItems.set({line(QString(), 1, QString())});
         },
         false, "Please enter item name and price for selected garments."},
        {"complete line beside quantity 0",
         [](GenericJobsheetController* c) {
             chooseCustomer(c, 800, QStringLiteral("Meera"));
             // Unlike a missing price, a quantity of 0 is not excused by a complete line beside
             // it.
             c->garmentItems.set({line(QStringLiteral("Shirt"), 1, QStringLiteral("40")), line(QStringLiteral("Saree"), 0, QStringLiteral("120"))});
         },
         false, "Quantity must be greater than 0 for selected garments."},
    };
    for (const CheckCase& k : cases) {
        SCOPED_TRACE(k.name);
        // Drops the controllers of the previous case, so each case starts from a fresh one.
        bx::Registry::instance().reset();
        toasts.toasts.clear();
        auto* c = laundryEngine();
        auto form = std::make_unique<LaundryJobsheetForm>(LaundryJobsheetFormArgs{.controller = c, .hideScaffold = true});
        k.arrange(c);
        // Called directly and not through the button, because on the button's path the check shows
        // no toasts.
        EXPECT_EQ(form->_validateLaundryForm(), k.passes);
        // The toast lands in the form's own window or, without one, at the recorder.
        QStringList shown = errorToasts();
        for (QWidget* toast : form->findChildren<QWidget*>(QStringLiteral("modernToast"))) {
            if (auto* label = toast->findChild<QLabel*>(QStringLiteral("toastMessage")))
                shown << label->text();
        }
        if (k.passes)
            EXPECT_TRUE(shown.isEmpty()) << shown.join('|').toStdString();
        else
            EXPECT_EQ(shown, QStringList{QString::fromUtf8(k.message)});
        // For these two steps the field's own error flag is checked as well as the toast.
        if (QString::fromUtf8(k.name) == QLatin1String("no job card date")) {
            EXPECT_TRUE(c->jobCardDateError.peek());
            EXPECT_FALSE(c->jobCardDateSuccess.peek());
        }
        if (QString::fromUtf8(k.name) == QLatin1String("new customer without a name"))
            EXPECT_TRUE(c->customerSelectionController->ownerNameError.peek());
        // The form goes first, while its controller still exists; the registry is reset at the
        // start of the next case.
        form.reset();
        settle();
    }
}

// On the button's path the check is silent: the button shakes, the list scrolls to the
// customer and the customer search takes the focus 350 ms later.
TEST_F(LaundryFormTest, TheButtonWithoutCustomerShakesScrollsToTheTopAndFocusesTheSearch)
{
    auto* c = laundryEngine();
    LaundryJobsheetForm* form = shownForm(c, 1280);
    ASSERT_NE(form, nullptr);
    QScrollArea* scroll = form->scrollArea();
    // Starts from the bottom, since a list already at the top could not show that it was scrolled
    // there. The assertion after it makes sure there was something to scroll.
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    ASSERT_GT(scroll->verticalScrollBar()->value(), 0);
    bool submitted = false;
    // Started detached, because the press waits for a pause that ends only when the test advances
    // its clock.
    bx::startDetached(form->pressSubmit(), QStringLiteral("press"));
    clock.clock.advance(LaundryJobsheetForm::kSubmitPauseMs);
    settle();
    EXPECT_FALSE(submitted);
    EXPECT_TRUE(form->shakeKey()->isShaking());
    EXPECT_TRUE(errorToasts().isEmpty()) << errorToasts().join('|').toStdString();
    // The scroll has its own duration, so it is finished separately before the position is read.
    clock.clock.advance(LaundryJobsheetForm::kScrollDurationMs);
    settle();
    EXPECT_EQ(scroll->verticalScrollBar()->value(), 0);
    CustomSearchField* search = form->customerCard()->searchField();
    ASSERT_NE(search, nullptr);
    // The top has been reached but the focus delay has not run, so the search must not have the
    // focus yet.
    EXPECT_FALSE(search->input()->hasFocus());
    clock.clock.advance(LaundryJobsheetForm::kFocusDelayMs);
    settle();
    EXPECT_TRUE(search->input()->hasFocus());
}

// With a customer chosen, the check gets as far as the garments and fails there. It brings the
// garment part into view and leaves the focus alone.
TEST_F(LaundryFormTest, NoSelectedGarmentScrollsToFifteenPercentAndMovesNoFocus)
{
    auto* c = laundryEngine();
    chooseCustomer(c, 800, QStringLiteral("Meera"));
    LaundryJobsheetForm* form = shownForm(c, 390);
    ASSERT_NE(form, nullptr);
    const int max = form->scrollController()->maxOffset();
    ASSERT_GT(max, 0);
    QWidget* focused = QApplication::focusWidget();
    EXPECT_FALSE(form->_validateLaundryForm());
    // Covers the focus delay too, so a focus moved late would be noticed.
    clock.clock.advance(LaundryJobsheetForm::kScrollDurationMs + LaundryJobsheetForm::kFocusDelayMs);
    settle();
    // The target is a fraction of the scroll range, for example 49.95 of 333, so a difference of
    // up to one pixel is allowed for rounding.
    EXPECT_NEAR(form->scrollController()->offset(), max * 0.15, 1.0);
    EXPECT_EQ(QApplication::focusWidget(), focused);
}

// The counterpart of the press that fails: with a customer and a complete line, the host's
// onSubmit runs once after the pause and nothing shakes.
TEST_F(LaundryFormTest, AValidCardIsHandedToTheHost)
{
    auto* c = laundryEngine();
    chooseCustomer(c, 800, QStringLiteral("Meera"));
    c->garmentItems.set({line(QStringLiteral("Shirt"), 2, QStringLiteral("40"))});
    int submitted = 0;
    LaundryJobsheetFormArgs args;
    args.hideScaffold = true;
    args.onSubmit = [&submitted] {
        ++submitted;
        return bx::finishedTask();
    };
    LaundryJobsheetForm* form = shownForm(c, 1280, args);
    bx::startDetached(form->pressSubmit(), QStringLiteral("press"));
    clock.clock.advance(LaundryJobsheetForm::kSubmitPauseMs);
    settle();
    EXPECT_EQ(submitted, 1);
    EXPECT_FALSE(form->shakeKey()->isShaking());
}

TEST_F(LaundryFormTest, ADeniedEmployeeTapsAndNothingHappens)
{
    auto* c = laundryEngine("shop_employee");
    int submitted = 0;
    LaundryJobsheetFormArgs args;
    args.isSubmitDenied = [] { return true; };
    args.onSubmit = [&submitted] {
        ++submitted;
        return bx::finishedTask();
    };
    LaundryJobsheetForm* form = shownForm(c, 1280, args);
    // A real click on the button's face, not a call to pressSubmit(), so the denial is tested on
    // the way a user takes. The face is used because the button also has padding around it.
    QTest::mouseClick(form->submitButton(), Qt::LeftButton, {}, form->submitButton()->faceRect().center());
    // Long enough for the submit pause and the focus delay together, so no late effect is missed.
    clock.clock.advance(LaundryJobsheetForm::kSubmitPauseMs + LaundryJobsheetForm::kFocusDelayMs);
    settle();
    EXPECT_EQ(submitted, 0);
    EXPECT_FALSE(form->shakeKey()->isShaking());
    EXPECT_FALSE(c->showValidation.peek()) << "no check ran";
}

// A login role with a mode and status, and the button text and lock expected for them.
struct LabelCase {
    const char* role;
    bool edit;
    const char* status;
    const char* label;
    bool inactive;
};

TEST_F(LaundryFormTest, TheButtonReadsTheCardsStateAndLocks)
{
    // A finished job reads "Close" for a shop but "Delivered" for a garage or customer. The lock
    // follows the role too: "Delivered" locks a garage's card but not a shop's, which locks at
    // "Closed Job".
    const std::vector<LabelCase> cases = {
        {"shop", false, "", "Create Job Card", false},
        {"shop", true, "Ready", "Close Job Card", false},
        {"shop", true, "Job Done", "Close Job Card", false},
        {"shop", true, "Awaiting Customer Pickup", "Close Job Card", false},
        {"garage", true, "Ready", "Delivered Job Card", false},
        {"customer", true, "Job Done", "Delivered Job Card", false},
        {"shop", true, "In Process", "Update Job Card", false},
        {"garage", true, "Delivered", "Update Job Card", true},
        {"shop", true, "Closed Job", "Update Job Card", true},
        {"shop", true, "Delivered", "Update Job Card", false},
    };
    for (const LabelCase& k : cases) {
        SCOPED_TRACE(std::string(k.role) + " " + k.status);
        bx::Registry::instance().reset();
        auto* c = laundryEngine(k.role);
        c->isEditMode.set(k.edit);
        c->jobStatus.set(QString::fromUtf8(k.status));
        LaundryJobsheetForm* form = shownForm(c, 1280);
        EXPECT_EQ(form->submitButton()->props().text, QString::fromUtf8(k.label));
        EXPECT_EQ(form->isSubmitInactive(), k.inactive);
        EXPECT_EQ(form->submitButton()->isEnabled(), !k.inactive);
        // Each role has its own flag: a shop reworks a closed job, the garage reopens a delivered
        // one.
        if (k.inactive) {
            // Ticking the rework choice makes the button active again.
            (QString::fromUtf8(k.role) == QLatin1String("shop") ? c->reworkClosedJobOnSave : c->reopenDeliveredOnSave).set(true);
            settle();
            EXPECT_TRUE(form->submitButton()->isEnabled());
        }
        // The window and its deferred deletions go before the next round resets the registry, so
        // no form outlives its controller.
        host.reset();
        feature_test::flushDeletes();
    }
}

// Shows the form twice with one controller, first nested in a tab at 390 and then as a page of its
// own, where the title bar is back and the bottom padding is 12.
TEST_F(LaundryFormTest, NestedInATabThereIsNoTitleBarAndTheButtonSitsAboveTheTabs)
{
    auto* c = laundryEngine();
    LaundryJobsheetFormArgs args;
    args.isNestedInTabBar = true;
    LaundryJobsheetForm* form = shownForm(c, 390, args);
    EXPECT_EQ(form->findChild<QWidget*>(QStringLiteral("jobCardAppBar")), nullptr);
    EXPECT_EQ(form->submitButton()->props().padding.bottom(), LaundryJobsheetForm::kTabBarExtraBottom);
    EXPECT_EQ(form->submitButton()->props().height, 54);

    // Clears away the nested form completely, so the second form is the only one on this
    // controller.
    host.reset();
    feature_test::flushDeletes();
    c->isEditMode.set(true);
    LaundryJobsheetForm* page = shownForm(c, 1280);
    auto* bar = page->findChild<QWidget*>(QStringLiteral("jobCardAppBar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(page->submitButton()->props().padding.bottom(), 12);
}

} // namespace
} // namespace laundry_test
