// ProfileDetailController: the category, sub-category and service choice of a loaded profile,
// and the initial marks of the personal and business forms.

#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/profile/controllers/profile_detail_controller.h"
#include "tests/profile_holder/profile_test_support.h"

using namespace bx::test;
using namespace profile_test;

namespace {

// In the fixture's lists ids and positions differ: Automobile is id 3 at index 1, Car Garage is id
// 7 at index 1, and the services come as 15, 12, 20. So a test can tell a choice by id from one by
// position, and the profile's order from the list's. A test that needs another list registers its
// own reply for the same endpoint.
class ProfileChoiceTest : public ProfileTest {
protected:
    void SetUp() override
    {
        ProfileTest::SetUp();
        server.reply("POST", "categorylist", FakeReply::json(listReply({{{"id", 1}, {"name", "Retail"}}, {{"id", 3}, {"name", "Automobile"}},
                                                                         {{"id", 5}, {"name", "Food"}}})));
        server.reply("POST", "sub_categorylist",
                     FakeReply::json(listReply({{{"id", 6}, {"name", "Bikes"}}, {{"id", 7}, {"name", "Car Garage"}}})));
        server.reply("POST", "register_servicelist", FakeReply::json(listReply({{{"id", 15}, {"name", "Wash"}}, {{"id", 12}, {"name", "Polish"}},
                                                                                  {{"id", 20}, {"name", "Tyres"}}})));
    }

    // The new controller is handed to the registry, and the tests never delete it themselves.
    ProfileDetailController* make() { return bx::put<ProfileDetailController>(new ProfileDetailController, {}, true); }

