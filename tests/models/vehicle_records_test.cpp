// The vehicle record with its linked customers and AMC contracts, the customer's vehicle list and
// the vehicle registration reply.

#include "app/models/entity/customer_list_entity.h"
#include "app/models/entity/customer_vehicle_list_entity.h"
#include "app/models/entity/garage_vehicle_list_entity.h"
#include "app/models/entity/vehicle_registration_entity.h"
#include "tests/models/json_test_support.h"

#include <gtest/gtest.h>

namespace {

using bx::test::decodedField;
using bx::test::decodeQuoted;
using bx::test::keysOf;
using Json = nlohmann::ordered_json;

// The fixture parsed without going through any record, which gives the writer's result something
// independent to be compared with.
Json vehicleFixtureJson(const char* name) { return Json::parse(bx::test::fixture(name).toStdString()); }

// Follows one reply through decoding, splitting into rows and writing. The rows of a shared
// vehicle differ only through the customer applied to each, so the checks look at which values
// were replaced and which were left.
TEST(VehicleRecords, VehicleListGivesOneRowPerLinkedCustomer)
{
    const auto reply = bx::json::decodeReply<GarageVehicleListEntity>(bx::test::fixture("garage_vehicle_list.json"));
    EXPECT_EQ(reply.status, 1);
    EXPECT_EQ(reply.totalPage, 2);
    // The plain vehicle, two rows for the vehicle of two customers, the text element skipped, and
    // one row for the vehicle of one customer.
    ASSERT_EQ(reply.data.value().size(), 4);

    const Json input = vehicleFixtureJson("garage_vehicle_list.json");
    const Json written = reply.toJson();
    EXPECT_EQ(keysOf(written), QStringList({"status", "message", "data", "total_page"}));
    // Only the first record is compared with the input at the same index, since a vehicle of two
    // customers takes two rows and the written list no longer lines up with the received one.
    EXPECT_EQ(written["data"][0], input["data"][0]); // the record's own shape comes back key for key
    EXPECT_EQ(written["data"][0].size(), 83u);
    const GarageVehicleListData& plain = reply.data->at(0);
    EXPECT_EQ(plain.amcSubscription.value().at(0).paidAmount, 1499.5);
    EXPECT_EQ(plain.purchaseDate.json(), "2019-06-01");
    // A vehicle without customers holds an empty list, not a missing one, and has nobody selected.
    EXPECT_TRUE(plain.customerInfo.value().isEmpty());
    EXPECT_FALSE(plain.selectedCustomerInfo);

    // Both rows come from the same vehicle, in the order of its customers. The decoder first fills
    // the record from the customer it selects, Vijay, and each row then has its own customer
    // applied on top. Where Asha has no value, Vijay's therefore remains in her row.
    const GarageVehicleListData& withAsha = reply.data->at(1);
    const GarageVehicleListData& withVijay = reply.data->at(2);
    EXPECT_EQ(withAsha.id, 302);
    EXPECT_EQ(withAsha.userId, 5);
    EXPECT_EQ(withAsha.username, QStringLiteral("Asha"));
    EXPECT_EQ(withAsha.phoneno, QStringLiteral("9000000005"));
    EXPECT_EQ(withAsha.companyName, QStringLiteral("Asha Travels"));
    EXPECT_EQ(withAsha.email, QStringLiteral("vijay@example.in")); // Asha has none: the decoder's choice stays
    EXPECT_EQ(withAsha.city.text(), QStringLiteral("Mysuru"));      // the vehicle's own key
    EXPECT_EQ(withAsha.userImages.value().at(0).id, 50);
    EXPECT_EQ(withAsha.amcSubscription.value().at(0).planName, QStringLiteral("Silver AMC")); // Vijay's, kept
    // The selection follows the row's customer even though some values in the row are still
    // Vijay's.
    EXPECT_EQ(withAsha.selectedCustomerInfo.value().id, 5);
    EXPECT_EQ(withAsha.reminderKm, 5000); // the text "5000"

    EXPECT_EQ(withVijay.userId, 9);
    EXPECT_EQ(withVijay.username, QStringLiteral("Vijay"));
    EXPECT_EQ(withVijay.email, QStringLiteral("vijay@example.in"));
    // Decoding leaves a value the vehicle already has, but applying a customer to a row replaces
    // it. That is why one record gives Mysuru in Asha's row and Hassan in Vijay's.
    EXPECT_EQ(withVijay.city.text(), QStringLiteral("Hassan")); // applied over the vehicle's own
    EXPECT_EQ(withVijay.selectedCustomerInfo.value().id, 9);
    EXPECT_EQ(withVijay.customerInfo.value().size(), 2);
    // Quantities are read leniently: a whole number given as text is taken, while a comma or a
    // fraction leaves the field empty and does not refuse the reply.
    const VehicleAmcSubscriptionService& wash = withVijay.amcSubscription.value().at(0).services.value().at(0);
    EXPECT_EQ(wash.serviceId, 4);            // "4"
    EXPECT_EQ(wash.totalQuantity, 2);        // "2"
    EXPECT_FALSE(wash.usedQuantity);         // "1,0"
    EXPECT_FALSE(wash.remainingQuantity);    // 1.5
    EXPECT_EQ(withVijay.amcSubscription->at(0).paidAmount, 999.0);

    // A vehicle with one customer goes through the same step as one with several, so here too the
    // customer is applied and selected, even though no id could be read for it.
    const GarageVehicleListData& single = reply.data->at(3);
    EXPECT_EQ(single.customerInfo.value().size(), 1);
    EXPECT_EQ(single.username, QStringLiteral("Letters"));
    EXPECT_FALSE(single.selectedCustomerInfo.value().id); // "abc" under customer_id: no id, `id` 4 not tried
    EXPECT_FALSE(single.userId);
    EXPECT_EQ(single.vehicleModel, QStringLiteral("ZX"));
    EXPECT_EQ(single.variantName, QStringLiteral("ZX"));
    // Unlike the quantities above, a reminder distance that cannot be read becomes 0 and is not
    // left empty.
    EXPECT_EQ(single.reminderKm, 0); // "5,000"
    EXPECT_EQ(single.panNumber, QStringLiteral("ABCDE1234F"));
    const Json& singleWritten = written["data"][3];
    EXPECT_EQ(singleWritten["vehicle_variant"], "ZX");
    // The record can hold these values after decoding, but they are not written at the vehicle's
    // level. The company name still appears inside customer_info, and the variant goes out under
    // vehicle_variant.
    for (const char* key : {"variant_name", "vehicle_model", "company_name", "pan_number", "pin_code", "group_name",
                            "tax_type", "selected_customer_info"})
        EXPECT_FALSE(singleWritten.contains(key)) << key;
    // The customer's id is written as customer_id, whichever key it was read from, and the order
    // of the keys is part of the check.
    EXPECT_EQ(keysOf(singleWritten["customer_info"][0]),
              QStringList({"customer_id", "username", "countryCode", "phoneno", "business_countrycode",
                           "business_phoneno", "business_countrycode2", "business_phoneno2", "business_countrycode3",
                           "business_phoneno3", "email", "company_name", "city", "state", "country", "address",
                           "location", "user_images", "amc_subscription"}));
    EXPECT_EQ(keysOf(written["data"][0]["amc_subscription"][0]["services"][0]),
              QStringList({"service_id", "service_name", "total_quantity", "used_quantity", "remaining_quantity"}));
}

TEST(VehicleRecords, SelectedCustomerAndTheLenientRules)
{
    const char* twoCustomers =
        "{'id':1,'user_id':9,'customer_info':[{'customer_id':5,'username':'A','email':'five@x.in'},"
        "{'customer_id':9,'username':'B','email':'nine@x.in'}]}";
    const GarageVehicleListData vehicle = decodeQuoted<GarageVehicleListData>(twoCustomers);
    EXPECT_EQ(vehicle.selectedCustomerInfo.value().id, 9);
    EXPECT_EQ(vehicle.email, QStringLiteral("nine@x.in"));
    EXPECT_EQ(vehicle.userId, 9);

    const auto email = [](const GarageVehicleListData& v) { return v.email; };
    const auto km = [](const GarageVehicleListData& v) { return v.reminderKm; };
    // The list is dereferenced without a check, so the rows that use this all give a customer_info
    // array; an empty array yields no id.
    const auto ownerId = [](const GarageVehicleListData& v) {
        return v.customerInfo->isEmpty() ? std::nullopt : v.customerInfo->at(0).id;
    };
    // The size is wrapped in an optional because decodedField works on an optional field. An
    // absent or unusable data key gives 0 here, so the record holds an empty list in those cases.
    const auto rows = [](const GarageVehicleListEntity& r) { return std::optional<qint64>(r.data->size()); };
    struct Row {
        const char* what;
        std::string got;
        const char* expected;
    };
    // The vehicle's customer_id comes before its user_id when choosing the owner: '5' against 9
    // selects customer 5. Without a match the first customer is used. A customer's own id is taken
    // from customer_id, and an empty text or null there moves on to the next key, so '' with id 4
    // gives 4. Letters or 4.0 stop the search and give no id. The leniency covers certain fields
    // only: reminder_km '5,000' becomes 0, while a text in user_id or paid_amount refuses the
    // whole record.
    const Row table[] = {
        {"customer_id names the owner", decodedField<GarageVehicleListData>("{'customer_id':'5','user_id':9,'customer_info':[{'customer_id':5,'email':'a'},{'customer_id':9,'email':'b'}]}", email), "\"a\""},
        {"no match takes the first", decodedField<GarageVehicleListData>("{'user_id':7,'customer_info':[{'customer_id':5,'email':'a'},{'customer_id':9,'email':'b'}]}", email), "\"a\""},
        {"own e-mail stays", decodedField<GarageVehicleListData>("{'email':'own','customer_info':[{'customer_id':5,'email':'a'}]}", email), "\"own\""},
        {"no customer_info", decodedField<GarageVehicleListData>("{}", email), "null"},
        {"customer_info an object", decodedField<GarageVehicleListData>("{'customer_info':{'customer_id':5,'email':'a'}}", email), "null"},
        {"reminder_km 5000", decodedField<GarageVehicleListData>("{'reminder_km':5000}", km), "5000"},
        {"reminder_km '5000'", decodedField<GarageVehicleListData>("{'reminder_km':'5000'}", km), "5000"},
        {"reminder_km '5,000'", decodedField<GarageVehicleListData>("{'reminder_km':'5,000'}", km), "0"},
        {"reminder_km 5000.5", decodedField<GarageVehicleListData>("{'reminder_km':5000.5}", km), "0"},
        {"reminder_km ''", decodedField<GarageVehicleListData>("{'reminder_km':''}", km), "0"},
        {"reminder_km absent", decodedField<GarageVehicleListData>("{}", km), "0"},
        {"owner id letters", decodedField<GarageVehicleListData>("{'customer_info':[{'customer_id':'abc','id':4}]}", ownerId), "null"},
        {"owner id empty text", decodedField<GarageVehicleListData>("{'customer_info':[{'customer_id':'','id':4}]}", ownerId), "4"},
        {"owner id null", decodedField<GarageVehicleListData>("{'customer_info':[{'customer_id':null,'user_id':6}]}", ownerId), "6"},
        {"owner id 4.0", decodedField<GarageVehicleListData>("{'customer_info':[{'customer_id':4.0}]}", ownerId), "null"},
        {"user_id text", decodedField<GarageVehicleListData>("{'user_id':'9'}", email), "refused"},
        {"pan_number a number", decodedField<GarageVehicleListData>("{'pan_number':12}", email), "refused"},
        {"user_images an object", decodedField<GarageVehicleListData>("{'user_images':{}}", email), "refused"},
        {"a customer's services a text", decodedField<GarageVehicleListData>("{'customer_info':[{'amc_subscription':[{'services':'x'}]}]}", email), "refused"},
        {"paid_amount text", decodedField<GarageVehicleListData>("{'amc_subscription':[{'paid_amount':'1499.5'}]}", email), "refused"},
        {"data an object", decodedField<GarageVehicleListEntity>("{'data':{'id':1}}", rows), "0"},
        {"data absent", decodedField<GarageVehicleListEntity>("{}", rows), "0"},
        {"one customer one row", decodedField<GarageVehicleListEntity>("{'data':[{'customer_info':[{'customer_id':5}]}]}", rows), "1"},
        {"three customers three rows", decodedField<GarageVehicleListEntity>("{'data':[{'customer_info':[{'customer_id':5},{'customer_id':6},{'customer_id':7}]}]}", rows), "3"},
        {"status text", decodedField<GarageVehicleListEntity>("{'status':'1'}", rows), "refused"},
    };
    // The cells were all decoded while the table was built, so this loop only compares texts and
    // reports each mismatch by its label.
    for (const Row& row : table)
        EXPECT_EQ(row.got, row.expected) << row.what;

    // An empty list is written as [], not as null, so a reader can go through it without a check.
    EXPECT_TRUE(decodeQuoted<GarageVehicleListEntity>("{'data':[]}").toJson()["data"].is_array());
}

TEST(VehicleRecords, EffectiveCustomersAndTheCustomerRecord)
{
    // An id of 0 and a name of blanks both count as no customer, so nothing is made up from the
    // vehicle's own fields.
    const GarageVehicleListData nobody{.userId = 0, .username = QStringLiteral("   ")};
    EXPECT_TRUE(nobody.effectiveCustomerList().isEmpty());

    // The copy still has id 0 and a blank name; the contact details alone are enough for one
    // customer to be built from the vehicle. Its id stays 0, so a caller must not take it for a
    // saved customer.
    GarageVehicleListData byPhone = nobody;
    byPhone.phoneno = QStringLiteral("9000000001");
    byPhone.email = QStringLiteral("p@x.in");
    byPhone.city = bx::json::AnyValue(Json("Pune"));
    const QList<VehicleCustomerInfo> one = byPhone.effectiveCustomerList();
    ASSERT_EQ(one.size(), 1);
    EXPECT_EQ(one[0].id, 0);
    EXPECT_EQ(one[0].phoneno, QStringLiteral("9000000001"));
    EXPECT_EQ(one[0].email, QStringLiteral("p@x.in"));
    EXPECT_EQ(one[0].city.text(), QStringLiteral("Pune"));

    // An id is enough by itself, with no name or contact details.
    const GarageVehicleListData byId{.userId = 3};
    EXPECT_EQ(byId.effectiveCustomerList().size(), 1);

    // Linked customers take precedence: the vehicle's own phone number would be enough for a
    // customer of its own, but the list comes back unchanged with two entries and no third.
    const GarageVehicleListData linked = decodeQuoted<GarageVehicleListData>(
        "{'phoneno':'1','customer_info':[{'customer_id':5},{'customer_id':6}]}");
    EXPECT_EQ(linked.effectiveCustomerList(), linked.customerInfo.value());

    // A linked customer as a job card's customer: address parts as text, nothing else set.
    const VehicleCustomerInfo customer = decodeQuoted<VehicleCustomerInfo>(
        "{'customer_id':5,'username':'Asha','phoneno':'900','business_phoneno':80,'city':560,'state':null,'email':'a@x.in'}");
    // The numbers 80 and 560 arrive as JSON numbers and leave as the texts "80" and "560", and the
    // null state becomes an empty value, not the text "null".
    const CustomerListData asCustomer = customer.toCustomerListData();
    EXPECT_EQ(asCustomer.id, 5);
    EXPECT_EQ(asCustomer.username, QStringLiteral("Asha"));
    EXPECT_EQ(asCustomer.businessPhoneno.json(), "80");
    EXPECT_EQ(asCustomer.city.json(), "560");
    EXPECT_TRUE(asCustomer.state.isEmpty());
    EXPECT_FALSE(asCustomer.hasSale);
    EXPECT_FALSE(asCustomer.vehicleList);
    // Comparing with a whole record, not field by field, also catches a field that the conversion
    // sets without being asked to. The values wrapped in AnyValue are given as JSON texts because
    // a number 80 would not be equal to them.
    CustomerListData expected{.id = 5, .phoneno = QStringLiteral("900"), .username = QStringLiteral("Asha"),
                              .email = QStringLiteral("a@x.in")};
    expected.businessPhoneno = bx::json::AnyValue(Json("80"));
    expected.city = bx::json::AnyValue(Json("560"));
    EXPECT_EQ(asCustomer, expected);

    // Applying a customer: only the values it holds replace the vehicle's; no id keeps userId.
    GarageVehicleListData vehicle{.userId = 41, .email = QStringLiteral("own@x.in"), .username = QStringLiteral("Own")};
    // The vehicle starts with an image, an id and an e-mail of its own, so that each value the
    // customer lacks can be seen to survive.
    vehicle.userImages = QList<GarageVehicleListDataUserImages>{{.id = 1}};
    const VehicleCustomerInfo noId{.username = QStringLiteral("New")};
    vehicle.applySelectedCustomer(noId);
    EXPECT_EQ(vehicle.userId, 41);
    EXPECT_EQ(vehicle.username, QStringLiteral("New"));
    EXPECT_EQ(vehicle.email, QStringLiteral("own@x.in"));
    EXPECT_EQ(vehicle.userImages.value().size(), 1);
    // The customer is stored as the selected one exactly as given, even without an id, so
    // selectedCustomerInfo and userId may name different people afterwards.
    EXPECT_EQ(vehicle.selectedCustomerInfo, noId);
    // An id of 0 is treated like a missing one, so userId stays 41 after this second call as well.
    VehicleCustomerInfo withImages{.id = 0};
    withImages.userImages = QList<GarageVehicleListDataUserImages>{};
    vehicle.applySelectedCustomer(withImages); // an empty list does not replace
    EXPECT_EQ(vehicle.userImages.value().size(), 1);
    EXPECT_EQ(vehicle.userId, 41);
}

// Writing loses some fields on purpose of the format, so the check is not that the records are
// equal but that a second writing gives the same JSON as the first.
TEST(VehicleRecords, WrittenVehicleReadsBackItsWrittenFields)
{
    const auto reply = bx::json::decodeReply<GarageVehicleListEntity>(bx::test::fixture("garage_vehicle_list.json"));
    const GarageVehicleListData& withAsha = reply.data->at(1);
    // The text comes from dump with ordinary double quotes, which decodeQuoted accepts as well as
    // the single-quoted literals used elsewhere.
    const GarageVehicleListData again = decodeQuoted<GarageVehicleListData>(withAsha.toJson().dump());
    EXPECT_EQ(again.toJson(), withAsha.toJson());
    EXPECT_EQ(again.companyName, QStringLiteral("Asha Travels")); // from the customer the written user_id selects
    // The selected customer is worked out again on reading. Asha's row was written with user_id 5,
    // which matches her entry in customer_info, so she is selected this time instead of Vijay.
    EXPECT_EQ(again.selectedCustomerInfo.value().id, 5);
    const GarageVehicleListData single = decodeQuoted<GarageVehicleListData>(reply.data->at(3).toJson().dump());
    // The first reading did hold a PAN number here, so an empty field shows what a written and
    // reread vehicle loses.
    EXPECT_FALSE(single.panNumber); // not written, so not read back
    EXPECT_FALSE(single.companyName);
    EXPECT_TRUE(single.pinCode.isEmpty());
    EXPECT_EQ(single.variantName, QStringLiteral("ZX")); // read again from vehicle_variant
}

TEST(CustomerVehicleRecords, ListAndRegistrationDecodeAndWriteBack)
{
    const auto list = bx::json::decodeReply<CustomerVehicleListEntity>(bx::test::fixture("customer_vehicle_list.json"));
    ASSERT_EQ(list.vehicle.value().size(), 2);
    const Json input = vehicleFixtureJson("customer_vehicle_list.json");
    const Json written = list.toJson();
    EXPECT_EQ(keysOf(written), QStringList({"status", "message", "vehicle"}));
    // The first entry holds values in their proper form and must come back unchanged; the second
    // is checked key by key because its values are in looser forms.
    EXPECT_EQ(written["vehicle"][0], input["vehicle"][0]);
    EXPECT_EQ(written["vehicle"][0]["chassis_no"], 12345); // as received: a number stays a number
    // Whole numbers in this list may come as text with blanks around them or as a float without a
    // fraction. A value that cannot be read as one leaves its own field empty, and the rest of the
    // entry is still decoded.
    const CustomerVehicleListVehicle& loose = list.vehicle->at(1);
    EXPECT_EQ(loose.id, 13);           // " 13 "
    EXPECT_EQ(loose.userId, 41);       // 41.0
    EXPECT_EQ(loose.vehicleType, 2);   // "2"
    EXPECT_FALSE(loose.fuelType);      // 1.5
    EXPECT_FALSE(loose.gearType);      // "abc"
    EXPECT_FALSE(loose.reminderKm);    // "5,000"
    EXPECT_FALSE(loose.vehicleColor);  // true
    EXPECT_EQ(loose.modelYear, QStringLiteral("2019"));
    EXPECT_EQ(written["vehicle"][1]["model_year"], "2019");
    EXPECT_EQ(written["vehicle"][1]["customer_id"], 41);

    const auto registration = bx::json::decodeReply<VehicleRegistrationEntity>(bx::test::fixture("vehicle_registration.json"));
    EXPECT_EQ(registration.status, 1);
    // Asserted because the next line dereferences the vehicle, which the reply may lack.
    ASSERT_TRUE(registration.vehicle);
    EXPECT_EQ(registration.vehicle->id, 301);
    EXPECT_EQ(registration.toJson(), vehicleFixtureJson("vehicle_registration.json"));
    EXPECT_EQ(registration.toJson()["vehicle"].size(), 51u);
    // The number is larger than a 32-bit integer can hold, so it also shows that the business
    // phone keeps its full value and stays a number when written.
    EXPECT_EQ(registration.toJson()["vehicle"]["business_phoneno"], 8040001234LL);
}

TEST(CustomerVehicleRecords, ReadingRulesOfTheListAndTheRegistration)
{
    // This indexes the first vehicle, so it serves only rows whose list has an entry.
    const auto entryId = [](const CustomerVehicleListEntity& r) { return r.vehicle->at(0).id; };
    const auto vehicles = [](const CustomerVehicleListEntity& r) { return r.vehicle; };
    const auto status = [](const CustomerVehicleListEntity& r) { return r.status; };
    // A missing vehicle and a vehicle without an id both come out as "null" here; the guard keeps
    // the first case from dereferencing an empty optional.
    const auto saved = [](const VehicleRegistrationEntity& r) { return r.vehicle ? r.vehicle->id : std::nullopt; };
    struct Row {
        const char* what;
        std::string got;
        const char* expected;
    };
    // The two replies follow different rules for the same kind of field. In the vehicle list an id
    // is read leniently: ' 12 ' gives 12 and 12.0 gives 12, while 12.5, '12.0' and true give no
    // id. In the registration a text in user_id refuses the reply, and a fraction is cut off, so
    // 301.9 gives 301. The outer keys are strict in both: a list given as an object, or a vehicle
    // given as an array, is refused, but null and absent are accepted.
    const Row rows[] = {
        {"vehicle absent", decodedField<CustomerVehicleListEntity>("{'status':1}", vehicles), "null"},
        {"vehicle null", decodedField<CustomerVehicleListEntity>("{'vehicle':null}", vehicles), "null"},
        {"vehicle []", decodedField<CustomerVehicleListEntity>("{'vehicle':[]}", vehicles), "[]"},
        {"vehicle an object", decodedField<CustomerVehicleListEntity>("{'vehicle':{}}", vehicles), "refused"},
        {"vehicle of texts", decodedField<CustomerVehicleListEntity>("{'vehicle':['x']}", vehicles), "refused"},
        {"status '1'", decodedField<CustomerVehicleListEntity>("{'status':'1'}", status), "refused"},
        {"status 1.0", decodedField<CustomerVehicleListEntity>("{'status':1.0}", status), "1"},
        {"id 12", decodedField<CustomerVehicleListEntity>("{'vehicle':[{'id':12}]}", entryId), "12"},
        {"id ' 12 '", decodedField<CustomerVehicleListEntity>("{'vehicle':[{'id':' 12 '}]}", entryId), "12"},
        {"id '-12'", decodedField<CustomerVehicleListEntity>("{'vehicle':[{'id':'-12'}]}", entryId), "-12"},
        {"id 12.0", decodedField<CustomerVehicleListEntity>("{'vehicle':[{'id':12.0}]}", entryId), "12"},
        {"id 12.5", decodedField<CustomerVehicleListEntity>("{'vehicle':[{'id':12.5}]}", entryId), "null"},
        {"id '12.0'", decodedField<CustomerVehicleListEntity>("{'vehicle':[{'id':'12.0'}]}", entryId), "null"},
        {"id abc", decodedField<CustomerVehicleListEntity>("{'vehicle':[{'id':'abc'}]}", entryId), "null"},
        {"id true", decodedField<CustomerVehicleListEntity>("{'vehicle':[{'id':true}]}", entryId), "null"},
        {"id ''", decodedField<CustomerVehicleListEntity>("{'vehicle':[{'id':''}]}", entryId), "null"},
        {"registration without vehicle", decodedField<VehicleRegistrationEntity>("{'status':1}", saved), "null"},
        {"registration vehicle null", decodedField<VehicleRegistrationEntity>("{'vehicle':null}", saved), "null"},
        {"registration vehicle []", decodedField<VehicleRegistrationEntity>("{'vehicle':[]}", saved), "refused"},
        {"registration user_id text", decodedField<VehicleRegistrationEntity>("{'vehicle':{'user_id':'41'}}", saved), "refused"},
        {"registration id 301.9", decodedField<VehicleRegistrationEntity>("{'vehicle':{'id':301.9}}", saved), "301"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.got, row.expected) << row.what;

    // A vehicle with nothing set still writes its full set of keys, in a fixed order. This list
    // has to be changed together with the writer whenever a key is added, removed or moved.
    const std::string empty = CustomerVehicleListVehicle{}.toString().toStdString();
    const Json emptyJson = Json::parse(empty);
    EXPECT_EQ(keysOf(emptyJson),
              QStringList({"id", "user_id", "customer_id", "garage_employee_id", "vehicle_number", "vehicle_name",
                           "company_brand", "vehicle_variant", "vehicle_type", "fuel_type", "gear_type", "model_year",
                           "vehicle_color", "vehicle_category", "chassis_no", "engine_no", "number_plate_color_id",
                           "insurance_expiry_date", "puc_expiry_date", "reminder_month_id", "reminder_km",
                           "app_version", "device", "device_name", "android_version", "created_by", "updated_by",
                           "garage_vehicle_add_check", "countryCode", "phoneno", "email", "username", "time_ago",
                           "vehicle_type_name", "fuel_type_name", "gear_type_name", "vehicle_color_name",
                           "vehicle_category_name", "number_plate_color_name", "reminder_month_name",
                           "reminder_date"}));
    // Each value must be null, not 0 or an empty text, so that a reader can tell an unset field
    // from one that was set; the key is printed to show which field broke the rule.
    for (const auto& item : emptyJson.items())
        EXPECT_TRUE(item.value().is_null()) << item.key();
    // No key contains a blank and all values are null, so any space found could only come from
    // formatting.
    EXPECT_EQ(empty.find(' '), std::string::npos); // compact
}

} // namespace
