// The customer form's state: the debounced lookup by mobile number, the fill from a found
// customer, what a failed lookup clears, and the identity and e-mail checks.

#include "tests/customer_picker/customer_picker_test_support.h"

#include "platform/state/worker.h"

#include <QObject>

using namespace customer_picker_test;
using bx::test::FakeReply;
using bx::test::ReplyGate;

namespace {

// Tests the customer form's controller on its own, with no card: text and options go in, and
// fields, marks and requests are read back. A lookup starts a wait on the hand-moved clock, sends
// its request when the wait ends, and then fills the form from the customer found or clears it
// when there is none. A fill also stores the loaded values in the "original" fields, and a later
// lookup that finds nobody empties them again. Tests that fill the form from a found customer
// often set screenContext to a plain QObject, which stands in for the screen showing it. The
// remaining tests call the date, PAN, GSTIN, email and reset methods directly.
const Country kIndia{QStringLiteral("India"), QStringLiteral("IN"), QStringLiteral("+91")};

} // namespace

TEST_F(CustomerPickerTest, ABurstOfNumbersSendsOneLookupForTheLast)
{
    server.reply("POST", "/api/customer_list", FakeReply::json(listReply(ordered_json::array())));
    CustomerSelectionController c;
    c.mobile->setText(QStringLiteral("9876543210"));
    // The call comes back while the wait is still pending, which lets the test move the clock and
    // type again before anything is sent.
    bx::test::run(c.searchCustomerByPhone(QStringLiteral("9876543210")));
    clock.clock.advance(300);
    c.mobile->setText(QStringLiteral("9876543211"));
    bx::test::run(c.searchCustomerByPhone(QStringLiteral("9876543211")));
    // The first number would have gone out at 500 ms. The second call came at 300 ms and set the
    // wait back to the full 500, so at 799 ms nothing is sent and at 800 ms the request goes.
    clock.clock.advance(499);
    QCoreApplication::processEvents();
    EXPECT_EQ(sent("customer_list"), 0u) << "the second call restarted the wait";
    clock.clock.advance(1);
    // Waits for the request and for the end of the search, so that the reply has been handled
    // before the state is read.
    ASSERT_TRUE(bx::test::waitUntil([&] { return sent("customer_list") == 1 && !c.isSearching.peek(); }));
    EXPECT_EQ(lastBody("customer_list")["search"], "9876543211");
    EXPECT_EQ(lastBody("customer_list")["page"], 1);
    EXPECT_TRUE(c.hasSearched.peek());
}

TEST_F(CustomerPickerTest, AReplyForANumberNoLongerTypedIsDroppedUnlessTheStaleCheckIsSkipped)
{
    // The gate holds the reply back, so the number can change while the request is under way.
    auto gate = std::make_shared<ReplyGate>();
    server.reply("POST", "/api/customer_list", FakeReply::json(listReply(ordered_json::array({fullCustomer()}))).heldBy(gate));
    CustomerSelectionController c;
    c.mobile->setText(QStringLiteral("9876543210"));
    bx::test::run(c.searchCustomerByPhone(QStringLiteral("9876543210")));
    clock.clock.advance(500);
    ASSERT_TRUE(bx::test::waitUntil([&] { return sent("customer_list") == 1; }));
    EXPECT_TRUE(c.isSearching.peek());
    // The reply on its way belongs to 9876543210, which no longer matches the field.
    c.mobile->setText(QStringLiteral("98765"));
    gate->open();
    ASSERT_TRUE(bx::test::waitUntil([&] { return !c.isSearching.peek() && ApiHelper::requestsInFlight() == 0; }));
    EXPECT_TRUE(c.ownerName->text().isEmpty());
    EXPECT_TRUE(c.customerSearchResults.peek().isEmpty());
    // A dropped reply leaves no trace: the search does not count as done, and the number is not
    // remembered as the last one searched.
    EXPECT_FALSE(c.hasSearched.peek());
    EXPECT_FALSE(c.selectedCustomer.peek().has_value());
    EXPECT_FALSE(c.lastSearchedPhone.has_value());

    // List mode, as the job card's picker calls it: the reply is kept, the form is not filled.
    bx::test::run(c.searchCustomerByPhone(QStringLiteral("9876543210"),
                                          {.autoSelect = false, .forceSearch = true, .skipStaleCheck = true, .type = QStringLiteral("customer")}));
    clock.clock.advance(500);
    ASSERT_TRUE(bx::test::waitUntil([&] { return sent("customer_list") == 2 && c.hasSearched.peek(); }));
    EXPECT_EQ(lastBody("customer_list")["type"], "customer");
    EXPECT_EQ(c.customerSearchResults.peek().size(), 1);
    EXPECT_TRUE(c.ownerName->text().isEmpty()) << "list mode leaves the form to the caller";
}