    // A profile whose five service ids are texts: 12 and 15 are offered by the fixture, 99 is a
    // number that is not, "abc" is no number and "0" names no service. Only the first two can
    // become a choice. The id beside each service_id numbers the row and plays no part in the
    // match.
    static ordered_json businessProfile()
    {
        ordered_json p = baseProfile();
        p["bussiness_profile_data"] = {
            {"id", 9},
            {"category_id", 3},
            {"category_name", "Automobile"},
            {"sub_category_id", 7},
            {"sub_category_name", "Car Garage"},
            {"business_services",
             {{{"id", 1}, {"service_id", "12"}}, {{"id", 2}, {"service_id", "15"}}, {{"id", 3}, {"service_id", "99"}},
              {{"id", 4}, {"service_id", "abc"}}, {{"id", 5}, {"service_id", "0"}}}}};
        return p;
    }
};

// One load leads from the profile to the sub-categories of category 3 and the services of
// sub-category 7, and then sets the marks. Each flag list has one entry for each offered item. The
// chosen 12 and 15 fall on the first two of 15, 12, 20, which gives true, true, false and the text
// "Wash, Polish".
TEST_F(ProfileChoiceTest, ALoadedProfileMarksItsCategorySubCategoryAndServices)
{
    server.reply("POST", "getprofile", FakeReply::json(reply(businessProfile())));
    auto* c = make();
    ASSERT_TRUE(drive(c->fetchUserProfile()));
    EXPECT_EQ(c->categorySelection.peek(), (QList<bool>{false, true, false}));
    EXPECT_EQ(c->subCategorySelection.peek(), (QList<bool>{false, true}));
    EXPECT_EQ(c->selectedServiceIds.peek(), (QList<qint64>{12, 15})) << "in the profile's order; 99 is not offered and is dropped";
    EXPECT_EQ(c->serviceSelection.peek(), (QList<bool>{true, true, false}));
    EXPECT_EQ(c->serviceNameController->text(), "Wash, Polish") << "names in the service list's order";
    EXPECT_EQ(c->natureOfBusinessController->text(), "Automobile");
    EXPECT_EQ(c->coreBusinessController->text(), "Car Garage");
    EXPECT_FALSE(c->serviceNameValid.peek()) << "no marks were asked for: the closing validation cleared them";
    // These two remembered ids are what lets the second load below do without both list requests.
    EXPECT_EQ(c->lastSubCategoryFetchCategoryId, 3);
    EXPECT_EQ(c->lastServiceFetchSubCategoryId, 7);
    EXPECT_EQ(server.requestsTo("/api/sub_categorylist").at(0).json()["category_id"], 3);
    EXPECT_EQ(server.requestsTo("/api/register_servicelist").at(0).json()["sub_category_id"], 7);
    EXPECT_FALSE(c->isLoading.peek());

    // The same profile again, without force: the sub-categories and services are not asked for again.
    c->profile.set(std::nullopt);
    // With a profile still set, this call would return without a request, which is why it was
    // emptied first. The new reply names category 3 and sub-category 7 again, the same as the
    // remembered ids, so the lists in memory are used for the choice.
    ASSERT_TRUE(drive(c->fetchUserProfile()));
    EXPECT_EQ(server.requestsTo("/api/getprofile").size(), 2u);
    EXPECT_EQ(server.requestsTo("/api/sub_categorylist").size(), 1u);
    EXPECT_EQ(server.requestsTo("/api/register_servicelist").size(), 1u);
    EXPECT_EQ(c->selectedServiceIds.peek(), (QList<qint64>{12, 15}));
}

// The empty service list replaces the fixture's, so neither 12 nor 15 is offered and the choice
// ends empty. The sub-category choice does not depend on the services and is still made.
TEST_F(ProfileChoiceTest, ServicesThatNeverArriveLeaveNoChoice)
{
    server.reply("POST", "register_servicelist", FakeReply::json(listReply(ordered_json::array())));
    server.reply("POST", "getprofile", FakeReply::json(reply(businessProfile())));
    auto* c = make();
    // Text put in beforehand, so that the empty field at the end is the work of the load and not
    // just the starting state.
    c->serviceNameController->setText(QStringLiteral("Wash"));
    ASSERT_TRUE(drive(c->fetchUserProfile()));
    EXPECT_TRUE(c->selectedServiceIds.peek().isEmpty());
    EXPECT_EQ(c->serviceNameController->text(), "");
    EXPECT_EQ(c->serviceSelection.peek(), QList<bool>());
    EXPECT_EQ(c->subCategorySelection.peek(), (QList<bool>{false, true}));
}

// The method writes the field anew from the chosen services, but judges the error by the text it
// finds there. Nothing is chosen in either call: an empty field gives no error, while "  Wash "
// gives one and is emptied.
TEST_F(ProfileChoiceTest, UpdateServiceNameWithoutAChoice)
{
    auto* c = make();
    // Starts as true, so that the false below shows the call lowering it.
    c->serviceNameValid.set(true);
    c->updateServiceNameController();
    EXPECT_FALSE(c->serviceNameValid.peek());
    EXPECT_FALSE(c->serviceNameError.peek()) << "an empty text is no error";

    c->serviceNameController->setText(QStringLiteral("  Wash "));
    c->updateServiceNameController();
    EXPECT_EQ(c->serviceNameController->text(), "");
    EXPECT_TRUE(c->serviceNameError.peek()) << "a name with nothing chosen behind it is";
}

// A flag belongs to a service by its position. Three flags fit the three offered services, so the
// mark at index 1, Polish, outlives the fetch.
TEST_F(ProfileChoiceTest, FetchBusinessServicesKeepsFlagsOfTheSameLength)
{
    auto* c = make();
    c->serviceSelection.set({false, true, false});
    ASSERT_TRUE(drive(c->fetchBusinessServices(7)));
    EXPECT_EQ(c->customListController->businessServiceList.peek().size(), 3);
    EXPECT_EQ(c->serviceSelection.peek(), (QList<bool>{false, true, false})) << "as long as the list: kept";
    EXPECT_FALSE(c->isFetchingServices);
}

// ---- initial marks ----

GetAllProfileProfile profileWithImages(std::vector<const char*> urls)
{
    // Built from the inside out: the images are copied into the business part and that into the
    // profile, so each must be complete before it is assigned.
    GetAllProfileProfile p;
    GetAllProfileProfileBussinessProfileData b;
    QList<GetAllProfileProfileBussinessProfileDataBusinessImages> images;
    for (const char* url : urls) {
        GetAllProfileProfileBussinessProfileDataBusinessImages image;
        image.imageUrl = QString::fromUtf8(url);
        images << image;
    }
    b.businessImages = images;
    p.bussinessProfileData = b;
    return p;
}

// Two passes over the same form. Several marks are set by hand before each pass, so that a mark
// left alone can be told from one judged anew.
TEST_F(ProfileChoiceTest, BusinessMarks)
{
    auto* c = make();
    // Only the first image counts for the missing mark: the real address in second place does not
    // help.
    c->profile.set(profileWithImages({"   ", "https://cdn.example.com/real.jpg"}));
    c->businessName->setText(QStringLiteral("Rao Motors"));
    c->natureOfBusinessController->setText(QStringLiteral("Automobile"));
    c->selectedCategoryId = 3;
    // Both marks are up at once. A judgement that raised one and lowered the other would show, so
    // finding both afterwards means neither was written.
    c->coreBusinessError.set(true);
    c->coreBusinessValid.set(true);
    c->businessCity.set(QStringLiteral("Pune"));
    c->businessLocationError.set(true);
    c->businessLocationValid.set(false);
    c->businessPhone->setText(QStringLiteral("98765"));
    c->triggerInitialValidation();
    EXPECT_TRUE(c->showValidation.peek());
    EXPECT_TRUE(c->cardBoardImageMissing.peek()) << "the first image's address is only blanks";
    EXPECT_TRUE(c->businessNameValid.peek());
    EXPECT_FALSE(c->businessNameError.peek());
    EXPECT_TRUE(c->natureOfBusinessValid.peek());
    EXPECT_TRUE(c->coreBusinessError.peek()) << "no sub-category list: the marks keep their values";
    EXPECT_TRUE(c->coreBusinessValid.peek());
    EXPECT_TRUE(c->businessLocationError.peek()) << "a city from the map keeps the location marks";
    EXPECT_FALSE(c->businessLocationValid.peek());
    EXPECT_TRUE(c->businessPhoneError.peek()) << "five digits are no Indian mobile number";

    // Without the city the location is judged again. Its marks start the other way round this
    // time, as valid and without error, and the pass must turn both.
    c->businessCity.set(QString());
    c->businessLocationError.set(false);
    c->businessLocationValid.set(true);
    c->businessPhone->setText(QString());
    c->profile.set(profileWithImages({"https://cdn.example.com/real.jpg"}));
    c->triggerInitialValidation();
    EXPECT_FALSE(c->cardBoardImageMissing.peek());
    EXPECT_TRUE(c->businessLocationError.peek()) << "no location and no place at all";
    EXPECT_FALSE(c->businessLocationValid.peek());
    EXPECT_FALSE(c->businessPhoneError.peek()) << "an empty phone gets no mark";
    EXPECT_FALSE(c->businessPhoneValid.peek());
}

// Valid and error are kept apart because an empty field is neither: the third case expects all
// four marks to be false.
struct IdentityCase {
    const char* aadhaar;
    const char* pan;
    bool aadhaarValid, aadhaarError, panValid, panError;
};

// One controller goes through all the cases, so each pass must also take back the marks of the one
// before: the blank third case follows a valid Aadhaar and a wrong PAN.
TEST_F(ProfileChoiceTest, PersonalMarksInEmployeeMode)
{
    // The Aadhaar number must be twelve digits without spaces, so "1234 5678 9012" is an error. A
    // PAN has five letters, four digits and a letter; small letters are accepted, while
    // "ABCDE12345" ends in a digit and fails.
    const IdentityCase cases[] = {
        {"1234 5678 9012", "abcde1234f", false, true, true, false},
        {"123456789012", "ABCDE12345", true, false, false, true},
        {"  ", "", false, false, false, false},
    };
    auto* c = make();
    c->isEmployeeMode.set(true);
    for (const IdentityCase& k : cases) {
        SCOPED_TRACE(std::string(k.aadhaar) + " / " + k.pan);
        c->aadharNumber->setText(QString::fromUtf8(k.aadhaar));
        c->panNumber->setText(QString::fromUtf8(k.pan));
        c->triggerInitialValidationForProfile();
        EXPECT_EQ(c->aadharValid.peek(), k.aadhaarValid);
        EXPECT_EQ(c->aadharError.peek(), k.aadhaarError);
        EXPECT_EQ(c->panValid.peek(), k.panValid);
        EXPECT_EQ(c->panError.peek(), k.panError);
    }
    EXPECT_TRUE(c->locationError.peek()) << "employees must give a location";
    EXPECT_TRUE(c->usernameError.peek());
}

// The same call as in employee mode, but here the location and identity marks are not judged, so
// the errors raised by hand below stay up.
TEST_F(ProfileChoiceTest, OutsideEmployeeModeOnlyTheNameAndAddressAreMarked)
{
    auto* c = make();
    c->locationError.set(true);
    c->aadharError.set(true);
    // This mark belongs to the business form, yet the personal pass lowers it.
    c->cardBoardImageMissing.set(true);
    c->username->setText(QStringLiteral("Asha"));
    c->aadharNumber->setText(QStringLiteral("12"));
    c->triggerInitialValidationForProfile();
    EXPECT_TRUE(c->usernameValid.peek());
    EXPECT_FALSE(c->addressError.peek()) << "the address never gets an error mark";
    EXPECT_FALSE(c->addressValid.peek());
    EXPECT_TRUE(c->locationError.peek()) << "untouched";
    EXPECT_TRUE(c->aadharError.peek()) << "untouched";
    EXPECT_FALSE(c->cardBoardImageMissing.peek());

    // Between them the two resets take back both kinds of mark: the location error raised by hand
    // and the valid mark that "Asha" earned.
    c->resetErrorStates();
    c->resetSuccessStates();
    EXPECT_FALSE(c->locationError.peek());
    EXPECT_FALSE(c->usernameValid.peek());
}

// openRoute takes the navigator's arguments first and the route's own second. An empty map in the
// first place counts as none. When both are filled they are not merged: the second result holds
// showInitialValidation but no mode.
TEST_F(ProfileChoiceTest, EffectiveArgumentsFallBackToTheShownPagesRoute)
{
    auto* c = make();
    const QVariantMap routeArguments{{"mode", "requiredOnly"}};
    openRoute(QStringLiteral("/garage"), QVariantMap{}, QVariant(routeArguments));
    EXPECT_EQ(c->getEffectiveArguments().toMap(), routeArguments);

    const QVariantMap own{{"showInitialValidation", true}};
    openRoute(QStringLiteral("/garage"), own, QVariant(routeArguments));
    EXPECT_EQ(c->getEffectiveArguments().toMap(), own) << "the navigator's own arguments go first";
}

} // namespace
