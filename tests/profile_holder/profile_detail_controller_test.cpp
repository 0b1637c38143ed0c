// ProfileDetailController through the fake server: loading once, what a reply copies, the
// stored keys, dates, user images, the closing validation, the getters and the clean-up.

#include "app/controllers/referral_controller.h"
#include "app/core/constants.h"
#include "app/utils/helper/session_cleanup.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/profile/controllers/profile_detail_controller.h"
#include "platform/package_info/package_info.h"
#include "tests/profile_holder/profile_test_support.h"
#include "tests/support/run_task.h"

using namespace bx::test;
using namespace profile_test;

namespace {

// The tests feed the controller a getprofile reply and then read its fields, the store and the
// log. Those that need several controllers reset the registry in between. The store outlives that
// reset, so a key that matters has to be written or removed again by the test.
class ProfileDetailControllerTest : public ProfileTest {
protected:
    // The registry takes charge of the new controller. A pointer from an earlier call must not be
    // used after a registry reset or a sign-out.
    ProfileDetailController* make()
    {
        return bx::put<ProfileDetailController>(new ProfileDetailController, {}, true);
    }
    size_t profileRequests() const { return server.requestsTo("/api/getprofile").size(); }
};

// Three calls make two requests: the second finds a profile and returns, the third is forced past
// that check.
TEST_F(ProfileDetailControllerTest, LoadsOnceUnlessForcedAndForceClearsTheLastFetchedIds)
{
    server.reply("POST", "getprofile", FakeReply::json(reply(baseProfile())));
    auto* c = make();
    ASSERT_TRUE(drive(c->fetchUserProfile()));
    ASSERT_TRUE(drive(c->fetchUserProfile()));
    EXPECT_EQ(profileRequests(), 1u);
    EXPECT_EQ(server.lastRequest().json(), ordered_json::object()) << "the body is an empty object";

    // Set by hand because the base profile fetches no sub-categories or services. Nothing in the
    // forced load fills the two ids again, so finding them empty shows that force cleared them.
    c->lastSubCategoryFetchCategoryId = 3;
    c->lastServiceFetchSubCategoryId = 7;
    ASSERT_TRUE(drive(c->fetchUserProfile(true)));
    EXPECT_EQ(profileRequests(), 2u);
    EXPECT_FALSE(c->lastSubCategoryFetchCategoryId);
    EXPECT_FALSE(c->lastServiceFetchSubCategoryId);
    EXPECT_FALSE(c->isLoading.peek());
    EXPECT_FALSE(c->isFetchingProfile);
}

// An explicit 0 refuses a reply although it carries a full profile, while a reply with no status
// at all is accepted. The refused one leaves profile empty, so the second call sends again without
// force.
TEST_F(ProfileDetailControllerTest, StatusZeroChangesNothingAndAMissingStatusStillCopies)
{
    auto* c = make();
    c->username->setText(QStringLiteral("Kept"));
    // Raised beforehand because a refused reply also skips the closing validation, which would
    // lower this flag when no marks are asked for.
    c->showValidation.set(true);
    server.replyOnce("POST", "getprofile", FakeReply::json(reply(baseProfile(), 0)));
    ASSERT_TRUE(drive(c->fetchUserProfile()));
    EXPECT_EQ(c->username->text(), "Kept");
    EXPECT_TRUE(c->showValidation.peek());
    EXPECT_FALSE(c->profile.peek());
    EXPECT_FALSE(c->isLoading.peek());
    EXPECT_FALSE(c->isPopulatingProfile.peek());
    EXPECT_EQ(linesWith("Profile fetch failed: Profile").size(), 1);

    server.replyOnce("POST", "getprofile", FakeReply::json(reply(baseProfile(), std::nullopt)));
    ASSERT_TRUE(drive(c->fetchUserProfile()));
    ASSERT_TRUE(c->profile.peek());
    EXPECT_EQ(c->username->text(), "Asha Rao");
    EXPECT_EQ(c->profileName.peek(), "Asha Rao");
    EXPECT_EQ(c->mobile->text(), "9876543210");
    EXPECT_EQ(c->originalMobile, "9876543210");
    EXPECT_EQ(c->profileCountryCode.peek(), "+91");
    ASSERT_TRUE(c->mobileCountry.peek());
    EXPECT_EQ(c->mobileCountry.peek()->code, "IN");
    // The two flags go opposite ways: a verified number takes back the offer to send a code.
    EXPECT_TRUE(c->isMobileVerified.peek());
    EXPECT_FALSE(c->showSendMobileOtp.peek());
    EXPECT_EQ(c->email->text(), "asha@example.com");
    EXPECT_TRUE(c->isEmailVerified.peek());
    EXPECT_EQ(store().getString(StoreKeys::kCountryCode), "IN") << "the currency follows the profile's country";
}

// An HTTP error takes another path than status 0 in a good reply: it still runs the closing
// validation. The route asks for marks, so showValidation goes up, and with nothing loaded the
// image counts as missing and the empty business name as an error. Text already typed stays.
TEST_F(ProfileDetailControllerTest, AFailedRequestRunsTheClosingValidationAndEndsIdle)
{
    // Opened before the load, so that the route's arguments are in place when the closing
    // validation looks for them.
    openRoute(QStringLiteral("/businessprofile"), QVariantMap{{"showInitialValidation", true}});
    auto* c = make();
    c->username->setText(QStringLiteral("Kept"));
    server.replyOnce("POST", "getprofile", FakeReply::json(R"({"status":0,"message":"down"})", 500));
    ASSERT_TRUE(drive(c->fetchUserProfile()));
    EXPECT_EQ(c->username->text(), "Kept");
    EXPECT_TRUE(c->showValidation.peek());
    EXPECT_TRUE(c->cardBoardImageMissing.peek());
    EXPECT_TRUE(c->businessNameError.peek()) << "the business marks ran";
    EXPECT_FALSE(c->isLoading.peek());
    EXPECT_EQ(linesWith("Failed to fetch profile: ").size(), 1);
}

// Two things lead to employee mode: the stored login type, which is put into small letters first,
// and isEmployee in the route's arguments. The login type is read in the background after the
// controller is made, so each part waits until it is filled before it checks the mode.
TEST_F(ProfileDetailControllerTest, EmployeeModeComesFromTheRouteOrTheStoredLoginType)
{
    run(store().setString(StoreKeys::kSelectedLoginType, QStringLiteral("Shop_Employee")));
    auto* c = make();
    ASSERT_TRUE(waitUntil([&] { return !c->loginType.peek().isEmpty(); }));
    EXPECT_EQ(c->loginType.peek(), "shop_employee");
    EXPECT_TRUE(c->isEmployeeMode.peek());

    // A new login type is written because the reset leaves the store alone and "Shop_Employee"
    // would still be there. With "customer" stored, only the route can bring employee mode about.
    bx::Registry::instance().reset();
    run(store().setString(StoreKeys::kSelectedLoginType, QStringLiteral("customer")));
    openRoute(QStringLiteral("/profile"), QVariantMap{{"isEmployee", true}});
    auto* fromRoute = make();
    ASSERT_TRUE(waitUntil([&] { return !fromRoute->loginType.peek().isEmpty(); }));
    EXPECT_TRUE(fromRoute->isEmployeeMode.peek());

    // The login type is not written again here: "customer" is still stored, so the text "true" in
    // the route is the one thing that might ask for the mode.
    bx::Registry::instance().reset();
    openRoute(QStringLiteral("/profile"), QVariantMap{{"isEmployee", "true"}});
    auto* customer = make();
    ASSERT_TRUE(waitUntil([&] { return !customer->loginType.peek().isEmpty(); }));
    EXPECT_FALSE(customer->isEmployeeMode.peek()) << "only a true flag asks for employee mode";
}

// The code and the business part are raw JSON, so that a case can send null for the code. stored
// is the country expected in the store after the load.
struct CurrencyCase {
    const char* name;
    ordered_json profileCode;
    ordered_json business;
    const char* stored;
};

TEST_F(ProfileDetailControllerTest, TheCurrencyCountryComesFromTheBusinessPhoneThenTheUserThenTheCountryName)
{
    // "+1" is shared by several countries and resolves to US; the CA case sends no calling code
    // and goes by the country's name, in small letters. A code of blanks counts as none, so in the
    // second case "+44" decides.
    const CurrencyCase cases[] = {
        {"business calling code first", "+91", {{"id", 9}, {"business_countrycode", "+1"}}, "US"},
        {"then the user's code", "+44", {{"id", 9}, {"business_countrycode", "  "}}, "GB"},
        {"then the business country", nullptr, {{"id", 9}, {"business_country", "canada"}}, "CA"},
        {"nothing resolves", "+999", {{"id", 9}}, "NZ"},
    };
    for (const CurrencyCase& k : cases) {
        SCOPED_TRACE(k.name);
        bx::Registry::instance().reset();
        // NZ is a country that none of the replies leads to, so finding it after the load means
        // nothing was written. It has to be set for each case, since the one before leaves its own
        // result.
        run(store().setString(StoreKeys::kCountryCode, QStringLiteral("NZ")));
        ordered_json p = baseProfile();
        p["countryCode"] = k.profileCode;
        p["bussiness_profile_data"] = k.business;
        server.replyOnce("POST", "getprofile", FakeReply::json(reply(p)));
        auto* c = make();
        // The second argument skips the category data, so no replies for the category lists are
        // needed.
        ASSERT_TRUE(drive(c->fetchUserProfile(false, true)));
        EXPECT_EQ(store().getString(StoreKeys::kCountryCode), QString::fromUtf8(k.stored));
    }
}

// No storedProfileId means that the key must be absent after the load, which is not the same as a
// stored 0.
struct StoredKeysCase {
    const char* name;
    ordered_json changes;
    std::optional<qint64> storedProfileId;
    bool referralStored;
};

// The loop varies the business profile id: 0 and null store nothing, 12 is stored. The part after
// it looks at verification, where a flag and its value must both be there.
TEST_F(ProfileDetailControllerTest, StoredKeysAndVerificationFollowTheReply)
{
    const StoredKeysCase cases[] = {
        {"profile id 0, empty link", {{"bussiness_profile_id", 0}, {"referral_link", ""}}, std::nullopt, false},
        {"no profile id", {{"bussiness_profile_id", nullptr}}, std::nullopt, false},
        {"profile id 12", {{"bussiness_profile_id", 12}}, 12, false},
    };
    for (const StoredKeysCase& k : cases) {
        SCOPED_TRACE(k.name);
        bx::Registry::instance().reset();
        // An id left in the store from earlier would look like one written by this load.
        run(store().remove(StoreKeys::kBussinessProfileId));
        ordered_json p = baseProfile();
        // The base profile's own id is taken out before the changes go in, so what the reply says
        // about it comes from the case alone.
        p.erase("bussiness_profile_id");
        for (const auto& [key, value] : k.changes.items())
            p[key] = value;
        server.replyOnce("POST", "getprofile", FakeReply::json(reply(p)));
        auto* c = make();
        ASSERT_TRUE(drive(c->fetchUserProfile()));
        EXPECT_EQ(store().getInt(StoreKeys::kBussinessProfileId), k.storedProfileId);
        EXPECT_EQ(store().getString(StoreKeys::kReferralLink).has_value(), k.referralStored);
        EXPECT_FALSE(bx::isRegistered<ReferralController>()) << "an empty link leaves the referral controller alone";
    }

    bx::Registry::instance().reset();
    // Two opposite gaps: the e-mail has an address but its flag is 0, the phone has its flag but
    // no number. Both end unverified.
    ordered_json unverified = baseProfile();
    unverified["verify_email"] = 0;
    unverified["phoneno"] = nullptr;
    server.replyOnce("POST", "getprofile", FakeReply::json(reply(unverified)));
    auto* c = make();
    ASSERT_TRUE(drive(c->fetchUserProfile()));
    EXPECT_EQ(c->email->text(), "") << "an unverified address stays out of the form";
    EXPECT_EQ(c->profileEmail.peek(), "");
    EXPECT_FALSE(c->isEmailVerified.peek());
    EXPECT_FALSE(c->isMobileVerified.peek()) << "verify_sms 1 without a number marks nothing";
    EXPECT_TRUE(c->showSendMobileOtp.peek());
}

// Accepted are year-month-day, day-month-year with dashes or slashes, and a date with a time,
// whose time is dropped. The day comes before the month, so "12-05-1990" is 12 May and not 5
// December. Dots are not read. The parser is tried alone first and then through a whole load.
TEST_F(ProfileDetailControllerTest, BirthDatesInTheServersFormats)
{
    const std::pair<const char*, std::optional<QDate>> cases[] = {
        {"1990-05-12", QDate(1990, 5, 12)}, {"12-05-1990", QDate(1990, 5, 12)}, {"12/05/1990", QDate(1990, 5, 12)},
        {"1990-05-12T08:30:00", QDate(1990, 5, 12)}, {"12.05.1990", std::nullopt}, {"soon", std::nullopt}};
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(parseProfileDate(QString::fromUtf8(text)), expected);
    }