TEST_F(CustomerPickerTest, AnEmptyNumberInAutoFillModeClearsAtOnceWithoutALookup)
{
    server.reply("POST", "/api/customer_list", FakeReply::json(listReply(ordered_json::array({fullCustomer()}))));
    CustomerSelectionController c;
    // Fills the form first, so that the clearing below has something to remove.
    lookUp(c, QStringLiteral("9876543210"));
    ASSERT_EQ(c.ownerName->text(), QStringLiteral("Ravi Patel"));

    QStringList vehicleLoads;
    c.mobile->clear();
    // No clock is moved between this call and the checks, which shows that the clearing does not
    // wait for the lookup delay.
    bx::test::run(c.searchCustomerByPhone(QString(), {.onFetchVehicleList = [&](QString id) {
                                                          vehicleLoads << id;
                                                          return bx::finishedTask();
                                                      }}));
    // The vehicle loader runs once with an empty id, which tells the caller that no customer is
    // chosen any more.
    EXPECT_EQ(vehicleLoads, QStringList{QString()});
    EXPECT_FALSE(c.selectedCustomer.peek().has_value());
    EXPECT_FALSE(c.hasSearched.peek());
    for (TextEditingController* f : {c.ownerName, c.mobilephone2, c.mobilephone3, c.email, c.cityController, c.areaController})
        EXPECT_TRUE(f->text().isEmpty());
    EXPECT_TRUE(c.selectedTagIds.peek().isEmpty());
    EXPECT_TRUE(c.originalMobilephone2.peek().isEmpty());
    // Runs well past the delay to show that no request was left waiting; the single one counted is
    // the lookup that filled the form.
    clock.clock.advance(1000);
    QCoreApplication::processEvents();
    EXPECT_EQ(sent("customer_list"), 1u);
}

