// The contact, privacy, terms and place search replies.

#include "app/models/entity/contact_us_list_entity.h"
#include "app/models/entity/privacy_policy_entity.h"
#include "app/models/entity/search_location_entity.h"
#include "app/models/entity/terms_entity.h"
#include "tests/models/json_test_support.h"

#include <gtest/gtest.h>

namespace {

using bx::test::decodedField;
using bx::test::decodeQuoted;
using bx::test::keysOf;
using Json = nlohmann::ordered_json;

// Decodes four kinds of reply from stored fixtures, checks chosen fields, then writes each reply
// and decodes that text again to show that the second writing equals the first. Short inline
// replies probe the limits of the readers: a missing or null part leaves its field empty, while a
// list where an object belongs refuses the whole reply. The two page types share one template that
// puts both through the same checks. The tests keep no shared state, so they can run in any order.
TEST(InformationRecords, ContactUsReadsItsThreeObjectsWithoutEnvelope)
{
    const auto reply = bx::json::decodeReply<ContactUsListEntity>(bx::test::fixture("contact_us.json"));
    ASSERT_TRUE(reply.officeHelpline);
    EXPECT_EQ(reply.officeHelpline->contactPhone, QStringLiteral("+91 80 4000 1000, +91 80 4000 2000"));
    EXPECT_EQ(reply.officeHelpline->whatsappNo, QStringLiteral("9000012345")); // a number, read as text
    EXPECT_EQ(reply.officeHelpline->openingHours, QStringLiteral("Mon-Sat 9:30 AM - 6:30 PM"));
    ASSERT_TRUE(reply.relationshipManager);
    EXPECT_EQ(reply.relationshipManager->name, QStringLiteral("Priya"));
    EXPECT_EQ(reply.relationshipManager->contactPhone, QStringLiteral("9876543210"));
    ASSERT_TRUE(reply.user);
    EXPECT_EQ(reply.user->phoneno, QStringLiteral("9000000001"));

    const Json written = reply.toJson();
    EXPECT_EQ(keysOf(written), QStringList({"office_helpline", "relationship_manager", "user"}));
    // These keys contain blanks and capitals, unlike those of user below. Writer and reader must
    // agree on the exact spelling, or the values would be lost in the round trip at the end of
    // this test.
    EXPECT_EQ(keysOf(written["office_helpline"]),
              QStringList({"Contact Phone", "Whatsapp No", "Contact Email", "Address", "Opening Hours"}));
    EXPECT_EQ(written["office_helpline"]["Whatsapp No"], "9000012345");
    EXPECT_EQ(keysOf(written["relationship_manager"]), QStringList({"Name", "Contact Phone"}));
    EXPECT_EQ(keysOf(written["user"]), QStringList({"name", "countryCode", "phoneno", "email"}));
    // The second writing is compared with the first and not with the fixture, because the Whatsapp
    // number arrived as a number and is already text in the first.
    EXPECT_EQ(bx::json::decodeReply<ContactUsListEntity>(written.dump()).toJson(), written);
}

TEST(InformationRecords, ContactUsKeysMatchExactly)
{
    // phone needs a helpline object to look into and throws without one. helpline returns the
    // whole optional, so it also suits rows where the object is null or refused.
    const auto phone = [](const ContactUsListEntity& r) { return r.officeHelpline.value().contactPhone; };
    const auto helpline = [](const ContactUsListEntity& r) { return r.officeHelpline; };
    struct Row {
        const char* what;
        std::string got;
        const char* expected;
    };
    // The first three rows change only the spelling of Contact Phone and give null, so an unknown
    // key is passed over and not refused. The last row picks the helpline although the bad value
    // sits under user: a wrong type in one part fails the reply as a whole.
    const Row rows[] = {
        {"snake case", decodedField<ContactUsListEntity>("{'office_helpline':{'contact_phone':'1'}}", phone), "null"},
        {"other case", decodedField<ContactUsListEntity>("{'office_helpline':{'Contact phone':'1'}}", phone), "null"},
        {"no blank", decodedField<ContactUsListEntity>("{'office_helpline':{'ContactPhone':'1'}}", phone), "null"},
        {"a number", decodedField<ContactUsListEntity>("{'office_helpline':{'Contact Phone':12345}}", phone), R"("12345")"},
        {"helpline []", decodedField<ContactUsListEntity>("{'office_helpline':[]}", helpline), "refused"},
        {"helpline null", decodedField<ContactUsListEntity>("{'office_helpline':null}", helpline), "null"},
        {"user a text", decodedField<ContactUsListEntity>("{'user':'Ravi'}", helpline), "refused"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.got, row.expected) << row.what;
}

// Both content pages have the same shape in records of their own.
template <class Entity>
void expectContentPage(const char* fixture, qint64 id, const QString& title)
{
    const auto reply = bx::json::decodeReply<Entity>(bx::test::fixture(fixture));
    EXPECT_EQ(reply.status, 1);
    // A failed ASSERT returns from this helper only, so the calling test still goes on to the next
    // page. It also guards the dereferences below.
    ASSERT_TRUE(reply.data);
    EXPECT_EQ(reply.data->id, id);
    EXPECT_EQ(reply.data->pageTitle, title);
    // Only the opening bracket and the year are compared, so the rest of the page text and of the
    // date in the fixture may change without breaking this.
    EXPECT_TRUE(reply.data->longDescription.value().startsWith(QLatin1String("<")));
    EXPECT_EQ(reply.data->updatedAt.value().left(4), QStringLiteral("2024"));

    const Json written = reply.toJson();
    EXPECT_EQ(keysOf(written), QStringList({"status", "message", "data"}));
    // The terms page has no meta title but must give the same nine keys, so an empty field keeps
    // its place in the output.
    EXPECT_EQ(keysOf(written["data"]),
              QStringList({"id", "page_title", "long_description", "meta_title", "meta_description", "image",
                           "created_at", "updated_at", "deleted_at"}));
    EXPECT_EQ(bx::json::decodeReply<Entity>(written.dump()).toJson(), written);

    // Missing and null data both mean no page, but an empty list is not taken for an empty object.
    // The last two rows pick data and are still refused, because status and id do not accept
    // digits sent as text.
    const auto data = [](const Entity& r) { return r.data; };
    EXPECT_EQ(decodedField<Entity>("{'status':1,'data':null}", data), "null");
    EXPECT_EQ(decodedField<Entity>("{'status':1}", data), "null");
    EXPECT_EQ(decodedField<Entity>("{'status':1,'data':[]}", data), "refused");
    EXPECT_EQ(decodedField<Entity>("{'status':'1'}", data), "refused");
    EXPECT_EQ(decodedField<Entity>("{'data':{'id':'1'}}", data), "refused");
}

TEST(InformationRecords, PrivacyAndTermsPages)
{
    expectContentPage<PrivacyPolicyEntity>("privacy_policy.json", 1, QStringLiteral("Privacy Policy"));
    expectContentPage<TermsEntity>("terms.json", 2, QStringLiteral(""));
    // Decoded again because the helper keeps its reply to itself. These checks hold for the terms
    // page only. image and deletedAt keep the JSON type received, so the 0 stays a number.
    const auto terms = bx::json::decodeReply<TermsEntity>(bx::test::fixture("terms.json"));
    EXPECT_EQ(terms.data->image.json(), "terms.png");
    EXPECT_EQ(terms.data->deletedAt.json(), 0);
    EXPECT_FALSE(terms.data->metaTitle);
}

TEST(InformationRecords, PlaceSearchReadsPlacesInOrder)
{
    const auto reply = bx::json::decodeReply<SearchLocationEntity>(bx::test::fixture("place_search.json"));
    ASSERT_EQ(reply.places.value().size(), 2);
    const SearchLocationPlaces& first = reply.places->at(0);
    EXPECT_EQ(first.displayName.value().text, QStringLiteral("Indiranagar"));
    // Comparing doubles for equality works here because the coordinate is only parsed and no
    // arithmetic is done on it.
    EXPECT_EQ(first.location.value().latitude, 12.9783692);
    ASSERT_EQ(first.addressComponents.value().size(), 5);
    EXPECT_EQ(first.addressComponents->at(2).shortText, QStringLiteral("KA"));
    EXPECT_EQ(first.addressComponents->at(1).types, QStringList({"locality", "political"}));
    EXPECT_EQ(first.addressComponents->at(4).types, QStringList());
    const SearchLocationPlaces& second = reply.places->at(1);
    EXPECT_EQ(second.location.value().latitude, 26.0);
    EXPECT_FALSE(second.addressComponents);

    const Json written = reply.toJson();
    EXPECT_EQ(keysOf(written), QStringList({"places"}));
    EXPECT_EQ(keysOf(written["places"][0]), QStringList({"formattedAddress", "addressComponents", "location", "displayName"}));
    EXPECT_EQ(keysOf(written["places"][0]["addressComponents"][0]),
              QStringList({"longText", "shortText", "types", "languageCode"}));
    EXPECT_EQ(keysOf(written["places"][0]["location"]), QStringList({"latitude", "longitude"}));
    EXPECT_EQ(keysOf(written["places"][0]["displayName"]), QStringList({"text", "languageCode"}));
    // The latitude is held as a floating point number, so a whole value is written as 26.0. An
    // integer would be written as 26.
    EXPECT_EQ(written["places"][1]["location"].dump(), R"({"latitude":26.0,"longitude":75.7873})");
    EXPECT_EQ(bx::json::decodeReply<SearchLocationEntity>(written.dump()).toJson(), written);
}

TEST(InformationRecords, PlaceSearchRefusesTextCoordinatesAndOddTypes)
{
    // places suits the rows that end in null or refused. types goes down to the first address
    // component of the first place and throws if a level on the way is missing.
    const auto places = [](const SearchLocationEntity& r) { return r.places; };
    const auto types = [](const SearchLocationEntity& r) { return r.places.value().at(0).addressComponents.value().at(0).types; };
    struct Row {
        const char* what;
        std::string got;
        const char* expected;
    };
    // Nothing is converted here: a coordinate must be a JSON number and each entry of types a JSON
    // string. The 3 in types is refused, whereas the contact reply turns the number 12345 into
    // text. A bare string is not taken as a list of one.
    const Row rows[] = {
        {"no places", decodedField<SearchLocationEntity>("{}", places), "null"},
        {"latitude text", decodedField<SearchLocationEntity>("{'places':[{'location':{'latitude':'23.0'}}]}", places), "refused"},
        {"longitude true", decodedField<SearchLocationEntity>("{'places':[{'location':{'longitude':true}}]}", places), "refused"},
        {"types null element", decodedField<SearchLocationEntity>("{'places':[{'addressComponents':[{'types':['locality',null]}]}]}", places), "refused"},
        {"types a number", decodedField<SearchLocationEntity>("{'places':[{'addressComponents':[{'types':[3]}]}]}", places), "refused"},
        {"types a text", decodedField<SearchLocationEntity>("{'places':[{'addressComponents':[{'types':'locality'}]}]}", places), "refused"},
        {"types empty", decodedField<SearchLocationEntity>("{'places':[{'addressComponents':[{'types':[]}]}]}", types), "[]"},
        {"places an object", decodedField<SearchLocationEntity>("{'places':{}}", places), "refused"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.got, row.expected) << row.what;
}

} // namespace