    ordered_json p = baseProfile();
    p["other_profile_data"] = {{"birthday_date", "12/05/1990"}, {"anniversary_date", "12.05.1990"}};
    server.replyOnce("POST", "getprofile", FakeReply::json(reply(p)));
    auto* c = make();
    // An old value, because without one an empty result would look the same as a field the load
    // never wrote.
    c->anniversaryDate.set(QDate(2000, 1, 1));
    ASSERT_TRUE(drive(c->fetchUserProfile()));
    EXPECT_EQ(c->birthDate.peek(), QDate(1990, 5, 12));
    EXPECT_TRUE(c->birthDateValid.peek());
    EXPECT_FALSE(c->anniversaryDate.peek()) << "an unreadable date overwrites the old one with none";
    EXPECT_FALSE(c->anniversaryDateValid.peek());
}

// The status decides where an image goes, and the blank after "Profile " does not matter. What is
// neither the photo nor the GST document becomes another document, titled by its status or, when
// that is empty, by the last part of its address: image 4 is shown as scan-17.png. Addresses are
// trimmed first, so the two blanks of image 5 count as no address.
TEST_F(ProfileDetailControllerTest, UserImagesGoToThePhotoTheGstDocumentAndTheOtherDocuments)
{
    ordered_json p = baseProfile();
    p["other_profile_data"] = {{"user_images",
                                {{{"id", 1}, {"image_url", " https://cdn.example.com/u/face.jpg "}, {"status", "Profile "}},
                                 {{"id", 2}, {"image_url", "https://cdn.example.com/u/gst.pdf"}, {"status", "customer_gst"}},
                                 {{"id", 3}, {"image_url", "https://cdn.example.com/u/aadhar.jpg"}, {"status", "aadhar"}},
                                 {{"id", 4}, {"image_url", "https://cdn.example.com/u/scan-17.png"}, {"status", ""}},
                                 {{"id", 5}, {"image_url", "  "}, {"status", "pan"}}}}};
    server.replyOnce("POST", "getprofile", FakeReply::json(reply(p)));
    auto* c = make();
    ASSERT_TRUE(drive(c->fetchUserProfile()));
    EXPECT_EQ(c->profileImageUrl.peek(), "https://cdn.example.com/u/face.jpg");
    EXPECT_EQ(c->customerGstDocumentUrl.peek(), "https://cdn.example.com/u/gst.pdf");
    EXPECT_EQ(c->customerGstDocumentType.peek(), "customer_gst");
    const auto docs = c->otherDocuments.peek();
    // Must stop the test on a wrong count, because docs[0] and docs[1] below would otherwise read
    // past the end.
    ASSERT_EQ(docs.size(), 2) << "an entry without an address is skipped";
    EXPECT_EQ(docs[0]->title, "aadhar");
    EXPECT_EQ(docs[0]->url, "https://cdn.example.com/u/aadhar.jpg");
    EXPECT_EQ(docs[1]->title, "scan-17.png");
    // The document keeps the server's image with it, so the id is still at hand when the title
    // comes from the address.
    EXPECT_EQ(docs[1]->serverImage->id, 4);
}