TEST_F(CustomerPickerTest, AFoundCustomerFillsEveryField)
{
    server.reply("POST", "/api/customer_list", FakeReply::json(listReply(ordered_json::array({fullCustomer()}))));
    CustomerSelectionController c;
    QObject screen;
    c.screenContext = &screen;

    // The country look-ups run inside the fill.
    QList<bool> fillingDuringLookups;
    // Both watchers note whether the fill is still marked as running when a country changes.
    // Listeners can use that flag to tell a fill from a user's choice, so it must stay on until
    // the countries are set.
    auto watch2 = bx::ever(c.selectedCountry2, [&] { fillingDuringLookups << c.isAutoFilling.peek(); }, &screen);
    auto watch = bx::ever(c.selectedCountry, [&] { fillingDuringLookups << c.isAutoFilling.peek(); }, &screen);
    QStringList vehicleLoads;
    lookUp(c, QStringLiteral("9876543210"), {.onFetchVehicleList = [&](QString id) {
                                                 vehicleLoads << id;
                                                 return bx::finishedTask();
                                             }});

    // The expected email mask keeps the first and last letter of "ravi" and turns the two between
    // into x. The real address stays in its own controller beside it.
    const std::pair<TextEditingController*, const char*> texts[] = {
        {c.ownerName, "Ravi Patel"}, {c.companyNameController, "Patel Motors"}, {c.email, "ravi@patel.in"},
        {c.maskedEmailController, "rxxi@patel.in"}, {c.cityController, "Surat"}, {c.stateController, "Gujarat"},
        {c.countryController, "India"}, {c.addressController, "12 Ring Road"}, {c.flatHouseNumberController, "B-4"},
        {c.buildingSocietyNameController, "Green Park"}, {c.wingController, "East"}, {c.areaController, "Adajan"},
        {c.pincodeController, "395009"}, {c.locationController, "Adajan, Surat"}, {c.customerGradeController, "B"},
        {c.panController, "ABCDE1234F"}, {c.aadharController, "123412341234"}, {c.gstController, "24ABCDE1234F1Z5"},
        {c.mobilephone2, "501234567"}, {c.mobilephone3, "7911123456"}};
    for (const auto& [field, expected] : texts)
        EXPECT_EQ(field->text(), QString::fromUtf8(expected));
    EXPECT_EQ(c.city.peek(), QStringLiteral("Surat"));
    EXPECT_EQ(c.originalMobile.peek(), QStringLiteral("9876543210"));
    EXPECT_EQ(c.originalPinCode.peek(), QStringLiteral("395009"));
    // The calling code is kept apart from the digits: the second phone's field holds 501234567,
    // while +971 is stored here and picks the country.
    EXPECT_EQ(c.originalCountryCode2.peek(), QStringLiteral("+971"));
    EXPECT_TRUE(c.pincodeSuccess.peek()) << "six characters";
    EXPECT_TRUE(c.mobileSuccess.peek());
    EXPECT_TRUE(c.citySuccess.peek());
    EXPECT_TRUE(c.panSuccess.peek());
    EXPECT_TRUE(c.aadharSuccess.peek());
    EXPECT_TRUE(c.gstSuccess.peek());
    EXPECT_TRUE(c.gradeSuccess.peek());
    EXPECT_EQ(c.customerGradeId.peek(), 2);
    EXPECT_EQ(c.selectedTagIds.peek(), (QList<int>{3, 7}));
    EXPECT_EQ(c.selectedTagNames.peek(), (QStringList{QStringLiteral("Fleet"), QStringLiteral("Vip")}));
    EXPECT_EQ(c.birthDate.peek(), QDate(1990, 3, 5));
    EXPECT_TRUE(c.birthDateSuccess.peek());
    EXPECT_EQ(c.anniversaryDate.peek(), QDate(2015, 11, 20));
    EXPECT_TRUE(c.showMobilephone2.peek());
    EXPECT_TRUE(c.showMobilephone3.peek());
    ASSERT_TRUE(c.selectedCountry2.peek().has_value());
    EXPECT_EQ(c.selectedCountry2.peek()->callingCode, QStringLiteral("+971"));
    ASSERT_TRUE(c.selectedCountry.peek().has_value());
    EXPECT_EQ(c.selectedCountry.peek()->callingCode, QStringLiteral("+91"));
    // One entry for each country, both taken during the fill; the flag is off again once the
    // lookup is done.
    EXPECT_EQ(fillingDuringLookups, (QList<bool>{true, true}));
    EXPECT_FALSE(c.isAutoFilling.peek());
    EXPECT_TRUE(c.validationTriggered.peek());
    // The loader gets the customer's id as text, and only once for the whole fill.
    EXPECT_EQ(vehicleLoads, QStringList{QStringLiteral("41")});
    ASSERT_TRUE(c.selectedCustomer.peek().has_value());
    EXPECT_EQ(c.selectedCustomer.peek()->id, 41);
}

TEST_F(CustomerPickerTest, BirthdaysInEachWrittenFormGiveOneDate)
{
    // Day comes before month unless the year leads, so 05-03 is 5 March and not 3 May. A time
    // after the date is ignored.
    for (const char* written : {"05-03-1990", "05/03/1990", "1990-03-05", "1990-03-05T00:00:00"})
        EXPECT_EQ(CustomerSelectionController::parseCustomerDate(QString::fromLatin1(written)), QDate(1990, 3, 5)) << written;
    // An impossible day such as 31 February gives no date instead of rolling over into March.
    for (const char* unreadable : {"", "  ", "31-02-1990", "March 5"})
        EXPECT_FALSE(CustomerSelectionController::parseCustomerDate(QString::fromLatin1(unreadable)).has_value()) << unreadable;
}

