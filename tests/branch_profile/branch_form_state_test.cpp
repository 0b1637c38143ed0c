// The branch form's state: a branch copied into the form (its parent, manager, fields,
// category, services and documents), the parent choice, the resets and the marks of a new
// form, and the reload by a verified manager.

#include "tests/branch_profile/branch_test_support.h"

using namespace bx::test;
using namespace branch_test;

namespace {

// Adds one helper that copies a branch given as JSON and hands back the manager data reported to
// the callback.
class BranchFormStateTest : public BranchTest {
protected:
    // Copies `branch` and gives what the callback received (its name empty when not called).
    BranchPartnerData load(BranchProfileController* c, const ordered_json& branch, bool partnerOnly = false)
    {
        // The result is shared with the callback by value, so the callback still has a valid
        // target if the task outlives this call.
        auto got = std::make_shared<BranchPartnerData>();
        EXPECT_TRUE(drive(c->loadBranchData(branchOf(branch), [got](const BranchPartnerData& p) { *got = p; }, partnerOnly)));
        return *got;
    }
};

TEST_F(BranchFormStateTest, ASubBranchFindsItsParentAmongTheMainBranches)
{
    // Three kinds of candidates: a headquarter, a sub-branch, and a row without is_branch. The
    // last counts as a main branch, so ids 3 and 8 remain and 4 is dropped.
    server.reply("POST", "branch_list",
                 FakeReply::json(branches(ordered_json::array({ordered_json{{"id", 3}, {"business_name", "Head Office"}, {"is_branch", "headquarter"}},
                                                               ordered_json{{"id", 4}, {"business_name", "West"}, {"is_branch", "sub_branch"}},
                                                               ordered_json{{"id", 8}, {"business_name", "North"}}}))));
    auto* c = make();
    load(c, {{"id", 20}, {"business_name", "East"}, {"is_branch", "sub_branch"}, {"main_branch_id", 8}});
    EXPECT_EQ(server.lastRequest().json(), (ordered_json{{"branch_type", "headquarter_main_branch"}}));
    EXPECT_TRUE(c->isSubBranchMode.peek());
    ASSERT_EQ(c->parentBranchList.peek().size(), 2) << "sub-branches are no parents";
    ASSERT_TRUE(c->selectedParentBranch.peek());
    // The branch carries only the parent's id, 8; the name "North" in the text field is looked up
    // in the fetched list.
    EXPECT_EQ(c->selectedParentBranch.peek()->id, 8);
    EXPECT_EQ(c->parentBranchController->text(), "North");
    EXPECT_TRUE(c->parentBranchValid.peek());

    // A parent id among no candidates leaves the choice as it was.
    load(c, {{"id", 21}, {"business_name", "South"}, {"is_branch", "sub_branch"}, {"sub_branch_id", 99}, {"main_branch_id", 3}});
    // The branch above also has main_branch_id 3, which is a candidate, yet the choice stays at 8.
    // So sub_branch_id goes first, and a 99 that matches no candidate does not fall back to the
    // other id.
    EXPECT_EQ(c->selectedParentBranch.peek()->id, 8);
    EXPECT_EQ(c->parentBranchController->text(), "North");
}

TEST_F(BranchFormStateTest, TheManagerComesFromTheFirstPartnerOrTheBranch)
{
    auto* c = make();
    // Without a partner list the branch stands in for its manager: its id 7 becomes the user id
    // and its business name the manager's name.
    BranchPartnerData got = load(c, {{"id", 7}, {"business_name", "East"}});
    EXPECT_EQ(c->existingUserId.peek(), "7");
    EXPECT_FALSE(c->isMobileVerified.peek());
    EXPECT_FALSE(c->isEmailVerified.peek());
    EXPECT_EQ(got.name, "East");
    EXPECT_EQ(got.existingUserId, "7");

    // With a partner, the partner's id and username win over the branch's. Each verified flag
    // follows its own contact: the blank phone number leaves the mobile unverified while the email
    // counts as verified.
    got = load(c, {{"id", 7},
                   {"business_name", "East"},
                   {"partner", ordered_json::array({ordered_json{{"id", 41}, {"username", "Ravi"}, {"phoneno", ""}, {"email", "ravi@example.com"}}})}});
    EXPECT_EQ(c->existingUserId.peek(), "41");
    EXPECT_FALSE(c->isMobileVerified.peek());
    EXPECT_TRUE(c->isEmailVerified.peek());
    EXPECT_EQ(got.name, "Ravi");
    EXPECT_EQ(got.email, "ravi@example.com");
}

TEST_F(BranchFormStateTest, PartnerOnlyFillsTheManagerAlone)
{
    auto* c = make();
    // The name and the image are set beforehand to values that differ from the server's, so an
    // unwanted copy would show.
    c->businessNameController->setText(QStringLiteral("Typed"));
    c->gstImageUrl.set(QStringLiteral("https://example.com/old-gst.jpg"));
    load(c,
         {{"id", 7},
          {"business_name", "From server"},
          {"category_id", 1},
          {"business_image", ordered_json::array({ordered_json{{"image_url", "https://example.com/gst.jpg"}, {"status", "gst"}}})},
          {"partner", ordered_json::array({ordered_json{{"id", 41}, {"phoneno", "9876543210"}}})}},
         true);
    EXPECT_EQ(c->existingUserId.peek(), "41");
    EXPECT_TRUE(c->isMobileVerified.peek());
    EXPECT_EQ(c->businessNameController->text(), "Typed");
    EXPECT_EQ(c->gstImageUrl.peek(), "https://example.com/old-gst.jpg");
    EXPECT_FALSE(c->selectedCategoryId);
    // The branch does name category 1, so a full copy would have asked for its sub-categories; the
    // absence of a request shows that step was left out.
    EXPECT_TRUE(server.requestsTo("sub_categorylist").empty());
}

TEST_F(BranchFormStateTest, TheFieldsCategoriesServicesAndDocumentsAreCopied)
{
    auto* c = make();
    // Awkward values on purpose: numbers where texts are usual, a service_id that is no number, an
    // image status with a capital and a trailing space, and an image with no address.
    load(c, {{"id", 7},
             {"business_name", "East"},
             {"business_phoneno", 9876543210LL},
             {"business_phoneno2", "9123456780"},
             {"gst_number", 27},
             {"website", "https://east.example"},
             {"business_location", "MG Road, Pune"},
             {"business_countrycode2", "+44"},
             {"category_id", 1},
             {"category_name", "Garage"},
             {"sub_category_id", 11},
             {"business_service", ordered_json::array({ordered_json{{"id", 5}, {"service_id", "103"}, {"service_name", ""}},
                                                       ordered_json{{"id", 102}, {"service_id", "x"}, {"service_name", "Skipped"}},
                                                       ordered_json{{"id", 101}, {"service_id", ""}, {"service_name", ""}}})},
             {"business_image", ordered_json::array({ordered_json{{"image_url", " https://example.com/docs/gst-card.jpg "}, {"status", "GST "}},
                                                     ordered_json{{"image_url", "pan.jpg"}, {"status", "pan"}},
                                                     ordered_json{{"image_url", ""}, {"status", "light_bill"}}})}});
    // A number where a text belongs is copied as its digits, and the copy goes on.
    EXPECT_EQ(c->phoneController->text(), "9876543210");
    EXPECT_EQ(c->gstNumberController->text(), "27");
    EXPECT_EQ(c->websiteController->text(), "https://east.example");
    EXPECT_EQ(c->phone2Controller->text(), "9123456780");
    EXPECT_EQ(c->businessCountry2.peek()->callingCode, "+44");
    EXPECT_EQ(c->selectedCategoryId, 1);
    // The flags run parallel to the category list, so the single true marks the position of the
    // chosen id.
    EXPECT_EQ(c->categorySelection.peek(), (QList<bool>{true, false}));
    EXPECT_EQ(c->natureOfBusinessController->text(), "Garage");
    EXPECT_EQ(c->selectedSubCategoryId, 11);
    EXPECT_EQ(c->subCategorySelection.peek(), (QList<bool>{true, false}));
    // The branch gives a sub_category_id but no name for it, so the text has to come from the list
    // fetched for category 1.
    EXPECT_EQ(c->coreBusinessController->text(), "Car Repair");
    EXPECT_EQ(server.requestsTo("sub_categorylist").back().json(), (ordered_json{{"category_id", 1}}));
    // service_id goes before id, so the first row gives 103 and not 5. The "x" row is dropped
    // rather than falling back to its id 102, while a blank service_id does fall back and gives
    // 101.
    EXPECT_EQ(c->selectedServiceIds.peek(), (QList<qint64>{103, 101}));
    // The ids keep the branch's order, 103 then 101, but the flags keep the order of the service
    // list.
    EXPECT_EQ(c->serviceSelection.peek(), (QList<bool>{true, false, true}));
    // The copied rows have blank names, so the names are looked up by id and joined in the order
    // of the ids.
    EXPECT_EQ(c->serviceNameController->text(), "Tyres, Oil Change");
    // The address is trimmed, and the status "GST " is matched without regard to case or outer
    // spaces. The shown name is the part after the last slash; "pan.jpg" has no slash and is its
    // own name.
    EXPECT_EQ(c->gstImageUrl.peek(), "https://example.com/docs/gst-card.jpg");
    EXPECT_EQ(c->gstImageName.peek(), "gst-card.jpg");
    EXPECT_EQ(c->panImageName.peek(), "pan.jpg");
    EXPECT_TRUE(c->lightBillImageUrl.peek().isEmpty());
    // A freshly loaded form shows no marks.
    EXPECT_FALSE(c->businessNameValid.peek());
    EXPECT_FALSE(c->phoneValid.peek());
    EXPECT_FALSE(c->categoryValid.peek());
    EXPECT_FALSE(c->showValidation.peek());
    // The loading flag has to be down again once the copy has ended.
    EXPECT_FALSE(c->isLoadingBranchData.peek());
}

TEST_F(BranchFormStateTest, TheParentChoiceIgnoresIndexesOutsideTheCandidates)
{
    auto* c = make();
    c->parentBranchList.set({branchOf({{"id", 3}, {"business_name", "Head Office"}}), branchOf({{"id", 8}, {"business_name", "North"}})});
    // The flags must be as long as the candidate list, since both are indexed by the same number.
    c->parentBranchSelection.set({false, false});
    // The nearest indexes outside two candidates, one below 0 and one past 1. Neither may choose a
    // parent nor change a flag.
    for (int index : {-1, 2}) {
        c->toggleParentBranchSelected(index);
        EXPECT_FALSE(c->selectedParentBranch.peek()) << index;
        EXPECT_EQ(c->parentBranchSelection.peek(), (QList<bool>{false, false}));
    }
    // Raised by hand so that the valid choice below has something to take down.
    c->showValidation.set(true);
    c->toggleParentBranchSelected(1);
    EXPECT_EQ(c->parentBranchSelection.peek(), (QList<bool>{false, true}));
    EXPECT_EQ(c->parentBranchController->text(), "North");
    EXPECT_FALSE(c->showValidation.peek());
}

TEST_F(BranchFormStateTest, AnEmptyMainBranchFormMarksItsRequiredFields)
{
    auto* c = make();
    // False asks for a main-branch form, which is why the parent goes unmarked below. The blank
    // email is not marked either, so it is not among the required fields.
    c->resetForNewBranch(false);
    c->triggerInitialValidation();
    EXPECT_TRUE(c->showValidation.peek());
    for (const auto* flag : {&c->businessNameError, &c->phoneError, &c->categoryError, &c->locationError})
        EXPECT_TRUE(flag->peek());
    EXPECT_FALSE(c->parentBranchError.peek());
    EXPECT_FALSE(c->emailError.peek());

    // A sub-branch form marks its parent too.
    c->resetForNewBranch(true);
    c->triggerInitialValidation();
    EXPECT_TRUE(c->parentBranchError.peek());
}

TEST_F(BranchFormStateTest, TheResetEmptiesTheFormAndKeepsTheParentAndTheMode)
{
    auto* c = filled();
    // The branch id, the mode and the parent text are what the reset must keep; the document and
    // the city set after them are what it must clear.
    c->editingBranchId = 20;
    c->isSubBranchMode.set(true);
    c->parentBranchController->setText(QStringLiteral("North"));
    c->gstDocumentFile.set(QStringLiteral("/tmp/gst.jpg"));
    c->businessCity.set(QStringLiteral("Pune"));
    c->resetAllFormFields();
    EXPECT_TRUE(c->businessNameController->text().isEmpty());
    EXPECT_TRUE(c->natureOfBusinessController->text().isEmpty());
    EXPECT_TRUE(c->existingUserId.peek().isEmpty());
    EXPECT_FALSE(c->isMobileVerified.peek());
    EXPECT_FALSE(c->gstDocumentFile.peek());
    EXPECT_TRUE(c->businessCity.peek().isEmpty());
    EXPECT_FALSE(c->selectedCategoryId);
    // The sub-categories belong to the category just cleared, so they go with it. The category
    // flags are set to false but keep their length of two, matching a category list that stays.
    EXPECT_TRUE(lists->businessSubCategoryList.peek().isEmpty());
    EXPECT_EQ(c->categorySelection.peek(), (QList<bool>{false, false}));
    EXPECT_EQ(c->editingBranchId, 20);
    EXPECT_TRUE(c->isSubBranchMode.peek());
    EXPECT_EQ(c->parentBranchController->text(), "North");
}

TEST_F(BranchFormStateTest, AVerifiedManagerReloadsTheirBranch)
{
    // Only the second branch has a partner, so the search has to pass over a row without one
    // before it finds user 41.
    server.reply("POST", "branch_list",
                 FakeReply::json(branches(ordered_json::array(
                     {ordered_json{{"id", 3}, {"business_name", "Head Office"}},
                      ordered_json{{"id", 20}, {"business_name", "East"}, {"partner", ordered_json::array({ordered_json{{"id", 41}, {"phoneno", "98"}}})}}}))));
    auto* c = make();
    // The true result says that the task ran to its end, not that a branch was found: the call for
    // the unknown id 999 gives true as well.
    ASSERT_TRUE(drive(c->fetchBranchDataByUserId(QStringLiteral("41"), false)));
    // Two ids must not be mixed up here: the branch being edited is 20, while the manager it was
    // found by is 41.
    EXPECT_EQ(c->editingBranchId, 20);
    EXPECT_EQ(c->businessNameController->text(), "East");
    EXPECT_EQ(c->existingUserId.peek(), "41");

    // Nobody of that id: nothing changes.
    ASSERT_TRUE(drive(c->fetchBranchDataByUserId(QStringLiteral("999"), false)));
    EXPECT_EQ(c->editingBranchId, 20);
}

} // namespace
