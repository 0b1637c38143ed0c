// The partner list page and the image delete reply.

#include "app/models/entity/business_image_delete_entity.h"
#include "app/models/entity/partner_list_entity.h"
#include "tests/models/json_test_support.h"

#include <gtest/gtest.h>

namespace {

using bx::test::decodedField;
using bx::test::keysOf;
using Json = nlohmann::ordered_json;

// Decodes partner pages and image-delete replies, then checks what the records hold and what they
// write back. The first test takes one fixture from its bytes to a record and on to JSON, and
// compares the images with the same spot in the parsed input. The second runs short replies
// through a getter and compares the resulting text, where "refused" stands for a decode that
// failed.
TEST(PartnerRecords, PartnerPageKeepsImagesExactlyAsSent)
{
    const QByteArray body = bx::test::fixture("partner_list.json");
    const auto reply = bx::json::decodeReply<PartnerListEntity>(body);
    // The sizes are asserted, not just expected, because the at() calls that follow need those
    // elements to exist.
    ASSERT_EQ(reply.partners.value().size(), 2);
    const PartnerListPartners& asha = reply.partners->at(0);
    EXPECT_EQ(asha.bussinessProfileId, 88);
    EXPECT_EQ(asha.registerStatus, 1);
    ASSERT_EQ(asha.userImages.value().size(), 2);
    EXPECT_EQ(asha.userImages->at(1).json().at("status"), "aadhar");
    EXPECT_FALSE(reply.partners->at(1).username); // readers show "Unknown Partner"

    const Json written = reply.toJson();
    EXPECT_EQ(keysOf(written.at("partners").at(0)),
              QStringList({"id", "bussiness_profile_id", "username", "countryCode", "phoneno", "verify_sms",
                           "verify_email", "email", "register_status", "user_images"}));
    // Both image objects go back as they came, 480.0 included.
    EXPECT_EQ(written.at("partners").at(0).at("user_images"),
              Json::parse(body.toStdString()).at("partners").at(0).at("user_images"));
    // JSON equality compares numbers by value, so 480 would equal 480.0 above. Only the dumped
    // text shows that the decimal form survived.
    EXPECT_EQ(written.at("partners").at(0).at("user_images").at(0).at("meta").dump(), R"({"w":640,"h":480.0})");
    EXPECT_TRUE(written.at("partners").at(1).at("user_images").is_null());
}

TEST(PartnerRecords, PagesAndDeleteRepliesFollowTheirReaders)
{
    const auto partners = [](const auto& r) { return r.partners; };
    const auto success = [](const auto& r) { return r.success; };
    struct Row {
        const char* what;
        std::string got;
        const char* expected;
    };
    // An empty list and a missing one stay apart ("[]" and "null"), and 1.0 reads as 1 while the
    // text '1' is refused.
    const Row rows[] = {
        {"empty page", decodedField<PartnerListEntity>("{'status':1,'partners':[]}", partners), "[]"},
        {"no partners", decodedField<PartnerListEntity>("{'status':1}", partners), "null"},
        {"images an object", decodedField<PartnerListEntity>("{'partners':[{'user_images':{}}]}", partners), "refused"},
        {"images a text", decodedField<PartnerListEntity>("{'partners':[{'user_images':'a.jpg'}]}", partners), "refused"},
        {"register_status '1'", decodedField<PartnerListEntity>("{'partners':[{'register_status':'1'}]}", partners), "refused"},
        {"status, no success", decodedField<BusinessImageDeleteEntity>("{'status':1,'message':'ok'}", success), "null"},
        {"success 1.0", decodedField<BusinessImageDeleteEntity>("{'success':1.0}", success), "1"},
        {"success '1'", decodedField<BusinessImageDeleteEntity>("{'success':'1'}", success), "refused"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.got, row.expected) << row.what;

    // Keys follow the record's order, not the reply's: success moves ahead of message, and status
    // is dropped.
    EXPECT_EQ(bx::test::decodeQuoted<BusinessImageDeleteEntity>("{'status':0,'message':'Deleted','success':1}")
                  .toString()
                  .toStdString(),
              R"({"success":1,"message":"Deleted"})");
}

} // namespace