TEST_F(CustomerPickerTest, ACustomerWithoutBirthdayOrExtraPhonesHidesTheirRows)
{
    // Only id, name and a short pin code are present, so the fill has to cope with every other key
    // missing.
    ordered_json bare = {{"id", 7}, {"username", "Asha"}, {"pin_code", "3950"}};
    server.reply("POST", "/api/customer_list", FakeReply::json(listReply(ordered_json::array({bare}))));
    CustomerSelectionController c;
    QObject screen;
    c.screenContext = &screen;
    // Puts in values as if left from an earlier customer. The fill must clear them, or the old
    // phone and birthday would appear to belong to Asha.
    c.showMobilephone2.set(true);
    c.mobilephone2->setText(QStringLiteral("9999999999"));
    c.birthDate.set(QDate(2000, 1, 1));
    c.birthDateSuccess.set(true);
    lookUp(c, QStringLiteral("9876543210"));
    EXPECT_FALSE(c.birthDate.peek().has_value());
    EXPECT_FALSE(c.birthDateSuccess.peek());
    EXPECT_FALSE(c.showMobilephone2.peek());
    EXPECT_TRUE(c.mobilephone2->text().isEmpty());
    EXPECT_FALSE(c.pincodeSuccess.peek()) << "four characters";
    EXPECT_EQ(c.customerGradeId.peek(), 0);
    EXPECT_TRUE(c.selectedTagIds.peek().isEmpty());
}