// Numbers arrive where texts are expected, in the personal and in the business part. Checking the
// business fields as well shows that an odd personal value does not stop the copying halfway.
TEST_F(ProfileDetailControllerTest, AnOddlyTypedPersonalFieldIsCopiedAsTextAndTheBusinessPartStillArrives)
{
    ordered_json p = baseProfile();
    // 123412341234 does not fit into 32 bits. It must come out with all its digits, neither cut
    // short nor in exponent form, while 12.5 keeps its fraction.
    p["other_profile_data"] = {{"address", 221}, {"location", "Baker Street"}, {"city", 12.5}, {"aadhar_number", 123412341234}};
    p["bussiness_profile_data"] = {{"id", 9}, {"business_name", "Rao Motors"}, {"business_phoneno", "9123456780"},
                                   {"business_city", "Pune"}, {"business_area", 411001}, {"category_id", 3}, {"sub_category_id", 7}};
    server.replyOnce("POST", "getprofile", FakeReply::json(reply(p)));
    auto* c = make();
    ASSERT_TRUE(drive(c->fetchUserProfile(false, true)));
    EXPECT_EQ(c->address->text(), "221");
    EXPECT_EQ(c->city.peek(), "12.5");
    EXPECT_EQ(c->aadharNumber->text(), "123412341234");
    EXPECT_EQ(c->businessName->text(), "Rao Motors");
    EXPECT_EQ(c->businessPhone->text(), "9123456780");
    EXPECT_EQ(c->businessCity.peek(), "Pune");
    EXPECT_EQ(c->businessArea.peek(), "411001");
    ASSERT_EQ(c->businessProfiles.peek().size(), 1);
    EXPECT_EQ(c->selectedCategoryId, 3) << "skipCategoryData still takes the ids";
    EXPECT_EQ(c->selectedSubCategoryId, 7);
    EXPECT_EQ(c->natureOfBusinessController->text(), "") << "but leaves the category texts alone";
    EXPECT_TRUE(server.requestsTo("/api/categorylist").empty());
    // A load can log a failure and still end normally, as the one answered with HTTP 500 does, so
    // its end alone does not prove that the copying went well.
    EXPECT_TRUE(linesWith("Error fetching profile").isEmpty());
}

