// The salesmen's business lists and saved business profile, their counts, call statuses and the
// phone verification reply.

#include "app/models/entity/dashboard_count_report_entity.h"
#include "app/models/entity/sales_garage_add_list_entity.h"
#include "app/models/entity/sales_garage_update_list_entity.h"
#include "app/models/entity/sales_garge_verify_phone_entity.h"
#include "app/models/entity/telecaller_status_entity.h"
#include "tests/models/json_test_support.h"

#include <gtest/gtest.h>

namespace {

using bx::test::decodedField;
using bx::test::decodeQuoted;
using bx::test::keysOf;
using Json = nlohmann::ordered_json;

// Parses the fixture without going through any record class, so expectations built from it don't
// depend on the code under test. Malformed JSON throws and fails the test.
Json salesFixtureJson(const char* name) { return Json::parse(bx::test::fixture(name).toStdString()); }

TEST(SalesRecords, GarageListReadsFallbackKeysAndWritesFirstChoiceKeys)
{
    // Kept in a variable because the same bytes are decoded twice, first as the business list and
    // later as the saved profile.
    const QByteArray body = bx::test::fixture("sales_garage_add_list.json");
    const auto reply = bx::json::decodeReply<SalesGarageAddListEntity>(body);
    EXPECT_EQ(reply.totalPage, 2);
    // An assertion rather than an expectation, because the code below indexes garages 0 and 1 and
    // can't go on with fewer.
    ASSERT_EQ(reply.garage.value().size(), 2);
    const Json input = salesFixtureJson("sales_garage_add_list.json");
    const Json written = reply.toJson();
    EXPECT_EQ(keysOf(written), QStringList({"status", "message", "total_page", "garage"}));
    EXPECT_EQ(written["garage"][0], input["garage"][0]); // every key in its own place comes back as sent
    // Pins the number of keys per garage, so a field added to or dropped from the record shows up
    // even if the fixture is changed along with it.
    EXPECT_EQ(written["garage"][0].size(), 42u);
    EXPECT_EQ(reply.garage->at(0).lastFollowup.value().callStatus, QStringLiteral("Interested"));

    // The second garage arrives with alternative keys and looser number forms, so its values show
    // what the reader converts and which keys it falls back to.
    const SalesGarageAddListGarage& loose = reply.garage->at(1);
    EXPECT_EQ(loose.id, 12);                                      // 12.0
    EXPECT_EQ(loose.businessCountrycode, QStringLiteral("91"));   // business_country_code
    // The phone fields hold the JSON value itself, so a number stays a number and a text stays a
    // text. Comparing through json() checks the type as well as the digits.
    EXPECT_EQ(loose.businessPhoneno.json(), 8040001111LL);        // business_phone, still a number
    EXPECT_EQ(loose.businessPhoneno2.json(), "8040002222");
    EXPECT_EQ(loose.distance, 3.0);
    EXPECT_EQ(loose.vehicleRepairCount, QStringLiteral("5"));
    EXPECT_FALSE(loose.lastFollowup);
    EXPECT_FALSE(loose.businessImage); // absent stays empty, not an empty list
    const SalesGarageAddListGaragePartner& asha = loose.partner.value().at(0);
    EXPECT_EQ(asha.username, QStringLiteral("Asha"));
    EXPECT_EQ(asha.countryCode, QStringLiteral("91"));
    EXPECT_EQ(asha.phoneno, QStringLiteral("9000000005"));
    // Writing doesn't remember which key a value came from: what was read from
    // business_country_code goes out as business_countrycode, and the alternative key disappears.
    const Json& writtenLoose = written["garage"][1];
    EXPECT_EQ(writtenLoose["business_countrycode"], "91");
    EXPECT_FALSE(writtenLoose.contains("business_country_code"));
    EXPECT_EQ(writtenLoose["business_phoneno"], 8040001111LL);
    // Compared as text because 3 and 3.0 are equal as JSON numbers; only the dump shows that the
    // distance is written as a decimal.
    EXPECT_EQ(writtenLoose["distance"].dump(), "3.0");
    EXPECT_EQ(writtenLoose["partner"][0]["username"], "Asha");
    EXPECT_EQ(writtenLoose["partner"][0]["countryCode"], "91");
    EXPECT_EQ(writtenLoose["partner"][0]["phoneno"], "9000000005");
    // An empty field is written as null instead of being left out, so the set of keys stays the
    // same for every garage.
    EXPECT_TRUE(writtenLoose["last_followup"].is_null());

    // The same reply as a saved business profile: first-choice keys only, the follow-up as sent.
    const auto saved = bx::json::decodeReply<SalesGarageUpdateListEntity>(body);
    const Json savedWritten = saved.toJson();
    EXPECT_EQ(savedWritten["garage"][0], input["garage"][0]);
    // The same second garage read by the saved profile type. That type has no fallback keys, so
    // values the list type found under alternative names are empty here.
    const SalesGarageUpdateListGarage& savedLoose = saved.garage.value().at(1);
    EXPECT_FALSE(savedLoose.businessCountrycode);
    EXPECT_TRUE(savedLoose.businessPhoneno.isEmpty());
    const SalesGarageUpdateListGaragePartner& savedAsha = savedLoose.partner.value().at(0);
    EXPECT_FALSE(savedAsha.username);
    EXPECT_FALSE(savedAsha.countryCode);
    EXPECT_FALSE(savedAsha.phoneno);
    // The list type reads the follow-up into a record with fields such as callStatus, while the
    // saved profile holds the raw JSON and returns it untouched.
    EXPECT_EQ(saved.garage->at(0).lastFollowup.json(), input["garage"][0]["last_followup"]);
    // The two types differ in what they read, not in the shape they write: even the garage whose
    // values were lost above has the same keys in the same order.
    EXPECT_EQ(keysOf(savedWritten["garage"][1]), keysOf(written["garage"][1]));
}

// Each row decodes a tiny reply and turns one field, or the refusal, into text. All decoding
// happens while the table is built; the loop only compares.
TEST(SalesRecords, GarageReadingRules)
{
    const auto garages = [](const SalesGarageAddListEntity& r) { return r.garage; };
    // Also used by rows that test some other key. Those replies have no id, so accepting one would
    // give an empty id, and "refused" can come only from the key named in the row.
    const auto id = [](const SalesGarageAddListEntity& r) { return r.garage->at(0).id; };
    const auto code = [](const SalesGarageAddListEntity& r) { return r.garage->at(0).businessCountrycode; };
    const auto savedCode = [](const SalesGarageUpdateListEntity& r) { return r.garage->at(0).businessCountrycode; };
    const auto reviews = [](const SalesGarageAddListEntity& r) { return r.garage->at(0).garageReviews; };
    struct Row {
        const char* what;
        std::string got;
        const char* expected;
    };
    // Text results carry JSON quotes and numbers don't. In "code fallback" the first key is null,
    // so 91 is taken from the second and turned into the text "91"; the saved profile given the
    // same input stays null. Number leniency has limits: 12.0 is accepted as id 12, but the text
    // '12' is refused. A list as follow-up is refused by the typed field and accepted by the raw
    // one, which leaves the requested code null.
    const Row rows[] = {
        {"no garage", decodedField<SalesGarageAddListEntity>("{'status':1}", garages), "null"},
        {"id 12.0", decodedField<SalesGarageAddListEntity>("{'garage':[{'id':12.0}]}", id), "12"},
        {"id '12'", decodedField<SalesGarageAddListEntity>("{'garage':[{'id':'12'}]}", id), "refused"},
        {"code fallback", decodedField<SalesGarageAddListEntity>("{'garage':[{'business_countrycode':null,'business_country_code':91}]}", code), "\"91\""},
        {"saved: no fallback", decodedField<SalesGarageUpdateListEntity>("{'garage':[{'business_countrycode':null,'business_country_code':91}]}", savedCode), "null"},
        {"distance text", decodedField<SalesGarageAddListEntity>("{'garage':[{'distance':'3'}]}", id), "refused"},
        {"partner an object", decodedField<SalesGarageAddListEntity>("{'garage':[{'partner':{}}]}", id), "refused"},
        {"image a text", decodedField<SalesGarageAddListEntity>("{'garage':[{'business_image':['a.jpg']}]}", id), "refused"},
        {"follow-up a list", decodedField<SalesGarageAddListEntity>("{'garage':[{'last_followup':[]}]}", id), "refused"},
        {"saved follow-up a list", decodedField<SalesGarageUpdateListEntity>("{'garage':[{'last_followup':[]}]}", savedCode), "null"},
        {"reviews as sent", decodedField<SalesGarageAddListEntity>("{'garage':[{'garage_reviews':[{'rating':4},5,'x']}]}", reviews), "[{\"rating\":4},5,\"x\"]"},
        {"reviews an object", decodedField<SalesGarageAddListEntity>("{'garage':[{'garage_reviews':{}}]}", reviews), "refused"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.got, row.expected) << row.what;

    // A garage built in code instead of decoded. Only two fields are set, yet all 42 keys must be
    // written, with the unset ones as null.
    SalesGarageAddListGarage standIn;
    standIn.id = 5;
    standIn.businessName = QStringLiteral("Other garage");
    const Json written = standIn.toJson();
    EXPECT_EQ(written.size(), 42u);
    EXPECT_TRUE(written["partner"].is_null());
}

TEST(SalesRecords, CountsCallStatusesAndPhoneVerification)
{
    const auto report = bx::json::decodeReply<DashboardCountReportEntity>(bx::test::fixture("salesman_register_report.json"));
    // Stops the test here if the list is short, since categories 0 and 1 are both indexed below.
    ASSERT_EQ(report.category.value().size(), 2);
    const DashboardCountReportCategory& garage = report.category->at(0);
    EXPECT_EQ(garage.count, 4);        // cat_count null
    EXPECT_EQ(garage.comPrice, 150.75); // money keeps its fraction
    EXPECT_EQ(report.category->at(1).comPrice, 50.0);
    // A fallback key is used only when the first choice is null or absent. Zero is a real count,
    // so it must not be treated as missing and replaced by the 9.
    const DashboardCountReportReferralCategory& referral = report.referralCategory.value().at(0);
    EXPECT_EQ(referral.count, 0); // ref_cat_count 0 beats count 9
    EXPECT_EQ(referral.comPrice, 20.5);
    EXPECT_EQ(report.callStatus.value().at(1).count, 1);

    const Json written = report.toJson();
    EXPECT_EQ(keysOf(written), QStringList({"status", "message", "category", "call_status", "referral_category"}));
    // One field is written under both of its keys: the 4 that came from count also fills
    // cat_count, which was null in the reply. Comparing the dump also pins key order and number
    // format.
    EXPECT_EQ(written["category"][0].dump(),
              R"({"id":1,"name":"Garage","count":4,"cat_count":4,"com_price":150.75,"cat_com_price":150.75})");
    EXPECT_EQ(written["referral_category"][0].dump(),
              R"({"id":1,"name":"Garage","count":0,"ref_cat_count":0,"com_price":20.5,"ref_cat_com_price":20.5})");
    EXPECT_EQ(written["call_status"][1].dump(), R"({"name":null,"count":1})");

    const auto statuses = bx::json::decodeReply<TelecallerStatusEntity>(bx::test::fixture("telecaller_call_status.json"));
    EXPECT_EQ(statuses.toJson(), salesFixtureJson("telecaller_call_status.json")); // positions keep their type

    const auto callStatus = [](const DashboardCountReportEntity& r) { return r.callStatus; };
    // Indexes the first category, so a row using it must supply one unless the reply is meant to
    // be refused.
    const auto count = [](const DashboardCountReportEntity& r) { return r.category->at(0).count; };
    const auto step = [](const SalesGargeVerifyPhoneEntity& r) { return r.registerStep; };
    struct Row {
        const char* what;
        std::string got;
        const char* expected;
    };
    // Counts accept fractions and cut them, so 4.9 gives 4 and isn't rounded to 5. Texts are
    // refused even when they hold a clean number, for counts, money and user_id alike. A missing
    // register_step is simply null and doesn't stop the reply from being read.
    const Row rows[] = {
        {"no call_status", decodedField<DashboardCountReportEntity>("{'status':1}", callStatus), "null"},
        {"cat_count text", decodedField<DashboardCountReportEntity>("{'category':[{'cat_count':'4'}]}", count), "refused"},
        {"count 4.9", decodedField<DashboardCountReportEntity>("{'category':[{'count':4.9}]}", count), "4"},
        {"category an object", decodedField<DashboardCountReportEntity>("{'category':{}}", count), "refused"},
        {"commission text", decodedField<DashboardCountReportEntity>("{'category':[{'cat_com_price':'150.75'}]}", count), "refused"},
        {"no register_step", decodedField<SalesGargeVerifyPhoneEntity>("{'status':1,'user_id':4}", step), "null"},
        {"user_id text", decodedField<SalesGargeVerifyPhoneEntity>("{'status':1,'user_id':'4'}", step), "refused"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.got, row.expected) << row.what;
    // Keys are written in the record's own order, whatever the input's: user_id comes first here
    // and goes out last. The absent message appears as null, 2.0 becomes 2, and the email flag
    // remains a text.
    EXPECT_EQ(decodeQuoted<SalesGargeVerifyPhoneEntity>("{'user_id':4,'status':1,'email_verifyed':'1','register_step':2.0}")
                  .toString()
                  .toStdString(),
              R"({"status":1,"message":null,"email_verifyed":"1","register_step":2,"user_id":4})");
}

} // namespace
