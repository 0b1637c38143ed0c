// The business profile save of the stand-in server: the fields come back with the profile,
// the photos and documents are filed under their labels, one per named slot, and only the
// owner of a business can save one.

#include "standin_fixture.h"

namespace bx::test {
namespace {

// Each test signs in, sends update_business_profile requests and reads the outcome through
// getprofile or from the answer's message, so saving and reading back are checked together. Plain
// fields travel as JSON, while files need a hand-built multipart body: part and filePart each give
// one section, and the upload lambda joins them and closes the body. All the sections share one
// boundary text, which must match the one named in the content type.
class BusinessProfileRoadTest : public StandinFixture {
protected:
    static std::string part(const std::string& name, const std::string& value)
    {
        // The blank line ends the section's headers, and the closing CRLF is needed because the
        // next boundary must begin on a line of its own.
        return "--b0undary\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n";
    }
    static std::string filePart(const std::string& filename, const std::string& content)
    {
        // Every file uses the same field name with [] at its end, so several files in one body
        // form a list, and nothing but their order tells which label belongs to which.
        return "--b0undary\r\nContent-Disposition: form-data; name=\"bussiness_image[]\"; filename=\"" + filename +
               "\"\r\nContent-Type: image/png\r\n\r\n" + content + "\r\n";
    }
};

TEST_F(BusinessProfileRoadTest, TheSavedFieldsComeBackWithTheProfile)
{
    const std::string token = signIn(kOwnerPhone);
    const Answer saved = post("update_business_profile",
                              {{"business_name", "Kumar Auto Works"},
                               {"service_id", "1,2"},
                               {"business_phone", "9800000001"},
                               {"business_countrycode", "+91"},
                               {"business_phone2", "9800000002"},
                               {"business_countrycode2", "+91"},
                               {"light_bill_number", "LB-77"},
                               {"business_city", "Pune"}},
                              token);
    ASSERT_EQ(saved.status(), 1) << saved.body.dump();
    // Copied into a Json rather than bound by reference, because the Answer it is read from is
    // gone at the end of this statement.
    const Json business = post("getprofile", Json::object(), token).body["profile"]["bussiness_profile_data"];
    EXPECT_EQ(business["business_name"], "Kumar Auto Works");
    // The keys read differ from the keys sent: business_phone comes back as business_phoneno, and
    // the service_id text "1,2" as a business_services list of two.
    EXPECT_EQ(business["business_phoneno"], "9800000001");
    EXPECT_EQ(business["business_phoneno2"], "9800000002");
    EXPECT_EQ(business["light_bill_number"], "LB-77");
    EXPECT_EQ(business["business_city"], "Pune");
    EXPECT_EQ(business["business_services"].size(), 2u);

    // A second phone the form no longer sends is gone.
    ASSERT_EQ(post("update_business_profile", {{"business_name", "Kumar Auto Works"}}, token).status(), 1);
    EXPECT_TRUE(post("getprofile", Json::object(), token).body["profile"]["bussiness_profile_data"]["business_phoneno2"].is_null());

    EXPECT_EQ(post("update_business_profile", {{"category_id", "999"}}, token).message(), "Please select a valid Nature of Business.");
    EXPECT_EQ(post("update_business_profile", {{"business_email", "not-an-address"}}, token).message(), "Please enter a valid Business Email");
}

TEST_F(BusinessProfileRoadTest, FilesAreFiledUnderTheirLabelsOnePerSlot)
{
    const std::string token = signIn(kOwnerPhone);
    // The labels go in one comma-separated field ahead of the files. postRaw gets the whole
    // authorization value, so "Bearer " is added here, whereas post takes the bare token.
    const auto upload = [&](const std::string& labels, const std::vector<std::string>& names) {
        std::string body = part("bussiness_image_status", labels);
        for (const std::string& name : names)
            body += filePart(name, "png-bytes");
        body += "--b0undary--\r\n";
        return postRaw("update_business_profile", body, "multipart/form-data; boundary=b0undary", "Bearer " + token);
    };
    // The second file name climbs out of its folder on purpose; the loop below checks that no
    // address handed back still contains "..".
    ASSERT_EQ(upload("Card/Board,gst", {"board.png", "../../gst.png"}).status(), 1);
    // One label for two files: board2.png takes over the Card/Board slot from board.png, and
    // extra.png is left without a label. That is why boards must end at 1, not 2.
    ASSERT_EQ(upload("Card/Board", {"board2.png", "extra.png"}).status(), 1);
    const Json images = post("getprofile", Json::object(), token).body["profile"]["bussiness_profile_data"]["business_images"];
    int boards = 0;
    bool other = false;
    for (const Json& image : images) {
        const std::string url = image["image_url"].get<std::string>();
        EXPECT_EQ(url.find(".."), std::string::npos) << url;
        if (image["status"] == "Card/Board") {
            ++boards;
            EXPECT_NE(url.find("board2.png"), std::string::npos);
        }
        other = other || image["status"] == "other document";
    }
    EXPECT_EQ(boards, 1);
    EXPECT_TRUE(other) << "a file without a label is filed as an other document";
}

TEST_F(BusinessProfileRoadTest, OnlyASignedInOwnerOfABusinessSaves)
{
    EXPECT_EQ(post("update_business_profile", {{"business_name", "X"}}).message(), "Not Authorized");
}

} // namespace
} // namespace bx::test
