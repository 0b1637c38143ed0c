// The business profile's check before a save and its three pickers, with the latest pick's
// rows winning over an older pick's late reply.

#include "tests/business_profile/business_profile_test_support.h"

using namespace bx::test;
using namespace business_profile_test;

namespace {

// Gives these tests a suite name of their own on the shared fixture.
class BusinessRulesTest : public BusinessProfileTest {};

// Each row takes a fresh filled form, makes one change and states the result and the toast. As the
// rest of the form is valid, a refusal comes from that change or from the row's photos.
TEST_F(BusinessRulesTest, TheCheckInItsOrderWithItsMessages)
{
    const auto photo = storedPhoto();
    const struct {
        const char* what;
        std::function<void(ProfileDetailController*)> change;
        // The first slot is the Card/Board photo. Photos in later slots do not make up for an
        // empty first one.
        QList<std::optional<BusinessImage>> images;
        bool passes;
        const char* toast; // nullptr: none
    } cases[] = {
        {"no photos", {}, {}, false, "Please add Card/Board photo"},
        {"an empty first slot beside other photos", {}, {std::nullopt, photo, photo}, false, "Please add Card/Board photo"},
        {"a first photo only on file passes", {}, {photo}, true, nullptr},
        {"a first photo picked here passes", {}, {BusinessImage{.file = QStringLiteral("/tmp/board.jpg")}}, true, nullptr},
        {"an empty business phone passes", [](auto* c) { c->businessPhone->setText(QString()); }, {photo}, true, nullptr},
        {"a short business phone", [](auto* c) { c->businessPhone->setText(QStringLiteral("98765")); }, {photo}, false,
         "Mobile number must be 10 digits for India"},
        {"empty second and third phones pass",
         [](auto* c) {
             // The second and third phones are checked only when they have text; their messages
             // carry the prefix "Phone 2:" or "Phone 3:".
             c->businessPhone2->setText(QString());
             c->businessPhone3->setText(QString());
         },
         {photo}, true, nullptr},
        {"a second phone of 9 digits", [](auto* c) { c->businessPhone2->setText(QStringLiteral("987654321")); }, {photo}, false,
         "Phone 2: Mobile number must be 10 digits for India"},
        {"a third phone of 9 digits", [](auto* c) { c->businessPhone3->setText(QStringLiteral("987654321")); }, {photo}, false,
         "Phone 3: Mobile number must be 10 digits for India"},
        {"a bad e-mail", [](auto* c) { c->businessEmail->setText(QStringLiteral("asha@example")); }, {photo}, false,
         "Please enter a valid Business Email"},
        {"a good e-mail", [](auto* c) { c->businessEmail->setText(QStringLiteral("asha.rao+1@example.co.in")); }, {photo}, true, nullptr},
        {"no business name", [](auto* c) { c->businessName->setText(QStringLiteral("  ")); }, {photo}, false, "Please enter Business Name"},
        {"a nature text without its id", [](auto* c) { c->selectedCategoryId.reset(); }, {photo}, false, "Please select Nature of Business"},
        {"no core business flag", [](auto* c) { c->subCategorySelection.set({false, false}); }, {photo}, false, "Please select Core Business"},
        {"no sub-categories skips the core business",
         [](auto* c) {
             // Emptying the list is what skips the step. With rows present and none flagged, as in
             // the row above, the same check refuses.
             c->customListController->businessSubCategoryList.set({});
             c->coreBusinessController->clear();
         },
         {photo}, true, nullptr},
        {"no service chosen", [](auto* c) { c->selectedServiceIds.set({}); }, {photo}, false, "Please select Service Name"},
        {"no services listed skips the services",
         [](auto* c) {
             // The previous row also has no service ids but is refused, because its list still
             // offers two services.
             c->customListController->businessServiceList.set({});
             c->selectedServiceIds.set({});
         },
         {photo}, true, nullptr},
        {"no location at all", [](auto* c) { c->businessLocation->clear(); }, {photo}, false, "Please select Location"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        // The reset comes before filled(), so no controller or list changed by an earlier row
        // carries over. The toasts are cleared as well, since hasToast() would otherwise find an
        // earlier row's message.
        bx::Registry::instance().reset();
        toasts.toasts.clear();
        auto* c = filled();
        // Rows without a change hold an empty std::function, and calling one throws.
        if (row.change)
            row.change(c);
        EXPECT_EQ(c->validateBusinessProfileFields(row.images), row.passes);
        // A refused row needs its own message among the toasts, and the last toast is printed if
        // it is missing. A passing row must raise none at all.
        if (row.toast)
            EXPECT_TRUE(hasToast(QString::fromLatin1(row.toast))) << (toasts.toasts.empty() ? "" : toasts.toasts.back().text.toStdString());
        else
            EXPECT_TRUE(toasts.toasts.empty());
    }
}

TEST_F(BusinessRulesTest, TheCheckSetsTheMarksOfTheStepsItRan)
{
    auto* c = filled();
    c->businessPhone->setText(QString());
    // Error and valid are both set, which no real result would give, so that clearing each of them
    // can be seen.
    c->businessPhoneError.set(true);
    c->businessPhoneValid.set(true);
    EXPECT_FALSE(c->validateBusinessProfileFields({}));
    EXPECT_TRUE(c->cardBoardImageMissing.peek());
    EXPECT_TRUE(c->showValidation.peek());

    // An empty phone clears both its marks; the place fills the empty location text.
    c->businessLocation->clear();
    // The empty state is left out of the joined text, so "Pune", "" and "India" give "Pune, India"
    // without a doubled comma.
    c->businessCity.set(QStringLiteral("Pune"));
    c->businessState.set(QString());
    c->businessCountry.set(QStringLiteral("India"));
    c->businessAddress->setText(QStringLiteral("12 MG Road"));
    EXPECT_TRUE(c->validateBusinessProfileFields({storedPhoto()}));
    EXPECT_FALSE(c->cardBoardImageMissing.peek());
    EXPECT_FALSE(c->businessPhoneError.peek());
    EXPECT_FALSE(c->businessPhoneValid.peek());
    EXPECT_EQ(c->businessLocation->text(), QStringLiteral("Pune, India"));
    EXPECT_TRUE(c->businessLocationValid.peek());
    EXPECT_FALSE(c->businessAddressError.peek());
    EXPECT_TRUE(c->businessAddressValid.peek());

    // The photo is passed again so that the check gets as far as the e-mail.
    c->businessEmail->setText(QStringLiteral("not an address"));
    EXPECT_FALSE(c->validateBusinessProfileFields({storedPhoto()}));
    EXPECT_TRUE(c->businessEmailError.peek());
    EXPECT_FALSE(c->businessEmailValid.peek());
}

TEST_F(BusinessRulesTest, ANaturePickDropsTheCoreBusinessAndItsServices)
{
    // Set before the pick, because the pick itself sends the request for the sub-categories.
    server.reply("POST", "sub_categorylist", FakeReply::json(profile_test::listReply(idNames({{21, "Dry Cleaning"}, {22, "Ironing"}}))));
    auto* c = filled();
    // Switched on first, so that the pick can be seen to switch it off.
    c->showValidation.set(true);
    // The argument is a position in the list, not an id: position 1 is Laundry, whose id is 2. The
    // nature is a single choice, so Garage loses its flag.
    c->toggleCategorySelected(1);

    // At once: the new nature, no core business text, no services.
    EXPECT_EQ(c->categorySelection.peek(), (QList<bool>{false, true}));
    EXPECT_EQ(c->natureOfBusinessController->text(), QStringLiteral("Laundry"));
    EXPECT_EQ(c->selectedCategoryId, 2);
    EXPECT_TRUE(c->coreBusinessController->text().isEmpty());
    EXPECT_TRUE(c->subCategorySelection.peek().isEmpty());
    EXPECT_TRUE(c->selectedServiceIds.peek().isEmpty());
    EXPECT_TRUE(c->customListController->businessServiceList.peek().isEmpty());
    EXPECT_TRUE(c->serviceNameController->text().isEmpty());
    EXPECT_FALSE(c->showValidation.peek());

    // The changes above need no reply; the new rows do, so the list is looked at only once the
    // pick has finished loading.
    ASSERT_TRUE(waitUntil([&] { return !c->isPickLoading(); }));
    EXPECT_EQ(c->customListController->businessSubCategoryList.peek().size(), 2);
    // The flags are made anew to the length of the new list, with nothing chosen in advance.
    EXPECT_EQ(c->subCategorySelection.peek(), (QList<bool>{false, false}));
    // A save before a new core business is picked is refused.
    EXPECT_FALSE(c->validateBusinessProfileFields({storedPhoto()}));
    EXPECT_TRUE(hasToast(QStringLiteral("Please select Core Business")));
}

TEST_F(BusinessRulesTest, ACoreBusinessPickLoadsItsServices)
{
    server.reply("POST", "register_servicelist", FakeReply::json(profile_test::listReply(idNames({{201, "Tyres"}, {202, "Brakes"}}))));
    auto* c = filled();
    // Again a position: 1 is Bike Repair, with id 12.
    c->toggleSubCategorySelected(1);
    EXPECT_EQ(c->coreBusinessController->text(), QStringLiteral("Bike Repair"));
    EXPECT_EQ(c->selectedSubCategoryId, 12);
    EXPECT_TRUE(c->coreBusinessValid.peek());
    EXPECT_TRUE(c->selectedServiceIds.peek().isEmpty());
    ASSERT_TRUE(waitUntil([&] { return !c->isPickLoading() && c->customListController->businessServiceList.peek().size() == 2; }));
    // The request carries the row's id, not its position. A missing key would read as 0 and fail
    // here.
    EXPECT_EQ(server.lastRequest().json().value("sub_category_id", 0), 12);
    EXPECT_EQ(c->serviceSelection.peek(), (QList<bool>{false, false}));
}

TEST_F(BusinessRulesTest, AServiceToggledTwiceIsAsBefore)
{
    auto* c = filled();
    // Takes a service id, unlike the nature and core business pickers, which take a position.
    // Services are a multiple choice: 102 joins 101, and ids, flags and the comma-joined text
    // change together.
    c->toggleServiceSelected(102);
    EXPECT_EQ(c->selectedServiceIds.peek(), (QList<qint64>{101, 102}));
    EXPECT_EQ(c->serviceSelection.peek(), (QList<bool>{true, true}));
    EXPECT_EQ(c->serviceNameController->text(), QStringLiteral("Oil Change, Washing"));
    c->toggleServiceSelected(102);
    EXPECT_EQ(c->selectedServiceIds.peek(), (QList<qint64>{101}));
    EXPECT_EQ(c->serviceSelection.peek(), (QList<bool>{true, false}));
    EXPECT_EQ(c->serviceNameController->text(), QStringLiteral("Oil Change"));

    // An id the list does not hold changes nothing.
    c->toggleServiceSelected(999);
    EXPECT_EQ(c->selectedServiceIds.peek(), (QList<qint64>{101}));
}

TEST_F(BusinessRulesTest, TheLatestNaturePickWinsOverAnOlderLateReply)
{
    auto gate = std::make_shared<ReplyGate>();
    // The first request gets this reply, held until the gate opens; later requests get the one
    // below at once.
    server.replyOnce("POST", "sub_categorylist",
                     FakeReply::json(profile_test::listReply(idNames({{31, "Old A"}, {32, "Old B"}}))).heldBy(gate));
    server.reply("POST", "sub_categorylist", FakeReply::json(profile_test::listReply(idNames({{41, "New A"}, {42, "New B"}}))));
    auto* c = filled();
    // Garage is already chosen in the filled form, yet picking it again still loads its rows.
    c->toggleCategorySelected(0);
    // The first request must have arrived before the second pick, or the second could take the
    // held reply and the test would prove nothing.
    ASSERT_TRUE(server.waitForRequests(1));
    c->toggleCategorySelected(1);
    // While the picked nature's own rows are on their way no core business of it is chosen.
    EXPECT_FALSE(c->validateBusinessProfileFields({storedPhoto()}));
    EXPECT_TRUE(hasToast(QStringLiteral("Please select Core Business")));
    // Opened only after the second pick, so the older reply, with ids 31 and 32, arrives when its
    // nature is no longer the chosen one.
    gate->open();
    ASSERT_TRUE(waitUntil([&] { return !c->isPickLoading(); }));

    const auto requests = server.requestsTo("sub_categorylist");
    // An assert, because the lines below read the last element and must not run on an empty list.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests.back().json().value("category_id", 0), 2);
    const auto rows = c->customListController->businessSubCategoryList.peek();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.first().id, 41);

    // The core business picked now belongs to the latest nature.
    c->toggleSubCategorySelected(0);
    EXPECT_EQ(c->selectedCategoryId, 2);
    EXPECT_EQ(c->selectedSubCategoryId, 41);
    EXPECT_EQ(ProfileDetailController::getSelectedIds(rows, c->subCategorySelection.peek()), QStringLiteral("41"));
}

TEST_F(BusinessRulesTest, TheLatestCorePickWinsOverAnOlderLateReply)
{
    auto gate = std::make_shared<ReplyGate>();
    // The old reply has one row and the new one two, so the size alone shows whose services were
    // kept.
    server.replyOnce("POST", "register_servicelist", FakeReply::json(profile_test::listReply(idNames({{301, "Old"}}))).heldBy(gate));
    server.reply("POST", "register_servicelist", FakeReply::json(profile_test::listReply(idNames({{401, "New 1"}, {402, "New 2"}}))));
    auto* c = filled();
    // The core business already chosen is picked again, which still sends a request; the second
    // pick then overtakes it.
    c->toggleSubCategorySelected(0);
    ASSERT_TRUE(server.waitForRequests(1));
    c->toggleSubCategorySelected(1);
    gate->open();
    ASSERT_TRUE(waitUntil([&] { return !c->isPickLoading(); }, 8000));

    const auto requests = server.requestsTo("register_servicelist");
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests.back().json().value("sub_category_id", 0), 12);
    const auto rows = c->customListController->businessServiceList.peek();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.first().id, 401);
}

TEST_F(BusinessRulesTest, ShownTextsAndTheDocumentsCardRule)
{
    auto* c = filled();
    // Set directly, since a pick leaves one flag on. The text is built from each flagged row,
    // joined with a comma.
    c->categorySelection.set({true, true});
    c->updateNatureOfBusinessController();
    EXPECT_EQ(c->natureOfBusinessController->text(), QStringLiteral("Garage, Laundry"));
    EXPECT_TRUE(c->natureOfBusinessValid.peek());
    c->subCategorySelection.set({false, false});
    c->updateCoreBusinessController();
    EXPECT_TRUE(c->coreBusinessController->text().isEmpty());
    // With nothing chosen neither mark is set: an empty choice is not valid, but updating the text
    // does not show it as an error either.
    EXPECT_FALSE(c->coreBusinessValid.peek());
    EXPECT_FALSE(c->coreBusinessError.peek());

    EXPECT_TRUE(c->shouldShowBusinessProfileSection());
    // The section shows in the form's starting mode and is hidden once only the required fields
    // are asked for.
    c->formMode.set(BusinessProfileFormMode::requiredOnly);
    EXPECT_FALSE(c->shouldShowBusinessProfileSection());
}

} // namespace
