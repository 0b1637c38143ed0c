// The customer form's state: defaults, the GST setting, the GSTIN and mobile listeners, the
// inquiries, the resets, and the save's checks.

#include "tests/customer_party/customer_party_test_support.h"

#include "app/widget/screen/customer/controllers/generic_customer_controller.h"
#include "platform/state/bound.h"
#include "platform/state/registry.h"

#include <functional>

using namespace customer_party_test;
using feature_test::error;

// Sets the controller's fields directly and checks what its listeners, resets and save checks do
// in response, without queuing any server reply. Listeners run inside the set or setText call that
// triggers them, so results are read on the next line with no waiting. Part of the form's state
// sits on the controller and part on its customerSelectionController, and several tests check that
// both sides change together. The last test leaves the form and follows the controller's lifetime
// through route and session scopes.
TEST_F(CustomerPartyTest, ANewControllerStartsWithTheDefaultsAndFollowsTheGstSetting)
{
    auto* c = make(1);
    EXPECT_EQ(c->listType.peek(), "customer");
    EXPECT_EQ(c->gstMode.peek(), "With");
    EXPECT_EQ(c->acEntryType.peek(), "Dr");
    EXPECT_EQ(c->customers.page.peek(), 1);
    // True before anything has loaded, so the first page can be asked for.
    EXPECT_TRUE(c->customers.hasMore.peek());
    EXPECT_TRUE(c->customers.searchText.peek().isEmpty());
    EXPECT_FALSE(c->customers.startDate.peek().has_value());
    EXPECT_TRUE(c->customers.preset.peek().isEmpty());
    ASSERT_EQ(c->bankForms.peek().size(), 1);
    // An empty customerId marks a form that belongs to no saved party.
    EXPECT_TRUE(c->bankForms.peek()[0]->customerId.isEmpty());
    EXPECT_TRUE(c->bankForms.peek()[0]->bankNameController->text().isEmpty());
    EXPECT_EQ(c->customListController, CustomListController::findOrCreate());

    // Both are filled so that switching the setting off has something visible to clear.
    c->customerSelectionController->gstController->setText(QStringLiteral("24ABCDE1234F1Z5"));
    c->customerSelectionController->gstSuccess.set(true);
    // Nothing is called on the controller: changing the shared setting is enough to switch the
    // mode and erase the GSTIN.
    AccountSettingController::findOrCreate()->isGst.set(0);
    EXPECT_EQ(c->gstMode.peek(), "Without");
    EXPECT_TRUE(c->customerSelectionController->gstController->text().isEmpty());
    EXPECT_FALSE(c->customerSelectionController->gstSuccess.peek());
    AccountSettingController::findOrCreate()->isGst.set(1);
    EXPECT_EQ(c->gstMode.peek(), "With");

    // After the reset make() builds a new controller, which shows that the setting is also read at
    // creation and not only when it changes. The old pointer must not be used from here on.
    bx::Registry::instance().reset();
    EXPECT_EQ(make(0)->gstMode.peek(), "Without");
}

TEST_F(CustomerPartyTest, ATypedGstinSelectsTheRegisteredTypeUnlessAPartyIsBeingCopiedIn)
{
    auto* c = make(1);
    // Starts from the unregistered type 2, so the move to 3 can only come from the typed GSTIN.
    c->selectedRegistrationTypeId.set(2);
    c->customerSelectionController->gstController->setText(QStringLiteral("24ABCDE1234F1Z5"));
    EXPECT_EQ(c->selectedRegistrationTypeId.peek(), 3);
    EXPECT_TRUE(c->registrationTypeValid.peek());
    EXPECT_FALSE(c->registrationTypeError.peek());

    c->selectedRegistrationTypeId.set(2);
    // The first half left this true. Lowering it shows whether the listener runs again when it
    // should not.
    c->registrationTypeValid.set(false);
    // The flag silences the listener while stored data is written into the fields. It has to be up
    // before setText, because the listener runs inside that call.
    c->isPopulating = true;
    // This GSTIN differs from the first one, so the text really changes and the listener has a
    // reason to run.
    c->customerSelectionController->gstController->setText(QStringLiteral("27ABCDE1234F1Z5"));
    c->isPopulating = false;
    EXPECT_EQ(c->selectedRegistrationTypeId.peek(), 2);
    EXPECT_FALSE(c->registrationTypeValid.peek());
}