// The masking is for the log only: the form still gets the full Aadhaar number.
TEST_F(ProfileDetailControllerTest, TheLoggedReplyMasksIdentityNumbers)
{
    ordered_json p = baseProfile();
    p["other_profile_data"] = {{"aadhar_number", "987654321098"}, {"pan_number", "ABCDE1234F"}};
    server.replyOnce("POST", "getprofile", FakeReply::json(reply(p)));
    auto* c = make();
    ASSERT_TRUE(drive(c->fetchUserProfile()));
    EXPECT_EQ(c->aadharNumber->text(), "987654321098");
    const QString logged = log.all();
    // This check and the next one give the two after them their meaning: an empty log would
    // contain no identity numbers either.
    EXPECT_TRUE(logged.contains("getprofile"));
    EXPECT_TRUE(logged.contains("Asha Rao")) << "the reply itself is logged";
    EXPECT_FALSE(logged.contains("987654321098"));
    EXPECT_FALSE(logged.contains("ABCDE1234F"));
}

// route, arguments and mode go in, the three flags are expected. Two marks show which form was
// judged: the base profile has a user name, so a personal pass makes usernameValid true, and the
// business part has no name, so a business pass raises businessNameError.
struct ClosingCase {
    const char* name;
    QString route;
    QVariant arguments;
    BusinessProfileFormMode mode;
    bool personal; // usernameValid set
    bool business; // businessNameError set
    bool showValidation;
};

