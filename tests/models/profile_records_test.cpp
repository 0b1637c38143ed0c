// The signed-in profile reply with its business profile and personal data.

#include "app/models/entity/get_all_profile_entity.h"
#include "tests/models/json_test_support.h"

#include <gtest/gtest.h>

namespace {

using bx::test::decodedField;
using bx::test::keysOf;
using Json = nlohmann::ordered_json;

// Checks that a profile reply keeps its three layers: the user, the business data and the personal
// data, the last two nested in the first. The first test decodes a full fixture, follows the
// optional parts downwards and then compares the keys written for each layer. The second uses
// small replies to tell an absent part, which stays empty, from a wrong-typed one, which refuses
// the whole reply. The two nested parts both have a business_phoneno but treat it differently: the
// business data turns it into text, while the personal data keeps the value as it was sent.
TEST(ProfileRecords, ProfileReplyReadsTheUserTheBusinessAndThePersonalData)
{
    const auto reply = bx::json::decodeReply<GetAllProfileEntity>(bx::test::fixture("get_profile.json"));
    // Each optional part is asserted before it is dereferenced, so a missing part ends the test
    // here instead of reading an empty value below.
    ASSERT_TRUE(reply.profile);
    // The references here and below point into reply, so it has to stay alive and unchanged while
    // they are used.
    const GetAllProfileProfile& profile = *reply.profile;
    EXPECT_EQ(profile.bussinessProfileId, 88);
    EXPECT_EQ(profile.verifyEmail, 1);
    EXPECT_EQ(profile.referralLink, QStringLiteral("https://example.com/r/RAVI42"));

    ASSERT_TRUE(profile.bussinessProfileData);
    const auto& business = *profile.bussinessProfileData;
    EXPECT_EQ(business.businessPhoneno, QStringLiteral("98"));  // business_phone wins over business_phoneno
    EXPECT_EQ(business.businessPhoneno2, QStringLiteral("9000000002"));
    EXPECT_FALSE(business.businessPhoneno3);                    // business_phone3 null, no business_phoneno3
    EXPECT_EQ(business.businessLatitude, QStringLiteral("12.9716"));
    EXPECT_TRUE(business.mainBranchId.isEmpty());
    // An empty list must stay present: the part is set and holds nothing, which differs from the
    // null images in the second test.
    ASSERT_TRUE(business.businessImages);
    EXPECT_TRUE(business.businessImages->isEmpty());
    ASSERT_EQ(business.businessServices.value().size(), 1);
    EXPECT_EQ(business.businessServices->at(0).serviceId, QStringLiteral("14"));

    ASSERT_TRUE(profile.otherProfileData);
    const auto& other = *profile.otherProfileData;
    // Compared through json() so that the kind counts too: the phone and the salary stay numbers,
    // while the commission was sent as text and must not turn into 2.5.
    EXPECT_EQ(other.businessPhoneno.json(), 98); // any value: stays the number
    EXPECT_EQ(other.salary.json(), 15000);
    EXPECT_EQ(other.commission.json(), "2.5");
    EXPECT_EQ(other.userImages.value().at(0).status, QStringLiteral("profile"));

    Json written = reply.toJson();
    EXPECT_EQ(keysOf(written), QStringList({"status", "message", "profile"}));
    // The personal data is written before the business data, and the order matters because these
    // are ordered lists compared element by element.
    EXPECT_EQ(keysOf(written["profile"]),
              QStringList({"id", "bussiness_profile_id", "username", "countryCode", "phoneno", "email", "verify_sms",
                           "verify_email", "register_status", "use_referral_points", "referral_link", "referral_points",
                           "other_profile_data", "bussiness_profile_data"}));
    // The phones are written only under the business_phoneno names, even where the value was read
    // from a business_phone key.
    EXPECT_EQ(keysOf(written["profile"]["bussiness_profile_data"]),
              QStringList({"id", "main_branch_id", "category_id", "category_name", "sub_category_id",
                           "sub_category_name", "business_name", "slug", "gst_number", "pan_number",
                           "light_bill_number", "business_address", "business_location", "business_area",
                           "business_city", "business_state", "business_country", "business_latitude",
                           "business_longitude", "business_countrycode", "business_phoneno", "business_countrycode2",
                           "business_phoneno2", "business_countrycode3", "business_phoneno3", "business_email",
                           "website", "about_business", "gst_verification_status", "business_images",
                           "business_services"}));
    EXPECT_EQ(keysOf(written["profile"]["other_profile_data"]),
              QStringList({"id", "category_id", "category_name", "job_title_id", "job_title_name", "address",
                           "location", "city", "state", "country", "latitude", "longitude", "aadhar_number",
                           "pan_number", "light_bill_number", "driving_licence_number", "joining_date", "salary",
                           "commission", "work_experience", "company_name", "work_type_id", "work_type_name",
                           "business_countrycode", "business_phoneno", "business_countrycode2", "business_phoneno2",
                           "business_countrycode3", "business_phoneno3", "gst_number", "commission_yes_no",
                           "anniversary_date", "birthday_date", "pin_code", "customer_grade_id",
                           "customer_grade_name", "user_images"}));
    // The same key is written in two kinds: the text "98" in the business data and the number 98
    // in the personal data. Giving both parts one shared reader would break one of these lines.
    EXPECT_EQ(written["profile"]["bussiness_profile_data"]["business_phoneno"], "98");
    EXPECT_EQ(written["profile"]["other_profile_data"]["business_phoneno"], 98);
    EXPECT_EQ(keysOf(written["profile"]["bussiness_profile_data"]["business_services"][0]),
              QStringList({"id", "service_id", "service_name"}));
    EXPECT_EQ(keysOf(written["profile"]["other_profile_data"]["user_images"][0]),
              QStringList({"id", "image_url", "status"}));
}

TEST(ProfileRecords, EmptyAndRefusedParts)
{
    const auto profile = [](const auto& r) { return r.profile; };
    // The nested getters call value() on each layer they pass through, so they suit only replies
    // that contain those layers. The refused rows read just the profile.
    const auto other = [](const auto& r) { return r.profile.value().otherProfileData; };
    const auto phone = [](const auto& r) { return r.profile.value().bussinessProfileData.value().businessPhoneno; };
    const auto images = [](const auto& r) { return r.profile.value().bussinessProfileData.value().businessImages; };
    struct Row {
        const char* what;
        std::string got;
        const char* expected;
    };
    // With business_phone absent, business_phoneno is used, and the number 97 becomes text. The
    // expected value carries double quotes because this loop compares the text directly. A null
    // phone with no second key stays null, and null images stay null, but a list in place of the
    // business object, or an object in place of the images list, refuses the whole reply.
    const Row rows[] = {
        {"profile null", decodedField<GetAllProfileEntity>("{'status':1,'profile':null}", profile), "null"},
        {"no personal data", decodedField<GetAllProfileEntity>("{'profile':{'id':1}}", other), "null"},
        {"only business_phoneno", decodedField<GetAllProfileEntity>("{'profile':{'bussiness_profile_data':{'business_phoneno':97}}}", phone), R"("97")"},
        {"phone null, no phoneno", decodedField<GetAllProfileEntity>("{'profile':{'bussiness_profile_data':{'business_phone':null}}}", phone), "null"},
        {"images null", decodedField<GetAllProfileEntity>("{'profile':{'bussiness_profile_data':{'business_images':null}}}", images), "null"},
        {"verify_sms '1'", decodedField<GetAllProfileEntity>("{'profile':{'verify_sms':'1'}}", profile), "refused"},
        {"business data []", decodedField<GetAllProfileEntity>("{'profile':{'bussiness_profile_data':[]}}", profile), "refused"},
        {"images an object", decodedField<GetAllProfileEntity>("{'profile':{'bussiness_profile_data':{'business_images':{}}}}", profile), "refused"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.got, row.expected) << row.what;

    // Sends only business_phone and checks that the written map does not repeat that name. The
    // at() calls throw if either outer object is missing, so the check cannot pass on an empty
    // map.
    const Json written = bx::test::decodeQuoted<GetAllProfileEntity>(
        "{'profile':{'bussiness_profile_data':{'business_phone':98}}}").toJson();
    EXPECT_FALSE(written.at("profile").at("bussiness_profile_data").contains("business_phone"));
}

} // namespace