TEST_F(CustomerPickerTest, NotFoundAfterAFillClearsOnlyWhatTheFillPutThere)
{
    // typeOver runs between the successful lookup and the failed one, and formKept says whether
    // the filled values should still be there afterwards.
    struct Case {
        const char* what;
        std::function<void(CustomerSelectionController&)> typeOver;
        bool formKept;
    };
    // A change to the name or to the company is enough to keep the rest of the form, including
    // city, GSTIN, tags, birthday and grade.
    const Case cases[] = {
        {"untouched", [](CustomerSelectionController&) {}, false},
        {"a typed name", [](CustomerSelectionController& c) { c.ownerName->setText(QStringLiteral("Someone Else")); }, true},
        {"a typed company", [](CustomerSelectionController& c) { c.companyNameController->setText(QStringLiteral("New Co")); }, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Drops the replies scripted by the previous case; its lasting empty list would otherwise
        // still be in place.
        server.clearScripts();
        // The first lookup gets the customer and later ones the empty list, which gives a fill
        // followed by a not found within one case.
        server.replyOnce("POST", "/api/customer_list", FakeReply::json(listReply(ordered_json::array({fullCustomer()}))));
        server.reply("POST", "/api/customer_list", FakeReply::json(listReply(ordered_json::array())));
        CustomerSelectionController c;
        QObject screen;
        c.screenContext = &screen;
        lookUp(c, QStringLiteral("9876543210"));
        k.typeOver(c);
        lookUp(c, QStringLiteral("9876543219"));

        // The selection goes in all three cases, even where the filled text stays, because the new
        // number belongs to nobody.
        EXPECT_FALSE(c.selectedCustomer.peek().has_value());
        // Comparing "not empty" with formKept lets the same lines check both outcomes.
        EXPECT_EQ(!c.cityController->text().isEmpty(), k.formKept);
        EXPECT_EQ(!c.gstController->text().isEmpty(), k.formKept);
        EXPECT_EQ(!c.selectedTagNames.peek().isEmpty(), k.formKept);
        EXPECT_EQ(c.birthDate.peek().has_value(), k.formKept);
        EXPECT_EQ(c.customerGradeId.peek() != 0, k.formKept);
        if (!k.formKept) {
            EXPECT_TRUE(c.ownerName->text().isEmpty());
            EXPECT_FALSE(c.gstSuccess.peek());
            EXPECT_FALSE(c.ownerNameSuccess.peek());
        }
        // The filled extra phones go either way; every snapshot is emptied.
        EXPECT_TRUE(c.mobilephone2->text().isEmpty());
        EXPECT_FALSE(c.showMobilephone2.peek());
        EXPECT_TRUE(c.originalOwnerName.peek().isEmpty());
        EXPECT_TRUE(c.originalCity.peek().isEmpty());
        EXPECT_TRUE(c.originalMobile.peek().isEmpty());
    }
}

TEST_F(CustomerPickerTest, APhoneTheUserTypedSurvivesNotFound)
{
    server.replyOnce("POST", "/api/customer_list", FakeReply::json(listReply(ordered_json::array({fullCustomer()}))));
    server.reply("POST", "/api/customer_list", FakeReply::json(listReply(ordered_json::array())));
    CustomerSelectionController c;
    QObject screen;
    c.screenContext = &screen;
    lookUp(c, QStringLiteral("9876543210"));
    // Differs from the filled 501234567, which marks the second phone as the user's own. Each
    // extra phone is judged by itself, so the third, still as filled, is cleared and its row
    // hidden.
    c.mobilephone2->setText(QStringLiteral("9123456780"));
    lookUp(c, QStringLiteral("9876543219"));
    EXPECT_EQ(c.mobilephone2->text(), QStringLiteral("9123456780"));
    EXPECT_TRUE(c.showMobilephone2.peek());
    EXPECT_TRUE(c.mobilephone3->text().isEmpty()) << "the filled third phone goes";
    EXPECT_FALSE(c.showMobilephone3.peek());
}

TEST_F(CustomerPickerTest, PanAgreesWithTheGstinOrOpensIdentity)
{
    CustomerSelectionController c;
    // Lower case is accepted. The GSTIN field is still empty, so there is nothing for the PAN to
    // disagree with.
    c.validatePan(QStringLiteral("abcde1234f"));
    EXPECT_TRUE(c.panSuccess.peek());
    EXPECT_FALSE(c.panError.peek());
    EXPECT_FALSE(c.isIdentityExpanded.peek());

    // Characters 3 to 12 of a GSTIN are the PAN. Here they are ZZZZZ9999Z, so the same PAN that
    // passed above now fails, and the identity section opens to show the error.
    c.gstController->setText(QStringLiteral("24ZZZZZ9999Z1Z5"));
    c.validatePan(QStringLiteral("abcde1234f"));
    EXPECT_TRUE(c.panError.peek());
    EXPECT_FALSE(c.panSuccess.peek());
    EXPECT_TRUE(c.isIdentityExpanded.peek());

    // An empty PAN clears both marks, although the GSTIN in the form still holds a different one.
    c.validatePan(QString());
    EXPECT_FALSE(c.panError.peek());
    EXPECT_FALSE(c.panSuccess.peek());
}

TEST_F(CustomerPickerTest, GstinFillsThePanWhetherOrNotItPassesAndRequiresTheBusinessFields)
{
    CustomerSelectionController c;
    // Fills in what a business address needs except the city, so the city is the one field left to
    // be marked.
    c.selectedCountry.set(kIndia);
    c.countryController->setText(QStringLiteral("India"));
    c.companyNameController->setText(QStringLiteral("Patel Motors"));
    c.stateController->setText(QStringLiteral("Gujarat"));
    c.pincodeController->setText(QStringLiteral("395009"));

    // A valid GSTIN with an empty city: passes, yet marks the city and opens its section.
    EXPECT_TRUE(c.validateGst(QStringLiteral("24ABCDE1234F1Z5"), true));
    EXPECT_EQ(c.panController->text(), QStringLiteral("ABCDE1234F"));
    EXPECT_TRUE(c.panSuccess.peek());
    EXPECT_TRUE(c.gstSuccess.peek());
    EXPECT_TRUE(c.cityError.peek());
    EXPECT_TRUE(c.isLocationExpanded.peek());
    // The state is filled in, so only the missing city is marked.
    EXPECT_FALSE(c.stateError.peek());

    // A GSTIN of another state fails, and its PAN part still reaches the field.
    EXPECT_FALSE(c.validateGst(QStringLiteral("27PQRST6789K1Z2"), true));
    EXPECT_EQ(c.panController->text(), QStringLiteral("PQRST6789K"));
    EXPECT_TRUE(c.gstError.peek());
    EXPECT_EQ(c.gstErrorMessage.peek(), QStringLiteral("Entered GST number is not valid for this state"));
    EXPECT_TRUE(c.isIdentityExpanded.peek());

    // A malformed one whose characters 3 to 12 still form a PAN.
    EXPECT_FALSE(c.validateGst(QStringLiteral("XXLMNOP4321Q000"), true));
    EXPECT_EQ(c.panController->text(), QStringLiteral("LMNOP4321Q"));
    EXPECT_EQ(c.gstErrorMessage.peek(), QStringLiteral("Invalid GST format"));

    // Without PAN filling the field is left alone; an empty GSTIN passes and leaves gstError.
    EXPECT_FALSE(c.validateGst(QStringLiteral("24ABCDE1234F1Z5X")));
    EXPECT_EQ(c.panController->text(), QStringLiteral("LMNOP4321Q"));
    EXPECT_TRUE(c.validateGst(QString()));
    EXPECT_TRUE(c.gstError.peek());
    EXPECT_FALSE(c.gstSuccess.peek());
    EXPECT_TRUE(c.gstErrorMessage.peek().isEmpty());
}

TEST_F(CustomerPickerTest, MaskEmail)
{
    // The part before the first @ keeps its first and last letter, so "john" becomes "jxxn". A
    // single letter gets an x added, two letters stay as they are, and text without an @ is only
    // trimmed. In "abc@d@e" everything from the first @ on is left alone.
    const std::pair<const char*, const char*> cases[] = {
        {"john@x.io", "jxxn@x.io"}, {"a@x.io", "ax@x.io"}, {"ab@x.io", "ab@x.io"}, {" nomail ", "nomail"}, {"@x.io", "@x.io"},
        {"abc@d@e", "axc@d@e"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(CustomerSelectionController::maskEmail(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
}

TEST_F(CustomerPickerTest, ResetMarksTheRequiredFieldsAndClosesEverything)
{
    CustomerSelectionController c;
    // Sets values, an open section, a hidden email and an error mark beforehand, so each check
    // below shows a real change or, for the flat number's mark, the lack of one.
    c.mobile->setText(QStringLiteral("9876543210"));
    c.gstController->setText(QStringLiteral("24ABCDE1234F1Z5"));
    c.isIdentityExpanded.set(true);
    c.hideEmail.set(true);
    c.customerGradeId.set(3);
    c.flatHouseNumberError.set(true);
    c.selectedCountry.set(kIndia);
    c.resetFormState();
    // A reset form is not free of errors: the empty mobile and name are marked at once as
    // required.
    EXPECT_TRUE(c.mobileError.peek());
    EXPECT_TRUE(c.ownerNameError.peek());
    EXPECT_TRUE(c.mobile->text().isEmpty());
    EXPECT_TRUE(c.gstController->text().isEmpty());
    EXPECT_FALSE(c.isIdentityExpanded.peek());
    EXPECT_FALSE(c.hideEmail.peek());
    EXPECT_EQ(c.customerGradeId.peek(), 0);
    EXPECT_TRUE(c.flatHouseNumberError.peek()) << "the laundry marks keep their values";
    EXPECT_FALSE(c.selectedCountry.peek().has_value()) << "no screen shows the form";

    // With true the mobile counts as optional and loses its error, while the name is still
    // required.
    c.resetFormState(true);
    EXPECT_FALSE(c.mobileError.peek());
    EXPECT_TRUE(c.ownerNameError.peek());
}

TEST_F(CustomerPickerTest, ALaundryBusinessShowsTheLaundryFields)
{
    CustomerSelectionController c;
    EXPECT_FALSE(c.isLaundryFlow.peek());
    auto* profile = bx::find<ProfileDetailController>();
    // The form reads the business type from this shared controller, which has to be registered
    // already, so the test changes it there and not on the form.
    ASSERT_NE(profile, nullptr);
    GetAllProfileProfileBussinessProfileData business;
    // Spaces around the word and its letter case do not matter: " laundry " still counts as a
    // laundry.
    business.subCategoryName = QStringLiteral(" laundry ");
    profile->businessProfiles.set({business});
    EXPECT_TRUE(c.isLaundryFlow.peek());
    business.subCategoryName = QStringLiteral("Car Repair");
    // The same form object follows the new profile list, so the flag is worked out from the
    // current profiles and not fixed when the form is made.
    profile->businessProfiles.set({business});
    EXPECT_FALSE(c.isLaundryFlow.peek());
}