// Marks are wanted when showInitialValidation is true, when the mode argument says requiredOnly,
// or when the form itself is required-only and the arguments are a map, whatever it holds.
// Required-only leads to the business marks even on /profile. Arguments that are no map give no
// marks, not even in a required-only form.
TEST_F(ProfileDetailControllerTest, TheClosingValidationFollowsTheRouteAndItsArguments)
{
    const QVariantMap ask{{"showInitialValidation", true}};
    // The mode argument is understood both as the text "requiredOnly" and as the enum value
    // itself.
    const ClosingCase cases[] = {
        {"personal form", "/profile", ask, BusinessProfileFormMode::fullProfile, true, false, true},
        {"business form", "/businessprofile", ask, BusinessProfileFormMode::fullProfile, false, true, true},
        {"mode text", "/home", QVariantMap{{"mode", "requiredOnly"}}, BusinessProfileFormMode::fullProfile, false, true, true},
        {"mode value", "/home", QVariantMap{{"mode", QVariant::fromValue(BusinessProfileFormMode::requiredOnly)}},
         BusinessProfileFormMode::fullProfile, false, true, true},
        {"required-only form on any route", "/profile", QVariantMap{{"x", 1}}, BusinessProfileFormMode::requiredOnly, false, true, true},
        {"no request for marks", "/profile", QVariantMap{{"x", 1}}, BusinessProfileFormMode::fullProfile, false, false, false},
        {"arguments not a map", "/profile", QVariant(QStringLiteral("text")), BusinessProfileFormMode::requiredOnly, false, false, false},
    };
    for (const ClosingCase& k : cases) {
        SCOPED_TRACE(k.name);
        bx::Registry::instance().reset();
        openRoute(k.route, k.arguments);
        ordered_json p = baseProfile();
        // No business_name is sent, since a business pass must find it missing; the image has an
        // address, so that the missing-image mark stays down.
        p["bussiness_profile_data"] = {{"id", 9}, {"business_images", {{{"id", 1}, {"image_url", "https://cdn.example.com/b.jpg"}}}}};
        server.replyOnce("POST", "getprofile", FakeReply::json(reply(p)));
        auto* c = make();
        c->formMode.set(k.mode);
        // Starts as the opposite of what is expected, so each case shows that the closing
        // validation wrote the flag, also where it ends as false.
        c->showValidation.set(!k.showValidation);
        ASSERT_TRUE(drive(c->fetchUserProfile(false, true)));
        EXPECT_EQ(c->usernameValid.peek(), k.personal);
        EXPECT_EQ(c->businessNameError.peek(), k.business);
        EXPECT_EQ(c->showValidation.peek(), k.showValidation);
        if (k.business)
            EXPECT_FALSE(c->cardBoardImageMissing.peek()) << "the first business image has an address";
    }
}

