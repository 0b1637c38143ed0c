// What the vehicle form reads and writes: a saved body read back by the vehicle list, the
// form's suggestions, the reminder masters, and the seeded dealer's used car.

#include "standin_fixture.h"
#include "tools/standin-server/endpoints.h"

namespace bx::test {
namespace {

class VehicleFormRoadTest : public StandinFixture {};

// Follows one vehicle through registration, the list, an update and the list again. The checks
// read the list, not the save's answer, so they show what was stored.
TEST_F(VehicleFormRoadTest, ASavedVehicleIsListedWithItsDetailsAndItsOwner)
{
    const std::string token = signIn(kOwnerPhone);
    // The form sends its numbers as text: "2", "5000" and "7" here are expected back as the
    // integers 2, 5000 and 7 below. The date and the photos have to come back as the same text.
    const Answer saved = post("vehicle_registration",
                              {{"countryCode", kIndia},
                               {"mobile_number", "7000000070"},
                               {"business_phoneno", "7000000070"},
                               {"name", "Kiran Rao"},
                               {"vehicle_number", "MH12ZZ7070"},
                               {"vehicle_name", "City"},
                               {"vehicle_category", "2"},
                               {"vehicle_type", "2"},
                               {"purchase_date", "2024-03-05T00:00:00.000"},
                               {"reminder_km", "5000"},
                               {"city", "Pune"},
                               {"group_name_id", "7"},
                               {"vehicle_photos", R"(["a.jpg","b.jpg"])"}},
                              token);
    ASSERT_EQ(saved.status(), 1) << saved.body.dump();
    // The search for the number plate leaves out the garage's other vehicles, so exactly one row
    // is expected and the index 0 below is certain.
    const Answer listed = post("garage_shop_vehicle_list", {{"search", "MH12ZZ7070"}, {"page", 1}}, token);
    ASSERT_EQ(listed.body["data"].size(), 1u) << listed.body.dump();
    // A reference into `listed`, still used for the ids of the update below, so `listed` has to
    // stay alive and unchanged until then.
    const Json& row = listed.body["data"][0];
    EXPECT_EQ(row["username"], "Kiran Rao") << "the owner was created from the body";
    EXPECT_EQ(row["phoneno"], "7000000070");
    EXPECT_EQ(row["city"], "Pune");
    EXPECT_EQ(row["vehicle_category"], 2);
    EXPECT_EQ(row["vehicle_type"], 2);
    EXPECT_EQ(row["reminder_km"], 5000);
    EXPECT_EQ(row["group_name_id"], 7);
    EXPECT_EQ(row["purchase_date"], "2024-03-05T00:00:00.000");
    // The photo list travels as one string holding a JSON array, so it is compared as text and not
    // as an array.
    EXPECT_EQ(row["vehicle_photos"], R"(["a.jpg","b.jpg"])");
    EXPECT_EQ(row["garage_vehicle_add_check"], "1");

    // An update keeps what it does not send.
    const Answer updated = post("vehicle_reg_update",
                                {{"vehicle_id", row["id"]}, {"customer_id", row["user_id"]}, {"vehicle_number", "MH12ZZ7070"},
                                 {"chassis_no", "CH7070"}},
                                token);
    ASSERT_EQ(updated.status(), 1) << updated.body.dump();
    const Answer again = post("garage_shop_vehicle_list", {{"search", "MH12ZZ7070"}, {"page", 1}}, token);
    ASSERT_EQ(again.body["data"].size(), 1u);
    EXPECT_EQ(again.body["data"][0]["chassis_no"], "CH7070");
    // The update body had no reminder_km, so the 5000 can only be the value from the registration.
    EXPECT_EQ(again.body["data"][0]["reminder_km"], 5000);
}

TEST_F(VehicleFormRoadTest, TheSuggestionsMatchTheTextAndTheVariantsTheType)
{
    const std::string token = signIn(kOwnerPhone);
    // Small letters in the middle of typing: "cre" has to find "Creta", so the match ignores case.
    // The entry also carries the maker and the type, which the checks below read from nested
    // objects.
    const Answer names = post("vehicle_name_suggestion", {{"search", "cre"}}, token);
    ASSERT_EQ(names.body["v_name"].size(), 1u) << names.body.dump();
    EXPECT_EQ(names.body["v_name"][0]["v_name"], "Creta");
    EXPECT_EQ(names.body["v_name"][0]["v_company"]["name"], "Hyundai");
    EXPECT_EQ(names.body["v_name"][0]["v_type"]["id"], 3);
    const Answer makers = post("vehicle_company_suggestion", {{"search", "hon"}}, token);
    ASSERT_EQ(makers.body["company"].size(), 1u) << makers.body.dump();
    EXPECT_EQ(makers.body["company"][0]["name"], "Honda");
    const Answer variants = post("vehicle_variant_suggestion", {{"vehicle_type_id", "1"}}, token);
    EXPECT_EQ(variants.body["v_variant"].size(), 3u) << variants.body.dump();
    // The type and the text narrow together: type 1 alone gives three variants, and "zx" leaves
    // one of them.
    EXPECT_EQ(post("vehicle_variant_suggestion", {{"vehicle_type_id", "1"}, {"search", "zx"}}, token).body["v_variant"].size(), 1u);
}

TEST_F(VehicleFormRoadTest, TheRemindersOfferTheFormsOptions)
{
    const std::string token = signIn(kOwnerPhone);
    // The list is copied out of the answer, which is a temporary gone at the end of this
    // statement; a reference into it would dangle.
    const Json km = post("reminder_km_list", Json::object(), token).body["reminder_km"];
    const Json months = post("reminder_month_list", Json::object(), token).body["reminder_month"];
    // Looks only for a name being present, so further options in the master lists or another order
    // do not break the test.
    const auto hasName = [](const Json& list, const char* name) {
        for (const Json& entry : list)
            if (entry["name"] == name)
                return true;
        return false;
    };
    EXPECT_TRUE(hasName(km, "1,000 KM"));
    EXPECT_TRUE(hasName(km, "5,000 KM"));
    EXPECT_TRUE(hasName(months, "30 Days"));
    EXPECT_TRUE(hasName(months, "90 Days"));
}

TEST_F(VehicleFormRoadTest, TheSeededDealerHasOneUsedCarWithItsInspection)
{
    // Signs in with the dealer's own number instead of kOwnerPhone, because the list shows the
    // vehicles of the business that asks.
    const std::string token = signIn("9876500970");
    const Answer listed = post("garage_shop_vehicle_list", {{"page", 1}}, token);
    ASSERT_EQ(listed.body["data"].size(), 1u) << listed.body.dump();
    const Json& car = listed.body["data"][0];
    EXPECT_EQ(car["vehicle_number"], "MH12GH3456");
    // The distance driven is text in the answer, unlike reminder_km in the first test, which is an
    // integer.
    EXPECT_EQ(car["km_driven"], "48000");
    EXPECT_EQ(car["ownership"], "2nd Owner");
    EXPECT_EQ(car["username"], "Neha Gupta");
    // Its pictures are answered as addresses on this server, which serves them.
    const Json documents = Json::parse(car["document_images"].get<std::string>());
    // document_images is a string that holds JSON, so it was parsed a second time. The result is
    // an array of objects with a name and an image.
    ASSERT_EQ(documents.size(), 1u);
    EXPECT_EQ(documents[0]["name"], "RC Book");
    const std::string document = documents[0]["image"].get<std::string>();
    // The server's port changes from run to run, so only the scheme and the path at the end are
    // compared.
    EXPECT_TRUE(document.starts_with("http://") && document.ends_with("/garage-images/970-4.bmp")) << document;
    const Json photos = Json::parse(car["vehicle_photos"].get<std::string>());
    ASSERT_EQ(photos.size(), 2u);
    for (const Json& photo : photos)
        EXPECT_TRUE(photo.get<std::string>().starts_with("http://")) << photo.dump();
    // Calls the server's own lookup directly, without a request, to show that the path of a
    // picture leads to a file.
    EXPECT_TRUE(standin::garageImageFile("/garage-images/970-2.bmp").has_value());
}

} // namespace
} // namespace bx::test
