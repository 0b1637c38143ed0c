// The information pages and the reviews on the stand-in server: the contact reply with the
// signed-in user, a stored message, the public text pages, the owner's referral entries and
// link, and the reviews with their replies, searched, limited by date and changed.

#include "standin_fixture.h"

namespace bx::test {
namespace {

class InfoRoadTest : public StandinFixture {};

TEST_F(InfoRoadTest, ContactDataAndAStoredMessage)
{
    const std::string token = signIn(kOwnerPhone);
    const Answer contact = post("contact_us", Json(nullptr), token);
    ASSERT_EQ(contact.http, 200);
    EXPECT_FALSE(contact.body.contains("status"));
    EXPECT_EQ(contact.body["office_helpline"]["Contact Phone"], "020 4000 1000, 020 4000 2000");
    EXPECT_EQ(contact.body["office_helpline"]["Whatsapp No"], "98765 43210");
    EXPECT_EQ(contact.body["relationship_manager"]["Contact Phone"], "+91 91234 56789");
    EXPECT_EQ(contact.body["user"]["phoneno"], kOwnerPhone);

    const Answer stored = post("contact_us_store", {{"feedback_type", "General"}, {"name", "Ravi"}, {"message", "Hello"}}, token);
    EXPECT_EQ(stored.status(), 1);
    EXPECT_EQ(stored.message(), "Message sent successfully");
    const Answer refused = post("contact_us_store", {{"feedback_type", "General"}, {"name", "Ravi"}}, token);
    EXPECT_EQ(refused.http, 200);
    EXPECT_EQ(refused.status(), 0);
    EXPECT_FALSE(refused.message().empty());
    EXPECT_EQ(post("contact_us", Json(nullptr)).message(), "Not Authorized"); // signed in only
}

TEST_F(InfoRoadTest, TheTextPagesArePublic)
{
    for (const char* path : {"privacy-policy", "terms-conditions"}) {
        SCOPED_TRACE(path);
        const Answer page = post(path, Json::object());
        ASSERT_EQ(page.status(), 1);
        for (const char* key : {"id", "page_title", "long_description", "meta_title", "meta_description", "image", "created_at", "updated_at",
                                "deleted_at"})
            EXPECT_TRUE(page.body["data"].contains(key)) << key;
        EXPECT_NE(page.body["data"]["long_description"].get<std::string>().find("<a href="), std::string::npos);
    }
}

TEST_F(InfoRoadTest, TheOwnersReferralEntriesAndLink)
{
    const std::string token = signIn(kOwnerPhone);
    const Answer points = post("referral_point_list", Json::object(), token);
    ASSERT_EQ(points.body["referral_point_list"].size(), 2u);
    EXPECT_EQ(points.body["referral_point_list"][0]["point_type"], "Earned");
    const Answer profile = post("getprofile", Json::object(), token);
    EXPECT_NE(profile.body["profile"]["referral_link"].get<std::string>().find("/download-app/ref/"), std::string::npos);
}

TEST_F(InfoRoadTest, ReviewsSearchedLimitedAndAnswered)
{
    const std::string token = signIn(kOwnerPhone);
    const Json all = post("garage_shop_review_list", Json::object(), token).body;
    ASSERT_EQ(all["review"].size(), 3u);
    EXPECT_EQ(all["total_page"], 1);
    int answered = 0;
    for (const Json& r : all["review"])
        answered += r["replay_add_by_check"] == "1";
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(post("garage_shop_review_list", {{"search", "brake"}}, token).body["review"].size(), 1u);
    EXPECT_EQ(post("garage_shop_review_list", {{"search", "priya"}}, token).body["review"].size(), 1u);
    EXPECT_EQ(post("garage_shop_review_list", {{"start_date", "2000-01-01"}, {"end_date", "2000-01-31"}}, token).body["review"].size(), 0u);

    const Json open = all["review"][1];
    const std::string id = std::to_string(open["id"].get<std::int64_t>());
    EXPECT_EQ(post("garage_shop_review_replay_add", {{"review_id", id}}, token).status(), 0); // no message
    ASSERT_EQ(post("garage_shop_review_replay_add", {{"review_id", id}, {"message", "Thank You"}}, token).status(), 1);
    const Json after = post("garage_shop_review_list", Json::object(), token).body["review"][1];
    ASSERT_EQ(after["reply_list"].size(), 1u);
    EXPECT_EQ(after["replay_add_by_check"], "1");
    const std::string reply = std::to_string(after["reply_list"][0]["id"].get<std::int64_t>());
    EXPECT_EQ(post("garage_shop_review_replay_update", {{"replay_id", reply}, {"message", "Thanks Again"}}, token).status(), 1);
    EXPECT_EQ(post("garage_shop_review_replay_delete", {{"replay_id", reply}}, token).status(), 1);
    EXPECT_EQ(post("garage_shop_review_replay_delete", {{"review_id", id}}, token).status(), 1);
    EXPECT_EQ(post("garage_shop_review_list", Json::object(), token).body["review"].size(), 2u);
    EXPECT_EQ(post("garage_shop_review_replay_delete", {{"review_id", "999"}}, token).status(), 0);
}

} // namespace
} // namespace bx::test