TEST_F(ProfileDetailControllerTest, GettersVersionAndClearKeepWhatOutlivesTheUser)
{
    // Set before the controller is made, because appVersion is read straight after that, without
    // any load.
    bx::PackageInfo::setCurrent({QStringLiteral("7.3.1"), QStringLiteral("90")});
    auto* c = make();
    EXPECT_EQ(c->appVersion.peek(), "7.3.1") << "the version comes from the package information";
    EXPECT_TRUE(ProfileDetailController::isRequiredBusinessProfileField("location"));
    EXPECT_FALSE(ProfileDetailController::isRequiredBusinessProfileField("businessPhone"));
    // The full form does not limit its fields to known keys: even "anything" is shown. The
    // required-only form below hides businessPhone, which is not among the required fields, and
    // keeps services.
    for (const char* key : {"businessPhone", "address", "aboutBusiness", "anything"})
        EXPECT_TRUE(c->shouldShowBusinessProfileField(QString::fromUtf8(key))) << key;
    c->formMode.set(BusinessProfileFormMode::requiredOnly);
    EXPECT_FALSE(c->shouldShowBusinessProfileField("businessPhone"));
    EXPECT_TRUE(c->shouldShowBusinessProfileField("services"));
    // Without a country there is no length to look up, and ten digits are expected.
    c->businessPhoneCountry.set(std::nullopt);
    EXPECT_EQ(c->getExpectedBusinessPhoneLength(), 10);

    server.replyOnce("POST", "getprofile", FakeReply::json(reply(baseProfile())));
    ASSERT_TRUE(drive(c->fetchUserProfile()));
    // A copy taken before the clearing, to compare with what the field holds afterwards.
    const auto country = c->mobileCountry.peek();
    ASSERT_TRUE(country);
    // What belongs to the user goes: the profile, the name, the phone and its verification, so a
    // code can be sent again. The form mode, the chosen country and the app version stay.
    c->clearProfileData();
    EXPECT_EQ(c->formMode.peek(), BusinessProfileFormMode::requiredOnly);
    EXPECT_EQ(c->mobileCountry.peek(), country);
    EXPECT_EQ(c->appVersion.peek(), "7.3.1");
    EXPECT_TRUE(c->showSendMobileOtp.peek());
    EXPECT_FALSE(c->isMobileVerified.peek());
    EXPECT_FALSE(c->profile.peek());
    EXPECT_EQ(c->username->text(), "");
    EXPECT_EQ(c->profilePhone.peek(), "");
}

// Sign-out takes the whole controller out of the registry instead of emptying it, so c must not be
// used after the clean-up. The next controller starts without a profile and therefore sends its
// own request, the second one, without force.
TEST_F(ProfileDetailControllerTest, SignOutRemovesTheHolderAndTheNextUserLoadsAgain)
{
    server.reply("POST", "getprofile", FakeReply::json(reply(baseProfile())));
    auto* c = make();
    ASSERT_TRUE(drive(c->fetchUserProfile()));
    // Checked first, so that its absence after the sign-out means it was removed and not that it
    // had never been there.
    ASSERT_TRUE(bx::isRegistered<CustomListController>());
    SessionCleanup::clearControllers(SessionCleanup::Reason::SignOut);
    EXPECT_FALSE(bx::isRegistered<ProfileDetailController>());
    EXPECT_FALSE(bx::isRegistered<CustomListController>());
    // Runs the pending deletes, so that the old holder is gone before the next one is made.
    feature_test::flushDeletes();

    auto* next = make();
    EXPECT_FALSE(next->profile.peek());
    ASSERT_TRUE(drive(next->fetchUserProfile()));
    EXPECT_EQ(profileRequests(), 2u);
}

} // namespace