TEST_F(CustomerPartyTest, ErasingTheMobileForgetsAFoundCustomerButNotAnEditedOne)
{
    auto* c = make();
    CustomerSelectionController* s = c->customerSelectionController;
    s->mobile->setText(QStringLiteral("9876543210"));
    // There is no id here: this is a customer found by the number, not a saved one being edited.
    // The second half sets id 5 and gets the opposite result.
    c->selectedCustomer.set(CustomerListData{.username = QStringLiteral("Found")});
    // The selection controller keeps its own copy of the customer, and both copies have to be
    // forgotten.
    s->selectedCustomer.set(c->selectedCustomer.peek());
    s->ownerName->setText(QStringLiteral("Found"));
    s->email->setText(QStringLiteral("f@x.in"));
    s->ownerNameSuccess.set(true);
    c->customerStatus.set(QStringLiteral("Hot"));
    c->followUpDate.set(QDateTime(QDate(2025, 7, 9), QTime(9, 5)));
    c->followUpValid.set(true);

    // Emptying the number is the only trigger. The details, the marks and the lead fields all go
    // with it.
    s->mobile->clear();
    EXPECT_FALSE(c->selectedCustomer.peek().has_value());
    EXPECT_FALSE(s->selectedCustomer.peek().has_value());
    EXPECT_TRUE(s->ownerName->text().isEmpty());
    EXPECT_TRUE(s->email->text().isEmpty());
    EXPECT_FALSE(s->ownerNameSuccess.peek());
    EXPECT_TRUE(c->customerStatus.peek().isEmpty());
    EXPECT_FALSE(c->followUpDate.peek().has_value());
    EXPECT_FALSE(c->followUpValid.peek());

    // A saved customer being edited: erasing the number changes nothing else.
    s->mobile->setText(QStringLiteral("9876543210"));
    // The id is what protects the form. With it set, emptying the number leaves the customer, the
    // name and the status as they were.
    c->selectedCustomer.set(CustomerListData{.id = 5, .username = QStringLiteral("Saved")});
    s->ownerName->setText(QStringLiteral("Saved"));
    c->customerStatus.set(QStringLiteral("Hot"));
    s->mobile->clear();
    // Stops the test before the next line reads through an empty optional.
    ASSERT_TRUE(c->selectedCustomer.peek().has_value());
    EXPECT_EQ(c->selectedCustomer.peek()->id, 5);
    EXPECT_EQ(s->ownerName->text(), "Saved");
    EXPECT_EQ(c->customerStatus.peek(), "Hot");
}

TEST_F(CustomerPartyTest, InquiriesAreTrimmedAndARepeatOrABlankIsRefused)
{
    auto* c = make();
    c->inquiryController->setText(QStringLiteral(" ab "));
    c->addInquiry();
    EXPECT_EQ(c->inquiries.peek(), QStringList{QStringLiteral("ab")});
    EXPECT_TRUE(c->inquiryController->text().isEmpty());
    EXPECT_FALSE(c->inquiryError.peek());

    // The same text as the entry already in the list, so it is refused as a repeat.
    c->inquiryController->setText(QStringLiteral("ab"));
    c->addInquiry();
    // Spaces trim to nothing, so this counts as blank and gets a message of its own.
    c->inquiryController->setText(QStringLiteral("   "));
    c->addInquiry();
    EXPECT_EQ(c->inquiries.peek(), QStringList{QStringLiteral("ab")});
    EXPECT_TRUE(c->inquiryError.peek());
    // Two messages in this order, which also shows that the first, accepted entry raised none.
    EXPECT_EQ(toasts.toasts, (std::vector{error("This inquiry has already been added"), error("Please enter an inquiry before adding")}));

    // Set by hand so that the drop to false can be seen when the last inquiry is removed.
    c->inquiryValid.set(true);
    c->removeInquiry(QStringLiteral("ab"));
    EXPECT_TRUE(c->inquiries.peek().isEmpty());
    EXPECT_FALSE(c->inquiryValid.peek());

    c->onFollowupDateSelected(QDateTime(QDate(2025, 7, 9), QTime(9, 5)));
    EXPECT_TRUE(c->followUpValid.peek());
    // Choosing no date takes back the valid mark that the real date had set.
    c->onFollowupDateSelected(std::nullopt);
    EXPECT_FALSE(c->followUpValid.peek());
}

