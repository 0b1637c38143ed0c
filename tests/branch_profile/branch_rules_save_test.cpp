// The branch form's rules and its multipart save through the fake server: the messages of
// the checks, the place from the location search, the choices, the fields and files sent,
// and what follows a success or a failure.

#include "app/models/entity/search_location_entity.h"
#include "tests/branch_profile/branch_test_support.h"


using namespace bx::test;
using namespace branch_test;
using feature_test::error;
using feature_test::success;

namespace {

class BranchRulesSaveTest : public BranchTest {};

// Each row starts from the complete form of filled() and spoils one thing, so the message that
// appears can only come from that change. The first row shows the reverse: phone, e-mail and
// services may all stay empty.
TEST_F(BranchRulesSaveTest, TheRulesInTheirOrderWithTheirMessages)
{
    const struct {
        const char* name;
        std::function<void(BranchProfileController*)> change;
        // The "bad phone" row is the exception. It has nullptr as well but must fail, and the loop
        // picks it out by its name, so renaming that row would make the loop expect it to pass.
        const char* message; // nullptr: passes
    } cases[] = {
        {"optional fields empty",
         [](BranchProfileController* c) {
             // The service ids are emptied together with the service text. Emptying the ids alone
             // leaves "Oil Change" in the field, which is the failing case "services text without
             // ids" further down.
             c->phoneController->clear();
             c->emailController->clear();
             c->serviceNameController->clear();
             c->selectedServiceIds.set({});
         },
         nullptr},
        {"sub-branch without parent", [](BranchProfileController* c) { c->isSubBranchMode.set(true); }, "Please select Parent Branch"},
        {"no name", [](BranchProfileController* c) { c->businessNameController->setText(QStringLiteral("  ")); }, "Please enter Business Name"},
        {"bad phone", [](BranchProfileController* c) { c->phoneController->setText(QStringLiteral("12345")); }, nullptr},
        {"bad e-mail", [](BranchProfileController* c) { c->emailController->setText(QStringLiteral("east@")); }, "Please enter a valid Business Email"},
        {"no nature", [](BranchProfileController* c) { c->natureOfBusinessController->clear(); }, "Please select Nature of Business"},
        {"no core", [](BranchProfileController* c) { c->coreBusinessController->clear(); }, "Please select Core Business"},
        {"services text without ids", [](BranchProfileController* c) { c->selectedServiceIds.set({}); }, "Please select at least one service"},
        {"no place at all", [](BranchProfileController* c) { c->locationController->clear(); }, "Please select Location"},
        {"a city without an address",
         [](BranchProfileController* c) {
             // A city alone is not enough to stand in for the location. The next test adds a
             // country and an address to the same city, and then the check passes.
             c->locationController->clear();
             c->businessCity.set(QStringLiteral("Pune"));
         },
         "Please select Location"},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        // The form is filled again for each row, so no row sees what an earlier one spoiled.
        auto* c = filled();
        // Cleared after filling and before the change, so the empty list expected of a passing row
        // speaks for that row alone.
        toasts.toasts.clear();
        t.change(c);
        const bool passed = validate(c);
        // A number of five digits marks the phone field through phoneError. Here only the kind of
        // the toast is compared, not its wording.
        if (std::string(t.name) == "bad phone") {
            EXPECT_FALSE(passed);
            EXPECT_TRUE(c->phoneError.peek());
            ASSERT_FALSE(toasts.toasts.empty());
            EXPECT_EQ(toasts.toasts.back().kind, feature_test::Toast::Kind::Error);
        } else if (t.message) {
            EXPECT_FALSE(passed);
            EXPECT_EQ(toasts.toasts.back(), error(t.message));
        } else {
            EXPECT_TRUE(passed);
            EXPECT_TRUE(toasts.toasts.empty());
        }
        // The next filled() looks its controllers up in the registry, so emptying it makes that
        // call build new ones. The pointer c must not be used after this.
        bx::Registry::instance().reset();
    }

    // Without a Card/Board photo.
    auto* c = filled();
    // The explicit empty list replaces the default Card/Board photo of validate(). Every field is
    // in order here, so the photo is the only thing left to object to.
    EXPECT_FALSE(validate(c, {}));
    EXPECT_EQ(toasts.toasts.back(), error("Please add Card/Board photo"));
}

TEST_F(BranchRulesSaveTest, ACityWithAnAddressBecomesTheLocation)
{
    // The form keeps everything but its location text, so a pass here can only come from the city,
    // the country and the address set below.
    auto* c = filled();
    c->locationController->clear();
    c->businessCity.set(QStringLiteral("Pune"));
    c->businessCountryName.set(QStringLiteral("India"));
    c->addressController->setText(QStringLiteral("12 MG Road"));
    EXPECT_TRUE(validate(c));
    // The check writes the text itself, joining city and country. The address has to be there for
    // this but does not become part of the text.
    EXPECT_EQ(c->locationController->text(), "Pune, India");
}

TEST_F(BranchRulesSaveTest, APlaceWithoutItsPartsIsReadFromTheText)
{
    auto* c = make();
    // The text has to be set before the call, since the place handed over holds nothing but
    // coordinates and the parts are read from this text. From the end these are "India", then
    // "Maharashtra 411001", which gives the state without its number, then "Pune".
    c->locationController->setText(QStringLiteral("12 MG Road, Pune, Maharashtra 411001, India"));
    // Raised first so that the last check of this block proves the call lowers it again.
    c->showValidation.set(true);
    c->updateLocationFromSelectedPlace({{QStringLiteral("lat"), 18.52}, {QStringLiteral("lng"), 73.85}});
    EXPECT_EQ(c->businessCountryName.peek(), "India");
    EXPECT_EQ(c->businessState.peek(), "Maharashtra");
    EXPECT_EQ(c->businessCity.peek(), "Pune");
    // The coordinate goes in as a number and is kept as text.
    EXPECT_EQ(c->businessLatitude.peek(), "18.52");
    EXPECT_TRUE(c->locationValid.peek());
    EXPECT_FALSE(c->showValidation.peek());

    // A place without a formatted address empties the text.
    SearchLocationPlaces place;
    // The city in the same map does not rescue the location: with the text emptied, locationValid
    // falls back to false.
    c->updateLocationFromSelectedPlace({{QStringLiteral("city"), QStringLiteral("Pune")}, {QStringLiteral("place"), QVariant::fromValue(place)}});
    EXPECT_TRUE(c->locationController->text().isEmpty());
    EXPECT_FALSE(c->locationValid.peek());
}

TEST_F(BranchRulesSaveTest, AnotherNatureOfBusinessDropsWhatDependedOnTheFirst)
{
    auto* c = filled();
    // The argument is a position in businessCategoryList, not an id. Position 1 is the row with id
    // 2, "Laundry", which is why selectedCategoryId becomes 2.
    c->toggleCategorySelected(1);
    EXPECT_EQ(c->natureOfBusinessController->text(), "Laundry");
    EXPECT_EQ(c->selectedCategoryId, 2);
    // These checks run before anything is awaited, so the dependent fields must be emptied by the
    // pick itself and not by the reply that follows.
    EXPECT_TRUE(c->coreBusinessController->text().isEmpty());
    EXPECT_TRUE(c->selectedServiceIds.peek().isEmpty());
    EXPECT_TRUE(c->serviceNameController->text().isEmpty());
    EXPECT_TRUE(lists->businessServiceList.peek().isEmpty());
    // Waiting for the request alone would be too early, because the list is filled only once its
    // reply has been handled. The two rows expected below are those of the fixture's standing
    // reply.
    ASSERT_TRUE(waitUntil([&] { return !server.requestsTo("sub_categorylist").empty() && !c->isLoadingBusinessData.peek(); }));
    EXPECT_EQ(server.requestsTo("sub_categorylist").back().json(), (ordered_json{{"category_id", 2}}));
    EXPECT_EQ(lists->businessSubCategoryList.peek().size(), 2);
}

TEST_F(BranchRulesSaveTest, TheLatestNatureOfBusinessPickDecidesTheList)
{
    auto gate = std::make_shared<ReplyGate>();
    // The first request takes this one-time reply, which stays back until the gate opens. Later
    // requests get the standing reply registered next.
    server.replyOnce("POST", "sub_categorylist", FakeReply::json(lookup(idNames({{11, "Car Repair"}}))).heldBy(gate));
    server.reply("POST", "sub_categorylist", FakeReply::json(lookup(idNames({{21, "Dry Cleaning"}, {22, "Ironing"}}))));
    auto* c = filled();
    c->toggleCategorySelected(0);
    // The second pick has to wait until the first request has reached the server. Otherwise the
    // held reply could go to the wrong pick.
    ASSERT_TRUE(waitUntil([&] { return server.requestsTo("sub_categorylist").size() == 1; }));
    c->toggleCategorySelected(1);
    // Opened only after the second pick, so the answer to the first arrives when it is already out
    // of date.
    gate->open();
    // With no request in flight, the late answer has had its chance to overwrite the list, so the
    // checks below cannot pass too soon.
    ASSERT_TRUE(waitUntil([&] { return server.requestsTo("sub_categorylist").size() == 2 && ApiHelper::requestsInFlight() == 0; }));
    ASSERT_TRUE(waitUntil([&] { return !c->isLoadingBusinessData.peek(); }));
    EXPECT_EQ(server.requestsTo("sub_categorylist").back().json(), (ordered_json{{"category_id", 2}}));
    ASSERT_EQ(lists->businessSubCategoryList.peek().size(), 2);
    // Id 21 comes only from the reply to the second pick. The outdated answer would have left a
    // single row with id 11.
    EXPECT_EQ(lists->businessSubCategoryList.peek().first().id, 21);
}

TEST_F(BranchRulesSaveTest, ServicesKeepTheOrderTheyWereChosenIn)
{
    auto* c = filled();
    c->selectedServiceIds.set({});
    // The ids and the flags per row are separate state, so both are cleared to start with nothing
    // chosen.
    c->serviceSelection.set({false, false});
    c->toggleServiceSelected(102);
    c->toggleServiceSelected(101);
    // The ids follow the order of the picks, 102 before 101, while the text below follows the
    // order of the service list and names "Oil Change" first.
    EXPECT_EQ(c->selectedServiceIds.peek(), (QList<qint64>{102, 101}));
    EXPECT_EQ(c->serviceNameController->text(), "Oil Change, Washing");
    // No service in the list has the id 999, so the call must leave the selection as it was.
    c->toggleServiceSelected(999);
    EXPECT_EQ(c->selectedServiceIds.peek(), (QList<qint64>{102, 101}));
}

TEST_F(BranchRulesSaveTest, WhatAMainBranchAndASubBranchSend)
{
    server.reply("POST", "main_branch_add_update_business_profile", FakeReply::json(own_profile_test::ok()));
    server.reply("POST", "sub_branch_add_update_business_profile", FakeReply::json(own_profile_test::ok()));
    auto* c = filled();
    // filled() has already chosen 101, so this adds a second service and the field service_id
    // becomes "101,102".
    c->toggleServiceSelected(102);
    c->phoneController->setText(QStringLiteral("9876543210"));
    c->panNumberController->setText(QStringLiteral("ABCDE1234F"));
    c->businessCity.set(QStringLiteral("Pune"));
    EXPECT_TRUE(save(c));
    auto fields = fieldsOf(lastSave());
    EXPECT_EQ(fields.at("user_id"), "77");
    EXPECT_EQ(fields.at("username"), "Ravi");
    // A new main branch has neither an id of its own nor a parent, and both fields are left out
    // rather than sent empty.
    EXPECT_EQ(fields.count("branch_id"), 0u);
    EXPECT_EQ(fields.count("main_branch_id"), 0u);
    EXPECT_EQ(fields.at("category_id"), "1");
    EXPECT_EQ(fields.at("sub_category_id"), "11");
    EXPECT_EQ(fields.at("service_id"), "101,102");
    // Some values travel under two names: the PAN here, the city as business_area and
    // business_city, and the phone as business_phone and business_phoneno.
    EXPECT_EQ(fields.at("pan_number"), "ABCDE1234F");
    EXPECT_EQ(fields.at("business_pan_number"), "ABCDE1234F");
    EXPECT_EQ(fields.at("business_area"), "Pune");
    EXPECT_EQ(fields.at("business_city"), "Pune");
    EXPECT_EQ(fields.at("business_countrycode"), "+91");
    EXPECT_EQ(fields.at("business_phone"), "9876543210");
    EXPECT_EQ(fields.at("business_phoneno"), "9876543210");
    // No files were passed to save(), and the photo already on the server needs no upload, so
    // there are no labels to send.
    EXPECT_EQ(fields.count("bussiness_image_status"), 0u);
    EXPECT_EQ(toasts.toasts.back(), success("Branch business profile updated successfully"));
    // The list is read again after the save.
    EXPECT_FALSE(server.requestsTo("branch_list").empty());

    // An edited sub-branch sends its id and its chosen parent.
    c->editingBranchId = 20;
    // This mode also changes the endpoint, which is why the request is looked up under the
    // sub-branch name below.
    c->isSubBranchMode.set(true);
    c->selectedParentBranch.set(branchOf({{"id", 8}, {"business_name", "North"}}));
    c->parentBranchController->setText(QStringLiteral("North"));
    EXPECT_TRUE(save(c));
    fields = fieldsOf(lastSave("sub_branch_add_update_business_profile"));
    EXPECT_EQ(fields.at("branch_id"), "20");
    EXPECT_EQ(fields.at("main_branch_id"), "8");
}

TEST_F(BranchRulesSaveTest, EachDocumentTravelsOnce)
{
    server.reply("POST", "main_branch_add_update_business_profile", FakeReply::json(own_profile_test::ok()));
    auto* c = filled();
    const QString gstImage = file(QStringLiteral("gst.jpg"));
    // The document is set both as an image and as a PDF. Only the image is uploaded, as the list
    // of names below shows.
    c->gstDocumentFile.set(gstImage);
    c->gstDocumentPdf.set(file(QStringLiteral("gst.pdf")));
    const QString board = file(QStringLiteral("board.jpg"));
    // The screen's files carry the document too, after the photos.
    EXPECT_TRUE(save(c, {board, gstImage}, QStringLiteral("Card/Board,gst")));
    // The document held by the controller goes first and its second copy from the passed files is
    // dropped, leaving two uploads out of three candidates.
    EXPECT_EQ(uploadedNames(lastSave()), (std::vector<std::string>{"gst.jpg", "board.jpg"}));
    // The labels have to stay in step with the files. "Card/Board,gst" went in, and it comes out
    // reversed because the document moved to the front.
    EXPECT_EQ(fieldsOf(lastSave()).at("bussiness_image_status"), "gst,Card/Board");
}

TEST_F(BranchRulesSaveTest, TheSaveRefusesWithoutAVerifiedManagerAndReportsFailures)
{
    auto* c = filled();
    // Both verification flags from filled() are still true, so the empty user id alone is what
    // stops the save.
    c->existingUserId.set(QString());
    EXPECT_FALSE(save(c));
    EXPECT_EQ(toasts.toasts.back(), error("Please complete mobile and email verification first"));
    // The refusal comes before anything is sent.
    EXPECT_TRUE(server.requestsTo("main_branch_add_update_business_profile").empty());

    c->existingUserId.set(QStringLiteral("77"));
    // The three answers cover a failed HTTP status with a fixed text, a refusal that brings its
    // own message, and a refusal without one.
    const struct {
        FakeReply answer;
        const char* toast;
    } cases[] = {
        {FakeReply::json("{}", 500), "Failed to update branch business profile"},
        {FakeReply::json(own_profile_test::refused("Branch limit reached")), "Branch limit reached"},
        {FakeReply::json(own_profile_test::refused()), "Something went wrong"},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.toast);
        // Each answer serves one save only, so the rows cannot mix even though they share one
        // controller.
        server.replyOnce("POST", "main_branch_add_update_business_profile", t.answer);
        EXPECT_FALSE(save(c));
        EXPECT_EQ(toasts.toasts.back(), error(t.toast));
        // The flag must drop after a failure too, and the form must keep its text, so that the
        // user can try again.
        EXPECT_FALSE(c->isSaving.peek());
        EXPECT_EQ(c->businessNameController->text(), "Rao Motors East");
    }
}

} // namespace
