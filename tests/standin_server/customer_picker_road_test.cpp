// The customer lookup the picker makes: every key of a customer record, the search over all
// three phone numbers, the customer who registered by himself, and the grades.

#include "standin_fixture.h"

namespace bx::test {
namespace {

// Signs in as the demo owner and compares the JSON that the customer and grade endpoints send
// back. The first two tests go through the customers helper, which turns a query into a
// customer_list call with the caller's token; the grades test posts directly. The second test also
// saves a customer, and it must do so before searching for that number.
class CustomerPickerRoadTest : public StandinFixture {
protected:
    Answer customers(const std::string& token, const Json& query) { return post("customer_list", query, token); }
};

TEST_F(CustomerPickerRoadTest, ARecordCarriesEveryKeyThePickerFills)
{
    const std::string token = signIn(kOwnerPhone);
    const Answer list = customers(token, {{"customer_id", "1"}, {"search", ""}, {"page", 1}});
    ASSERT_EQ(list.status(), 1) << list.body.dump();
    // An ASSERT stops the test here, which matters because indexing an empty const array on the
    // next line would be undefined behaviour.
    ASSERT_EQ(list.body["data"].size(), 1u);
    const Json& anil = list.body["data"][0];
    EXPECT_EQ(anil["username"], "Anil Sharma");
    EXPECT_EQ(anil["business_phoneno"], "9812345670");
    EXPECT_EQ(anil["business_phoneno2"], "9812345600");
    EXPECT_EQ(anil["customer_grade_name"], "A");
    EXPECT_EQ(anil["tags_name"], "Fleet, Regular");
    EXPECT_EQ(anil["add_by"], "business");
    // These keys are checked for presence alone, so an empty or null value passes while a key left
    // out of the record fails.
    for (const char* key : {"location", "birthday_date", "anniversary_date", "business_phoneno3", "flat_house_number", "wing", "area",
                            "pan_number", "aadhar_number", "gst_number", "pin_code"})
        EXPECT_TRUE(anil.contains(key)) << key;
}

TEST_F(CustomerPickerRoadTest, TheSecondPhoneFindsTheCustomerAndTheSelfRegisteredOneIsMarked)
{
    const std::string token = signIn(kOwnerPhone);
    const Answer bySecond = customers(token, {{"search", "9812345600"}, {"page", 1}});
    ASSERT_EQ(bySecond.body["data"].size(), 1u);
    EXPECT_EQ(bySecond.body["data"][0]["username"], "Anil Sharma");

    const Answer priya = customers(token, {{"customer_id", "2"}});
    ASSERT_EQ(priya.body["data"].size(), 1u);
    EXPECT_EQ(priya.body["data"][0]["add_by"], "user");

    // A customer added later has no details and reads as added by the business.
    const Answer saved = post("customer_add_update", {{"name", "Walk-in"}, {"mobile_number", "7000000011"}, {"countryCode", kIndia}}, token);
    ASSERT_EQ(saved.status(), 1) << saved.body.dump();
    // The search uses the number just saved, so exactly one row proves both that the save was
    // stored and that no other customer matches it.
    const Answer fresh = customers(token, {{"search", "7000000011"}});
    ASSERT_EQ(fresh.body["data"].size(), 1u);
    EXPECT_EQ(fresh.body["data"][0]["add_by"], "business");
    EXPECT_EQ(fresh.body["data"][0]["customer_grade_name"], "");
}

TEST_F(CustomerPickerRoadTest, TheGradesComeWithTheirColours)
{
    const std::string token = signIn(kOwnerPhone);
    const Answer grades = post("customer_grade_list", Json::object(), token);
    ASSERT_EQ(grades.status(), 1);
    // Four grades make index 3, read below, the last one.
    ASSERT_EQ(grades.body["data"].size(), 4u);
    EXPECT_EQ(grades.body["data"][3]["name"], "Silver");
    EXPECT_EQ(grades.body["data"][3]["color"], "#FF5722");
}

} // namespace
} // namespace bx::test