TEST_F(CustomerPartyTest, ResetAndInitializeKeepsTheModeTheCustomerAndTheCacheWhileResetFormGoesBackToCustomers)
{
    auto* c = make();
    // Each value set here differs from its default, so every check below can tell a reset field
    // from an untouched one.
    c->listType.set(QStringLiteral("account_customer"));
    c->selectedCustomer.set(CustomerListData{.id = 9});
    // The cache is keyed by the customer's id as text.
    c->customerDetailCache.insert(QStringLiteral("9"), CustomerListData{.id = 9});
    c->customers.searchText.set(QStringLiteral("ra"));
    c->customers.page.set(4);
    c->customers.hasMore.set(false);
    c->customers.startDate.set(QDate(2025, 7, 1));
    c->customers.preset.set(QStringLiteral("Custom Range"));
    c->acEntryType.set(QStringLiteral("Cr"));
    c->inquiries.set({QStringLiteral("ab")});
    c->openingBalanceController->setText(QStringLiteral("100"));

    c->resetAndInitialize();
    EXPECT_EQ(c->listType.peek(), "account_customer");
    ASSERT_TRUE(c->selectedCustomer.peek().has_value());
    EXPECT_TRUE(c->customerDetailCache.contains(QStringLiteral("9")));
    EXPECT_TRUE(c->customers.searchText.peek().isEmpty());
    // The page goes from 4 to 1 together with hasMore going back to true, so the next load starts
    // at the first page and is not held back by the old end of the list.
    EXPECT_EQ(c->customers.page.peek(), 1);
    EXPECT_TRUE(c->customers.hasMore.peek());
    // The date range and its label stay until cleared.
    EXPECT_EQ(c->customers.startDate.peek(), std::optional<QDate>(QDate(2025, 7, 1)));
    EXPECT_EQ(c->customers.preset.peek(), "Custom Range");
    EXPECT_EQ(c->acEntryType.peek(), "Dr");
    EXPECT_TRUE(c->inquiries.peek().isEmpty());
    EXPECT_TRUE(c->openingBalanceController->text().isEmpty());
    // Still true after the reset, so the emptied form shows its marks at once.
    EXPECT_TRUE(c->customerSelectionController->validationTriggered.peek());

    // This reset goes further than the one above: it also returns the mode to "customer" and drops
    // the selected customer.
    c->resetForm();
    EXPECT_EQ(c->listType.peek(), "customer");
    EXPECT_FALSE(c->selectedCustomer.peek().has_value());
}

// ---- checks ----

TEST_F(CustomerPartyTest, TheSaveChecksStopAtTheFirstFailureWithItsMessage)
{
    // setUp is applied to a form that already passes, so it should spoil just the one thing its
    // case is about. The message is matched as the start of the shown text.
    struct Case {
        const char* name;
        std::function<void(GenericCustomerController*)> setUp;
        const char* message; // nullptr: passes
    };
    // Takes a pointer to a getter because the table is built before any case has its controller.
    // The returned lambda calls the getter later on that case's own controller. The text pointer
    // is kept as it is, so it must be a string literal.
    const auto field = [](TextEditingController* (GenericCustomerController::*get)() const, const char* text) {
        return [get, text](GenericCustomerController* c) { (c->*get)()->setText(QString::fromUtf8(text)); };
    };
    // In party mode the rules change: the owner name may be empty but the company is required.
    const auto party = [](GenericCustomerController* c) { c->listType.set(QStringLiteral("account_customer")); };
    // The signed entries have the right length: "-12345" is six characters and "-12341234123" is
    // twelve, and both read as whole numbers. They fail only if every character is checked to be a
    // digit.
    const std::vector<Case> cases = {
        {"empty mobile", [](GenericCustomerController* c) { c->mobile()->clear(); }, "Mobile number cannot be empty"},
        {"short name", field(&GenericCustomerController::ownerName, "Al"), "Please enter owner name (at least 3 characters)"},
        {"bad e-mail", field(&GenericCustomerController::email, "ravi@x"), "Please enter a valid email address"},
        {"party without a name passes",
         [&](GenericCustomerController* c) {
             party(c);
             c->ownerName()->clear();
             c->companyNameController()->setText(QStringLiteral("Patel Motors"));
         },
         nullptr},
        {"party with a short name",
         [&](GenericCustomerController* c) {
             // An empty name is allowed for a party, but a typed one still needs three characters,
             // so "Al" fails, with different words from the customer's message.
             party(c);
             c->ownerName()->setText(QStringLiteral("Al"));
             c->companyNameController()->setText(QStringLiteral("Patel Motors"));
         },
         "Please enter valid owner name (at least 3 characters)"},
        {"party without a company", party, "Please enter customer name"},
        {"typed inquiry not added", [](GenericCustomerController* c) { c->inquiryController->setText(QStringLiteral("AC repair")); },
         "Please click the add button to add the inquiry"},
        {"status alone", [](GenericCustomerController* c) { c->customerStatus.set(QStringLiteral("Hot")); }, "Please add at least one Inquiry"},
        {"inquiry alone", [](GenericCustomerController* c) { c->inquiries.set({QStringLiteral("AC")}); }, "Please select Customer Status"},
        {"status and inquiry",
         [](GenericCustomerController* c) {
             // Status, inquiry and follow-up go together: none of them passes, as does the full
             // set, but any missing one is asked for.
             c->customerStatus.set(QStringLiteral("Hot"));
             c->inquiries.set({QStringLiteral("AC")});
         },
         "Please select Follow-up Date & Time"},
        {"complete lead",
         [](GenericCustomerController* c) {
             c->customerStatus.set(QStringLiteral("Hot"));
             c->inquiries.set({QStringLiteral("AC")});
             c->followUpDate.set(QDateTime(QDate(2025, 7, 9), QTime(9, 5)));
         },
         nullptr},
        {"5-digit pincode", field(&GenericCustomerController::pincodeController, "12345"), "Please enter a valid 6-digit Pincode"},
        {"pincode with a letter", field(&GenericCustomerController::pincodeController, "12a456"), "Please enter a valid 6-digit Pincode"},
        {"signed pincode", field(&GenericCustomerController::pincodeController, "-12345"), "Please enter a valid 6-digit Pincode"},
        {"6-digit pincode", field(&GenericCustomerController::pincodeController, "395009"), nullptr},
        {"short phone 2", field(&GenericCustomerController::mobilephone2, "98765"), "Phone 2: "},
        {"11-digit Aadhaar",
         [](GenericCustomerController* c) { c->customerSelectionController->aadharController->setText(QStringLiteral("12341234123")); },
         "Please enter a valid 12-digit Aadhar Number"},
        {"signed Aadhaar",
         [](GenericCustomerController* c) { c->customerSelectionController->aadharController->setText(QStringLiteral("-12341234123")); },
         "Please enter a valid 12-digit Aadhar Number"},
        {"12-digit Aadhaar",
         [](GenericCustomerController* c) { c->customerSelectionController->aadharController->setText(QStringLiteral("123412341234")); },
         nullptr},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.name);
        // A fresh controller per case keeps the inquiries, status or mode of one case from leaking
        // into the next.
        bx::Registry::instance().reset();
        toasts.toasts.clear();
        auto* c = make();
        fillValid(c);
        // Runs after fillValid, which would otherwise write over the mobile or name the case has
        // just spoiled.
        one.setUp(c);
        const bool ok = c->validateCustomerFields();
        // A case without a message must pass and show no toast at all.
        if (!one.message) {
            EXPECT_TRUE(ok);
            EXPECT_TRUE(toasts.toasts.empty());
            continue;
        }
        EXPECT_FALSE(ok);
        // Exactly one error proves that the checks stopped at the first failure. It also guards
        // the index below.
        ASSERT_EQ(errorTexts().size(), 1u);
        EXPECT_TRUE(errorTexts()[0].startsWith(QString::fromUtf8(one.message))) << errorTexts()[0].toStdString();
    }
}

TEST_F(CustomerPartyTest, AValidGstinWithoutACityFailsSilentlyAndOpensTheLocationSection)
{
    auto* c = make();
    fillValid(c);
    CustomerSelectionController* s = c->customerSelectionController;
    s->companyNameController->setText(QStringLiteral("Patel Motors"));
    // This PAN is the part of the GSTIN that follows its first two digits: 24 ABCDE1234F 1Z5. With
    // the other fields filled as well, the city is the only thing missing.
    s->panController->setText(QStringLiteral("ABCDE1234F"));
    s->stateController->setText(QStringLiteral("Gujarat"));
    s->countryController->setText(QStringLiteral("India"));
    s->pincodeController->setText(QStringLiteral("395009"));
    s->gstController->setText(QStringLiteral("24ABCDE1234F1Z5"));
    EXPECT_FALSE(c->validateCustomerFields());
    // No toast here. The mark on the city field and the opened section have to show the user what
    // is missing.
    EXPECT_TRUE(toasts.toasts.empty());
    EXPECT_TRUE(s->gstSuccess.peek());
    EXPECT_TRUE(s->cityError.peek());
    EXPECT_TRUE(s->isLocationExpanded.peek());

    // Filling the city alone makes the same form pass, so nothing else was holding it back.
    s->cityController->setText(QStringLiteral("Surat"));
    EXPECT_TRUE(c->validateCustomerFields());
}

TEST_F(CustomerPartyTest, InitialValidationMarksTheEmptyMobileAndNameWithoutAToast)
{
    auto* c = make();
    // The form must stay empty for this test, so only the country is set and fillValid is not
    // used.
    c->customerSelectionController->selectedCountry.set(india());
    c->triggerInitialValidation();
    CustomerSelectionController* s = c->customerSelectionController;
    EXPECT_TRUE(s->validationTriggered.peek());
    EXPECT_TRUE(s->mobileError.peek());
    EXPECT_FALSE(s->mobileSuccess.peek());
    EXPECT_TRUE(s->ownerNameError.peek());
    // An empty e-mail is not an error, while the half-typed one below is.
    EXPECT_FALSE(s->emailError.peek());
    EXPECT_FALSE(s->companyNameError.peek()) << "the company is a party's field";
    EXPECT_TRUE(toasts.toasts.empty());

    // The second run judges the same form by the party rules, so the empty company is now marked.
    c->listType.set(QStringLiteral("account_customer"));
    c->email()->setText(QStringLiteral("bad@"));
    c->triggerInitialValidation();
    EXPECT_TRUE(s->companyNameError.peek());
    EXPECT_TRUE(s->emailError.peek());
    EXPECT_TRUE(toasts.toasts.empty());
}

TEST_F(CustomerPartyTest, TheControllerAPageMadeFirstOutlivesThatPageAndGoesAtSessionEnd)
{
    // The customer list opened before any job sheet: its page's scope makes the controller.
    bx::Registry::instance().beginRouteScope(QStringLiteral("/customerList"));
    // Made while the route scope is open, so the controller belongs to that page. endRouteScope
    // only closes the making phase; the page itself goes with removeRouteScope further down.
    GenericCustomerController* made = bx::screenController<GenericCustomerController>();
    bx::Registry::instance().endRouteScope();
    // A job sheet engine then finds the same one and keeps it for its own life.
    const QPointer<GenericCustomerController> kept(GenericCustomerController::findOrCreate(true));
    // If a second controller had been made, the rest of the test would say nothing about the
    // page's one.
    ASSERT_EQ(kept.data(), made);

    bx::Registry::instance().removeRouteScope(QStringLiteral("/customerList"));
    // Deletion may be deferred. Without this flush a controller already due for deletion would
    // still look alive.
    feature_test::flushDeletes();
    EXPECT_TRUE(kept) << "closing the page that made it left the engine a deleted controller";
    // The registration has to survive as well, or the next lookup would create a second controller
    // beside the kept one.
    EXPECT_TRUE(bx::isRegistered<GenericCustomerController>());

    // Being kept protects it from its page closing, not from the session ending.
    bx::Registry::instance().removeSessionScoped();
    feature_test::flushDeletes();
    EXPECT_FALSE(kept) << "the signed-in user's: it goes at session end";
}
